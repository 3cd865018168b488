// The system rows of the tabulation catalogues (category, tabulation and
// attendance status 1, created by the installation) are never changed by a
// save: the save is refused with the catalogue's message and the row stays.
#include "support/PlanilhaTeste.h"

#include "data/tabulation/DaoCategoria.h"
#include "data/tabulation/DaoStatusAtendimento.h"
#include "data/tabulation/DaoTabulacao.h"

#include <functional>

namespace {

// Shared fixture for the save-refusal check; it adds nothing to TTesteLeads.
class CatalogoSistemaTest : public TTesteLeads
{
};

} // namespace

TEST_F(CatalogoSistemaTest, SavingASystemRowIsRefusedAndChangesNothing)
{
    // Each case pairs one catalogue's table and columns with the DAO steps that rename its row 1,
    // and gives the exact text its refused save must raise.
    struct Caso
    {
        const char *catalogo;
        QString tabela, colunaId, colunaDesc;
        // Loads system row 1, renames it and saves it.
        std::function<void(TDataModuleConexao *, const QString &)> salvar;
        QString mensagem;
    };
    const Caso casos[] = {
        {"categoria", QStringLiteral("<%CAMP>.Categoria"), QStringLiteral("id_Categoria"), QStringLiteral("cat_Desc"),
         [](TDataModuleConexao *c, const QString &desc) {
             TDaoCategoria dao(c);
             // An ASSERT inside the lambda only returns from the lambda. If row 1 is not found,
             // Salvar never runs, erro stays empty and the message check below fails.
             ASSERT_EQ(dao.Selecionar(QStringLiteral("1")), 1);
             dao.cat_Desc = desc;
             dao.Salvar();
         },
         QStringLiteral("Alterar Categoria: a categoria de sistema não pode ser alterada.")},
        {"tabulação", QStringLiteral("<%CAMP>.Tabulacao"), QStringLiteral("id_Tabulacao"), QStringLiteral("tab_Desc"),
         [](TDataModuleConexao *c, const QString &desc) {
             TDaoTabulacao dao(c);
             // The tabulation DAO takes extra arguments on Selecionar. The values passed here are
             // the ones these cases use to load row 1.
             ASSERT_EQ(dao.Selecionar(QStringLiteral("1"), QString(), TRegAtivo::atNenhum), 1);
             dao.tab_Desc = desc;
             dao.Salvar();
         },
         QStringLiteral("Alterar Tabulação: a tabulação de sistema não pode ser alterada.")},
        {"status de atendimento", QStringLiteral("<%CAMP>.StatusAtendimento"), QStringLiteral("id_StatusAtendimento"),
         QStringLiteral("sta_Desc"),
         [](TDataModuleConexao *c, const QString &desc) {
             TDaoStatusAtendimento dao(c);
             ASSERT_EQ(dao.Selecionar(QStringLiteral("1"), boNenhum, TRegAtivo::atNenhum), 1);
             dao.sta_Desc = desc;
             dao.Salvar();
         },
         QStringLiteral("Alterar Status Atendimento: o registro de sistema não pode ser alterado.")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.catalogo);
        // The description is read straight from the table rather than through the DAO. For the
        // first case this is "SELECT cat_Desc FROM <%CAMP>.Categoria WHERE id_Categoria = 1".
        const QString ler = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 1").arg(caso.colunaDesc, caso.tabela, caso.colunaId);
        const QString antes = dm->ConsultarValor(ler, QStringLiteral("Teste")).toString();
        QString erro;
        try {
            // Only EErroBanco is caught, so any other exception fails the test outright. The new
            // description comes from unico, built on the RENOMEADA prefix.
            caso.salvar(dm.get(), unico(QStringLiteral("RENOMEADA")));
        } catch (const EErroBanco &e) {
            erro = e.mensagem();
        }
        EXPECT_EQ(erro, caso.mensagem);
        // The row must still hold the description read before the save.
        EXPECT_EQ(dm->ConsultarValor(ler, QStringLiteral("Teste")).toString(), antes);
        // A refused save must not leave a transaction open on the connection.
        EXPECT_EQ(dm->getTransacoesAbertas(), 0);
    }
}
