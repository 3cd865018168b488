/*
 * Tests the probe that learns this machine's address as a server sees it. It is run against a
 * simulated telephony server, a listener that never replies and a closed port. Each test hooks
 * both end callbacks into one list, starts the probe and waits for the first entry, so every test
 * expects exactly one outcome per probe.
 */
#include "softphone/CapturaMeuIP.h"

#include "SimuladorPabx.h"

#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// What a probe ended with: the address, or "falha".
struct Resultado
{
    // Each end in arrival order: the captured address or the word "falha". A second entry would
    // mean the probe ended twice.
    QStringList fins;
    void ligar(TCapturaMeuIP &captura)
    {
        captura.OnCapturado = [this](const QString &ip) { fins << ip; };
        captura.OnFalha = [this] { fins << QStringLiteral("falha"); };
    }
    // True as soon as any end has arrived, within 5 s. The event loop keeps running meanwhile, so
    // socket and timer signals are delivered.
    bool esperar() { return QTest::qWaitFor([this] { return !fins.isEmpty(); }, 5000); }
};

TEST(CapturaMeuIP, TheAddressTheServerSawBecomesMeuIP)
{
    TSimuladorPabx sim;
    ASSERT_TRUE(sim.Iniciar());
    TCapturaMeuIP captura;
    Resultado r;
    r.ligar(captura);
    captura.Iniciar(QStringLiteral("127.0.0.1"), sim.getPorta());
    ASSERT_TRUE(r.esperar());
    EXPECT_EQ(r.fins, QStringList{QStringLiteral("127.0.0.1")});
    EXPECT_FALSE(captura.isCapturando());
    // The probe's session is closed once the address is known.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sim.getConexoes().isEmpty(); }, 3000));
}

TEST(CapturaMeuIP, AServerThatAcceptsAndNeverAnswersEndsInFailureAtTheTimeLimit)
{
    QTcpServer mudo;
    ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost));
    TCapturaMeuIP captura;
    // 300 ms keeps the failure well inside the 5 s that esperar allows.
    captura.setMsLimite(300);
    Resultado r;
    r.ligar(captura);
    captura.Iniciar(QStringLiteral("127.0.0.1"), mudo.serverPort());
    ASSERT_TRUE(r.esperar());
    EXPECT_EQ(r.fins, QStringList{QStringLiteral("falha")});
    // Nothing more arrives once it ended.
    QTest::qWait(400);
    EXPECT_EQ(r.fins.size(), 1);
}

TEST(CapturaMeuIP, AServerThatRefusesTheConnectionEndsInFailure)
{
    QTcpServer livre;
    ASSERT_TRUE(livre.listen(QHostAddress::LocalHost));
    const quint16 porta = livre.serverPort();
    // Closing the listener frees a port the system just picked, so a connection there finds
    // nothing listening instead of hanging.
    livre.close();
    TCapturaMeuIP captura;
    Resultado r;
    r.ligar(captura);
    captura.Iniciar(QStringLiteral("127.0.0.1"), porta);
    ASSERT_TRUE(r.esperar());
    EXPECT_EQ(r.fins, QStringList{QStringLiteral("falha")});
}

} // namespace
