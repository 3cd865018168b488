/*
 * Table-driven checks of the static helpers of TDadosClientePlanilha. They cover which addresses
 * may be opened and how they are normalised, when an email counts as invalid, how a birth date is
 * read and an age told, and the veto before saving. Each case runs under SCOPED_TRACE so a failure
 * names its input, and the messages shown go to a TPrompterTeste.
 */
#include "support/PrompterTeste.h"

#include "app/DadosClientePlanilha.h"

#include <gtest/gtest.h>

namespace {

using TEdicao = TDadosClientePlanilha::TEdicao;

// Only web addresses are opened: never a local file, a script or another
// program's scheme.
TEST(DadosClientePlanilha, URLSoHttpOuHttps)
{
    struct Caso
    {
        const char *url;
        const char *aberta;   // empty: refused
    };
    const Caso casos[] = {
        {"https://cliente.exemplo.com.br/ficha?id=12", "https://cliente.exemplo.com.br/ficha?id=12"},
        {"http://exemplo.com", "http://exemplo.com"},
        {"HTTPS://EXEMPLO.COM/A", "https://exemplo.com/A"},
        {"  www.exemplo.com.br/x  ", "http://www.exemplo.com.br/x"},
        {"", ""},
        {"   ", ""},
        {"file:///etc/passwd", ""},
        {"/etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"ftp://exemplo.com/arquivo", ""},
        {"smb://servidor/pasta", ""},
        {"mailto:cliente@exemplo.com", ""},
        {"http://", ""},
        {"https:///caminho", ""},
        {"C:\\Windows\\System32\\calc.exe", ""},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.url);
        // Starts non-empty so each refusal is seen to clear the destination and leave a message in
        // the result.
        QUrl destino(QStringLiteral("http://antes"));
        const TRetornoMsg ret = TDadosClientePlanilha::getURLAbrir(QString::fromUtf8(caso.url), destino);
        const QString esperado = QString::fromUtf8(caso.aberta);
        EXPECT_EQ(ret.Resultado, !esperado.isEmpty());
        if (esperado.isEmpty()) {
            EXPECT_TRUE(destino.isEmpty());
            EXPECT_FALSE(ret.Mensagem.isEmpty());
        } else {
            EXPECT_EQ(destino.toString(), esperado);
        }
    }
}

TEST(DadosClientePlanilha, EmailInvalidoSoQuandoPreenchido)
{
    // Empty or blank counts as not filled, hence not invalid; surrounding spaces are accepted.
    const std::pair<const char *, bool> casos[] = {
        {"", false},          {"   ", false},        {"ana@exemplo.com", false}, {" ana@exemplo.com.br ", false},
        {"ana@exemplo", true}, {"ana..b@exemplo.com", true}, {"ana", true},    {"@exemplo.com", true},
    };
    for (const auto &[email, invalido] : casos) {
        SCOPED_TRACE(email);
        EXPECT_EQ(TDadosClientePlanilha::isEmailInvalido(QString::fromUtf8(email)), invalido);
    }
}

TEST(DadosClientePlanilha, NascimentoEIdade)
{
    struct Caso
    {
        const char *texto;
        bool valido;
        QDate data;
        const char *idade;   // on 10/06/2024
    };
    // Blank or mask-only text is valid with a null date. Ages are measured on 10/06/2024: born
    // 11/06/1990 gives 33, since that birthday has not yet come. An impossible day, an unfinished
    // year and the year 1800 are refused.
    const Caso casos[] = {
        {"", true, {}, ""},
        {"__/__/____", true, {}, ""},
        {"  /  /    ", true, {}, ""},
        {"10/06/1990", true, {1990, 6, 10}, "34 anos"},
        {"11/06/1990", true, {1990, 6, 11}, "33 anos"},
        {"10/06/2024", true, {2024, 6, 10}, "0 anos"},
        {"31/02/1990", false, {}, ""},
        {"01/06/19__", false, {}, ""},
        {"01/01/1800", false, {}, ""},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.texto);
        // Preset so the test sees that every case overwrites it, with a null date when the text is
        // blank or refused.
        QDate data(2000, 1, 1);
        EXPECT_EQ(TDadosClientePlanilha::LerNascimento(QString::fromUtf8(caso.texto), data), caso.valido);
        EXPECT_EQ(data, caso.data);
        EXPECT_EQ(TDadosClientePlanilha::getTextoIdade(QDate(2024, 6, 10), data), QString::fromUtf8(caso.idade));
    }
}

// The name is required and a typed birth date must be a date, except when
// the post-call time ran out: that save never stops.
TEST(DadosClientePlanilha, VetoAntesDeGravar)
{
    const QString nomeObrigatorio = QStringLiteral("Campo \"Nome\" é obrigatório.");
    struct Caso
    {
        TEdicao edicao;
        bool excedido;
        QString mensagem;   // empty: accepted
        const char *foco;
    };
    // The edit holds name, email and birth text. When excedido is true any content is accepted;
    // the email is not checked, and on refusal only the field at fault gets focus.
    const Caso casos[] = {
        {{"", "", ""}, false, nomeObrigatorio, "nome"},
        {{"   ", "a@b.com", "10/06/1990"}, false, nomeObrigatorio, "nome"},
        {{"", "", ""}, true, {}, ""},
        {{"Ana", "", "31/02/1990"}, false, TDadosClientePlanilha::MsgNascimentoInvalido, "nascimento"},
        {{"", "", "31/02/1990"}, true, {}, ""},
        {{"Ana", "nao-e-email", "__/__/____"}, false, {}, ""},
        {{"Ana", "", "10/06/1990"}, false, {}, ""},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE((caso.edicao.Nome + QLatin1Char('|') + caso.edicao.Nascimento).toStdString());
        // A fresh prompter per case, so its texts hold only this case's messages.
        TPrompterTeste prompter;
        QString foco;
        const bool ok = TDadosClientePlanilha::ValidarAntesGravar(
            caso.edicao, caso.excedido, [&] { foco += QStringLiteral("nome"); },
            [&] { foco += QStringLiteral("nascimento"); });
        EXPECT_EQ(ok, caso.mensagem.isEmpty());
        EXPECT_EQ(foco, QString::fromUtf8(caso.foco));
        EXPECT_EQ(prompter.textos(), caso.mensagem.isEmpty() ? QStringList() : QStringList{caso.mensagem});
    }
}

} // namespace
