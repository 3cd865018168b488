#include "support/PlanilhaTeste.h"

#include "data/tabulation/DaoHistoricoTab.h"
#include "support/ImpressaoQt.h"
#include "data/users/DaoUsuario.h"

#include <algorithm>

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

    void tabular(qint64 idPlanilha, int idUsuario, TRegTipoAgenda tipo, int idTabulacao = 1)
    {
        TDaoHistoricoTab(dm.get()).IncluirNovaTabulacao(TRegOrigemTabulacao::otabUsuarioOperador, idPlanilha,
                                                        idUsuario, idUsuario, idTabulacao, tipo,
                                                        QDateTime::currentDateTime().addDays(1),
                                                        TRegTemperaturaLead::tplNenhum, TRegStatusSucesso::ssuNenhum);
    }

    int qtde() { return TDaoUsuario(dm.get()).getQtdeAGI(idOperador); }

    void situacao(qint64 idPlanilha, int idSituacao)
    {
        executar(*dm, QStringLiteral("UPDATE <%CAMP>.Planilha SET id_SituacaoPlanilha = %1 WHERE id_Planilha = %2")
                          .arg(idSituacao)
                          .arg(idPlanilha));
    }

    // Lots that are no longer or not yet available: inactive, over, not begun.
    QList<int> lotesIndisponiveis()
    {
        const int inativo = novoLote(*dm), vencido = novoLote(*dm), futuro = novoLote(*dm);
        executar(*dm, QStringLiteral("UPDATE <%CAMP>.Lote SET id_Ativo = 2 WHERE id_Lote = %1;"
                                     "UPDATE <%CAMP>.Lote SET lot_Fim = SYSDATE() - INTERVAL 1 HOUR WHERE id_Lote = %2;"
                                     "UPDATE <%CAMP>.Lote SET lot_Inicio = SYSDATE() + INTERVAL 1 HOUR WHERE id_Lote = %3")
                          .arg(inativo)
                          .arg(vencido)
                          .arg(futuro));
        return {inativo, vencido, futuro};
    }

    // Callbacks of the operator that no individual-callback summary counts:
    // a group callback, a callback a later tabulation replaced, a
    // discontinued lead and one in each unavailable lot.
    void foraDosResumos(int idUsuario)
    {
        using T = TRegTipoAgenda;
        leadCom(idLote, idUsuario, T::taAgendaGrupo);
        tabular(leadCom(idLote, idUsuario, T::taAgendaIndividual), idUsuario, T::taAgendaGrupo);
        situacao(leadCom(idLote, idUsuario, T::taAgendaIndividual), 4);
        for (int lote : lotesIndisponiveis())
            leadCom(lote, idUsuario, T::taAgendaIndividual);
    }

    // A link of the user to the leads' campaign (1) with a profile of its own.
    void vincular(int idUsuario, bool principal)
    {
        if (idPerfil == 0)
            idPerfil = int(inserir(*dm, QStringLiteral("INSERT INTO <%DOM>.PERFIL (per_Desc, per_Operador) VALUES ('%1', 'S')")
                                            .arg(unico(QStringLiteral("PERFIL")))));
        executar(*dm, QStringLiteral("INSERT INTO <%DOM>.R_USUARIOCAMPANHA (id_Usuario, id_Campanha, usc_Principal, id_Perfil)"
                                     " VALUES (%1, 1, '%2', %3)")
                          .arg(idUsuario)
                          .arg(principal ? QStringLiteral("S") : QStringLiteral("N"))
                          .arg(idPerfil));
    }

    // Each row as "col|col|...", nulls as "-".
    static QStringList linhas(TDAO &dao, const QStringList &colunas)
    {
        QStringList r;
        for (dao.First(); !dao.isEOF(); dao.Next()) {
            QStringList valores;
            for (const QString &c : colunas) {
                const TCampo campo = dao.FieldByName(c);
                valores << (campo.isNull() ? QStringLiteral("-") : campo.asString());
            }
            r << valores.join(QLatin1Char('|'));
        }
        return r;
    }

    int idPerfil = 0;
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

// Totals per operator: only the current individual callbacks of active or
// blocked leads in available lots; the campaign link's flag only for users
// that are active; ordered by name; one operator when asked.
TEST_F(QtdeAGITest, OperatorTotalsCountAvailableIndividualCallbacksPerOperatorByName)
{
    using T = TRegTipoAgenda;
    const QString nomeA = unico(QStringLiteral("AGI A")), nomeB = unico(QStringLiteral("AGI B")),
                  nomeC = unico(QStringLiteral("AGI C"));
    const int a = novoUsuario(*dm, nomeA), b = novoUsuario(*dm, nomeB), c = novoUsuario(*dm, nomeC);
    const int semAGI = novoUsuario(*dm, unico(QStringLiteral("AGI D")));
    vincular(a, true);
    vincular(c, false);
    executar(*dm, QStringLiteral("UPDATE <%DOM>.USUARIO SET id_Ativo = 2 WHERE id_Usuario = %1").arg(c));

    leadCom(idLote, a, T::taAgendaIndividual);
    leadCom(idLote, a, T::taAgendaIndividual);
    situacao(leadCom(idLote, a, T::taAgendaIndividual), 3);
    foraDosResumos(a);
    leadCom(idLote, b, T::taAgendaIndividual);
    leadCom(idLote, c, T::taAgendaIndividual);
    foraDosResumos(semAGI);

    const QStringList colunas{QStringLiteral("id_Usuario"), QStringLiteral("usu_Nome"), QStringLiteral("usc_Principal"),
                              QStringLiteral("QTDE_AGI")};
    const QString linhaA = QStringLiteral("%1|%2|S|3").arg(a).arg(nomeA);
    const QString linhaB = QStringLiteral("%1|%2|-|1").arg(b).arg(nomeB);
    const QString linhaC = QStringLiteral("%1|%2|-|1").arg(c).arg(nomeC);

    TDaoPlanilha planilha(dm.get());
    auto um = planilha.getDaoOperadorAGITotal(QString::number(a));
    EXPECT_EQ(linhas(*um, colunas), QStringList{linhaA});

    // Every operator: the other processes' operators come and go, so only
    // these are looked at, in the order they come.
    auto todos = planilha.getDaoOperadorAGITotal({});
    QStringList meus;
    for (const QString &l : linhas(*todos, colunas))
        for (int id : {a, b, c, semAGI})
            if (l.startsWith(QString::number(id) + QLatin1Char('|')))
                meus << l;
    EXPECT_EQ(meus, (QStringList{linhaA, linhaB, linhaC}));

    // A filter that is not a number finds nothing (it never reaches the SQL).
    for (const QString &filtro : {QStringLiteral("abc"), QStringLiteral("%1 OR 1 = 1").arg(a)})
        EXPECT_EQ(planilha.getDaoOperadorAGITotal(filtro)->RecordCount(), 0) << filtro.toStdString();
}

// The operator's callbacks per lot, schedule kind and tabulation: newest lot
// first, then the category's order and the tabulation's text.
TEST_F(QtdeAGITest, LeadSummaryGroupsPerLotKindAndTabulationInItsOrder)
{
    using T = TRegTipoAgenda;
    const int outro = novoUsuario(*dm, unico(QStringLiteral("Outro")));
    const int antigo = novoLote(*dm), novo = novoLote(*dm);
    executar(*dm, QStringLiteral("UPDATE <%CAMP>.Lote SET lot_Data = SYSDATE() - INTERVAL 2 DAY WHERE id_Lote = %1")
                      .arg(antigo));
    auto categoria = [&](int ordem) {
        return int(inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Categoria (cat_Desc, cat_Ordem, id_TipoCategoria)"
                                               " VALUES ('%1', %2, 1)")
                                    .arg(unico(QStringLiteral("CAT")))
                                    .arg(ordem)));
    };
    const int primeira = categoria(1), segunda = categoria(2);
    const QString sufixo = unico({});
    auto tabulacao = [&](int idCategoria, const QString &desc) {
        return int(inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Tabulacao (id_Categoria, tab_Sigla, tab_Desc)"
                                               " VALUES (%1, 'AG', '%2')")
                               .arg(idCategoria)
                               .arg(desc + sufixo)));
    };
    const int tabB1 = tabulacao(primeira, QStringLiteral("B")), tabA1 = tabulacao(primeira, QStringLiteral("A")),
              tabA2 = tabulacao(segunda, QStringLiteral("A"));
    auto agi = [&](int lote, int idUsuario, int idTabulacao, T tipo = T::taAgendaIndividual) {
        tabular(leadCom(lote, idUsuario, T::taNovo), idUsuario, tipo, idTabulacao);
    };
    agi(novo, idOperador, tabB1);
    agi(novo, idOperador, tabB1);
    agi(novo, idOperador, tabA2);
    agi(novo, idOperador, tabA1);
    agi(antigo, idOperador, tabB1);
    agi(novo, outro, tabB1);
    agi(novo, idOperador, tabB1, T::taAgendaGrupo);

    const QString descNovo = valor(*dm, QStringLiteral("SELECT CONCAT(DATE_FORMAT(lot_Data, '%d/%m/%Y'), ' - ', lot_Desc)"
                                                      " FROM <%CAMP>.Lote WHERE id_Lote = %1").arg(novo)).toString();
    const QString descAntigo = valor(*dm, QStringLiteral("SELECT CONCAT(DATE_FORMAT(lot_Data, '%d/%m/%Y'), ' - ', lot_Desc)"
                                                        " FROM <%CAMP>.Lote WHERE id_Lote = %1").arg(antigo)).toString();
    const QStringList colunas{QStringLiteral("id_Lote"), QStringLiteral("LOTE_DESC_GERAL"), QStringLiteral("age_Desc"),
                              QStringLiteral("TAB_DESC_GERAL"), QStringLiteral("QTDE")};
    auto linha = [&](int lote, const QString &descLote, const QString &desc, int qtde) {
        return QStringLiteral("%1|%2|AGENDA INDIVIDUAL|AG - %3|%4").arg(lote).arg(descLote, desc + sufixo).arg(qtde);
    };

    TDaoPlanilha planilha(dm.get());
    auto resumo = planilha.getDaoResumoLeadsAGI(QString::number(idOperador));
    EXPECT_EQ(linhas(*resumo, colunas),
              (QStringList{linha(novo, descNovo, QStringLiteral("A"), 1), linha(novo, descNovo, QStringLiteral("B"), 2),
                           linha(novo, descNovo, QStringLiteral("A"), 1), linha(antigo, descAntigo, QStringLiteral("B"), 1)}));
    EXPECT_EQ(resumo->getDataSet()->getQtdeColunas(), colunas.size());

    // Every operator: the other operator's callback joins the same group.
    auto todos = planilha.getDaoResumoLeadsAGI({});
    QStringList meus;
    for (const QString &l : linhas(*todos, colunas))
        if (l.startsWith(QString::number(novo) + QLatin1Char('|')) || l.startsWith(QString::number(antigo) + QLatin1Char('|')))
            meus << l;
    EXPECT_EQ(meus, (QStringList{linha(novo, descNovo, QStringLiteral("A"), 1), linha(novo, descNovo, QStringLiteral("B"), 3),
                                 linha(novo, descNovo, QStringLiteral("A"), 1), linha(antigo, descAntigo, QStringLiteral("B"), 1)}));
    EXPECT_EQ(planilha.getDaoResumoLeadsAGI(QStringLiteral("x"))->RecordCount(), 0);
}

// Nothing unavailable reaches the summary: the same leads as the totals leave out.
TEST_F(QtdeAGITest, LeadSummaryLeavesOutWhatTheTotalsLeaveOut)
{
    foraDosResumos(idOperador);
    TDaoPlanilha planilha(dm.get());
    EXPECT_EQ(planilha.getDaoResumoLeadsAGI(QString::number(idOperador))->RecordCount(), 0);
    EXPECT_EQ(planilha.getDaoOperadorAGITotal(QString::number(idOperador))->RecordCount(), 0);
    situacao(leadCom(idLote, idOperador, TRegTipoAgenda::taAgendaIndividual), 3);
    EXPECT_EQ(planilha.getDaoResumoLeadsAGI(QString::number(idOperador))->RecordCount(), 1) << "a blocked lead counts";
}

// The operator's own callbacks, lead by lead: only his individual callbacks
// in available lots, never another operator's.
TEST_F(QtdeAGITest, OperatorsCallbacksListOnlyHisAvailableIndividualCallbacks)
{
    using T = TRegTipoAgenda;
    const int outro = novoUsuario(*dm, unico(QStringLiteral("Outro")));
    const qint64 meu = leadCom(idLote, idOperador, T::taAgendaIndividual);
    const qint64 bloqueado = leadCom(idLote, idOperador, T::taAgendaIndividual);
    situacao(bloqueado, 3);
    foraDosResumos(idOperador);
    leadCom(idLote, outro, T::taAgendaIndividual);

    TDaoPlanilha planilha(dm.get());
    ASSERT_EQ(planilha.Selecionar(T::taAgendaIndividual, true, QString::number(idOperador)), 2);
    QList<qint64> ids;
    for (planilha.First(); !planilha.isEOF(); planilha.Next()) {
        ids << planilha.id_Planilha;
        EXPECT_EQ(planilha.id_Usuario, idOperador);
        EXPECT_EQ(planilha.id_TipoAgenda, T::taAgendaIndividual);
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<qint64>{meu, bloqueado}));
    EXPECT_EQ(planilha.Selecionar(T::taAgendaIndividual, true, QStringLiteral("x")), 0);
}
