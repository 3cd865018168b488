/*
 * Pins down small value types and conversions: how TAgendaDiaHoraMin parses and writes its
 * day;hour;minute field, the two-way mapping of CSV separator codes, the setters of TRetornoMsg
 * and TRetornoCodigo, and the names and numbers of the tgv recording types. Each test builds its
 * own values, so no state is shared between them.
 */
#include "foundation/Tipos.h"

#include "support/ImpressaoQt.h"

#include <gtest/gtest.h>

namespace {

TEST(TAgendaDiaHoraMinTest, SetValoresFieldSplitsStrictlyOnSemicolonIntoThreeNumbers)
{
    struct Caso
    {
        const char *campo;
        bool nulo;
        int dia, hora, min;
        bool existe;
        const char *gravado;
    };
    // Exactly three ';'-separated parts are needed; anything else sets Nulo and zeros all three
    // numbers. A part that is not a number reads as 0, and negative numbers are kept as written.
    const Caso casos[] = {
        {"1;2;30", false, 1, 2, 30, true, "1;2;30"},
        {"0;0;0", false, 0, 0, 0, false, "0;0;0"},
        {"0;0;5", false, 0, 0, 5, true, "0;0;5"},
        {"2;0;0", false, 2, 0, 0, true, "2;0;0"},
        {"x;3;", false, 0, 3, 0, true, "0;3;0"},   // a part that is not a number counts as 0
        {";;", false, 0, 0, 0, false, "0;0;0"},
        {"-1;-2;-3", false, -1, -2, -3, false, "-1;-2;-3"},
        {"1;2", true, 0, 0, 0, false, ""},         // two parts: null
        {"1;2;3;4", true, 0, 0, 0, false, ""},
        {"1,2,3", true, 0, 0, 0, false, ""},       // no other delimiter
        {"", true, 0, 0, 0, false, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.campo);
        TAgendaDiaHoraMin agenda;
        agenda.setValoresField(QStringLiteral("9;9;9"));   // a previous value must not survive
        agenda.setValoresField(QString::fromUtf8(c.campo));
        EXPECT_EQ(agenda.Nulo, c.nulo);
        EXPECT_EQ(agenda.Dia, c.dia);
        EXPECT_EQ(agenda.Hora, c.hora);
        EXPECT_EQ(agenda.Min, c.min);
        // In these cases isExisteAgenda is true for each row with a part above zero, and false
        // when all parts are zero or negative.
        EXPECT_EQ(agenda.isExisteAgenda(), c.existe);
        EXPECT_EQ(agenda.getValoresField(), QString::fromUtf8(c.gravado));
    }
}

TEST(TAgendaDiaHoraMinTest, NullValueWritesEmptyTextEvenWithNumbersSet)
{
    TAgendaDiaHoraMin agenda;
    EXPECT_TRUE(agenda.Nulo);
    agenda.Dia = 3;
    // While Nulo is true the field text is empty, whatever the numbers hold. Clearing it prints
    // the same numbers, with the unset hour and minute as 0.
    EXPECT_EQ(agenda.getValoresField(), QString());
    agenda.Nulo = false;
    EXPECT_EQ(agenda.getValoresField(), QStringLiteral("3;0;0"));
}

TEST(SeparadorCSVTest, CodesMapBothWaysAndUnknownsGiveEmptyOrMinusOne)
{
    const struct
    {
        int indice;
        const char *separador;
    } pares[] = {{0, ";"}, {1, ","}, {2, "#9"}};
    for (const auto &p : pares) {
        EXPECT_EQ(IndexToSeparadorCSV(p.indice), QString::fromUtf8(p.separador));
        EXPECT_EQ(SeparadorCSVToIndex(QString::fromUtf8(p.separador)), p.indice);
    }
    for (int indice : {-1, 3, 100})
        EXPECT_EQ(IndexToSeparadorCSV(indice), QString()) << indice;
    // Matching is on the exact text: a tab, a lone # or 9, and a doubled or space-padded ';' all
    // give -1.
    for (const char *texto : {"", "\t", "|", "#", "9", ";;", " ;"})
        EXPECT_EQ(SeparadorCSVToIndex(QString::fromUtf8(texto)), -1) << texto;
}

TEST(TRetornoTest, SettersFillBothFields)
{
    TRetornoMsg ret;
    ret.setFalse(QStringLiteral("Informe o nome."));
    EXPECT_FALSE(ret.Resultado);
    EXPECT_EQ(ret.Mensagem, QStringLiteral("Informe o nome."));
    // setTrue also clears any earlier message.
    ret.setTrue();
    EXPECT_TRUE(ret.Resultado);
    EXPECT_EQ(ret.Mensagem, QString());

    TRetornoCodigo codigo;
    codigo.setRetorno(QStringLiteral("17"), QStringLiteral("Ocupado"));
    EXPECT_EQ(codigo.Codigo, QStringLiteral("17"));
    EXPECT_EQ(codigo.Descricao, QStringLiteral("Ocupado"));
}

TEST(TTipoGravacaoTest, IdentifiersAndNumbers)
{
    // The text is the enumerator's own identifier. The numeric checks below fix 0, 1 and 2, so
    // reordering the enum fails this test.
    EXPECT_EQ(TipoGravacaoToStr(tgvPreAtendimento), QStringLiteral("tgvPreAtendimento"));
    EXPECT_EQ(TipoGravacaoToStr(tgvAtendimento), QStringLiteral("tgvAtendimento"));
    EXPECT_EQ(TipoGravacaoToStr(tgvAutomatico), QStringLiteral("tgvAutomatico"));
    EXPECT_EQ(int(tgvPreAtendimento), 0);
    EXPECT_EQ(int(tgvAtendimento), 1);
    EXPECT_EQ(int(tgvAutomatico), 2);
}

} // namespace
