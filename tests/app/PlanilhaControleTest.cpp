/*
 * Checks the worksheet controller against a real lead row, fake screen parts, fake console
 * services and a manual clock. Each test opens a controller through abrir, which registers for CTI
 * events and reads the agent status from servicos.Status, so that status must be set first. The
 * tests then drive the controller by calling doSalvar or doCancelar, by firing the recorded event
 * callbacks, or by advancing the clock. The fakes record the results: Salvamentos logs each
 * tabulation as exceeded|auditor|derivation, retornos shows whether the write was committed, and
 * Fechamentos and FechamentosAdm show which close path ran.
 */
#include "support/PlanilhaTeste.h"
#include "../support/PrompterTeste.h"
#include "support/ServicosPlanilhaFalsos.h"

#include "app/ControlePlanilha.h"
#include "app/RelogioManual.h"

#include <QStringList>

namespace {

using T = TEstadoTempoPosChamada;
using E = TEstadoPlanilha;
using S = TStatusUsuarioOperador;

// The screen parts of a worksheet: the header's save writes one real change
// to the lead, so that a rolled-back save can be seen in the database.
class TPartesFalsas : public TPartesPlanilha
{
public:
    TRecDadosTabulacao getDadosTabulacao() const override { return Dados; }
    bool isPlanFinalizada() const override { return Finalizada; }
    bool isPlanRegrava() const override { return false; }
    // Reports whether a dialog was open and closes it. The timeout tests use this to see that the
    // first expiry tick only closes the dialog.
    bool FecharJanelaModal() override
    {
        const bool havia = ModalAberto;
        ModalAberto = false;
        return havia;
    }
    void setBloqueada(bool Valor) override { Bloqueada = Valor; }
    void LimparTabulacao() override { ++Limpezas; }
    bool ExecutaAntesGravar(const TRecDadosTabulacao &, bool) override { return AceitarAntes; }
    // Copies its arguments into the record so that SalvarTabulacao can log them. The derivation
    // "77" becomes 77, and a text that is not a number gives 0 through toLongLong.
    TSalvarTabulacao PrepararTabulacao(bool Excedido, qint64 idAuditor, const QString &idDerivacao) override
    {
        TSalvarTabulacao d;
        d.TempoPosChamadaExcedido = Excedido;
        d.idUsuarioAuditor = int(idAuditor);
        d.idDerivacao = idDerivacao.toLongLong();
        return d;
    }
    bool SalvarTabulacao(const TSalvarTabulacao &d) override
    {
        // The save is logged before the write and before any later failure. A save that is
        // afterwards rolled back still leaves its entry, as the failed timeout test counts.
        Salvamentos << QStringLiteral("%1|%2|%3").arg(d.TempoPosChamadaExcedido).arg(d.idUsuarioAuditor).arg(d.idDerivacao);
        if (!EscreverTabulacao)
            return false;
        // Adds one to plan_QtdeRetorno, so a committed save raises retornos() by one and a
        // rolled-back save leaves it unchanged.
        Conexao->ExecutarSQL(
            QStringLiteral("UPDATE <%CAMP>.Planilha SET plan_QtdeRetorno = plan_QtdeRetorno + 1 WHERE id_Planilha = %1")
                .arg(idPlanilha),
            QStringLiteral("teste"));
        return true;
    }
    void ExecutaAposGravar(const TRecDadosTabulacao &, bool) override
    {
        // Throws after the row was written, so that a test can see the controller undo the write
        // (retornos unchanged) and close no open transaction.
        if (FalharAposGravar)
            throw EErroBanco(QStringLiteral("TBloco.ExecutaAposGravarPlanilha: falhou"));
        ++AposGravar;
    }
    void ExibirAuditoria(bool Valor) override { AuditoriaExibida = Valor; }
    // Logs the title with the number of authentication types asked for. The tests treat the
    // default answer of -1 as a refusal, while 42 or 9 let the audit step go on.
    qint64 Autenticar(const TSetTipoAutenticacao &Tipos, const QString &Titulo) override
    {
        Autenticacoes << Titulo + QLatin1Char('|') + QString::number(Tipos.size());
        return RespostaAutenticacao;
    }
    void FecharAdministrativo() override { ++FechamentosAdm; }
    void Atualizar() override {}

    // Must point at the test database before any save writes; SetUp sets it.
    TDataModuleConexao *Conexao = nullptr;
    qint64 idPlanilha = 0;
    TRecDadosTabulacao Dados;
    bool Finalizada = false;
    bool ModalAberto = false;
    bool Bloqueada = false;
    bool AceitarAntes = true;
    bool EscreverTabulacao = true;
    bool FalharAposGravar = false;
    bool AuditoriaExibida = false;
    qint64 RespostaAutenticacao = -1;
    int Limpezas = 0;
    int AposGravar = 0;
    int FechamentosAdm = 0;
    QStringList Salvamentos;
    QStringList Autenticacoes;
};

class PlanilhaControleTest : public TTesteLeads
{
protected:
    void SetUp() override
    {
        TTesteLeads::SetUp();
        // Stops when the base fixture skipped or failed, so that lead() and the database are not
        // touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        idPlanilha = lead();
        partes.Conexao = dm.get();
        partes.idPlanilha = idPlanilha;
        // The post-call limit is 5 seconds: 4000 ms of clock save nothing, and the fifth second
        // runs out the time.
        servicos.Conf.SegTempoPosChamada = 5;
    }

    // The default origin is derivation "77", which is why logged saves end in 77.
    // AssociarEventosCTI leaves one entry in servicos.Eventos, and AtualizarEstadoDoAgente reads
    // servicos.Status, so tests set Status before calling this.
    std::unique_ptr<TControlePlanilha> abrir(TOrigemExibicaoPlan origem = TOrigemExibicaoPlan::oepDerivacao,
                                             const QString &idDerivacao = QStringLiteral("77"))
    {
        TContextoPlanilha ctx;
        ctx.Conexao = dm.get();
        ctx.Servicos = &servicos;
        ctx.idPlanilha = idPlanilha;
        ctx.Origem = origem;
        ctx.idUsuario = idOperador;
        // The group settings are copied when the sheet opens, so a test must change servicos.Conf
        // before abrir.
        ctx.Conf = servicos.Conf;
        auto c = std::make_unique<TControlePlanilha>(partes, relogio, ctx, idDerivacao);
        c->AssociarEventosCTI();
        c->AtualizarEstadoDoAgente();
        return c;
    }

    int retornos()
    {
        return valor(*dm, QStringLiteral("SELECT plan_QtdeRetorno FROM <%CAMP>.Planilha WHERE id_Planilha = %1")
                              .arg(idPlanilha))
            .toInt();
    }

    // A success category with on-screen audit is the combination that makes doSalvar open the
    // audit instead of saving.
    void sucessoEmTela()
    {
        partes.Dados.idTipoCategoria = TRegTipoCategoria::tcatFinalizadoSucesso;
        partes.Dados.idTipoAuditoria = TRegTipoAuditoria::taudEmTela;
    }

    qint64 idPlanilha = 0;
    TRelogioManual relogio;
    TServicosPlanilhaFalsos servicos;
    TPartesFalsas partes;
    TPrompterTeste prompter;
};

TEST_F(PlanilhaControleTest, SavingWritesInOneTransactionAndClosesThroughTheConsole)
{
    // A plain save writes one tabulation ("0|0|77": not exceeded, no auditor) and commits it. It
    // runs the after-save step once and closes through the console, not the administrative path.
    auto c = abrir();
    const int antes = retornos();
    EXPECT_TRUE(c->isTabulacaoPendente());
    EXPECT_TRUE(c->doSalvar(false));
    EXPECT_EQ(retornos(), antes + 1);
    EXPECT_EQ(partes.Salvamentos, QStringList{QStringLiteral("0|0|77")});
    EXPECT_EQ(partes.AposGravar, 1);
    EXPECT_EQ(servicos.Fechamentos, 1);
    EXPECT_EQ(partes.FechamentosAdm, 0);
    EXPECT_FALSE(c->isTabulacaoPendente());
}

TEST_F(PlanilhaControleTest, WhatStopsASave)
{
    struct Caso
    {
        const char *nome;
        bool aceitarAntes;
        bool escrever;
        bool falharApos;
        bool mensagem;
    };
    // A message appears only when a failure is thrown inside the transaction. A veto and a refused
    // write fail silently. In every case nothing is committed and no transaction is left open.
    const Caso casos[] = {
        {"a panel vetoes", false, true, false, false},
        {"the rules failed", true, false, false, false},
        {"a panel failed inside the transaction", true, true, true, true},
    };
    for (const Caso &k : casos) {
        partes.AceitarAntes = k.aceitarAntes;
        partes.EscreverTabulacao = k.escrever;
        partes.FalharAposGravar = k.falharApos;
        prompter.mensagens.clear();
        auto c = abrir();
        const int antes = retornos();
        EXPECT_FALSE(c->doSalvar(false)) << k.nome;
        EXPECT_EQ(retornos(), antes) << k.nome;
        EXPECT_EQ(servicos.Fechamentos, 0) << k.nome;
        EXPECT_TRUE(c->isTabulacaoPendente()) << k.nome;
        EXPECT_EQ(prompter.mensagens.size(), k.mensagem ? 1 : 0) << k.nome;
        EXPECT_EQ(dm->getTransacoesAbertas(), 0) << k.nome;
    }
    // The messages are cleared on each pass, so the one left comes from the last case.
    EXPECT_EQ(prompter.mensagens.value(0).titulo, QStringLiteral("Salvar Lead"));
}

TEST_F(PlanilhaControleTest, CancelClosesWithoutWritingAndAdministrationClosesItsOwnWay)
{
    auto c = abrir();
    const int antes = retornos();
    c->doCancelar();
    EXPECT_EQ(servicos.Fechamentos, 1);
    EXPECT_EQ(retornos(), antes);

    // An administrative sheet with no derivation starts in viewing state with nothing pending. Its
    // save closes through FecharAdministrativo. The console count stays at the 1 left by the
    // earlier cancel.
    auto adm = abrir(TOrigemExibicaoPlan::oepAdministrativo, {});
    EXPECT_EQ(adm->getEstadoPlanilha(), E::epVisualizando);
    EXPECT_FALSE(adm->isTabulacaoPendente());
    EXPECT_TRUE(adm->doSalvar(false));
    EXPECT_EQ(partes.FechamentosAdm, 1);
    EXPECT_EQ(servicos.Fechamentos, 1);
}

TEST_F(PlanilhaControleTest, CallEventsDriveTheStateAndTheCountdown)
{
    servicos.Status = S::suoLivre;
    auto c = abrir();
    // The registered callbacks are copied so that the test can fire them as the phone system
    // would.
    ASSERT_EQ(servicos.Eventos.size(), 1);
    const TDadosEventosCTI ev = servicos.Eventos.first();
    EXPECT_EQ(c->getEstadoPlanilha(), E::epVisualizando);

    ev.OnRingando({});
    EXPECT_EQ(c->getEstadoPlanilha(), E::epChamando);
    servicos.Status = S::suoFalando;
    ev.OnAtendimento(1, {});
    EXPECT_EQ(c->getEstadoPlanilha(), E::epAtendimento);
    // Answering a call clears the tabulation once, and the counter is not available during the
    // call.
    EXPECT_EQ(partes.Limpezas, 1);
    EXPECT_EQ(c->getEstadoTempoPosChamada(), T::tpcIndisponivel);

    // The PABX reports the end of the call before the after-call work.
    ev.OnFimChamada(1, 1, {}, {});
    EXPECT_EQ(c->getEstadoPlanilha(), E::epAtendimento);
    servicos.Status = S::suoClerical;
    // The end of the call alone keeps the attendance state. The status has to be read again, and
    // Clerical then moves the sheet to post-call and starts the counter.
    c->AcompanharAgente();
    EXPECT_EQ(c->getEstadoPlanilha(), E::epPosChamada);
    EXPECT_EQ(c->getEstadoTempoPosChamada(), T::tpcContadorIniciado);

    // A manual call pauses the count; its end resumes it.
    servicos.Status = S::suoDiscandoAvulsa;
    ev.OnDiscando(1, {});
    EXPECT_EQ(c->getEstadoPlanilha(), E::epDiscando);
    EXPECT_EQ(c->getEstadoTempoPosChamada(), T::tpcContadorEmPausa);
    servicos.Status = S::suoClerical;
    // The end of the manual call, with the agent back in Clerical, moves the counter from paused
    // to started again.
    ev.OnFimChamada(1, 1, {}, {});
    EXPECT_EQ(c->getEstadoTempoPosChamada(), T::tpcContadorIniciado);

    // Destroying the controller removes its registration from the console.
    c.reset();
    EXPECT_TRUE(servicos.Eventos.isEmpty());
}

TEST_F(PlanilhaControleTest, TimeoutSavesAsExceeded)
{
    servicos.Status = S::suoClerical;
    auto c = abrir();
    ASSERT_EQ(c->getEstadoTempoPosChamada(), T::tpcContadorIniciado);
    relogio.Avancar(4000);
    EXPECT_TRUE(partes.Salvamentos.isEmpty());
    // The fifth second reaches the 5 s limit: the sheet saves as exceeded ("1|…") and closes.
    relogio.Avancar(1000);
    EXPECT_EQ(partes.Salvamentos, QStringList{QStringLiteral("1|0|77")});
    EXPECT_EQ(servicos.Fechamentos, 1);
}

TEST_F(PlanilhaControleTest, TimeoutWithADialogOpenClosesItAndSavesOnTheNextTick)
{
    servicos.Status = S::suoClerical;
    auto c = abrir();
    partes.ModalAberto = true;
    // At expiry with a dialog open, the first tick only closes the dialog and locks the sheet. The
    // save comes on the next 1000 ms tick.
    relogio.Avancar(5000);
    EXPECT_FALSE(partes.ModalAberto);
    EXPECT_TRUE(partes.Bloqueada);
    EXPECT_TRUE(partes.Salvamentos.isEmpty());
    relogio.Avancar(1000);
    EXPECT_EQ(partes.Salvamentos, QStringList{QStringLiteral("1|0|77")});
    EXPECT_EQ(servicos.Fechamentos, 1);
}

TEST_F(PlanilhaControleTest, AFailedTimeoutSaveGivesTheLeadBack)
{
    servicos.Status = S::suoClerical;
    auto c = abrir();
    partes.ModalAberto = true;
    partes.FalharAposGravar = true;
    // 6000 ms covers the expiry tick and the retry tick. The retried save is logged once, then the
    // after-save step throws, so the sheet is unlocked and kept open, and one message is shown.
    relogio.Avancar(6000);
    EXPECT_EQ(partes.Salvamentos.size(), 1);
    EXPECT_FALSE(partes.Bloqueada);
    EXPECT_EQ(servicos.Fechamentos, 0);
    EXPECT_EQ(prompter.mensagens.size(), 1);
}

TEST_F(PlanilhaControleTest, NoPostCallLimitNeverSavesByItself)
{
    // A zero limit still lets the sheet reach post-call, but the counter stays unavailable and
    // hidden, and an hour of clock saves nothing.
    servicos.Conf.SegTempoPosChamada = 0;
    servicos.Status = S::suoClerical;
    auto c = abrir();
    EXPECT_EQ(c->getEstadoPlanilha(), E::epPosChamada);
    EXPECT_EQ(c->getEstadoTempoPosChamada(), T::tpcIndisponivel);
    EXPECT_FALSE(c->getContador().isPainelVisivel());
    relogio.Avancar(3600 * 1000);
    EXPECT_TRUE(partes.Salvamentos.isEmpty());
    EXPECT_EQ(servicos.Fechamentos, 0);
}

TEST_F(PlanilhaControleTest, OnScreenAuditOpensInsteadOfSavingAndNeedsAnAuditor)
{
    servicos.Status = S::suoClerical;
    auto c = abrir();
    sucessoEmTela();
    // With on-screen audit, doSalvar returns false. It opens and shows the audit, locks the sheet
    // and pauses the counter, and nothing is written.
    EXPECT_FALSE(c->doSalvar(false));
    EXPECT_TRUE(c->isAuditoriaAberta());
    EXPECT_TRUE(partes.AuditoriaExibida);
    EXPECT_TRUE(partes.Bloqueada);
    EXPECT_TRUE(partes.Salvamentos.isEmpty());
    EXPECT_EQ(c->getEstadoTempoPosChamada(), T::tpcContadorEmPausa);

    servicos.Status = S::suoFalando;
    // Confirming while the agent is still talking is refused with a message and asks for no
    // authentication.
    c->ConfirmarAuditoria();
    EXPECT_EQ(prompter.textos(),
              QStringList{QStringLiteral("É necessário encerrar a ligação antes de confirmar a auditoria.")});
    EXPECT_TRUE(partes.Autenticacoes.isEmpty());

    servicos.Status = S::suoClerical;
    // The confirmation asks for one authentication type. The -1 answer saves nothing.
    c->ConfirmarAuditoria();
    EXPECT_EQ(partes.Autenticacoes, QStringList{QStringLiteral("Confirmar Auditoria|1")});
    EXPECT_TRUE(partes.Salvamentos.isEmpty());

    // The authenticated id 42 goes into the saved record as the auditor.
    partes.RespostaAutenticacao = 42;
    c->ConfirmarAuditoria();
    EXPECT_EQ(partes.Salvamentos, QStringList{QStringLiteral("0|42|77")});
    EXPECT_EQ(servicos.Fechamentos, 1);
}

TEST_F(PlanilhaControleTest, LeavingTheAuditNeedsAnAuthorisationUnlessTheGroupAllowsIt)
{
    // When the group does not allow leaving freely, cancelling asks for authentication with two
    // types, and a -1 answer keeps the audit open until a later answer of 9. Either way, leaving
    // hides the audit, unlocks the sheet and restarts the counter.
    for (bool liberado : {false, true}) {
        servicos.Conf.LiberarVoltarAuditoria = liberado;
        servicos.Status = S::suoClerical;
        partes.Autenticacoes.clear();
        partes.RespostaAutenticacao = -1;
        auto c = abrir();
        sucessoEmTela();
        c->doSalvar(false);
        ASSERT_TRUE(c->isAuditoriaAberta());
        c->CancelarAuditoria();
        EXPECT_EQ(c->isAuditoriaAberta(), !liberado);
        EXPECT_EQ(partes.Autenticacoes.size(), liberado ? 0 : 1);
        if (!liberado) {
            EXPECT_EQ(partes.Autenticacoes.first(), QStringLiteral("Cancelar Auditoria|2"));
            partes.RespostaAutenticacao = 9;
            c->CancelarAuditoria();
            EXPECT_FALSE(c->isAuditoriaAberta());
        }
        EXPECT_FALSE(partes.AuditoriaExibida);
        EXPECT_FALSE(partes.Bloqueada);
        EXPECT_EQ(c->getEstadoTempoPosChamada(), T::tpcContadorIniciado);
    }
}

TEST_F(PlanilhaControleTest, TheTimeoutDoesNotWaitForTheAudit)
{
    servicos.Status = S::suoClerical;
    auto c = abrir();
    sucessoEmTela();
    // An open audit does not hold back the timeout: at 5 s the audit is closed and the lead saves
    // as exceeded with no auditor.
    relogio.Avancar(5000);
    EXPECT_FALSE(c->isAuditoriaAberta());
    EXPECT_EQ(partes.Salvamentos, QStringList{QStringLiteral("1|0|77")});
}

} // namespace

namespace {

TEST_F(PlanilhaControleTest, TheConsolesAutomaticSaveIsTheTimeoutsSaveAndLeavesTheClosingToIt)
{
    servicos.Status = S::suoClerical;
    auto c = abrir();
    const int antes = retornos();
    // With these arguments the save is logged as exceeded and committed, yet no close runs. The
    // pending tabulation is cleared and the counter goes back to unavailable.
    EXPECT_TRUE(c->doSalvar(true, false));
    EXPECT_EQ(partes.Salvamentos, QStringList{QStringLiteral("1|0|77")});
    EXPECT_EQ(retornos(), antes + 1);
    EXPECT_EQ(servicos.Fechamentos, 0);
    EXPECT_FALSE(c->isTabulacaoPendente());
    EXPECT_EQ(c->getEstadoTempoPosChamada(), T::tpcIndisponivel);
}

} // namespace
