/*
 * Tests how TMontagemSelecaoDistribuicao builds the SQL that counts and selects leads by
 * distribution dimension. The first part works on text alone: in-memory dimensions, items, a join
 * catalogue and a dialling window go in, and the conditions, the tables they need, the joins,
 * whole statements and refusal messages are compared. The second part runs
 * TDaoSelecaoDistribuicaoQuery's statements on the small campaign of TTesteDistribuicao and
 * compares the counts with ones worked out by hand. It also covers undoing and applying a group's
 * item choices, and the group's per-schedule-kind filters.
 */
#include "data/DaoApoio.h"
#include "data/dialer/DaoFiltroTipoAgenda.h"
#include "data/dialer/DaoSelecaoDistribuicaoItem.h"
#include "data/dialer/DaoSelecaoDistribuicaoQuery.h"
#include "data/dialer/MontagemSelecaoDistribuicao.h"
#include "support/ImpressaoQt.h"
#include "support/DistribuicaoTeste.h"

#include <gtest/gtest.h>

#include <QMap>

namespace {

// --- assembly, without a database ------------------------------------------------------

using T = TRegTipoAgenda;

// Builds a dimension whose SQL keeps the <ID_GRUPOUSUARIO> placeholder, which the item query later
// replaces with the group id; lote marks the lot dimension and descartar controls how a fully
// selected dimension is treated.
TRecDistribuicao dimensao(qint64 id, const char *alias, const char *chave, bool lote, bool descartar,
                          const char *condicao = "")
{
    TRecDistribuicao d;
    d.idDistribuicao = id;
    d.dis_Desc = QStringLiteral("D%1").arg(id);
    d.dis_SQL = QStringLiteral("Select * From X%1 Where g = <ID_GRUPOUSUARIO>").arg(id);
    d.dis_TabelaAlias = QString::fromLatin1(alias);
    d.dis_Field_ChaveID = QString::fromLatin1(chave);
    d.dis_Field_Desc = QStringLiteral("descr");
    d.dis_Field_CondicaoFixa = QString::fromLatin1(condicao);
    d.dis_Lote = lote;
    d.dis_DescartarTudoSelecionado = descartar;
    return d;
}

// An item of dimension dim with its key, its fixed condition (empty for key dimensions) and
// whether the group chose it.
TRecItemDistribuicao item(qint64 dim, const char *chave, bool selecionado, const char *condicao = "")
{
    return {dim, QString::fromLatin1(chave), QString::fromLatin1(condicao), selecionado};
}

// Join catalogue: id, table name, the join text emitted, and the id of the entry that must be
// joined first (0 for none). GMT needs DDD, which needs TELEFONE, which needs R_TELEFONEPLANILHA;
// CICLO_A and CICLO_B depend on each other.
const QList<TRecJoinDistribuicao> Catalogo{
    {1, QStringLiteral("HISTORICOTAB"), QStringLiteral("J-HIST"), 0},
    {2, QStringLiteral("LOTE"), QStringLiteral("J-LOTE"), 0},
    {3, QStringLiteral("R_TELEFONEPLANILHA"), QStringLiteral("J-RTEL"), 0},
    {4, QStringLiteral("TELEFONE"), QStringLiteral("J-TEL"), 3},
    {5, QStringLiteral("DDD"), QStringLiteral("J-DDD"), 4},
    {6, QStringLiteral("GMT"), QStringLiteral("J-GMT"), 5},
    {7, QStringLiteral("USUARIO"), QStringLiteral("J-USU"), 1},
    {8, QStringLiteral("AGENDADISCADOR"), QStringLiteral("J-AGD"), 0},
    {9, QStringLiteral("PERFILRENITENCIAITEM"), QStringLiteral("J-REN"), 8},
    {10, QStringLiteral("LOCKPLAN"), QStringLiteral("J-LCK"), 0},
    {11, QStringLiteral("VENDA"), QStringLiteral("J-VEN"), 0},
    {12, QStringLiteral("TABULACAO"), QStringLiteral("J-TAB"), 1},
    {13, QStringLiteral("CATEGORIA"), QStringLiteral("J-CAT"), 12},
    {14, QStringLiteral("CICLO_A"), QStringLiteral("J-CA"), 15},
    {15, QStringLiteral("CICLO_B"), QStringLiteral("J-CB"), 14},
};

// Lots 10 to 12 (11 left out), area codes 11 and 21 (21 left out), phone
// kinds by condition (both chosen), and a dimension with no item at all.
class MontagemSelecaoDistribuicaoTest : public ::testing::Test
{
protected:
    // Constructor arguments are the dimensions, the items, the catalogue and the dialling window
    // from 08:00 to 20:30, which shows up in the availability conditions.
    MontagemSelecaoDistribuicaoTest()
        : m({dimensao(1, "LOTE", "id_Lote", true, true), dimensao(2, "DDD", "id_DDD", false, true),
             dimensao(3, "TELEFONE", "id_Tipo", false, false, "cond"), dimensao(4, "VAZIA", "id", false, false)},
            {item(1, "10", true), item(1, "11", false), item(1, "12", true), item(2, "11", true), item(2, "21", false),
             item(3, "1", true, "Telefone.tel_Movel = 'S'"), item(3, "2", true, "Telefone.tel_Movel <> 'S'")},
            Catalogo, {QTime(8, 0), QTime(20, 30)})
    {
        // Collects the builder's log messages.
        m.setLog([this](const QString &t) { log << t; });
    }

    TMontagemSelecaoDistribuicao m;
    QStringList log;
};

TEST_F(MontagemSelecaoDistribuicaoTest, CondicaoDeUmaDimensao)
{
    struct Caso
    {
        qint64 dim;
        bool todos;
        const char *esperado;
    };
    // The lot dimension with 11 left out lists only 10 and 12. Area code 21 is left out, so only
    // 11 is listed. The phone dimension ORs its items' fixed conditions instead of listing keys. A
    // dimension with no items gives the always-false " AND 1 = -1" whatever the flag.
    const Caso casos[] = {
        {1, false, " AND LOTE.id_Lote IN (10, 12)"},
        {1, true, ""}, // every lot and the dimension discards a whole selection
        {2, false, " AND DDD.id_DDD IN (11)"},
        {3, false, " AND ( (Telefone.tel_Movel = 'S') OR (Telefone.tel_Movel <> 'S') )"},
        {4, false, " AND 1 = -1"}, // no items
        {4, true, " AND 1 = -1"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(m.getCondicao(*m.getDistribuicao(c.dim), c.todos), QString::fromLatin1(c.esperado))
            << c.dim << " " << c.todos;

    // Nothing chosen: nothing counted, never an empty IN list.
    TMontagemSelecaoDistribuicao nada({dimensao(2, "DDD", "id_DDD", false, false)},
                                      {item(2, "11", false), item(2, "21", false)}, Catalogo, {});
    // The first dimension is read through getDistribuicoes because nada has only the one.
    EXPECT_EQ(nada.getCondicao(nada.getDistribuicoes().first(), false), QStringLiteral(" AND 1 = -1"));
    // Without discarding a whole selection, every key is listed.
    EXPECT_EQ(nada.getCondicao(nada.getDistribuicoes().first(), true), QStringLiteral(" AND DDD.id_DDD IN (11, 21)"));
}

TEST_F(MontagemSelecaoDistribuicaoTest, ChaveNaoNumericaNuncaChegaAoSql)
{
    // Holds one numeric key and one key carrying SQL text, both selected.
    TMontagemSelecaoDistribuicao hostil({dimensao(1, "LOTE", "id_Lote", true, true)},
                                        {item(1, "10", true), item(1, "1) OR (1=1", true)}, Catalogo, {});
    QStringList avisos;
    hostil.setLog([&](const QString &t) { avisos << t; });
    // The refused item also means the dimension is not wholly selected.
    EXPECT_EQ(hostil.getCondicao(hostil.getDistribuicoes().first(), false), QStringLiteral(" AND LOTE.id_Lote IN (10)"));
    // Exactly one message is logged, and it names the refused key.
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.first().contains(QStringLiteral("1) OR (1=1")));
    // The totals statement built from the same items does not contain the refused text either.
    EXPECT_FALSE(hostil.getQueryQtdeTotais(1).contains(QStringLiteral("1=1")));
}

TEST_F(MontagemSelecaoDistribuicaoTest, CondicoesDeTodasAsDimensoes)
{
    struct Caso
    {
        qint64 bloco;
        bool disponiveis, individual;
        const char *condicao;
        QStringList tabelas;
    };
    // Fields are the dimension being counted, whether the count is of available leads, whether it
    // is for individual schedules, the expected condition and the dimension tables that condition
    // needs.
    const Caso casos[] = {
        // Totals: only the lots; all of them when the lots are counted.
        {1, false, false, "", {"LOTE"}},
        {2, false, false, " AND LOTE.id_Lote IN (10, 12)", {"LOTE"}},
        // Availability of the lots: all lots, every other dimension by the group's choice.
        {1, true, false, "\n AND DDD.id_DDD IN (11)\n AND ( (Telefone.tel_Movel = 'S') OR (Telefone.tel_Movel <> 'S') )\n AND 1 = -1",
         {"LOTE", "DDD", "TELEFONE", "VAZIA"}},
        // Availability of a non-lot dimension never restricts that dimension itself.
        {2, true, false, " AND LOTE.id_Lote IN (10, 12)\n AND ( (Telefone.tel_Movel = 'S') OR (Telefone.tel_Movel <> 'S') )\n AND 1 = -1",
         {"LOTE", "TELEFONE", "VAZIA"}},
        // Individual schedules: only the lots, all of them.
        {2, true, true, "", {"LOTE"}},
        {0, false, true, "", {"LOTE"}},
    };
    for (const auto &c : casos) {
        // The call fills tabelas, so it starts empty for each case.
        QStringList tabelas;
        // Each non-lot condition is preceded by a newline and the lot's is not, which is why case
        // 3, with no lot condition, starts with "\n".
        EXPECT_EQ(m.getCondicaoWhere(c.bloco, c.disponiveis, c.individual, tabelas), QString::fromLatin1(c.condicao))
            << c.bloco << c.disponiveis << c.individual;
        EXPECT_EQ(tabelas, c.tabelas);
    }
}

TEST_F(MontagemSelecaoDistribuicaoTest, JoinsComDependenciasUmaVezCada)
{
    struct Caso
    {
        QStringList tabelas;
        const char *joins;
    };
    // Dependencies come first and each join appears once, in the order first needed. For
    // CATEGORIA, USUARIO, HISTORICOTAB the chain gives J-HIST, J-TAB, J-CAT, then J-USU, since
    // HISTORICOTAB is already joined. Names match regardless of case, and tables missing from the
    // catalogue are skipped.
    const Caso casos[] = {
        {{"GMT"}, "J-RTEL\nJ-TEL\nJ-DDD\nJ-GMT"},
        {{"lote", "DDD", "telefone", "GMT"}, "J-LOTE\nJ-RTEL\nJ-TEL\nJ-DDD\nJ-GMT"},
        {{"CATEGORIA", "USUARIO", "HISTORICOTAB"}, "J-HIST\nJ-TAB\nJ-CAT\nJ-USU"},
        {{"SEM_CATALOGO", "LOCKPLAN"}, "J-LCK"},
        {{"CICLO_A"}, "J-CB\nJ-CA"}, // a cycle in the catalogue ends
        {{}, ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(m.getJoins(c.tabelas), QString::fromLatin1(c.joins)) << c.tabelas.join(QLatin1Char(',')).toStdString();
}

TEST_F(MontagemSelecaoDistribuicaoTest, CondicaoDeDisponibilidade)
{
    // Conditions every availability count shares, whatever the kind or schedule.
    const QString base = QStringLiteral(
        "And Planilha.id_SituacaoPlanilha = 2\nAnd LOTE.id_Ativo = 1\nAnd LOTE.lot_Producao = \"S\"\n"
        "And LOTE.lot_Inicio <= sysdate()\nAnd LOTE.lot_Fim >= Sysdate()\nAnd R_TelefonePlanilha.id_StatusTelefone = 1\n"
        "And (LockPlan.id_LockPlan IS NULL)\n"
        "And (Planilha.plan_DataLimite IS NULL OR Planilha.plan_DataLimite >= DATE_ADD(UTC_TIMESTAMP(), INTERVAL GMT.gmt_Min_UTC MINUTE))");
    // The lead's local time: UTC shifted by its GMT row's minutes.
    const QString agora = QStringLiteral("DATE_ADD(UTC_TIMESTAMP(), INTERVAL GMT.gmt_Min_UTC MINUTE)");
    // Leads due now need start and schedule times not after local now and local now inside the
    // window; the chosen kinds close the condition.
    EXPECT_EQ(m.getCstQueryWhereDisponiveis(TTipoDisponiveis::dispVencidos, {T::taAgendaGrupo, T::taNovo}),
              base + QStringLiteral("\nAnd (Planilha.plan_DataInicioDiscar IS NULL OR Planilha.plan_DataInicioDiscar <= %1)"
                                    "\nAnd (AgendaDiscador.agd_Data IS NULL OR AgendaDiscador.agd_Data <= %1)"
                                    "\nAnd TIME(%1) BETWEEN '08:00:00' AND '20:30:00'"
                                    " And HistoricoTab.id_TipoAgenda IN (1, 3) ")
                                .arg(agora));
    // Leads waiting for later need either time after local now, or local now outside the window.
    EXPECT_EQ(m.getCstQueryWhereDisponiveis(TTipoDisponiveis::dispAgendados, {T::taAgendaIndividual}),
              base + QStringLiteral("\nAnd ( (Planilha.plan_DataInicioDiscar > %1) OR (AgendaDiscador.agd_Data > %1) OR "
                                    "(NOT TIME(%1) BETWEEN '08:00:00' AND '20:30:00') )"
                                    " And HistoricoTab.id_TipoAgenda IN (4) ")
                                .arg(agora));
    // No kinds: every availability count is zero.
    EXPECT_TRUE(m.getCstQueryWhereDisponiveis(TTipoDisponiveis::dispVencidos, {}).endsWith(QStringLiteral(" And 1 = -1")));
}

TEST_F(MontagemSelecaoDistribuicaoTest, TextosCompletos)
{
    // Counts of dimension 2 are grouped by its key and keep the lot restriction, so the lot join
    // comes before the area-code chain.
    EXPECT_EQ(m.getQueryQtdeTotais(2),
              QStringLiteral("Select DDD.id_DDD, Count(Distinct Planilha.id_Planilha) As QTDE\n"
                             "From <%CAMP>.Planilha\nJ-LOTE\nJ-RTEL\nJ-TEL\nJ-DDD\nWhere 1 = 1\n"
                             " AND LOTE.id_Lote IN (10, 12)\nGroup By DDD.id_DDD"));
    // The lot counts itself in full, so no lot condition appears and only the category test after
    // HISTORICOTAB, TABULACAO and CATEGORIA remains.
    EXPECT_EQ(m.getQueryQtdeFinalizados(1),
              QStringLiteral("Select LOTE.id_Lote, Count(Distinct Planilha.id_Planilha) As QTDE\n"
                             "From <%CAMP>.Planilha\nJ-LOTE\nJ-HIST\nJ-TAB\nJ-CAT\nWhere 1 = 1\n"
                             " \nAND CATEGORIA.id_TipoCategoria >= 10\nGroup By LOTE.id_Lote"));
    // Revenue: each sale once per item, however many phones the lead has.
    EXPECT_EQ(m.getQueryQtdeSucesso(2),
              QStringLiteral("Select id_DDD, Count(Distinct id_Planilha) As QTDE, SUM(ven_Total) As SOMA_RECEITA\n"
                             "From ( Select Distinct DDD.id_DDD id_DDD, Planilha.id_Planilha, Venda.id_Venda, Venda.ven_Total\n"
                             "From <%CAMP>.Planilha\nJ-LOTE\nJ-VEN\nJ-RTEL\nJ-TEL\nJ-DDD\nJ-HIST\nJ-TAB\nJ-CAT\nWhere 1 = 1\n"
                             " AND LOTE.id_Lote IN (10, 12) \nAND CATEGORIA.id_TipoCategoria = 11 ) X\nGroup By id_DDD"));
    // A dimension of fixed conditions counts through a CASE of its items.
    EXPECT_EQ(m.getQueryQtdeTotais(3),
              QStringLiteral("Select id_Tipo, Count(Distinct id_Planilha) As QTDE\n"
                             "From ( Select CASE WHEN (Telefone.tel_Movel = 'S') THEN 1 WHEN (Telefone.tel_Movel <> 'S') "
                             "THEN 2 END id_Tipo, Planilha.id_planilha\n"
                             "From <%CAMP>.Planilha\nJ-LOTE\nJ-RTEL\nJ-TEL\nWhere 1 = 1\n AND LOTE.id_Lote IN (10, 12) ) X\n"
                             "Group By id_Tipo"));
    // The stock tab's count: lots (0: the lot dimension) grouped by schedule kind.
    const QString disp = m.getQueryQtdeDisponiveis(0, TTipoDisponiveis::dispVencidos, true, {T::taAgendaIndividual});
    EXPECT_TRUE(disp.startsWith(QStringLiteral("Select HistoricoTab.id_TipoAgenda, Count(Distinct Planilha.id_Planilha) As QTDE\n"
                                               "From <%CAMP>.Planilha\nJ-LOTE\nJ-HIST\nJ-RTEL\nJ-TEL\nJ-DDD\nJ-GMT\nJ-AGD\nJ-LCK\nWhere 1 = 1\n")))
        << disp.toStdString();
    EXPECT_TRUE(disp.endsWith(QStringLiteral(" And HistoricoTab.id_TipoAgenda IN (4) \n\nGroup By HistoricoTab.id_TipoAgenda")))
        << disp.toStdString();

    // The extensions are quoted with apostrophes doubled, so "10'4" becomes '10''4', and the row
    // limit of 100 ends the statement.
    const QString fones = m.getQueryDisponiveis(T::taAgendaIndividual, {QStringLiteral("1003"), QStringLiteral("10'4")}, 100);
    EXPECT_TRUE(fones.contains(QStringLiteral("From <%CAMP>.Planilha\nJ-LOTE\nJ-HIST\nJ-USU\nJ-RTEL\nJ-TEL\nJ-DDD\nJ-GMT\n"
                                              "J-AGD\nJ-REN\nJ-LCK\nWhere 1 = 1\n")))
        << fones.toStdString();
    EXPECT_TRUE(fones.endsWith(QStringLiteral("\nAnd Usuario.id_Usuario In (Select x.id_Usuario From <%DOM>.Usuario x Where "
                                              "x.usu_Ramal In ('1003', '10''4')) Limit 100")))
        << fones.toStdString();
    // A limit of 0 adds no Limit clause.
    EXPECT_FALSE(m.getQueryDisponiveis(T::taNovo, {}, 0).contains(QStringLiteral(" Limit ")));
}

TEST_F(MontagemSelecaoDistribuicaoTest, RecusasComAsMensagens)
{
    // Runs the call and returns the EErroBanco message, or an empty string when nothing was
    // thrown.
    auto mensagem = [](auto &&f) {
        try {
            f();
        } catch (const EErroBanco &e) {
            return e.mensagem();
        }
        return QString();
    };
    // An availability count needs a kind of availability; dispNaoAtribuido is refused.
    EXPECT_EQ(mensagem([&] { m.getQueryQtdeDisponiveis(1, TTipoDisponiveis::dispNaoAtribuido, false, {}); }),
              QStringLiteral("getQueryQtdeDisponiveis: parâmetro \"TipoDisponiveis\" não foi atribuido."));
    // The phone query refuses the finalised kind.
    EXPECT_EQ(mensagem([&] { m.getQueryDisponiveis(T::taFinalizado, {}, 0); }),
              QStringLiteral("getQueryDisponiveis: parâmetro \"idTipoAgenda\" não foi atribuido."));
    // A dimension id with no dimension behind it is refused with that id in the message.
    EXPECT_EQ(mensagem([&] { m.getQueryQtdeTotais(99); }),
              QStringLiteral("TDaoSelecaoDistribuicaoQuery.getQueryQtdeTotais - A distribuição solicitada não foi "
                             "localizada. idDistribuicao = 99"));
    // The phone query needs a lot dimension; without one it fails with the message naming
    // getQueryEstoque.
    TMontagemSelecaoDistribuicao semLote({dimensao(2, "DDD", "id_DDD", false, true)}, {}, Catalogo, {});
    EXPECT_EQ(mensagem([&] { semLote.getQueryDisponiveis(T::taNovo, {}, 0); }),
              QStringLiteral("TDaoSelecaoDistribuicaoQuery.getQueryEstoque - A distribuição de lote não foi localizada."));
}

TEST(MontagemSelecaoDistribuicao, ItensDeTodasAsDimensoesComOGrupo)
{
    // Static call: one SELECT per dimension joined by UNION ALL, so two dimensions give one UNION
    // ALL, and the group id 77 replaces the placeholder in each.
    const QString sql = TMontagemSelecaoDistribuicao::getSQLSelecaoDistribuicao(
        {dimensao(1, "LOTE", "id_Lote", true, true), dimensao(3, "TELEFONE", "id_Tipo", false, true, "cond")}, 77);
    EXPECT_FALSE(sql.contains(QStringLiteral("<ID_GRUPOUSUARIO>")));
    EXPECT_EQ(sql.count(QStringLiteral("Where g = 77")), 2);
    EXPECT_EQ(sql.count(QStringLiteral(" UNION ALL\n")), 1);
    // The lot dimension has no fixed-condition field, so its CONDICAOFIXA is NULL, while the phone
    // dimension reads the field named cond.
    EXPECT_TRUE(sql.startsWith(QStringLiteral("Select LOTE.id_Lote ID, LOTE.descr DESCRICAO, NULL CONDICAOFIXA, ")));
    EXPECT_TRUE(sql.contains(QStringLiteral("Select TELEFONE.id_Tipo ID, TELEFONE.descr DESCRICAO, TELEFONE.cond CONDICAOFIXA, ")));
    EXPECT_TRUE(sql.contains(QStringLiteral("And S.id_Distribuicao = 3 And S.id_GrupoUsuario = 77 ")));
}

// --- the same statements on a small campaign ---------------------------------------------

using SelecaoDistribuicaoBancoTest = TTesteDistribuicao;

TEST_F(SelecaoDistribuicaoBancoTest, ContagensConferemComAsContasAMao)
{
    // 9001, 9002 and 9003 are the fixture's lot, area-code and phone-kind dimensions, as the keys
    // compared below show; contar maps each row's key to its count as text.
    TDaoSelecaoDistribuicaoQuery q(dm.get(), idGrupo);
    using D = TTipoDisponiveis;
    const TSetRegTipoAgendas gerais{T::taNovo, T::taNovoDiscado, T::taAgendaGrupo};

    EXPECT_EQ(contar(q.getQueryQtdeTotais(9001)), (Contagem{{L1, "4"}, {L2, "3"}, {L3, "1"}}));
    EXPECT_EQ(contar(q.getQueryQtdeTotais(9002)), (Contagem{{11, "4"}, {21, "2"}, {31, "1"}}));
    // h has a mobile and a landline.
    EXPECT_EQ(contar(q.getQueryQtdeTotais(9003)), (Contagem{{1, "6"}, {2, "2"}}));
    EXPECT_EQ(contar(q.getQueryQtdeTrabalhadosOper(9001)), (Contagem{{L1, "1"}}));
    EXPECT_EQ(contar(q.getQueryQtdeContatados(9001)), (Contagem{{L2, "1"}}));
    EXPECT_EQ(contar(q.getQueryQtdeFinalizados(9001)), (Contagem{{L1, "1"}, {L2, "1"}}));
    // No lead in the fixture falls under a refusal, so no rows come back.
    EXPECT_EQ(contar(q.getQueryQtdeRecusa(9001)), Contagem{});
    // Two sales of one lead with two phones: counted once, summed once.
    EXPECT_EQ(contar(q.getQueryQtdeSucesso(9002)), (Contagem{{11, "1"}}));
    // The second argument names the column to read, here the revenue sum of 150.5.
    EXPECT_EQ(contar(q.getQueryQtdeSucesso(9002), "SOMA_RECEITA"), (Contagem{{11, "150.5"}}));
    EXPECT_EQ(contar(q.getQueryQtdeSucesso(9001), "SOMA_RECEITA"), (Contagem{{L2, "150.5"}}));

    // Available now, per lot (every lot, the group's area codes): a, b and f.
    EXPECT_EQ(contar(q.getQueryQtdeDisponiveis(9001, D::dispVencidos, false, gerais)), (Contagem{{L1, "2"}, {L3, "1"}}));
    // Per area code: the group's lots, every area code: a, b and d.
    EXPECT_EQ(contar(q.getQueryQtdeDisponiveis(9002, D::dispVencidos, false, gerais)),
              (Contagem{{11, "1"}, {21, "1"}, {31, "1"}}));
    // Waiting for a later time: g.
    EXPECT_EQ(contar(q.getQueryQtdeDisponiveis(0, D::dispAgendados, false, gerais)), (Contagem{{L1, "1"}}));
    // Per schedule kind, what the group's dialer would take (f's lot is not
    // chosen): a and b are new.
    EXPECT_EQ(contar(q.getQueryQtdeDisponiveis(0, D::dispVencidos, true, gerais)), (Contagem{{1, "2"}}));
    // An empty set of kinds makes the condition always false, so no rows come back.
    EXPECT_EQ(contar(q.getQueryQtdeDisponiveis(0, D::dispVencidos, false, {})), Contagem{});

    // The phones the dialer takes: the group's lots and area codes.
    auto fones = DaoApoio::Consultar(dm.get(), q.getQueryDisponiveis(T::taNovo, {}, 100));
    QList<qint64> leads;
    for (fones->First(); !fones->isEOF(); fones->Next())
        leads << fones->FieldByName(QStringLiteral("id_Planilha")).asInteger();
    // The query's row order is not fixed, so the ids are sorted before comparing.
    std::sort(leads.begin(), leads.end());
    EXPECT_EQ(leads, (QList<qint64>{a, b}));
}

TEST_F(SelecaoDistribuicaoBancoTest, EscolhaDoGrupoAplicadaEDesfeita)
{
    TDaoSelecaoDistribuicaoItem itens(dm.get());
    const QString sql = QStringLiteral("Select D.id_DDD, D.ddd_Desc From universal.DDD D Where D.id_DDD In (11, 21, 31, 41)");
    // With an empty alias the read gives -1; with "DDD" it returns the four rows of the given
    // query.
    EXPECT_EQ(itens.Selecionar(sql, QString(), idGrupo, 9002, {}, QStringLiteral("ddd_Desc"), QStringLiteral("id_DDD")), -1);
    ASSERT_EQ(itens.Selecionar(sql, QStringLiteral("DDD"), idGrupo, 9002, {}, QStringLiteral("ddd_Desc"),
                               QStringLiteral("id_DDD")),
              4);
    // In the query's order, counts empty, "..." beside each.
    QStringList chaves;
    for (itens.First(); !itens.isEOF(); itens.Next())
        chaves << itens.getVlrChaveID();
    EXPECT_EQ(chaves, (QStringList{"11", "21", "31", "41"}));
    itens.First();
    EXPECT_TRUE(itens.FieldByName(QStringLiteral("CALC_TOTAL")).isNull());
    EXPECT_EQ(itens.FieldByName(QStringLiteral("CALC_TOTAL_TRY")).asString(), QStringLiteral("..."));

    // 21 off, 41 (no row yet) on; undo first, then apply.
    ASSERT_TRUE(itens.Locate(QStringLiteral("id_DDD"), 21));
    // Choices set here stay pending until applied.
    itens.setSelecionadoVirtual(false);
    ASSERT_TRUE(itens.Locate(QStringLiteral("id_DDD"), 41));
    itens.setSelecionadoVirtual(true);
    // Undo drops both pending changes, so 41 reads as unselected again.
    itens.DesfazerAlteracoesSelecionadoVirtual();
    EXPECT_FALSE(itens.isSelecionadoVirtual());
    itens.setSelecionadoVirtual(true);
    ASSERT_TRUE(itens.Locate(QStringLiteral("id_DDD"), 21));
    itens.setSelecionadoVirtual(false);
    itens.AplicarAlteracoesSelecionadoVirtual();
    EXPECT_EQ(itens.getVlrChaveID(), QStringLiteral("21")); // still on the current item
    // Applying again writes nothing twice: one row per item.
    itens.AplicarAlteracoesSelecionadoVirtual();
    const QString escolhas = valor(*dm, QStringLiteral("SELECT GROUP_CONCAT(CONCAT(sel_ChaveID, sel_Selecionado) ORDER BY sel_ChaveID)"
                                                       " FROM <%CAMP>.SelecaoDistribuicao WHERE id_GrupoUsuario = %1 AND id_Distribuicao = 9002")
                                                .arg(idGrupo))
                                 .toString();
    // 11 and 31 keep the fixture's choices; 21 is now off and 41 gets its first row, selected.
    EXPECT_EQ(escolhas, QStringLiteral("11S,21N,31N,41S"));

    // The counts see the new choice: available now per lot, b (area code 21) gone.
    TDaoSelecaoDistribuicaoQuery q(dm.get(), idGrupo);
    EXPECT_EQ(contar(q.getQueryQtdeDisponiveis(0, TTipoDisponiveis::dispVencidos, false,
                                               {T::taNovo, T::taNovoDiscado, T::taAgendaGrupo})),
              (Contagem{{L1, "1"}, {L3, "1"}}));
}

TEST_F(SelecaoDistribuicaoBancoTest, PartesDoGrupoPorTipoDeAgenda)
{
    TDaoFiltroTipoAgenda filtro(dm.get());
    // Arguments are the group, the schedule kind, the order and the percentage.
    filtro.setFiltro(idGrupo, T::taNovo, 2, 70);
    filtro.setFiltro(idGrupo, T::taAgendaGrupo, 1, 30);
    filtro.setFiltro(idGrupo, T::taAgendaIndividual, 3, 1); // always order 999
    filtro.setFiltro(idGrupo, T::taNovo, 3, 60);            // updated, not duplicated
    ASSERT_EQ(filtro.Selecionar(idGrupo, {}), 3);
    QStringList linhas;
    for (filtro.First(); !filtro.isEOF(); filtro.Next())
        linhas << QStringLiteral("%1:%2:%3").arg(RegTipoAgendaToID(filtro.id_TipoAgenda)).arg(filtro.fil_Ordem).arg(filtro.fil_Percentual);
    // Rows come back by order, and the individual kind shows 999 whatever order was passed.
    EXPECT_EQ(linhas, (QStringList{"3:1:30", "1:3:60", "4:999:1"}));
    // A set of kinds narrows the read; taNenhum reads them all.
    EXPECT_EQ(filtro.Selecionar(idGrupo, {T::taAgendaIndividual}), 1);
    EXPECT_EQ(filtro.Selecionar(idGrupo, {T::taNenhum}), 3);
}

} // namespace
