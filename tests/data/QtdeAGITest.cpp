#include "support/PlanilhaTeste.h"

#include "data/tabulation/DaoHistoricoTab.h"
#include "data/users/DaoUsuario.h"

namespace {

class QtdeAGITest : public TTesteLeads
{
protected:
    // A lead of the lot whose current row is by `idUsuario` with that kind.
    qint64 leadCom(int lote, int idUsuario, TRegTipoAgenda tipo)
    {
        const qint64 id = novoLead(*dm, lote, idOperador, unico(QStringLiteral("Cliente")));
        tabular(id, idUsuario, tipo);
        return id;
    }

    void tabular(qint64 idPlanilha, int idUsuario, TRegTipoAgenda tipo)
    {
        TDaoHistoricoTab(dm.get()).IncluirNovaTabulacao(TRegOrigemTabulacao::otabUsuarioOperador, idPlanilha,
                                                        idUsuario, idUsuario, 1, tipo,
                                                        QDateTime::currentDateTime().addDays(1),
                                                        TRegTemperaturaLead::tplNenhum, TRegStatusSucesso::ssuNenhum);
    }

    int qtde() { return TDaoUsuario(dm.get()).getQtdeAGI(idOperador); }
};

} // namespace

TEST_F(QtdeAGITest, CountsTheOperatorsPendingIndividualCallbacks)
{
    EXPECT_EQ(qtde(), 0);
    const int outro = novoUsuario(*dm, unico(QStringLiteral("Outro")));
    using T = TRegTipoAgenda;

    leadCom(idLote, idOperador, T::taAgendaIndividual);
    EXPECT_EQ(qtde(), 1);

    // Not counted: a group callback, another operator's callback, a callback
    // that a later tabulation replaced, a lead that is blocked, a lead of an
    // inactive lot and one of a lot whose period is over.
    leadCom(idLote, idOperador, T::taAgendaGrupo);
    leadCom(idLote, outro, T::taAgendaIndividual);
    tabular(leadCom(idLote, idOperador, T::taAgendaIndividual), idOperador, T::taAgendaGrupo);
    const qint64 bloqueado = leadCom(idLote, idOperador, T::taAgendaIndividual);
    executar(*dm, QStringLiteral("UPDATE <%CAMP>.Planilha SET id_SituacaoPlanilha = 3 WHERE id_Planilha = %1").arg(bloqueado));
    const int inativo = novoLote(*dm);
    leadCom(inativo, idOperador, T::taAgendaIndividual);
    executar(*dm, QStringLiteral("UPDATE <%CAMP>.Lote SET id_Ativo = 2 WHERE id_Lote = %1").arg(inativo));
    const int vencido = novoLote(*dm);
    leadCom(vencido, idOperador, T::taAgendaIndividual);
    executar(*dm, QStringLiteral("UPDATE <%CAMP>.Lote SET lot_Fim = SYSDATE() - INTERVAL 1 HOUR WHERE id_Lote = %1")
                      .arg(vencido));
    EXPECT_EQ(qtde(), 1);

    // Another operator's callback handed over to this one counts.
    const qint64 repassado = leadCom(idLote, outro, T::taAgendaIndividual);
    tabular(repassado, idOperador, T::taAgendaIndividual);
    EXPECT_EQ(qtde(), 2);
}
