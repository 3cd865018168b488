/*
 * Tests the login window, the forced password change, the administrative console and the
 * application's last-resort error handling against a real database, and skips when there is none.
 * The fixture creates a profile, a campaign and two users linked to both. Each test builds a login
 * window whose network user is one of those accounts, so the window fills in the user and campaign
 * by itself. `foraDoAr` cuts the pool's default connection for as long as the returned object
 * lives, which lets the tests check that a lost database shows a message and a later click works.
 * `TPrompterTeste` records every message instead of showing it.
 */
#include "support/LoginTeste.h"

#include "support/PrompterTeste.h"

#include "data/ErroBanco.h"
#include "data/PoolDatabase.h"
#include "forms/Aplicacao.h"
#include "forms/FAdministrativo.h"
#include "forms/FItemMenu.h"
#include "forms/FLogin.h"
#include "forms/FRedefinirSenha.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolButton>
#include <QTest>
#include <QTreeWidget>

namespace {

class FLoginTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_SEM_BANCO();
        cenario = std::make_unique<TCenarioLogin>();
        adm = cenario->NovoPerfil(QStringLiteral("ADM"), false);
        campanha = cenario->NovaCampanha(QStringLiteral("CAMPANHA JANELA "));
        usuario = cenario->NovoUsuario(QStringLiteral("janela"), QStringLiteral("segredo1"));
        cenario->Vincular(usuario, campanha, adm);
        outro = cenario->NovoUsuario(QStringLiteral("outro"), QStringLiteral("segredo1"));
        cenario->Vincular(outro, campanha, adm);
    }

    TAmbienteLogin ambiente(const QString &conta)
    {
        TAmbienteLogin a;
        // The window asks this function for the network account, so the test decides which user it
        // sees.
        a.UsuarioRede = [conta] { return conta; };
        a.Versao = QStringLiteral("1.0.0.1");
        return a;
    }

    // Shows the window and lets its activation run.
    void mostrar(TFLogin &login)
    {
        login.show();
        QTest::qWait(20);
    }

    // The window's user logs in with the right password.
    void entrar(TFLogin &login)
    {
        mostrar(login);
        login.edtSenha->setText(QStringLiteral("segredo1"));
        login.btnAcessar->click();
        // An ASSERT here ends only this helper, so callers check HasFatalFailure right after.
        ASSERT_TRUE(login.isUsuarioLogado());
    }

    // The database out of reach for the pool's default connection.
    std::unique_ptr<BancoTeste::TServidorForaDoAr> foraDoAr()
    {
        TDataModuleConexao *padrao = objPoolDatabase->getDataModuleDefault();
        // Reads the server-side ID of the default connection, so the outage helper can target
        // exactly that connection.
        const qint64 id = padrao->ConsultarValor(QStringLiteral("SELECT CONNECTION_ID()"), QStringLiteral("teste")).toLongLong();
        auto fora = std::make_unique<BancoTeste::TServidorForaDoAr>(cenario->arquivoConf(), id);
        EXPECT_TRUE(fora->isPronto());
        return fora;
    }

    std::unique_ptr<TCenarioLogin> cenario;
    TPrompterTeste prompter;
    qint64 adm = 0, campanha = 0, usuario = 0, outro = 0;
};

TEST_F(FLoginTest, TheWindowShowsTheUserAndCampaignAndLogsInWithTheTypedPassword)
{
    TFLogin login(nullptr, ambiente(cenario->nome(QStringLiteral("janela"))));
    mostrar(login);
    // While it exists, the window is the one objFLogin points to.
    EXPECT_EQ(objFLogin, &login);
    EXPECT_EQ(login.edtUsuario->text(), QStringLiteral("NOME ") + cenario->nome(QStringLiteral("JANELA")));
    EXPECT_EQ(login.cmbCampanha->currentText(), cenario->nome(QStringLiteral("CAMPANHA JANELA ")));
    EXPECT_TRUE(login.lblInfoChecaVersao->isVisibleTo(&login));

    login.edtSenha->setText(QStringLiteral("errada"));
    // A wrong password keeps the window open and shows exactly one message.
    login.btnAcessar->click();
    EXPECT_TRUE(login.isVisible());
    EXPECT_EQ(prompter.textos(), QStringList{QStringLiteral("Senha inválida.")});

    login.edtSenha->setText(QStringLiteral("segredo1"));
    login.btnAcessar->click();
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_TRUE(login.isUsuarioLogado());
    EXPECT_TRUE(login.isAplAdm());
    EXPECT_FALSE(login.isAplEmOperacao());
    // A successful login clears the password field.
    EXPECT_TRUE(login.edtSenha->text().isEmpty());
}

TEST_F(FLoginTest, ForcedPasswordDialogSkipsTheCurrentPasswordAndStaysOpenOnAShortOne)
{
    cenario->sql(QStringLiteral("UPDATE dominiox.USUARIO SET usu_RedefinirSenha = 'S' WHERE id_Usuario = %1").arg(usuario));
    TFRedefinirSenha dialogo;
    // A forced change disables the current-password field and fills it with 10 characters, so the
    // user types only the new one.
    ASSERT_TRUE(dialogo.Preparar(usuario, false));
    EXPECT_FALSE(dialogo.edtSenhaAtual->isEnabled());
    EXPECT_EQ(dialogo.edtSenhaAtual->text().size(), 10);
    dialogo.show();
    dialogo.edtNovaSenha->setText(QStringLiteral("abc"));
    dialogo.edtRepetirNovaSenha->setText(QStringLiteral("abc"));
    QPushButton *confirmar = nullptr;
    // Finds the button by its text, since the dialog does not expose it.
    for (auto *b : dialogo.findChildren<QPushButton *>())
        if (b->text() == QStringLiteral("Confirmar"))
            confirmar = b;
    ASSERT_NE(confirmar, nullptr);
    confirmar->click();
    EXPECT_TRUE(dialogo.isVisible());
    EXPECT_EQ(prompter.textos(), QStringList{QStringLiteral("A senha do usuário deve ter no mínimo 4 caracteres.")});
    // The rule is at least 4 characters. "abc" is refused, the dialog stays open and the button is
    // usable again.
    EXPECT_TRUE(confirmar->isEnabled());

    dialogo.edtNovaSenha->setText(QStringLiteral("abcd"));
    dialogo.edtRepetirNovaSenha->setText(QStringLiteral("abcd"));
    confirmar->click();
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    TDaoUsuario dao;
    dao.Selecionar(usuario);
    EXPECT_TRUE(dao.isSenhaValida(QStringLiteral("abcd")));
    EXPECT_FALSE(dao.usu_RedefinirSenha);
    // A user ID with no record makes the dialog refuse to open and raise the error titled "Abrir
    // Lançcamento".
    EXPECT_EQ(TFRedefinirSenha().AbrirLancamento(999999999, true), QDialog::Rejected);
    EXPECT_EQ(prompter.mensagens.last().titulo, QStringLiteral("Abrir Lançcamento"));
}

// The console window after a login: its trees, its pages, and a logout to another user.
TEST_F(FLoginTest, ConsoleOpensPagesReusesThemAndLosesThemWhenAnotherUserLogsIn)
{
    TFLogin login(nullptr, ambiente(cenario->nome(QStringLiteral("janela"))));
    entrar(login);
    ASSERT_FALSE(HasFatalFailure());

    TFAdministrativo console;
    QTest::qWait(150); // the initial menu loads after 100 ms
    EXPECT_EQ(console.getSelecaoMenuPrincipal(), menuAreaTrabalho);
    EXPECT_EQ(console.trvItens->topLevelItem(0)->text(0),
              QStringLiteral("Área de Trabalho: ") + cenario->nome(QStringLiteral("CAMPANHA JANELA ")));
    console.btnConfiguracoesGerais->click();
    EXPECT_EQ(console.lblTituloSelecao->text(), QStringLiteral("Configurações Gerais"));

    // Finds the tree entry by exact text at any depth, expects one match, opens it and returns the
    // page now current.
    auto abrir = [&](const QString &texto) {
        const auto itens = console.trvItens->findItems(texto, Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(itens.size(), 1) << texto.toStdString();
        console.doAbrirItemMenu(itens.value(0));
        return console.getItemMenuAtual();
    };
    TFItemMenu *perfis = abrir(QStringLiteral("Perfis de Acesso"));
    ASSERT_NE(perfis, nullptr);
    EXPECT_EQ(perfis->getCaption(), QStringLiteral("Perfis de Acesso"));
    EXPECT_NE(perfis->findChild<QLabel *>()->text(), QString());
    TFItemMenu *sip = abrir(QStringLiteral("SIP Response"));
    // Opening an entry again returns the page already created, so the count stays at the empty
    // page plus two screens.
    EXPECT_EQ(abrir(QStringLiteral("Perfis de Acesso")), perfis);
    EXPECT_EQ(console.PageControlItens->count(), 3); // the empty page and the two screens
    EXPECT_EQ(abrir(QStringLiteral("Configurações do PABX")), perfis) << "an entry without a screen opens nothing";

    // Logout: another user of the same campaign logs in.
    console.MostrarLogin = [&] {
        login.getControle()->BuscarUsuario(cenario->nome(QStringLiteral("outro")));
        login.getControle()->doCarregarCampanhasUsuario();
        return login.getControle()->doAcessarSistema(campanha, QStringLiteral("segredo1")) == TResultadoAcesso::Acessou;
    };
    console.doLogout();
    // Logout throws away every screen page, leaving only the empty page, and the status bar's last
    // label ends with the new user's name.
    EXPECT_EQ(console.PageControlItens->count(), 1);
    EXPECT_EQ(console.getConsole().getItensCriados().Qtde(), 0);
    EXPECT_TRUE(console.btnLogout->isEnabled());
    const QString usuarioStatus = console.statusBar()->findChildren<QLabel *>().last()->text();
    EXPECT_TRUE(usuarioStatus.endsWith(cenario->nome(QStringLiteral("outro")))) << usuarioStatus.toStdString();
    EXPECT_NE(sip, nullptr);
}

// The database goes away between two clicks: the click shows the clear
// message and the window stays; once the database is back the same click works.
TEST_F(FLoginTest, TheLoginWindowShowsALostDatabaseAndWorksOnceItIsBack)
{
    TFLogin login(nullptr, ambiente(cenario->nome(QStringLiteral("janela"))));
    mostrar(login);
    ASSERT_EQ(login.cmbCampanha->currentText(), cenario->nome(QStringLiteral("CAMPANHA JANELA ")));
    login.edtSenha->setText(QStringLiteral("segredo1"));
    {
        // The outage lasts for this block. Leaving it brings the database back.
        const auto fora = foraDoAr();
        login.btnAcessar->click();
        EXPECT_TRUE(login.isVisible());
        EXPECT_FALSE(login.isUsuarioLogado());
        ASSERT_EQ(prompter.mensagens.size(), 1);
        // The message ends with the fixed lost-connection text, is titled "Login" and uses the
        // error icon.
        EXPECT_TRUE(prompter.mensagens[0].texto.endsWith(EErroBanco::MensagemConexaoPerdida))
            << prompter.mensagens[0].texto.toStdString();
        EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Login"));
        EXPECT_EQ(prompter.mensagens[0].icone, TIconeMsg::Erro);
    }
    login.btnAcessar->click();
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_TRUE(login.isUsuarioLogado());
    // The retry succeeds without adding a message.
    EXPECT_EQ(prompter.mensagens.size(), 1);
}

TEST_F(FLoginTest, TheConsoleShowsALostDatabaseAndWorksOnceItIsBack)
{
    TFLogin login(nullptr, ambiente(cenario->nome(QStringLiteral("janela"))));
    entrar(login);
    ASSERT_FALSE(HasFatalFailure());
    TFAdministrativo console;
    QTest::qWait(150);
    console.btnConfiguracoesGerais->click();
    ASSERT_EQ(console.getSelecaoMenuPrincipal(), menuConfigGeral);
    {
        const auto fora = foraDoAr();
        // Loading this tree needs the database, so the click fails. The selection, the checked
        // button and the title stay on "Configurações Gerais".
        console.btnAreaTrabalho->click(); // its tree lists the campaign's groups
        ASSERT_EQ(prompter.mensagens.size(), 1);
        EXPECT_TRUE(prompter.mensagens[0].texto.endsWith(EErroBanco::MensagemConexaoPerdida))
            << prompter.mensagens[0].texto.toStdString();
        EXPECT_EQ(console.getSelecaoMenuPrincipal(), menuConfigGeral);
        EXPECT_TRUE(console.btnConfiguracoesGerais->isChecked());
        EXPECT_EQ(console.lblTituloSelecao->text(), QStringLiteral("Configurações Gerais"));
    }
    console.btnAreaTrabalho->click();
    EXPECT_EQ(console.getSelecaoMenuPrincipal(), menuAreaTrabalho);
    EXPECT_EQ(console.trvItens->topLevelItem(0)->text(0),
              QStringLiteral("Área de Trabalho: ") + cenario->nome(QStringLiteral("CAMPANHA JANELA ")));
    EXPECT_EQ(prompter.mensagens.size(), 1);
    // Back as the campaign's account with its schemas.
    TDataModuleConexao *padrao = objPoolDatabase->getDataModuleDefault();
    // After reconnecting, the default connection uses the campaign's database account and maps the
    // campaign schema tag again.
    EXPECT_EQ(padrao->getUsername(), login.getDaoCampanhaBanco()->ban_Usuario);
    EXPECT_EQ(padrao->getSchema(QStringLiteral("<%CAMP>")), QStringLiteral("campanha_demo"));
}

// The last resort: a failure that an event handler let through is logged
// and shown, and the program goes on.
TEST(AplicacaoTest, AFailureLeftByAnEventHandlerIsShownAndTheProgramGoesOn)
{
    // The handling under test lives in the application class, so the running instance must be a
    // TAplicacao.
    ASSERT_NE(dynamic_cast<TAplicacao *>(QCoreApplication::instance()), nullptr);
    class TFalha final : public QObject
    {
    public:
        bool event(QEvent *e) override
        {
            if (e->type() == QEvent::User)
                throw std::runtime_error("falha do manipulador");
            return QObject::event(e);
        }
    };
    TPrompterTeste prompter;
    TFalha objeto;
    QCoreApplication::postEvent(&objeto, new QEvent(QEvent::User));
    // Delivers the posted event at once, so the throwing handler runs inside this test. The
    // exception's text reaches the prompter and the test goes on.
    QCoreApplication::sendPostedEvents(&objeto, QEvent::User);
    EXPECT_EQ(prompter.textos(), QStringList{QStringLiteral("falha do manipulador")});
}

} // namespace
