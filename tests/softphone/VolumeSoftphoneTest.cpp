/*
 * Drives the speaker volume through sequences of plus and minus steps from its start, with level
 * 255 and turbo off. It checks the level, the turbo count, both labels and whether the slider is
 * enabled. At level 255, plus adds turbo up to four, each shown as 10% above 100%, and minus
 * removes turbo first. Without turbo, each minus lowers the level from 255 to 242 (95%) and so on,
 * never below 127 (50%). Below the top, plus raises the level again without turbo, e.g. 255 to 242
 * to 229 and back to 242.
 */
#include "softphone/VolumeSoftphone.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct CasoVolume
{
    const char *nome;
    std::vector<int> passos; // from the start (255, turbo off)
    TRecVolumeSpk esperado;
    const char *texto;
    const char *turbo;
};

class VolumeSoftphoneTest : public testing::TestWithParam<CasoVolume>
{
};

TEST_P(VolumeSoftphoneTest, StepsOfThePlusAndMinusButtons)
{
    const CasoVolume &c = GetParam();
    TVolumeSoftphone volume;
    for (int passo : c.passos)
        volume.AumentarVolume(passo);
    EXPECT_EQ(volume.getVolume(), c.esperado);
    EXPECT_EQ(volume.getTextoVolume(), QString::fromUtf8(c.texto));
    EXPECT_EQ(volume.getTextoTurbo(), QString::fromUtf8(c.turbo));
    // The slider is enabled only while no turbo step is active.
    EXPECT_EQ(volume.isSliderHabilitado(), c.esperado.Turbo == 0);
}

constexpr int P = TVolumeSoftphone::Passo;

INSTANTIATE_TEST_SUITE_P(
    Tabela, VolumeSoftphoneTest,
    testing::Values(
        CasoVolume{"Inicio", {}, {255, 0}, "100%", "Turbo Off"},
        CasoVolume{"UmTurbo", {P}, {255, 1}, "110%", "Turbo On"},
        CasoVolume{"QuatroTurbos", {P, P, P, P}, {255, 4}, "140%", "Turbo On"},
        CasoVolume{"QuintoNaoMuda", {P, P, P, P, P}, {255, 4}, "140%", "Turbo On"},
        CasoVolume{"MenosVoltaUmTurbo", {P, P, P, P, P, -P}, {255, 3}, "130%", "Turbo On"},
        CasoVolume{"SemTurboDesceOVolume", {P, -P, -P}, {242, 0}, "95%", "Turbo Off"},
        CasoVolume{"NuncaAbaixoDe127",
                   {-P, -P, -P, -P, -P, -P, -P, -P, -P, -P, -P, -P},
                   {127, 0},
                   "50%",
                   "Turbo Off"},
        CasoVolume{"AbaixoDoTopoSobeSemTurbo", {-P, -P, P}, {242, 0}, "95%", "Turbo Off"}),
    [](const testing::TestParamInfo<CasoVolume> &info) { return std::string(info.param.nome); });

// Moving the slider drops any turbo, and a value below the floor is raised to 127.
TEST(VolumeSoftphone, TheSliderSetsTheNormalVolumeAndEndsTheTurbo)
{
    TVolumeSoftphone volume;
    volume.AumentarVolume(TVolumeSoftphone::Passo);
    volume.setVolumeNormal(50);
    EXPECT_EQ(volume.getVolume(), (TRecVolumeSpk{127, 0}));
    volume.setVolumeNormal(200);
    EXPECT_EQ(volume.getVolume(), (TRecVolumeSpk{200, 0}));
}

} // namespace
