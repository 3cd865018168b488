// pabx-sim: a PABX on loopback that speaks the client's line protocol, for
// the demo and for tests. Control commands arrive on --control-port (see
// ControleSimulador.h) or from a scenario file given with --roteiro. With
// --discador the predictive dialer gives every free agent a lead of its group
// from the database named by that settings file (plain or enciphered with
// its key beside it; the file is only read, never rewritten). With --sip the
// simulator is also the SIP registrar of the agents' extensions (passwords
// from --contas-sip, else from that database) and calls each registered
// agent's phone with the customer's recorded speech when a call connects.
#include "ChamadorSip.h"
#include "ContasSip.h"
#include "ControleSimulador.h"
#include "DiscadorPreditivo.h"
#include "FalaGravada.h"
#include "RegistradorSip.h"
#include "SimuladorPabx.h"
#include "TransporteSip.h"
#include "data/DataModuleConexao.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <memory>

// Setup order matters. The PABX starts first, because the dialer and the SIP caller are built
// around it. The database connects before the dialer and before any passwords are read from it.
// The SIP transport binds before the registrar and the caller use it. Any failure during setup
// exits with code 1 before the event loop starts.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pabx-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulador de PABX para testes e demonstração"));
    parser.addHelpOption();
    const QCommandLineOption porta(QStringLiteral("port"), QStringLiteral("Porta do protocolo do PABX."),
                                   QStringLiteral("porta"), QStringLiteral("5090"));
    const QCommandLineOption portaControle(QStringLiteral("control-port"),
                                           QStringLiteral("Porta de controle (0 desliga)."), QStringLiteral("porta"),
                                           QStringLiteral("5091"));
    const QCommandLineOption roteiro(QStringLiteral("roteiro"),
                                     QStringLiteral("Arquivo de comandos de controle executados ao iniciar."),
                                     QStringLiteral("arquivo"));
    const QCommandLineOption discador(QStringLiteral("discador"),
                                      QStringLiteral("Liga o discador preditivo com o banco deste ConfBanco.ini."),
                                      QStringLiteral("arquivo"));
    const QCommandLineOption intervalo(QStringLiteral("intervalo"),
                                       QStringLiteral("Milissegundos entre o agente ficar livre e receber a chamada."),
                                       QStringLiteral("ms"), QStringLiteral("5000"));
    const QCommandLineOption naoAtendidas(QStringLiteral("nao-atendidas"),
                                          QStringLiteral("Percentual das chamadas do discador que terminam sem "
                                                         "atendimento (Ocupado / Não Atende) e seguem a renitência."),
                                          QStringLiteral("percentual"), QStringLiteral("20"));
    const QCommandLineOption endereco(QStringLiteral("endereco"), QStringLiteral("Endereço do PABX (e do SIP)."),
                                      QStringLiteral("ip"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption sip(QStringLiteral("sip"),
                                 QStringLiteral("Liga o registrador SIP e as chamadas com áudio neste endereço:porta."),
                                 QStringLiteral("ip:porta"));
    const QCommandLineOption contasSip(QStringLiteral("contas-sip"),
                                       QStringLiteral("Arquivo de linhas \"ramal senha\" (sem ele, os ramais do banco)."),
                                       QStringLiteral("arquivo"));
    const QCommandLineOption fala(QStringLiteral("fala"), QStringLiteral("WAV 8 kHz mono com a fala do cliente."),
                                  QStringLiteral("arquivo"),
                                  QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fala-cliente.wav")));
    parser.addOption(porta);
    parser.addOption(endereco);
    parser.addOption(sip);
    parser.addOption(contasSip);
    parser.addOption(fala);
    parser.addOption(discador);
    parser.addOption(intervalo);
    parser.addOption(naoAtendidas);
    parser.addOption(portaControle);
    parser.addOption(roteiro);
    parser.process(app);

    // Every component logs through this lambda, so all messages go to stderr with the same prefix.
    const auto registrar = [](const QString &texto) { std::fprintf(stderr, "pabx-sim: %s\n", qPrintable(texto)); };
    TSimuladorPabx simulador;
    simulador.setLog(registrar);
    // An unparsable --port becomes 0 through toUInt, and Iniciar then picks a free port.
    if (!simulador.Iniciar(quint16(parser.value(porta).toUInt()), parser.value(endereco))) {
        std::fprintf(stderr, "pabx-sim: %s\n", qPrintable(simulador.getErro()));
        return 1;
    }
    // Settings are read as they are: never enciphered here, no message boxes.
    TDataModuleConexao conexao(sbMySql, false, false);
    // The optional components are held in unique_ptrs declared outside their if-blocks, so they
    // live until app.exec returns.
    std::unique_ptr<TDiscadorPreditivo> discadorPreditivo;
    if (parser.isSet(discador)) {
        conexao.setArquivoConfBanco(parser.value(discador));
        bool conectado = false;
        try {
            conectado = conexao.Conectar();
        } catch (const std::exception &e) {
            registrar(QString::fromUtf8(e.what()));
        }
        if (!conectado) {
            registrar(QStringLiteral("discador: sem conexão com o banco de dados"));
            return 1;
        }
        // The interval text is converted with toInt, so a value that does not parse becomes 0 ms.
        discadorPreditivo = std::make_unique<TDiscadorPreditivo>(simulador, conexao, parser.value(intervalo).toInt());
        discadorPreditivo->setLog(registrar);
        // The percentage is clamped to 0–100 and turned into a fraction. For example, "20" becomes
        // 0.2, and "150" is clamped to 100, giving 1.0.
        discadorPreditivo->setTaxaNaoAtendidas(qBound(0.0, parser.value(naoAtendidas).toDouble(), 100.0) / 100.0);
    }
    TTransporteSip transporteSip;
    std::unique_ptr<TRegistradorSip> registradorSip;
    std::unique_ptr<TChamadorSip> chamadorSip;
    if (parser.isSet(sip)) {
        const QString valor = parser.value(sip);
        const int doisPontos = valor.lastIndexOf(QLatin1Char(':'));
        bool portaOk = false;
        const uint portaSip = valor.mid(doisPontos + 1).toUInt(&portaOk);
        if (doisPontos <= 0 || !portaOk || portaSip > 65535
            || !transporteSip.Iniciar(valor.left(doisPontos), quint16(portaSip))) {
            registrar(QStringLiteral("sip: não foi possível escutar em %1: %2").arg(valor, transporteSip.getErro()));
            return 1;
        }
        // Passwords come from the --contas-sip file when given. Otherwise they come from the
        // database, but only when --discador connected it.
        TSenhaRamal senhas;
        if (parser.isSet(contasSip)) {
            QString erro;
            senhas = ContasSip::DeArquivo(parser.value(contasSip), erro);
            // An empty callable here means the accounts file could not be used, and erro holds
            // why.
            if (!senhas) {
                registrar(QStringLiteral("sip: ") + erro);
                return 1;
            }
        } else if (discadorPreditivo) {
            senhas = ContasSip::DoBanco(conexao, registrar);
        } else {
            registrar(QStringLiteral("sip: sem --contas-sip nem --discador, nenhum ramal pode se registrar"));
            // With no source of passwords, this lookup finds none for any extension, so every
            // registration fails but the simulator keeps running.
            senhas = [](const QString &) { return std::optional<QString>(); };
        }
        TFalaGravada falaCliente;
        if (!falaCliente.Carregar(parser.value(fala))) {
            registrar(QStringLiteral("sip: ") + falaCliente.getErro());
            return 1;
        }
        // The registrar is built before the caller because the caller takes it by reference, to
        // reach each agent's registered phone.
        registradorSip = std::make_unique<TRegistradorSip>(transporteSip, senhas);
        registradorSip->setLog(registrar);
        chamadorSip = std::make_unique<TChamadorSip>(simulador, transporteSip, *registradorSip, falaCliente.getPcma());
        chamadorSip->setLog(registrar);
        registrar(QStringLiteral("sip: registrador em %1").arg(transporteSip.getEnderecoPorta()));
    }
    // The control object exists even when its port is 0, so a --roteiro script can still run
    // through it.
    TControleSimulador controle(simulador);
    const quint16 portaCtl = quint16(parser.value(portaControle).toUInt());
    if (portaCtl != 0 && !controle.Iniciar(portaCtl)) {
        std::fprintf(stderr, "pabx-sim: porta de controle %u indisponível\n", unsigned(portaCtl));
        return 1;
    }
    if (parser.isSet(roteiro)) {
        QFile arquivo(parser.value(roteiro));
        if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "pabx-sim: %s\n", qPrintable(arquivo.errorString()));
            return 1;
        }
        // Each line of the script is run as a control command, and each response is printed to
        // stderr.
        for (const QString &resposta : controle.ExecutarRoteiro(QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'))))
            std::fprintf(stderr, "pabx-sim: %s\n", qPrintable(resposta));
    }
    // All the network work happens in the event loop from here on.
    return app.exec();
}
