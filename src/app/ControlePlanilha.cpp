/*
 * Implements the worksheet controller over the screen parts. It keeps the worksheet state and
 * drives the post-call countdown (FContador) from it, and it routes saves, cancel and the
 * on-screen audit through TPartesPlanilha. State arrives by two paths, the CTI events subscribed
 * in AssociarEventosCTI and the polling in AcompanharAgente, and both end in setEstadoPlanilha. A
 * save runs doSalvar, then the panels' checks and the audit check, then Gravar, which prepares the
 * tabulation outside the transaction and writes it inside one. Once FFechada is set, doSalvar,
 * doCancelar and AcompanharAgente do nothing.
 */
#include "app/ControlePlanilha.h"

#include "app/TabulacaoValores.h"
#include "data/DaoApoio.h"
#include "foundation/Log.h"
#include "foundation/Prompter.h"

using TEstadoTPC = TEstadoTempoPosChamada;

namespace {

const QString TituloSalvar = QStringLiteral("Salvar Lead");
const QString TituloConfirmarAuditoria = QStringLiteral("Confirmar Auditoria");
const QString TituloCancelarAuditoria = QStringLiteral("Cancelar Auditoria");

// True only when services exist and the origin is telephony, which lets Fechar dereference
// Servicos.
bool isOrigemTelefonia(const TContextoPlanilha &c)
{
    return c.Servicos && c.isOrigemTelefonia();
}

} // namespace

TControlePlanilha::TControlePlanilha(TPartesPlanilha &Partes, TRelogio &Relogio, const TContextoPlanilha &Contexto,
                                     const QString &idDerivacao)
    : FPartes(Partes), FContexto(Contexto), FIdDerivacao(idDerivacao),
      FContador(Relogio, Contexto.Conf.SegTempoPosChamada, Contexto.Servicos != nullptr)
{
    // Each countdown change refreshes the screen; the timeout starts an automatic save with
    // TempoPosChamadaExcedido true.
    FContador.OnAlterado = [this] { FPartes.Atualizar(); };
    FContador.OnTempoExcedido = [this] { doSalvar(true); };
}

TControlePlanilha::~TControlePlanilha()
{
    // Unsubscribes by this pointer, so the console's events stop reaching this object.
    DesasociarEventosCTI();
}

void TControlePlanilha::AssociarEventosCTI()
{
    // Without services (administrative view) nothing is subscribed; the flag keeps a second call
    // from subscribing twice.
    if (!FContexto.Servicos || FAssociado)
        return;
    TDadosEventosCTI d;
    d.ObjetoRef = this;
    d.OnDiscando = [this](qint64, const TRecRespFazerChamada &) { AtualizarEstadoDoAgente(); };
    d.OnRingando = [this](const TRecDestinoRingando &) { setEstadoPlanilha(TEstadoPlanilha::epChamando); };
    d.OnAtendimento = [this](qint64, const TRecAtendimentoDerivacao &) {
        setEstadoPlanilha(TEstadoPlanilha::epAtendimento);
    };
    d.OnFimChamada = [this](qint64, int, const QString &, const TRecFimChamada &) { AtualizarEstadoDoAgente(); };
    FContexto.Servicos->AssociarEventosCTI(d);
    FAssociado = true;
}

void TControlePlanilha::DesasociarEventosCTI()
{
    if (!FAssociado)
        return;
    FAssociado = false;
    FContexto.Servicos->DesasociarEventosCTI(this);
}

void TControlePlanilha::setEstadoPlanilha(TEstadoPlanilha Novo)
{
    FEstadoPlanilha = Novo;
    // Dialling and ringing pause the countdown. Attendance also clears the tabulation, so a new
    // call starts blank. After-call work starts the countdown, and viewing makes it unavailable.
    switch (Novo) {
    case TEstadoPlanilha::epDiscando:
    case TEstadoPlanilha::epChamando:
        FContador.setEstado(TEstadoTPC::tpcContadorEmPausa);
        break;
    case TEstadoPlanilha::epAtendimento:
        FPartes.LimparTabulacao();
        FContador.setEstado(TEstadoTPC::tpcContadorEmPausa);
        break;
    case TEstadoPlanilha::epPosChamada:
        FContador.setEstado(TEstadoTPC::tpcContadorIniciado);
        break;
    case TEstadoPlanilha::epVisualizando:
        FContador.setEstado(TEstadoTPC::tpcIndisponivel);
        break;
    }
    FPartes.Atualizar();
}

void TControlePlanilha::AtualizarEstadoDoAgente()
{
    // Without services the agent is taken as logged out.
    const TStatusUsuarioOperador status =
        FContexto.Servicos ? FContexto.Servicos->getStatusAgente() : TStatusUsuarioOperador::suoDeslogado;
    FUltimoStatusAgente = status;
    setEstadoPlanilha(EstadoPlanilha::DoAgente(status, isOrigemTelefonia(FContexto)));
}

void TControlePlanilha::AcompanharAgente()
{
    if (!FContexto.Servicos || FFechada)
        return;
    const TStatusUsuarioOperador status = FContexto.Servicos->getStatusAgente();
    // Only a change of status acts. The initial suoReservado means the first poll that sees
    // another status goes on.
    if (status == FUltimoStatusAgente)
        return;
    FUltimoStatusAgente = status;
    // The PABX may report the after-call work only after the end of the call.
    if (FEstadoPlanilha != TEstadoPlanilha::epPosChamada &&
        EstadoPlanilha::DoAgente(status, isOrigemTelefonia(FContexto)) == TEstadoPlanilha::epPosChamada)
        setEstadoPlanilha(TEstadoPlanilha::epPosChamada);
}

void TControlePlanilha::ReiniciarContador()
{
    // setEstado reports whether the restart took effect; the audit flag is then cleared, so
    // closing the audit does not restart the counter again.
    if (FContador.setEstado(TEstadoTPC::tpcContadorIniciado))
        FContadorPausadoAuditoria = false;
}

TBotoesPlanilha TControlePlanilha::getBotoes() const
{
    TSituacaoBotoesPlanilha s;
    s.PlanFinalizada = FPartes.isPlanFinalizada();
    s.PlanRegrava = FPartes.isPlanRegrava();
    s.TipoAuditoria = FPartes.getDadosTabulacao().idTipoAuditoria;
    s.ExisteLigacaoAtendimento = FContexto.Servicos && !FContexto.Servicos->getDadosUltimoAtt().idLigacao.isEmpty();
    return EstadoPlanilha::Botoes(s);
}

bool TControlePlanilha::doSalvar(bool TempoPosChamadaExcedido, bool FecharAoGravar)
{
    if (FFechada)
        return false;
    // On timeout with another dialog open, the lead is locked and the save is re-armed for the
    // next tick. With no dialog open, the save goes on at once.
    if (TempoPosChamadaExcedido && FPartes.FecharJanelaModal()) {
        // The operator's dialog is gone; the save runs on the next tick.
        FPartes.setBloqueada(true);
        FBloqueadaTempo = true;
        FContador.RearmarSalvamento();
        return false;
    }
    const TRecDadosTabulacao dados = FPartes.getDadosTabulacao();
    try {
        if (!FPartes.ExecutaAntesGravar(dados, TempoPosChamadaExcedido))
            return false;
        // A success with on-screen audit is not written from "Salvar": the audit opens, and
        // ConfirmarAuditoria writes it later with the auditor's id. On timeout the audit is
        // skipped.
        if (!TempoPosChamadaExcedido && dados.idTipoCategoria == TRegTipoCategoria::tcatFinalizadoSucesso &&
            dados.idTipoAuditoria == TRegTipoAuditoria::taudEmTela) {
            AbrirAuditoria();
            return false;
        }
    } catch (const std::exception &e) {
        objPrompter().Erro(QString::fromStdString(e.what()), TituloSalvar);
        return false;
    }
    const bool gravou = Gravar(TempoPosChamadaExcedido, 0, FecharAoGravar);
    // Unlocks only a lock taken by the timeout path above; a failed manual save leaves the lock
    // state alone.
    if (!gravou && FBloqueadaTempo) {
        // The automatic save failed: the operator gets the lead back.
        FBloqueadaTempo = false;
        FPartes.setBloqueada(false);
    }
    return gravou;
}

bool TControlePlanilha::Gravar(bool TempoPosChamadaExcedido, qint64 idUsuarioAuditor, bool FecharAoGravar)
{
    const TRecDadosTabulacao dados = FPartes.getDadosTabulacao();
    bool gravou = false;
    try {
        // Messages and questions first: no box is shown while the transaction is open.
        const TSalvarTabulacao tabulacao = FPartes.PrepararTabulacao(TempoPosChamadaExcedido, idUsuarioAuditor,
                                                                     FIdDerivacao);
        // The panels write only when the header wrote its history row; the lambda's result tells
        // the transaction whether anything was written.
        gravou = DaoApoio::EmTransacao(FContexto.Conexao, QStringLiteral("TControlePlanilha.Gravar"), [&] {
            const bool escreveu = FPartes.SalvarTabulacao(tabulacao);
            if (escreveu)
                FPartes.ExecutaAposGravar(dados, TempoPosChamadaExcedido);
            return escreveu;
        });
    } catch (const ETabulacao &e) {
        objPrompter().Erro(e.mensagem(), TituloSalvar);
        return false;
    } catch (const EErroBanco &e) {
        objPrompter().Erro(e.mensagem(), TituloSalvar);
        return false;
    } catch (const std::exception &e) {
        objLog.AdicionarErro(QString::fromStdString(e.what()), QStringLiteral("TControlePlanilha.Gravar"),
                             QStringLiteral("Lead: ") + QString::number(FContexto.idPlanilha));
        objPrompter().Erro(QString::fromStdString(e.what()), TituloSalvar);
        return false;
    }
    if (gravou) {
        // Setting FGravou makes isTabulacaoPendente false. When the caller closes the worksheet
        // itself, the countdown is only stopped.
        FGravou = true;
        if (FecharAoGravar)
            Fechar();
        else
            FContador.setEstado(TEstadoTPC::tpcIndisponivel);
    }
    return gravou;
}

void TControlePlanilha::doCancelar()
{
    if (!FFechada)
        Fechar();
}

void TControlePlanilha::Fechar()
{
    // The flag and the counter are set before the console call, since that call frees this object.
    FFechada = true;
    FContador.setEstado(TEstadoTPC::tpcIndisponivel);
    if (isOrigemTelefonia(FContexto))
        FContexto.Servicos->doFecharPlanilhaAberta();   // frees this worksheet
    else
        FPartes.FecharAdministrativo();
}

void TControlePlanilha::AbrirAuditoria()
{
    FAuditoriaAberta = true;
    FPartes.setBloqueada(true);
    FPartes.ExibirAuditoria(true);
    // Remembers whether this pause took effect, so FecharAuditoria restarts only a counter it
    // paused itself.
    FContadorPausadoAuditoria = FContador.setEstado(TEstadoTPC::tpcContadorEmPausa);
    FPartes.Atualizar();
}

void TControlePlanilha::FecharAuditoria()
{
    FAuditoriaAberta = false;
    FPartes.ExibirAuditoria(false);
    FPartes.setBloqueada(false);
    if (FContadorPausadoAuditoria)
        FContador.setEstado(TEstadoTPC::tpcContadorIniciado);
    FContadorPausadoAuditoria = false;
    FPartes.Atualizar();
}

void TControlePlanilha::ConfirmarAuditoria()
{
    if (!FAuditoriaAberta) {
        objPrompter().Erro(QStringLiteral("Auditoria não esta aberta. Verifique."), TituloConfirmarAuditoria);
        return;
    }
    // Confirmation waits until no call is in attendance or being dialled.
    if (FContexto.Servicos && FContexto.Servicos->isEmAtendimentoOuDiscando()) {
        objPrompter().Aviso(QStringLiteral("É necessário encerrar a ligação antes de confirmar a auditoria."),
                            TituloConfirmarAuditoria);
        return;
    }
    const qint64 idAuditor = FPartes.Autenticar({TTipoAutenticacao::autAuditor}, TituloConfirmarAuditoria);
    // A refused authentication (-1) leaves the audit open; an accepted one writes with the auditor
    // and closes.
    if (idAuditor > 0)
        Gravar(false, idAuditor, true);
}

void TControlePlanilha::CancelarAuditoria()
{
    // Authorisation is asked only when the configuration does not free going back and the audit is
    // open. A refusal (0 or less) keeps the audit open.
    if (!FContexto.Conf.LiberarVoltarAuditoria && FAuditoriaAberta &&
        FPartes.Autenticar({TTipoAutenticacao::autSupervisor, TTipoAutenticacao::autAuditor},
                           TituloCancelarAuditoria) <= 0)
        return;
    FecharAuditoria();
}
