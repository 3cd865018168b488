/*
 * Tests the administrative console's menu trees for its three modes, its cache of created screens
 * and its handling of logout. The fixture builds the console from a TFonteConsole of lambdas.
 * CriarItem makes a TTelaTeste named after the entry's form class and index and counts each call,
 * and CarregarGrupos returns the fixture's grupos. A test clock is installed as the console's
 * clock, so idle time is set by hand. Tests choose a mode with setSelecaoMenuPrincipal, find a
 * node by its text with no, and open it with abrir, which hands the console the screen shown
 * before. The logout fixture adds a database login and answers the re-login through relogar, and
 * ConcluirLogout turns that answer into continue or end.
 */
#include "support/LoginTeste.h"

#include "support/PrompterTeste.h"

#include "app/ConsoleAdministrativo.h"
#include "app/Login.h"

namespace {

// Fake monotonic clock. It registers itself with setRelogioConsole while alive, unregisters on
// destruction, and reports Agora as the tick count, which tests move by assignment.
class TRelogioTeste final : public TRelogioMonotonico
{
public:
    TRelogioTeste() { setRelogioConsole(this); }
    ~TRelogioTeste() override { setRelogioConsole(nullptr); }
    qint64 getTickCount() const override { return Agora; }
    // 5,000,000,000 is above 2^32 = 4,294,967,296, so tick arithmetic done in 32 bits would give
    // wrong idle times.
    qint64 Agora = 5'000'000'000; // beyond 32 bits
};

// A screen that counts its entries and tells when it is destroyed.
class TTelaTeste : public TConsoleItemMenu
{
public:
    TTelaTeste(QString classe, QList<QString> *destruidas) : Classe(std::move(classe)), Destruidas(destruidas) {}
    // Records the name on destruction in the fixture's list, so tests see which screens the
    // console dropped and in what order.
    ~TTelaTeste() override { Destruidas->append(Classe); }
    void EntrarItemMenu(bool PrimeiroAcesso) override
    {
        // The base handling runs first, then the flag is recorded; a screen entered three times
        // with only the first fresh gives {true, false, false}.
        TConsoleItemMenu::EntrarItemMenu(PrimeiroAcesso);
        Entradas.append(PrimeiroAcesso);
    }
    QString Classe;
    QList<bool> Entradas;
    QList<QString> *Destruidas;
};

class ConsoleTest : public ::testing::Test
{
protected:
    ConsoleTest()
    {
        TFonteConsole fonte;
        // Each call bumps criadas, so tests can tell a reused screen from a new one. The name is
        // FormClass plus IndexFormClass, e.g. "TFItemMenuBuscarLeads" with index 0 becomes
        // "TFItemMenuBuscarLeads0". The test never deletes these screens; their end shows only
        // through destruidas.
        fonte.CriarItem = [this](const TRecItemMenu &item) {
            ++criadas;
            return new TTelaTeste(item.FormClass + QString::number(item.IndexFormClass), &destruidas);
        };
        // Returns the groups current at call time, so a test that reassigns grupos and rebuilds
        // the tree gets the new list.
        fonte.CarregarGrupos = [this] { return grupos; };
        fonte.DescricaoCampanha = [] { return QStringLiteral("Campanha X"); };
        console = std::make_unique<TConsoleAdministrativo>(fonte);
    }

    // The position of the node with that text in the current tree.
    int no(const QString &texto) const
    {
        // Linear scan for the first entry with exactly that text. Callers use the returned
        // ItemMenu as an index into the same list, so a miss reports a failure and returns -1.
        const auto &lista = console->getListaItensMenu();
        for (const TRecItemMenu &rec : lista)
            if (rec.Texto == texto)
                return rec.ItemMenu;
        ADD_FAILURE() << "no node " << texto.toStdString();
        return -1;
    }
    TTelaTeste *abrir(const QString &texto)
    {
        // The screen shown so far is passed in and the result becomes the shown one. The cast
        // holds because the factory only makes TTelaTeste, and an entry without a screen leaves
        // atual null.
        atual = static_cast<TTelaTeste *>(console->doAbrirItemMenu(no(texto), atual));
        return atual;
    }

    // Declared before console, so the clock is registered before the console is built and
    // unregistered only after the console is gone.
    TRelogioTeste relogio;
    // Id, name and count of each group; the tree shows them as "VENDAS - (3)".
    QList<TGrupoMenu> grupos{{7, QStringLiteral("VENDAS"), 3}, {9, QStringLiteral("COBRANÇA"), 0}};
    QList<QString> destruidas; // outlives the console and its screens
    std::unique_ptr<TConsoleAdministrativo> console;
    TTelaTeste *atual = nullptr;
    int criadas = 0;
};

TEST_F(ConsoleTest, TreesOfTheThreeModes)
{
    // Selecting no mode and reselecting the current mode both return false; only a real change
    // returns true.
    EXPECT_FALSE(console->setSelecaoMenuPrincipal(menuNenhum));
    ASSERT_TRUE(console->setSelecaoMenuPrincipal(menuAreaTrabalho));
    EXPECT_FALSE(console->setSelecaoMenuPrincipal(menuAreaTrabalho)) << "the current mode is ignored";
    const auto &area = console->getListaItensMenu();
    EXPECT_EQ(area[0].Texto, QStringLiteral("Área de Trabalho: Campanha X"));
    // A group node's text is its name with the count in parentheses, and its record carries the
    // group id.
    const TRecItemMenu &vendas = area[no(QStringLiteral("VENDAS - (3)"))];
    EXPECT_EQ(area[vendas.Pai].Texto, QStringLiteral("Grupos Operacionais"));
    EXPECT_EQ(vendas.FormClass, QStringLiteral("TFItemMenuGrupoUsuario"));
    EXPECT_EQ(vendas.Caption, QStringLiteral("Grupo Operacional: VENDAS"));
    EXPECT_EQ(vendas.idGrupoUsuario, 7);
    // Pai 0 points at the root entry, the first in the list.
    EXPECT_EQ(area[no(QStringLiteral("Horário de Funcionamento"))].Pai, 0);
    EXPECT_EQ(area[area[no(QStringLiteral("Leads Bloqueados"))].Pai].Texto, QStringLiteral("Manutenção"));

    console->setSelecaoMenuPrincipal(menuConfigGeral);
    EXPECT_EQ(console->getListaItensMenu()[0].Texto, QStringLiteral("Configurações Gerais"));
    const TRecItemMenu &pabx = console->getListaItensMenu()[no(QStringLiteral("Configurações do PABX"))];
    EXPECT_FALSE(pabx.isAbreTela());
    // Entries without a screen return null and never reach the factory, which is why criadas is
    // still 0 at the end.
    EXPECT_EQ(console->doAbrirItemMenu(pabx.ItemMenu, nullptr), nullptr) << "an entry without a screen opens nothing";
    EXPECT_EQ(console->doAbrirItemMenu(no(QStringLiteral("Telecom")), nullptr), nullptr);

    console->setSelecaoMenuPrincipal(menuImportacao);
    EXPECT_EQ(console->getListaItensMenu()[0].Texto, QStringLiteral("Importação: Campanha X"));
    EXPECT_EQ(console->getListaItensMenu().size(), 8);
    EXPECT_EQ(TConsoleMenu::getTituloSelecao(menuImportacao), QStringLiteral("Importação"));
    EXPECT_EQ(criadas, 0);
}

TEST_F(ConsoleTest, AScreenIsCreatedOnceAndReusedAcrossModes)
{
    console->setSelecaoMenuPrincipal(menuAreaTrabalho);
    TTelaTeste *horario = abrir(QStringLiteral("Horário de Funcionamento"));
    ASSERT_NE(horario, nullptr);
    TTelaTeste *leads = abrir(QStringLiteral("Buscar Leads"));
    // Opening a second screen makes the first one not open; reopening an entry returns the same
    // object.
    EXPECT_FALSE(horario->isAberto());
    EXPECT_TRUE(leads->isAberto());
    EXPECT_EQ(abrir(QStringLiteral("Horário de Funcionamento")), horario);

    console->setSelecaoMenuPrincipal(menuConfigGeral);
    abrir(QStringLiteral("Perfis de Acesso"));
    console->setSelecaoMenuPrincipal(menuAreaTrabalho);
    EXPECT_EQ(abrir(QStringLiteral("Horário de Funcionamento")), horario);
    // Three entries: created (true), reopened in the same mode, and reopened after a trip to
    // another mode.
    EXPECT_EQ(horario->Entradas, (QList<bool>{true, false, false}));
    // Horário, Buscar Leads and Perfis de Acesso were created; switching modes neither recreates
    // nor destroys screens.
    EXPECT_EQ(criadas, 3);
    EXPECT_TRUE(destruidas.isEmpty());
}

TEST_F(ConsoleTest, EachGroupHasItsOwnScreenKeyedByItsIdNotItsPosition)
{
    console->setSelecaoMenuPrincipal(menuAreaTrabalho);
    TTelaTeste *vendas = abrir(QStringLiteral("VENDAS - (3)"));
    TTelaTeste *cobranca = abrir(QStringLiteral("COBRANÇA - (0)"));
    EXPECT_NE(vendas, cobranca);

    // The groups come back in another order and with another count.
    grupos = {{9, QStringLiteral("COBRANÇA"), 1}, {7, QStringLiteral("VENDAS"), 4}};
    // Rebuilds the tree from CarregarGrupos. The node texts change with the counts, but each group
    // still reaches its earlier screen by id.
    console->MontarArvore();
    EXPECT_EQ(abrir(QStringLiteral("VENDAS - (4)")), vendas);
    EXPECT_EQ(abrir(QStringLiteral("COBRANÇA - (1)")), cobranca);
    EXPECT_EQ(criadas, 2);
}

TEST_F(ConsoleTest, IdleScreensGoOneATimeAndTheShownOneNever)
{
    console->setSelecaoMenuPrincipal(menuAreaTrabalho);
    abrir(QStringLiteral("Buscar Leads"));
    abrir(QStringLiteral("Finalizar Leads"));
    // Both screens opened before stop being shown at this tick, since the clock has not moved.
    const qint64 saida = relogio.Agora;
    abrir(QStringLiteral("Reabrir Leads")); // shown from now on

    // One tick short of 1,800,000 nothing goes; at exactly 1,800,000 one screen goes, and each
    // call discards at most one.
    relogio.Agora = saida + 1'799'999;
    EXPECT_FALSE(console->DescartarOcioso());
    relogio.Agora = saida + 1'800'000;
    EXPECT_TRUE(console->DescartarOcioso());
    EXPECT_EQ(destruidas, QList<QString>{QStringLiteral("TFItemMenuBuscarLeads0")});
    EXPECT_TRUE(console->DescartarOcioso());
    EXPECT_EQ(destruidas.size(), 2);

    // Eighteen million ticks later, only the shown screen remains.
    relogio.Agora += 10 * 1'800'000;
    EXPECT_FALSE(console->DescartarOcioso()) << "the screen shown stays however long it is shown";
    EXPECT_EQ(console->getItensCriados().Qtde(), 1);

    // Opened again: a new screen, on its first access.
    TTelaTeste *novo = abrir(QStringLiteral("Buscar Leads"));
    EXPECT_EQ(novo->Entradas, QList<bool>{true});
    EXPECT_EQ(criadas, 4);
}

// Logging out and in again, against the database: the login decides.
class ConsoleLogoutTest : public ConsoleTest
{
protected:
    void SetUp() override
    {
        // Skips unless a database is available. Both users get ADM in campaign A and OPER in B,
        // then log in as "um" in A and open the two screens the logout tests watch.
        SKIP_SEM_BANCO();
        cenario = std::make_unique<TCenarioLogin>();
        adm = cenario->NovoPerfil(QStringLiteral("ADM"), false);
        oper = cenario->NovoPerfil(QStringLiteral("OPER"), true);
        campanhaA = cenario->NovaCampanha(QStringLiteral("A "));
        campanhaB = cenario->NovaCampanha(QStringLiteral("B "));
        for (const char *nome : {"um", "dois"}) {
            const qint64 id = cenario->NovoUsuario(QString::fromLatin1(nome), QStringLiteral("segredo1"));
            cenario->Vincular(id, campanhaA, adm);
            cenario->Vincular(id, campanhaB, oper);
        }
        TAmbienteLogin ambiente;
        ambiente.UsuarioRede = [this] { return cenario->nome(QStringLiteral("um")); };
        ambiente.Versao = QStringLiteral("1.0.0.1");
        login = std::make_unique<TLoginControle>(ambiente);
        login->Ativar();
        ASSERT_EQ(login->doAcessarSistema(campanhaA, QStringLiteral("segredo1")), TResultadoAcesso::Acessou);
        console->setSelecaoMenuPrincipal(menuAreaTrabalho);
        abrir(QStringLiteral("Buscar Leads"));
        abrir(QStringLiteral("Finalizar Leads"));
    }
    void TearDown() override
    {
        // Without this, the derived members login and cenario would be destroyed before the base's
        // console; here the console goes first.
        console.reset();
        login.reset();
        cenario.reset();
    }

    // The login window shown again at logout, answered with a campaign.
    TConsoleAdministrativo::TResultadoLogout relogar(const QString &usuario, qint64 idCampanha)
    {
        // The ids from before the re-login are kept so ConcluirLogout can compare them with the
        // new login.
        const qint64 usuarioAntes = login->getDaoUsuario()->id_Usuario;
        const qint64 campanhaAntes = login->getDaoUsuarioCampanha()->id_Campanha;
        // The network user is "um", who is already loaded; another user must be looked up first.
        if (usuario != cenario->nome(QStringLiteral("um")))
            login->BuscarUsuario(usuario);
        login->doCarregarCampanhasUsuario();
        // With an id of 0 the login window counts as cancelled: confirmado is false and
        // doAcessarSistema is not called.
        const bool confirmado = idCampanha > 0
            && login->doAcessarSistema(idCampanha, QStringLiteral("segredo1")) == TResultadoAcesso::Acessou;
        return console->ConcluirLogout(confirmado, usuarioAntes, campanhaAntes);
    }

    std::unique_ptr<TCenarioLogin> cenario;
    std::unique_ptr<TLoginControle> login;
    TPrompterTeste prompter;
    qint64 adm = 0, oper = 0, campanhaA = 0, campanhaB = 0;
};

TEST_F(ConsoleLogoutTest, SameUserAndCampaignKeepTheScreens)
{
    // Same user and campaign: Continuar, and both screens from SetUp survive.
    EXPECT_EQ(relogar(cenario->nome(QStringLiteral("um")), campanhaA), TConsoleAdministrativo::TResultadoLogout::Continuar);
    EXPECT_EQ(console->getItensCriados().Qtde(), 2);
    EXPECT_TRUE(destruidas.isEmpty());
}

TEST_F(ConsoleLogoutTest, AnotherUserDestroysTheOpenScreens)
{
    // Another user: Continuar, both screens destroyed, and the status names the new user.
    EXPECT_EQ(relogar(cenario->nome(QStringLiteral("dois")), campanhaA),
              TConsoleAdministrativo::TResultadoLogout::Continuar);
    EXPECT_EQ(console->getItensCriados().Qtde(), 0);
    EXPECT_EQ(destruidas.size(), 2);
    EXPECT_TRUE(TConsoleAdministrativo::getTextosStatus().last().endsWith(cenario->nome(QStringLiteral("dois"))));
}

TEST_F(ConsoleLogoutTest, AnOperatorProfileIsRefusedAndTheConsoleEnds)
{
    // Campaign B gives user "um" the OPER profile, so the console ends after one error message.
    EXPECT_EQ(relogar(cenario->nome(QStringLiteral("um")), campanhaB), TConsoleAdministrativo::TResultadoLogout::Encerrar);
    ASSERT_EQ(prompter.mensagens.size(), 1);
    EXPECT_EQ(prompter.mensagens[0].texto, QStringLiteral("Usuário não possui permissão neste módulo."));
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Permissão Negada"));
    EXPECT_EQ(prompter.mensagens[0].icone, TIconeMsg::Erro);
}

TEST_F(ConsoleLogoutTest, CancelledLoginEndsTheConsole)
{
    EXPECT_EQ(relogar(cenario->nome(QStringLiteral("um")), 0), TConsoleAdministrativo::TResultadoLogout::Encerrar);
    EXPECT_TRUE(prompter.mensagens.isEmpty());
}

TEST_F(ConsoleLogoutTest, CaptionAndStatusTellVersionAccountCampaignAndUser)
{
    // The caption ends with the version and campaign; the four status lines are version, account,
    // campaign and user.
    EXPECT_TRUE(TConsoleAdministrativo::getCaptionJanela().endsWith(
        QStringLiteral(" - Versão: 1.0.0.1 - Campanha: ") + cenario->nome(QStringLiteral("A "))));
    const QStringList status = TConsoleAdministrativo::getTextosStatus();
    ASSERT_EQ(status.size(), 4);
    EXPECT_EQ(status[0], QStringLiteral("Versão: 1.0.0.1"));
    EXPECT_EQ(status[1], QStringLiteral("Logado: ") + cenario->ContaBanco + QStringLiteral(" / campanha_demo@dominiox"));
    EXPECT_EQ(status[2], QStringLiteral("Campanha: ") + cenario->nome(QStringLiteral("A ")));
    EXPECT_EQ(status[3], QStringLiteral("Usuário: NOME ") + cenario->nome(QStringLiteral("um")));
}

} // namespace
