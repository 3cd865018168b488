/*
 * Runs text commands against the simulator, one per line, either from local TCP clients or from a
 * script. Each command answers with one or more lines. The last line is "OK" with an optional
 * value, or "ERRO" with a reason; listing commands put their item lines first and end with OK and
 * the item count. Connections are only accepted on the loopback address.
 */
#include "ControleSimulador.h"

#include "SimuladorPabx.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

QString ok(const QString &texto = {})
{
    // ok() gives "OK" and ok("3") gives "OK 3".
    return texto.isEmpty() ? QStringLiteral("OK") : QStringLiteral("OK ") + texto;
}

} // namespace

TControleSimulador::TControleSimulador(TSimuladorPabx &simulador, QObject *parent)
    : QObject(parent), FSimulador(simulador), FServidor(new QTcpServer(this))
{
    connect(FServidor, &QTcpServer::newConnection, this, &TControleSimulador::NovaConexao);
}

bool TControleSimulador::Iniciar(quint16 porta)
{
    // Port 0 lets the system choose a port, and getPorta then reports which one was taken.
    return FServidor->listen(QHostAddress::LocalHost, porta);
}

quint16 TControleSimulador::getPorta() const
{
    return FServidor->serverPort();
}

void TControleSimulador::NovaConexao()
{
    // All pending connections are taken in one signal, and each socket deletes itself when it
    // disconnects.
    while (QTcpSocket *socket = FServidor->nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            // Only whole lines are run; a partial line waits in the socket buffer for the next
            // readyRead.
            while (socket->canReadLine()) {
                const QString linha = QString::fromUtf8(socket->readLine()).trimmed();
                for (const QString &resposta : Executar(linha))
                    socket->write(resposta.toUtf8() + '\n');
            }
        });
    }
}

QStringList TControleSimulador::ExecutarRoteiro(const QStringList &linhas)
{
    QStringList respostas;
    for (const QString &linha : linhas) {
        const QString texto = linha.trimmed();
        // Blank lines and lines starting with "#" are skipped and give no answer.
        if (!texto.isEmpty() && !texto.startsWith(QLatin1Char('#')))
            respostas << Executar(texto);
    }
    return respostas;
}

QStringList TControleSimulador::Executar(const QString &linha)
{
    static const QRegularExpression espacos(QStringLiteral("\\s+"));
    const QStringList p = linha.trimmed().split(espacos, Qt::SkipEmptyParts);
    if (p.isEmpty())
        return {QStringLiteral("ERRO comando vazio")};
    // Command names ignore case, but arguments are kept as typed.
    const QString comando = p.at(0).toUpper();
    const auto arg = [&p](int i) { return i < p.size() ? p.at(i) : QString(); };
    // The rest of the line after the first n words, spaces kept.
    const auto resto = [&linha](int n) {
        QString texto = linha.trimmed();
        for (int i = 0; i < n; ++i) {
            // Each pass strips one leading word and the spaces after it. For "ENVIAR ana  oi
            // tudo", two passes leave "oi  tudo", with its inner spacing kept.
            static const QRegularExpression palavra(QStringLiteral("^\\S+\\s*"));
            texto.remove(palavra);
        }
        return texto;
    };
    const auto resultado = [this](bool sucesso) {
        return QStringList{sucesso ? ok() : QStringLiteral("ERRO ") + FSimulador.getErro()};
    };

    // The fourth word "Atendimento", in any case, picks that delivery; any other word or none
    // picks DadosChamada. The fifth word is only passed when present, and an id of zero means
    // failure.
    if (comando == QLatin1String("CHAMADA") && p.size() >= 3) {
        const TFormaEntrega forma = arg(3).compare(QLatin1String("Atendimento"), Qt::CaseInsensitive) == 0
                                        ? TFormaEntrega::Atendimento
                                        : TFormaEntrega::DadosChamada;
        const int id = p.size() >= 5 ? FSimulador.EntregarChamada(arg(1), arg(2), forma, arg(4))
                                     : FSimulador.EntregarChamada(arg(1), arg(2), forma);
        return {id ? ok(QString::number(id)) : QStringLiteral("ERRO ") + FSimulador.getErro()};
    }
    if (comando == QLatin1String("ATENDER") && p.size() >= 2)
        return resultado(FSimulador.AtenderChamada(arg(1)));
    if (comando == QLatin1String("FIM") && p.size() >= 2)
        return resultado(FSimulador.EncerrarChamada(arg(1), p.size() >= 3 ? arg(2).toInt() : TSimuladorPabx::CodFimAtendida));
    if (comando == QLatin1String("ENVIAR") && p.size() >= 3)
        return resultado(FSimulador.EnviarLinha(arg(1), resto(2)));
    if (comando == QLatin1String("ENVIAR_CONEXAO") && p.size() >= 3)
        return resultado(FSimulador.EnviarLinhaConexao(arg(1).toInt(), resto(2)));
    if (comando == QLatin1String("FECHAR") && p.size() >= 2)
        return resultado(FSimulador.FecharConexao(arg(1).toInt()));
    if (comando == QLatin1String("STATUS") && p.size() >= 2) {
        const TAgenteSim *agente = FSimulador.getAgente(arg(1));
        if (!agente)
            return {QStringLiteral("ERRO usuário desconhecido")};
        // Answers "OK" followed by the status number and its description.
        return {ok(QStringLiteral("%1 %2").arg(StatusUsuarioOperador::ToInt(agente->Status)).arg(DescricaoStatusSim(agente->Status)))};
    }
    if (comando == QLatin1String("AGENTES")) {
        QStringList saida;
        for (const QString &usuario : FSimulador.getUsuarios()) {
            const TAgenteSim *a = FSimulador.getAgente(usuario);
            // Each item line is "AGENTE", then the user, the status number and the connection.
            saida << QStringLiteral("AGENTE %1 %2 %3").arg(usuario).arg(StatusUsuarioOperador::ToInt(a->Status)).arg(a->Conexao);
        }
        // The count is taken before the OK line is appended, so it only counts item lines.
        return saida << ok(QString::number(saida.size()));
    }
    if (comando == QLatin1String("LINHAS")) {
        QStringList saida;
        const bool filtrar = p.size() >= 2;
        // With an argument, only that connection's lines are listed; a non-numeric argument
        // compares as 0.
        for (const TLinhaClienteSim &l : FSimulador.getLinhasRecebidas())
            if (!filtrar || l.Conexao == arg(1).toInt())
                saida << QStringLiteral("LINHA %1 %2").arg(l.Conexao).arg(l.Texto);
        return saida << ok(QString::number(saida.size()));
    }
    if (comando == QLatin1String("LIMPAR")) {
        FSimulador.LimparLinhas();
        return {ok()};
    }
    // Known commands given too few words also end up here.
    return {QStringLiteral("ERRO comando desconhecido ou incompleto: ") + comando};
}
