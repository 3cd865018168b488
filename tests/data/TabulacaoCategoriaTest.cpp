#include "support/PlanilhaTeste.h"

#include "data/tabulation/DaoCategoria.h"
#include "data/tabulation/DaoHistoricoTab.h"
#include "data/tabulation/DaoTabulacao.h"

namespace {

using TC = TRegTipoCategoria;

class TabulacaoCategoriaTest : public TTesteLeads
{
protected:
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

    QList<qint64> emOrdem()
    {
        return idsEmOrdem(*dm, QStringLiteral("<%CAMP>.Categoria"), QStringLiteral("id_Categoria"),
                          QStringLiteral("cat_Ordem, cat_Desc"));
    }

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
    const auto moverAte = [&](TOrdemAbaixoAcima ordem, auto chegou) {
        for (qsizetype passo = 0; passo <= lista.size() && !chegou(); ++passo) {
            c.setOrdem(b, ordem);
            lista = emOrdem();
        }
        return chegou();
    };
    EXPECT_TRUE(moverAte(ordAcima, [&] { return lista.indexOf(b) < lista.indexOf(a); }));
    EXPECT_TRUE(moverAte(ordAbaixo, [&] { return lista.indexOf(a) < lista.indexOf(b); }));
}

TEST_F(TabulacaoCategoriaTest, CategoriesOfferedInAContext)
{
    const int comRegrava = nova(TC::tcatAgendamento);
    const int semRegrava = nova(TC::tcatAgendamento);
    tabulacao(comRegrava, true);
    tabulacao(semRegrava, false);
    TDaoCategoria c(dm.get());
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
    EXPECT_EQ(erroDe(c), QStringLiteral("Excluir Categoria: a cateogira de sistema não pode ser excluída."));

    const int livre = nova(TC::tcatFinalizadoRecusa);
    tabulacao(livre, false);
    ASSERT_EQ(c.Selecionar(QString::number(livre)), 1);
    EXPECT_EQ(erroDe(c), QString());
    EXPECT_EQ(c.Selecionar(QString::number(livre)), 0);

    const int usada = nova(TC::tcatFinalizadoRecusa);
    const int livreDela = tabulacao(usada, false);
    const int usadaDela = tabulacao(usada, false);
    TDaoHistoricoTab(dm.get()).IncluirNovaTabulacao(TRegOrigemTabulacao::otabUsuarioOperador, lead(), idOperador,
                                                    idOperador, usadaDela, TRegTipoAgenda::taFinalizado, {},
                                                    TRegTemperaturaLead::tplNenhum, TRegStatusSucesso::ssuNenhum);
    ASSERT_EQ(c.Selecionar(QString::number(usada)), 1);
    EXPECT_EQ(erroDe(c), QStringLiteral("Não foi possível excluir esta categoria. Uma ou mais tabulação esta sendo "
                                        "utilizado pelo sistema."));
    EXPECT_EQ(TDaoTabulacao(dm.get()).Selecionar(QString::number(livreDela), {}, TRegAtivo::atNenhum), 1);
    EXPECT_EQ(dm->getTransacoesAbertas(), 0);
}

} // namespace
