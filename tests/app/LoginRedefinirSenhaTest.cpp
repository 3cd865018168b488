/*
 * Tests of the password-change dialog logic in TLoginRedefinirSenha, run against a database user
 * whose password is "atual123" and who is flagged for a forced change. The first test drives
 * ValidarPreenchimentoCampos through a table of cases, checking the one message shown, its title
 * and which field receives focus. The second checks Abrir on an unknown and a real id, the user
 * text, and that Confirmar stores the new password and clears the flag.
 */
#include "support/LoginTeste.h"

#include "support/PrompterTeste.h"

#include "app/LoginRedefinirSenha.h"
#include "data/ErroBanco.h"

namespace {

class LoginRedefinirSenhaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_SEM_BANCO();
        cenario = std::make_unique<TCenarioLogin>();
        id = cenario->NovoUsuario(QStringLiteral("troca"), QStringLiteral("atual123"), {.RedefinirSenha = true});
    }

    std::unique_ptr<TCenarioLogin> cenario;
    TPrompterTeste prompter;
    qint64 id = 0;
};

TEST_F(LoginRedefinirSenhaTest, ChecksInOrderWithTheirMessagesAndFocus)
{
    const QString caption = QStringLiteral("Redefinir Senha");
    struct TCaso
    {
        bool digitarAtual;
        const char *atual, *nova, *repeticao;
        QString mensagem;
        QString titulo;
        const char *foco;
    };
    // Checks run in order: current password empty, then wrong, then new empty, then repetition
    // empty, then mismatch. With digitarAtual false the current password is not checked, so blank
    // fields fail first on the new password. "Required" messages have no title, and the others use
    // the dialog caption. The last two rows pass and move focus nowhere.
    const TCaso casos[] = {
        {true, "", "nova1234", "nova1234", TFuncoes::getMsgCampoObrigatorio(QStringLiteral("Senha Atual")), {}, "atual"},
        {true, "errada", "nova1234", "nova1234", QStringLiteral("Senha Atual inválida."), caption, "atual"},
        {true, "atual123", "", "", TFuncoes::getMsgCampoObrigatorio(QStringLiteral("Nova Senha")), {}, "nova"},
        {true, "atual123", "nova1234", "", TFuncoes::getMsgCampoObrigatorio(QStringLiteral("Repetir Nova Senha")), {},
         "repeticao"},
        {true, "atual123", "nova1234", "nova12345",
         QStringLiteral("A repetição da nova senha não confere com a nova senha informada."), caption, "repeticao"},
        {false, "", "", "", TFuncoes::getMsgCampoObrigatorio(QStringLiteral("Nova Senha")), {}, "nova"},
        {true, "atual123", "nova1234", "nova1234", {}, {}, ""},
        {false, "", "nova1234", "nova1234", {}, {}, ""},
    };
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.mensagem.toStdString());
        prompter.mensagens.clear();
        QString focado;
        // Each callback records the field it would focus, so the test can tell which field the
        // failing check moved to.
        TLoginRedefinirSenha::TFocos focos{[&] { focado = QStringLiteral("atual"); },
                                           [&] { focado = QStringLiteral("nova"); },
                                           [&] { focado = QStringLiteral("repeticao"); }};
        // A fresh object per case, opened on the same user, so no case inherits state from an
        // earlier one.
        TLoginRedefinirSenha troca;
        ASSERT_TRUE(troca.Abrir(id, caso.digitarAtual));
        const bool valido = troca.ValidarPreenchimentoCampos(QString::fromUtf8(caso.atual), QString::fromUtf8(caso.nova),
                                                             QString::fromUtf8(caso.repeticao), focos);
        EXPECT_EQ(valido, caso.mensagem.isEmpty());
        EXPECT_EQ(focado, QString::fromLatin1(caso.foco));
        if (!valido) {
            ASSERT_EQ(prompter.mensagens.size(), 1);
            EXPECT_EQ(prompter.mensagens[0].texto, caso.mensagem);
            EXPECT_EQ(prompter.mensagens[0].titulo, caso.titulo);
        }
    }
}

TEST_F(LoginRedefinirSenhaTest, ConfirmStoresTheNewPasswordAndClearsTheForcedChange)
{
    TLoginRedefinirSenha troca;
    // Id 0 cannot be opened, and the object can still be opened afterwards for a real user.
    EXPECT_FALSE(troca.Abrir(0, true));
    ASSERT_TRUE(troca.Abrir(id, false));
    EXPECT_EQ(troca.getTextoUsuario(), QStringLiteral("Usuário: NOME ") + cenario->nome(QStringLiteral("troca")));
    // "abc" is refused with EErroBanco, and the same object still accepts the next Confirmar.
    EXPECT_THROW(troca.Confirmar(QStringLiteral("abc")), EErroBanco);
    troca.Confirmar(QStringLiteral("nova1234"));

    // Reloading the user shows the change took effect: the flag is cleared, and only the new
    // password is valid.
    TDaoUsuario dao;
    ASSERT_EQ(dao.Selecionar(id), 1);
    EXPECT_FALSE(dao.usu_RedefinirSenha);
    EXPECT_TRUE(dao.isSenhaValida(QStringLiteral("nova1234")));
    EXPECT_FALSE(dao.isSenhaValida(QStringLiteral("atual123")));
}

} // namespace
