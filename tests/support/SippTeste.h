#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

// sipp running one scenario on loopback, writing every message it saw to a
// file the test reads back. Killed when it goes out of scope.
class TSippTeste
{
public:
    static bool isInstalado() { return !QStandardPaths::findExecutable(QStringLiteral("sipp")).isEmpty(); }

    TSippTeste(const QByteArray &Cenario, const QStringList &Argumentos)
    {
        const QString Arquivo = FPasta.filePath(QStringLiteral("cenario.xml"));
        QFile Saida(Arquivo);
        if (!Saida.open(QIODevice::WriteOnly) || Saida.write(Cenario) < 0)
            return;
        Saida.close();
        FProcesso.setStandardOutputFile(QProcess::nullDevice());
        FProcesso.setStandardErrorFile(FPasta.filePath(QStringLiteral("erros.log")));
        FProcesso.setWorkingDirectory(FPasta.path());
        FProcesso.start(QStandardPaths::findExecutable(QStringLiteral("sipp")),
                        QStringList{QStringLiteral("-sf"), Arquivo} + Argumentos
                            + QStringList{QStringLiteral("-nostdin"), QStringLiteral("-trace_msg"),
                                          QStringLiteral("-message_file"), ArquivoMensagens()});
        FProcesso.waitForStarted(5000);
    }
    ~TSippTeste()
    {
        if (FProcesso.state() != QProcess::NotRunning) {
            FProcesso.kill();
            FProcesso.waitForFinished(5000);
        }
    }
    TSippTeste(const TSippTeste &) = delete;
    TSippTeste &operator=(const TSippTeste &) = delete;

    // Runs the event loop until sipp ends (bounded); its exit code, or -1.
    int EsperarFim(int Ms = 10000)
    {
        const QDeadlineTimer Prazo(Ms);
        while (FProcesso.state() != QProcess::NotRunning && !Prazo.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (FProcesso.state() != QProcess::NotRunning)
            return -1;
        return FProcesso.exitStatus() == QProcess::NormalExit ? FProcesso.exitCode() : -1;
    }

    QString ArquivoMensagens() const { return FPasta.filePath(QStringLiteral("mensagens.log")); }
    QString Mensagens() const { return Ler(QStringLiteral("mensagens.log")); }
    QString Erros() const { return Ler(QStringLiteral("erros.log")); }

private:
    QString Ler(const QString &Nome) const
    {
        QFile Arquivo(FPasta.filePath(Nome));
        return Arquivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(Arquivo.readAll()) : QString();
    }

    QTemporaryDir FPasta;
    QProcess FProcesso;
};

// The end of a scenario whose peer hangs up: sipp waits for the BYE and answers it.
inline constexpr const char *SippResponderBye = R"(  <recv request="BYE" />
  <send><![CDATA[
SIP/2.0 200 OK
[last_Via:]
[last_From:]
[last_To:]
[last_Call-ID:]
[last_CSeq:]
Content-Length: 0

]]></send>
)";
