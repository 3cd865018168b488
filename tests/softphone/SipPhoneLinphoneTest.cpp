/*
 * Runs the real SIP agent against a sipp registrar on loopback, once with the right password and
 * once with a wrong one. It checks the outcome event, the agent's last error and the REGISTER
 * headers for the 3600-second expiry and a digest naming the user. It also checks that neither the
 * stack's console output nor the traffic the registrar received carries the password. Each case
 * gives the agent and the registrar ports of their own, and the suite skips when sipp is not
 * installed.
 */
#include "softphone/SipPhoneLinphone.h"

#include "support/SippTeste.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRegularExpression>

#include <vector>

namespace {

using E = TVaxEventoRegistro;

// A registrar on loopback: it challenges the first REGISTER with a digest
// and answers the second with 200 when the digest matches the password it
// was given, else with 403.
constexpr const char *CenarioRegistrar = R"(<?xml version="1.0" encoding="ISO-8859-1" ?>
<scenario name="registrar">
  <Global variables="usuario,senha" />
  <recv request="REGISTER" />
  <send><![CDATA[
SIP/2.0 401 Unauthorized
[last_Via:]
[last_From:]
[last_To:];tag=[pid]registrar[call_number]
[last_Call-ID:]
[last_CSeq:]
WWW-Authenticate: Digest realm="brisvane", nonce="5a1f0c3e9b", algorithm=MD5
Content-Length: 0

]]></send>
  <recv request="REGISTER">
    <action>
      <verifyauth assign_to="valida" username="[$usuario]" password="[$senha]" />
    </action>
  </recv>
  <nop next="aceita" test="valida" />
  <send next="fim"><![CDATA[
SIP/2.0 403 Forbidden
[last_Via:]
[last_From:]
[last_To:];tag=[pid]registrar[call_number]
[last_Call-ID:]
[last_CSeq:]
Content-Length: 0

]]></send>
  <label id="aceita" />
  <send><![CDATA[
SIP/2.0 200 OK
[last_Via:]
[last_From:]
[last_To:];tag=[pid]registrar[call_number]
[last_Call-ID:]
[last_CSeq:]
[last_Contact:]
Expires: 3600
Content-Length: 0

]]></send>
  <label id="fim" />
</scenario>
)";

// The registrar (sipp) on its own loopback port.
class TRegistrarSipp : public TSippTeste
{
public:
    // Binds sipp to loopback on the given port, stops it after one call (-m 1) and sets the
    // scenario globals that verifyauth checks the digest against.
    TRegistrarSipp(int Porta, const QString &Usuario, const QString &Senha)
        : TSippTeste(CenarioRegistrar,
                     {QStringLiteral("-i"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"), QString::number(Porta),
                      QStringLiteral("-m"), QStringLiteral("1"), QStringLiteral("-set"), QStringLiteral("usuario"),
                      Usuario, QStringLiteral("-set"), QStringLiteral("senha"), Senha})
    {
    }
};

struct TCasoRegistro
{
    const char *Nome;
    int PortaPhone;
    int PortaRegistrar;
    const char *Senha;
    // Desfecho is the final event the case expects; Erro is the expected getUltimoErro text, empty
    // on success.
    E Desfecho;
    const char *Erro;
};

// Lets gtest print a case by its name.
void PrintTo(const TCasoRegistro &Caso, std::ostream *Saida)
{
    *Saida << Caso.Nome;
}

class SipPhoneLinphoneTest : public ::testing::TestWithParam<TCasoRegistro>
{
protected:
    void SetUp() override
    {
        if (!TSippTeste::isInstalado())
            GTEST_SKIP() << "sipp is not installed";
    }

    // Drives the event loop until the registration ends (bounded).
    E EsperarDesfecho(const std::vector<E> &Eventos)
    {
        const QDeadlineTimer Prazo(8000);
        while (!Prazo.hasExpired()) {
            // Scans every event collected so far, skipping vaxTryingToRegister and other non-final
            // events, and returns the first success or failure.
            for (E Evento : Eventos)
                if (Evento == E::vaxSuccessToRegister || Evento == E::vaxFailToRegister)
                    return Evento;
            // Runs the event loop for at most 20 ms per pass so callbacks that append to Eventos
            // can run on this thread.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        // On timeout after 8000 ms, vaxNenhum is returned and fails the comparison with any
        // expected outcome.
        return E::vaxNenhum;
    }
};

TEST_P(SipPhoneLinphoneTest, RegistersThroughTheRegistrarsDigestChallenge)
{
    const TCasoRegistro &Caso = GetParam();
    // The registrar always expects user 1001 with the right password, so only the case's Senha
    // decides the outcome.
    TRegistrarSipp Registrar(Caso.PortaRegistrar, QStringLiteral("1001"), QStringLiteral("segredo"));

    // The stack's own log must not carry the SIP traffic with its credentials.
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    TSipPhoneLinphone Phone(Caso.PortaPhone);
    std::vector<E> Eventos;
    Phone.OnEventoRegistro = [&Eventos](E Evento) { Eventos.push_back(Evento); };
    TDadosRegistroSip Dados;
    Dados.Servidor = QStringLiteral("127.0.0.1");
    Dados.Porta = Caso.PortaRegistrar;
    Dados.Usuario = QStringLiteral("1001");
    Dados.Senha = QString::fromUtf8(Caso.Senha);
    Dados.MeuIP = QStringLiteral("127.0.0.1");
    // These calls only start the exchange; its outcome arrives later as events.
    ASSERT_TRUE(Phone.Inicializar(Dados)) << Phone.getUltimoErro().toStdString();
    ASSERT_TRUE(Phone.Registrar(3600)) << Phone.getUltimoErro().toStdString();

    EXPECT_EQ(EsperarDesfecho(Eventos), Caso.Desfecho);
    ASSERT_FALSE(Eventos.empty());
    EXPECT_EQ(Eventos.front(), E::vaxTryingToRegister);
    // A refusal is reported as the status code and reason, e.g. "403 - Forbidden"; a success
    // leaves the error empty.
    EXPECT_EQ(Phone.getUltimoErro(), QString::fromUtf8(Caso.Erro));
    Phone.Finalizar();
    // Both streams are read after Finalizar, so output from shutdown is covered too.
    QString Registro = QString::fromStdString(::testing::internal::GetCapturedStdout());
    Registro += QString::fromStdString(::testing::internal::GetCapturedStderr());
    EXPECT_FALSE(Registro.contains(QStringLiteral("Authorization"), Qt::CaseInsensitive)) << Registro.toStdString();
    EXPECT_FALSE(Registro.contains(QString::fromUtf8(Caso.Senha))) << Registro.toStdString();

    const QString Mensagens = Registrar.Mensagens();
    EXPECT_TRUE(Mensagens.contains(QStringLiteral("REGISTER sip:127.0.0.1")));
    const auto TemCabecalho = [&Mensagens](const char *Padrao) {
        return QRegularExpression(QString::fromUtf8(Padrao), QRegularExpression::MultilineOption |
                                                              QRegularExpression::CaseInsensitiveOption)
            .match(Mensagens)
            .hasMatch();
    };
    // The expiry may be sent either as an Expires header or as an expires parameter of Contact;
    // either form passes.
    EXPECT_TRUE(TemCabecalho(R"(^Expires:\s*3600\s*$)") || TemCabecalho(R"(^Contact:.*;expires=3600\b)"))
        << Mensagens.toStdString();
    EXPECT_TRUE(TemCabecalho(R"(^Authorization:\s*Digest\b.*\busername="1001")")) << Mensagens.toStdString();
    // Only the digest goes over the wire, never the password itself.
    EXPECT_FALSE(Mensagens.contains(QString::fromUtf8(Caso.Senha)));
}

INSTANTIATE_TEST_SUITE_P(
    Desfechos, SipPhoneLinphoneTest,
    ::testing::Values(TCasoRegistro{"SenhaCerta", 25060, 25062, "segredo", E::vaxSuccessToRegister, ""},
                      TCasoRegistro{"SenhaErrada", 25064, 25066, "errada", E::vaxFailToRegister, "403 - Forbidden"}),
    [](const ::testing::TestParamInfo<TCasoRegistro> &Info) { return std::string(Info.param.Nome); });

} // namespace
