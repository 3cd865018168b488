/*
 * Tests user records and authentication against a login scenario built for each test. Passwords
 * are stored as the server's SHA-512 digest and proven by a real login; they are kept out of the
 * log, refused when shorter than four characters, and can be replaced by a random temporary
 * password. Lookups and listings are checked for inactive and system users, as are deletion of a
 * user still referenced and the campaign authorisation that TLoginAutenticacao grants by profile
 * kind. TLoginAutenticacao reports its refusals as messages that the prompter member collects.
 * SetUp gives each test a campaign and an admin profile through TCenarioLogin.
 */
#include "support/LoginTeste.h"

#include "support/PrompterTeste.h"

#include "app/Login.h"
#include "app/LoginAutenticacao.h"
#include "data/ErroBanco.h"
#include "data/SqlTexto.h"
#include "data/users/DaoUsuario.h"

#include <QSet>

namespace {

class DaoUsuarioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_SEM_BANCO();
        cenario = std::make_unique<TCenarioLogin>();
        // The campaign and admin-profile ids that tests use when linking users.
        campanha = cenario->NovaCampanha(QStringLiteral("CAMP "));
        perfilAdm = cenario->NovoPerfil(QStringLiteral("ADM"), false);
    }

    // The server's own digest of a text.
    QString digestDoServidor(const QString &senha)
    {
        // The server computes SHA2 of the text with 512 bits, and that result is the reference
        // both the stored value and getDigestSenha must match.
        return cenario->valor(QStringLiteral("SELECT SHA2(") + QuotedStr(senha) + QStringLiteral(", 512)")).toString();
    }
    QString senhaGravada(qint64 id)
    {
        return cenario->valor(QStringLiteral("SELECT usu_Senha FROM dominiox.USUARIO WHERE id_Usuario = %1").arg(id))
            .toString();
    }

    std::unique_ptr<TCenarioLogin> cenario;
    TPrompterTeste prompter;
    qint64 campanha = 0, perfilAdm = 0;
};

TEST_F(DaoUsuarioTest, PasswordsWithQuotesBackslashesAndAccentsAreStoredAsTheServersDigestAndLogIn)
{
    const qint64 id = cenario->NovoUsuario(QStringLiteral("especial"), QStringLiteral("inicial"));
    cenario->Vincular(id, campanha, perfilAdm);
    const QString login = cenario->nome(QStringLiteral("especial"));
    // Quotes, backslashes, accents, SQL wildcard and comment marks, and a four-character password
    // at the minimum length.
    const QStringList senhas{QStringLiteral("aspas\"duplas"), QStringLiteral("apóstrofo'simples"),
                             QStringLiteral("barra\\invertida\\"), QStringLiteral("ação çãé ü"),
                             QStringLiteral("\"'\\%_;--"), QStringLiteral("1234")};
    for (const QString &senha : senhas) {
        SCOPED_TRACE(senha.toStdString());
        TDaoUsuario dao;
        // False here, unlike the temporary password further down, which passes true and keeps
        // usu_RedefinirSenha set.
        dao.setNovaSenha(id, senha, false);
        // The stored value, the client-side digest and the server's digest must all agree for the
        // login comparison to succeed.
        EXPECT_EQ(senhaGravada(id), digestDoServidor(senha));
        EXPECT_EQ(TDaoUsuario::getDigestSenha(senha), digestDoServidor(senha));

        TAmbienteLogin ambiente;
        // The login takes its network user name from this callback, so it signs in as the
        // scenario's user.
        ambiente.UsuarioRede = [login] { return login; };
        ambiente.Versao = QStringLiteral("1.0.0.1");
        TLoginControle l(ambiente);
        l.Ativar();
        // A wrong password, one extra character, is refused before the right one gets in.
        EXPECT_EQ(l.doAcessarSistema(campanha, senha + QLatin1Char('x')), TResultadoAcesso::Recusado);
        EXPECT_EQ(l.doAcessarSistema(campanha, senha), TResultadoAcesso::Acessou);
    }
}

TEST_F(DaoUsuarioTest, PasswordsNeverReachTheLogEvenWhenTheStatementFails)
{
    const qint64 id = cenario->NovoUsuario(QStringLiteral("semlog"), QStringLiteral("inicial"));
    const QString senha = QStringLiteral("Segredo'Que\"Nao\\Aparece");
    // Uses the scenario's admin connection, so disconnecting that connection makes the second call
    // fail.
    TDaoUsuario dao(cenario->Admin.get());
    dao.setNovaSenha(id, senha, false);
    cenario->Admin->Desconectar();
    // The failing statement is logged, yet neither the plain password nor its digest appears in
    // the log.
    EXPECT_THROW(dao.setNovaSenha(id, senha, false), EErroBanco);
    cenario->Admin->Conectar();

    const QString log = cenario->lerLog();
    EXPECT_TRUE(log.contains(QStringLiteral("usu_Senha"))) << "the failed statement is logged";
    EXPECT_FALSE(log.contains(QStringLiteral("Segredo")));
    EXPECT_FALSE(log.contains(TDaoUsuario::getDigestSenha(senha)));
}

TEST_F(DaoUsuarioTest, ShortPasswordIsRefusedAndNothingChanges)
{
    const qint64 id = cenario->NovoUsuario(QStringLiteral("curta"), QStringLiteral("inicial"));
    const QString antes = senhaGravada(id);
    TDaoUsuario dao;
    try {
        // Three characters is one below the minimum of 4; the refusal is an EErroBanco carrying
        // that text.
        dao.setNovaSenha(id, QStringLiteral("abc"), false);
        FAIL() << "a three-character password was accepted";
    } catch (const EErroBanco &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("A senha do usuário deve ter no mínimo 4 caracteres."));
    }
    // The stored digest is unchanged after the refusal.
    EXPECT_EQ(senhaGravada(id), antes);
}

TEST_F(DaoUsuarioTest, NewUserWithoutPasswordGetsAnExtensionAndNoPasswordWorksUntilOneIsSet)
{
    TDaoUsuario dao;
    dao.usu_Nome = QStringLiteral("NOVO");
    dao.usu_Login = cenario->nome(QStringLiteral("novo"));
    dao.id_Ativo = TRegAtivo::atAtivo;
    ASSERT_TRUE(dao.Salvar());
    ASSERT_GT(dao.id_Usuario, 0);
    ASSERT_EQ(dao.Selecionar(dao.id_Usuario), 1);
    const qint64 id = dao.id_Usuario;
    // Without a password the stored value is X, and no attempt matches it, not even X itself or an
    // empty text.
    EXPECT_EQ(dao.usu_Senha, QStringLiteral("X"));
    EXPECT_TRUE(dao.usu_RedefinirSenha);
    // An extension is assigned, and its password equals the extension.
    EXPECT_FALSE(dao.usu_Ramal.isEmpty());
    EXPECT_EQ(dao.usu_SenhaRamal, dao.usu_Ramal);
    for (const QString &tentativa : {QStringLiteral("X"), QStringLiteral(""), QStringLiteral("qualquer")})
        EXPECT_FALSE(dao.isSenhaValida(tentativa));

    // A temporary password: random, shown once, and it forces a change.
    const QString temporaria = TDaoUsuario::GerarSenhaTemporaria();
    // True marks the password as temporary, so the reset flag stays set once it is stored.
    dao.setNovaSenha(id, temporaria, true);
    ASSERT_EQ(dao.Selecionar(id), 1);
    EXPECT_TRUE(dao.isSenhaValida(temporaria));
    EXPECT_TRUE(dao.usu_RedefinirSenha);
    cenario->sql(QStringLiteral("DELETE FROM dominiox.USUARIO WHERE id_Usuario = %1").arg(id));
}

TEST(DaoUsuarioSenhaTemporaria, RandomTenCharactersWithoutLookAlikes)
{
    QSet<QString> vistas;
    for (int i = 0; i < 200; ++i) {
        const QString senha = TDaoUsuario::GerarSenhaTemporaria();
        EXPECT_EQ(senha.size(), 10);
        for (QChar c : senha)
            EXPECT_FALSE(QStringLiteral("lo01IO").contains(c)) << senha.toStdString();
        vistas.insert(senha);
    }
    // 200 entries in the set means no draw repeated another.
    EXPECT_EQ(vistas.size(), 200);
}

TEST_F(DaoUsuarioTest, LookupFindsInactiveUsersListingShowsActiveOnesAndSystemAccountsNeverAppear)
{
    const qint64 ativo = cenario->NovoUsuario(QStringLiteral("lista_a"), QStringLiteral("segredo1"));
    const qint64 inativo = cenario->NovoUsuario(QStringLiteral("lista_i"), QStringLiteral("segredo1"), {.Ativo = false});
    const qint64 sistema = cenario->NovoUsuario(QStringLiteral("lista_s"), QStringLiteral("segredo1"));
    // Raw SQL turns this user into a system account.
    cenario->sql(QStringLiteral("UPDATE dominiox.USUARIO SET usu_Sistema = 'S' WHERE id_Usuario = %1").arg(sistema));

    TDaoUsuario dao;
    // A lowercased login still finds the inactive user.
    EXPECT_EQ(dao.Selecionar(0, cenario->nome(QStringLiteral("lista_i")).toLower()), 1);
    EXPECT_EQ(dao.id_Usuario, inativo);
    EXPECT_EQ(dao.id_Ativo, TRegAtivo::atInativo);
    EXPECT_FALSE(dao.isSenhaValida(QStringLiteral("segredo1"))) << "an inactive user's password is never accepted";
    // System accounts are found neither by id nor by login.
    EXPECT_EQ(dao.Selecionar(sistema), 0);
    EXPECT_EQ(dao.Selecionar(0, cenario->nome(QStringLiteral("lista_s"))), 0);
    EXPECT_EQ(dao.id_Usuario, 0) << "an empty result clears the properties";

    // With no id and no login, the selection is the listing of active users, and system accounts
    // are left out.
    dao.Selecionar(0);
    EXPECT_TRUE(dao.Locate(QStringLiteral("id_Usuario"), ativo));
    EXPECT_FALSE(dao.Locate(QStringLiteral("id_Usuario"), inativo));
    EXPECT_FALSE(dao.Locate(QStringLiteral("id_Usuario"), sistema));

    TFiltroListaUsuario filtro;
    filtro.ContemLogin = QStringLiteral("lista_");
    dao.Selecionar(filtro);
    EXPECT_TRUE(dao.Locate(QStringLiteral("id_Usuario"), ativo));
    EXPECT_TRUE(dao.Locate(QStringLiteral("id_Usuario"), inativo)) << "a filter lists inactive users too";
    EXPECT_FALSE(dao.Locate(QStringLiteral("id_Usuario"), sistema));
    // Setting Ativo narrows the filtered listing to active users.
    filtro.Ativo = TRegAtivo::atAtivo;
    dao.Selecionar(filtro);
    EXPECT_TRUE(dao.Locate(QStringLiteral("id_Usuario"), ativo));
    EXPECT_FALSE(dao.Locate(QStringLiteral("id_Usuario"), inativo));
}

TEST_F(DaoUsuarioTest, DeletingAUserInUseFailsWithTheHintAndChangesNothing)
{
    const qint64 supervisor = cenario->NovoUsuario(QStringLiteral("chefe"), QStringLiteral("segredo1"));
    const qint64 operador = cenario->NovoUsuario(QStringLiteral("subordinado"), QStringLiteral("segredo1"));
    cenario->Vincular(supervisor, campanha, perfilAdm);
    cenario->Vincular(operador, campanha, perfilAdm);
    // The operator's link now references the supervisor, so deleting the supervisor runs into that
    // reference.
    cenario->sql(QStringLiteral("UPDATE dominiox.R_USUARIOCAMPANHA SET id_Usuario_Supervisor = %1 WHERE id_Usuario = %2")
                     .arg(supervisor)
                     .arg(operador));

    TDaoUsuario dao;
    ASSERT_EQ(dao.Selecionar(supervisor), 1);
    try {
        // The delete throws MsgExcluir, whose text ends with the hint to inactivate instead.
        dao.Excluir();
        FAIL() << "a supervisor in use was deleted";
    } catch (const EErroBanco &e) {
        EXPECT_EQ(e.mensagem(), TDaoUsuario::MsgExcluir);
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("\r\rDica: você pode INATIVAR o registro.")));
    }
    // A count of 1 shows that the failed delete undid every step it had taken.
    EXPECT_EQ(cenario->valor(QStringLiteral("SELECT COUNT(*) FROM dominiox.R_USUARIOCAMPANHA WHERE id_Usuario = %1")
                                 .arg(supervisor))
                  .toInt(),
              1)
        << "the links deleted before the failure are back";

    ASSERT_EQ(dao.Selecionar(operador), 1);
    // The operator has nothing referring to it, so its delete succeeds and removes the row.
    EXPECT_TRUE(dao.Excluir());
    EXPECT_TRUE(cenario->valor(QStringLiteral("SELECT 1 FROM dominiox.USUARIO WHERE id_Usuario = %1").arg(operador))
                    .isNull());
}

// Who may authorise a protected action in a campaign.
TEST_F(DaoUsuarioTest, AuthorisationByProfileKind)
{
    // The flags after the name choose the profile kind: the supervisor kind for SUP and the
    // auditor kind for AUD.
    const qint64 perfilSup = cenario->NovoPerfil(QStringLiteral("SUP"), false, true, false);
    const qint64 perfilAud = cenario->NovoPerfil(QStringLiteral("AUD"), false, false, true);
    const qint64 outraCampanha = cenario->NovaCampanha(QStringLiteral("OUTRA "));
    struct TUsuario
    {
        const char *login;
        qint64 perfil;
        bool ativo;
    };
    QHash<QString, qint64> ids;
    for (const TUsuario &u : {TUsuario{"sup", perfilSup, true}, TUsuario{"aud", perfilAud, true},
                              TUsuario{"adm", perfilAdm, true}, TUsuario{"supinativo", perfilSup, false}}) {
        const qint64 id = cenario->NovoUsuario(QString::fromLatin1(u.login), QStringLiteral("segredo1"),
                                               {.Ativo = u.ativo});
        cenario->Vincular(id, campanha, u.perfil);
        ids.insert(QString::fromLatin1(u.login), id);
    }
    // A supervisor elsewhere is nobody here.
    cenario->Vincular(cenario->NovoUsuario(QStringLiteral("supfora"), QStringLiteral("segredo1")), outraCampanha,
                      perfilSup);

    const TSetTipoAutenticacao supervisor{TTipoAutenticacao::autSupervisor};
    const TSetTipoAutenticacao auditor{TTipoAutenticacao::autAuditor};
    const TSetTipoAutenticacao ambos{TTipoAutenticacao::autSupervisor, TTipoAutenticacao::autAuditor};
    const QString senhaInvalida = QStringLiteral("Usuário ou senha inválida.");
    const QString semPermissao = QStringLiteral("Usuário não possui a permissão necessária.");
    struct TCaso
    {
        TSetTipoAutenticacao tipos;
        const char *login;
        const char *senha;
        QString mensagem; // empty: authorised
    };
    // sup satisfies supervisor and ambos but not auditor, and adm has neither kind. A wrong
    // password, an inactive user, a user from another campaign and an unknown login all get the
    // same invalid-credentials text.
    const TCaso casos[] = {
        {supervisor, "sup", "segredo1", {}},
        {auditor, "sup", "segredo1", semPermissao},
        {ambos, "sup", "segredo1", {}},
        {ambos, "aud", "segredo1", {}},
        {supervisor, "adm", "segredo1", semPermissao},
        {supervisor, "sup", "errada", senhaInvalida},
        {supervisor, "supinativo", "segredo1", senhaInvalida},
        {supervisor, "supfora", "segredo1", senhaInvalida},
        {supervisor, "ninguem", "segredo1", senhaInvalida},
    };
    for (const TCaso &caso : casos) {
        const QString login = cenario->nome(QString::fromLatin1(caso.login));
        SCOPED_TRACE(login.toStdString());
        prompter.mensagens.clear();
        TLoginAutenticacao autenticacao(caso.tipos, campanha);
        // The login is lowercased to show that the match ignores case.
        const bool autorizado = autenticacao.Confirmar(login.toLower(), QString::fromLatin1(caso.senha));
        EXPECT_EQ(autorizado, caso.mensagem.isEmpty());
        if (autorizado) {
            EXPECT_EQ(autenticacao.getIdUsuarioAutenticacao(), ids.value(QString::fromLatin1(caso.login)));
            EXPECT_TRUE(prompter.mensagens.isEmpty());
        } else {
            // A refusal leaves the authenticated id at -1 and shows exactly one message titled
            // Autenticação.
            EXPECT_EQ(autenticacao.getIdUsuarioAutenticacao(), -1);
            ASSERT_EQ(prompter.mensagens.size(), 1);
            EXPECT_EQ(prompter.mensagens[0].texto, caso.mensagem);
            EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Autenticação"));
        }
    }

    // The permission text lists the required kinds in the order Supervisor, Auditor.
    EXPECT_EQ(TLoginAutenticacao(ambos, campanha).getInfoPermissao(),
              QStringLiteral("Permissão Necessária: Supervisor, Auditor"));
    EXPECT_EQ(TLoginAutenticacao(auditor, campanha).getInfoPermissao(), QStringLiteral("Permissão Necessária: Auditor"));
    prompter.mensagens.clear();
    TLoginAutenticacao vazio(supervisor, campanha);
    // A blank login or an empty password each produce one required-field message, for Usuário and
    // then for Senha.
    EXPECT_FALSE(vazio.Confirmar(QStringLiteral(" "), QStringLiteral("x")));
    EXPECT_FALSE(vazio.Confirmar(QStringLiteral("sup"), QString()));
    EXPECT_EQ(prompter.textos(), (QStringList{TFuncoes::getMsgCampoObrigatorio(QStringLiteral("Usuário")),
                                              TFuncoes::getMsgCampoObrigatorio(QStringLiteral("Senha"))}));
}

} // namespace
