// Import layouts with their columns, the campaign's names of the import
// fields and the synonyms of the lookup tables.
#include "support/ImportacaoTeste.h"

#include "data/import/DaoImportacaoCampo.h"
#include "data/import/DaoLayoutColuna.h"
#include "data/import/DaoSinonimo.h"

namespace {

// Fixture for the layout, column, import-field and synonym DAOs, built on TTesteImportacao's
// helpers.
class LayoutImportacaoTest : public TTesteImportacao
{
protected:
    // An ignored column is given the fixed value "FIXO". The id filled in by Salvar is returned.
    qint64 novaColuna(qint64 layout, int numero, int campo = 2, bool ignorar = false)
    {
        TDaoLayoutColuna coluna(dm.get());
        coluna.id_Layout = layout;
        coluna.id_ImportacaoCampo = campo;
        coluna.col_Numero = numero;
        coluna.col_IgnorarColuna = ignorar;
        coluna.col_ValorFixo = ignorar ? QStringLiteral("FIXO") : QString();
        coluna.Salvar();
        return coluna.id_LayoutColuna;
    }

    qint64 colunasDe(qint64 layout)
    {
        return contar(QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.LayoutColuna WHERE id_Layout = %1").arg(layout));
    }

    // An import field of the catalogue that only this test names.
    qint64 campoProprio()
    {
        // The id is 10000000 plus the pid, so parallel processes use different catalogue rows.
        // INSERT IGNORE lets a rerun with the same pid reuse the row.
        const qint64 id = 10000000 + QCoreApplication::applicationPid();
        BancoTeste::executarComoAdmin(
            QStringLiteral("INSERT IGNORE INTO universal.ImportacaoCampo (id_ImportacaoCampo, imp_Desc, imp_Tabela,"
                           " imp_Coluna, id_TipoCampo, imp_TamanhoMax) VALUES (%1, 'CAMPO DE TESTE %1',"
                           " '<%CAMP>.CRMPLANILHA', 'CRM_INFO9', 1, 500)")
                .arg(id));
        return id;
    }
};

} // namespace

// Unset options come back with the values pinned below: header on, 90 days of validity, phone
// rules on and CPF rules off.
TEST_F(LayoutImportacaoTest, LayoutIsSavedAndAnInactiveOneLeavesTheActiveList)
{
    TDaoLayout layout(dm.get());
    layout.lay_Desc = unico(QStringLiteral("LAYOUT NOVO"));
    layout.lay_SeparadorCSV = QStringLiteral("#9");
    layout.id_Skill_NovoLote = int(idSkill());
    layout.lay_RegraDescansoDias = 15;
    layout.Salvar();
    ASSERT_GT(layout.id_Layout, 0);
    const qint64 id = layout.id_Layout;

    TDaoLayout lido(dm.get());
    ASSERT_EQ(lido.Selecionar(id, TRegAtivo::atAtivo), 1);
    EXPECT_EQ(lido.lay_SeparadorCSV, QStringLiteral("#9"));
    EXPECT_TRUE(lido.lay_Header);
    EXPECT_EQ(lido.id_Skill_NovoLote, idSkill());
    EXPECT_FALSE(lido.skl_Desc.isEmpty());
    EXPECT_EQ(lido.lay_DiasVigencia_NovoLote, 90);
    EXPECT_TRUE(lido.lay_RegraDescansoTel);
    EXPECT_FALSE(lido.lay_RegraDescansoCPF);
    EXPECT_EQ(lido.lay_RegraDescansoDias, 15);
    EXPECT_TRUE(lido.lay_RegraLeadAbertoTel);
    EXPECT_FALSE(lido.lay_RegraLeadAbertoCPF);
    EXPECT_TRUE(lido.lay_RegraBuscarTodosSkills);

    // Once saved as inactive, the layout is found only without the active filter. A skill of 0 is
    // saved as 0.
    lido.id_Ativo = TRegAtivo::atInativo;
    lido.id_Skill_NovoLote = 0;
    lido.Salvar();
    EXPECT_EQ(lido.id_Layout, id);
    EXPECT_EQ(lido.Selecionar(id, TRegAtivo::atAtivo), 0);
    ASSERT_EQ(lido.Selecionar(id, TRegAtivo::atNenhum), 1);
    EXPECT_EQ(lido.id_Skill_NovoLote, 0);
    EXPECT_EQ(lido.Selecionar(0, TRegAtivo::atNenhum), 0); // no filter at all: nothing
}

// The second half checks that a layout named by a file refuses deletion without losing its
// columns.
TEST_F(LayoutImportacaoTest, RemovingALayoutRemovesItsColumnsOrNothing)
{
    TDaoLayout layout(dm.get());
    EXPECT_FALSE(layout.Excluir()); // nothing loaded

    const qint64 livre = novoLayout();
    novaColuna(livre, 1);
    novaColuna(livre, 2);
    ASSERT_EQ(layout.Selecionar(livre, TRegAtivo::atNenhum), 1);
    EXPECT_TRUE(layout.Excluir());
    EXPECT_FALSE(existe(QStringLiteral("Layout"), QStringLiteral("id_Layout"), livre));
    EXPECT_EQ(colunasDe(livre), 0);

    // A layout an imported file names stays with its columns.
    const qint64 usado = novoLayout();
    novaColuna(usado, 1);
    novoArquivo(idLote, usado);
    ASSERT_EQ(layout.Selecionar(usado, TRegAtivo::atNenhum), 1);
    // try/catch is used instead of EXPECT_THROW so the message can be checked.
    try {
        layout.Excluir();
        ADD_FAILURE() << "a layout in use was removed";
    } catch (const EErroBanco &e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Não foi possível excluir este layout."))) << e.what();
    }
    EXPECT_TRUE(existe(QStringLiteral("Layout"), QStringLiteral("id_Layout"), usado));
    EXPECT_EQ(colunasDe(usado), 1);
    // A refused deletion must leave no transaction open on dm.
    EXPECT_EQ(dm->getTransacoesAbertas(), 0);
}

// getNextColunaNumero gives the highest col_Numero plus one, or 1 for a layout with no columns.
TEST_F(LayoutImportacaoTest, ColumnsComeInTheirOrderWithTheFieldRules)
{
    const qint64 layout = novoLayout();
    TDaoLayoutColuna dao(dm.get());
    EXPECT_EQ(dao.getNextColunaNumero(layout), 1);

    novaColuna(layout, 3, 101);
    const qint64 sexo = novaColuna(layout, 1, 6, true);
    novaColuna(layout, 2, 100);
    // Numbers 3, 1 and 2 give 4.
    EXPECT_EQ(dao.getNextColunaNumero(layout), 4);

    // Rows come in col_Numero order, so the fields read 6, 100, 101 whatever the insert order.
    ASSERT_EQ(dao.Selecionar(0, layout), 3);
    QList<int> campos;
    for (dao.First(); !dao.isEOF(); dao.Next())
        campos << dao.id_ImportacaoCampo;
    EXPECT_EQ(campos, (QList<int>{6, 100, 101}));

    // Selects by column id with layout 0, and brings along the field's catalogue data and its
    // synonym table.
    ASSERT_EQ(dao.Selecionar(sexo, 0), 1);
    EXPECT_EQ(dao.col_Numero, 1);
    EXPECT_TRUE(dao.col_IgnorarColuna);
    EXPECT_EQ(dao.col_ValorFixo, QStringLiteral("FIXO"));
    EXPECT_EQ(dao.imp_Tabela, QStringLiteral("<%CAMP>.CRMPLANILHA"));
    EXPECT_EQ(dao.imp_Coluna, QStringLiteral("ID_SEXO"));
    EXPECT_EQ(dao.id_TipoCampo, TRegTipoCampo::tcInteiro);
    EXPECT_TRUE(dao.imp_UsaSinonimo);
    EXPECT_EQ(dao.Tab_Nome_Sinonimo, QStringLiteral("SEXO"));
    EXPECT_DOUBLE_EQ(dao.imp_TamanhoMax, 6);

    // Moving column 1 to 7 raises the next number to 8, and deleting it brings it back to 4.
    dao.col_Numero = 7;
    dao.Salvar();
    EXPECT_EQ(dao.id_LayoutColuna, sexo);
    EXPECT_EQ(dao.getNextColunaNumero(layout), 8);
    EXPECT_TRUE(dao.Excluir());
    EXPECT_EQ(colunasDe(layout), 2);
    EXPECT_EQ(dao.getNextColunaNumero(layout), 4);

    // A DAO with nothing loaded refuses Excluir.
    TDaoLayoutColuna vazio(dm.get());
    EXPECT_FALSE(vazio.Excluir());
}

// Two setDescCampo calls and one setCampoAPI call keep a single name row. The last description
// wins and the API name stays.
TEST_F(LayoutImportacaoTest, FieldNamesOfTheCampaignAreOneRowPerField)
{
    const qint64 campo = campoProprio();
    TDaoImportacaoCampo dao(dm.get());
    dao.setDescCampo(campo, QStringLiteral("PRIMEIRO"));
    dao.setCampoAPI(campo, QStringLiteral("campoApi"));
    dao.setDescCampo(campo, QStringLiteral("SEGUNDO"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.ImportacaoCampoNome WHERE id_ImportacaoCampo = %1")
                         .arg(campo)),
              1);

    ASSERT_EQ(dao.Selecionar(campo, TRegAtivo::atAtivo), 1);
    EXPECT_EQ(dao.nm_DescCampo, QStringLiteral("SEGUNDO"));
    EXPECT_EQ(dao.nm_CampoAPI, QStringLiteral("campoApi"));
    EXPECT_EQ(dao.tpc_Desc, QStringLiteral("CARACTER"));
    EXPECT_EQ(dao.id_TipoCampo, TRegTipoCampo::tcCaracter);

    // The fixed fields of the catalogue are there.
    ASSERT_GT(dao.Selecionar(0, TRegAtivo::atAtivo), 5);
    QList<int> ids;
    for (dao.First(); !dao.isEOF(); dao.Next())
        ids << dao.id_ImportacaoCampo;
    for (const int fixo : {2, 3, 5, 100, 101})
        EXPECT_TRUE(ids.contains(fixo)) << fixo;
}

// Collects the SEXO synonyms from the full list, keyed by synonym text.
TEST_F(LayoutImportacaoTest, SynonymsOfSexIncludeTheNullOne)
{
    TDaoSinonimo dao(dm.get());
    ASSERT_GT(dao.Selecionar(0), 0);
    QHash<QString, QString> sexo;
    for (dao.First(); !dao.isEOF(); dao.Next())
        if (dao.tab_Nome == QStringLiteral("SEXO"))
            sexo.insert(dao.sin_Sinonimo, dao.ID);
    EXPECT_EQ(sexo.value(QStringLiteral("M")), QStringLiteral("2"));
    EXPECT_EQ(sexo.value(QStringLiteral("FEMININO")), QStringLiteral("1"));
    EXPECT_EQ(sexo.value(QStringLiteral("NULL")), QStringLiteral("999999"));
    // Selecionar(1) returns exactly as many rows as the SEXO synonyms gathered from the full list.
    EXPECT_EQ(dao.Selecionar(1), sexo.size());
}
