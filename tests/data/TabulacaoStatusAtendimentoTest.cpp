#include "support/PlanilhaTeste.h"

#include "data/tabulation/DaoStatusAtendimento.h"

namespace {

class TabulacaoStatusAtendimentoTest : public TTesteLeads
{
protected:
    int novo(TRegAtivo ativo = TRegAtivo::atAtivo)
    {
        TDaoStatusAtendimento s(dm.get());
        s.sta_Desc = unico(QStringLiteral("STATUS"));
        s.id_TipoStatusAtendimento = TRegTipoStatusAtendimento::tsaContatoDecisor;
        s.sta_PriorizarTelefone = true;
        s.id_Ativo = ativo;
        s.Salvar();
        return s.id_StatusAtendimento;
    }

    QList<qint64> emOrdem()
    {
        return idsEmOrdem(*dm, QStringLiteral("<%CAMP>.StatusAtendimento"), QStringLiteral("id_StatusAtendimento"),
                          QStringLiteral("sta_Ordem, sta_Desc"), QStringLiteral("sta_Sistema = 'N'"));
    }

    static QString erroDe(TDaoStatusAtendimento &s)
    {
        try {
            s.Excluir();
        } catch (const EErroBanco &e) {
            return e.mensagem();
        }
        return {};
    }
};

TEST_F(TabulacaoStatusAtendimentoTest, SavedReadBackAndFilteredBySystemAndActivity)
{
    const int id = novo(TRegAtivo::atInativo);
    TDaoStatusAtendimento s(dm.get());
    ASSERT_EQ(s.Selecionar(QString::number(id), boFalse, TRegAtivo::atInativo), 1);
    EXPECT_TRUE(s.sta_PriorizarTelefone);
    EXPECT_FALSE(s.sta_ReiniciarTentativas);
    EXPECT_EQ(s.id_TipoStatusAtendimento, TRegTipoStatusAtendimento::tsaContatoDecisor);
    EXPECT_FALSE(s.tps_Desc.isEmpty());
    EXPECT_EQ(s.Selecionar(QString::number(id), boTrue, TRegAtivo::atNenhum), 0);
    EXPECT_EQ(s.Selecionar(QString::number(id), boNenhum, TRegAtivo::atAtivo), 0);
    EXPECT_EQ(s.Selecionar(QStringLiteral("1"), boTrue, TRegAtivo::atNenhum), 1);
}

TEST_F(TabulacaoStatusAtendimentoTest, NewStatusGoesLastAndMovesUpAndDown)
{
    const int a = novo();
    const int b = novo();
    auto lista = emOrdem();
    ASSERT_LT(lista.indexOf(a), lista.indexOf(b));
    const qint64 acima = lista.value(lista.indexOf(b) - 1);

    TDaoStatusAtendimento s(dm.get());
    s.setOrdemAcima(b);
    lista = emOrdem();
    EXPECT_LT(lista.indexOf(b), lista.indexOf(acima));
    s.setOrdemAbaixo(b);
    lista = emOrdem();
    EXPECT_LT(lista.indexOf(acima), lista.indexOf(b));
}

TEST_F(TabulacaoStatusAtendimentoTest, DeletionRefusesSystemRowsAndRowsInUse)
{
    TDaoStatusAtendimento s(dm.get());
    ASSERT_EQ(s.Selecionar(QStringLiteral("1"), boNenhum, TRegAtivo::atNenhum), 1);
    EXPECT_EQ(erroDe(s), QStringLiteral("Excluir Status Atendimento: o status de sistema não pode ser excluído."));

    const int usado = novo();
    const qint64 idPlanilha = lead();
    executar(*dm, QStringLiteral("UPDATE <%CAMP>.R_TelefonePlanilha SET id_StatusAtendimento = %1 WHERE id_Planilha = %2")
                      .arg(usado)
                      .arg(idPlanilha));
    ASSERT_EQ(s.Selecionar(QString::number(usado), boNenhum, TRegAtivo::atNenhum), 1);
    EXPECT_EQ(erroDe(s), QStringLiteral("Não foi possível excluir este status de atendimento. O registro esta sendo "
                                        "utilizado pelo sistema.\r\rDica: você pode INATIVAR o registro."));

    const int livre = novo();
    ASSERT_EQ(s.Selecionar(QString::number(livre), boNenhum, TRegAtivo::atNenhum), 1);
    EXPECT_EQ(erroDe(s), QString());
    EXPECT_EQ(s.Selecionar(QString::number(livre), boNenhum, TRegAtivo::atNenhum), 0);
}

} // namespace
