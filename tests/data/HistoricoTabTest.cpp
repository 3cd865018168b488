/*
 * Exercises the tabulation-history DAO and the dialer-schedule DAO against a live database,
 * through a fixture derived from TTesteLeads that supplies the connection dm, the operator
 * idOperador, lead() and the query helpers. Each test creates a lead, records tabulations through
 * tabular, then checks three things: the lead's current history row (atual), the rows the history
 * DAO selects, and how many schedule rows the lead has (agendas). The cases cover scheduling,
 * finishing and rescheduling, rollback inside a caller's transaction, reopening a finished lead,
 * and the operator's recent-tabulation listing with its minute window and success filter.
 */
#include "support/PlanilhaTeste.h"

#include "data/tabulation/DaoAgendaDiscador.h"
#include "data/tabulation/DaoHistoricoTab.h"

namespace {

// Tabulation 2 schedules (category kind 1); tabulation 18 finishes the lead.
constexpr int kTabAgenda = 2;
constexpr int kTabFinaliza = 18;

class HistoricoTabTest : public TTesteLeads
{
protected:
    // Records a tabulation from the operator origin, passing idOperador for both user arguments
    // and always the tplMorno temperature. It returns the new history row's id, which the tests
    // expect to be positive and to become the lead's current row; success defaults to ssuNenhum.
    qint64 tabular(qint64 idPlanilha, int idTabulacao, TRegTipoAgenda tipo, const QDateTime &data,
                   TRegStatusSucesso sucesso = TRegStatusSucesso::ssuNenhum)
    {
        return TDaoHistoricoTab(dm.get()).IncluirNovaTabulacao(TRegOrigemTabulacao::otabUsuarioOperador, idPlanilha,
                                                               idOperador, idOperador, idTabulacao, tipo, data,
                                                               TRegTemperaturaLead::tplMorno, sucesso);
    }

    // Reads the lead's Planilha.id_HistoricoTab, the row the tests treat as the lead's current
    // tabulation; comparing it before and after shows whether a call moved it.
    qint64 atual(qint64 idPlanilha)
    {
        return valor(*dm, QStringLiteral("SELECT id_HistoricoTab FROM <%CAMP>.Planilha WHERE id_Planilha = %1")
                              .arg(idPlanilha))
            .toLongLong();
    }

    // Row count of the dialer schedule for the lead: 1 while scheduled, 0 after finishing or
    // rollback.
    int agendas(qint64 idPlanilha)
    {
        TDaoAgendaDiscador agenda(dm.get());
        return agenda.Selecionar(idPlanilha);
    }

    // Whole seconds in the future, as the database stores them.
    static QDateTime emDias(int dias)
    {
        QDateTime d = QDateTime::currentDateTime().addDays(dias);
        // Subtracting the millisecond part turns, for example, 10:15:30.427 into 10:15:30.000, so
        // EXPECT_EQ against values read back from the database can match exactly.
        return d.addMSecs(-d.time().msec());
    }
};

TEST_F(HistoricoTabTest, ScheduleRowAppendedBecomesCurrentAndCreatesTheDialerSchedule)
{
    const qint64 idPlanilha = lead();
    const QDateTime data = emDias(2);
    const qint64 id = tabular(idPlanilha, kTabAgenda, TRegTipoAgenda::taAgendaGrupo, data, TRegStatusSucesso::ssuPendente);
    ASSERT_GT(id, 0);
    EXPECT_EQ(atual(idPlanilha), id);

    TDaoHistoricoTab historico(dm.get());
    // Two rows: the one written when the lead was created and the new tabulation; First landing on
    // the new id shows the newest comes first.
    ASSERT_EQ(historico.Selecionar({}, QString::number(idPlanilha)), 2);
    historico.First();
    EXPECT_EQ(historico.id_HistoricoTab, id);
    EXPECT_EQ(historico.id_TipoAgenda, TRegTipoAgenda::taAgendaGrupo);
    EXPECT_EQ(historico.his_DataAgendamento, data);
    EXPECT_EQ(historico.id_TemperaturaLead, TRegTemperaturaLead::tplMorno);
    EXPECT_EQ(historico.id_StatusSucesso, TRegStatusSucesso::ssuPendente);
    EXPECT_EQ(historico.id_Usuario_Lancamento, idOperador);
    EXPECT_EQ(historico.usu_Nome, nomeOperador);
    EXPECT_FALSE(historico.his_TabInicial);

    TDaoAgendaDiscador agenda(dm.get());
    ASSERT_EQ(agenda.Selecionar(idPlanilha), 1);
    EXPECT_EQ(agenda.agd_Data, data);
    // A freshly written schedule starts with call status 0.
    EXPECT_EQ(agenda.id_StatusLigacao, 0);
}

TEST_F(HistoricoTabTest, FinishingDeletesTheScheduleAndSchedulingAgainCreatesIt)
{
    const qint64 idPlanilha = lead();
    tabular(idPlanilha, kTabAgenda, TRegTipoAgenda::taAgendaGrupo, emDias(1));
    ASSERT_EQ(agendas(idPlanilha), 1);

    // Finishing passes a null date, which the history row keeps as null, and it removes the
    // schedule that the first tabulation created.
    const qint64 id = tabular(idPlanilha, kTabFinaliza, TRegTipoAgenda::taFinalizado, {});
    EXPECT_EQ(agendas(idPlanilha), 0);
    TDaoHistoricoTab historico(dm.get());
    ASSERT_EQ(historico.Selecionar(QString::number(id), {}), 1);
    EXPECT_TRUE(historico.his_DataAgendamento.isNull());
    EXPECT_EQ(historico.id_StatusSucesso, TRegStatusSucesso::ssuNenhum);

    tabular(idPlanilha, kTabAgenda, TRegTipoAgenda::taAgendaIndividual, emDias(3));
    EXPECT_EQ(agendas(idPlanilha), 1);
}

TEST_F(HistoricoTabTest, WritingTheScheduleTwiceKeepsOneRow)
{
    const qint64 idPlanilha = lead();
    TDaoAgendaDiscador agenda(dm.get());
    // The second call gives only lead and date; it must replace the existing row's date rather
    // than add a row.
    agenda.setDataAgendaDiscador(idPlanilha, emDias(1), 0, 0);
    const QDateTime segunda = emDias(5);
    agenda.setDataAgendaDiscador(idPlanilha, segunda);
    ASSERT_EQ(agenda.Selecionar(idPlanilha), 1);
    EXPECT_EQ(agenda.agd_Data, segunda);
}

TEST_F(HistoricoTabTest, FailureInsideTheCallersTransactionLeavesTheLeadAsItWas)
{
    const qint64 idPlanilha = lead();
    const qint64 antes = atual(idPlanilha);
    // The transaction is opened here, so both tabulations run inside it and the DAO must not
    // commit on its own.
    dm->StartTransaction();
    tabular(idPlanilha, kTabAgenda, TRegTipoAgenda::taAgendaGrupo, emDias(1));
    // Tabulation 999999 makes the second call throw EErroBanco. The rollback must then also undo
    // the first, successful tabulation, which is why neither the current row nor a schedule
    // survives.
    EXPECT_THROW(tabular(idPlanilha, 999999, TRegTipoAgenda::taAgendaGrupo, emDias(1)), EErroBanco);
    dm->RollBack();
    EXPECT_EQ(atual(idPlanilha), antes);
    EXPECT_EQ(agendas(idPlanilha), 0);
}

TEST_F(HistoricoTabTest, ReopeningFreesThePhonesOrRefusesWithoutPhones)
{
    const qint64 idPlanilha = lead();
    tabular(idPlanilha, kTabFinaliza, TRegTipoAgenda::taFinalizado, {});
    // Marks every phone of the finished lead with status 2 so that reopening has to bring them
    // back to status 1.
    executar(*dm, QStringLiteral("UPDATE <%CAMP>.R_TelefonePlanilha SET id_StatusTelefone = 2 WHERE id_Planilha = %1")
                      .arg(idPlanilha));
    const QDateTime data = emDias(1);
    TDaoHistoricoTab(dm.get()).ReabrirLead(TRegOrigemTabulacao::otabUsuarioOperador, idPlanilha, idOperador, idOperador,
                                           kTabAgenda, TRegTipoAgenda::taAgendaGrupo, data, TRegTemperaturaLead::tplFrio);
    // One phone with status 1 after reopening, and the reopening tabulation is now the lead's
    // current row with a schedule.
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.R_TelefonePlanilha WHERE id_Planilha = %1"
                                        " AND id_StatusTelefone = 1").arg(idPlanilha)).toInt(), 1);
    TDaoHistoricoTab historico(dm.get());
    ASSERT_EQ(historico.Selecionar(QString::number(atual(idPlanilha)), {}), 1);
    EXPECT_EQ(historico.id_Tabulacao, kTabAgenda);
    EXPECT_EQ(agendas(idPlanilha), 1);

    const qint64 semTelefone = lead();
    tabular(semTelefone, kTabFinaliza, TRegTipoAgenda::taFinalizado, {});
    const qint64 antes = atual(semTelefone);
    // The counters are deleted first because their IN subquery reads the phone rows, which the
    // second statement removes.
    executar(*dm, QStringLiteral("DELETE FROM <%CAMP>.Qtde_TipoStatusAtendimento WHERE id_TelefonePlanilha IN"
                                 " (SELECT id_TelefonePlanilha FROM <%CAMP>.R_TelefonePlanilha WHERE id_Planilha = %1);"
                                 " DELETE FROM <%CAMP>.R_TelefonePlanilha WHERE id_Planilha = %1").arg(semTelefone));
    try {
        TDaoHistoricoTab(dm.get()).ReabrirLead(TRegOrigemTabulacao::otabUsuarioOperador, semTelefone, idOperador,
                                               idOperador, kTabAgenda, TRegTipoAgenda::taAgendaGrupo, data,
                                               TRegTemperaturaLead::tplFrio);
        FAIL();
    } catch (const EErroBanco &e) {
        // The message joins the lead number and the reason with a carriage return; the refused
        // reopen must leave the current row unchanged.
        EXPECT_EQ(e.mensagem(), QStringLiteral("Nr. Lead: %1\rNão existem telefones válidos para reabrir o lead.")
                                    .arg(semTelefone));
    }
    EXPECT_EQ(atual(semTelefone), antes);
}

TEST_F(HistoricoTabTest, OperatorsRecentTabulationsOptionallyOnlySuccesses)
{
    const qint64 idPlanilha = lead();
    tabular(idPlanilha, kTabAgenda, TRegTipoAgenda::taAgendaGrupo, emDias(1));
    TDaoHistoricoTab historico(dm.get());
    // Arguments are operator, minutes and successes-only: tabulation 2 is not a success, so the
    // filtered call finds nothing.
    EXPECT_EQ(historico.Selecionar(QString::number(idOperador), 10, false), 2);
    EXPECT_EQ(historico.Selecionar(QString::number(idOperador), 10, true), 0);
    // Moving every row 30 minutes back puts them outside a 10-minute window. An empty operator
    // also yields no rows.
    executar(*dm, QStringLiteral("UPDATE <%CAMP>.HistoricoTab SET his_DataLancamento = SYSDATE() - INTERVAL 30 MINUTE"
                                 " WHERE id_Planilha = %1").arg(idPlanilha));
    EXPECT_EQ(historico.Selecionar(QString::number(idOperador), 10, false), 0);
    EXPECT_EQ(historico.Selecionar({}, 10, false), 0);
}

// The window of minutes is measured from the statement's one clock reading,
// the session's own: with the session's clock set an hour back, a row
// written ten minutes before that clock is within the last thirty minutes.
TEST_F(HistoricoTabTest, RecentTabulationsCountFromTheStatementsOneClock)
{
    const qint64 idPlanilha = lead();
    executar(*dm, QStringLiteral("UPDATE <%CAMP>.HistoricoTab SET his_DataLancamento = NOW() - INTERVAL 70 MINUTE"
                                 " WHERE id_Planilha = %1").arg(idPlanilha));
    executar(*dm, QStringLiteral("SET TIMESTAMP = UNIX_TIMESTAMP(NOW() - INTERVAL 60 MINUTE)"));
    TDaoHistoricoTab historico(dm.get());
    const int linhas = historico.Selecionar(QString::number(idOperador), 30, false);
    // Restored right after the query so later statements on dm see the real clock again.
    executar(*dm, QStringLiteral("SET TIMESTAMP = DEFAULT"));
    EXPECT_EQ(linhas, 1);
}

// What the operator's summary lists of each recent tabulation; the
// successes choice keeps only rows of a success category (kind 11).
TEST_F(HistoricoTabTest, RecentTabulationsCarryTheSummarysColumnsAndSuccessesAreKind11Only)
{
    const QString nome = unico(QStringLiteral("Cliente Resumo"));
    const qint64 agendado = lead(nome);
    const qint64 vendido = lead();
    const qint64 cancelado = lead();
    // Creates a category of the given kind and a tabulation under it with the given acronym and
    // the description VENDA FEITA, returning the tabulation's id.
    auto tabulacaoDe = [&](int tipoCategoria, const QString &sigla) {
        const qint64 cat = inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Categoria (cat_Desc, id_TipoCategoria)"
                                                       " VALUES ('%1', %2)")
                                            .arg(unico(QStringLiteral("CAT")))
                                            .arg(tipoCategoria));
        return int(inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Tabulacao (id_Categoria, tab_Sigla, tab_Desc)"
                                               " VALUES (%1, '%2', 'VENDA FEITA')")
                                    .arg(cat)
                                    .arg(sigla)));
    };
    tabular(agendado, kTabAgenda, TRegTipoAgenda::taAgendaGrupo, emDias(1));
    tabular(vendido, tabulacaoDe(11, QStringLiteral("VF")), TRegTipoAgenda::taFinalizado, {},
            TRegStatusSucesso::ssuPendente);
    tabular(cancelado, tabulacaoDe(14, QStringLiteral("VC")), TRegTipoAgenda::taFinalizado, {},
            TRegStatusSucesso::ssuCancelado);

    TDaoHistoricoTab historico(dm.get());
    // Over 720 minutes only the kind-11 sale qualifies; the kind-14 cancellation is left out.
    // TAB_DESC_GERAL joins acronym and description with " - ".
    ASSERT_EQ(historico.Selecionar(QString::number(idOperador), 720, true), 1);
    EXPECT_EQ(historico.id_Planilha, vendido);
    EXPECT_EQ(historico.FieldByName(QStringLiteral("TAB_DESC_GERAL")).asString(), QStringLiteral("VF - VENDA FEITA"));
    EXPECT_EQ(historico.age_Desc, QStringLiteral("FINALIZADO"));

    // Every row of the three leads, newest first: the three tabulations, then
    // the rows that created the leads.
    ASSERT_EQ(historico.Selecionar(QString::number(idOperador), 30, false), 6);
    // Newest first, so the row in front is the last tabulation written, the cancellation.
    EXPECT_EQ(historico.id_Planilha, cancelado);
    // Locate stops at the first match, which in newest-first order is the schedule tabulation
    // rather than the lead's creation row.
    ASSERT_TRUE(historico.Locate(QStringLiteral("id_Planilha"), agendado));
    EXPECT_EQ(historico.FieldByName(QStringLiteral("TAB_DESC_GERAL")).asString(),
              QStringLiteral("TPC - TEMPO PÓS-CHAMADA EXCEDIDO"));
    EXPECT_EQ(historico.age_Desc, QStringLiteral("AGENDA GRUPO"));
    EXPECT_EQ(historico.crm_Nome, nome);
    // The entry time is read back as local time within a minute of now.
    EXPECT_LE(qAbs(historico.his_DataLancamento.secsTo(QDateTime::currentDateTime())), 60);
}

TEST_F(HistoricoTabTest, NoFilterGivesNoRows)
{
    lead();
    // With both filters empty the query returns no rows rather than every row.
    EXPECT_EQ(TDaoHistoricoTab(dm.get()).Selecionar({}, {}), 0);
}

} // namespace
