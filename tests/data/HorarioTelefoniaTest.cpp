/*
 * Tests two kinds of phone-hours logic. THorarioTelefonia decides whether a time falls within the
 * calling window; it is built from campaign start and end, operator start and end, and seconds of
 * early login. The window opens at the later of the two starts, less the early seconds, and closes
 * before the earlier of the two ends. THorarioCampanha holds weekday hour strings and turns them
 * into times, date-times and the length of the next closed interval.
 */
#include "data/telephony/HorarioTelefonia.h"

#include <gtest/gtest.h>

namespace {

QTime h(const char *texto)
{
    // Parses only the HH:mm:ss form; anything else gives an invalid QTime.
    return QTime::fromString(QLatin1String(texto), QStringLiteral("HH:mm:ss"));
}

struct CasoHorario
{
    const char *agora;
    bool dentro;
};

class HorarioDentroTest : public ::testing::TestWithParam<CasoHorario>
{
};

// Campaign 08:00-18:00, operator 08:00-18:00, five minutes of early login.
TEST_P(HorarioDentroTest, EarlyLoginCountsAndTheEndIsExclusive)
{
    // 300 seconds of early login move the opening from 08:00:00 to 07:55:00.
    const THorarioTelefonia horario{h("08:00:00"), h("18:00:00"), h("08:00:00"), h("18:00:00"), 300};
    EXPECT_EQ(horario.isDentro(h(GetParam().agora)), GetParam().dentro) << GetParam().agora;
}

INSTANTIATE_TEST_SUITE_P(Limites, HorarioDentroTest,
                         ::testing::Values(CasoHorario{"07:54:59", false}, CasoHorario{"07:55:00", true},
                                           CasoHorario{"12:00:00", true}, CasoHorario{"17:59:59", true},
                                           CasoHorario{"18:00:00", false}, CasoHorario{"23:00:00", false}));

TEST(HorarioTelefonia, TheLaterStartAndTheEarlierEndOfCampaignAndOperatorApply)
{
    // Effective window 10:00-16:00 with no tolerance: 09:00 is before the operator's start, and
    // 16:00 is the exclusive end.
    const THorarioTelefonia horario{h("08:00:00"), h("20:00:00"), h("10:00:00"), h("16:00:00"), 0};
    EXPECT_FALSE(horario.isDentro(h("09:00:00")));
    EXPECT_TRUE(horario.isDentro(h("10:00:00")));
    EXPECT_FALSE(horario.isDentro(h("16:00:00")));
}

TEST(HorarioTelefonia, AnyMissingTimeMeansOutside)
{
    const QTime agora = h("12:00:00");
    // Each pass blanks one of the four times with a default QTime while the others span the whole
    // day.
    for (int faltando = 0; faltando < 4; ++faltando) {
        THorarioTelefonia horario{h("00:00:00"), h("23:59:59"), h("00:00:00"), h("23:59:59"), 0};
        QTime *campos[] = {&horario.CampInicio, &horario.CampFim, &horario.UsuInicio, &horario.UsuFim};
        *campos[faltando] = QTime();
        EXPECT_FALSE(horario.isDentro(agora)) << faltando;
    }
}

class HorarioCampanhaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        c.SegSexInicio = QStringLiteral("08:00:00");
        c.SegSexFim = QStringLiteral("18:00"); // both stored forms are read
    }
    THorarioCampanha c;
    // The three dates fall on a Friday, the following Saturday and the following Monday, as the
    // weekday assertions below rely on.
    const QDate sexta{2026, 12, 11};
    const QDate sabado{2026, 12, 12};
    const QDate segunda{2026, 12, 14};
};

TEST_F(HorarioCampanhaTest, WeekdayColumnsAreChosenByTheDaysName)
{
    c.SabadoInicio = QStringLiteral("09:00");
    c.SabadoFim = QStringLiteral("13:00");
    EXPECT_EQ(c.getHoraInicio(sexta), h("08:00:00"));
    EXPECT_EQ(c.getHoraFim(sexta), h("18:00:00"));
    EXPECT_EQ(c.getHoraInicio(sabado), h("09:00:00"));
    EXPECT_EQ(c.getHoraFim(sabado), h("13:00:00"));
    EXPECT_FALSE(c.getHoraInicio(sabado.addDays(1)).isValid()) << "no Sunday hours";
    c.DomingoInicio = QStringLiteral("25:00");
    // An hour of 25 cannot be parsed, so it reads as invalid just like an empty column.
    EXPECT_FALSE(c.getHoraInicio(sabado.addDays(1)).isValid()) << "not a time";
}

TEST_F(HorarioCampanhaTest, ASaturdayWithoutHoursHasNoOpeningAndIsOutside)
{
    EXPECT_FALSE(c.getDataHoraInicio(sabado).isValid());
    // Invalid Saturday times keep it outside even though the operator's hours cover the day.
    const THorarioTelefonia dia{c.getHoraInicio(sabado), c.getHoraFim(sabado), h("00:00:00"), h("23:59:00"), 0};
    EXPECT_FALSE(dia.isDentro(h("10:00:00")));
}

TEST_F(HorarioCampanhaTest, DateTimesAreTheDayAtTheTime)
{
    EXPECT_EQ(c.getDataHoraFim(segunda), QDateTime(segunda, h("18:00:00")));
    EXPECT_EQ(c.getDataHoraInicio(sexta), QDateTime(sexta, h("08:00:00")));
}

TEST_F(HorarioCampanhaTest, FridayEveningsNextClosedIntervalRunsToMondayMorning)
{
    // Friday closes at 18:00 and reopens Monday at 08:00: 62 hours, or 223200 seconds. From
    // Saturday the next closing is Monday 18:00, followed by Tuesday 08:00, which gives 14 hours,
    // or 50400 seconds.
    EXPECT_EQ(c.getSegundosProximoIntervalo(sexta), QDateTime(sexta, h("18:00:00")).secsTo(QDateTime(segunda, h("08:00:00"))));
    EXPECT_EQ(c.getSegundosProximoIntervalo(sabado), QDateTime(segunda, h("18:00:00")).secsTo(QDateTime(segunda.addDays(1), h("08:00:00"))))
        << "from a day without hours the next closing is searched forward";
}

TEST_F(HorarioCampanhaTest, NoIntervalWithoutAnyHoursInTheWeek)
{
    c.SegSexInicio.clear();
    // Losing only the weekday start is already enough for the result to be 0.
    EXPECT_EQ(c.getSegundosProximoIntervalo(sexta), 0);
    c.SegSexFim.clear();
    EXPECT_EQ(c.getSegundosProximoIntervalo(sexta), 0);
}

} // namespace
