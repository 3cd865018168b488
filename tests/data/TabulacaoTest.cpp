/*
 * Tests the tabulation data-access object: the round trip of a saved row with its joined category
 * texts, the context filters that decide which tabulations are offered, the filter by category
 * kind and system variant, and the deletion rules. SetUp makes two fresh categories and four
 * tabulations that differ in visibility, schedule kind and activity. Each query result is then
 * narrowed by chaves to those four keys plus system tabulations 2 and 18, so rows from other
 * processes and other system rows never affect the expected sets.
 */
#include "support/PlanilhaTeste.h"

#include "data/tabulation/DaoHistoricoTab.h"
#include "data/tabulation/DaoTabulacao.h"

#include <QSet>

namespace {

using TA = TRegTipoAgenda;
using TC = TRegTipoCategoria;

// Each test works in a category kind of its own creation, so its rows are
// told apart from other processes' by category.
class TabulacaoTest : public TTesteLeads
{
protected:
    // Returns early if the base fixture skipped or failed, leaving every key at 0.
    void SetUp() override
    {
        TTesteLeads::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Categories are inserted by plain SQL with a raw kind number; the expectations below
        // treat idAgenda's kind as tcatAgendamento and idRecusa's as tcatFinalizadoRecusa.
        idAgenda = categoria(1);
        idRecusa = categoria(12);
        // Arguments: category, sigla, visible on import, visible on inbound, schedule kind;
        // inativa is the only inactive row.
        retornar = nova(idAgenda, QStringLiteral("RET"), true, false, TA::taAgendaIndividual);
        semAgenda = nova(idAgenda, QStringLiteral("SEM"), true, true, TA::taNenhum);
        recusa = nova(idRecusa, QStringLiteral("REC"), false, true, TA::taNenhum);
        inativa = nova(idRecusa, QStringLiteral("INA"), true, true, TA::taNenhum, TRegAtivo::atInativo);
    }

    // Returns the key that inserir reports for the new row.
    int categoria(int tipo)
    {
        return int(inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Categoria (cat_Desc, id_TipoCategoria)"
                                               " VALUES ('%1', %2)")
                                    .arg(unico(QStringLiteral("CAT")))
                                    .arg(tipo)));
    }

    int nova(int idCategoria, const QString &sigla, bool importado, bool receptivo, TA tipo,
             TRegAtivo ativo = TRegAtivo::atAtivo)
    {
        TDaoTabulacao t(dm.get());
        t.id_Categoria = idCategoria;
        t.tab_Sigla = sigla;
        t.tab_Desc = unico(sigla);
        t.tab_Visivel_Importado = importado;
        t.tab_Visivel_Receptivo = receptivo;
        t.id_TipoAgenda = tipo;
        t.id_Ativo = ativo;
        t.Salvar();
        return t.id_Tabulacao;
    }

    // The keys found, limited to this test's categories and the given system rows.
    static QSet<int> chaves(TDaoTabulacao &t, const QSet<int> &universo)
    {
        QSet<int> s;
        for (t.First(); !t.isEOF(); t.Next())
            if (universo.contains(t.id_Tabulacao))
                s << t.id_Tabulacao;
        return s;
    }

    // Includes inativa, yet no filtered case expects it, so these selects must leave inactive
    // tabulations out.
    QSet<int> minhas() const { return {retornar, semAgenda, recusa, inativa, 2, 18}; }

    int idAgenda = 0, idRecusa = 0;
    int retornar = 0, semAgenda = 0, recusa = 0, inativa = 0;
};

TEST_F(TabulacaoTest, SavedRowReadBackWithItsCategoryTexts)
{
    TDaoTabulacao t(dm.get());
    ASSERT_EQ(t.Selecionar(QString::number(retornar), {}, TRegAtivo::atNenhum), 1);
    EXPECT_EQ(t.id_TipoAgenda, TA::taAgendaIndividual);
    EXPECT_EQ(t.id_TipoCategoria, TC::tcatAgendamento);
    EXPECT_TRUE(t.tab_Visivel_Importado);
    EXPECT_FALSE(t.tab_Visivel_Receptivo);
    // TAB_DESC_GERAL joins sigla and description, and DESC_GERAL joins category and tabulation
    // descriptions, both with " - ".
    EXPECT_EQ(t.TAB_DESC_GERAL, QStringLiteral("RET - ") + t.tab_Desc);
    EXPECT_EQ(t.DESC_GERAL, t.cat_Desc + QStringLiteral(" - ") + t.tab_Desc);

    t.tab_Visivel_Receptivo = true;
    t.id_TipoAgenda = TA::taNenhum;
    t.Salvar();
    // Reading back with atAtivo confirms that the inbound visibility and the schedule kind were
    // both saved.
    ASSERT_EQ(t.Selecionar(QString::number(retornar), {}, TRegAtivo::atAtivo), 1);
    EXPECT_TRUE(t.tab_Visivel_Receptivo);
    EXPECT_EQ(t.id_TipoAgenda, TA::taNenhum);

    // The second argument filters by category: key -1 gives nothing, and idRecusa with atInativo
    // gives only inativa.
    EXPECT_EQ(t.Selecionar(QStringLiteral("-1"), QStringLiteral("-1"), TRegAtivo::atNenhum), 0);
    EXPECT_EQ(t.Selecionar({}, QString::number(idRecusa), TRegAtivo::atInativo), 1);
}

TEST_F(TabulacaoTest, OfferedTabulationsByContextKindAndCategory)
{
    struct Caso
    {
        const char *nome;
        TQueryBoolean importado, receptivo;
        TSetRegTipoAgendas tipos;
        TQueryBoolean finalizado;
        TSetRegTiposCategoria categorias;
        QSet<int> esperado;
    };
    // Each case sets one filter and leaves the rest at boNenhum or empty, so the expected set
    // shows that filter alone; for example, receptivo boFalse keeps only retornar, the one saved
    // with inbound visibility off.
    const Caso casos[] = {
        {"import context", boTrue, boNenhum, {}, boNenhum, {}, {retornar, semAgenda}},
        {"not offered to inbound", boNenhum, boFalse, {}, boNenhum, {}, {retornar}},
        {"schedule kind imposed", boNenhum, boNenhum, {TA::taAgendaIndividual}, boNenhum, {}, {retornar}},
        {"no kind imposed", boNenhum, boNenhum, {TA::taNenhum}, boNenhum, {}, {semAgenda, recusa}},
        {"finishing only", boNenhum, boNenhum, {}, boTrue, {}, {recusa}},
        {"scheduling only", boNenhum, boNenhum, {}, boFalse, {}, {retornar, semAgenda}},
        {"category kinds", boNenhum, boNenhum, {}, boNenhum, {TC::tcatFinalizadoRecusa}, {recusa}},
    };
    for (const Caso &c : casos) {
        TDaoTabulacao t(dm.get());
        // Arguments in order: importado, receptivo, two flags left at boNenhum, schedule kinds,
        // finalizado, category kinds, category key.
        t.Selecionar(c.importado, c.receptivo, boNenhum, boNenhum, c.tipos, c.finalizado, c.categorias, {});
        EXPECT_EQ(chaves(t, minhas()), c.esperado) << c.nome;
    }
    TDaoTabulacao t(dm.get());
    // The category key alone returns recusa only, since inativa is inactive.
    t.Selecionar(boNenhum, boNenhum, boNenhum, boNenhum, {}, boNenhum, {}, QString::number(idRecusa));
    EXPECT_EQ(chaves(t, minhas()), QSet<int>{recusa});
}

TEST_F(TabulacaoTest, SystemTabulationsByKindVariant)
{
    struct Caso
    {
        TC tipo;
        TRegTabulacaoEspec sistema;
        QSet<int> esperado;
    };
    // With no filters both system rows appear; the scheduling kind keeps only 2, tabOutros drops
    // both, and tabSemTelefoneDiscar keeps only 18.
    const Caso casos[] = {
        {TC::tcatNenhum, TRegTabulacaoEspec::tabNenhum, {retornar, semAgenda, recusa, 2, 18}},
        {TC::tcatAgendamento, TRegTabulacaoEspec::tabNenhum, {retornar, semAgenda, 2}},
        {TC::tcatNenhum, TRegTabulacaoEspec::tabOutros, {retornar, semAgenda, recusa}},
        {TC::tcatNenhum, TRegTabulacaoEspec::tabSemTelefoneDiscar, {retornar, semAgenda, recusa, 18}},
    };
    for (const Caso &c : casos) {
        TDaoTabulacao t(dm.get());
        t.Selecionar(boNenhum, boNenhum, boNenhum, boNenhum, {}, boNenhum, c.tipo, c.sistema);
        EXPECT_EQ(chaves(t, minhas()), c.esperado) << int(c.sistema);
    }
}

TEST_F(TabulacaoTest, DeletionRefusesSystemRowsAndRowsInUse)
{
    TDaoTabulacao t(dm.get());
    // Tabulation 2 is a system row, so its deletion must throw.
    ASSERT_EQ(t.Selecionar(QStringLiteral("2"), {}, TRegAtivo::atNenhum), 1);
    try {
        t.Excluir();
        FAIL();
    } catch (const EErroBanco &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Excluir Tabulação: a tabulação de sistema não pode ser excluída."));
    }

    const qint64 idPlanilha = lead();
    // A history entry for recusa puts it in use.
    TDaoHistoricoTab(dm.get()).IncluirNovaTabulacao(TRegOrigemTabulacao::otabUsuarioOperador, idPlanilha, idOperador,
                                                    idOperador, recusa, TA::taFinalizado, {},
                                                    TRegTemperaturaLead::tplNenhum, TRegStatusSucesso::ssuNenhum);
    ASSERT_EQ(t.Selecionar(QString::number(recusa), {}, TRegAtivo::atNenhum), 1);
    try {
        t.Excluir();
        FAIL();
    } catch (const EErroBanco &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Não foi possível excluir esta tabulação. O registro esta sendo "
                                               "utilizado pelo sistema.\r\rDica: você pode INATIVAR o registro."));
    }

    ASSERT_EQ(t.Selecionar(QString::number(inativa), {}, TRegAtivo::atNenhum), 1);
    // inativa has no history, so it is deleted and Excluir returns true.
    EXPECT_TRUE(t.Excluir());
    EXPECT_EQ(t.Selecionar(QString::number(inativa), {}, TRegAtivo::atNenhum), 0);
}

} // namespace
