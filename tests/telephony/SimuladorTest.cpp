// The simulator's control interface, in-process and over its control port.
#include "ControleSimulador.h"
#include "SimuladorPabx.h"
#include "telephony/InterfacePabx.h"

#include <gtest/gtest.h>

#include <QTcpSocket>
#include <QTest>

namespace {

// Every test starts with session 1001 logged in to group 5000. sim is declared before controle, so
// the simulator exists when the controller is built around it.
class Simulador : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.Iniciar());
        sessao.Conectar(1, QStringLiteral("127.0.0.1"), sim.getPorta());
        ASSERT_TRUE(QTest::qWaitFor([&] { return sessao.isConectado(); }, 3000));
        sessao.Logar("1001", "senha", "5000", "pa", "Ana", "1", "2", 10, "Preditivo", true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return sessao.getDadosLogado().Logado; }, 3000));
    }

    TSimuladorPabx sim;
    TControleSimulador controle{sim};
    TInterfacePabx sessao;
};

// Each control command is paired with its exact reply lines. The cases run in order against the
// same simulator: LIMPAR empties the recorded lines, so the second LINHAS answers OK 0. Lowercase
// "status" is still understood, since it fails on the unknown user and not as an unknown command.
// Streaming the command names the failing case.
TEST_F(Simulador, ComandosDeControle)
{
    struct Caso
    {
        const char *comando;
        QStringList resposta;
    };
    const Caso casos[] = {
        {"STATUS 1001", {"OK 1 Livre"}},
        {"status 9999", {"ERRO usuário desconhecido"}},
        {"AGENTES", {"AGENTE 1001 1 1", "OK 1"}},
        {"LINHAS", {"LINHA 1 Logar(1001;senha;5000;pa;Ana;1;2;10;Preditivo;1)", "OK 1"}},
        {"FIM 1001", {"ERRO usuário 1001 não está em chamada"}},
        {"CHAMADA 9999 42", {"ERRO usuário 9999 não está livre"}},
        {"ENVIAR 1001 DerivacaoCancelada(1; a b)", {"OK"}},
        {"FECHAR 99", {"ERRO conexão 99 não existe"}},
        {"LIMPAR", {"OK"}},
        {"LINHAS", {"OK 0"}},
        {"PISCAR", {"ERRO comando desconhecido ou incompleto: PISCAR"}},
        {"", {"ERRO comando vazio"}},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(controle.Executar(QString::fromUtf8(caso.comando)), caso.resposta) << caso.comando;
}

TEST_F(Simulador, RoteiroEntregaUmaChamada)
{
    QString discagem;
    sessao.OnAtendimentoDerivacao = [&](TInterfacePabx &, const TRecAtendimentoDerivacao &r) { discagem = r.idDiscagem; };
    sessao.OnPrepararReceberChamada = [](TInterfacePabx &s, const TRecPrepararReceberChamada &r) {
        s.RespPrepararReceberChamada(r.idMakeCall, "1001", true, "Operador pronto.");
    };
    // Comment lines beginning with '#' and blank lines give no reply, so three script lines
    // produce one reply. The delivery reply starts with "OK ".
    const QStringList respostas = controle.ExecutarRoteiro({"# uma chamada preditiva", "", "CHAMADA 1001 77 Atendimento"});
    ASSERT_EQ(respostas.size(), 1);
    EXPECT_TRUE(respostas[0].startsWith("OK ")) << respostas[0].toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !discagem.isEmpty(); }, 3000));
    EXPECT_EQ(discagem, QStringLiteral("77"));
    // After delivery, the simulator reports 1001 as Falando.
    EXPECT_EQ(controle.Executar("STATUS 1001"), QStringList{"OK 4 Falando"});
}

// The same commands work over the control port, one per line. Each reply line ends in '\n', and
// reading stops at the final "OK 1" line.
TEST_F(Simulador, PortaDeControle)
{
    ASSERT_TRUE(controle.Iniciar());
    QTcpSocket cliente;
    cliente.connectToHost(QStringLiteral("127.0.0.1"), controle.getPorta());
    ASSERT_TRUE(QTest::qWaitFor([&] { return cliente.state() == QAbstractSocket::ConnectedState; }, 3000));
    cliente.write("AGENTES\n");
    QByteArray resposta;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        resposta += cliente.readAll();
        return resposta.endsWith("OK 1\n");
    }, 3000));
    EXPECT_EQ(resposta, QByteArray("AGENTE 1001 1 1\nOK 1\n"));
}

// A manual dial is answered with the dial id from the first argument and the two number parts
// joined ("11" + "988887777" = "11988887777"). DestinoRingando carries the same idMakeCall. The
// control command answers the call, and hanging up from the session leads to suoClerical.
TEST_F(Simulador, DiscagemManualAtePosChamada)
{
    QList<TRecRespFazerChamada> respostas;
    QList<TRecDestinoRingando> ringando;
    sessao.OnRespFazerChamada = [&](TInterfacePabx &, const TRecRespFazerChamada &r) { respostas << r; };
    sessao.OnDestinoRingando = [&](TInterfacePabx &, const TRecDestinoRingando &r) { ringando << r; };
    sessao.Discar("55", "11", "988887777", "7", "5000", "", "1001", TTipoConsultaProconDiscar::cpDefaultServidor);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ringando.size() == 1; }, 3000));
    ASSERT_EQ(respostas.size(), 1);
    EXPECT_TRUE(respostas[0].Sucesso);
    EXPECT_EQ(respostas[0].idDiscagem, QStringLiteral("55"));
    EXPECT_EQ(respostas[0].TelefoneDiscar, QStringLiteral("11988887777"));
    EXPECT_EQ(ringando[0].idMakeCall, respostas[0].idMakeCall);
    EXPECT_TRUE(ringando[0].DataHora.isDefinida());
    EXPECT_EQ(controle.Executar("ATENDER 1001"), QStringList{"OK"});
    sessao.DesligarChamada("1001");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return sessao.getDadosLogado().UltimoEventoUsuario.StatusCod == TStatusUsuarioOperador::suoClerical; },
        3000));
}

} // namespace

namespace {

// A predictive call is recorded: the pre-attendance part is announced before
// the call reaches the agent, the conversation right after; other calls are not.
TEST_F(Simulador, UmaChamadaPreditivaAnunciaSuasGravacoes)
{
    // Collects the recording notices and the attendance records in one list, so their relative
    // order can be checked.
    QStringList ordem;
    QList<TRecAvisoInicioGravacao> avisos;
    sessao.OnPrepararReceberChamada = [](TInterfacePabx &s, const TRecPrepararReceberChamada &r) {
        s.RespPrepararReceberChamada(r.idMakeCall, "1001", true, "Operador pronto.");
    };
    sessao.OnAvisoInicioPreGravacao = [&](TInterfacePabx &, const TRecAvisoInicioGravacao &r) {
        ordem << QStringLiteral("pre %1").arg(r.idDiscagem);
        avisos << r;
    };
    sessao.OnAvisoInicioGravacao = [&](TInterfacePabx &, const TRecAvisoInicioGravacao &r) {
        ordem << QStringLiteral("gravacao %1").arg(r.idDiscagem);
        avisos << r;
    };
    sessao.OnAtendimentoDerivacao = [&](TInterfacePabx &, const TRecAtendimentoDerivacao &r) {
        ordem << QStringLiteral("atendimento %1").arg(r.idDiscagem);
    };

    // A receptive call delivered by attendance raises only the attendance record and no recording
    // notice. It is ended and its after-call work finished, so the agent is free before the next
    // delivery.
    const int receptiva = sim.EntregarChamada("1001", "41", TFormaEntrega::Atendimento, "11988887777",
                                              TTipoOrigemDerivacao::todSelfDial);
    ASSERT_GT(receptiva, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ordem.size() == 1; }, 3000));
    ASSERT_TRUE(sim.EncerrarChamada("1001"));
    sessao.FinalizarClerical("1001");
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.getAgente("1001")->Status == TStatusUsuarioOperador::suoLivre; }, 3000));

    // The predictive delivery must raise the pre-recording notice first, then attendance, then the
    // recording notice. Both notices carry this idMakeCall; for id 9 their files would be
    // pre_42_9.ump and 42_9.ump.
    const int idMakeCall = sim.EntregarChamada("1001", "42", TFormaEntrega::DadosChamada);
    ASSERT_GT(idMakeCall, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ordem.size() == 4; }, 3000));
    EXPECT_EQ(ordem, (QStringList{"atendimento 41", "pre 42", "atendimento 42", "gravacao 42"}));
    ASSERT_EQ(avisos.size(), 2);
    for (const TRecAvisoInicioGravacao &a : avisos) {
        EXPECT_EQ(a.idMakeCall, idMakeCall);
        EXPECT_EQ(a.PathInicial, QStringLiteral("\\\\gravacoes")) << "the folder's last separator is the client's";
        EXPECT_TRUE(a.PathFixo.startsWith(QStringLiteral("sim\\")));
    }
    EXPECT_EQ(avisos[0].NomeArquivo, QStringLiteral("pre_42_%1.ump").arg(idMakeCall));
    EXPECT_EQ(avisos[1].NomeArquivo, QStringLiteral("42_%1.ump").arg(idMakeCall));
}

// A pause asked during a call or its after-call work is kept, shown in the
// group listing, and starts when the agent becomes free; an unpause before
// that withdraws it.
TEST_F(Simulador, PausaPedidaEmChamadaComecaQuandoOAgenteFicaLivre)
{
    using S = TStatusUsuarioOperador;
    // nome labels the trace. pedidaEmPosChamada asks for the pause after the call has ended.
    // retirada unpauses before the after-call work is finished.
    struct Caso
    {
        const char *nome;
        bool pedidaEmPosChamada;
        bool retirada;
    };
    // All three cases run on the same agent, one after another. Each must leave 1001 free so the
    // next delivery is accepted.
    const Caso casos[] = {{"falando", false, false}, {"pós-chamada", true, false}, {"retirada", false, true}};
    QList<TRecResultPausar> resultados;
    sessao.OnResultPausar = [&](TInterfacePabx &, const TRecResultPausar &r) { resultados << r; };
    sessao.OnPrepararReceberChamada = [](TInterfacePabx &s, const TRecPrepararReceberChamada &r) {
        s.RespPrepararReceberChamada(r.idMakeCall, "1001", true, "Operador pronto.");
    };
    // A second connection that never logs in, used only to request group listings.
    TInterfacePabx monitor;
    monitor.Conectar(2, QStringLiteral("127.0.0.1"), sim.getPorta());
    ASSERT_TRUE(QTest::qWaitFor([&] { return monitor.isConectado(); }, 3000));
    // Sets a new end-of-listing handler with its own counter on every call, so each call waits for
    // its own listing. It returns the first operator, or a default item when the list is empty.
    const auto listagem = [&] {
        int fins = 0;
        monitor.OnFimListagemGrupo = [&](TInterfacePabx &, const TRecFimListagemGrupo &) { ++fins; };
        monitor.ListaGrupo({"5000"}, "sup", TListaGrupoDeslogado::desNenhum, 0, false);
        EXPECT_TRUE(QTest::qWaitFor([&] { return fins == 1; }, 3000));
        const auto itens = monitor.getDadosListaGrupo().ListaOperadores;
        return itens.isEmpty() ? TRecItemListagemGrupo() : itens.first();
    };
    // Reads the simulator's agent state directly, so it needs no message to reach the session.
    const auto status = [&] { return sim.getAgente("1001")->Status; };

    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        resultados.clear();
        ASSERT_GT(sim.EntregarChamada("1001", "42", TFormaEntrega::DadosChamada), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return status() == S::suoFalando; }, 3000));
        if (caso.pedidaEmPosChamada) {
            ASSERT_TRUE(sim.EncerrarChamada("1001"));
        }
        sessao.Pausar("1001", 3, 2, "Café", "1001");
        // The pause is accepted with code 1 while the call goes on, and it is only marked pending.
        ASSERT_TRUE(QTest::qWaitFor([&] { return resultados.size() == 1; }, 3000));
        EXPECT_EQ(resultados[0].Codigo, 1) << resultados[0].Mensagem.toStdString();
        EXPECT_EQ(status(), caso.pedidaEmPosChamada ? S::suoClerical : S::suoFalando) << "the call goes on";
        const TRecItemListagemGrupo item = listagem();
        // While pending, the listing shows PausarEmLivre along with the requested code and
        // description.
        EXPECT_TRUE(item.PausarEmLivre);
        EXPECT_EQ(item.PausaCodigo, QStringLiteral("3"));
        EXPECT_EQ(item.DescricaoPausa, QStringLiteral("Café"));

        if (!caso.pedidaEmPosChamada) {
            ASSERT_TRUE(sim.EncerrarChamada("1001"));
        }
        EXPECT_EQ(status(), S::suoClerical) << "after-call work first";
        if (caso.retirada)
            sessao.Despausar("1001");
        sessao.FinalizarClerical("1001");
        // Finishing the after-call work moves the agent out of suoClerical. It becomes free if the
        // pause was withdrawn, or paused otherwise.
        ASSERT_TRUE(QTest::qWaitFor([&] { return status() != S::suoClerical; }, 3000));
        if (caso.retirada) {
            EXPECT_EQ(status(), S::suoLivre);
            EXPECT_FALSE(listagem().PausarEmLivre);
            continue;
        }
        ASSERT_EQ(status(), S::suoPausa);
        // The simulator changes state first; the session only learns of the pause from the next
        // user event, hence the wait.
        ASSERT_TRUE(QTest::qWaitFor([&] { return sessao.getDadosLogado().Pausado; }, 3000));
        EXPECT_EQ(sessao.getDadosLogado().CodPausa, QStringLiteral("3"));
        EXPECT_EQ(sessao.getDadosLogado().UltimoEventoUsuario.StatusSubDesc, QStringLiteral("Café"));
        const TRecItemListagemGrupo pausado = listagem();
        // Once the pause has started it is no longer pending, but the listing keeps its
        // description.
        EXPECT_FALSE(pausado.PausarEmLivre);
        EXPECT_EQ(pausado.DescricaoPausa, QStringLiteral("Café"));
        // Unpausing and waiting for suoLivre lets the next case deliver a new call.
        sessao.Despausar("1001");
        ASSERT_TRUE(QTest::qWaitFor([&] { return status() == S::suoLivre; }, 3000));
    }
}

} // namespace
