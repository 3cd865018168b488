/*
 * Drives the predictive dialer from the simulator's status changes. The constructor chains a
 * handler onto OnStatusAlterado that schedules a dial whenever an agent turns free, and the
 * destructor puts the previous handler back. Agendar defers each dial by the interval with a
 * single-shot timer, with at most one pending per agent. Discar picks a lead and writes the call
 * row, then either closes it as unanswered and schedules again, or hands the call to the agent.
 */
#include "DiscadorPreditivo.h"

#include "SimuladorPabx.h"
#include "data/ErroBanco.h"

#include <QRandomGenerator>
#include <QTimer>

TDiscadorPreditivo::TDiscadorPreditivo(TSimuladorPabx &simulador, TDataModuleConexao &conexao, int intervaloMs,
                                       QObject *parent)
    : QObject(parent), FSimulador(simulador), FConexao(conexao), FEscolha(conexao), FRenitencia(conexao),
      FIntervaloMs(intervaloMs), FSorteio([] { return QRandomGenerator::global()->generateDouble(); })
{
    // The earlier handler is moved out before the new one is installed, so the lambda can still
    // call it first and the destructor can return it.
    FAnterior = std::move(FSimulador.OnStatusAlterado);
    FSimulador.OnStatusAlterado = [this](const QString &userName, TStatusUsuarioOperador status) {
        if (FAnterior)
            FAnterior(userName, status);
        if (status == TStatusUsuarioOperador::suoLivre)
            Agendar(userName);
    };
}

TDiscadorPreditivo::~TDiscadorPreditivo()
{
    FSimulador.OnStatusAlterado = std::move(FAnterior);
}

// Later, never inside the simulator's own state change.
void TDiscadorPreditivo::Agendar(const QString &userName)
{
    // The set of pending users stops repeated free notices from queuing several dials for one
    // agent. The entry is removed before Discar runs, so that Discar's own rescheduling is
    // accepted.
    if (FAgendados.contains(userName))
        return;
    FAgendados.insert(userName);
    QTimer::singleShot(FIntervaloMs, this, [this, userName] {
        FAgendados.remove(userName);
        Discar(userName);
    });
}

qint64 TDiscadorPreditivo::Discar(const QString &userName)
{
    const TAgenteSim *agente = FSimulador.getAgente(userName);
    // Checked again when the timer fires: during the interval the agent may have logged out, taken
    // another call or lost its connection.
    if (!agente || agente->Status != TStatusUsuarioOperador::suoLivre || agente->Conexao == 0)
        return 0;
    try {
        const auto discagem = FEscolha.Escolher(*agente);
        if (!discagem) {
            Registrar(QStringLiteral("nenhum lead livre para %1 (grupo %2)").arg(userName, agente->CodGrupo));
            return 0;
        }
        TDaoLigacao dao(&FConexao);
        const qint64 idLigacao = dao.NovaDiscagem(*discagem);
        if (SortearNaoAtendida()) {
            // Results are used in turn across all agents: with the default {2, 3}, the first
            // unanswered call gets 2, the second 3, the third 2 again.
            const int status = FResultadosNaoAtendidas.at(FProximoResultado++ % FResultadosNaoAtendidas.size());
            const auto desfecho = FRenitencia.NaoAtendida(*discagem, idLigacao, status);
            Registrar(QStringLiteral("ligação %1 do lead %2 não atendida (resultado %3, renitência %4)")
                          .arg(idLigacao)
                          .arg(discagem->idPlanilha)
                          .arg(status)
                          .arg(int(desfecho)));
            // The agent stays free with no status change, so nothing else would trigger another
            // dial. Without this call the agent would sit idle.
            Agendar(userName);
            return 0;
        }
        Registrar(QStringLiteral("ligação %1 do lead %2 para %3").arg(idLigacao).arg(discagem->idPlanilha).arg(userName));
        // A zero return means the delivery failed. The simulator's error text is logged, and the
        // call row written above is not touched again.
        if (FSimulador.EntregarChamada(userName, QString::number(idLigacao), TFormaEntrega::DadosChamada,
                                       discagem->Telefone, TTipoOrigemDerivacao::todPreditivo) == 0) {
            Registrar(FSimulador.getErro());
            return 0;
        }
        return idLigacao;
    } catch (const EErroBanco &e) {
        // A database error from choosing, writing or closing the row ends this attempt with no
        // call and no new schedule.
        Registrar(e.mensagem());
        return 0;
    }
}

bool TDiscadorPreditivo::SortearNaoAtendida()
{
    // The draw is only taken when a share and results are set. For example, a share of 0.3 and a
    // draw of 0.25 make the call unanswered.
    return FTaxaNaoAtendidas > 0 && !FResultadosNaoAtendidas.isEmpty() && FSorteio() < FTaxaNaoAtendidas;
}

void TDiscadorPreditivo::Registrar(const QString &texto) const
{
    if (FLog)
        FLog(QStringLiteral("discador: ") + texto);
}
