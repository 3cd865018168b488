/*
 * Checks the user registry's validation and save against the real database. SetUp builds the
 * scenario's campaigns, an operator profile, an administration profile and a supervisor, then
 * gives one TCadastroUsuario the user and link DAOs that the tests also read. Each test edits a
 * TDadosUsuario and the registry's link list, and calls Validar before Salvar. It then reads the
 * stored user row and links back as '|' and ':' joined text. Messages the registry shows are
 * collected by the fixture's TPrompterTeste, and the tests compare their text and title.
 */
#include "support/LoginTeste.h"

#include "support/PrompterTeste.h"

#include "app/CadastroUsuario.h"
#include "data/ErroBanco.h"
#include "data/users/DaoRUsuarioCampanha.h"
#include "data/users/DaoUsuario.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// The save of a user with its password and campaign links against the real
// database: users, campaigns and profiles of this process only.
class CadastroUsuarioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_SEM_BANCO();
        cenario = std::make_unique<TCenarioLogin>();
        campA = cenario->NovaCampanha(QStringLiteral("USU A "), false);
        campB = cenario->NovaCampanha(QStringLiteral("USU B "), false);
        campC = cenario->NovaCampanha(QStringLiteral("USU C "), false);
        // The flag separates the two kinds of profile the tests rely on: perfilOper is used for
        // operator links that carry a supervisor, and perfilAdm for administration links, which
        // are saved without one.
        perfilOper = cenario->NovoPerfil(QStringLiteral("USU OPER"), true);
        perfilAdm = cenario->NovoPerfil(QStringLiteral("USU ADM"), false);
        supervisor = cenario->NovoUsuario(QStringLiteral("usu_sup"), QStringLiteral("sup1234"));
        usuarios = std::make_unique<TDaoUsuario>();
        vinculos = std::make_unique<TDaoRUsuarioCampanha>();
        // The tests read usuarios again after a save and expect to find there the key the registry
        // left, so the registry and the tests must work on these same DAO objects.
        cadastro = std::make_unique<TCadastroUsuario>(*usuarios, *vinculos);
    }

    QVariant valor(const QString &sql) { return cenario->valor(sql); }
    // Joins name, login, stored password and reset flag with '|'. The password column holds a
    // digest, so tests compare it with TDaoUsuario::getDigestSenha or with the whole row taken
    // before an edit.
    QString linhaUsuario(qint64 id)
    {
        return valor(QStringLiteral("SELECT CONCAT_WS('|', usu_Nome, usu_Login, usu_Senha, usu_RedefinirSenha) "
                                    "FROM dominiox.USUARIO WHERE id_Usuario = %1")
                         .arg(id))
            .toString();
    }
    // The user's stored links: "campaign:principal:profile:supervisor", by campaign.
    QStringList linksGravados(qint64 id)
    {
        // Uses a DAO of its own on the scenario's admin connection, so reading the links back
        // never moves the registry's link DAO.
        TDaoRUsuarioCampanha dao(cenario->Admin.get());
        QStringList links;
        dao.Selecionar(id, 0);
        for (dao.First(); !dao.isEOF(); dao.Next())
            links << QStringLiteral("%1:%2:%3:%4")
                         .arg(dao.id_Campanha)
                         .arg(TesteSql::sn(dao.usc_Principal))
                         .arg(dao.id_Perfil)
                         .arg(dao.id_Usuario_Supervisor);
        // Sorted as text, so the comparison does not depend on the order in which the database
        // returns rows.
        links.sort();
        return links;
    }
    // Builds the same format as linksGravados. sup defaults to 0, which is how a link stored
    // without a supervisor reads back.
    QString link(qint64 camp, bool principal, qint64 perfil, qint64 sup = 0)
    {
        return QStringLiteral("%1:%2:%3:%4").arg(camp).arg(TesteSql::sn(principal)).arg(perfil).arg(sup);
    }
    // uscPrincipal is left at its default here, and campDesc is only a label. The saved links are
    // still expected to read back as principal.
    TVinculoCampanha vinculo(qint64 camp, qint64 perfil, bool operador, qint64 sup = 0)
    {
        TVinculoCampanha v;
        v.idCampanha = camp;
        v.idPerfil = perfil;
        v.perOperador = operador;
        v.idUsuarioSupervisor = sup;
        v.campDesc = QStringLiteral("C%1").arg(camp);
        return v;
    }
    // idUsuario stays unset, so Salvar inserts a new user. The password box is open with a fresh
    // temporary password, so Validar requires the password and Salvar stores its digest.
    TDadosUsuario dadosNovo(const QString &base)
    {
        TDadosUsuario d;
        d.Ativo = TRegAtivo::atAtivo;
        d.Nome = QStringLiteral("NOME ") + cenario->nome(base).toUpper();
        d.Login = cenario->nome(base).toUpper();
        d.SenhaHabilitada = true;
        d.Senha = TCadastroUsuario::NovaSenhaTemporaria();
        return d;
    }
    // An existing user (password "antiga1", no reset pending) with links to A
    // (operator, supervised) and B (administration).
    qint64 usuarioComDoisLinks(const QString &base)
    {
        const qint64 id = cenario->NovoUsuario(base, QStringLiteral("antiga1"));
        cenario->Vincular(id, campA, perfilOper);
        cenario->sql(QStringLiteral("UPDATE dominiox.R_USUARIOCAMPANHA SET usc_Principal = 'S', id_Usuario_Supervisor = %1 "
                                    "WHERE id_Usuario = %2 AND id_Campanha = %3")
                         .arg(supervisor)
                         .arg(id)
                         .arg(campA));
        cenario->Vincular(id, campB, perfilAdm);
        cenario->sql(QStringLiteral("UPDATE dominiox.R_USUARIOCAMPANHA SET usc_Principal = 'S' WHERE id_Usuario = %1 "
                                    "AND id_Campanha = %2")
                         .arg(id)
                         .arg(campB));
        return id;
    }
    // Loads the stored user into the shared DAO, where exactly one row is expected, and copies its
    // activity, name and login. Senha stays empty and the password box stays closed, so a save
    // keeps the stored password. The links are loaded into the registry's list, so edits act on
    // the stored rows.
    TDadosUsuario dadosExistente(qint64 id)
    {
        EXPECT_EQ(usuarios->Selecionar(id), 1);
        TDadosUsuario d;
        d.idUsuario = id;
        d.Ativo = usuarios->id_Ativo;
        d.Nome = usuarios->usu_Nome;
        d.Login = usuarios->usu_Login;
        cadastro->getVinculos().Carregar(*vinculos, id);
        return d;
    }
    // Desvincular and AlternarPrincipal take a position among the visible links, and a removal
    // shifts the later positions. Callers therefore look the position up again right before each
    // use.
    int visivelDe(qint64 camp)
    {
        const auto visiveis = cadastro->getVinculos().Visiveis();
        for (int i = 0; i < visiveis.size(); ++i)
            if (visiveis.at(i).idCampanha == camp)
                return i;
        ADD_FAILURE() << "campaign not visible";
        return -1;
    }

    std::unique_ptr<TCenarioLogin> cenario;
    TPrompterTeste prompter;
    std::unique_ptr<TDaoUsuario> usuarios;
    std::unique_ptr<TDaoRUsuarioCampanha> vinculos;
    std::unique_ptr<TCadastroUsuario> cadastro;
    // Each id is 0 until SetUp stores the key of the row it created.
    qint64 campA = 0, campB = 0, campC = 0, perfilOper = 0, perfilAdm = 0, supervisor = 0;
};

// The checks in their order: the required fields first, then the campaigns,
// then a login that another user holds.
TEST_F(CadastroUsuarioTest, ValidationReportsTheFirstFailureInOrderAndTheCampaignsAfterTheRequiredFields)
{
    // A second stored user. Its login serves as a login another user already holds, and also,
    // together with its own id, as a login that user may keep.
    const qint64 outro = cenario->NovoUsuario(QStringLiteral("usu_outro"), QStringLiteral("x1234"));
    struct Caso
    {
        const char *nome;
        std::function<void(TDadosUsuario &)> mudar;
        bool comVinculo;
        TCadastroUsuario::TFalha falha;
        QString mensagem;
    };
    const QString loginOutro = cenario->nome(QStringLiteral("usu_outro")).toUpper();
    // The first case leaves both activity and name empty, and only Ativo is reported. The
    // closed-password case passes every required field and fails on the missing link, which shows
    // that campaigns are checked after the required fields. Another user's login given in lower
    // case is still refused.
    const QList<Caso> casos{
        {"no activity, no name, no link", [](TDadosUsuario &d) { d.Ativo = TRegAtivo::atNenhum; d.Nome.clear(); }, false,
         TCadastroUsuario::TFalha::Ativo, QStringLiteral("Campo \"Ativo\" é obrigatório.")},
        {"blank name, no link", [](TDadosUsuario &d) { d.Nome = QStringLiteral("  "); }, false,
         TCadastroUsuario::TFalha::Nome, QStringLiteral("Campo \"Nome\" é obrigatório.")},
        {"no login, no link", [](TDadosUsuario &d) { d.Login.clear(); }, false, TCadastroUsuario::TFalha::Login,
         QStringLiteral("Campo \"Login\" é obrigatório.")},
        {"open empty password, no link", [](TDadosUsuario &d) { d.Senha.clear(); }, false,
         TCadastroUsuario::TFalha::Senha, QStringLiteral("Campo \"Senha\" é obrigatório.")},
        {"closed empty password, no link", [](TDadosUsuario &d) { d.Senha.clear(); d.SenhaHabilitada = false; }, false,
         TCadastroUsuario::TFalha::Campanhas, TCadastroUsuario::MsgSemCampanha},
        {"another user's login in lower case", [&](TDadosUsuario &d) { d.Login = loginOutro.toLower(); }, true,
         TCadastroUsuario::TFalha::LoginExistente, TCadastroUsuario::MsgLoginExistente},
        {"the user's own login", [&](TDadosUsuario &d) { d.Login = loginOutro; d.idUsuario = outro; }, true,
         TCadastroUsuario::TFalha::Nenhuma, QString()},
        {"all filled in", [](TDadosUsuario &) {}, true, TCadastroUsuario::TFalha::Nenhuma, QString()},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A fresh registry for each case, so a link added for one case never reaches the next.
        TCadastroUsuario c(*usuarios, *vinculos);
        if (caso.comVinculo)
            c.getVinculos().Vincular(vinculo(campA, perfilAdm, false));
        TDadosUsuario d = dadosNovo(QStringLiteral("usu_val"));
        caso.mudar(d);
        // Cleared for each case, so textos() holds only this case's message; an accepted case
        // expects no message at all.
        prompter.mensagens.clear();
        EXPECT_EQ(c.Validar(d), caso.falha);
        EXPECT_EQ(prompter.textos(), caso.mensagem.isEmpty() ? QStringList() : QStringList{caso.mensagem});
        // Only these two failures are checked for the "Gravar" title; the required-field messages
        // are compared by text only.
        if (caso.falha == TCadastroUsuario::TFalha::Campanhas || caso.falha == TCadastroUsuario::TFalha::LoginExistente) {
            EXPECT_EQ(prompter.mensagens.value(0).titulo, QStringLiteral("Gravar"));
        }
    }
}

TEST_F(CadastroUsuarioTest, ANewUserIsSavedWithItsLinksAndATemporaryPasswordStoredOnlyAsItsDigest)
{
    TDadosUsuario d = dadosNovo(QStringLiteral("usu_novo"));
    cadastro->getVinculos().Vincular(vinculo(campA, perfilOper, true, supervisor));
    cadastro->getVinculos().Vincular(vinculo(campB, perfilAdm, false, supervisor));
    ASSERT_EQ(cadastro->Validar(d), TCadastroUsuario::TFalha::Nenhuma);
    const qint64 id = cadastro->Salvar(d);
    cenario->AdotarUsuario(id);
    ASSERT_GT(id, 0);
    // The reset flag is "S" because the password is temporary, and the password column holds the
    // password's digest, not its text.
    EXPECT_EQ(linhaUsuario(id), QStringList({d.Nome, d.Login, TDaoUsuario::getDigestSenha(d.Senha), QStringLiteral("S")})
                                    .join(QLatin1Char('|')));
    // Both links come back as principal, and A keeps the supervisor given to it.
    EXPECT_EQ(linksGravados(id), (QStringList{link(campA, true, perfilOper, supervisor), link(campB, true, perfilAdm)}))
        << "an administration profile is saved without a supervisor";
    EXPECT_FALSE(cenario->lerLog().contains(d.Senha)) << "the password never reaches the log";
}

TEST_F(CadastroUsuarioTest, TemporaryPasswordsAreLongRandomAndUnambiguous)
{
    QSet<QString> vistas;
    // Fifty draws, each at least 10 characters long, made of lower-case letters without l and o
    // and of the digits 2 to 9, so 0 and o or 1 and l are never mixed up; all fifty must differ.
    for (int i = 0; i < 50; ++i) {
        const QString senha = TCadastroUsuario::NovaSenhaTemporaria();
        EXPECT_GE(senha.size(), 10);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[a-km-np-z2-9]+$")).match(senha).hasMatch()) << senha.toStdString();
        vistas.insert(senha);
    }
    EXPECT_EQ(vistas.size(), 50);
}

// Only the rows changed in the edit are written: a row changed behind the
// edit's back keeps that change unless the edit touched it.
TEST_F(CadastroUsuarioTest, OnlyTheChangedLinksAreWrittenAndTheStoredPasswordIsKept)
{
    const qint64 id = usuarioComDoisLinks(QStringLiteral("usu_alt"));
    const QString senhaAntes = linhaUsuario(id);
    TDadosUsuario d = dadosExistente(id);
    // A was stored as principal, so this toggle makes it non-principal.
    cadastro->getVinculos().AlternarPrincipal(visivelDe(campA));
    // Elsewhere, B's profile changes meanwhile; this edit did not touch B.
    cenario->sql(QStringLiteral("UPDATE dominiox.R_USUARIOCAMPANHA SET id_Perfil = %1 WHERE id_Usuario = %2 AND "
                                "id_Campanha = %3")
                     .arg(perfilOper)
                     .arg(id)
                     .arg(campB));
    ASSERT_EQ(cadastro->Validar(d), TCadastroUsuario::TFalha::Nenhuma);
    cadastro->Salvar(d);
    // A is saved as non-principal and keeps its supervisor. B still has the profile written
    // outside the edit, which shows that an untouched row is not rewritten.
    EXPECT_EQ(linksGravados(id), (QStringList{link(campA, false, perfilOper, supervisor), link(campB, true, perfilOper)}));
    EXPECT_EQ(linhaUsuario(id), senhaAntes) << "no password box open: the stored password stays";
}

TEST_F(CadastroUsuarioTest, ALinkAddedAndRemovedInOneEditWritesNothingAndARemovedStoredLinkIsDeleted)
{
    const qint64 id = usuarioComDoisLinks(QStringLiteral("usu_rem"));
    TDadosUsuario d = dadosExistente(id);
    TVinculosUsuario &lista = cadastro->getVinculos();
    // C exists only in the list: it is marked Novo and has no row yet.
    lista.Vincular(vinculo(campC, perfilAdm, false));
    ASSERT_EQ(lista.QtdeVisiveis(), 3);
    EXPECT_TRUE(lista.Visiveis().at(visivelDe(campC)).Novo);
    // Removing a new link drops it from the list entirely, while removing stored B only hides it
    // until the save.
    lista.Desvincular(visivelDe(campC));
    lista.Desvincular(visivelDe(campB));
    EXPECT_EQ(lista.getIdsCampanhaVisiveis(), QList<qint64>{campA});
    EXPECT_EQ(lista.Todos().size(), 2) << "the new row is gone, the stored one only hidden";
    cadastro->Salvar(d);
    // The save deletes B's row and writes nothing for C.
    EXPECT_EQ(linksGravados(id), QStringList{link(campA, true, perfilOper, supervisor)});

    // Removing the last link leaves nothing to save with.
    TCadastroUsuario outro(*usuarios, *vinculos);
    // Loaded again from the database, so A is the only link and sits at position 0.
    outro.getVinculos().Carregar(*vinculos, id);
    outro.getVinculos().Desvincular(0);
    EXPECT_EQ(outro.Validar(d), TCadastroUsuario::TFalha::Campanhas);
}

// User row, password and links are one save: a link that cannot be written
// undoes the new name and the reset password too.
TEST_F(CadastroUsuarioTest, AFailedLinkWriteLeavesTheUserRowAndPasswordAsTheyWere)
{
    const qint64 id = usuarioComDoisLinks(QStringLiteral("usu_tx"));
    const QString antes = linhaUsuario(id);
    const QStringList linksAntes = linksGravados(id);
    TDadosUsuario d = dadosExistente(id);
    d.Nome = QStringLiteral("NOME TROCADO");
    d.SenhaHabilitada = true;
    d.Senha = TCadastroUsuario::NovaSenhaTemporaria();
    cadastro->getVinculos().Desvincular(visivelDe(campB));
    cadastro->getVinculos().Vincular(vinculo(campC, 2147483000, false)); // no such profile
    // The save would change the name, the password and both links. The link that cannot be written
    // must undo all of these changes.
    EXPECT_THROW(cadastro->Salvar(d), EErroBanco);
    EXPECT_EQ(linhaUsuario(id), antes);
    EXPECT_EQ(linksGravados(id), linksAntes);
    // MySQL reports 1 here while a transaction is open on the connection that runs this query.
    EXPECT_EQ(cenario->valor(QStringLiteral("SELECT @@in_transaction")).toInt(), 0);

    // A new user: nothing is left, and the corrected save inserts it once.
    TCadastroUsuario novo(*usuarios, *vinculos);
    TDadosUsuario n = dadosNovo(QStringLiteral("usu_txn"));
    // The same nonexistent profile, now on a brand-new user, so the insert of the user row itself
    // must be undone.
    novo.getVinculos().Vincular(vinculo(campA, 2147483000, false));
    EXPECT_THROW(novo.Salvar(n), EErroBanco);
    const QString contar =
        QStringLiteral("SELECT COUNT(*) FROM dominiox.USUARIO WHERE usu_Login = '%1'").arg(n.Login);
    EXPECT_EQ(valor(contar).toInt(), 0);
    // The key is back at 0, so the shared DAO carries no key of a row that was rolled back into
    // the next save.
    EXPECT_EQ(usuarios->id_Usuario, 0) << "the rolled-back user has no key";
    TCadastroUsuario corrigido(*usuarios, *vinculos);
    corrigido.getVinculos().Vincular(vinculo(campA, perfilAdm, false));
    // A new registry with a valid profile on the same DAOs: one insert and one link.
    const qint64 idNovo = corrigido.Salvar(n);
    cenario->AdotarUsuario(idNovo);
    EXPECT_EQ(valor(contar).toInt(), 1);
    EXPECT_EQ(linksGravados(idNovo), QStringList{link(campA, true, perfilAdm)});
}

// Two saves that both passed the check: the database keeps the login unique
// and the second one gets the registry's message, writing nothing.
TEST_F(CadastroUsuarioTest, ALoginSavedMeanwhileByAnotherUserIsRefusedByTheDatabaseWithTheMessage)
{
    TDadosUsuario d = dadosNovo(QStringLiteral("usu_corrida"));
    cadastro->getVinculos().Vincular(vinculo(campA, perfilAdm, false));
    // Passes because no other user holds the login yet.
    ASSERT_EQ(cadastro->Validar(d), TCadastroUsuario::TFalha::Nenhuma);
    // Created after Validar, so only the database's uniqueness of the login can stop the save.
    cenario->NovoUsuario(QStringLiteral("usu_corrida"), QStringLiteral("x1234")); // the other save wins
    try {
        // AdotarUsuario runs only if Salvar returns instead of throwing.
        cenario->AdotarUsuario(cadastro->Salvar(d));
        ADD_FAILURE() << "saved a second user with the same login";
    } catch (const EErroBanco &e) {
        EXPECT_EQ(e.mensagem(), TCadastroUsuario::MsgLoginExistente);
    }
    // Exactly one row, the one created by the other save.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM dominiox.USUARIO WHERE usu_Login = '%1'").arg(d.Login)).toInt(),
              1);
}

TEST_F(CadastroUsuarioTest, AProfileInACampaignFollowsTheOperatorAndAdministrationRules)
{
    using namespace RegrasVinculoCampanha;
    // An operator link filters profiles with boTrue; any other link uses boNenhum.
    EXPECT_EQ(FiltroPerfil(true), boTrue);
    EXPECT_EQ(FiltroPerfil(false), boNenhum);
    struct Caso
    {
        qint64 perfil;
        bool operador;
        QString supervisor;
        TFalha falha;
    };
    // Profile ids 0 and -1 fail on the profile before the supervisor is looked at. An operator
    // needs a supervisor text that is a positive number: "12" passes, while empty, "0" and "abc"
    // fail. A non-operator needs no supervisor.
    for (const Caso &c : QList<Caso>{{0, false, QString(), TFalha::Perfil},
                                     {-1, true, QStringLiteral("5"), TFalha::Perfil},
                                     {7, true, QString(), TFalha::Supervisor},
                                     {7, true, QStringLiteral("0"), TFalha::Supervisor},
                                     {7, true, QStringLiteral("abc"), TFalha::Supervisor},
                                     {7, true, QStringLiteral("12"), TFalha::Nenhuma},
                                     {7, false, QString(), TFalha::Nenhuma}}) {
        prompter.mensagens.clear();
        EXPECT_EQ(Validar(c.perfil, c.operador, c.supervisor), c.falha) << c.perfil << c.supervisor.toStdString();
        if (c.falha == TFalha::Supervisor) {
            EXPECT_EQ(prompter.mensagens.value(0).texto, MsgSupervisor);
        }
    }
    // An administration link that arrives non-principal and carries a supervisor id and name.
    // AjustarPerfil makes it principal and clears both supervisor fields.
    TVinculoCampanha v = vinculo(campA, perfilAdm, false, supervisor);
    v.uscPrincipal = false;
    v.usuNomeSupervisor = QStringLiteral("X");
    AjustarPerfil(v);
    EXPECT_TRUE(v.uscPrincipal);
    EXPECT_EQ(v.idUsuarioSupervisor, 0);
    EXPECT_TRUE(v.usuNomeSupervisor.isEmpty());
}

} // namespace
