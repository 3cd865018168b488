// pabx-sim: a PABX on loopback that speaks the client's line protocol, for
// the demo and for tests. Control commands arrive on --control-port (see
// ControleSimulador.h) or from a scenario file given with --roteiro.
#include "ControleSimulador.h"
#include "SimuladorPabx.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>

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
    parser.addOption(porta);
    parser.addOption(portaControle);
    parser.addOption(roteiro);
    parser.process(app);

    TSimuladorPabx simulador;
    simulador.setLog([](const QString &texto) {
        std::fprintf(stderr, "pabx-sim: %s\n", qPrintable(texto));
    });
    if (!simulador.Iniciar(quint16(parser.value(porta).toUInt()))) {
        std::fprintf(stderr, "pabx-sim: %s\n", qPrintable(simulador.getErro()));
        return 1;
    }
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
        for (const QString &resposta : controle.ExecutarRoteiro(QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'))))
            std::fprintf(stderr, "pabx-sim: %s\n", qPrintable(resposta));
    }
    return app.exec();
}
