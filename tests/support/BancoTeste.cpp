/*
 * Reads the test database settings from environment variables with defaults, builds the text of a
 * settings file for that server, and runs SQL as the server's administrator by piping it into the
 * mariadb command-line client. TServidorForaDoAr edits a settings file so its port becomes 1 and
 * kills one connection. It writes the file's original bytes back on destruction.
 */
#include "BancoTeste.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

namespace BancoTeste {

static QString env(const char *nome, const char *padrao = "")
{
    const QByteArray v = qgetenv(nome);
    // An unset or empty variable both take the default; other values are decoded from the local
    // 8-bit encoding.
    return v.isEmpty() ? QString::fromLatin1(padrao) : QString::fromLocal8Bit(v);
}

// The database counts as available only when its port variable is set.
bool disponivel() { return !env("BRISVANE_TEST_DB_PORT").isEmpty(); }
QString host() { return env("BRISVANE_TEST_DB_HOST", "127.0.0.1"); }
int porta() { return env("BRISVANE_TEST_DB_PORT", "0").toInt(); }
QString usuario() { return env("BRISVANE_TEST_DB_USER", "brisvane"); }
QString senha() { return env("BRISVANE_TEST_DB_PASSWORD", "brisvane"); }

QString textoConfBanco(const QString &senhaConta)
{
    // The lines are joined with CRLF, and one more CRLF ends the last line.
    return QStringList{
        QStringLiteral("DriverID=MySQL"),
        QStringLiteral("Server=") + host(),
        QStringLiteral("Port=") + QString::number(porta()),
        QStringLiteral("Database=dominiox"),
        QStringLiteral("User_Name=") + usuario(),
        QStringLiteral("Password=") + senhaConta,
        QStringLiteral("COMUM=universal"),
        QStringLiteral("DOMINIO=dominiox"),
    }.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

bool executarComoAdmin(const QString &sql, QString *erro)
{
    QProcess cliente;
    cliente.start(QStringLiteral("mariadb"),
                  {QStringLiteral("--socket=") + env("BRISVANE_TEST_DB_SOCKET"), QStringLiteral("-uroot"),
                   QStringLiteral("--default-character-set=utf8mb4")});
    if (!cliente.waitForStarted(10000)) {
        if (erro)
            *erro = QStringLiteral("mariadb client did not start");
        return false;
    }
    // Closing the write channel sends end of input, which lets the client finish after running the
    // statements.
    cliente.write(sql.toUtf8());
    cliente.closeWriteChannel();
    cliente.waitForFinished(60000);
    if (cliente.exitStatus() != QProcess::NormalExit || cliente.exitCode() != 0) {
        if (erro)
            *erro = QString::fromUtf8(cliente.readAllStandardError());
        return false;
    }
    return true;
}

bool derrubarConexao(qint64 idConexao, QString *erro)
{
    // Ids of zero or below are refused without starting the client.
    return idConexao > 0 && executarComoAdmin(QStringLiteral("KILL CONNECTION %1").arg(idConexao), erro);
}

TServidorForaDoAr::TServidorForaDoAr(const QString &arquivoConf, qint64 idConexao) : Arquivo(arquivoConf)
{
    QFile f(Arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return;
    Original = f.readAll();
    f.close();
    QByteArray semServidor = Original;
    // Only the exact text "Port=" followed by porta() is replaced; when the file lacks it, nothing
    // is written and Pronto stays false.
    semServidor.replace("Port=" + QByteArray::number(porta()), "Port=1");
    if (semServidor == Original || !f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    f.write(semServidor);
    f.close();
    // Pronto is true only when the file was rewritten and the kill succeeded.
    Pronto = derrubarConexao(idConexao);
}

TServidorForaDoAr::~TServidorForaDoAr()
{
    QFile f(Arquivo);
    // Writes back only when something was read, so a file that could not be opened at construction
    // is left alone.
    if (!Original.isEmpty() && f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(Original);
}

} // namespace BancoTeste
