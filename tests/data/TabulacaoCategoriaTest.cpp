/*
 * Exercises the category data-access object against the database: each test creates rows through
 * the fixture helpers, reads them back through TDaoCategoria, and checks the fields derived from
 * the kind, the order moves, the write-once kind, the refusals on system rows and the deletion
 * rules. Rows get unique descriptions from unico so they can sit beside rows that other test
 * processes add to the same tables. Order checks read ids sorted by cat_Ordem and then cat_Desc
 * through idsEmOrdem. Deletion errors are caught as EErroBanco and compared by their exact message
 * text.
 */
#include "support/PlanilhaTeste.h"

#include "data/tabulation/DaoCategoria.h"
#include "data/tabulation/DaoHistoricoTab.h"
#include "data/tabulation/DaoTabulacao.h"

#include <QMap>

namespace {

using TC = TRegTipoCategoria;

class TabulacaoCategoriaTest : public TTesteLeads
{
protected:
    // Saves a new category of the given kind, always passing on-screen audit and pending success
    // status, and returns the key that Salvar filled in; the first test shows the save may replace
    // those two values depending on the kind.
    int nova(TC tipo, TRegTipoAuditoria auditoria = TRegTipoAuditoria::taudEmTela)
    {
        TDaoCategoria c(dm.get());
        c.cat_Desc = unico(QStringLiteral("CATEGORIA"));
        c.id_TipoCategoria = tipo;
        c.id_TipoAuditoria = auditoria;
        c.id_StatusSucesso = TRegStatusSucesso::ssuPendente;
        c.Salvar();
        return c.id_Categoria;
    }

    // Adds one tabulation under the category with its regrava visibility flag set as asked;
    // CategoriesOfferedInAContext relies on that flag to decide which categories are offered.
    int tabulacao(int idCategoria, bool regrava)
    {
        TDaoTabulacao t(dm.get());
        t.id_Categoria = idCategoria;
        t.tab_Sigla = QStringLiteral("X");
        t.tab_Desc = unico(QStringLiteral("TAB"));
        t.tab_Visivel_Regrava = regrava;
        t.Salvar();
        return t.id_Tabulacao;
    }

    // Every category id in display order; cat_Desc breaks ties so rows sharing an order number
    // still come out in a fixed sequence.
    QList<qint64> emOrdem()
    {
        return idsEmOrdem(*dm, QStringLiteral("<%CAMP>.Categoria"), QStringLiteral("id_Categoria"),
                          QStringLiteral("cat_Ordem, cat_Desc"));
    }

    // Runs Excluir and turns a database error into its message, so an empty result means the
    // deletion raised nothing.
    static QString erroDe(TDaoCategoria &c)
    {
        try {
            c.Excluir();
        } catch (const EErroBanco &e) {
            return e.mensagem();
        }
        return {};
    }
};

// Every case saves the same inputs (on-screen audit, pending status); only the success kind keeps
// them, while the refusal and scheduling kinds come back with none for both.
TEST_F(TabulacaoCategoriaTest, AuditAndSuccessStatusKeptOnlyForSuccesses)
{
    const struct
    {
        TC tipo;
        TRegTipoAuditoria auditoria;
        TRegStatusSucesso status;
    } casos[] = {
        {TC::tcatFinalizadoSucesso, TRegTipoAuditoria::taudEmTela, TRegStatusSucesso::ssuPendente},
        {TC::tcatFinalizadoRecusa, TRegTipoAuditoria::taudNenhum, TRegStatusSucesso::ssuNenhum},
        {TC::tcatAgendamento, TRegTipoAuditoria::taudNenhum, TRegStatusSucesso::ssuNenhum},
    };
    for (const auto &caso : casos) {
        TDaoCategoria c(dm.get());
        // Selecionar returns the row count, so 1 means the new key was found; tcat_Desc is the
        // kind's description, filled in by the select.
        ASSERT_EQ(c.Selecionar(QString::number(nova(caso.tipo))), 1);
        EXPECT_EQ(c.id_TipoAuditoria, caso.auditoria) << int(caso.tipo);
        EXPECT_EQ(c.id_StatusSucesso, caso.status) << int(caso.tipo);
        EXPECT_FALSE(c.tcat_Desc.isEmpty());
    }
}

TEST_F(TabulacaoCategoriaTest, NewCategoryGoesLastAndMovesUpAndDown)
{
    const int a = nova(TC::tcatAgendamento);
    const int b = nova(TC::tcatAgendamento);
    auto lista = emOrdem();
    ASSERT_LT(lista.indexOf(a), lista.indexOf(b));

    // Other test processes add categories of their own meanwhile (even with
    // the same order number), so b may have neighbours between it and a: each
    // move passes one neighbour, and b passes a within as many moves as the
    // list has rows.
    TDaoCategoria c(dm.get());
    // Repeats one move of b until the predicate holds, re-reading the list after each move because
    // setOrdem writes straight to the database; it returns the predicate's final value so the
    // EXPECT fails if the cap runs out.
    const auto moverAte = [&](TOrdemAbaixoAcima ordem, auto chegou) {
        for (qsizetype passo = 0; passo <= lista.size() && !chegou(); ++passo) {
            c.setOrdem(b, ordem);
            lista = emOrdem();
        }
        return chegou();
    };
    EXPECT_TRUE(moverAte(ordAcima, [&] { return lista.indexOf(b) < lista.indexOf(a); }));
    // Starts from where the upward loop left b, so b must pass a again on the way down.
    EXPECT_TRUE(moverAte(ordAbaixo, [&] { return lista.indexOf(a) < lista.indexOf(b); }));
}

// Inside a transaction that is rolled back, so that no other process sees the
// category standing first: moved up it stays first, one order lower, and
// no other row changes; moved down it swaps with the row holding the next order.
TEST_F(TabulacaoCategoriaTest, TheFirstCategoryMovedUpStaysFirstOneLowerAndTouchesNoOtherRow)
{
    // Snapshot of every category's order keyed by id, used to prove that a move touched no row but
    // the one moved.
    const auto ordens = [&] {
        QMap<qint64, int> m;
        TDaoGenerico q(dm.get());
        q.ExecutarQuery(QStringLiteral("SELECT id_Categoria, cat_Ordem FROM <%CAMP>.Categoria"));
        for (q.First(); !q.isEOF(); q.Next())
            m.insert(q.FieldByName(QStringLiteral("id_Categoria")).asInteger(),
                     int(q.FieldByName(QStringLiteral("cat_Ordem")).asInteger()));
        return m;
    };
    dm->StartTransaction();
    const int primeira = nova(TC::tcatAgendamento);
    // Both rows are forced below every existing order, primeira at minimo - 10 and segunda at
    // minimo - 9, so they are the first two rows and one order apart.
    const int minimo = valor(*dm, QStringLiteral("SELECT MIN(cat_Ordem) FROM <%CAMP>.Categoria")).toInt();
    executar(*dm, QStringLiteral("UPDATE <%CAMP>.Categoria SET cat_Ordem = %1 WHERE id_Categoria = %2")
                      .arg(minimo - 10)
                      .arg(primeira));
    const int segunda = nova(TC::tcatAgendamento);
    executar(*dm, QStringLiteral("UPDATE <%CAMP>.Categoria SET cat_Ordem = %1 WHERE id_Categoria = %2")
                      .arg(minimo - 9)
                      .arg(segunda));
    auto antes = ordens();

    TDaoCategoria c(dm.get());
    c.setOrdem(primeira, ordAcima);
    auto depois = ordens();
    // With no row above it, moving up lowers primeira's own order by one, from minimo - 10 to
    // minimo - 11, instead of swapping with a neighbour.
    EXPECT_EQ(depois.value(primeira), minimo - 11);
    depois.remove(primeira);
    antes.remove(primeira);
    // With primeira dropped from both snapshots, the maps must match exactly: no other order
    // changed.
    EXPECT_EQ(depois, antes);
    EXPECT_EQ(emOrdem().value(0), primeira);

    c.setOrdem(primeira, ordAbaixo); // back to minimo - 10: no partner
    c.setOrdem(primeira, ordAbaixo); // takes minimo - 9 from the second
    // For example, with minimo 5 primeira goes -6, then -5, then -4, and segunda, which held -4,
    // receives -5, so the two rows trade places.
    EXPECT_EQ(ordens().value(primeira), minimo - 9);
    EXPECT_EQ(ordens().value(segunda), minimo - 10);
    EXPECT_EQ(emOrdem().mid(0, 2), (QList<qint64>{segunda, primeira}));
    // RollBack undoes the inserts and order changes; the count of open transactions must be back
    // to zero for the fixture.
    dm->RollBack();
    EXPECT_EQ(dm->getTransacoesAbertas(), 0);
}

// The kind is chosen once: a save of an existing category keeps it; a system
// category is never changed.
TEST_F(TabulacaoCategoriaTest, TheKindIsWrittenOnInsertOnlyAndSystemRowsAreRefused)
{
    const int id = nova(TC::tcatAgendamento);
    TDaoCategoria c(dm.get());
    ASSERT_EQ(c.Selecionar(QString::number(id)), 1);
    // A changed kind plus a changed description: after Salvar and a re-read, only the description
    // is stored.
    c.id_TipoCategoria = TC::tcatFinalizadoRecusa;
    c.cat_Desc = c.cat_Desc + QStringLiteral(" 2");
    c.Salvar();
    ASSERT_EQ(c.Selecionar(QString::number(id)), 1);
    EXPECT_EQ(c.id_TipoCategoria, TC::tcatAgendamento);
    EXPECT_TRUE(c.cat_Desc.endsWith(QStringLiteral(" 2")));

    // Without a key: every category, system ones too.
    EXPECT_GT(c.Selecionar(QString()), 1);
    // Key 1 is a system category, and the unfiltered select returns it together with the new one.
    EXPECT_TRUE(c.Locate(QStringLiteral("id_Categoria"), 1));
    EXPECT_TRUE(c.Locate(QStringLiteral("id_Categoria"), id));

    // Reads system row 1 and tries to save it; the exception must come from Salvar, and the query
    // afterwards confirms the stored description is unchanged.
    ASSERT_EQ(c.Selecionar(QStringLiteral("1")), 1);
    const QString desc = c.cat_Desc;
    c.cat_Desc = QStringLiteral("OUTRA");
    try {
        c.Salvar();
        ADD_FAILURE() << "a system category was saved";
    } catch (const EErroBanco &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Alterar Categoria: a categoria de sistema não pode ser alterada."));
    }
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT cat_Desc FROM <%CAMP>.Categoria WHERE id_Categoria = 1")).toString(), desc);
}

TEST_F(TabulacaoCategoriaTest, CategoriesOfferedInAContext)
{
    const int comRegrava = nova(TC::tcatAgendamento);
    const int semRegrava = nova(TC::tcatAgendamento);
    tabulacao(comRegrava, true);
    tabulacao(semRegrava, false);
    TDaoCategoria c(dm.get());
    // With only the last of the four flags set, the test expects only categories owning a
    // tabulation with tab_Visivel_Regrava, so system category 1 is left out, and with all four
    // flags false nothing is returned.
    c.Selecionar(false, false, false, true);
    EXPECT_TRUE(c.Locate(QStringLiteral("id_Categoria"), comRegrava));
    EXPECT_FALSE(c.Locate(QStringLiteral("id_Categoria"), semRegrava));
    EXPECT_FALSE(c.Locate(QStringLiteral("id_Categoria"), 1));
    EXPECT_EQ(c.Selecionar(false, false, false, false), 0);
}

TEST_F(TabulacaoCategoriaTest, DeletionTakesItsTabulationsOrNothing)
{
    TDaoCategoria c(dm.get());
    ASSERT_EQ(c.Selecionar(QStringLiteral("1")), 1);
    // System category 1 is refused, with the message spelt exactly as the code produces it.
    EXPECT_EQ(erroDe(c), QStringLiteral("Excluir Categoria: a cateogira de sistema não pode ser excluída."));

    const int livre = nova(TC::tcatFinalizadoRecusa);
    tabulacao(livre, false);
    ASSERT_EQ(c.Selecionar(QString::number(livre)), 1);
    // A category whose only tabulation has no history is deleted together with it, with no error.
    EXPECT_EQ(erroDe(c), QString());
    EXPECT_EQ(c.Selecionar(QString::number(livre)), 0);

    const int usada = nova(TC::tcatFinalizadoRecusa);
    const int livreDela = tabulacao(usada, false);
    const int usadaDela = tabulacao(usada, false);
    // A history entry for usadaDela puts one of usada's tabulations in use.
    TDaoHistoricoTab(dm.get()).IncluirNovaTabulacao(TRegOrigemTabulacao::otabUsuarioOperador, lead(), idOperador,
                                                    idOperador, usadaDela, TRegTipoAgenda::taFinalizado, {},
                                                    TRegTemperaturaLead::tplNenhum, TRegStatusSucesso::ssuNenhum);
    ASSERT_EQ(c.Selecionar(QString::number(usada)), 1);
    EXPECT_EQ(erroDe(c), QStringLiteral("Não foi possível excluir esta categoria. Uma ou mais tabulação esta sendo "
                                        "utilizado pelo sistema."));
    // The refused deletion also leaves the unused livreDela in place, so deletion removes
    // everything or nothing, and no transaction stays open.
    EXPECT_EQ(TDaoTabulacao(dm.get()).Selecionar(QString::number(livreDela), {}, TRegAtivo::atNenhum), 1);
    EXPECT_EQ(dm->getTransacoesAbertas(), 0);
}

} // namespace
