/*
 * Unit tests of the pause dialog's rules, of a pause's per-campaign parameters and of the pause
 * list's row painting, all run without a database. The DAOs are built on one connection that is
 * never opened, their fields are set by hand, and the tests read them back after Aplicar or feed
 * them to Carregar. The tests cover how the operator's unpause, the late unpause and the maximum
 * time depend on each other. They also check the order in which validation names the first bad
 * field, and the conversion between "hh:mm:ss" text and seconds.
 */
#include "app/CadastroPausa.h"
#include "data/DataSet.h"
#include "data/pauses/DaoPausa.h"
#include "data/pauses/DaoPausaCampanha.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A DAO that is never connected: its properties are set by hand.
TDataModuleConexao &conexaoFechada()
{
    // A function-local static, so one connection object is built on first use and every DAO in
    // these tests shares it.
    static TDataModuleConexao conexao(sbMySql, false, false);
    return conexao;
}

// With no maximum the late-unpause box is disabled and mirrors the operator's unpause. With a
// maximum it can differ, but checking it also checks the operator's unpause. Dropping the maximum
// makes it mirror again.
TEST(CadastroPausa, TheLateUnpauseFollowsTheOperatorsUnpauseUnlessAMaximumLetsItApart)
{
    TCadastroPausa p;
    EXPECT_EQ(p.Ativo, TRegAtivo::atAtivo);
    EXPECT_TRUE(p.isOperDespausa());
    EXPECT_TRUE(p.isDespausarAtrasado());
    EXPECT_EQ(p.TempoMinimo, QStringLiteral("00:00:00"));
    EXPECT_FALSE(p.isTempoMax());
    // A new pause has no maximum, so the late-unpause box starts disabled.
    EXPECT_FALSE(p.isDespausarAtrasadoHabilitado());

    p.setOperDespausa(false);
    EXPECT_FALSE(p.isDespausarAtrasado()) << "unchecked with the operator's unpause";
    p.setOperDespausa(true);
    EXPECT_TRUE(p.isDespausarAtrasado()) << "while disabled it follows the operator's unpause";

    // Turning the maximum on is what enables the late-unpause box.
    p.setTempoMax(true);
    EXPECT_TRUE(p.isDespausarAtrasadoHabilitado());
    p.setDespausarAtrasado(false);
    EXPECT_FALSE(p.isDespausarAtrasado());
    EXPECT_TRUE(p.isOperDespausa());
    // Unticking the operator's unpause disables the late box again, even while a maximum is set.
    p.setOperDespausa(false);
    EXPECT_FALSE(p.isDespausarAtrasadoHabilitado());
    p.setDespausarAtrasado(true);
    EXPECT_TRUE(p.isOperDespausa()) << "checking the late unpause checks the operator's";
    EXPECT_TRUE(p.isDespausarAtrasado());

    // The late unpause was unticked, but with the maximum off it reads back as the operator's
    // unpause, which is still true.
    p.setDespausarAtrasado(false);
    p.setTempoMax(false);
    EXPECT_TRUE(p.isDespausarAtrasado()) << "without a maximum it follows the operator's unpause again";
}

TEST(CadastroPausa, ValidationReportsTheFirstMissingFieldInTheOrderOfTheForm)
{
    // Builds a pause that passes validation: only the description and the kind are set, and the
    // rest keep their defaults.
    auto valida = [] {
        TCadastroPausa p;
        p.Descricao = QStringLiteral("Almoço");
        p.Tipo = TRegTipoPausa::tppProdutiva;
        return p;
    };
    struct Caso
    {
        const char *nome;
        std::function<void(TCadastroPausa &)> mudar;
        QString campo;
    };
    // Most cases break two fields, and the expected name is the earlier one in the form. For
    // example, "no state" also clears the name but reports Ativo. "00:61:00" fails because of the
    // minutes, and a zero maximum fails. "maximum unchecked" shows that TempoMaximo is not checked
    // while the maximum is off.
    const Caso casos[] = {
        {"valid", [](TCadastroPausa &) {}, QString()},
        {"no state", [](TCadastroPausa &p) { p.Ativo = TRegAtivo::atNenhum; p.Descricao.clear(); }, "Ativo"},
        {"blank name", [](TCadastroPausa &p) { p.Descricao = "   "; p.Tipo = TRegTipoPausa::tppNenhum; }, "Descrição"},
        {"no kind", [](TCadastroPausa &p) { p.Tipo = TRegTipoPausa::tppNenhum; p.TempoMinimo = "xx"; }, "Tipo Pausa"},
        {"bad minimum", [](TCadastroPausa &p) { p.TempoMinimo = "00:61:00"; }, "Tempo Mínimo"},
        {"mask left empty", [](TCadastroPausa &p) { p.TempoMinimo = "  :  :  "; }, "Tempo Mínimo"},
        {"bad maximum", [](TCadastroPausa &p) { p.setTempoMax(true); p.TempoMaximo = "  :  :  "; }, "Tempo Max."},
        {"zero maximum", [](TCadastroPausa &p) { p.setTempoMax(true); p.TempoMaximo = "00:00:00"; }, "Tempo Max."},
        {"maximum unchecked", [](TCadastroPausa &p) { p.TempoMaximo = "  :  :  "; }, QString()},
    };
    // Each case starts from a fresh valid pause, so one case's changes never leak into the next.
    for (const auto &caso : casos) {
        TCadastroPausa p = valida();
        caso.mudar(p);
        EXPECT_EQ(p.Validar(), caso.campo) << caso.nome;
    }
}

TEST(CadastroPausa, SavingWithoutMaximumDropsTheCountdownAndTheLateUnpauseFollowsTheOperators)
{
    TCadastroPausa p;
    p.Descricao = QStringLiteral("  Café  ");
    p.Tipo = TRegTipoPausa::tppImprodutiva;
    p.TempoMinimo = QStringLiteral("00:05:00");
    p.setTempoMax(true);
    p.TempoMaximo = QStringLiteral("01:00:30");
    p.Decrementar = true;
    p.setDespausarAtrasado(false);
    TDaoPausa dao(&conexaoFechada());
    // Aplicar trims the description and turns the times into seconds: "00:05:00" gives 5*60 = 300,
    // and "01:00:30" gives 3600 + 30 = 3630.
    p.Aplicar(dao);
    EXPECT_EQ(dao.psa_Desc, QStringLiteral("Café"));
    EXPECT_EQ(dao.psa_SegMinimoPausado_DEF, 300);
    EXPECT_EQ(dao.psa_SegTempo, 3630);
    EXPECT_TRUE(dao.psa_DecrementarTempo);
    EXPECT_FALSE(dao.psa_OperDespausaAtrasado_DEF);

    // Without a maximum the countdown is cleared and the late unpause is written as the operator's
    // unpause (true), although it had been set false.
    p.setTempoMax(false);
    p.Aplicar(dao);
    EXPECT_EQ(dao.psa_SegTempo, 0) << "saved as NULL";
    EXPECT_FALSE(dao.psa_DecrementarTempo);
    EXPECT_TRUE(dao.psa_OperDespausaAtrasado_DEF);

    TCadastroPausa lida;
    // Carregar reads zero seconds as no maximum and turns 300 back into "00:05:00". A second load
    // with 3630 turns the maximum on with "01:00:30".
    lida.Carregar(dao);
    EXPECT_FALSE(lida.isTempoMax());
    EXPECT_EQ(lida.TempoMinimo, QStringLiteral("00:05:00"));
    dao.psa_SegTempo = 3630;
    lida.Carregar(dao);
    EXPECT_TRUE(lida.isTempoMax());
    EXPECT_EQ(lida.TempoMaximo, QStringLiteral("01:00:30"));
}

TEST(CadastroPausa, CampaignParametersShowTheDefaultsOrTheLinksOwnValues)
{
    TDaoPausaCampanha link(&conexaoFechada());
    link.camp_Desc = QStringLiteral("VENDAS");
    link.id_Pausa = 7;
    link.psa_Desc = QStringLiteral("LANCHE");
    // The _DEF fields are the pause's defaults and the _VINC fields are the link's own values;
    // psc_UsarConfDefault chooses which of the two the dialog shows.
    link.psc_UsarConfDefault = true;
    link.psa_SegTempo = 0;
    link.psa_SegMinimoPausado_DEF = 60;
    link.psa_OperDespausa_DEF = true;
    link.psa_SomenteSupervisor_DEF = false;
    link.psa_OperDespausaAtrasado_DEF = false;
    link.psc_SegMinimoPausado_VINC = 120;
    link.psc_OperDespausa_VINC = false;
    link.psc_SomenteSupervisor_VINC = true;
    link.psc_OperDespausaAtrasado_VINC = false;
    link.psc_SegTravarTela_VINC = 33;

    TParametrosPausaCampanha p;
    // With the defaults in use, 60 s shows as "00:01:00", the fields are disabled, and setters
    // leave the shown values unchanged.
    p.Carregar(link);
    EXPECT_EQ(p.Campanha, QStringLiteral("Campanha: VENDAS"));
    EXPECT_EQ(p.Pausa, QStringLiteral("Pausa: 7 - LANCHE"));
    EXPECT_FALSE(p.isCamposHabilitados());
    EXPECT_EQ(p.getExibidos().TempoMinimo, QStringLiteral("00:01:00"));
    EXPECT_FALSE(p.getExibidos().DespausarAtrasado);
    p.setOperDespausa(false);
    EXPECT_TRUE(p.getExibidos().OperDespausa) << "the defaults cannot change here";

    // Leaving the defaults shows the link's values: 120 s gives "00:02:00", with the operator's
    // unpause off and supervisor-only on.
    p.setUsarPadrao(false);
    EXPECT_TRUE(p.isCamposHabilitados());
    EXPECT_EQ(p.getExibidos().TempoMinimo, QStringLiteral("00:02:00"));
    EXPECT_FALSE(p.getExibidos().OperDespausa);
    EXPECT_TRUE(p.getExibidos().SomenteSupervisor);
    p.setOperDespausa(true);
    EXPECT_TRUE(p.getExibidos().DespausarAtrasado) << "no maximum: it follows the operator's unpause";
    EXPECT_FALSE(p.isDespausarAtrasadoHabilitado());

    // A 600 s maximum makes the late unpause independent, so it keeps the link's false even though
    // the operator's unpause is now true.
    link.psa_SegTempo = 600;
    link.psc_UsarConfDefault = false;
    link.psc_OperDespausa_VINC = true;
    p.Carregar(link);
    EXPECT_TRUE(p.isDespausarAtrasadoHabilitado());
    EXPECT_FALSE(p.getExibidos().DespausarAtrasado);
    // A partly typed mask such as "00:0" fails validation, naming the minimum time.
    p.setTempoMinimo(QStringLiteral("00:0"));
    EXPECT_EQ(p.Validar(), QStringLiteral("Tempo Mínimo"));
    p.setTempoMinimo(QStringLiteral("00:10:00"));
    EXPECT_TRUE(p.Validar().isEmpty());
    // Switching back to the defaults before Aplicar sets psc_UsarConfDefault. The link still
    // stores the typed "00:10:00" as 600 s and keeps its screen-lock value of 33.
    p.setUsarPadrao(true);
    p.Aplicar(link);
    EXPECT_TRUE(link.psc_UsarConfDefault);
    EXPECT_EQ(link.psc_SegMinimoPausado, 600) << "the link keeps its own values for later";
    EXPECT_EQ(link.psc_SegTravarTela, 33);
}

TEST(CadastroPausa, PauseRowsArePaintedByStateAndOwnRules)
{
    TDataSet ds;
    // There are four rows: an active, visible row that uses the defaults; a row with state 2; a
    // row that is not visible; and an active, visible row with its own rules.
    ds.IniciarCarga({{"id_Ativo", TTipoCampo::Inteiro},
                     {"psc_Visivel", TTipoCampo::Texto},
                     {"psc_UsarConfDefault", TTipoCampo::Texto}});
    ds.adicionarLinha({1, "S", "S"});
    ds.adicionarLinha({2, "S", "N"});
    ds.adicionarLinha({1, "N", "S"});
    ds.adicionarLinha({1, "S", "N"});
    ds.ConcluirCarga();
    using TelaPausas::TCorPausaCampanha;
    // Only the id_Ativo value 2 counts as an inactive pause here.
    EXPECT_FALSE(TelaPausas::isPausaInativa(ds, 0));
    EXPECT_TRUE(TelaPausas::isPausaInativa(ds, 1));
    // Row 0 paints nothing. Rows 1 and 2 paint the description as inactive, one through its state
    // and the other through psc_Visivel "N".
    EXPECT_EQ(TelaPausas::CorPausaCampanha(ds, 0, "CALC_MINIMOPAUSADO"), TCorPausaCampanha::Nenhuma);
    EXPECT_EQ(TelaPausas::CorPausaCampanha(ds, 1, "psa_Desc"), TCorPausaCampanha::Inativa);
    EXPECT_EQ(TelaPausas::CorPausaCampanha(ds, 2, "psa_Desc"), TCorPausaCampanha::Inativa);
    // Row 3 has its own rules, so its description is unpainted while each rule column is painted
    // as specific.
    EXPECT_EQ(TelaPausas::CorPausaCampanha(ds, 3, "psa_Desc"), TCorPausaCampanha::Nenhuma);
    for (const char *regra : {"CALC_MINIMOPAUSADO", "psc_SomenteSupervisor", "psc_OperDespausa", "psc_OperDespausaAtrasado"})
        EXPECT_EQ(TelaPausas::CorPausaCampanha(ds, 3, regra), TCorPausaCampanha::Especifica) << regra;
    // Both confirmation questions quote the pause's name as given.
    EXPECT_EQ(TelaPausas::PerguntaExcluir("Café"), QStringLiteral("Confirma a exclusão da pausa \"Café\"?"));
    EXPECT_EQ(TelaPausas::PerguntaDesvincular("Café"), QStringLiteral("Confirma desvincular a pausa \"Café\"?"));
}

} // namespace
