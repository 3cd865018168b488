#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

// Every line a test's log wrote below `pasta` (UTF-16LE files, any day and hour).
inline QString lerLogTeste(const QString &pasta)
{
    QString texto;
    QDirIterator it(pasta, {QStringLiteral("*.txt")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray b = f.readAll();
        texto += QString::fromUtf16(reinterpret_cast<const char16_t *>(b.constData()), b.size() / 2);
    }
    return texto;
}
