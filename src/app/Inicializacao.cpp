/*
 * Runs the start-up steps in a fixed order: the time zone, then the log, with its folder taken
 * from BRISVANE_LOG_DIR or the default data folder, then the connection pool. abrirBanco frees any
 * earlier pool first, so calling it again still leaves one pool.
 */
#include "app/Inicializacao.h"

#include "data/PoolDatabase.h"
#include "foundation/Funcoes.h"
#include "foundation/Log.h"
#include "foundation/PastaPadrao.h"

#include <QCoreApplication>
#include <QDir>

namespace Inicializacao {

QString getPastaLog()
{
    const QByteArray pasta = qgetenv("BRISVANE_LOG_DIR");
    if (!pasta.isEmpty())
        return QString::fromLocal8Bit(pasta);
    return QDir(getPastaPadrao(QStandardPaths::AppLocalDataLocation)).filePath(QStringLiteral("Log"));
}

void configurarLog()
{
    objLog.setDirBase(getPastaLog());
    objLog.setAtivo(true);
    objLog.setIdentificacaoArquivo(TFuncoes::getNomeComputador());
}

bool abrirBanco()
{
    encerrarBanco();
    objPoolDatabase = new TPoolDatabase(sbMySql, true, true);
    return objPoolDatabase->isTudoConectado();
}

void encerrarBanco()
{
    delete objPoolDatabase;
    objPoolDatabase = nullptr;
}

void fixarFusoHorarioLocal()
{
    // Only an unset or empty TZ is replaced. The leading colon makes the C library read that zone
    // file.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
}

} // namespace Inicializacao
