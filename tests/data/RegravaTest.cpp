/*
 * Tests TDaoRegrava requests on a lead against a live database: sending, sending again,
 * concluding, cancelling and selecting by key or by period. SetUp adds a supervisor user, and
 * every request goes from that supervisor to the base fixture's operator. pedidos rereads the
 * lead's requests into the one TDaoRegrava the fixture holds, so a reference it returned is only
 * good until the next call. A request is concluded by first recording a tabulation with tabular
 * and then passing the history id it returns to ConcluirRegrava.
 */
#include "support/PlanilhaTeste.h"

#include "data/tabulation/DaoHistoricoTab.h"
#include "data/tabulation/DaoRegrava.h"

namespace {

class RegravaTest : public TTesteLeads
{
protected:
    void SetUp() override
    {
        TTesteLeads::SetUp();
        // When the base SetUp skipped or failed there is no connection to add the supervisor to,
        // so stop here.
        if (IsSkipped() || HasFatalFailure())
            return;
        nomeSupervisor = unico(QStringLiteral("Supervisor"));
        idSupervisor = novoUsuario(*dm, nomeSupervisor);
    }

    // The lead's requests, newest first (pending ones with boTrue).
    TDaoRegrava &pedidos(qint64 idPlanilha, TQueryBoolean pendente = boNenhum)
    {
        // Each call destroys the previous DAO, so any reference an earlier call returned points at
        // a freed object afterwards.
        regrava = std::make_unique<TDaoRegrava>(dm.get());
        // An empty first argument puts no filter on the request key; boNenhum lists pending and
        // finished requests alike.
        regrava->Selecionar(QString(), QString::number(idPlanilha), pendente);
        return *regrava;
    }

    qint64 enviar(qint64 idPlanilha, const QString &obs)
    {
        // A failed send is recorded but the test goes on, and the pending read below then yields
        // the lead's current pending request.
        EXPECT_TRUE(TDaoRegrava(dm.get()).EnviarRegrava(idPlanilha, idSupervisor, idOperador, obs));
        return pedidos(idPlanilha, boTrue).id_Regrava;
    }

    qint64 tabular(qint64 idPlanilha, int idTabulacao)
    {
        // The tabulation is finalized and has no schedule date; its returned history id is what
        // ConcluirRegrava ties to a request.
        return TDaoHistoricoTab(dm.get()).IncluirNovaTabulacao(
            TRegOrigemTabulacao::otabUsuarioOperador, idPlanilha, idOperador, idOperador, idTabulacao,
            TRegTipoAgenda::taFinalizado, {}, TRegTemperaturaLead::tplNenhum, TRegStatusSucesso::ssuNenhum);
    }

    QString nomeSupervisor;
    int idSupervisor = 0;
    // Held here so that pedidos can return a reference that outlives its own scope.
    std::unique_ptr<TDaoRegrava> regrava;
};

TEST_F(RegravaTest, SendingAgainUpdatesThePendingRequest)
{
    const qint64 idPlanilha = lead();
    const qint64 primeiro = enviar(idPlanilha, QStringLiteral("Confirmar o endereço"));
    ASSERT_GT(primeiro, 0);
    const int outroOperador = novoUsuario(*dm, unico(QStringLiteral("Outro")));
    // The apostrophe in the observation must come back unchanged, which shows the text is quoted
    // on its way to the SQL.
    ASSERT_TRUE(TDaoRegrava(dm.get()).EnviarRegrava(idPlanilha, idSupervisor, outroOperador,
                                                    QStringLiteral("Refazer a venda, cliente d'Ávila")));

    const TDaoRegrava &r = pedidos(idPlanilha);
    // Still a single row: a pending request is rewritten in place, not duplicated, and it keeps
    // its key and its launching supervisor.
    ASSERT_EQ(r.RecordCount(), 1);
    EXPECT_EQ(r.id_Regrava, primeiro);
    EXPECT_EQ(r.id_Usuario_Regrava, outroOperador);
    EXPECT_EQ(r.reg_Observacoes, QStringLiteral("Refazer a venda, cliente d'Ávila"));
    EXPECT_EQ(r.id_Usuario_Lancamento, idSupervisor);
    EXPECT_EQ(r.usu_NomeLancamento, nomeSupervisor);
    EXPECT_TRUE(r.isPendente());
}

TEST_F(RegravaTest, ARequestNoLongerPendingIsFollowedByANewOne)
{
    // Runs once for a concluded request and once for a cancelled one; both must let a new request
    // be opened.
    for (const bool concluir : {true, false}) {
        SCOPED_TRACE(concluir ? "concluded" : "cancelled");
        const qint64 idPlanilha = lead();
        const qint64 primeiro = enviar(idPlanilha, QStringLiteral("primeiro"));
        if (concluir)
            TDaoRegrava(dm.get()).ConcluirRegrava(primeiro, tabular(idPlanilha, 1));
        else
            ASSERT_TRUE(pedidos(idPlanilha).Excluir());
        const qint64 segundo = enviar(idPlanilha, QStringLiteral("segundo"));
        EXPECT_NE(segundo, primeiro);
        // The old request stays in the list, but only the new one is pending.
        EXPECT_EQ(pedidos(idPlanilha).RecordCount(), 2);
        EXPECT_EQ(pedidos(idPlanilha, boTrue).RecordCount(), 1);
    }
}

TEST_F(RegravaTest, CancellingTouchesOnlyAPendingRequest)
{
    const qint64 idPlanilha = lead();
    const qint64 idRegrava = enviar(idPlanilha, QStringLiteral("obs"));
    // Tabulation 22 is the one whose text the two descriptions checked below expect.
    const qint64 idHistoricoTab = tabular(idPlanilha, 22);
    TDaoRegrava(dm.get()).ConcluirRegrava(idRegrava, idHistoricoTab);

    TDaoRegrava &concluida = pedidos(idPlanilha);
    // A concluded request cannot be cancelled; the checks below show it is left as it was.
    EXPECT_FALSE(concluida.Excluir());
    const TDaoRegrava &depois = pedidos(idPlanilha);
    EXPECT_FALSE(depois.reg_Cancelada);
    EXPECT_EQ(depois.id_HistoricoTab_Regrava, idHistoricoTab);
    EXPECT_TRUE(depois.reg_DataRegrava.isValid());
    EXPECT_EQ(depois.TAB_DESC_GERAL_REGRAVA, QStringLiteral("DSC - LEAD DESCONTINUADO"));
    EXPECT_EQ(depois.TAB_DESC_GERAL_PLANILHA, QStringLiteral("DSC - LEAD DESCONTINUADO"));
    // boFalse selects finished requests, and the concluded one is among them.
    EXPECT_EQ(pedidos(idPlanilha, boFalse).RecordCount(), 1);

    const qint64 outroLead = lead();
    enviar(outroLead, QStringLiteral("obs"));
    ASSERT_TRUE(pedidos(outroLead).Excluir());
    EXPECT_TRUE(pedidos(outroLead).reg_Cancelada);
    EXPECT_FALSE(pedidos(outroLead).Excluir());
    // A cancelled request is neither pending nor finished, so both filters leave it out.
    EXPECT_EQ(pedidos(outroLead, boTrue).RecordCount(), 0);
    EXPECT_EQ(pedidos(outroLead, boFalse).RecordCount(), 0);
}

TEST_F(RegravaTest, SelectionsByKeyAndPeriod)
{
    const qint64 idPlanilha = lead();
    const qint64 idRegrava = enviar(idPlanilha, QStringLiteral("obs"));
    TDaoRegrava r(dm.get());
    EXPECT_EQ(r.Selecionar(QString::number(idRegrava), QString(), boNenhum), 1);
    EXPECT_EQ(r.crm_Nome, valor(*dm, QStringLiteral("SELECT crm_Nome FROM <%CAMP>.CRMPlanilha WHERE id_Planilha = %1")
                                          .arg(idPlanilha))
                              .toString());
    EXPECT_EQ(r.usu_NomeRegrava, nomeOperador);
    // A key that is not a number finds nothing instead of reaching the SQL.
    EXPECT_EQ(r.Selecionar(QStringLiteral("1 OR 1 = 1"), QString(), boNenhum), 0);
    // With neither key nor lead there is no unfiltered listing: nothing is returned.
    EXPECT_EQ(r.Selecionar(QString(), QString(), boNenhum), 0);

    // The server's clock is used, so the window matches the time the request was stamped with.
    const QDateTime agora = dm->getDataHora();
    // At least one, since requests from other tests can fall in the same two minutes.
    EXPECT_GE(r.Selecionar(agora.addSecs(-60), agora.addSecs(60)), 1);
    EXPECT_TRUE(r.Locate(QStringLiteral("id_Regrava"), idRegrava));
    // An open end with a start tomorrow finds nothing.
    EXPECT_EQ(r.Selecionar(agora.addDays(1), QDateTime()), 0);
}

} // namespace
