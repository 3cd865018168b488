/*
 * Tests TDaoAgendaDiscador on a real database through the TTesteLeads fixture. Each test schedules
 * leads of the fixture's lot with a group-schedule tabulation recorded by TDaoHistoricoTab. It
 * then counts the schedules by due day or reschedules them, reading each lead's date back
 * afterwards. The lot filter keeps schedules from other tests out of every count and update.
 */
#include "support/PlanilhaTeste.h"

#include "data/tabulation/DaoAgendaDiscador.h"
#include "data/tabulation/DaoHistoricoTab.h"

#include <QMap>

namespace {

class AgendaDiscadorTest : public TTesteLeads
{
protected:
    // A lead of this test's lot scheduled at `data` by a group tabulation.
    qint64 agendado(const QDateTime &data)
    {
        const qint64 idPlanilha = lead();
        TDaoHistoricoTab(dm.get()).IncluirNovaTabulacao(TRegOrigemTabulacao::otabUsuarioOperador, idPlanilha,
                                                        idOperador, idOperador, 2, TRegTipoAgenda::taAgendaGrupo, data,
                                                        TRegTemperaturaLead::tplNenhum, TRegStatusSucesso::ssuNenhum);
        return idPlanilha;
    }

    // SQL fragment appended to the DAO's queries, using the alias L for the lot.
    QString doLote() const { return QStringLiteral(" AND L.id_Lote = ") + QString::number(idLote); }

    // One entry per returned row, mapping the day label to its count. Labels with no schedules are
    // absent from the map.
    QMap<QString, int> posicao()
    {
        QMap<QString, int> contagem;
        auto dao = TDaoAgendaDiscador(dm.get()).getDaoPosicaoAgendas(doLote());
        for (dao->First(); !dao->isEOF(); dao->Next())
            contagem[dao->FieldByName(QStringLiteral("DATA_DESC")).asString()] =
                int(dao->FieldByName(QStringLiteral("QTDE")).asInteger());
        return contagem;
    }

    QDateTime dataDe(qint64 idPlanilha)
    {
        TDaoAgendaDiscador agenda(dm.get());
        agenda.Selecionar(idPlanilha);
        return agenda.agd_Data;
    }

    QDateTime agora() { return dm->getDataHora(); }
};

TEST_F(AgendaDiscadorTest, SchedulesCountedByDueDay)
{
    const QDateTime base = agora();
    // After 23:57 the +60 s schedule could fall on the next day and break the HOJE count.
    if (base.time() > QTime(23, 57))
        GTEST_SKIP() << "too close to midnight for the day labels";
    const QDateTime amanha(base.date().addDays(1), QTime(0, 0));
    agendado(base.addSecs(60));
    agendado(base.addSecs(-60));
    agendado(base.addDays(-10));
    agendado(amanha);
    agendado(amanha.addSecs(1));
    agendado(amanha.addDays(2).addSecs(3600));
    agendado(amanha.addDays(7));
    agendado(amanha.addDays(7).addSecs(1));
    // The boundaries are exact to the second. Tomorrow at 00:00 still counts as HOJE, and one
    // second later it is D+1. amanha plus 2 days and an hour is D+3. amanha plus 7 days is D+7,
    // and one second later it is D>7. Both past dates count as VENCIDO, even one minute ago.
    const QMap<QString, int> esperado{{QStringLiteral("VENCIDO"), 2}, {QStringLiteral("HOJE"), 2},
                                      {QStringLiteral("D+1"), 1},     {QStringLiteral("D+3"), 1},
                                      {QStringLiteral("D+7"), 1},     {QStringLiteral("D>7"), 1}};
    EXPECT_EQ(posicao(), esperado);
}

TEST_F(AgendaDiscadorTest, ShiftByDaysMovesEverySelectedScheduleIncludingOverdue)
{
    const QDateTime base = agora();
    const qint64 vencido = agendado(base.addDays(-1));
    const qint64 futuro = agendado(base.addDays(4));
    const QDateTime antesVencido = dataDe(vencido);
    const QDateTime antesFuturo = dataDe(futuro);

    TDaoAgendaDiscador agenda(dm.get());
    // A shift of −2 days moves both matching schedules, including the overdue one, and returns 2
    // as the count of rows changed. The kind and tabulation id "2" match those agendado used.
    EXPECT_EQ(agenda.Reagendar(doLote(), TRegTipoAgenda::taAgendaGrupo, QStringLiteral("2"),
                               {TTipoReagendamentoLeads::reagQtdeDias, {}, -2}),
              2);
    EXPECT_EQ(dataDe(vencido), antesVencido.addDays(-2));
    EXPECT_EQ(dataDe(futuro), antesFuturo.addDays(-2));

    // A shift of 0 days with no kind and no tabulation returns 0 and leaves the dates where they
    // were.
    EXPECT_EQ(agenda.Reagendar(doLote(), TRegTipoAgenda::taNenhum, {}, {TTipoReagendamentoLeads::reagQtdeDias, {}, 0}), 0);
    EXPECT_EQ(dataDe(futuro), antesFuturo.addDays(-2));
}

TEST_F(AgendaDiscadorTest, MoveToAFixedDateOnlyForTheGivenKindAndTabulation)
{
    const qint64 idPlanilha = agendado(agora().addDays(1));
    const QDateTime fixa(agora().date().addDays(9), QTime(8, 30));
    TDaoAgendaDiscador agenda(dm.get());
    const TRecDadosRegendarLeads paraFixa{TTipoReagendamentoLeads::reagDataHora, fixa, 0};
    // Only the call matching both the group kind and tabulation "2" moves the lead. The individual
    // kind or tabulation "1" changes 0 rows.
    EXPECT_EQ(agenda.Reagendar(doLote(), TRegTipoAgenda::taAgendaIndividual, {}, paraFixa), 0);
    EXPECT_EQ(agenda.Reagendar(doLote(), TRegTipoAgenda::taNenhum, QStringLiteral("1"), paraFixa), 0);
    EXPECT_EQ(agenda.Reagendar(doLote(), TRegTipoAgenda::taAgendaGrupo, QStringLiteral("2"), paraFixa), 1);
    EXPECT_EQ(dataDe(idPlanilha), fixa);
}


} // namespace
