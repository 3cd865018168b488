/*
 * Tests of the login controller TLoginControle, run with a recording view and a recording
 * prompter. novoLogin builds a controller whose environment callbacks count password resets and
 * restarts and record the version offered. Ativar finds the user from the account name, or asks
 * for a login until one is found, and then shows campaigns, profile and focus through the view.
 * doAcessarSistema checks campaign, password, database account, forced password change and version
 * in turn. It returns Acessou, Recusado or Encerrar, and on success it switches the connection
 * pool to the campaign's account.
 */
#include "support/LoginTeste.h"

#include "support/PrompterTeste.h"

#include "app/Login.h"
#include "app/LoginRedefinirSenha.h"

namespace {

// Records what the controller told the window.
class TVisaoTeste : public TLoginVisao
{
public:
    void ExibirUsuario(const QString &Nome) override { usuario = Nome; }
    void ExibirInfoChecaVersao(bool Exibir) override { infoChecaVersao = Exibir; }
    // Only the count and the preselected id are kept, since the links object belongs to the
    // controller.
    void ExibirCampanhas(TDaoRUsuarioCampanha *Vinculos, qint64 idCampanha) override
    {
        qtdeCampanhas = Vinculos->RecordCount();
        campanhaPreSelecionada = idCampanha;
    }
    void ExibirPerfil(const QString &Texto) override { perfil = Texto; }
    void Focar(TFocoLogin Foco) override { foco = Foco; }
    void LimparSenha() override { senhaLimpa = true; }

    QString usuario, perfil;
    bool infoChecaVersao = false, senhaLimpa = false;
    int qtdeCampanhas = -1;
    qint64 campanhaPreSelecionada = -1;
    TFocoLogin foco = TFocoLogin::Usuario;
};

class LoginTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_SEM_BANCO();
        cenario = std::make_unique<TCenarioLogin>();
        perfilAdm = cenario->NovoPerfil(QStringLiteral("ADM"), false);
        perfilOperador = cenario->NovoPerfil(QStringLiteral("OPER"), true);
        campanha = cenario->NovaCampanha(QStringLiteral("CAMPANHA A "));
    }
    void TearDown() override
    {
        // The controller is destroyed before the scenario it was built on.
        login.reset();
        cenario.reset();
    }

    // A login whose account name is `conta` and that runs version `versao`.
    TLoginControle &novoLogin(const QString &conta = {}, const QString &versao = QStringLiteral("1.0.0.1"))
    {
        // The account name is captured by value. The password reset is counted and delegated to
        // `redefinir`, or refused when that is unset. The update is recorded and reports
        // `atualizacaoInstalada`. Each restart is counted.
        TAmbienteLogin ambiente;
        ambiente.UsuarioRede = [conta] { return conta; };
        ambiente.Versao = versao;
        ambiente.RedefinirSenha = [this](qint64 id) {
            ++redefinicoes;
            return redefinir ? redefinir(id) : false;
        };
        ambiente.AtualizarVersao = [this](const TRetVersaoValida &v) {
            versaoOferecida = v.verNumero;
            return atualizacaoInstalada;
        };
        ambiente.Reiniciar = [this] { ++reinicios; };
        // Each call replaces the previous controller, so a reference returned earlier must not be
        // used after the next call.
        login = std::make_unique<TLoginControle>(ambiente, &visao);
        return *login;
    }

    // A user linked to the campaign with that profile, found from the account name.
    TLoginControle &loginDe(const QString &loginBase, const QString &senha, qint64 perfil,
                            TCenarioLogin::TOpcoesUsuario opcoes = {})
    {
        const qint64 id = cenario->NovoUsuario(loginBase, senha, opcoes);
        cenario->Vincular(id, campanha, perfil);
        // The account name is passed in lower case, and the user is still found from it.
        TLoginControle &l = novoLogin(cenario->nome(loginBase).toLower());
        l.Ativar();
        return l;
    }

    std::unique_ptr<TCenarioLogin> cenario;
    std::unique_ptr<TLoginControle> login;
    TVisaoTeste visao;
    TPrompterTeste prompter;
    qint64 perfilAdm = 0, perfilOperador = 0, campanha = 0;
    std::function<bool(qint64)> redefinir;
    int redefinicoes = 0, reinicios = 0;
    bool atualizacaoInstalada = false;
    QString versaoOferecida;
};

TEST_F(LoginTest, AccountNameThatIsALoginFindsTheUserWithoutAskingAndOneCampaignGoesToThePassword)
{
    TLoginControle &l = loginDe(QStringLiteral("auto"), QStringLiteral("segredo1"), perfilAdm);

    // Neither a prompt nor a message: the account name alone found the user.
    EXPECT_TRUE(prompter.entradas.isEmpty());
    EXPECT_TRUE(prompter.mensagens.isEmpty());
    EXPECT_TRUE(l.isUsuarioCarregado());
    EXPECT_EQ(visao.usuario, QStringLiteral("NOME ") + cenario->nome(QStringLiteral("auto")));
    EXPECT_EQ(visao.qtdeCampanhas, 1);
    EXPECT_EQ(visao.campanhaPreSelecionada, campanha);
    EXPECT_EQ(visao.foco, TFocoLogin::Senha);
    EXPECT_EQ(visao.perfil, QStringLiteral("Perfil: ") + cenario->nome(QStringLiteral("ADM")));
    // The operator-free profile and no version control both hold here, and the warning still
    // shows.
    EXPECT_TRUE(visao.infoChecaVersao) << "a user without version control sees the warning";
    EXPECT_FALSE(l.isUsuarioLogado());
}

TEST_F(LoginTest, UnknownAccountAsksForALoginUntilOneIsFound)
{
    const qint64 id = cenario->NovoUsuario(QStringLiteral("digitado"), QStringLiteral("segredo1"));
    cenario->Vincular(id, campanha, perfilAdm);
    // The first two answers, including the one with quotes, find nobody. That gives two "not
    // located" messages, and the third answer is the one found, after three prompts in all.
    prompter.respostasEntrada = {QStringLiteral("NINGUEM_ASSIM"), QStringLiteral("x' OR '1'='1"),
                                 cenario->nome(QStringLiteral("digitado")).toLower()};
    TLoginControle &l = novoLogin(QStringLiteral("conta_que_nao_e_login"));
    l.Ativar();

    EXPECT_EQ(prompter.entradas, QStringList(3, QStringLiteral("Usuário|Login")));
    ASSERT_EQ(prompter.mensagens.size(), 2);
    for (const auto &m : prompter.mensagens) {
        EXPECT_EQ(m.texto, QStringLiteral("Usuário não localizado."));
        EXPECT_EQ(m.titulo, QStringLiteral("Usuário"));
        EXPECT_EQ(m.icone, TIconeMsg::Informacao);
    }
    EXPECT_EQ(l.getDaoUsuario()->id_Usuario, id);
    EXPECT_EQ(visao.qtdeCampanhas, 1);
}

TEST_F(LoginTest, CancelledInputKeepsTheCurrentUserAndAccessWithoutUserAsksAgain)
{
    // An empty account name triggers one prompt, which gets no answer, so no user is loaded.
    TLoginControle &l = novoLogin(QString());
    l.Ativar();
    EXPECT_EQ(prompter.entradas.size(), 1);
    EXPECT_FALSE(l.isUsuarioCarregado());

    // Access without a user is refused with a message and offers the change of user again.
    EXPECT_EQ(l.doAcessarSistema(campanha, QStringLiteral("x")), TResultadoAcesso::Recusado);
    ASSERT_EQ(prompter.mensagens.size(), 1);
    EXPECT_EQ(prompter.mensagens[0].texto, QStringLiteral("Selecione o usuário."));
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Login"));
    EXPECT_EQ(prompter.entradas.size(), 2) << "the change of user is offered again";

    // A user found, then a lookup that finds nobody, leaves that user current.
    const qint64 id = cenario->NovoUsuario(QStringLiteral("fica"), QStringLiteral("segredo1"));
    // A failed lookup leaves the earlier user in place.
    ASSERT_TRUE(l.BuscarUsuario(cenario->nome(QStringLiteral("fica"))));
    EXPECT_FALSE(l.BuscarUsuario(QStringLiteral("NINGUEM_ASSIM")));
    EXPECT_EQ(l.getDaoUsuario()->id_Usuario, id);
}

TEST_F(LoginTest, UserWithoutCampaignIsWarnedAndCannotProceed)
{
    cenario->NovoUsuario(QStringLiteral("semcamp"), QStringLiteral("segredo1"));
    TLoginControle &l = novoLogin(cenario->nome(QStringLiteral("semcamp")));
    l.Ativar();

    ASSERT_EQ(prompter.mensagens.size(), 1);
    EXPECT_EQ(prompter.mensagens[0].texto, QStringLiteral("Nenhuma campanha associada para este usuário. Verifique."));
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Usuário Sem Campanha"));
    EXPECT_EQ(prompter.mensagens[0].icone, TIconeMsg::Aviso);
    EXPECT_EQ(visao.foco, TFocoLogin::Usuario);
    EXPECT_EQ(visao.qtdeCampanhas, 0);

    // Without a linked campaign access is refused, and the refusal is the last message shown.
    EXPECT_EQ(l.doAcessarSistema(campanha, QStringLiteral("segredo1")), TResultadoAcesso::Recusado);
    EXPECT_EQ(prompter.mensagens.last().texto, QStringLiteral("Selecione a campanha."));
}

TEST_F(LoginTest, SeveralCampaignsFocusTheListAndTheChoiceShowsItsProfile)
{
    const qint64 outra = cenario->NovaCampanha(QStringLiteral("CAMPANHA B "));
    const qint64 id = cenario->NovoUsuario(QStringLiteral("duas"), QStringLiteral("segredo1"));
    cenario->Vincular(id, campanha, perfilAdm);
    cenario->Vincular(id, outra, perfilOperador);
    TLoginControle &l = novoLogin(cenario->nome(QStringLiteral("duas")));
    l.Ativar();

    EXPECT_EQ(visao.qtdeCampanhas, 2);
    // With two campaigns none is preselected (0) and focus goes to the list. Choosing one shows
    // that link's profile.
    EXPECT_EQ(visao.campanhaPreSelecionada, 0);
    EXPECT_EQ(visao.foco, TFocoLogin::Campanha);
    l.SelecionarCampanha(outra);
    EXPECT_EQ(visao.perfil, QStringLiteral("Perfil: ") + cenario->nome(QStringLiteral("OPER")));
}

// Each refusal stops the login with its message, in the order of the checks.
TEST_F(LoginTest, RefusalsInOrder)
{
    // The second argument false creates a campaign that the "no database account" case is refused
    // on.
    const qint64 semConta = cenario->NovaCampanha(QStringLiteral("SEM CONTA "), false);
    const qint64 naoVinculada = cenario->NovaCampanha(QStringLiteral("OUTRA "));
    const qint64 inativo = cenario->NovoUsuario(QStringLiteral("inativo"), QStringLiteral("segredo1"), {.Ativo = false});
    cenario->Vincular(inativo, campanha, perfilAdm);
    const qint64 ativo = cenario->NovoUsuario(QStringLiteral("ativo"), QStringLiteral("segredo1"));
    cenario->Vincular(ativo, campanha, perfilAdm);
    cenario->Vincular(ativo, semConta, perfilAdm);

    struct TCaso
    {
        const char *nome;
        const char *login;
        qint64 idCampanha;
        const char *senha;
        const char *mensagem;
        TIconeMsg icone;
        TFocoLogin foco;
    };
    // Campaign problems come first, then the password, then the database account. Empty, wrong,
    // differently cased and inactive-user passwords all give the same message. Only the missing
    // account uses the error icon, and its focus is not checked.
    const TCaso casos[] = {
        {"campaign not linked", "ativo", naoVinculada, "segredo1", "Selecione a campanha.", TIconeMsg::Informacao,
         TFocoLogin::Campanha},
        {"no campaign chosen", "ativo", 0, "segredo1", "Selecione a campanha.", TIconeMsg::Informacao,
         TFocoLogin::Campanha},
        {"empty password", "ativo", campanha, "", "Senha inválida.", TIconeMsg::Informacao, TFocoLogin::Senha},
        {"wrong password", "ativo", campanha, "segredo2", "Senha inválida.", TIconeMsg::Informacao, TFocoLogin::Senha},
        {"password in another case", "ativo", campanha, "SEGREDO1", "Senha inválida.", TIconeMsg::Informacao,
         TFocoLogin::Senha},
        {"inactive user", "inativo", campanha, "segredo1", "Senha inválida.", TIconeMsg::Informacao, TFocoLogin::Senha},
        {"no database account", "ativo", semConta, "segredo1",
         "Verifique os dados de conexão com o banco (login banco) para esta campanha.", TIconeMsg::Erro,
         TFocoLogin::Senha},
    };
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TLoginControle &l = novoLogin(cenario->nome(QString::fromUtf8(caso.login)));
        l.Ativar();
        prompter.mensagens.clear();
        // Focus is reset so the expected value comes from this attempt and not from Ativar or an
        // earlier case.
        visao.foco = TFocoLogin::Usuario;
        EXPECT_EQ(l.doAcessarSistema(caso.idCampanha, QString::fromUtf8(caso.senha)), TResultadoAcesso::Recusado);
        ASSERT_EQ(prompter.mensagens.size(), 1);
        EXPECT_EQ(prompter.mensagens[0].texto, QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Login"));
        EXPECT_EQ(prompter.mensagens[0].icone, caso.icone);
        if (caso.icone != TIconeMsg::Erro) {
            EXPECT_EQ(visao.foco, caso.foco);
        }
        EXPECT_FALSE(l.isUsuarioLogado());
    }
    // No refusal gets as far as the forced password change.
    EXPECT_EQ(redefinicoes, 0);
}

TEST_F(LoginTest, OperatorAndAdministratorEndInTheModeOfTheChosenCampaignsProfile)
{
    const qint64 outra = cenario->NovaCampanha(QStringLiteral("CAMPANHA B "));
    const qint64 id = cenario->NovoUsuario(QStringLiteral("modos"), QStringLiteral("segredo1"));
    cenario->Vincular(id, campanha, perfilOperador);
    cenario->Vincular(id, outra, perfilAdm);

    // The same user is an operator in `campanha` and an administrator in `outra`. The mode comes
    // from the chosen campaign's profile and is false before login. objLogin points at the
    // controller that logged in last.
    for (const auto &[idCampanha, operador] : {std::pair{campanha, true}, std::pair{outra, false}}) {
        TLoginControle &l = novoLogin(cenario->nome(QStringLiteral("modos")));
        l.Ativar();
        EXPECT_FALSE(l.isUsuarioOperador()) << "nobody is an operator before the login";
        visao.senhaLimpa = false;
        ASSERT_EQ(l.doAcessarSistema(idCampanha, QStringLiteral("segredo1")), TResultadoAcesso::Acessou);
        EXPECT_TRUE(l.isUsuarioLogado());
        EXPECT_TRUE(visao.senhaLimpa);
        EXPECT_EQ(l.isUsuarioOperador(), operador);
        EXPECT_EQ(l.isAplAdm(), !operador);
        EXPECT_EQ(l.getDaoUsuarioCampanha()->id_Campanha, idCampanha);
        EXPECT_EQ(objLogin, &l);
    }
    // Every pooled connection now works as the campaign's account, with its schemas.
    TDataModuleConexao *dm = objPoolDatabase->getDataModuleDefault();
    // After login the default and any new pooled connection use the campaign's database account,
    // and <%CAMP> resolves to that campaign's schema.
    EXPECT_EQ(dm->getUsername(), cenario->ContaBanco);
    EXPECT_EQ(dm->getSchema(QStringLiteral("<%CAMP>")), QStringLiteral("campanha_demo"));
    EXPECT_TRUE(dm->ConsultarValor(QStringLiteral("SELECT CURRENT_USER()"), QStringLiteral("teste"))
                    .toString()
                    .startsWith(cenario->ContaBanco + QLatin1Char('@')));
    TDataModuleConexao *extra = objPoolDatabase->getNovoFDConnection(false);
    EXPECT_EQ(extra->getUsername(), cenario->ContaBanco);
    objPoolDatabase->Release(extra, false, false);
    EXPECT_TRUE(prompter.mensagens.isEmpty());
}

TEST_F(LoginTest, ForcedPasswordChangeAcceptedLogsInAndCancelledStays)
{
    const qint64 id = cenario->NovoUsuario(QStringLiteral("forcado"), QStringLiteral("provisoria"),
                                           {.RedefinirSenha = true});
    cenario->Vincular(id, campanha, perfilAdm);

    // With `redefinir` unset the reset callback returns false, so the login is refused with no
    // message and the reset counted once.
    TLoginControle &cancelado = novoLogin(cenario->nome(QStringLiteral("forcado")));
    cancelado.Ativar();
    EXPECT_EQ(cancelado.doAcessarSistema(campanha, QStringLiteral("provisoria")), TResultadoAcesso::Recusado);
    EXPECT_EQ(redefinicoes, 1);
    EXPECT_FALSE(cancelado.isUsuarioLogado());
    EXPECT_TRUE(prompter.mensagens.isEmpty());

    // The forced change does not ask the current password.
    redefinir = [](qint64 idUsuario) {
        TLoginRedefinirSenha troca;
        if (!troca.Abrir(idUsuario, false) || !troca.ValidarPreenchimentoCampos({}, "nova-senha", "nova-senha"))
            return false;
        troca.Confirmar(QStringLiteral("nova-senha"));
        return true;
    };
    TLoginControle &aceito = novoLogin(cenario->nome(QStringLiteral("forcado")));
    aceito.Ativar();
    EXPECT_EQ(aceito.doAcessarSistema(campanha, QStringLiteral("provisoria")), TResultadoAcesso::Acessou);
    EXPECT_EQ(redefinicoes, 2);
    EXPECT_FALSE(aceito.getDaoUsuario()->usu_RedefinirSenha);
    // The database now holds "N" for the flag as well as the loaded user.
    EXPECT_EQ(cenario->valor(QStringLiteral("SELECT usu_RedefinirSenha FROM dominiox.USUARIO WHERE id_Usuario = %1")
                                 .arg(id))
                  .toString(),
              QStringLiteral("N"));

    TLoginControle &depois = novoLogin(cenario->nome(QStringLiteral("forcado")));
    depois.Ativar();
    // The old password no longer works. The new one logs in without another reset, so the count
    // stays at 2.
    EXPECT_EQ(depois.doAcessarSistema(campanha, QStringLiteral("provisoria")), TResultadoAcesso::Recusado);
    EXPECT_EQ(depois.doAcessarSistema(campanha, QStringLiteral("nova-senha")), TResultadoAcesso::Acessou);
    EXPECT_EQ(redefinicoes, 2);
}

TEST_F(LoginTest, VersionCheckOnlyForUsersUnderVersionControl)
{
    // Two versions on for the operators of the campaign.
    cenario->NovaVersaoAtiva(cenario->nome(QStringLiteral("7.1.")), campanha);
    // Both versions are active for the campaign, and the second is the newest.
    cenario->NovaVersaoAtiva(cenario->nome(QStringLiteral("7.2.")), campanha);
    const qint64 id = cenario->NovoUsuario(QStringLiteral("versao"), QStringLiteral("segredo1"),
                                           {.AtualizaVersao = true});
    cenario->Vincular(id, campanha, perfilOperador);
    const QString conta = cenario->nome(QStringLiteral("versao"));

    struct TCaso
    {
        const char *nome;
        QString versao;
        bool instalada;
        TResultadoAcesso esperado;
        int reinicios;
    };
    // Running either active version passes. Otherwise the newest is offered: refusing it refuses
    // the login, and installing it ends the login with one restart. The version text "\\" is
    // refused with the newest offered.
    const TCaso casos[] = {
        {"older active version", cenario->nome(QStringLiteral("7.1.")), false, TResultadoAcesso::Acessou, 0},
        {"newest active version", cenario->nome(QStringLiteral("7.2.")), false, TResultadoAcesso::Acessou, 0},
        {"update refused", QStringLiteral("0.0.0.1"), false, TResultadoAcesso::Recusado, 0},
        {"update installed", QStringLiteral("0.0.0.1"), true, TResultadoAcesso::Encerrar, 1},
        {"no version resource", QStringLiteral("\\"), false, TResultadoAcesso::Recusado, 0},
    };
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        versaoOferecida.clear();
        reinicios = 0;
        atualizacaoInstalada = caso.instalada;
        TLoginControle &l = novoLogin(conta, caso.versao);
        l.Ativar();
        // A user under version control does not see the warning.
        EXPECT_FALSE(visao.infoChecaVersao);
        EXPECT_EQ(l.doAcessarSistema(campanha, QStringLiteral("segredo1")), caso.esperado);
        EXPECT_EQ(reinicios, caso.reinicios);
        if (caso.esperado != TResultadoAcesso::Acessou) {
            EXPECT_EQ(versaoOferecida, cenario->nome(QStringLiteral("7.2."))) << "the newest is offered";
        }
        EXPECT_EQ(l.isUsuarioLogado(), caso.esperado == TResultadoAcesso::Acessou);
    }
}

TEST_F(LoginTest, VersionCheckFollowsTheModeOfTheChosenProfile)
{
    // Active for the campaign's operators only: an administrator with
    // version control is offered the administration version instead.
    cenario->NovaVersaoAtiva(cenario->nome(QStringLiteral("8.1.")), campanha);
    const qint64 id = cenario->NovoUsuario(QStringLiteral("admver"), QStringLiteral("segredo1"),
                                           {.AtualizaVersao = true});
    cenario->Vincular(id, campanha, perfilAdm);
    TLoginControle &l = novoLogin(cenario->nome(QStringLiteral("admver")), cenario->nome(QStringLiteral("8.1.")));
    l.Ativar();
    // An administrator running the operators' version is refused.
    EXPECT_EQ(l.doAcessarSistema(campanha, QStringLiteral("segredo1")), TResultadoAcesso::Recusado);

    // Registered with campaign 0, this version lets the administrator log in.
    cenario->NovaVersaoAtiva(cenario->nome(QStringLiteral("8.2.")), 0);
    TLoginControle &adm = novoLogin(cenario->nome(QStringLiteral("admver")), cenario->nome(QStringLiteral("8.2.")));
    adm.Ativar();
    EXPECT_EQ(adm.doAcessarSistema(campanha, QStringLiteral("segredo1")), TResultadoAcesso::Acessou);
}

} // namespace
