/*
 * Checks how one imported text becomes an SQL literal, based on the field's kind, its maximum size
 * and the date format. It also checks the log kind and message produced on an alert or a refusal.
 * A table of cases drives a parameterised test: each case calls Converter once and compares
 * Recusado, Literal (only when the value is accepted), TipoLog and Mensagem. A separate test
 * switches the default QLocale several times to show that reading numbers and dates does not
 * follow it, and puts the previous default back at the end.
 */
#include "data/import/ValorImportacao.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

struct CasoValor
{
    TRegTipoCampo tipo;
    const char *valor;
    // The size limit passed to Converter. Text is cut to its whole part: "abcdef" with 4.4 becomes
    // 'abcd', and the message reports Tamanho Máximo="4". Numbers over the limit are refused, as
    // 12345 is with 4.
    double maximo;
    // The date format passed to Converter. When it is empty, the default reading applies, and that
    // reading takes "1/2/2021 08:05" day first, as 1 February.
    const char *formato;
    const char *literal; // nullptr: refused
    const char *tipoLog; // "" : nothing logged
    const char *mensagem;
};

// Accepted text doubles its single quotes and its backslashes. Decimals are rounded to two places:
// -0,125 gives -0.13. A value with both a point and a comma, such as 1.234,5, is refused. 12345,67
// is refused under a limit of 4 because its whole part has five digits. Impossible dates such as
// 31/02/2020 are refused, and so is 30/12/1899 even though it matches the format.
const CasoValor Casos[] = {
    // empty is the column's default whatever the kind
    {TRegTipoCampo::tcInteiro, "", 4, "", "DEFAULT", "", ""},
    {TRegTipoCampo::tcDataHora, "", 0, "", "DEFAULT", "", ""},
    // text
    {TRegTipoCampo::tcCaracter, "JOÃO D'ÁVILA", 50, "", "'JOÃO D''ÁVILA'", "", ""},
    {TRegTipoCampo::tcCaracter, "abcdef", 4.4, "", "'abcd'", "Alerta Tamanho Campo",
     "O conteúdo do campo a importar é maior que o suportado. O conteúdo será cortado. Tamanho Máximo=\"4\""},
    {TRegTipoCampo::tcCaracter, "C:\\pasta\\", 50, "", "'C:\\\\pasta\\\\'", "", ""},
    // integer
    {TRegTipoCampo::tcInteiro, "1234", 4, "", "1234", "", ""},
    {TRegTipoCampo::tcInteiro, "-123", 4, "", "-123", "", ""},
    {TRegTipoCampo::tcInteiro, "12345", 4, "", nullptr, "Falha Tamanho Campo Inteiro",
     "O conteúdo do campo a importar é maior que o suportado. Valor=\"12345\", Tamanho Máximo=\"4\""},
    {TRegTipoCampo::tcInteiro, "1 OR 1=1", 10, "", nullptr, "Falha Conversão Inteiro",
     "Não foi possível converter o campo para inteiro. Valor=\"1 OR 1=1\""},
    {TRegTipoCampo::tcInteiro, "12.5", 10, "", nullptr, "Falha Conversão Inteiro",
     "Não foi possível converter o campo para inteiro. Valor=\"12.5\""},
    // decimal: the first point is the decimal comma
    {TRegTipoCampo::tcValor, "1234.5", 10, "", "1234.50", "", ""},
    {TRegTipoCampo::tcValor, "1234,5", 10, "", "1234.50", "", ""},
    {TRegTipoCampo::tcValor, "-0,125", 10, "", "-0.13", "", ""},
    {TRegTipoCampo::tcValor, "1.234,5", 10, "", nullptr, "Falha Conversão Numérico",
     "Não foi possível converter o campo para numérico. Valor=\"1.234,5\""},
    {TRegTipoCampo::tcValor, "12345,67", 4, "", nullptr, "Falha Tamanho Campo Numérico",
     "O conteúdo do campo a importar é maior que o suportado. Valor=\"12345,67\", Tamanho Máximo=\"4\""},
    // date-time
    {TRegTipoCampo::tcDataHora, "31/12/2020", 0, "DD/MM/YYYY", "'2020-12-31 00:00:00'", "", ""},
    {TRegTipoCampo::tcDataHora, "1/2/2021 08:05", 0, "", "'2021-02-01 08:05:00'", "", ""},
    {TRegTipoCampo::tcDataHora, "12/31/2020", 0, "MM/DD/YYYY", "'2020-12-31 00:00:00'", "", ""},
    {TRegTipoCampo::tcDataHora, "2020-12-31", 0, "DD/MM/YYYY", nullptr, "Falha Conversão Data",
     "Não foi possível converter o campo para Data/Hora. Valor=\"2020-12-31\", Formato=\"DD/MM/YYYY\""},
    {TRegTipoCampo::tcDataHora, "31/02/2020", 0, "", nullptr, "Falha Conversão Data",
     "Não foi possível converter o campo para Data/Hora. Valor=\"31/02/2020\", Formato=\"\""},
    {TRegTipoCampo::tcDataHora, "30/12/1899", 0, "DD/MM/YYYY", nullptr, "Falha Conversão Data",
     "Não foi possível converter o campo para Data/Hora. Valor=\"30/12/1899\", Formato=\"DD/MM/YYYY\""},
};

class ValorImportacaoTest : public ::testing::TestWithParam<CasoValor>
{
};

TEST_P(ValorImportacaoTest, AplicaARegraDoTipo)
{
    const CasoValor &c = GetParam();
    // The table holds accented UTF-8 text, so every string is converted with fromUtf8 before the
    // call.
    const auto r = ValorImportacao::Converter(c.tipo, QString::fromUtf8(c.valor), c.maximo, QString::fromUtf8(c.formato));
    // A null literal marks the refused cases. Literal is compared only when the value is accepted,
    // because a refusal has no literal to check.
    if (c.literal) {
        EXPECT_FALSE(r.Recusado);
        EXPECT_EQ(r.Literal.toStdString(), c.literal);
    } else {
        EXPECT_TRUE(r.Recusado);
    }
    // TipoLog and Mensagem are compared in every case. So an accepted value must log nothing,
    // unless the case expects an alert, as the truncated text does.
    EXPECT_EQ(r.TipoLog.toStdString(), c.tipoLog);
    EXPECT_EQ(r.Mensagem.toStdString(), c.mensagem);
}

// ValuesIn runs AplicaARegraDoTipo once for each row of Casos.
INSTANTIATE_TEST_SUITE_P(Tabela, ValorImportacaoTest, ::testing::ValuesIn(Casos));

// The workstation's locale never changes how numbers and dates read.
TEST(ValorImportacaoLocaleTest, NumerosEDatasIndependemDoLocale)
{
    // A default-constructed QLocale holds the current default, which is restored after the loop so
    // later tests see it unchanged.
    const QLocale anterior;
    // In de_DE the point groups thousands, and en_US writes the month first. Either one would
    // change both results if the readers followed the default locale.
    for (const char *nome : {"de_DE", "en_US", "pt_BR"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(nome)));
        double v = 0;
        ASSERT_TRUE(ValorImportacao::LerNumerico(QStringLiteral("1234.5"), v)) << nome;
        EXPECT_DOUBLE_EQ(v, 1234.5) << nome;
        // 05/06/2021 must read as 5 June under every locale. The empty second argument asks for
        // the default date reading.
        EXPECT_EQ(ValorImportacao::LerDataHora(QStringLiteral("05/06/2021"), {}).date(), QDate(2021, 6, 5)) << nome;
    }
    QLocale::setDefault(anterior);
}

} // namespace
