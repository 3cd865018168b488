// The lead views that the maintenance and supervision screens list: leads
// of one schedule kind, the success backlog and leads by situation.
#include "support/PlanilhaTeste.h"

#include "data/leads/DaoPlanilha.h"
#include "support/ImpressaoQt.h"

namespace {

// Fixture that builds leads with a current tabulation, categories, tabulations and lots whose
// period is over. It then narrows each view's result to the test's own leads, because the campaign
// is shared.
class VisoesLeadTest : public TTesteLeads
{
protected:
    // Creates a lead in lot `lote`, owned by the fixture's idOperador, and gives it one tabulation
    // by `idUsuario`. That tabulation carries the kind, the schedule and the success status. The
    // defaults (no schedule, no success status) suit finished leads.
    qint64 leadDe(int lote, int idUsuario, int idTabulacao, TRegTipoAgenda tipo, const QDateTime &agenda = {},
                  TRegStatusSucesso sucesso = TRegStatusSucesso::ssuNenhum)
    {
        const qint64 id = novoLead(*dm, lote, idOperador, unico(QStringLiteral("Cliente")));
        novaTabulacao(id, idUsuario, idTabulacao, tipo, agenda, sucesso);
        return id;
    }

    // Inserts a category of kind `tipo` with a unique description and returns its new id, narrowed
    // to int.
    int categoria(TRegTipoCategoria tipo)
    {
        return int(inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Categoria (cat_Desc, id_TipoCategoria) VALUES ('%1', %2)")
                                    .arg(unico(QStringLiteral("CAT")))
                                    .arg(RegTipoCategoriaToID(tipo))));
    }
    // Inserts a tabulation under category `idCategoria` with a unique description and returns its
    // id. The tabulation's category kind is what the success backlog filters on.
    int tabulacao(int idCategoria)
    {
        return int(inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Tabulacao (id_Categoria, tab_Sigla, tab_Desc)"
                                               " VALUES (%1, 'T', '%2')")
                                    .arg(idCategoria)
                                    .arg(unico(QStringLiteral("TAB")))));
    }

    // A lot that is over (its period ended an hour ago).
    int loteVencido()
    {
        const int lote = novoLote(*dm);
        // Moving lot_Fim one hour into the past makes this lot one that the views leave out when
        // asked for available lots only.
        executar(*dm, QStringLiteral("UPDATE <%CAMP>.Lote SET lot_Fim = SYSDATE() - INTERVAL 1 HOUR WHERE id_Lote = %1")
                          .arg(lote));
        return lote;
    }

    // The leads of `meus` that the view loaded, in its order (other test
    // processes add leads to the same campaign meanwhile).
    static QList<qint64> ids(TDaoPlanilha &planilha, const QList<qint64> &meus)
    {
        // Walks the whole loaded dataset from First to EOF, keeping only the ids in `meus`, in the
        // order the view gave. The cursor is left at the end.
        QList<qint64> r;
        for (planilha.First(); !planilha.isEOF(); planilha.Next())
            if (meus.contains(planilha.id_Planilha))
                r << planilha.id_Planilha;
        return r;
    }
};

// Leads of one schedule kind, by the name of the operator of their current
// row and then the newest dialer schedule first; only available lots when asked.
TEST_F(VisoesLeadTest, LeadsOfAScheduleKindByOperatorNameThenNewestDialerSchedule)
{
    using T = TRegTipoAgenda;
    // The expected orders put every lead of user a before those of user b, which follows the order
    // of the names KIND A and KIND B.
    const int a = novoUsuario(*dm, unico(QStringLiteral("KIND A"))), b = novoUsuario(*dm, unico(QStringLiteral("KIND B")));
    const int vencido = loteVencido();
    // Schedules are 24, 72 and 48 hours ahead. Within user a, the latest schedule comes first, so
    // the order is a2 (72 h), a3 (48 h), a1 (24 h).
    const qint64 b1 = leadDe(idLote, b, 1, T::taAgendaIndividual, emHoras(24));
    const qint64 a1 = leadDe(idLote, a, 1, T::taAgendaIndividual, emHoras(24));
    const qint64 a2 = leadDe(idLote, a, 1, T::taAgendaIndividual, emHoras(72));
    const qint64 a3 = leadDe(vencido, a, 1, T::taAgendaIndividual, emHoras(48));
    // Same user and schedule as a1, but of the group kind, so it shows only in the group view.
    const qint64 grupo = leadDe(idLote, a, 1, T::taAgendaGrupo, emHoras(24));
    const QList<qint64> meus{b1, a1, a2, a3, grupo};

    TDaoPlanilha planilha(dm.get());
    planilha.Selecionar(T::taAgendaIndividual, false);
    // All lots: a2, a3 and a1 for user a, then b1 for user b.
    EXPECT_EQ(ids(planilha, meus), (QList<qint64>{a2, a3, a1, b1}));
    planilha.Selecionar(T::taAgendaIndividual, true);
    // With available lots only, a3 drops out because its lot is over. The order of the rest is
    // unchanged.
    EXPECT_EQ(ids(planilha, meus), (QList<qint64>{a2, a1, b1}));
    planilha.Selecionar(T::taAgendaGrupo, false);
    EXPECT_EQ(ids(planilha, meus), QList<qint64>{grupo});
    // Every row of the group view, not only this test's leads, must be of the group kind.
    for (planilha.First(); !planilha.isEOF(); planilha.Next())
        EXPECT_EQ(planilha.id_TipoAgenda, T::taAgendaGrupo);
}

// The success backlog: leads whose current row is a success (or a cancelled
// one), filtered by lead, period, success status (pending also takes leads
// without a status), tabulation and lot; newest first; nothing without a filter.
TEST_F(VisoesLeadTest, SuccessBacklogFiltersAndOrder)
{
    using T = TRegTipoAgenda;
    using S = TRegStatusSucesso;
    using C = TRegTipoCategoria;
    // Two success tabulations in separate categories, so that the tabulation filter can pick out
    // just one of them.
    const int sucesso = tabulacao(categoria(C::tcatFinalizadoSucesso));
    const int outroSucesso = tabulacao(categoria(C::tcatFinalizadoSucesso));
    const int cancelado = tabulacao(categoria(C::tcatFinalizadoSucessoCancelado));
    const int recusa = tabulacao(categoria(C::tcatFinalizadoRecusa));
    const int outroLote = novoLote(*dm);

    // Six finished leads: pending, no status, approved, cancelled success, a refusal, and an
    // approved one in another lot. Together they cover each filter below.
    const qint64 pendente = leadDe(idLote, idOperador, sucesso, T::taFinalizado, {}, S::ssuPendente);
    const qint64 semStatus = leadDe(idLote, idOperador, sucesso, T::taFinalizado);
    const qint64 aprovado = leadDe(idLote, idOperador, sucesso, T::taFinalizado, {}, S::ssuAprovado);
    const qint64 cancelada = leadDe(idLote, idOperador, cancelado, T::taFinalizado, {}, S::ssuCancelado);
    const qint64 recusada = leadDe(idLote, idOperador, recusa, T::taFinalizado);
    const qint64 deOutroLote = leadDe(outroLote, idOperador, outroSucesso, T::taFinalizado, {}, S::ssuAprovado);
    const QList<qint64> meus{pendente, semStatus, aprovado, cancelada, recusada, deOutroLote};
    // The pending one was tabulated two days ago.
    executar(*dm, QStringLiteral("UPDATE <%CAMP>.HistoricoTab SET his_DataEvento = SYSDATE() - INTERVAL 2 DAY"
                                 " WHERE id_Planilha = %1").arg(pendente));

    const TSetRegTiposCategoria sucessos{C::tcatFinalizadoSucesso, C::tcatFinalizadoSucessoCancelado};
    const QString lote = QString::number(idLote);
    // The fields follow the order of Selecionar's parameters, except the period end, which is
    // passed empty in every case.
    struct Caso
    {
        const char *nome;
        QString idPlanilha;
        TSetRegTiposCategoria tipos;
        QDateTime inicio;
        S status;
        QString idTabulacao, idLote;
        QList<qint64> esperado;
    };
    // Newest first puts pendente last, since its event was moved two days back. A period starting
    // 24 hours ago therefore drops it. The pending filter also returns semStatus. The refusal
    // never appears, even when asked for by its own id. A lead id that is not a number yields none
    // of these leads.
    const Caso casos[] = {
        {"kinds of the lot", {}, sucessos, {}, S::ssuNenhum, {}, lote, {cancelada, aprovado, semStatus, pendente}},
        {"pending takes no status", {}, sucessos, {}, S::ssuPendente, {}, lote, {semStatus, pendente}},
        {"approved", {}, sucessos, {}, S::ssuAprovado, {}, lote, {aprovado}},
        {"period", {}, sucessos, emHoras(-24), S::ssuNenhum, {}, lote, {cancelada, aprovado, semStatus}},
        {"tabulation", {}, {}, {}, S::ssuNenhum, QString::number(outroSucesso), {}, {deOutroLote}},
        {"one lead", QString::number(aprovado), sucessos, {}, S::ssuNenhum, {}, {}, {aprovado}},
        {"a refusal is no success", QString::number(recusada), sucessos, {}, S::ssuNenhum, {}, {}, {}},
        {"lead not a number", QStringLiteral("1 OR 1=1"), {}, {}, S::ssuNenhum, {}, {}, {}},
    };
    TDaoPlanilha planilha(dm.get());
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The fourth argument is the end of the period. It is left empty here, so only `inicio`
        // bounds the period.
        planilha.Selecionar(caso.idPlanilha, caso.tipos, caso.inicio, {}, caso.status, caso.idTabulacao, caso.idLote);
        EXPECT_EQ(ids(planilha, meus), caso.esperado);
    }
    // With no filter at all, Selecionar loads nothing and returns a count of 0.
    EXPECT_EQ(planilha.Selecionar({}, {}, {}, {}, S::ssuNenhum, {}, {}), 0) << "no filter";
}

// Leads by situation and the moment it was set, newest first; only
// available lots when asked.
TEST_F(VisoesLeadTest, LeadsBySituationAndItsDate)
{
    using P = TRegSituacaoPlanilha;
    const int vencido = loteVencido();
    // ativo is never moved, so it stays in its original situation.
    const qint64 antigo = lead(), recente = lead(), ativo = lead();
    const qint64 foraDoLote = novoLead(*dm, vencido, idOperador, unico(QStringLiteral("Cliente")));
    const QList<qint64> meus{antigo, recente, ativo, foraDoLote};
    // Sets the lead to situation 3, dated `minutosAtras` minutes ago. The blocked view below is
    // expected to return these leads.
    auto bloquear = [&](qint64 id, int minutosAtras) {
        executar(*dm, QStringLiteral("UPDATE <%CAMP>.Planilha SET id_SituacaoPlanilha = 3,"
                                     " plan_DataSituacaoPlanilha = SYSDATE() - INTERVAL %1 MINUTE WHERE id_Planilha = %2")
                          .arg(minutosAtras)
                          .arg(id));
    };
    bloquear(antigo, 120);
    bloquear(recente, 60);
    bloquear(foraDoLote, 30);
    // Read after the updates, so every window is relative to now. For example, -3 h to +1 h covers
    // the leads set 120, 60 and 30 minutes ago.
    const QDateTime agora = QDateTime::currentDateTime();

    TDaoPlanilha planilha(dm.get());
    planilha.Selecionar_Situacao(P::stpBloqueado, agora.addSecs(-3 * 3600), agora.addSecs(3600), false);
    // Newest situation first: foraDoLote (30 min), recente (60 min), antigo (120 min).
    EXPECT_EQ(ids(planilha, meus), (QList<qint64>{foraDoLote, recente, antigo}));
    planilha.Selecionar_Situacao(P::stpBloqueado, agora.addSecs(-3 * 3600), agora.addSecs(3600), true);
    // With available lots only, foraDoLote drops out because its lot is over.
    EXPECT_EQ(ids(planilha, meus), (QList<qint64>{recente, antigo}));
    // Starting 90 minutes ago with no end: antigo, set 120 minutes ago, falls outside the window.
    planilha.Selecionar_Situacao(P::stpBloqueado, agora.addSecs(-90 * 60), {}, false);
    EXPECT_EQ(ids(planilha, meus), (QList<qint64>{foraDoLote, recente}));
    // Of this test's leads, only ativo is found in the active situation within the last hour.
    planilha.Selecionar_Situacao(P::stpAtivo, agora.addSecs(-3600), agora.addSecs(3600), false);
    EXPECT_EQ(ids(planilha, meus), QList<qint64>{ativo});
}

} // namespace
