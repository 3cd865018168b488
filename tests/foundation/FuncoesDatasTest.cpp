/*
 * Checks the TFuncoes helpers for durations, dates and times. Covered are clock-style and worded
 * durations, the empty-date rule, day/month/year formatting, parsing with a fallback value, age in
 * whole years and the entry footer label. Formatting and parsing are tied: DateTimeToStr output
 * must read back through StrToDateTimeDef. Dates on or before 30/12/1899 count as empty, so
 * formatting prints them blank and getIdade returns -1.
 */
#include "foundation/Funcoes.h"

#include "support/ImpressaoQt.h"

#include <gtest/gtest.h>

namespace {

// Reads the literal as UTF-8 so accented expected texts compare correctly.
QString u(const char *texto)
{
    return QString::fromUtf8(texto);
}

// Builds a local QDateTime, and time parts that are left out default to midnight.
QDateTime dh(int ano, int mes, int dia, int hora = 0, int minuto = 0, int segundo = 0, int ms = 0)
{
    return QDateTime(QDate(ano, mes, dia), QTime(hora, minuto, segundo, ms));
}

// Hours are never capped and a negative value gets one leading minus. For example, 3725 s is 1 h 2
// min 5 s, which prints as 62:05 when hours fold into minutes.
TEST(FuncoesDuracaoTest, SecondsAsClockText)
{
    const struct
    {
        qint64 segundos;
        TFmtTimeToStr fmt;
        const char *esperado;
    } casos[] = {
        {125, tmeHHMM, "02:05"},
        {3725, tmeHHMM, "62:05"},        // minutes are not limited to 59
        {3725, tmeHHMMSS, "01:02:05"},
        {0, tmeHHMM, "00:00"},
        {0, tmeHHMMSS, "00:00:00"},
        {59, tmeHHMMSS, "00:00:59"},
        {6000, tmeHHMM, "100:00"},
        {359999, tmeHHMMSS, "99:59:59"},
        {360000, tmeHHMMSS, "100:00:00"},
        {-125, tmeHHMM, "-02:05"},
        {-3725, tmeHHMMSS, "-01:02:05"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TFuncoes::FormatSegToHHmmss(c.segundos, c.fmt), u(c.esperado)) << c.segundos << " " << c.fmt;
}

// Seconds are zero-padded but minutes and hours are not, and a negative value gets "- " once. For
// 10000000000 s, 2777777 h uses 9999997200 s and leaves 2800 s, which is 46 min 40 s; this case
// needs 64-bit arithmetic.
TEST(FuncoesDuracaoTest, SecondsAsWords)
{
    const struct
    {
        qint64 segundos;
        bool incluirHora;
        const char *esperado;
    } casos[] = {
        {3725, false, "62 min 05 seg"},           // hours folded into minutes
        {3725, true, "1 hr 2 min 05 seg"},
        {125, true, "2 min 05 seg"},              // no hour part when the hours are 0
        {0, false, "0 min 00 seg"},
        {0, true, "0 min 00 seg"},
        {3600, true, "1 hr 0 min 00 seg"},
        {172800, true, "48 hr 0 min 00 seg"},
        {10000000000LL, true, "2777777 hr 46 min 40 seg"},
        {-65, false, "- 1 min 05 seg"},
        {-65, true, "- 1 min 05 seg"},
        {-3725, false, "- 62 min 05 seg"},
        {-3725, true, "- 1 hr 2 min 05 seg"},    // the sign is written once, before everything
    };
    for (const auto &c : casos)
        EXPECT_EQ(TFuncoes::FormatarSegundos(c.segundos, c.incluirHora), u(c.esperado))
            << c.segundos << " " << c.incluirHora;
}

// The zero day itself and any instant before it are empty, one millisecond later is not, and
// invalid values are empty too.
TEST(FuncoesDataTest, DatesAtOrBeforeTheZeroDayAreEmpty)
{
    EXPECT_TRUE(TFuncoes::isDataVazia(QDateTime()));
    EXPECT_TRUE(TFuncoes::isDataVazia(dh(1899, 12, 30)));
    EXPECT_TRUE(TFuncoes::isDataVazia(dh(1800, 1, 1, 12)));
    EXPECT_FALSE(TFuncoes::isDataVazia(dh(1899, 12, 30, 0, 0, 0, 1)));
    EXPECT_FALSE(TFuncoes::isDataVazia(dh(2016, 3, 9)));
    EXPECT_TRUE(TFuncoes::isDataVazia(QDate()));
    EXPECT_TRUE(TFuncoes::isDataVazia(QDate(1899, 12, 30)));
    EXPECT_FALSE(TFuncoes::isDataVazia(QDate(1899, 12, 31)));
}

// At exactly midnight DateTimeToStr prints the date alone, while one millisecond later prints
// 00:00:00 because milliseconds are not shown. Empty dates print no date, but TimeToStr still
// prints their time.
TEST(FuncoesDataTest, DateTimeAsBrazilianText)
{
    const struct
    {
        QDateTime valor;
        TFmtTimeToStr fmt;
        const char *dataHora, *data, *hora;
    } casos[] = {
        {dh(2016, 3, 9, 14, 5, 31), tmeHHMMSS, "09/03/2016 14:05:31", "09/03/2016", "14:05:31"},
        {dh(2016, 3, 9, 14, 5, 31), tmeHHMM, "09/03/2016 14:05", "09/03/2016", "14:05"},
        {dh(2016, 3, 9), tmeHHMMSS, "09/03/2016", "09/03/2016", "00:00:00"},   // midnight: date only
        {dh(2016, 3, 9), tmeHHMM, "09/03/2016", "09/03/2016", "00:00"},
        {dh(2016, 3, 9, 0, 0, 0, 1), tmeHHMMSS, "09/03/2016 00:00:00", "09/03/2016", "00:00:00"},
        {dh(2016, 12, 31, 23, 59, 59), tmeHHMMSS, "31/12/2016 23:59:59", "31/12/2016", "23:59:59"},
        {dh(1899, 12, 30, 12), tmeHHMMSS, "30/12/1899 12:00:00", "30/12/1899", "12:00:00"},
        {dh(1899, 12, 30), tmeHHMMSS, "", "", "00:00:00"},   // the zero day: no date
        {dh(1700, 1, 1, 10), tmeHHMM, "", "", "10:00"},
        {QDateTime(), tmeHHMMSS, "", "", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.dataHora);
        EXPECT_EQ(TFuncoes::DateTimeToStr(c.valor, c.fmt), u(c.dataHora));
        EXPECT_EQ(TFuncoes::DateToStr(c.valor), u(c.data));
        EXPECT_EQ(TFuncoes::TimeToStr(c.valor, c.fmt), u(c.hora));
    }
    // The QDate and QTime overloads use the same formats, and TimeToStr without a format includes
    // seconds.
    EXPECT_EQ(TFuncoes::DateToStr(QDate(2016, 3, 9)), u("09/03/2016"));
    EXPECT_EQ(TFuncoes::DateToStr(QDate()), QString());
    EXPECT_EQ(TFuncoes::TimeToStr(QTime(7, 8, 9)), u("07:08:09"));
}

TEST(FuncoesDataTest, TimeParsedOrDefault)
{
    // No case can produce this default, so a fallback can always be told apart from a successful
    // parse.
    const QTime def(1, 2, 3);
    const struct
    {
        const char *texto;
        QTime esperado;
    } casos[] = {
        {"14:05", QTime(14, 5)},
        {"14:05:31", QTime(14, 5, 31)},
        {"9:5", QTime(9, 5)},
        {" 08:30 ", QTime(8, 30)},
        {"00:00", QTime(0, 0)},
        {"23:59:59", QTime(23, 59, 59)},
        {"14:05:31.5", QTime(14, 5, 31, 500)},
        {"24:00", def},
        {"14:60", def},
        {"14:05:60", def},
        {"14", def},
        {"14h05", def},
        {"  :  ", def},     // an empty masked edit
        {"abc", def},
        {"", def},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TFuncoes::StrToTimeDef(u(c.texto), def), c.esperado) << c.texto;
}

TEST(FuncoesDataTest, DateTimeParsedDayMonthYearOrDefault)
{
    const QDateTime def = dh(2000, 1, 1, 1, 1, 1);
    const struct
    {
        const char *texto;
        QDateTime esperado;
    } casos[] = {
        {"09/03/2016", dh(2016, 3, 9)},
        {"09/03/2016 14:05", dh(2016, 3, 9, 14, 5)},
        {"9/3/2016 14:05:31", dh(2016, 3, 9, 14, 5, 31)},
        {" 31/12/2016  23:59 ", dh(2016, 12, 31, 23, 59)},
        {"29/02/2016", dh(2016, 2, 29)},
        {"29/02/2015", def},          // no such day
        {"31/04/2016", def},
        {"13/13/2016", def},
        {"03/09/2016x", def},
        {"09/03/2016 25:00", def},
        {"09/03/2016 14", def},
        {"2016-03-09", def},
        {"09/03/16", def},            // years are written with four digits
        {"  /  /       :  ", def},   // an empty masked edit
        {"", def},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TFuncoes::StrToDateTimeDef(u(c.texto), def), c.esperado) << c.texto;
    EXPECT_FALSE(TFuncoes::StrToDateTimeDef(u("x")).isValid());   // the default default is no date
}

TEST(FuncoesDataTest, DateTimeTextReadsBack)
{
    // Midnight is included to show that its date-only text still reads back to the same instant.
    for (const QDateTime &valor : {dh(2016, 3, 9, 14, 5, 31), dh(2016, 3, 9), dh(1999, 12, 31, 23, 0, 1)})
        EXPECT_EQ(TFuncoes::StrToDateTimeDef(TFuncoes::DateTimeToStr(valor)), valor);
}

TEST(FuncoesDataTest, AgeInWholeYears)
{
    const struct
    {
        QDate atual, nascimento;
        int idade;
    } casos[] = {
        {QDate(2024, 3, 10), QDate(1990, 3, 10), 34},   // birthday today
        {QDate(2024, 3, 9), QDate(1990, 3, 10), 33},    // birthday tomorrow
        {QDate(2024, 2, 28), QDate(2000, 2, 29), 23},   // born on 29 February
        {QDate(2024, 2, 29), QDate(2000, 2, 29), 24},
        {QDate(2023, 3, 1), QDate(2000, 2, 29), 23},
        {QDate(2024, 3, 10), QDate(2024, 3, 10), 0},
        {QDate(2024, 12, 31), QDate(1899, 12, 31), 125},
        {QDate(2024, 3, 10), QDate(2030, 3, 11), 6},    // whole years between, in either order
        {QDate(2024, 3, 10), QDate(1899, 12, 30), -1},  // no birth date
        {QDate(2024, 3, 10), QDate(1800, 1, 1), -1},
        {QDate(2024, 3, 10), QDate(), -1},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TFuncoes::getIdade(c.atual, c.nascimento), c.idade) << qPrintable(c.nascimento.toString());
}

// The footer shows hours and minutes but not seconds. Without a time argument the test checks only
// the fixed start and end.
TEST(FuncoesDataTest, EntryFooterNamesDateHourMinuteAndUser)
{
    EXPECT_EQ(TFuncoes::getLabelLancamento(u("maria"), dh(2016, 3, 9, 14, 5, 31)),
              u("Lançamento em 09/03/2016 14:05 por maria"));
    EXPECT_TRUE(TFuncoes::getLabelLancamento(u("joão")).startsWith(u("Lançamento em ")));
    EXPECT_TRUE(TFuncoes::getLabelLancamento(u("joão")).endsWith(u(" por joão")));
}

} // namespace
