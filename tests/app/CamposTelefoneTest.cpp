/*
 * Checks the phone-field rules of TCamposTelefone, built from a small table of known area codes.
 * The tests cover the DDD lookup and the number formatting that picks a mobile or a fixed mask.
 * They also cover the confirmation check, which reports at most one failure with a message, a
 * caption and a focus callback. The last test loads the codes from the database instead of the
 * table.
 */
#include "support/PlanilhaTeste.h"

#include "support/PrompterTeste.h"

#include "app/CamposTelefone.h"

#include <gtest/gtest.h>

namespace {

// Three known codes, each mapped to an id equal to its number, so the expected ids read like the
// codes.
TCamposTelefone campos()
{
    return TCamposTelefone({{QStringLiteral("11"), 11}, {QStringLiteral("21"), 21}, {QStringLiteral("99"), 99}});
}

TEST(CamposTelefone, DDDDuasLetrasConhecidas)
{
    const TCamposTelefone c = campos();
    struct Caso
    {
        const char *ddd;
        int id;
    };
    // Surrounding spaces are trimmed, so " 99 " gives 99, but exactly two digits are needed: "1",
    // "111" and "011" fail, as do "a1" and the unknown "20". A failed lookup gives id 0.
    const Caso casos[] = {{"11", 11}, {"21", 21}, {" 99 ", 99}, {"1", 0},  {"111", 0},
                          {"", 0},    {"20", 0},  {"a1", 0},    {"011", 0}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.ddd);
        EXPECT_EQ(c.isDDDValido(QString::fromUtf8(caso.ddd)), caso.id != 0);
        EXPECT_EQ(c.getIdDDD(QString::fromUtf8(caso.ddd)), caso.id);
    }
}

TEST(CamposTelefone, MascaraPeloNumeroFormatado)
{
    struct Caso
    {
        const char *telefone;
        const char *numero;
        QString mascara;
    };
    // A country code and an area code are dropped. Nine digits mean a mobile number, and eight
    // digits starting with 8 get a leading 9 and become mobile: "8765-4321" becomes "987654321".
    // Too few or too many digits give an empty number and no mask.
    const Caso casos[] = {
        {"987654321", "987654321", TCamposTelefone::MascaraMovel},
        {"8765-4321", "987654321", TCamposTelefone::MascaraMovel},   // mobile without its ninth digit
        {"3333-4444", "33334444", TCamposTelefone::MascaraFixo},
        {"6123-4567", "61234567", TCamposTelefone::MascaraFixo},
        {"(21) 3333-4444", "33334444", TCamposTelefone::MascaraFixo},
        {"+55 11 98765-4321", "987654321", TCamposTelefone::MascaraMovel},
        {"123", "", QString()},
        {"", "", QString()},
        {"12345678901234", "", QString()},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.telefone);
        const TRetTelefoneFmt fmt = TCamposTelefone::getTelefoneFmt(QString::fromUtf8(caso.telefone));
        EXPECT_EQ(fmt.Telefone, QString::fromUtf8(caso.numero));
        EXPECT_EQ(TCamposTelefone::getMascaraTelefone(fmt), caso.mascara);
    }
}

// The checks of a confirmation in order: the first failure is told, with
// its caption, and its field takes the focus.
TEST(CamposTelefone, ValidacaoNaOrdemComMensagemEFoco)
{
    const TCamposTelefone c = campos();
    const QString obrigatorio = QStringLiteral("Campo \"DDD\" é obrigatório.");
    struct Caso
    {
        const char *ddd;
        const char *telefone;
        QString mensagem;   // empty: accepted
        QString caption;
        const char *foco;
    };
    // The DDD is checked first. An empty or one-digit DDD gives the required-field message with no
    // caption, even when the phone is empty too. An unknown DDD uses the caption the caller
    // passed. A bad phone always uses "Confirmar" and moves the focus to the phone.
    const Caso casos[] = {
        {"", "987654321", obrigatorio, QString(), "ddd"},
        {"1", "", obrigatorio, QString(), "ddd"},
        {"20", "987654321", TCamposTelefone::MsgDDDInvalido, QStringLiteral("Novo Telefone"), "ddd"},
        {"11", "123", TCamposTelefone::MsgTelefoneInvalido, QStringLiteral("Confirmar"), "telefone"},
        {"11", "", TCamposTelefone::MsgTelefoneInvalido, QStringLiteral("Confirmar"), "telefone"},
        {"11", " -    ", TCamposTelefone::MsgTelefoneInvalido, QStringLiteral("Confirmar"), "telefone"},
        {"11", "98765-4321", QString(), QString(), ""},
        {"21", "3333-4444", QString(), QString(), ""},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.ddd) + "|" + caso.telefone);
        // A prompter for each case, so each case sees only its own messages.
        TPrompterTeste prompter;
        // Appended rather than assigned, so a focus callback that runs twice shows up in the
        // comparison.
        QString foco;
        const bool ok = c.Validar(QString::fromUtf8(caso.ddd), QString::fromUtf8(caso.telefone),
                                  QStringLiteral("Novo Telefone"), [&] { foco += QStringLiteral("ddd"); },
                                  [&] { foco += QStringLiteral("telefone"); });
        EXPECT_EQ(ok, caso.mensagem.isEmpty());
        EXPECT_EQ(foco, QString::fromUtf8(caso.foco));
        if (caso.mensagem.isEmpty()) {
            EXPECT_TRUE(prompter.mensagens.isEmpty());
        } else {
            ASSERT_EQ(prompter.mensagens.size(), 1);
            EXPECT_EQ(prompter.mensagens[0].texto, caso.mensagem);
            EXPECT_EQ(prompter.mensagens[0].titulo, caso.caption);
        }
    }
}

TEST(CamposTelefone, AreasConhecidasVemDoBanco)
{
    SKIP_SEM_BANCO();
    TBaseLeads base;
    auto dm = base.novaConexao();
    ASSERT_TRUE(dm);
    // Here the codes come from the database: 11 and 99 must be known, and 20 and 00 must not.
    const TCamposTelefone c = TCamposTelefone::Carregar(dm.get());
    EXPECT_EQ(c.getIdDDD(QStringLiteral("11")), 11);
    EXPECT_EQ(c.getIdDDD(QStringLiteral("99")), 99);
    EXPECT_FALSE(c.isDDDValido(QStringLiteral("20")));
    EXPECT_FALSE(c.isDDDValido(QStringLiteral("00")));
}

} // namespace
