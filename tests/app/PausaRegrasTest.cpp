/*
 * Feeds a table of pause rules and elapsed seconds to AvaliarPausa and checks three outputs:
 * whether the pause is late, whether the operator may unpause, and the seconds to show. Each rule
 * tuple follows the order in the comment above the instantiation: maximum, countdown, minimum,
 * operator unpauses, operator unpauses late. With countdown on and a maximum of 600, the shown
 * seconds are elapsed minus maximum: 0 gives -600, 600 gives 0, and 601 gives 1 and is late.
 * Without countdown, the elapsed seconds are shown as they are.
 */
#include "app/PausaRegras.h"

#include <gtest/gtest.h>

namespace {

// The test names come from the case index, so nome only labels failure messages.
struct CasoPausa
{
    const char *nome;
    TRegrasPausa regras;
    qint64 segundos;
    TSituacaoPausa esperado;
};

class PausaRegrasTest : public ::testing::TestWithParam<CasoPausa>
{
};

TEST_P(PausaRegrasTest, StateOfThePauseAfterSomeSeconds)
{
    const CasoPausa &c = GetParam();
    // The minimum of 300 only matters before the maximum runs out. At 61 seconds with a maximum of
    // 60, the pause is late and may be unpaused although the minimum was not reached.
    const TSituacaoPausa s = AvaliarPausa(c.regras, c.segundos);
    EXPECT_EQ(s.Atrasada, c.esperado.Atrasada) << c.nome;
    EXPECT_EQ(s.PodeDespausar, c.esperado.PodeDespausar) << c.nome;
    EXPECT_EQ(s.SegundosExibidos, c.esperado.SegundosExibidos) << c.nome;
}

// Rules: maximum, countdown, minimum, operator unpauses, operator unpauses late.
INSTANTIATE_TEST_SUITE_P(
    Regras, PausaRegrasTest,
    ::testing::Values(
        CasoPausa{"minimum not reached", {0, false, 300, true, true}, 299, {false, false, 299}},
        CasoPausa{"minimum reached", {0, false, 300, true, true}, 300, {false, true, 300}},
        CasoPausa{"operator may never unpause", {0, false, 0, false, true}, 5000, {false, false, 5000}},
        CasoPausa{"no maximum: never late, never counting down", {0, true, 0, true, false}, 99999, {false, true, 99999}},
        CasoPausa{"countdown from the start", {600, true, 0, true, false}, 0, {false, true, -600}},
        CasoPausa{"countdown at the maximum", {600, true, 0, true, false}, 600, {false, true, 0}},
        CasoPausa{"late without late unpause", {600, true, 0, true, false}, 601, {true, false, 1}},
        CasoPausa{"late with late unpause", {600, false, 0, false, true}, 700, {true, true, 700}},
        CasoPausa{"late ignores the minimum", {60, false, 300, true, true}, 61, {true, true, 61}}),
    [](const ::testing::TestParamInfo<CasoPausa> &info) { return std::to_string(info.index); });

} // namespace
