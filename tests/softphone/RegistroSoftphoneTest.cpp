/*
 * Checks the registration state machine of the softphone against a fake SIP agent, with every
 * registration callback wired to append a line to the shared eventos list. Each test drives it
 * through RegistrarUsuario, the probe results, the agent's registration events and
 * DesfazerRegistro. It then compares the status, the displayed text and colour, the calls the
 * agent recorded and the callbacks that fired. The agent's call log and the prompter's messages
 * are the only record of side effects, so tests clear or snapshot them before the step they check.
 */
#include "softphone/RegistroSoftphone.h"

#include "support/SipFalso.h"
#include "support/PrompterTeste.h"

#include <gtest/gtest.h>

namespace {

using S = TStatusRegistro;
using E = TVaxEventoRegistro;

// Gives the registration a server, user and password and leaves address probing at its default,
// which the first test shows to be on.
class RegistroSoftphoneTest : public testing::Test
{
protected:
    RegistroSoftphoneTest()
    {
        dados.Servidor = QStringLiteral("127.0.0.1");
        dados.Usuario = QStringLiteral("4001");
        dados.Senha = QStringLiteral("segredo");
        registro.setDadosConexao(dados);
        // The probe callback only records which server it was asked to probe; tests answer it
        // themselves through AoCapturarMeuIP or AoFalharCaptura.
        registro.CapturarMeuIP = [this](const QString &servidor) { eventos << "capturar " + servidor; };
        registro.OnNaoRegistrado = [this] { eventos << QStringLiteral("OnNaoRegistrado"); };
        registro.OnFalhaRegistrando = [this] { eventos << QStringLiteral("OnFalhaRegistrando"); };
        registro.OnRegistrado = [this] { eventos << QStringLiteral("OnRegistrado"); };
    }

    // With probing off and a fixed address, registration goes straight to the agent. Because dados
    // is changed in place, later setDadosConexao calls in the same test keep these settings.
    void registrarSemCaptura()
    {
        dados.CapturarMeuIPAutomatico = false;
        dados.MeuIP = QStringLiteral("192.168.0.9");
        registro.setDadosConexao(dados);
        registro.RegistrarUsuario();
    }

    // Must be declared before registro, which is built from it, since members are constructed in
    // declaration order.
    TSipPhoneFalso sip;
    TRegistroSoftphone registro{sip};
    TDadosConexaoSoftphone dados;
    QStringList eventos;
    // Holds the messages shown to the user; the refusal test reads the agent's errors from it.
    TPrompterTeste prompter;
};

TEST_F(RegistroSoftphoneTest, ProbesTheAddressThenRegistersAndFollowsTheAgentsOutcome)
{
    registro.RegistrarUsuario();
    EXPECT_EQ(registro.getStatus(), S::srCapturandoSTUN);
    EXPECT_EQ(registro.getExibicao().Texto, QStringLiteral(" Capturando Meu IP em: 127.0.0.1"));
    EXPECT_EQ(eventos, QStringList{QStringLiteral("capturar 127.0.0.1")});
    EXPECT_TRUE(sip.chamadas.isEmpty());

    registro.AoCapturarMeuIP(QStringLiteral("200.1.2.3"));
    EXPECT_EQ(registro.getStatus(), S::srEnviandoRegistro);
    // Porta is never set, so 5060 here is the connection data's default port, and the probed
    // address replaces MeuIP.
    EXPECT_EQ(sip.chamadas, (QStringList{QStringLiteral("Inicializar 127.0.0.1:5060 4001 200.1.2.3"),
                                         QStringLiteral("Registrar 3600"), QStringLiteral("ConfigurarMidia")}));
    EXPECT_EQ(sip.ultimos.Senha, QStringLiteral("segredo"));
    EXPECT_EQ(registro.getExibicao(), (TExibicaoRegistro{QStringLiteral(" Registrando usuário em: 127.0.0.1"),
                                                         TCorStatusRegistro::Normal, false, true, false, false}));

    // Events are only kept until the timer applies them.
    registro.setEventoRegistro(E::vaxSuccessToRegister);
    // The status stays at srEnviandoRegistro until AplicarEventoRegistro runs.
    EXPECT_EQ(registro.getStatus(), S::srEnviandoRegistro);
    registro.AplicarEventoRegistro();
    EXPECT_EQ(registro.getStatus(), S::srRegistrado);
    EXPECT_EQ(registro.getExibicao(), (TExibicaoRegistro{QStringLiteral(" Usuário Registrado"),
                                                         TCorStatusRegistro::Verde, false, true, false, false}));
    EXPECT_EQ(eventos.last(), QStringLiteral("OnRegistrado"));

    // Registering again while registered does nothing.
    const QStringList antes = sip.chamadas;
    // No new agent calls may appear; the snapshot above makes that checkable.
    registro.RegistrarUsuario();
    EXPECT_EQ(sip.chamadas, antes);
    EXPECT_EQ(registro.getStatus(), S::srRegistrado);
}

TEST_F(RegistroSoftphoneTest, AFailedProbeShowsItsOwnTextAndReportsTheFailedAttempt)
{
    registro.RegistrarUsuario();
    registro.AoFalharCaptura();
    // A failed probe ends unregistered and red, fires OnFalhaRegistrando and never reaches the
    // agent.
    EXPECT_EQ(registro.getStatus(), S::srNaoRegistrado);
    EXPECT_EQ(registro.getExibicao(), (TExibicaoRegistro{QStringLiteral(" Falha ao capturar Meu IP"),
                                                         TCorStatusRegistro::Vermelho, true, false, true, false}));
    EXPECT_EQ(eventos.last(), QStringLiteral("OnFalhaRegistrando"));
    EXPECT_TRUE(sip.chamadas.isEmpty());
}

TEST_F(RegistroSoftphoneTest, UndoingTellsTheConsoleWhatWasLost)
{
    struct Caso
    {
        std::function<void()> levar;
        S status;
        QStringList eventos;
    };
    // Each case brings the registration to one status, then undoes it. From srNaoRegistrado no
    // callback fires, from srEnviandoRegistro OnFalhaRegistrando fires, and from srRegistrado
    // OnNaoRegistrado fires.
    const QList<Caso> casos{
        {[] {}, S::srNaoRegistrado, {}},
        {[this] { registrarSemCaptura(); }, S::srEnviandoRegistro, {QStringLiteral("OnFalhaRegistrando")}},
        {[this] {
             registrarSemCaptura();
             registro.setEventoRegistro(E::vaxSuccessToRegister);
             registro.AplicarEventoRegistro();
             // Drops the callbacks fired on the way to srRegistrado, which would otherwise be
             // compared below.
             eventos.clear();
         },
         S::srRegistrado,
         {QStringLiteral("OnNaoRegistrado")}},
    };
    for (const Caso &c : casos) {
        // Resets the state left by the previous case before bringing this one up.
        registro.DesfazerRegistro();
        eventos.clear();
        c.levar();
        ASSERT_EQ(registro.getStatus(), c.status);
        eventos.clear();
        registro.DesfazerRegistro();
        EXPECT_EQ(registro.getStatus(), S::srNaoRegistrado);
        // Streams the status so a failure names its case.
        EXPECT_EQ(eventos, c.eventos) << int(c.status);
        EXPECT_EQ(registro.getExibicao().Texto, QStringLiteral(" Usuário não registrado"));
        // Because the first case passes this check, undoing calls Finalizar even when nothing was
        // registered.
        EXPECT_EQ(sip.chamadas.last(), QStringLiteral("Finalizar"));
    }
    // Undone, it registers again.
    registrarSemCaptura();
    EXPECT_EQ(registro.getStatus(), S::srEnviandoRegistro);
}

TEST_F(RegistroSoftphoneTest, RefusalsOfTheAgentShowItsErrorAndLeaveItUnregistered)
{
    sip.inicializa = false;
    registrarSemCaptura();
    EXPECT_EQ(registro.getStatus(), S::srNaoRegistrado);
    ASSERT_EQ(prompter.mensagens.size(), 1);
    // The error shown is the failing agent step's name, then ": ", then the agent's getUltimoErro
    // text.
    EXPECT_EQ(prompter.mensagens[0].texto, QStringLiteral("VaxInitObject: 7 - sem rede"));
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Softphone"));
    EXPECT_EQ(eventos.last(), QStringLiteral("OnFalhaRegistrando"));

    sip.inicializa = true;
    sip.registra = false;
    sip.chamadas.clear();
    registro.RegistrarUsuario();
    EXPECT_EQ(registro.getStatus(), S::srNaoRegistrado);
    EXPECT_EQ(prompter.mensagens.last().texto, QStringLiteral("RegisterToProxy: 7 - sem rede"));
    EXPECT_EQ(sip.chamadas.last(), QStringLiteral("Finalizar"));

    // The agent's own failure event also stops it.
    sip.registra = true;
    // The log is cleared after registering, so exactly one Finalizar must follow the failure
    // event.
    registro.RegistrarUsuario();
    sip.chamadas.clear();
    registro.setEventoRegistro(E::vaxFailToRegister);
    registro.AplicarEventoRegistro();
    EXPECT_EQ(registro.getStatus(), S::srNaoRegistrado);
    EXPECT_EQ(sip.chamadas, QStringList{QStringLiteral("Finalizar")});
}

TEST_F(RegistroSoftphoneTest, MissingServerPortOrUserIsAnErrorForTheCaller)
{
    // The unary plus turns each captureless lambda into a function pointer, so the braced list has
    // one element type.
    for (auto limpar : {+[](TDadosConexaoSoftphone &d) { d.Servidor.clear(); },
                        +[](TDadosConexaoSoftphone &d) { d.Porta.clear(); },
                        +[](TDadosConexaoSoftphone &d) { d.Usuario.clear(); }}) {
        TDadosConexaoSoftphone d = dados;
        limpar(d);
        registro.setDadosConexao(d);
        try {
            registro.RegistrarUsuario();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error &e) {
            EXPECT_STREQ(e.what(),
                         "Registrar Usuário: Registrar Usuário: sem informações de servidor, porta ou ramal.");
        }
        // The thrown error leaves the status unchanged.
        EXPECT_EQ(registro.getStatus(), S::srNaoRegistrado);
    }
}

TEST_F(RegistroSoftphoneTest, WithoutAnAddressTheAgentsOwnIsUsed)
{
    dados.CapturarMeuIPAutomatico = false;
    registro.setDadosConexao(dados);
    registro.RegistrarUsuario();
    // With probing off and MeuIP empty, the agent's own address is passed on and also written back
    // into the connection data.
    EXPECT_EQ(sip.ultimos.MeuIP, QStringLiteral("10.0.0.7"));
    EXPECT_EQ(registro.getDadosConexao().MeuIP, QStringLiteral("10.0.0.7"));
}

} // namespace
