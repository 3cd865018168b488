// The rules of the import layout dialogs and of the field names, without
// their windows.
#include "support/ImportacaoTeste.h"

#include "app/CadastroImportacao.h"
#include "data/import/DaoImportacaoCampo.h"
#include "data/import/DaoLayoutColuna.h"

#include <gtest/gtest.h>

TEST(CadastroImportacaoTest, ColumnFormatFollowsTheKindOfTheField)
{
    TCadastroLayoutColuna coluna;
    coluna.Novo(7, 3);
    EXPECT_EQ(coluna.Numero, 3);
    EXPECT_FALSE(coluna.isFormatoHabilitado());

    coluna.setCampo(40, TRegTipoCampo::tcDataHora, QStringLiteral("DATA/HORA"), QStringLiteral("NASCIMENTO"));
    EXPECT_TRUE(coluna.isFormatoHabilitado());
    EXPECT_EQ(coluna.Formato, TCadastroLayoutColuna::FormatoData);
    EXPECT_EQ(coluna.Descricao, QStringLiteral("NASCIMENTO"));

    // A field without a campaign name keeps the description typed.
    coluna.setCampo(24, TRegTipoCampo::tcCaracter, QStringLiteral("CARACTER"), QString());
    EXPECT_FALSE(coluna.isFormatoHabilitado());
    EXPECT_TRUE(coluna.Formato.isEmpty());
    EXPECT_EQ(coluna.Descricao, QStringLiteral("NASCIMENTO"));
    EXPECT_EQ(coluna.getTipoDesc(), QStringLiteral("CARACTER"));

    EXPECT_FALSE(coluna.isValorFixoHabilitado());
    coluna.setIgnorarColuna(true);
    EXPECT_TRUE(coluna.isValorFixoHabilitado());
}

TEST(CadastroImportacaoTest, FieldNamesAsStored)
{
    QString descricao;
    EXPECT_FALSE(TNomeCampoImportacao::LerDescricao(QStringLiteral("   "), descricao));
    ASSERT_TRUE(TNomeCampoImportacao::LerDescricao(QStringLiteral(" renda "), descricao));
    EXPECT_EQ(descricao, QStringLiteral("RENDA"));

    for (const char *recusado : {"renda mensal", " renda", "renda\t", "a\u00a0b"})
        EXPECT_EQ(TNomeCampoImportacao::ValidarCampoAPI(QString::fromUtf8(recusado)),
                  TNomeCampoImportacao::MsgCampoAPIComEspaco)
            << recusado;
    for (const char *aceito : {"rendaMensal", "renda_mensal", ""})
        EXPECT_EQ(TNomeCampoImportacao::ValidarCampoAPI(QString::fromUtf8(aceito)), QString()) << aceito;
}

namespace {
class CadastroImportacaoBancoTest : public TTesteImportacao
{
};
} // namespace

// The column and the field's campaign name are saved together: when the
// name cannot be stored, no column is left and the dialog's row stays new.
TEST_F(CadastroImportacaoBancoTest, ColumnAndFieldNameInOneTransaction)
{
    TCadastroLayoutColuna cadastro;
    cadastro.Novo(novoLayout(), 1);
    cadastro.setCampo(21, TRegTipoCampo::tcCaracter, QStringLiteral("CARACTER"), QString());
    cadastro.Descricao = QString(300, QLatin1Char('X')); // longer than a field name may be
    ASSERT_TRUE(cadastro.Validar().isValido());

    TDaoLayoutColuna coluna(dm.get());
    TDaoImportacaoCampo campos(dm.get());
    EXPECT_THROW(cadastro.Gravar(coluna, campos), EErroBanco);
    EXPECT_EQ(coluna.id_LayoutColuna, 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.LayoutColuna WHERE id_Layout = %1")
                         .arg(cadastro.idLayout)),
              0);
    EXPECT_EQ(dm->getTransacoesAbertas(), 0);
}
