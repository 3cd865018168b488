/*
 * Checks the softphone object that joins the registration, the address probe, the call line and
 * the call status. It uses the fake SIP agent and line, plus a local PABX simulator or a port with
 * no listener for the probe. Probe results, agent events and call answers take effect later, on
 * the softphone's own timing. Each test therefore waits up to three seconds with QTest::qWaitFor,
 * which keeps the event loop running, instead of checking at once.
 */
#include "softphone/Softphone.h"

#include "SimuladorPabx.h"
#include "support/SipFalso.h"
#include "support/PrompterTeste.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using S = TStatusRegistro;

class SoftphoneTest : public testing::Test
{
protected:
    SoftphoneTest()
    {
        softphone.OnNaoRegistrado = [this] { eventos << QStringLiteral("OnNaoRegistrado"); };
        softphone.OnFalhaRegistrando = [this] { eventos << QStringLiteral("OnFalhaRegistrando"); };
    }

    bool esperar(const std::function<bool()> &condicao) { return QTest::qWaitFor(condicao, 3000); }

    TSipPhoneFalso sip;
    TLinhaSipFalsa linha;
    TSoftphone softphone{sip, linha};
    QStringList eventos;
    TPrompterTeste prompter;
};

TEST_F(SoftphoneTest, ProbesThroughThePabxRegistersAndAppliesTheAgentsOutcomeOnItsTimer)
{
    TSimuladorPabx sim;
    ASSERT_TRUE(sim.Iniciar());
    // An empty address with the last flag true leaves the address to the probe.
    softphone.setDadosConexao(QStringLiteral("127.0.0.1"), 5060, QStringLiteral("4001"), QStringLiteral("x"), {},
                              true);
    // The probe goes to the simulator's port in this test.
    softphone.getRegistro().CapturarMeuIP = [&](const QString &servidor) {
        softphone.getCaptura().Iniciar(servidor, sim.getPorta());
    };
    softphone.RegistrarUsuario();
    EXPECT_EQ(softphone.getRegistro().getStatus(), S::srCapturandoSTUN);
    ASSERT_TRUE(esperar([&] { return softphone.getRegistro().getStatus() == S::srEnviandoRegistro; }));
    // The address handed to the agent is the one the probe found over loopback.
    EXPECT_EQ(sip.ultimos.MeuIP, QStringLiteral("127.0.0.1"));

    // The event is applied later, on the softphone's timer, hence the wait.
    softphone.AoEventoRegistro(TVaxEventoRegistro::vaxSuccessToRegister);
    ASSERT_TRUE(esperar([&] { return softphone.getRegistro().getStatus() == S::srRegistrado; }));

    softphone.AoEventoRegistro(TVaxEventoRegistro::vaxFailToRegister);
    ASSERT_TRUE(esperar([&] { return softphone.getRegistro().getStatus() == S::srNaoRegistrado; }));
    // A failure event while registered reports OnNaoRegistrado, not OnFalhaRegistrando.
    EXPECT_EQ(eventos, QStringList{QStringLiteral("OnNaoRegistrado")});
}

TEST_F(SoftphoneTest, AFailedProbeIsAFailedRegistrationForTheConsole)
{
    softphone.setDadosConexao(QStringLiteral("127.0.0.1"), 5060, QStringLiteral("4001"), QStringLiteral("x"), {},
                              true);
    // A 200 ms limit makes the probe to a dead port fail well within the three-second wait.
    softphone.getCaptura().setMsLimite(200);
    softphone.getRegistro().CapturarMeuIP = [&](const QString &servidor) {
        softphone.getCaptura().Iniciar(servidor, 1); // nothing listens there
    };
    softphone.RegistrarUsuario();
    ASSERT_TRUE(esperar([&] { return !eventos.isEmpty(); }));
    EXPECT_EQ(eventos, QStringList{QStringLiteral("OnFalhaRegistrando")});
    EXPECT_EQ(softphone.getRegistro().getExibicao().Texto, QStringLiteral(" Falha ao capturar Meu IP"));
}

TEST_F(SoftphoneTest, TheServersCallIsAnsweredShortlyAfterItArrivesAndOthersAreRefused)
{
    softphone.setDadosConexao(QStringLiteral("127.0.0.1"), 5060, QStringLiteral("4001"), QStringLiteral("x"),
                              QStringLiteral("127.0.0.1"), false);
    softphone.AoChamadaRecebida(QStringLiteral("estranho"), QStringLiteral("10.1.1.1"));
    softphone.AoChamadaRecebida(QStringLiteral("c1"), QStringLiteral("127.0.0.1"));
    // A call from an address other than the server is refused with 403 at once, while the server's
    // call is only answered after a delay.
    EXPECT_EQ(linha.chamadas, QStringList{QStringLiteral("Recusar estranho 403")});
    ASSERT_TRUE(esperar([&] { return linha.chamadas.contains(QStringLiteral("Aceitar c1")); }));

    softphone.AoConectarChamada();
    ASSERT_TRUE(esperar([&] { return softphone.getChamada().getTextoStatus() == QStringLiteral("Chamada Conectada"); }));
    softphone.AoDesconectarChamada();
    ASSERT_TRUE(
        esperar([&] { return softphone.getChamada().getTextoStatus() == QStringLiteral("Chamada Desconectada"); }));
    EXPECT_EQ(TSoftphone::getVersao(), QStringLiteral("1.1"));
}

} // namespace
