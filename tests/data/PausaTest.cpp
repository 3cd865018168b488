/*
 * Tests pause definitions and their links to a campaign, and optionally to a user group. It covers
 * saving and reading a pause, the refusal to delete a linked pause, how links are numbered, and
 * whether a link follows the pause's default rules or its own. It also covers which links the
 * operator's menu offers and how the pause in progress is found within a campaign. The scenario's
 * NovaPausa and Vincular helpers take designated-initializer structs (TPausaTeste, TVinculoTeste),
 * so each test sets only the fields it checks and leaves the rest at their defaults.
 */
#include "support/PabxTeste.h"

#include "support/PrompterTeste.h"

#include "data/ErroBanco.h"
#include "data/pauses/DaoPausa.h"
#include "data/pauses/DaoPausaCampanha.h"

namespace {

using TPausa = TCenarioTelefonia::TPausaTeste;
using TVinculo = TCenarioTelefonia::TVinculoTeste;

class PausaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_SEM_BANCO();
        c = std::make_unique<TCenarioTelefonia>();
        grupo = c->NovoGrupo(QStringLiteral("G1"));
    }

    // Returns the ids of the menu items, in menu order, for the campaign and idGrupo. Zero asks
    // for the campaign-wide links, and the flags are the same ones the menu test passes to its
    // direct Selecionar.
    QList<qint64> linksMenu(qint64 idGrupo)
    {
        TDaoPausaCampanha links;
        links.Selecionar(c->Campanha, idGrupo, boFalse, boTrue);
        QList<qint64> ids;
        for (const auto &item : links.getItensMenu())
            ids << item.idPausaCampanha;
        return ids;
    }

    std::unique_ptr<TCenarioTelefonia> c;
    TPrompterTeste prompter;
    qint64 grupo = 0;
};

TEST_F(PausaTest, SavingWithoutMaximumStoresNullAndReadsBackEveryRule)
{
    TDaoPausa pausa;
    pausa.psa_Desc = QStringLiteral("Almoço 'longo'");
    pausa.id_TipoPausa = TRegTipoPausa::tppImprodutiva;
    // A maximum of 0 is stored as NULL, which the query below reads straight from the table, and
    // it comes back through the DAO as 0.
    pausa.psa_SegTempo = 0;
    pausa.psa_DecrementarTempo = true;
    pausa.psa_SegMinimoPausado_DEF = 300;
    pausa.psa_SomenteSupervisor_DEF = true;
    pausa.psa_OperDespausa_DEF = false;
    pausa.psa_OperDespausaAtrasado_DEF = false;
    pausa.Salvar();
    ASSERT_GT(pausa.id_Pausa, 0);
    // The new pause joins the scenario's pause list like the ones NovaPausa creates.
    c->Pausas << pausa.id_Pausa;
    EXPECT_TRUE(c->Login.valor(QStringLiteral("SELECT psa_SegTempo FROM dominiox.PAUSA WHERE id_Pausa = %1")
                                   .arg(pausa.id_Pausa))
                    .isNull());

    TDaoPausa lida;
    ASSERT_EQ(lida.Selecionar(pausa.id_Pausa), 1);
    EXPECT_EQ(lida.psa_Desc, QStringLiteral("Almoço 'longo'"));
    EXPECT_EQ(lida.id_TipoPausa, TRegTipoPausa::tppImprodutiva);
    EXPECT_EQ(lida.psa_SegTempo, 0);
    EXPECT_EQ(lida.psa_SegMinimoPausado_DEF, 300);
    EXPECT_TRUE(lida.psa_SomenteSupervisor_DEF);
    EXPECT_FALSE(lida.psa_OperDespausa_DEF);
    EXPECT_FALSE(lida.psa_OperDespausaAtrasado_DEF);
    // tpp_Desc is not set on save, so it is read from the pause type on select.
    EXPECT_EQ(lida.tpp_Desc, QStringLiteral("IMPRODUTIVA"));

    // The second save updates the same id, so after the reread the maximum is 600.
    lida.psa_SegTempo = 600;
    lida.Salvar();
    EXPECT_EQ(lida.Selecionar(pausa.id_Pausa), 1);
    EXPECT_EQ(lida.psa_SegTempo, 600);
}

TEST_F(PausaTest, ALinkedPauseIsNotDeleted)
{
    // An empty initializer gives a pause with every helper default. Its one link makes Excluir
    // throw EErroBanco with the message below, and the pause is still there afterwards.
    const qint64 id = c->NovaPausa({});
    TDaoPausaCampanha links;
    links.VincularPausa(id, c->Campanha);
    TDaoPausa pausa;
    ASSERT_EQ(pausa.Selecionar(id), 1);
    try {
        pausa.Excluir();
        FAIL() << "a linked pause was deleted";
    } catch (const EErroBanco &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Não foi possível excluir esta pausa. O registro esta sendo utilizado "
                                               "pelo sistema.\r\rDica: você pode INATIVAR o registro."));
    }
    EXPECT_EQ(pausa.Selecionar(id), 1);
}

TEST_F(PausaTest, LinksAreNumberedFromZeroInTheirCampaign)
{
    const qint64 a = c->NovaPausa({}), b = c->NovaPausa({});
    TDaoPausaCampanha links;
    // Each link is appended to its campaign, so a and b get orders 0 and 1. They come back
    // visible, following the defaults, and with no group.
    links.VincularPausa(a, c->Campanha);
    links.VincularPausa(b, c->Campanha);
    // boNenhum on both flags lists every link of the campaign, with group 0.
    ASSERT_EQ(links.Selecionar(c->Campanha, 0, boNenhum, boNenhum), 2);
    links.First();
    EXPECT_EQ(links.id_Pausa, a);
    EXPECT_EQ(links.psc_Ordem, 0);
    EXPECT_TRUE(links.psc_Visivel);
    EXPECT_TRUE(links.psc_UsarConfDefault);
    EXPECT_EQ(links.id_GrupoUsuario, 0);
    links.Next();
    EXPECT_EQ(links.psc_Ordem, 1);
}

TEST_F(PausaTest, ALinkFollowingTheDefaultsIgnoresItsOwnRulesUntilToldOtherwise)
{
    const qint64 pausa = c->NovaPausa({.SegTempo = 600, .Decrementar = true, .SegMinimo = 120, .OperDespausa = true,
                                       .OperDespausaAtrasado = false});
    // The link sets its own rules but keeps the default UsarDefault, so every value read below
    // still comes from the pause: 120, true and false, not 5, false and true.
    const qint64 link = c->Vincular(pausa, {.SegMinimo = 5, .OperDespausa = false, .OperDespausaAtrasado = true});
    TDaoPausaCampanha links;
    // Selecionar(link, 0, 0) finds a single link by its id.
    ASSERT_EQ(links.Selecionar(link, 0, 0), 1);
    EXPECT_EQ(links.psc_SegMinimoPausado, 120);
    EXPECT_TRUE(links.psc_OperDespausa);
    EXPECT_FALSE(links.psc_OperDespausaAtrasado);
    EXPECT_EQ(links.psa_SegTempo, 600);
    EXPECT_TRUE(links.psa_DecrementarTempo);

    c->Login.sql(QStringLiteral("UPDATE dominiox.PAUSA SET psa_SegMinimoPausado_DEF = 30 WHERE id_Pausa = %1").arg(pausa));
    // The pause's default is changed in the table, and Refresh shows 30 at once, so the link's
    // values are resolved when they are read.
    links.Refresh();
    EXPECT_EQ(links.psc_SegMinimoPausado, 30) << "a change of the defaults applies at once";

    // Turning UsarDefault off and saving makes the link's own minimum and unpause flags count,
    // while psa_SegTempo and psa_DecrementarTempo keep coming from the pause.
    links.psc_UsarConfDefault = false;
    links.psc_SegMinimoPausado = 5;
    links.psc_OperDespausa = false;
    links.psc_OperDespausaAtrasado = true;
    links.Salvar();
    ASSERT_EQ(links.Selecionar(link, 0, 0), 1);
    EXPECT_EQ(links.psc_SegMinimoPausado, 5);
    EXPECT_FALSE(links.psc_OperDespausa);
    EXPECT_TRUE(links.psc_OperDespausaAtrasado);
    EXPECT_EQ(links.psa_SegTempo, 600) << "the maximum always comes from the pause";
}

TEST_F(PausaTest, TheMenuOffersVisibleActivePausesOpenToOperatorsOfTheGroupElseOfTheCampaign)
{
    const qint64 comum = c->NovaPausa({.Desc = QStringLiteral("CAFÉ")});
    const qint64 supervisor = c->NovaPausa({.SomenteSupervisor = true});
    const qint64 inativa = c->NovaPausa({.Ativa = false});
    // Expected menu, by order. Order 0 is the supervisor pause whose own rules open it to
    // operators, so it is in. Order 1 is hidden and order 2 is reserved by the pause defaults, so
    // both are out. Order 3 (geral) is in. Order 4 has an inactive pause and is out. Order 5
    // (propria) is in. Order 6 is reserved by the link's own rules and is out. That leaves three
    // items, with geral and propria at positions 1 and 2.
    const qint64 geral = c->Vincular(comum, {.Ordem = 3});
    c->Vincular(comum, {.Visivel = false, .Ordem = 1});
    c->Vincular(supervisor, {.Ordem = 2});
    c->Vincular(inativa, {.Ordem = 4});
    // Reserved to supervisors by the link's own rules, open by the pause's defaults.
    c->Vincular(supervisor, {.UsarDefault = false, .SomenteSupervisor = false, .Ordem = 0});
    const qint64 propria = c->Vincular(supervisor, {.UsarDefault = false, .SomenteSupervisor = false, .Ordem = 5});
    c->Vincular(comum, {.UsarDefault = false, .SomenteSupervisor = true, .Ordem = 6});

    const auto campanha = linksMenu(0);
    ASSERT_EQ(campanha.size(), 3);
    EXPECT_EQ(campanha.at(1), geral);
    EXPECT_EQ(campanha.at(2), propria);

    // The group gets no campaign-wide links, and once it has one link of its own, that link is its
    // whole menu.
    EXPECT_TRUE(linksMenu(grupo).isEmpty()) << "the group has no links of its own";
    const qint64 doGrupo = c->Vincular(comum, {.idGrupo = grupo, .Ordem = 9});
    EXPECT_EQ(linksMenu(grupo), QList<qint64>{doGrupo});

    TDaoPausaCampanha links;
    links.Selecionar(c->Campanha, 0, boFalse, boTrue);
    // The lookup moves the cursor to the link, so psa_Desc shows the linked pause's description.
    // An id that was never created is not found.
    EXPECT_TRUE(links.isLocalizarPausaCampanha(geral));
    EXPECT_EQ(links.psa_Desc, QStringLiteral("CAFÉ"));
    EXPECT_FALSE(links.isLocalizarPausaCampanha(doGrupo + 1000));
}

TEST_F(PausaTest, ThePauseInProgressIsLookedUpWithinTheLoginCampaign)
{
    const qint64 outra = c->Login.NovaCampanha(QStringLiteral("OUTRA "));
    const qint64 pausa = c->NovaPausa({.SegMinimo = 60});
    // The link in the other campaign has its own minimum of 900, so reading 10 proves the lookup
    // kept to c->Campanha.
    c->Vincular(pausa, {.UsarDefault = false, .SegMinimo = 900}, outra);
    const qint64 daqui = c->Vincular(pausa, {.UsarDefault = false, .SegMinimo = 10});

    TDaoPausaCampanha links;
    ASSERT_EQ(links.Selecionar(0, pausa, c->Campanha), 1);
    EXPECT_EQ(links.id_PausaCampanha, daqui);
    EXPECT_EQ(links.psc_SegMinimoPausado, 10);
    EXPECT_EQ(links.Selecionar(0, pausa, 0), 2) << "without a campaign every link of the pause is read";
    EXPECT_EQ(links.Selecionar(0, 0, c->Campanha), 0) << "a lookup without link or pause reads nothing";
}

} // namespace
