// The registry's checks: a report's text and a list's text are parsed by
// the server, never run; the filter dialog's fields in their order.
#include "support/ImpressaoQt.h"
#include "support/PlanilhaTeste.h"

#include "app/CadastroRelatorio.h"

namespace {

// A fixture that joins gtest with TBaseLeads, which supplies novaConexao, criarTabelaRascunho and
// valor. SetUp goes through SKIP_SEM_BANCO before opening its connection.
class CadastroRelatorioTest : public ::testing::Test, public TBaseLeads
{
protected:
    void SetUp() override
    {
        SKIP_SEM_BANCO();
        dm = novaConexao();
        ASSERT_TRUE(dm);
    }
    std::unique_ptr<TDataModuleConexao> dm;
};

} // namespace

// A report's text that uses filter tags (<NOME>, <INI>, <FIM>), <ID_USUARIO> and the <%DOM> schema
// tag passes the check. A blank text also passes. A malformed query fails and carries the server's
// syntax message.
TEST_F(CadastroRelatorioTest, TheReportTextIsParsedWithItsTagsNeutralAndNeverRun)
{
    const QString tabela = criarTabelaRascunho(QStringLiteral("CADASTRO_RELATORIO"), QStringLiteral("a INT"));
    ASSERT_FALSE(tabela.isEmpty());
    const QList<TDefinicaoFiltro> filtros{
        {.Campo = QStringLiteral("U.usu_Nome"), .Operador = opIgual, .Tag = QStringLiteral("<NOME>")},
        {.Operador = opBetween, .Tag = QStringLiteral("<INI>"), .Tag2 = QStringLiteral("<FIM>")}};
    EXPECT_TRUE(CadastroRelatorio::VerificarSql(
                    *dm,
                    QStringLiteral("SELECT * FROM <%DOM>.USUARIO U WHERE <NOME> AND U.id_Usuario BETWEEN <INI> AND <FIM>"
                                   " AND U.id_Usuario <> <ID_USUARIO>"),
                    filtros)
                    .Resultado);
    EXPECT_TRUE(CadastroRelatorio::VerificarSql(*dm, QStringLiteral("  "), filtros).Resultado);
    const TRetornoMsg errado = CadastroRelatorio::VerificarSql(*dm, QStringLiteral("SELECT * FROM WHERE"), filtros);
    EXPECT_FALSE(errado.Resultado);
    EXPECT_TRUE(errado.Mensagem.contains(QStringLiteral("SQL syntax"))) << errado.Mensagem.toStdString();
    // MsgValidarSql puts the failure heading before the server's message, and answers a success
    // with a fixed sentence.
    EXPECT_TRUE(CadastroRelatorio::MsgValidarSql(errado).startsWith(
        QStringLiteral("Foi identificado uma falha de sintaxe no SQL:\n\n")));
    EXPECT_EQ(CadastroRelatorio::MsgValidarSql({true, {}}), QStringLiteral("A sintaxe do SQL esta correta!"));
    // Checked, not run.
    EXPECT_TRUE(CadastroRelatorio::VerificarSql(*dm, QStringLiteral("INSERT INTO %1 VALUES (1)").arg(tabela), {}).Resultado);
    // The scratch table is still empty, so the INSERT passed the check without being executed.
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt(), 0);
}

TEST_F(CadastroRelatorioTest, AListNeedsIdAndDescricaoInAnyCase)
{
    // The columns are aliased "id" and "Descricao" in mixed case, which the check accepts.
    EXPECT_TRUE(CadastroRelatorio::VerificarComboSql(
                    *dm, QStringLiteral("SELECT id_Usuario id, usu_Nome Descricao FROM <%DOM>.USUARIO"
                                        " WHERE id_Usuario <> <ID_USUARIO>"))
                    .Resultado);
    // A query that has only the ID column fails, with a fixed message that names both required
    // columns.
    const TRetornoMsg semDescricao =
        CadastroRelatorio::VerificarComboSql(*dm, QStringLiteral("SELECT id_Usuario ID FROM <%DOM>.USUARIO"));
    EXPECT_FALSE(semDescricao.Resultado);
    EXPECT_EQ(semDescricao.Mensagem,
              QStringLiteral("Não foi identificado os campos \"ID\" e \"DESCRICAO\" no SQL, Verifique."));
}

// CampoFiltroFaltando returns the label of the first missing field in the dialog's order, or an
// empty string when nothing is missing.
TEST(CadastroRelatorioCamposTest, TheFirstMissingFieldIsNamed)
{
    using CadastroRelatorio::TCamposFiltro;
    struct TCaso
    {
        TCamposFiltro campos;
        const char *faltando;
    };
    // The smallest complete filter has both choices made, a description, a tag, no field, no
    // second tag and operator opNulo.
    const TCamposFiltro completo{true, true, QStringLiteral("D"), QStringLiteral("<T>"), {}, {}, opNulo};
    auto com = [&](auto mudar) {
        TCamposFiltro c = completo;
        mudar(c);
        return c;
    };
    // Setting a field while the operator is opNulo asks for the operator. opBetween without a
    // second tag asks for the field or tag 2. opIgual without a field asks for the field's label.
    // Giving opBetween its tag 2, or opIn its field, completes the filter.
    const TCaso casos[] = {
        {completo, ""},
        {com([](TCamposFiltro &c) { c.AtivoEscolhido = false; }), "Ativo"},
        {com([](TCamposFiltro &c) { c.FormatoEscolhido = false; }), "Formato Filtro"},
        {com([](TCamposFiltro &c) { c.Descricao = QStringLiteral(" "); }), "Descrição"},
        {com([](TCamposFiltro &c) { c.Tag.clear(); }), "TAG"},
        {com([](TCamposFiltro &c) { c.Campo = QStringLiteral("T.c"); }), "Operador"},
        {com([](TCamposFiltro &c) { c.Operador = opBetween; }), "Tabela.Campo Ou TAG 2 (Between)"},
        {com([](TCamposFiltro &c) { c.Operador = opIgual; }), "Taela.Campo"},
        {com([](TCamposFiltro &c) {
             c.Operador = opBetween;
             c.Tag2 = QStringLiteral("<T2>");
         }),
         ""},
        {com([](TCamposFiltro &c) {
             c.Operador = opIn;
             c.Campo = QStringLiteral("T.c");
         }),
         ""},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(CadastroRelatorio::CampoFiltroFaltando(caso.campos), QString::fromUtf8(caso.faltando)) << caso.faltando;
}
