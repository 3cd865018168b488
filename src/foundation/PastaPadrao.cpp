/*
 * Returns the given folder, or the executable's, when it is a writable directory. A missing or
 * read-only folder yields the standard writable location instead.
 */
#include "foundation/PastaPadrao.h"

#include <QCoreApplication>
#include <QFileInfo>

QString getPastaPadrao(QStandardPaths::StandardLocation alternativa, const QString &pastaPrograma)
{
    const QString propria = pastaPrograma.isEmpty() ? QCoreApplication::applicationDirPath() : pastaPrograma;
    const QFileInfo info(propria);
    if (info.isDir() && info.isWritable())
        return propria;
    return QStandardPaths::writableLocation(alternativa);
}
