// Stored reports, their filters and grid layouts; how a report's text
// reaches the server (read only, one statement, checked without running).
#include "support/ImpressaoQt.h"
#include "support/PlanilhaTeste.h"

#include "data/reports/ConsultaRelatorio.h"
#include "data/reports/DaoFiltroRelatorio.h"
#include "data/reports/DaoGridRelatorio.h"
#include "data/reports/DaoRelatorio.h"

namespace {

// Plain gtest fixture with the TBaseLeads helpers and a connection of its own; no lead or lot is
// set up for these tests.
class RelatorioDaoTest : public ::testing::Test, public TBaseLeads
{
protected:
    void SetUp() override
    {
        SKIP_SEM_BANCO();
        dm = novaConexao();
        ASSERT_TRUE(dm);
    }

    // Saves a report with a unique description and returns the id Salvar assigned; the default
    // text is a one-column query.
    qint64 novoRelatorio(bool operacao, bool campanha, const QString &sql = QStringLiteral("SELECT 1 X"))
    {
        TDaoRelatorio rel(dm.get());
        rel.rel_Desc = unico(QStringLiteral("RELATÓRIO"));
        rel.rel_Operacao = operacao;
        rel.rel_Campanha = campanha;
        rel.setSQL(sql);
        rel.Salvar();
        return rel.id_Relatorio;
    }

    // Reads rel_Ordem straight from the table, so the order is checked without going through the
    // DAO.
    int ordem(qint64 id)
    {
        return valor(*dm, QStringLiteral("SELECT rel_Ordem FROM <%DOM>.Relatorio WHERE id_Relatorio = %1").arg(id)).toInt();
    }

    std::unique_ptr<TDataModuleConexao> dm;
};

} // namespace

TEST_F(RelatorioDaoTest, ReportIsSavedWithItsTextAndGoesToTheEndOfItsFamily)
{
    // Accents, a quoted alias, a schema placeholder and a tag must all come back exactly as saved,
    // unexpanded.
    const QString texto = QStringLiteral("SELECT 'Ação' AS \"Descrição\" FROM <%DOM>.USUARIO WHERE <NOME>");
    const qint64 primeiro = novoRelatorio(true, true, texto);
    const qint64 segundo = novoRelatorio(true, true);
    // Two reports of the same operation and campaign flags get consecutive orders, the newer one
    // last.
    EXPECT_EQ(ordem(segundo), ordem(primeiro) + 1);

    TDaoRelatorio lido(dm.get());
    ASSERT_EQ(lido.Selecionar(QString::number(primeiro)), 1);
    EXPECT_EQ(lido.getSQL(), texto);
    EXPECT_TRUE(lido.rel_Operacao);
    EXPECT_TRUE(lido.rel_Campanha);
    // The calculated column holds six spaces for a report just read back.
    EXPECT_EQ(lido.FieldByName(QStringLiteral("CALC_REL_ABERTO")).asString(), QStringLiteral("      "));
    EXPECT_EQ(lido.Selecionar(QStringLiteral("1 OR 1=1")), 0);
}

TEST_F(RelatorioDaoTest, ACampaignSeesItsOwnReportsAndTheStandardOnes)
{
    const qint64 padrao = novoRelatorio(false, false);
    const qint64 daCampanha = novoRelatorio(false, true);
    const qint64 deOutra = novoRelatorio(false, true);
    TDaoRelatorio rel(dm.get());
    // Only daCampanha is linked to campaign 1; deOutra is a campaign report with no link to it.
    rel.setVincularCampanha(daCampanha, 1);
    auto ids = [&](TQueryBoolean campanha, const QString &idCampanha) {
        rel.Selecionar(false, campanha, idCampanha, TRegAtivo::atAtivo);
        QList<qint64> lista;
        for (rel.First(); !rel.isEOF(); rel.Next())
            lista << rel.id_Relatorio;
        return lista;
    };
    const auto vistos = ids(boNenhum, QStringLiteral("1"));
    EXPECT_TRUE(vistos.contains(padrao));
    EXPECT_TRUE(vistos.contains(daCampanha));
    EXPECT_FALSE(vistos.contains(deOutra));
    // With boTrue only campaign reports come back, so the standard one is left out.
    EXPECT_FALSE(ids(boTrue, QStringLiteral("1")).contains(padrao));
}

TEST_F(RelatorioDaoTest, OrderSwapsWithTheNeighbour)
{
    const qint64 a = novoRelatorio(false, false);
    const qint64 b = novoRelatorio(false, false);
    const int ordemA = ordem(a);
    // Moving b up swaps it with a: if a had order 7 and b 8, b ends with 7 and a with 8.
    TDaoRelatorio(dm.get()).setOrdem(b, false, false, ordAcima);
    EXPECT_EQ(ordem(b), ordemA);
    EXPECT_EQ(ordem(a), ordemA + 1);
}

TEST_F(RelatorioDaoTest, FiltersKeepTheirFieldsAndDeletingTheReportTakesThemAlong)
{
    const qint64 id = novoRelatorio(false, false);
    TDaoFiltroRelatorio filtro(dm.get());
    filtro.id_Relatorio = id;
    filtro.fil_Desc = QStringLiteral("Período");
    filtro.id_FormatoFiltro = TRegFormatoFiltro::ffData;
    filtro.fil_Campo = QStringLiteral("L.lig_Data");
    filtro.fil_Operador = opBetween;
    filtro.fil_Tag = QStringLiteral("<PERIODO>");
    filtro.fil_Obrigatorio = true;
    filtro.setComboSQL(QStringLiteral("SELECT 1 ID, 'Não' DESCRICAO"));
    filtro.Salvar();
    TDaoFiltroRelatorio segundo(dm.get());
    segundo.id_Relatorio = id;
    segundo.fil_Desc = QStringLiteral("Nome");
    segundo.id_FormatoFiltro = TRegFormatoFiltro::ffTexto;
    segundo.fil_Tag = QStringLiteral("<NOME>");
    // Inactive, so the selection of active filters below finds only the first one.
    segundo.id_Ativo = TRegAtivo::atInativo;
    segundo.Salvar();

    TDaoFiltroRelatorio lido(dm.get());
    ASSERT_EQ(lido.Selecionar({}, QString::number(id), TRegAtivo::atAtivo), 1);
    EXPECT_EQ(lido.fil_Desc, QStringLiteral("Período"));
    EXPECT_EQ(lido.fil_Operador, opBetween);
    EXPECT_EQ(lido.id_FormatoFiltro, TRegFormatoFiltro::ffData);
    EXPECT_EQ(lido.fmt_Desc, QStringLiteral("DATA"));
    EXPECT_EQ(lido.getComboSQL(), QStringLiteral("SELECT 1 ID, 'Não' DESCRICAO"));
    EXPECT_TRUE(lido.fil_Obrigatorio);
    EXPECT_EQ(lido.Selecionar({}, QString::number(id), TRegAtivo::atNenhum), 2);
    // The first row read has order 0.
    EXPECT_EQ(lido.fil_Ordem, 0);
    // The second filter moves up: the two swap their places.
    lido.setOrdem(segundo.id_FiltroRelatorio, id, ordAcima);
    lido.Selecionar({}, QString::number(id), TRegAtivo::atNenhum);
    // After the move the second filter comes first and the first filter now has order 1.
    EXPECT_EQ(lido.id_FiltroRelatorio, segundo.id_FiltroRelatorio);
    lido.Next();
    EXPECT_EQ(lido.id_FiltroRelatorio, filtro.id_FiltroRelatorio);
    EXPECT_EQ(lido.fil_Ordem, 1);

    TDaoGridRelatorio grade(dm.get());
    grade.SalvarGrid(id, {{QStringLiteral("Nome"), QStringLiteral("Nome"), 120, true},
                          {QStringLiteral("Obs"), QStringLiteral("Obs"), 900, true}});
    // Stored widths are matched by name regardless of case: "nome" gets its 120, the unknown
    // "NOVA" keeps the 64 it was given, and the stored 900 of "obs" comes back as LarguraRecuo.
    EXPECT_EQ(grade.CarregarGrid(id, {{QStringLiteral("NOVA"), {}, 64, true},
                                      {QStringLiteral("obs"), {}, 64, true},
                                      {QStringLiteral("nome"), {}, 64, true}}),
              (QList<int>{64, TDaoGridRelatorio::LarguraRecuo, 120}));

    TDaoRelatorio rel(dm.get());
    ASSERT_EQ(rel.Selecionar(QString::number(id)), 1);
    // Deleting the report must also remove its filters and its grid rows, as the loop below checks
    // table by table.
    EXPECT_TRUE(rel.Excluir());
    for (const char *tabela : {"Relatorio", "FiltroRelatorio", "GridRelatorio"})
        EXPECT_EQ(valor(*dm, QStringLiteral("SELECT COUNT(*) FROM <%DOM>.%1 WHERE id_Relatorio = %2")
                                 .arg(QLatin1String(tabela))
                                 .arg(id))
                      .toInt(),
                  0)
            << tabela;
}

TEST_F(RelatorioDaoTest, AReadOnlySessionRefusesWritesAndGoesBackToWriting)
{
    // An empty name means the scratch table could not be created.
    const QString tabela = criarTabelaRascunho(QStringLiteral("RELATORIO_ESCRITA"), QStringLiteral("a INT"));
    ASSERT_FALSE(tabela.isEmpty());
    {
        // The read-only state lasts only as long as this object; once the block ends the session
        // can write again.
        TSessaoSomenteLeitura somenteLeitura(*dm);
        TDaoGenerico dao(dm.get());
        // Writes, locking reads, schema changes and a second statement hidden after a semicolon
        // are all refused with EErroBanco.
        EXPECT_THROW(dao.ExecutarQuery(QStringLiteral("INSERT INTO %1 VALUES (1)").arg(tabela)), EErroBanco);
        EXPECT_THROW(dao.ExecutarQuery(QStringLiteral("SELECT * FROM %1 FOR UPDATE").arg(tabela)), EErroBanco);
        EXPECT_THROW(dao.ExecutarQuery(QStringLiteral("DROP TABLE %1").arg(tabela)), EErroBanco);
        // Never two statements in one text.
        EXPECT_THROW(dao.ExecutarQuery(QStringLiteral("SELECT 1; DELETE FROM %1").arg(tabela)), EErroBanco);
        // A plain read still runs and yields its single count row.
        EXPECT_EQ(dao.ExecutarQuery(QStringLiteral("SELECT COUNT(*) N FROM %1").arg(tabela)), 1);
    }
    dm->ExecutarSQL(QStringLiteral("INSERT INTO %1 VALUES (2)").arg(tabela), QStringLiteral("teste"));
    // A count of 1 shows the write after the block landed and the refused INSERT inside it never
    // did.
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt(), 1);
}

TEST_F(RelatorioDaoTest, PreparingChecksTheSyntaxAndReadsTheColumnsWithoutRunning)
{
    const QString tabela = criarTabelaRascunho(QStringLiteral("RELATORIO_PREPARO"), QStringLiteral("a INT"));
    ASSERT_FALSE(tabela.isEmpty());
    // The column names come from the aliases, read from the prepared statement alone.
    EXPECT_EQ(ConsultaRelatorio::PrepararSemExecutar(
                  *dm, dm->ReplaceSQLSchema(QStringLiteral("SELECT id_Usuario id, usu_Nome Descricao FROM <%DOM>.USUARIO"))),
              (QStringList{QStringLiteral("id"), QStringLiteral("Descricao")}));
    ConsultaRelatorio::PrepararSemExecutar(*dm, dm->ReplaceSQLSchema(QStringLiteral("INSERT INTO %1 VALUES (1)").arg(tabela)));
    // The INSERT was only prepared, so the table is still empty.
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt(), 0);
    try {
        // A misspelled keyword is rejected by the server at preparation, and its syntax message
        // reaches the exception.
        ConsultaRelatorio::PrepararSemExecutar(*dm, QStringLiteral("SELEC 1"));
        ADD_FAILURE() << "a wrong text was accepted";
    } catch (const EErroBanco &e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("SQL syntax"))) << e.mensagem().toStdString();
    }
}
