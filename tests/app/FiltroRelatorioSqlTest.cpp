// The statement a report runs: its text with every filter's tag replaced by
// what the person typed, in one pass.
#include "support/ImpressaoQt.h"

#include "app/FiltroRelatorioSql.h"

#include <gtest/gtest.h>

#include <QDate>

namespace {

using F = TRegFormatoFiltro;

// Builds a filter definition; Descricao is "Filtro " plus the tag, the name that refusal messages
// quote, as in "Filtro <ID>".
TDefinicaoFiltro filtro(F formato, const QString &campo, TEnumOperadorDao op, const QString &tag,
                        const QString &tag2 = {}, bool combo = false)
{
    TDefinicaoFiltro def;
    def.Descricao = QStringLiteral("Filtro ") + tag;
    def.Formato = formato;
    def.Campo = campo;
    def.Operador = op;
    def.Tag = tag;
    def.Tag2 = tag2;
    def.Combo = combo;
    return def;
}

// A filter left empty: default-constructed, unlike valor, which sets the first field to true.
TValorFiltro vazio() { return {}; }
// A filled filter: v1 is the value or the start of a BETWEEN, v2 its end.
TValorFiltro valor(const QVariant &v1, const QVariant &v2 = {}) { return {true, v1, v2}; }

// One table row: the report text, its filters with values, and either the expected statement or,
// when that is empty, the expected refusal message.
struct TCaso
{
    const char *nome;
    QString modelo;
    QList<TFiltroPreenchido> filtros;
    QString esperado; // empty: refused
    QString erro = {};
};

// Campaign 1 and user 12 fill <ID_CAMPANHA> and <ID_USUARIO>; with the last field false the group
// 5 is not used and <ID_GRUPOUSUARIO> stays in the text.
const TContextoRelatorio Administracao{1, 12, 5, false};
// One fixed day, used as both ends of the date BETWEEN and as the base of the date-time one.
const QDate Dia(2026, 12, 14);

// The cases pin the text rules: a filter with a column becomes "column op value", and when left
// empty becomes " 1 = 1 " so the surrounding AND stays valid; without a column the tag takes the
// bare value at every occurrence, or disappears when empty. Text is quoted with single quotes
// doubled, tags match case-sensitively, and the longest tag wins, so <DATA2> is not read as <DATA>
// followed by 2.
QList<TCaso> casos()
{
    // The schema tag <%DOM> comes out unchanged in every expected statement, so Montar leaves it
    // alone.
    const QString sel = QStringLiteral("SELECT * FROM <%DOM>.USUARIO U WHERE ");
    // Integers are trimmed, and numbers take a comma as the decimal point; anything else is
    // refused. A date BETWEEN runs from the first day's 00:00:00 to the last day's 23:59:59; with
    // two tags each takes one end, and a second tag without BETWEEN is removed. A numeric combo ID
    // goes unquoted; a text one is quoted after a column or inside the report's own quotes, and is
    // refused when neither applies. IN splits on commas and semicolons. Values go in in one pass,
    // so tags inside them stay literal.
    return {
        {"texto com coluna, preenchido, aspas dobradas", sel + "<NOME>",
         {{filtro(F::ffTexto, "U.usu_Nome", opIgual, "<NOME>"), valor("O'Brien")}},
         sel + "U.usu_Nome = 'O''Brien'"},
        {"texto com coluna, vazio", sel + "<NOME> AND 1 = 1",
         {{filtro(F::ffTexto, "U.usu_Nome", opIgual, "<NOME>"), vazio()}},
         sel + " 1 = 1  AND 1 = 1"},
        {"texto sem coluna, vazio: some do texto", sel + "U.usu_Nome LIKE <NOME>",
         {{filtro(F::ffTexto, "", opNulo, "<NOME>"), vazio()}},
         sel + "U.usu_Nome LIKE "},
        {"texto sem coluna, preenchido; toda ocorrência", sel + "U.usu_Nome LIKE <NOME> OR U.usu_Login LIKE <NOME>",
         {{filtro(F::ffTexto, "", opNulo, "<NOME>"), valor("%ana%")}},
         sel + "U.usu_Nome LIKE '%ana%' OR U.usu_Login LIKE '%ana%'"},
        {"tag com caixa diferente não é trocada", sel + "<nome>",
         {{filtro(F::ffTexto, "", opNulo, "<NOME>"), valor("x")}},
         sel + "<nome>"},
        {"inteiro com operador >", sel + "<ID>",
         {{filtro(F::ffInteiro, "U.id_Usuario", opMaior, "<ID>"), valor(" 42 ")}},
         sel + "U.id_Usuario > 42"},
        {"inteiro que não é número", sel + "<ID>",
         {{filtro(F::ffInteiro, "U.id_Usuario", opIgual, "<ID>"), valor("1 OR 1=1")}},
         {}, "O valor informado no filtro \"Filtro <ID>\" não é válido para o formato INTEIRO."},
        {"numérico com vírgula", sel + "U.valor >= <V>",
         {{filtro(F::ffNumerico, "", opNulo, "<V>"), valor("1,5")}},
         sel + "U.valor >= 1.5"},
        {"numérico que não é número", sel + "U.valor >= <V>",
         {{filtro(F::ffNumerico, "", opNulo, "<V>"), valor("1,5,3")}},
         {}, "O valor informado no filtro \"Filtro <V>\" não é válido para o formato NUMÉRICO."},
        {"data BETWEEN com coluna, um dia", sel + "<DIA>",
         {{filtro(F::ffData, "U.usu_DataCadastro", opBetween, "<DIA>"), valor(Dia, Dia)}},
         sel + "U.usu_DataCadastro BETWEEN '2026-12-14 00:00:00' AND '2026-12-14 23:59:59'"},
        {"data/hora BETWEEN sem coluna, duas tags", sel + "U.d >= <INI> AND U.d <= <FIM>",
         {{filtro(F::ffDataHora, "", opBetween, "<INI>", "<FIM>"),
           valor(QDateTime(Dia, QTime(9, 0)), QDateTime(Dia.addDays(1), QTime(21, 0)))}},
         sel + "U.d >= '2026-12-14 09:00:00' AND U.d <= '2026-12-15 21:00:00'"},
        {"BETWEEN sem coluna, vazio: as duas tags somem", sel + "1 = 1 <INI><FIM>",
         {{filtro(F::ffData, "", opBetween, "<INI>", "<FIM>"), vazio()}},
         sel + "1 = 1 "},
        {"segunda tag sem BETWEEN some", sel + "<A> <B>",
         {{filtro(F::ffTexto, "", opNulo, "<A>", "<B>"), valor("a")}},
         sel + "'a' "},
        {"combo com ID inteiro e coluna", sel + "<CAMP>",
         {{filtro(F::ffTexto, "C.id_Campanha", opIgual, "<CAMP>", {}, true), valor("7")}},
         sel + "C.id_Campanha = 7"},
        {"combo com ID texto e coluna: entre aspas", sel + "<UF>",
         {{filtro(F::ffTexto, "E.uf", opIgual, "<UF>", {}, true), valor("S'P")}},
         sel + "E.uf = 'S''P'"},
        {"combo com ID texto entre as aspas do relatório", sel + "E.uf = '<UF>'",
         {{filtro(F::ffDataHora, "", opNulo, "<UF>", {}, true), valor("S'P")}},
         sel + "E.uf = 'S''P'"},
        {"combo com ID texto fora de aspas é recusado", sel + "E.uf = <UF>",
         {{filtro(F::ffTexto, "", opNulo, "<UF>", {}, true), valor("1 OR 1=1")}},
         {}, "O item escolhido no filtro \"Filtro <UF>\" não é um código numérico e o SQL do relatório não o "
             "coloca entre aspas."},
        {"IN de inteiros", sel + "<IDS>",
         {{filtro(F::ffInteiro, "U.id_Usuario", opIn, "<IDS>"), valor("1, 2;3")}},
         sel + "U.id_Usuario IN (1, 2, 3)"},
        {"IN de textos", sel + "<NOMES>",
         {{filtro(F::ffTexto, "U.usu_Nome", opIn, "<NOMES>"), valor("ana;d'avila")}},
         sel + "U.usu_Nome IN ('ana', 'd''avila')"},
        {"IN com item que não é número", sel + "<IDS>",
         {{filtro(F::ffInteiro, "U.id_Usuario", opIn, "<IDS>"), valor("1,2) OR (1=1")}},
         {}, "O valor informado no filtro \"Filtro <IDS>\" não é válido para o formato INTEIRO."},
        {"valor com a tag de outro filtro, <ID_USUARIO> e de esquema não é trocado de novo",
         sel + "U.usu_Nome = <A> AND U.usu_Login = <B> AND U.id_Usuario = <ID_USUARIO>",
         {{filtro(F::ffTexto, "", opNulo, "<A>"), valor("<B> <ID_USUARIO> <%DOM> <ID_CAMPANHA>")},
          {filtro(F::ffTexto, "", opNulo, "<B>"), valor("b")}},
         sel + "U.usu_Nome = '<B> <ID_USUARIO> <%DOM> <ID_CAMPANHA>' AND U.usu_Login = 'b' AND U.id_Usuario = 12"},
        {"tags fixas; grupo só no operador", sel + "<ID_CAMPANHA> <ID_USUARIO> <ID_GRUPOUSUARIO>", {},
         sel + "1 12 <ID_GRUPOUSUARIO>"},
        {"a tag mais longa vence", sel + "<DATA2> <DATA>",
         {{filtro(F::ffTexto, "", opNulo, "<DATA>"), valor("1")}, {filtro(F::ffTexto, "", opNulo, "<DATA2>"), valor("2")}},
         sel + "'2' '1'"},
        {"barra invertida fica como digitada (dobrada só no envio)", sel + "<A>",
         {{filtro(F::ffTexto, "", opNulo, "<A>"), valor("a\\' OR 1=1 -- ")}},
         sel + "'a\\'' OR 1=1 -- '"},
    };
}

} // namespace

TEST(FiltroRelatorioSqlTest, EveryFormatOperatorAndHostileValueGivesItsExactStatement)
{
    for (const auto &caso : casos()) {
        SCOPED_TRACE(caso.nome);
        TSqlRelatorio sql;
        QString erro;
        // Montar fills sql, or on refusal fills erro with the message shown to the person.
        const bool ok = FiltroRelatorioSql::Montar(caso.modelo, caso.filtros, Administracao, sql, erro);
        // An empty expected statement marks a case that must be refused with exactly its message.
        if (caso.esperado.isEmpty()) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(erro, caso.erro);
        } else {
            // ASSERT, so a refused build does not go on to compare an empty statement.
            ASSERT_TRUE(ok) << erro.toStdString();
            EXPECT_EQ(sql.getTexto(), caso.esperado);
        }
    }
}

TEST(FiltroRelatorioSqlTest, TheOperatorApplicationFillsTheGroupTag)
{
    TSqlRelatorio sql;
    QString erro;
    // Only with the last context field true does <ID_GRUPOUSUARIO> take the group, 5 here.
    ASSERT_TRUE(FiltroRelatorioSql::Montar(QStringLiteral("G = <ID_GRUPOUSUARIO>"), {}, {1, 12, 5, true}, sql, erro));
    EXPECT_EQ(sql.getTexto(), QStringLiteral("G = 5"));
}

TEST(FiltroRelatorioSqlTest, TheFirstObligatoryFilterLeftEmptyIsFound)
{
    // A text filter without a column, marked obligatory.
    auto obrigatorio = [](const QString &tag) {
        auto def = filtro(F::ffTexto, "", opNulo, tag);
        def.Obrigatorio = true;
        return def;
    };
    const QList<TFiltroPreenchido> filtros{{filtro(F::ffTexto, "", opNulo, "<A>"), vazio()},
                                           {obrigatorio("<B>"), valor("b")},
                                           {obrigatorio("<C>"), vazio()},
                                           {obrigatorio("<D>"), vazio()}};
    // Index 0 is empty but optional and index 1 obligatory but filled, so the first obligatory
    // filter left empty is index 2, not 3.
    EXPECT_EQ(FiltroRelatorioSql::PrimeiroObrigatorioVazio(filtros), 2);
    // Among the first two filters none qualifies, and the answer is -1.
    EXPECT_EQ(FiltroRelatorioSql::PrimeiroObrigatorioVazio(filtros.mid(0, 2)), -1);
}

TEST(FiltroRelatorioSqlTest, TheSyntaxCheckPutsNeutralValuesInPlaceOfTheTags)
{
    // Definitions only, no values: the check text does not depend on what was typed.
    const QList<TDefinicaoFiltro> filtros{filtro(F::ffTexto, "U.usu_Nome", opIgual, "<NOME>"),
                                          filtro(F::ffData, "", opBetween, "<INI>", "<FIM>"),
                                          filtro(F::ffTexto, "", opNulo, "<X>", "<Y>")};
    // Each tag gets a value that keeps the syntax valid: a filter with a column becomes 1 = 1, a
    // tag without one becomes '0', both BETWEEN tags become '0', and the fixed tags, the group
    // included, become -1. Unlike Montar, the second tag of a filter without BETWEEN is left as
    // written, as <Y> shows.
    EXPECT_EQ(FiltroRelatorioSql::TextoVerificacao(
                  QStringLiteral("SELECT 1 FROM T Where <NOME> AND d BETWEEN <INI> AND <FIM> AND x = <X> <Y>"
                                 " AND c = <ID_CAMPANHA> AND u = <ID_USUARIO> AND g = <ID_GRUPOUSUARIO>"),
                  filtros),
              QStringLiteral("SELECT 1 FROM T Where 1 = 1 AND d BETWEEN '0' AND '0' AND x = '0' <Y>"
                             " AND c = -1 AND u = -1 AND g = -1"));
}
