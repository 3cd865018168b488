// The decimal fields and track bars of the dialer settings page.
#include "app/ConfiguracaoDiscador.h"

#include <gtest/gtest.h>

namespace {

const QLocale Br(QLocale::Portuguese, QLocale::Brazil);

TEST(NumerosDiscadorTest, AggressivenessFieldMovesItsBarWithinItsRange)
{
    struct Caso
    {
        const char *texto;
        int barra; // -1: not a number, the bar stays
    };
    for (const Caso c : {Caso{"3,0", 30}, Caso{"7", 50}, Caso{"5,04", 50}, Caso{"0,3", 5}, Caso{"0", 5},
                         Caso{"-2", 5}, Caso{"1,26", 13}, Caso{"2,44", 24}, Caso{"abc", -1}, Caso{"", -1},
                         Caso{"1.5", -1}}) {
        const auto barra = NumerosDiscador::PosicaoBarra(QString::fromUtf8(c.texto), Br);
        EXPECT_EQ(barra.value_or(-1), c.barra) << c.texto;
    }
    EXPECT_EQ(NumerosDiscador::TextoBarra(5, Br), QStringLiteral("0,5"));
    EXPECT_EQ(NumerosDiscador::TextoBarra(37, Br), QStringLiteral("3,7"));
    EXPECT_EQ(NumerosDiscador::TextoBarra(50, Br), QStringLiteral("5,0"));
}

TEST(NumerosDiscadorTest, LeavingADecimalFieldReformatsIt)
{
    struct Caso
    {
        const char *texto, *multiplicador, *agressividade;
    };
    for (const Caso c : {Caso{"7", "7,0", "5"}, Caso{"5", "5,0", "5,0"}, Caso{"5,04", "5,0", "5,0"},
                         Caso{"0,3", "0,3", "0,3"}, Caso{"2,46", "2,5", "2,5"}, Caso{"abc", "0,0", "0,0"},
                         Caso{"", "0,0", "0,0"}, Caso{"1234,5", "1234,5", "5"}}) {
        const QString texto = QString::fromUtf8(c.texto);
        EXPECT_EQ(NumerosDiscador::FormatarMultiplicador(texto, Br), QString::fromUtf8(c.multiplicador)) << c.texto;
        EXPECT_EQ(NumerosDiscador::FormatarAgressividade(texto, Br), QString::fromUtf8(c.agressividade)) << c.texto;
    }
}

TEST(NumerosDiscadorTest, ATextThatIsNotANumberRaisesOnConversion)
{
    EXPECT_DOUBLE_EQ(NumerosDiscador::NumeroOuErro(QStringLiteral("0,3"), Br), 0.3);
    for (const char *texto : {"abc", "", "1.5", "2,5x"})
        EXPECT_THROW(NumerosDiscador::NumeroOuErro(QString::fromUtf8(texto), Br), EConversaoNumero) << texto;
}

} // namespace
