/*
 * Runs the bulk operations of TDaoHistoricoTab against a real database and checks what they write.
 * The operations cover moving an operator's individual schedules to the group or to another
 * operator, recording a new success status, finishing leads and reopening them. The tests expect
 * each lead an operation touches to get a new HistoricoTab row, with the lead's
 * Planilha.id_HistoricoTab repointed at it. So they read that current row into TLinhaHist and
 * compare it field by field with the row before. The fixture builds on TTesteLeads and adds a
 * supervisor who launches the bulk operations, a second operator, a schedule tabulation, two
 * success tabulations and condicoesLote, which limits finishing and reopening to the current lot.
 * The finishing and reopening cases also check that the working table TB_TEMP is gone afterwards,
 * that a failure changes nothing, and that the operations run inside a caller's transaction.
 */
#include "support/PlanilhaTeste.h"

#include "data/leads/DaoRTelefonePlanilha.h"
#include "data/leads/TabelaTempLeads.h"
#include "data/TabelaEnum.h"
#include "data/tabulation/DaoAgendaDiscador.h"
#include "data/tabulation/DaoHistoricoTab.h"

#include <optional>

namespace {

// Tabulations delivered with the database: 2 schedules (category kind 1),
// 18 and 22 finish (kind 10; 22 also discontinues the lead).
constexpr int kTabAgenda = 2;
// Used as a finishing tabulation that leaves the lead's situation at 2.
constexpr int kTabSemTelefone = 18;
// The finishing tabulation that moves the lead's situation to 4 and records the supervisor as the
// user who set it.
constexpr int kTabDescontinuado = 22;

// One history row as stored.
struct TLinhaHist
{
    // Fields follow the HistoricoTab columns as linha reads them. reabrir holds
    // id_HistoricoTab_Reabrir, the row a reopening returns to.
    qint64 id = 0;
    int origem = 0;
    QDateTime evento;
    QDateTime lancamento;
    int usuarioLancamento = 0;
    int usuario = 0;
    int tabulacao = 0;
    int tipoAgenda = 0;
    QDateTime agendamento;
    int temperatura = 0;
    int sucesso = 0;
    QString historico;
    qint64 auditoria = 0;
    qint64 reabrir = 0;
    int lote = 0;
};

class HistoricoMassaTest : public TTesteLeads
{
protected:
    void SetUp() override
    {
        // The base fixture may skip the test, and then nothing else is set up.
        TTesteLeads::SetUp();
        if (IsSkipped())
            return;
        idSupervisor = novoUsuario(*dm, unico(QStringLiteral("Supervisor")));
        idOutroOperador = novoUsuario(*dm, unico(QStringLiteral("Operador")));
        // Category kind 1 is the schedule kind named in the note above the constants; tabRetorno
        // is created under it.
        const qint64 catAgenda = inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Categoria (cat_Desc, id_TipoCategoria)"
                                                              " VALUES ('%1', 1)").arg(unico(QStringLiteral("AGENDA"))));
        tabRetorno = novaTabulacao(catAgenda);
        // Both success tabulations hang off this category, so IncluirNovoStatusSucesso can move a
        // lead from tabVenda to tabVendaRevista.
        const qint64 catSucesso = inserir(
            *dm, QStringLiteral("INSERT INTO <%CAMP>.Categoria (cat_Desc, id_TipoCategoria, id_TipoAuditoria,"
                                " id_StatusSucesso) VALUES ('%1', 11, 3, 1)").arg(unico(QStringLiteral("VENDA"))));
        tabVenda = novaTabulacao(catSucesso);
        tabVendaRevista = novaTabulacao(catSucesso);
        // Built after the base SetUp so it names that lot. The finishing and reopening calls add
        // it to their SQL, so leads in other lots are left alone.
        condicoesLote = QStringLiteral(" AND P.ID_LOTE = %1").arg(idLote);
    }

    // A case of a table starts with a lot and operators of its own, so the
    // leads of earlier cases are out of its way.
    void novoCaso()
    {
        // Schedule moves select by operator rather than by condicoesLote, so each case also gets
        // fresh operators. The new lot, with condicoesLote rebuilt for it, keeps finishing and
        // reopening to this case's leads.
        idLote = novoLote(*dm);
        condicoesLote = QStringLiteral(" AND P.ID_LOTE = %1").arg(idLote);
        idOperador = novoUsuario(*dm, unico(QStringLiteral("Operador")));
        idOutroOperador = novoUsuario(*dm, unico(QStringLiteral("Operador")));
    }

    // The lead's phones, oldest first.
    QList<qint64> telefonesDe(qint64 idPlanilha)
    {
        TDaoGenerico dao(dm.get());
        dao.ExecutarQuery(QStringLiteral("SELECT id_TelefonePlanilha FROM <%CAMP>.R_TelefonePlanilha"
                                         " WHERE id_Planilha = %1 ORDER BY id_TelefonePlanilha").arg(idPlanilha));
        QList<qint64> ids;
        // The DAO is walked like a TDataSet cursor: First, then Next until EOF.
        for (dao.First(); !dao.isEOF(); dao.Next())
            ids << dao.FieldByName(QStringLiteral("id_TelefonePlanilha")).asInteger();
        return ids;
    }

    int novaTabulacao(qint64 idCategoria)
    {
        // Returns the new Tabulacao id; each call gets its own description.
        return int(inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Tabulacao (id_Categoria, tab_Sigla, tab_Desc)"
                                               " VALUES (%1, 'T', '%2')").arg(idCategoria).arg(unico(QStringLiteral("TAB")))));
    }

    qint64 tabular(qint64 idPlanilha, int idTabulacao, TRegTipoAgenda tipo, const QDateTime &data = {},
                   int idUsuario = 0, TRegTemperaturaLead temperatura = TRegTemperaturaLead::tplMorno,
                   TRegStatusSucesso sucesso = TRegStatusSucesso::ssuNenhum)
    {
        // An idUsuario of 0 means the fixture's operator, who is recorded both as launching user
        // and as user.
        const int usuario = idUsuario ? idUsuario : idOperador;
        // Returns the id of the new history row, which the finishing and reopening tests compare
        // with reabrir.
        return TDaoHistoricoTab(dm.get()).IncluirNovaTabulacao(TRegOrigemTabulacao::otabUsuarioOperador, idPlanilha,
                                                               usuario, usuario, idTabulacao, tipo, data, temperatura,
                                                               sucesso);
    }

    qint64 atual(qint64 idPlanilha)
    {
        // Planilha.id_HistoricoTab points at the lead's current history row. A new value after an
        // operation means a row was written.
        return valor(*dm, QStringLiteral("SELECT id_HistoricoTab FROM <%CAMP>.Planilha WHERE id_Planilha = %1")
                              .arg(idPlanilha))
            .toLongLong();
    }

    int contar(const QString &sql) { return valor(*dm, sql).toInt(); }

    int situacao(qint64 idPlanilha)
    {
        return contar(QStringLiteral("SELECT id_SituacaoPlanilha FROM <%CAMP>.Planilha WHERE id_Planilha = %1")
                          .arg(idPlanilha));
    }

    // Locks are rows in LockPlan, and finishing is expected to delete them for the leads it
    // finishes.
    int travas(qint64 idPlanilha)
    {
        return contar(QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.LockPlan WHERE id_Planilha = %1").arg(idPlanilha));
    }

    void travar(qint64 idPlanilha)
    {
        // Creates a lock owned by the fixture's operator. The finishing tests expect it to be
        // removed on success and kept on failure.
        executar(*dm, QStringLiteral("INSERT INTO <%CAMP>.LockPlan (id_Planilha, lck_Data, id_Usuario)"
                                     " VALUES (%1, SYSDATE(), %2)").arg(idPlanilha).arg(idOperador));
    }

    TLinhaHist linha(qint64 idHistoricoTab)
    {
        TDaoGenerico dao(dm.get());
        dao.ExecutarQuery(QStringLiteral("SELECT * FROM <%CAMP>.HistoricoTab WHERE id_HistoricoTab = %1").arg(idHistoricoTab));
        TLinhaHist l;
        // Short readers by column name; FieldByName throws EErroBanco for a column the row lacks.
        auto i = [&](const char *c) { return dao.FieldByName(QLatin1String(c)).asInteger(); };
        auto d = [&](const char *c) { return dao.FieldByName(QLatin1String(c)).asDateTime(); };
        l.id = i("id_HistoricoTab");
        l.origem = int(i("id_OrigemTabulacao"));
        l.evento = d("his_DataEvento");
        l.lancamento = d("his_DataLancamento");
        l.usuarioLancamento = int(i("id_Usuario_Lancamento"));
        l.usuario = int(i("id_Usuario"));
        l.tabulacao = int(i("id_Tabulacao"));
        l.tipoAgenda = int(i("id_TipoAgenda"));
        l.agendamento = d("his_DataAgendamento");
        l.temperatura = int(i("id_TemperaturaLead"));
        l.sucesso = int(i("id_StatusSucesso"));
        l.historico = dao.FieldByName(QStringLiteral("his_Historico")).asString();
        l.auditoria = i("id_Auditoria");
        l.reabrir = i("id_HistoricoTab_Reabrir");
        l.lote = int(i("id_Lote"));
        return l;
    }

    TLinhaHist linhaAtual(qint64 idPlanilha) { return linha(atual(idPlanilha)); }

    // Whole seconds in the future, as the database stores them.
    static QDateTime emDias(int dias)
    {
        QDateTime d = QDateTime::currentDateTime().addDays(dias);
        // For example, 10:00:00.734 becomes 10:00:00, so a date that is written and read back
        // compares equal.
        return d.addMSecs(-d.time().msec());
    }

    // True when the connection still sees a working table.
    bool existeTabelaTemp()
    {
        // Any EErroBanco counts as the table being absent, since a select on a table that does not
        // exist fails.
        try {
            valor(*dm, QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.TB_TEMP"));
            return true;
        } catch (const EErroBanco &) {
            return false;
        }
    }

    int finalizar(int idTabulacao, TRegTipoAgenda filtroTipo = TRegTipoAgenda::taNenhum,
                  const QString &filtroTab = {})
    {
        // Finishes the current lot's leads as the supervisor, with admin origin, optionally
        // narrowed by schedule kind and tabulation id; taNenhum and an empty tabulation add no
        // condition. Returns the number of leads finished.
        return TDaoHistoricoTab(dm.get()).FinalizarLeads(condicoesLote, filtroTipo, filtroTab,
                                                         TRegOrigemTabulacao::otabUsuarioAdm, idSupervisor,
                                                         idTabulacao);
    }

    int reabrir(bool erroCadastro, TRegTipoAgenda velhoTipo = TRegTipoAgenda::taNenhum, const QString &velhaTab = {},
                TRegTipoAgenda novoTipo = TRegTipoAgenda::taNenhum, const QString &novaTab = {})
    {
        // velhoTipo and velhaTab filter the lead's current row, and novoTipo and novaTab filter
        // the row it would return to. erroCadastro changes which phones are freed. Returns the
        // number of leads reopened.
        return TDaoHistoricoTab(dm.get()).ReabrirLeadsTabAnterior(condicoesLote, velhoTipo, velhaTab, novoTipo, novaTab,
                                                                  TRegOrigemTabulacao::otabUsuarioAdm, idSupervisor,
                                                                  erroCadastro);
    }

    int idSupervisor = 0;
    int idOutroOperador = 0;
    // tabRetorno is the schedule tabulation; tabVenda and tabVendaRevista are the two success
    // tabulations.
    int tabRetorno = 0;
    int tabVenda = 0;
    int tabVendaRevista = 0;
    QString condicoesLote;
};

TEST_F(HistoricoMassaTest, IndividualSchedulesOfTheOldOperatorMoveToTheGroupOrToAnotherOperator)
{
    struct Caso
    {
        const char *nome;
        bool paraGrupo;
    };
    // Runs once per destination, each time with a new lot and new operators.
    for (const Caso &caso : {Caso{"para o grupo", true}, Caso{"para outro operador", false}}) {
        SCOPED_TRACE(caso.nome);
        novoCaso();
        const QDateTime data = emDias(2);
        // Two individual schedules of the old operator, one of the other operator, one group
        // schedule and one finished lead; only the first two should move.
        const qint64 agiA = lead(), agiB = lead(), doOutro = lead(), agg = lead(), finalizado = lead();
        tabular(agiA, tabRetorno, TRegTipoAgenda::taAgendaIndividual, data, idOperador, TRegTemperaturaLead::tplQuente);
        tabular(agiB, tabRetorno, TRegTipoAgenda::taAgendaIndividual, data);
        tabular(doOutro, tabRetorno, TRegTipoAgenda::taAgendaIndividual, data, idOutroOperador);
        tabular(agg, tabRetorno, TRegTipoAgenda::taAgendaGrupo, data);
        tabular(finalizado, kTabSemTelefone, TRegTipoAgenda::taFinalizado);
        // Current row ids taken beforehand show that no row was written for these three.
        const qint64 intocados[] = {atual(doOutro), atual(agg), atual(finalizado)};
        const qint64 anterior = atual(agiA);

        TDaoHistoricoTab dao(dm.get());
        // Both calls select the old operator's individual schedules without condicoesLote, so the
        // fresh operator from novoCaso is what keeps the selection to this case.
        const int escritos =
            caso.paraGrupo ? dao.EnviarAGIparaAGG(TRegOrigemTabulacao::otabUsuarioAdm, idSupervisor, idOperador, kTabAgenda)
                           : dao.TrocarOperadorAGI(TRegOrigemTabulacao::otabUsuarioAdm, idSupervisor, idOperador,
                                                   idOutroOperador);
        EXPECT_EQ(escritos, 2);
        EXPECT_EQ(atual(doOutro), intocados[0]);
        EXPECT_EQ(atual(agg), intocados[1]);
        EXPECT_EQ(atual(finalizado), intocados[2]);

        const TLinhaHist nova = linhaAtual(agiA);
        EXPECT_GT(nova.id, anterior);
        // The new row has admin origin 5 and the supervisor as launching user. Sent to the group,
        // it gets the supervisor as user, kTabAgenda and schedule kind 3. The other path keeps
        // tabRetorno and kind 4 under the other operator. The schedule date is copied from the old
        // row.
        EXPECT_EQ(nova.origem, 5);
        EXPECT_EQ(nova.usuarioLancamento, idSupervisor);
        EXPECT_EQ(nova.usuario, caso.paraGrupo ? idSupervisor : idOutroOperador);
        EXPECT_EQ(nova.tabulacao, caso.paraGrupo ? kTabAgenda : tabRetorno);
        EXPECT_EQ(nova.tipoAgenda, caso.paraGrupo ? 3 : 4);
        EXPECT_EQ(nova.agendamento, data);
        EXPECT_EQ(nova.temperatura, 2);
        EXPECT_EQ(nova.sucesso, 0);
        EXPECT_EQ(nova.lote, idLote);
        EXPECT_FALSE(nova.lancamento.isNull());
        EXPECT_EQ(linhaAtual(agiB).tipoAgenda, caso.paraGrupo ? 3 : 4);

        // The dialer schedule is left as it was.
        TDaoAgendaDiscador agenda(dm.get());
        ASSERT_EQ(agenda.Selecionar(agiA), 1);
        EXPECT_EQ(agenda.agd_Data, data);

        // Nothing left for the old operator: a second run writes nothing.
        EXPECT_EQ(dao.TrocarOperadorAGI(TRegOrigemTabulacao::otabUsuarioAdm, idSupervisor, idOperador, idOutroOperador), 0);
    }
}

TEST_F(HistoricoMassaTest, NewSuccessStatusCopiesTheCurrentRowOfTheListedLeadsOnly)
{
    const qint64 a = lead(), b = lead(), fora = lead();
    for (qint64 p : {a, b, fora})
        tabular(p, tabVenda, TRegTipoAgenda::taFinalizado, {}, idOperador, TRegTemperaturaLead::tplQuente,
                TRegStatusSucesso::ssuPendente);
    // Gives a's current row a note, an audit id, an event date three days back and origin 3, so
    // the copy made below can be told apart from a freshly built row.
    executar(*dm, QStringLiteral("UPDATE <%CAMP>.HistoricoTab SET his_Historico = 'nota do operador', id_Auditoria = 77,"
                                 " his_DataEvento = SYSDATE() - INTERVAL 3 DAY, id_OrigemTabulacao = 3"
                                 " WHERE id_HistoricoTab = %1").arg(atual(a)));
    // The copied columns of this row (origin, event, user, schedule kind, temperature, note,
    // audit) must reappear in the new row.
    const TLinhaHist antes = linhaAtual(a);
    const qint64 foraAntes = atual(fora);

    struct Caso
    {
        TRegStatusSucesso status;
        int esperado;
    };
    // The second case starts from the row the first one wrote. That row has the same copied
    // columns, so the comparison with antes still holds.
    for (const Caso &caso : {Caso{TRegStatusSucesso::ssuAprovado, 2}, Caso{TRegStatusSucesso::ssuNenhum, 0}}) {
        SCOPED_TRACE(caso.esperado);
        // Only a and b are listed; fora, tabulated the same way, must keep its current row.
        EXPECT_EQ(TDaoHistoricoTab(dm.get()).IncluirNovoStatusSucesso({a, b}, idSupervisor, caso.status, tabVendaRevista),
                  2);
        const TLinhaHist nova = linhaAtual(a);
        EXPECT_GT(nova.id, antes.id);
        EXPECT_EQ(nova.tabulacao, tabVendaRevista);
        // The stored status is 2 for ssuAprovado and 0 for ssuNenhum.
        EXPECT_EQ(nova.sucesso, caso.esperado);
        EXPECT_EQ(nova.usuarioLancamento, idSupervisor);
        EXPECT_EQ(nova.origem, antes.origem);
        EXPECT_EQ(nova.evento, antes.evento);
        EXPECT_EQ(nova.usuario, idOperador);
        EXPECT_EQ(nova.tipoAgenda, antes.tipoAgenda);
        EXPECT_EQ(nova.temperatura, antes.temperatura);
        EXPECT_EQ(nova.historico, QStringLiteral("nota do operador"));
        EXPECT_EQ(nova.auditoria, 77);
        // The launch time is now, while the copied event date is three days back.
        EXPECT_GT(nova.lancamento, nova.evento);
        EXPECT_EQ(linhaAtual(b).tabulacao, tabVendaRevista);
        EXPECT_EQ(atual(fora), foraAntes);
    }
    // An empty lead list writes nothing and returns 0.
    EXPECT_EQ(TDaoHistoricoTab(dm.get()).IncluirNovoStatusSucesso({}, idSupervisor, TRegStatusSucesso::ssuAprovado,
                                                                  tabVenda),
              0);
}

TEST_F(HistoricoMassaTest, FinishingWritesKindFiveDeletesLocksAndOnlyTheDiscontinuingTabulationChangesTheSituation)
{
    struct Caso
    {
        int tabulacao;
        int situacaoDepois;
    };
    // kTabDescontinuado should move the situation to 4; kTabSemTelefone should leave it at 2.
    for (const Caso &caso : {Caso{kTabDescontinuado, 4}, Caso{kTabSemTelefone, 2}}) {
        SCOPED_TRACE(caso.tabulacao);
        novoCaso();
        const qint64 aberto = lead(), jaFinalizado = lead();
        // The open lead's row id is kept so the test can check that the finishing row points back
        // at it.
        const qint64 abertoRow = tabular(aberto, tabRetorno, TRegTipoAgenda::taAgendaGrupo, emDias(1), idOperador,
                                         TRegTemperaturaLead::tplFrio);
        tabular(jaFinalizado, kTabSemTelefone, TRegTipoAgenda::taFinalizado);
        travar(aberto);
        travar(jaFinalizado);
        const qint64 finalizadoAntes = atual(jaFinalizado);

        // Only the open lead counts; the lead that is already finished is skipped.
        EXPECT_EQ(finalizar(caso.tabulacao), 1);

        const TLinhaHist nova = linhaAtual(aberto);
        EXPECT_GT(nova.id, abertoRow);
        EXPECT_EQ(nova.tabulacao, caso.tabulacao);
        // The finishing row has schedule kind 5, temperature 4 and no schedule date, with the
        // supervisor as both users and admin origin. Its reabrir points at the open row.
        EXPECT_EQ(nova.tipoAgenda, 5);
        EXPECT_EQ(nova.temperatura, 4);
        EXPECT_EQ(nova.usuario, idSupervisor);
        EXPECT_EQ(nova.usuarioLancamento, idSupervisor);
        EXPECT_EQ(nova.origem, 5);
        EXPECT_TRUE(nova.agendamento.isNull());
        EXPECT_EQ(nova.lote, idLote);
        EXPECT_EQ(nova.reabrir, abertoRow);
        EXPECT_EQ(travas(aberto), 0);
        EXPECT_EQ(situacao(aberto), caso.situacaoDepois);
        if (caso.situacaoDepois == 4) {
            EXPECT_EQ(contar(QStringLiteral("SELECT id_Usuario_SituacaoPlanilha FROM <%CAMP>.Planilha"
                                            " WHERE id_Planilha = %1").arg(aberto)),
                      idSupervisor);
        }

        // The lead that was already finished keeps its row, its lock and situation 2.
        EXPECT_EQ(atual(jaFinalizado), finalizadoAntes);
        EXPECT_EQ(travas(jaFinalizado), 1);
        EXPECT_EQ(situacao(jaFinalizado), 2);
        // No working table remains on the connection once finalizar returns.
        EXPECT_FALSE(existeTabelaTemp());
    }
}

TEST_F(HistoricoMassaTest, FinishingSelectsByTheBaseConditionsAndTheOptionalKindAndTabulation)
{
    // The tabulation filter "RET" stands for this test's schedule tabulation.
    struct Caso
    {
        const char *nome;
        TRegTipoAgenda tipo;
        QString tab;
        bool grupo, individual, outraTab;
    };
    // grupo, individual and outraTab say whether each lead should be finished. The last case shows
    // that a tabulation filter that is not a number selects no lead rather than widening the
    // match.
    const Caso casos[] = {
        {"sem filtro", TRegTipoAgenda::taNenhum, {}, true, true, true},
        {"tipo agenda", TRegTipoAgenda::taAgendaGrupo, {}, true, false, true},
        {"tabulacao", TRegTipoAgenda::taNenhum, QStringLiteral("RET"), true, true, false},
        {"tipo e tabulacao", TRegTipoAgenda::taAgendaIndividual, QStringLiteral("RET"), false, true, false},
        {"tabulacao que nao e numero", TRegTipoAgenda::taNenhum, QStringLiteral("2 OR 1=1"), false, false, false},
    };
    const int outroLote = novoLote(*dm);
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        novoCaso();
        // Three leads in this case's lot and one in another lot, all with schedules. The other
        // lot's lead is never finished because condicoesLote names only this lot.
        const qint64 grupo = lead(), individual = lead(), outraTab = lead();
        const qint64 deOutroLote = novoLead(*dm, outroLote, idOperador, unico(QStringLiteral("Cliente")));
        tabular(grupo, tabRetorno, TRegTipoAgenda::taAgendaGrupo, emDias(1));
        tabular(individual, tabRetorno, TRegTipoAgenda::taAgendaIndividual, emDias(1));
        tabular(outraTab, kTabAgenda, TRegTipoAgenda::taAgendaGrupo, emDias(1));
        tabular(deOutroLote, tabRetorno, TRegTipoAgenda::taAgendaGrupo, emDias(1));

        // For example, the "tipo agenda" case expects 2: grupo and outraTab have group schedules,
        // and individual does not.
        const int esperados = int(caso.grupo) + int(caso.individual) + int(caso.outraTab);
        // Replaces the marker with tabRetorno's id as text, the form the filter takes.
        const QString tab = caso.tab == QLatin1String("RET") ? QString::number(tabRetorno) : caso.tab;
        EXPECT_EQ(finalizar(kTabSemTelefone, caso.tipo, tab), esperados);
        EXPECT_EQ(linhaAtual(grupo).tabulacao == kTabSemTelefone, caso.grupo);
        EXPECT_EQ(linhaAtual(individual).tabulacao == kTabSemTelefone, caso.individual);
        EXPECT_EQ(linhaAtual(outraTab).tabulacao == kTabSemTelefone, caso.outraTab);
        EXPECT_EQ(linhaAtual(deOutroLote).tabulacao, tabRetorno);
    }
}

TEST_F(HistoricoMassaTest, ReopeningReturnsToTheRowBeforeFinishingFreesPhonesAndReactivatesDiscontinuedLeads)
{
    struct Caso
    {
        bool erroCadastro;
        QList<int> statusDepois; // phones that were 2, 4 and 10
    };
    for (const Caso &caso : {Caso{false, {1, 4, 10}}, Caso{true, {1, 1, 10}}}) {
        SCOPED_TRACE(caso.erroCadastro);
        novoCaso();
        // The lead is created with its first phone, and two more are added, giving three in id
        // order.
        const qint64 p = lead(QString(), 11, QStringLiteral("911110000"));
        TDaoRTelefonePlanilha telefones(dm.get());
        telefones.NovoTelefone(p, 11, QStringLiteral("922220000"));
        telefones.NovoTelefone(p, 11, QStringLiteral("933330000"));
        const QDateTime data = emDias(3);
        // aberta is the open schedule row the lead should return to.
        const qint64 aberta = tabular(p, tabRetorno, TRegTipoAgenda::taAgendaIndividual, data);
        tabular(p, kTabSemTelefone, TRegTipoAgenda::taFinalizado, {}, idOperador, TRegTemperaturaLead::tplQuente);
        // A second finishing row keeps pointing at the last open one.
        tabular(p, kTabDescontinuado, TRegTipoAgenda::taFinalizado, {}, idOperador, TRegTemperaturaLead::tplQuente);
        EXPECT_EQ(linhaAtual(p).reabrir, aberta);
        // Sets situation 4, as the discontinuing tabulation does, so the reopening must bring it
        // back to 2.
        executar(*dm, QStringLiteral("UPDATE <%CAMP>.Planilha SET id_SituacaoPlanilha = 4 WHERE id_Planilha = %1").arg(p));
        const QList<qint64> fones = telefonesDe(p);
        ASSERT_EQ(fones.size(), 3);
        // The phones get statuses 2, 4 and 10 with priority on. Reopening sets the status 2 phone
        // to 1 in both cases, the status 4 phone only with erroCadastro, and never the status 10
        // one.
        const int statusAntes[] = {2, 4, 10};
        for (int i = 0; i < 3; ++i)
            executar(*dm, QStringLiteral("UPDATE <%CAMP>.R_TelefonePlanilha SET id_StatusTelefone = %1,"
                                         " ptel_Prioridade = 'S' WHERE id_TelefonePlanilha = %2")
                              .arg(statusAntes[i]).arg(fones[i]));

        // A finished lead with no row to return to is left alone.
        const qint64 semRetorno = lead();
        tabular(semRetorno, kTabSemTelefone, TRegTipoAgenda::taFinalizado);
        // Clearing reabrir leaves this lead no row to return to, so reopening skips it and the
        // count of 1 is for p alone.
        executar(*dm, QStringLiteral("UPDATE <%CAMP>.HistoricoTab SET id_HistoricoTab_Reabrir = NULL"
                                     " WHERE id_Planilha = %1").arg(semRetorno));
        const qint64 semRetornoAntes = atual(semRetorno);

        EXPECT_EQ(reabrir(caso.erroCadastro), 1);

        const TLinhaHist nova = linhaAtual(p);
        EXPECT_EQ(nova.tabulacao, tabRetorno);
        EXPECT_EQ(nova.tipoAgenda, 4);
        EXPECT_EQ(nova.temperatura, 2);
        EXPECT_EQ(nova.usuario, idSupervisor);
        EXPECT_EQ(nova.usuarioLancamento, idSupervisor);
        // The reopened row has no row of its own to return to.
        EXPECT_EQ(nova.reabrir, 0);
        EXPECT_EQ(situacao(p), 2);
        QList<int> status;
        for (qint64 fone : fones) {
            TDaoRTelefonePlanilha t(dm.get());
            // Reloads each phone; freed phones must also have their priority flag cleared.
            ASSERT_EQ(t.Selecionar(QString::number(fone), {}, {}, false), 1);
            status << ToID(t.id_StatusTelefone).toInt();
            if (t.id_StatusTelefone == TRegStatusTelefone::stLivre) {
                EXPECT_FALSE(t.ptel_Prioridade);
            }
        }
        EXPECT_EQ(status, caso.statusDepois);
        EXPECT_EQ(atual(semRetorno), semRetornoAntes);
        EXPECT_FALSE(existeTabelaTemp());
    }
}

TEST_F(HistoricoMassaTest, ReopeningFiltersByTheCurrentRowAndByTheRowToReturnTo)
{
    // Uses the lot and operator from SetUp. grupo is finished by kTabSemTelefone over a group
    // schedule of tabRetorno, and individual by kTabDescontinuado over an individual schedule of
    // kTabAgenda.
    const qint64 grupo = lead(), individual = lead();
    tabular(grupo, tabRetorno, TRegTipoAgenda::taAgendaGrupo, emDias(1));
    tabular(individual, kTabAgenda, TRegTipoAgenda::taAgendaIndividual, emDias(1));
    tabular(grupo, kTabSemTelefone, TRegTipoAgenda::taFinalizado);
    tabular(individual, kTabDescontinuado, TRegTipoAgenda::taFinalizado);

    // Conditions that match nothing change nothing.
    EXPECT_EQ(reabrir(false, TRegTipoAgenda::taAgendaGrupo), 0);
    EXPECT_EQ(reabrir(false, TRegTipoAgenda::taNenhum, QStringLiteral("x")), 0);
    // grupo's current row is kTabSemTelefone, but its row to return to is a group schedule, so
    // asking for an individual one matches nothing.
    EXPECT_EQ(reabrir(false, TRegTipoAgenda::taNenhum, QString::number(kTabSemTelefone), TRegTipoAgenda::taAgendaIndividual),
              0);

    // Current row finished with kTabDescontinuado, and return row an individual kTabAgenda
    // schedule: only individual matches.
    EXPECT_EQ(reabrir(false, TRegTipoAgenda::taFinalizado, QString::number(kTabDescontinuado),
                      TRegTipoAgenda::taAgendaIndividual, QString::number(kTabAgenda)),
              1);
    EXPECT_EQ(linhaAtual(individual).tabulacao, kTabAgenda);
    EXPECT_EQ(linhaAtual(grupo).tabulacao, kTabSemTelefone);

    // Filtering only on the return row picks grupo, which goes back to tabRetorno with schedule
    // kind 3.
    EXPECT_EQ(reabrir(false, TRegTipoAgenda::taNenhum, {}, TRegTipoAgenda::taAgendaGrupo, QString::number(tabRetorno)), 1);
    EXPECT_EQ(linhaAtual(grupo).tabulacao, tabRetorno);
    EXPECT_EQ(linhaAtual(grupo).tipoAgenda, 3);
}

TEST_F(HistoricoMassaTest, FailingOperationChangesNothingAndDropsTheWorkingTable)
{
    const qint64 p = lead();
    // One open lead with a lock and situation 2, the state each failing case must leave.
    tabular(p, tabRetorno, TRegTipoAgenda::taAgendaGrupo, emDias(1));
    travar(p);
    const qint64 antes = atual(p);

    struct Caso
    {
        const char *nome;
        std::function<void(TDaoHistoricoTab &)> operacao;
    };
    // An id with no tabulation, a condition naming a column that does not exist, and a success
    // status with an unknown tabulation each make the call throw EErroBanco.
    const Caso casos[] = {
        {"tabulacao inexistente",
         [&](TDaoHistoricoTab &dao) {
             dao.FinalizarLeads(condicoesLote, TRegTipoAgenda::taNenhum, {}, TRegOrigemTabulacao::otabUsuarioAdm,
                                idSupervisor, 999999);
         }},
        {"condicoes invalidas",
         [&](TDaoHistoricoTab &dao) {
             dao.FinalizarLeads(condicoesLote + QStringLiteral(" AND P.coluna_inexistente = 1"), TRegTipoAgenda::taNenhum,
                                {}, TRegOrigemTabulacao::otabUsuarioAdm, idSupervisor, kTabDescontinuado);
         }},
        {"sucesso com tabulacao inexistente",
         [&](TDaoHistoricoTab &dao) {
             dao.IncluirNovoStatusSucesso({p}, idSupervisor, TRegStatusSucesso::ssuAprovado, 999999);
         }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TDaoHistoricoTab dao(dm.get());
        EXPECT_THROW(caso.operacao(dao), EErroBanco);
        EXPECT_FALSE(existeTabelaTemp());
        // No transaction is left open, and with the working table gone the lead keeps its row,
        // lock and situation.
        EXPECT_EQ(dm->getTransacoesAbertas(), 0);
        EXPECT_EQ(atual(p), antes);
        EXPECT_EQ(travas(p), 1);
        EXPECT_EQ(situacao(p), 2);
    }
}

TEST_F(HistoricoMassaTest, OperationsNestInTheCallersTransactionAndItsRollbackUndoesThemAll)
{
    const qint64 grupo = lead(), individual = lead();
    tabular(grupo, tabRetorno, TRegTipoAgenda::taAgendaGrupo, emDias(1));
    tabular(individual, tabRetorno, TRegTipoAgenda::taAgendaIndividual, emDias(1));
    travar(grupo);
    const qint64 antes[] = {atual(grupo), atual(individual)};

    // As the finishing screen does: once per ticked group, inside one transaction.
    dm->StartTransaction();
    // Each call finds one lead. Afterwards the caller's transaction is still the only one open.
    EXPECT_EQ(finalizar(kTabDescontinuado, TRegTipoAgenda::taAgendaGrupo), 1);
    EXPECT_EQ(finalizar(kTabDescontinuado, TRegTipoAgenda::taAgendaIndividual), 1);
    EXPECT_EQ(dm->getTransacoesAbertas(), 1);
    // Rolling back restores both current rows, the deleted lock and the situation.
    dm->RollBack();

    EXPECT_EQ(atual(grupo), antes[0]);
    EXPECT_EQ(atual(individual), antes[1]);
    EXPECT_EQ(travas(grupo), 1);
    EXPECT_EQ(situacao(grupo), 2);

    // Committed this time, both leads end in situation 4 from kTabDescontinuado.
    dm->StartTransaction();
    finalizar(kTabDescontinuado, TRegTipoAgenda::taAgendaGrupo);
    finalizar(kTabDescontinuado, TRegTipoAgenda::taAgendaIndividual);
    ASSERT_TRUE(dm->Commit());
    EXPECT_EQ(situacao(grupo), 4);
    EXPECT_EQ(situacao(individual), 4);
}

TEST_F(HistoricoMassaTest, AnotherUsersOperationInProgressKeepsItsWorkingTable)
{
    const qint64 deOutro = lead();
    // A second connection stands for another user whose bulk operation is still in progress.
    auto outra = novaConexao();
    ASSERT_TRUE(outra);
    std::optional<TTabelaTempLeads> emCurso;
    // Building TTabelaTempLeads on that connection fills its TB_TEMP with deOutro's row;
    // std::optional lets the test destroy it at a chosen point.
    emCurso.emplace(outra.get(),
                    QStringLiteral("SELECT P.id_Planilha, P.id_HistoricoTab, NULL FROM <%CAMP>.Planilha P"
                                   " WHERE P.id_Planilha = %1").arg(deOutro),
                    QStringLiteral("teste"));
    ASSERT_EQ(emCurso->getQtde(), 1);

    novoCaso();
    const qint64 p = lead();
    tabular(p, tabRetorno, TRegTipoAgenda::taAgendaGrupo, emDias(1));
    // Finishing on dm runs while the other connection's table exists, and the same name does not
    // clash.
    EXPECT_EQ(finalizar(kTabSemTelefone), 1);

    TDaoGenerico dao(outra.get());
    // The other connection still reads deOutro from its TB_TEMP after the finishing on dm.
    ASSERT_EQ(dao.ExecutarQuery(QStringLiteral("SELECT id_Planilha FROM <%CAMP>.TB_TEMP")), 1);
    EXPECT_EQ(dao.FieldByName(QStringLiteral("id_Planilha")).asInteger(), deOutro);
    // Destroying the holder drops its table, after which information_schema lists no tb_temp on
    // that connection.
    emCurso.reset();
    EXPECT_EQ(TDaoGenerico(outra.get()).ExecutarQuery(QStringLiteral("SELECT 1 FROM information_schema.TABLES"
                                                                      " WHERE LOWER(TABLE_NAME) = 'tb_temp'")), 0);
}

} // namespace
