// The client session against the simulated PABX over loopback TCP.
#include "SimuladorPabx.h"
#include "support/PrompterTeste.h"
#include "telephony/InterfacePabx.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <sys/socket.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

namespace {

using S = TStatusUsuarioOperador;

// Polls the condition with QTest::qWaitFor, which keeps processing Qt events between checks, so
// socket traffic and queued handlers run while the test waits. Returns true as soon as the
// condition holds, false after ms milliseconds (3000 by default).
bool esperar(const std::function<bool()> &condicao, int ms = 3000)
{
    return QTest::qWaitFor(condicao, ms);
}

// A session wired to record every event it raises, in order, as short texts.
class Sessao : public ::testing::Test
{
protected:
    // The simulator must be listening before any test calls Conectar, and an ASSERT failure here
    // stops the test before its body runs. Only the fixture's own session gets the recording
    // handlers; extra sessions in a test must set theirs.
    void SetUp() override
    {
        ASSERT_TRUE(sim.Iniciar());
        registrar(sessao);
    }

    // Each handler appends one short text to eventos, so tests can compare the whole event
    // sequence at once. ResultLogar records StatusCod; EventoUsuario records the user name and the
    // integer form of the status. The expected lists in the tests depend on these exact formats.
    void registrar(TInterfacePabx &s)
    {
        s.OnSocketConectando = [this](TInterfacePabx &) { eventos << "Conectando"; };
        s.OnSocketConnect = [this](TInterfacePabx &) { eventos << "Conectado"; };
        s.OnSocketDisconnect = [this](TInterfacePabx &) { eventos << "Desconectado"; };
        s.OnSocketError = [this](TInterfacePabx &) { eventos << "Erro"; };
        s.OnConexaoAceita = [this](TInterfacePabx &, const QString &ip) { eventos << "ConexaoAceita:" + ip; };
        s.OnResultLogar = [this](TInterfacePabx &, const TRecResultLogar &r) {
            eventos << QStringLiteral("ResultLogar:%1").arg(r.StatusCod);
        };
        s.OnEventoUsuario = [this](TInterfacePabx &, const TRecEventoUsuario &r) {
            eventos << QStringLiteral("EventoUsuario:%1:%2").arg(r.UserName).arg(StatusUsuarioOperador::ToInt(r.StatusCod));
        };
    }

    // Connects with session id 7 to the simulator's port on loopback and waits until the session
    // reports itself connected. Nothing here waits for the simulator to register the connection.
    void conectar(TInterfacePabx &s)
    {
        s.Conectar(7, QStringLiteral("127.0.0.1"), sim.getPorta());
        ASSERT_TRUE(esperar([&] { return s.isConectado(); }));
    }

    // Waiting only for a successful login result is not enough: this returns once the session's
    // last user event reports suoLivre, after the login has been answered.
    void logar(TInterfacePabx &s, const QString &usuario)
    {
        s.Logar(usuario, QStringLiteral("senha"), QStringLiteral("5000"), QStringLiteral("pa-01"),
                QStringLiteral("José"), QStringLiteral("1.0.0.1"), QStringLiteral("2.0"), 10,
                QStringLiteral("Preditivo"), true);
        ASSERT_TRUE(esperar([&] { return s.getDadosLogado().UltimoEventoUsuario.StatusCod == S::suoLivre; }));
    }

    // Clears eventos after login, so a test's expectations cover only events raised from here on.
    void conectarELogar(const QString &usuario = QStringLiteral("1001"))
    {
        conectar(sessao);
        logar(sessao, usuario);
        eventos.clear();
    }

    // Takes the newest entry in the simulator's connection list. It needs at least one connection
    // and is meant for right after a connect.
    int ultimaConexao() const { return sim.getConexoes().last(); }

    TSimuladorPabx sim;
    TInterfacePabx sessao;
    QStringList eventos;
};

// The login is sent from inside the ConexaoAceita handler. The test then checks that all five
// events arrive, and in this order.
TEST_F(Sessao, ConectaLogaERecebeEventosEmOrdem)
{
    // Replaces the handler set by registrar, so it must record ConexaoAceita itself.
    sessao.OnConexaoAceita = [this](TInterfacePabx &s, const QString &ip) {
        eventos << "ConexaoAceita:" + ip;
        s.Logar("1001", "senha", "5000", "pa-01", "José", "1.0.0.1", "2.0", 10, "Preditivo", true);
    };
    sessao.Conectar(7, QStringLiteral("127.0.0.1"), sim.getPorta());
    // Waits for five events at least, then requires exactly these five, which also rules out a
    // sixth.
    ASSERT_TRUE(esperar([&] { return eventos.size() >= 5; }));
    EXPECT_EQ(eventos, (QStringList{"Conectando", "Conectado", "ConexaoAceita:127.0.0.1", "ResultLogar:1",
                                    "EventoUsuario:1001:1"}));
    EXPECT_EQ(sessao.getID(), 7);
    EXPECT_EQ(sessao.getLastStunIP(), QStringLiteral("127.0.0.1"));
    const TRecDadosLogado dados = sessao.getDadosLogado();
    EXPECT_TRUE(dados.Logado);
    EXPECT_TRUE(dados.ResultLogar.Sucesso);
    EXPECT_EQ(dados.UltimoEventoUsuario.Grupo, QStringLiteral("5000"));
    // The accented name crossed the wire in Windows-1252 and came back as the same text.
    EXPECT_EQ(sim.getLinhasRecebidas(ultimaConexao()),
              QStringList{"Logar(1001;senha;5000;pa-01;José;1.0.0.1;2.0;10;Preditivo;1)"});
}

// A plain QTcpServer stands in for the simulator so the test sees the raw bytes. Every command
// ends in CRLF, and a command without arguments has no parentheses. Pausar inserts "Deprecated" as
// its second field. A ';' inside free text becomes '.', so it cannot split fields. Accented
// letters go out as single bytes (0xE7, 0xE1).
TEST_F(Sessao, ComandoSaiComOsBytesExatos)
{
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
    sessao.Conectar(1, QStringLiteral("127.0.0.1"), servidor.serverPort());
    // Both sides must be ready: the server needs a pending connection to hand out, and the session
    // must be connected before it can send.
    ASSERT_TRUE(esperar([&] { return servidor.hasPendingConnections() && sessao.isConectado(); }));
    QTcpSocket *par = servidor.nextPendingConnection();
    sessao.Pausar("1001", 3, 2, "Almoço; rápido", "sup");
    sessao.InterromperMonitoramento();
    const QByteArray esperado = "Pausar(1001;Deprecated;3;2;Almo\xE7o. r\xE1pido;sup)\r\nInterromperMonitoramento\r\n";
    QByteArray recebido;
    // TCP can deliver the bytes in several pieces, so reads accumulate until the expected length
    // is reached.
    ASSERT_TRUE(esperar([&] {
        recebido += par->readAll();
        return recebido.size() >= esperado.size();
    }));
    EXPECT_EQ(recebido, esperado);
}

// A second connection logs in as a user who is already logged in. The session gets ResultLogar
// with code 2 and the UsuarioJaLogado flag set, and still counts as logged in. On its own it sends
// ReEnviarUltimoEventoUsuario as its second line, and the simulator answers with the last user
// event.
TEST_F(Sessao, UsuarioJaLogadoPedeOUltimoEvento)
{
    conectarELogar();
    TInterfacePabx segunda;
    QStringList eventosSegunda;
    segunda.OnResultLogar = [&](TInterfacePabx &, const TRecResultLogar &r) {
        eventosSegunda << QStringLiteral("ResultLogar:%1:%2").arg(r.StatusCod).arg(r.UsuarioJaLogado);
    };
    segunda.OnEventoUsuario = [&](TInterfacePabx &, const TRecEventoUsuario &r) {
        eventosSegunda << QStringLiteral("EventoUsuario:%1").arg(StatusUsuarioOperador::ToInt(r.StatusCod));
    };
    conectar(segunda);
    segunda.Logar("1001", "senha", "5000", "pa-02", "José", "1", "2", 10, "Preditivo", true);
    ASSERT_TRUE(esperar([&] { return eventosSegunda.size() >= 2; }));
    EXPECT_EQ(eventosSegunda, (QStringList{"ResultLogar:2:1", "EventoUsuario:1"}));
    EXPECT_TRUE(segunda.getDadosLogado().Logado);
    const QStringList linhas = sim.getLinhasRecebidas(ultimaConexao());
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas.at(1), QStringLiteral("ReEnviarUltimoEventoUsuario(1001)"));
}

// The empty password makes the simulator answer with StatusCod 0. After that refusal, Logado stays
// false.
TEST_F(Sessao, LoginRecusadoNaoLoga)
{
    conectar(sessao);
    sessao.Logar("1001", "", "5000", "pa", "Ana", "1", "2", 10, "P", true);
    ASSERT_TRUE(esperar([&] { return eventos.contains("ResultLogar:0"); }));
    EXPECT_FALSE(sessao.getDadosLogado().Logado);
}

// One parameter of the delivery test: the form the simulator uses to hand over the call.
struct CasoEntrega
{
    TFormaEntrega forma;
    // Used by the name generator in INSTANTIATE_TEST_SUITE_P as the suffix of each generated test
    // name.
    const char *nome;
};

class SessaoEntrega : public Sessao, public ::testing::WithParamInterface<CasoEntrega>
{};

// Follows one call from start to end. The session answers the preparation, gets the attendance
// record, and moves to suoFalando. When the simulator ends the call, a FimChamada record and the
// after-call user event arrive. FinalizarClerical then returns the agent to the state with code 1.
// Because eventos was cleared after login, exactly four user events must be recorded.
TEST_P(SessaoEntrega, ChamadaEntregueDoPreparoAoFim)
{
    conectarELogar();
    QList<TRecAtendimentoDerivacao> atendimentos;
    QList<TRecFimChamada> fins;
    // Answers readiness with the idMakeCall received, which the simulator matches against the call
    // it is delivering.
    sessao.OnPrepararReceberChamada = [](TInterfacePabx &s, const TRecPrepararReceberChamada &r) {
        s.RespPrepararReceberChamada(r.idMakeCall, "1001", true, "Operador pronto.");
    };
    sessao.OnAtendimentoDerivacao = [&](TInterfacePabx &, const TRecAtendimentoDerivacao &r) { atendimentos << r; };
    sessao.OnFimChamada = [&](TInterfacePabx &, const TRecFimChamada &r) { fins << r; };

    // A positive return is the simulator's idMakeCall for the delivered call. The attendance
    // record and the readiness reply both have to carry this same number.
    const int idMakeCall = sim.EntregarChamada("1001", "42", GetParam().forma, "11988887777");
    ASSERT_GT(idMakeCall, 0);
    ASSERT_TRUE(esperar([&] { return atendimentos.size() == 1; }));
    EXPECT_EQ(atendimentos[0].idDiscagem, QStringLiteral("42"));
    EXPECT_EQ(IdNumerico(atendimentos[0].idDiscagem), 42);
    EXPECT_EQ(atendimentos[0].idMakeCall, idMakeCall);
    EXPECT_EQ(atendimentos[0].RefTelefone, QStringLiteral("11988887777"));
    EXPECT_EQ(atendimentos[0].OperadorUserName, QStringLiteral("1001"));
    EXPECT_TRUE(atendimentos[0].DataHora.isDefinida());
    EXPECT_EQ(sessao.getDadosLogado().UltimoEventoUsuario.StatusCod, S::suoFalando);
    // The reply's fields go out in argument order, and the boolean true is written as 1.
    EXPECT_TRUE(sim.getLinhasRecebidas(ultimaConexao())
                    .contains(QStringLiteral("RespPrepararReceberChamada(%1;1001;1;Operador pronto.)").arg(idMakeCall)));

    ASSERT_TRUE(sim.EncerrarChamada("1001"));
    // FimChamada and the user event arrive as separate messages, so the test waits for both before
    // checking either.
    ASSERT_TRUE(esperar([&] { return fins.size() == 1 && eventos.contains("EventoUsuario:1001:5"); }));
    EXPECT_EQ(fins[0].idDiscagem, QStringLiteral("42"));
    EXPECT_EQ(fins[0].StatusCod, TSimuladorPabx::CodFimAtendida);
    EXPECT_TRUE(fins[0].BilheteInicio.isDefinida());
    EXPECT_TRUE(fins[0].BilheteFim.isDefinida());
    // After-call work arrives as "CLERICAL" and reads as "Pós-Chamada".
    EXPECT_EQ(sessao.getDadosLogado().UltimoEventoUsuario.StatusDesc, QStringLiteral("Pós-Chamada"));

    sessao.FinalizarClerical("1001");
    ASSERT_TRUE(esperar([&] { return eventos.endsWith("EventoUsuario:1001:1"); }));
    EXPECT_EQ(eventos, (QStringList{"EventoUsuario:1001:12", "EventoUsuario:1001:4", "EventoUsuario:1001:5",
                                    "EventoUsuario:1001:1"}));
}

// Runs the delivery test once per delivery form. Both forms must produce the same records and
// event sequence. The lambda names the cases DadosChamada and Atendimento.
INSTANTIATE_TEST_SUITE_P(DuasFormas, SessaoEntrega,
                         ::testing::Values(CasoEntrega{TFormaEntrega::DadosChamada, "DadosChamada"},
                                           CasoEntrega{TFormaEntrega::Atendimento, "Atendimento"}),
                         [](const auto &info) { return std::string(info.param.nome); });

// Inside the handler for "a", two more lines are sent and the test waits for them through the
// event loop, as a modal dialog would. The expected order shows b and c are not handled while a's
// handler is still running. Each is handled in turn once the earlier handler returns.
TEST_F(Sessao, HandlerComLacoAninhadoSeguraAsProximasMensagens)
{
    conectarELogar();
    QStringList ordem;
    bool dentro = false;
    sessao.OnDerivacaoCancelada = [&](TInterfacePabx &s, const TRecDerivacaoCancelada &r) {
        ordem << "inicio:" + r.idDiscagem;
        if (r.idDiscagem == QLatin1String("a")) {
            // A modal dialog: more lines arrive and wait their turn.
            dentro = true;
            sim.EnviarLinha("1001", "DerivacaoCancelada(2;b)");
            sim.EnviarLinha("1001", "DerivacaoCancelada(3;c)");
            QEventLoop laco;
            // getQtdeExecucao reaching 2 is taken as the sign that b and c have arrived and are
            // waiting.
            EXPECT_TRUE(esperar([&] { return s.getQtdeExecucao() >= 2; }));
            dentro = false;
        }
        ordem << "fim:" + r.idDiscagem;
    };
    sim.EnviarLinha("1001", "DerivacaoCancelada(1;a)");
    ASSERT_TRUE(esperar([&] { return ordem.size() == 6; }));
    EXPECT_FALSE(dentro);
    EXPECT_EQ(ordem, (QStringList{"inicio:a", "fim:a", "inicio:b", "fim:b", "inicio:c", "fim:c"}));
}

// An exception thrown from a handler becomes exactly one message in the prompter, with the text
// "Erro: " plus what(), the title "Erro" and the error icon. The queue goes on, so b is still
// handled.
TEST_F(Sessao, ErroNoHandlerViraUmaMensagemEAFilaSegue)
{
    TPrompterTeste prompter;
    conectarELogar();
    QStringList tratados;
    sessao.OnDerivacaoCancelada = [&](TInterfacePabx &, const TRecDerivacaoCancelada &r) {
        tratados << r.idDiscagem;
        if (r.idDiscagem == QLatin1String("a"))
            throw std::runtime_error("falhou no banco");
    };
    sim.EnviarLinha("1001", "DerivacaoCancelada(1;a)");
    sim.EnviarLinha("1001", "DerivacaoCancelada(2;b)");
    ASSERT_TRUE(esperar([&] { return tratados.size() == 2; }));
    ASSERT_EQ(prompter.mensagens.size(), 1);
    EXPECT_EQ(prompter.mensagens[0].texto, QStringLiteral("Erro: falhou no banco"));
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(prompter.mensagens[0].icone, TIconeMsg::Erro);
}

// Session state is rebuilt from EventoUsuario fields. The fourth field is Ordem, then come user,
// group and status, and the last two shown fields are the pause code and subcode. The busy event
// clears Pausado and both pause codes even though its message still carries 3 and 2.
TEST_F(Sessao, EstadoGuardadoPelasMensagens)
{
    conectarELogar();
    const auto enviar = [this](const char *linha) { ASSERT_TRUE(sim.EnviarLinha("1001", linha)); };
    // Counts every event since eventos was cleared after login. Because the status-100 message
    // raises nothing, the next event is only the third.
    const auto aguardar = [this](int quantos) { ASSERT_TRUE(esperar([&] { return eventos.size() >= quantos; })); };

    // No handler for "ResultPausar": ignored, whatever else is assigned.
    enviar("ResultPausar(1001;;1;OK)");
    enviar("EventoUsuario(;;;1;;1001;5000;6;Pausa;Almoço;3;2)");
    aguardar(1);
    TRecDadosLogado d = sessao.getDadosLogado();
    EXPECT_TRUE(d.Logado && d.Pausado);
    EXPECT_EQ(d.CodPausa, QStringLiteral("3"));
    EXPECT_EQ(d.SubCodPausa, QStringLiteral("2"));

    enviar("EventoUsuario(;;;2;;1001;5000;11;Ocupado;Pesquisa;3;2;;;;1)");
    aguardar(2);
    d = sessao.getDadosLogado();
    EXPECT_TRUE(d.Ocupado);
    EXPECT_FALSE(d.Pausado);
    EXPECT_TRUE(d.CodPausa.isEmpty() && d.SubCodPausa.isEmpty());

    // Status 100 drops the whole message.
    enviar("EventoUsuario(;;;3;;1001;5000;100)");
    enviar("EventoUsuario(;;;4;;1001;5000;2)");
    aguardar(3);
    EXPECT_EQ(eventos.last(), QStringLiteral("EventoUsuario:1001:2"));
    EXPECT_FALSE(sessao.getDadosLogado().Logado);
    EXPECT_EQ(sessao.getDadosLogado().UltimoEventoUsuario.Ordem, 4);
}

// A failed RespMonitorar leaves nothing to remember, so 2002 is never reported. The successful one
// stores 1002. The first interruption reports that name and forgets it, so the second reports an
// empty name.
TEST_F(Sessao, MonitoramentoLembraQuemEstavaSendoOuvido)
{
    conectarELogar();
    QStringList interrompidos;
    sessao.OnRespInterromperMonitoramento = [&](TInterfacePabx &, const TRecRespInterromperMonitoramento &r) {
        interrompidos << r.UserName;
    };
    sim.EnviarLinha("1001", "RespMonitorar(0;5;42;0;Falhou;2002)");
    sim.EnviarLinha("1001", "RespMonitorar(0;5;42;1;OK;1002)");
    sim.EnviarLinha("1001", "RespInterromperMonitoramento(1;OK)");
    sim.EnviarLinha("1001", "RespInterromperMonitoramento(1;OK)");
    ASSERT_TRUE(esperar([&] { return interrompidos.size() == 2; }));
    EXPECT_EQ(interrompidos, (QStringList{"1002", ""}));
}

// The listing is built from lines sent on the raw connection. Each item's user name and last field
// carry its status, so each of the seven operators has a different status. The handler for the end
// of the listing runs before the one that gets the assembled list.
TEST_F(Sessao, ListagemDeGrupoContaEGuardaOsOperadores)
{
    conectarELogar("sup");
    const int conexao = ultimaConexao();
    QList<int> contagens;
    QStringList ordem;
    sessao.OnFimListagemGrupo = [&](TInterfacePabx &, const TRecFimListagemGrupo &) { ordem << "Fim"; };
    sessao.OnListaGrupo = [&](TInterfacePabx &, const TRecDadosListaGrupo &l) {
        ordem << "Lista";
        const auto &q = l.QtdeLogados;
        contagens = {int(l.ListaOperadores.size()), q.Logados, q.Livre, q.Atendimento, q.PosChamada, q.Pausa,
                     l.DadosGerais.getQtdeFila()};
    };
    QStringList linhas{"InicioListagemGrupo(5000;sup)"};
    // Item for status 2 is named op2, and so on; the order of statuses does not matter to the
    // counts.
    for (int status : {2, 3, 1, 4, 5, 6, 0})
        linhas << QStringLiteral("ItemListagemGrupo(Op;op%1;5000;pa;;%1)").arg(status);
    linhas << "FimListagemGrupo(5000;sup;1;2;3;4;30)";
    for (const QString &l : linhas)
        sim.EnviarLinhaConexao(conexao, l);
    ASSERT_TRUE(esperar([&] { return ordem.size() == 2; }));
    EXPECT_EQ(ordem, (QStringList{"Fim", "Lista"}));
    // Without a voice connection counts nowhere; ringing only as logged in.
    EXPECT_EQ(contagens, (QList<int>{7, 5, 1, 1, 1, 1, 10}));

    // A new listing empties the stored one even with no handler assigned.
    sessao.OnListaGrupo = nullptr;
    sessao.OnFimListagemGrupo = nullptr;
    sim.EnviarLinhaConexao(conexao, "InicioListagemGrupo(5000;sup)");
    // Lines are handled in order, so once this event is recorded, the InicioListagemGrupo before
    // it has been processed too.
    sim.EnviarLinhaConexao(conexao, "EventoUsuario(;;;1;;sup;5000;1)");
    ASSERT_TRUE(esperar([&] { return !eventos.isEmpty(); }));
    EXPECT_TRUE(sessao.getDadosListaGrupo().ListaOperadores.isEmpty());
    EXPECT_EQ(sessao.getDadosListaGrupo().QtdeLogados.Logados, 0);
}

// Two real agents, 1001 free and 1002 paused, are listed by a third connection that never logs in.
// The counts come from the simulator's own agent states, and the list must hold 1002 second with
// its pause code and description.
TEST_F(Sessao, ListaGrupoDoSimuladorComAgentesReais)
{
    conectarELogar("1001");
    TInterfacePabx segunda;
    conectar(segunda);
    logar(segunda, "1002");
    segunda.Pausar("1002", 3, 1, "Café", "1002");
    ASSERT_TRUE(esperar([&] { return segunda.getDadosLogado().Pausado; }));

    TInterfacePabx monitor;
    conectar(monitor);
    TRecDadosListaGrupo lista;
    bool recebida = false;
    monitor.OnListaGrupo = [&](TInterfacePabx &, const TRecDadosListaGrupo &l) {
        lista = l;
        recebida = true;
    };
    monitor.ListaGrupo({"5000"}, "sup", TListaGrupoDeslogado::desNenhum, 0, true);
    ASSERT_TRUE(esperar([&] { return recebida; }));
    ASSERT_EQ(lista.ListaOperadores.size(), 2);
    EXPECT_EQ(lista.QtdeLogados.Logados, 2);
    EXPECT_EQ(lista.QtdeLogados.Livre, 1);
    EXPECT_EQ(lista.QtdeLogados.Pausa, 1);
    EXPECT_EQ(lista.ListaOperadores[1].UserName, QStringLiteral("1002"));
    EXPECT_EQ(lista.ListaOperadores[1].PausaCodigo, QStringLiteral("3"));
    EXPECT_EQ(lista.ListaOperadores[1].DescricaoPausa, QStringLiteral("Café"));
}

// When the simulator closes the connection, only Desconectado is raised, with no Erro. The 50 ms
// wait gives any late event time to show up. The session also drops its login and falls back to
// suoReservado.
TEST_F(Sessao, PABXFechandoEDesconexaoNaoErro)
{
    conectarELogar();
    ASSERT_TRUE(sim.FecharConexao(ultimaConexao()));
    ASSERT_TRUE(esperar([&] { return eventos.contains("Desconectado"); }));
    QTest::qWait(50);
    EXPECT_EQ(eventos, QStringList{"Desconectado"});
    EXPECT_FALSE(sessao.isConectado());
    EXPECT_FALSE(sessao.getDadosLogado().Logado);
    EXPECT_EQ(sessao.getDadosLogado().UltimoEventoUsuario.StatusCod, S::suoReservado);
    // Commands while disconnected are lost.
    EXPECT_FALSE(sessao.EnviarTextoSocket(InterfaceComandos::Deslogar("1001")));
}

// Deslogar clears the login state at once, without waiting for the PABX. A disconnect the client
// asks for must not be reported as an error.
TEST_F(Sessao, DesconectarLocalAvisaDesconexao)
{
    conectarELogar();
    sessao.Deslogar("1001");
    EXPECT_FALSE(sessao.getDadosLogado().Logado); // cleared before the answer
    sessao.Desconectar();
    ASSERT_TRUE(esperar([&] { return eventos.contains("Desconectado"); }));
    EXPECT_FALSE(eventos.contains("Erro"));
}

// The server listens, its port is noted, and the server is destroyed at the end of the block. The
// port then has no listener, so the connection is refused: Erro follows Conectando, and Conectado
// is never raised.
TEST_F(Sessao, ConexaoRecusadaEErroDeSocket)
{
    quint16 porta = 0;
    {
        QTcpServer livre;
        ASSERT_TRUE(livre.listen(QHostAddress::LocalHost));
        porta = livre.serverPort();
    }
    sessao.Conectar(3, QStringLiteral("127.0.0.1"), porta);
    ASSERT_TRUE(esperar([&] { return eventos.contains("Erro"); }));
    EXPECT_EQ(eventos, (QStringList{"Conectando", "Erro"}));
    EXPECT_FALSE(sessao.isConectado());
}

TEST_F(Sessao, PortaInvalidaEErroDeSocket)
{
    // 70000 does not fit a TCP port number. The session must give the same two events as for a
    // refused connection.
    sessao.Conectar(3, QStringLiteral("127.0.0.1"), 70000);
    ASSERT_TRUE(esperar([&] { return eventos.contains("Erro"); }));
    EXPECT_EQ(eventos, (QStringList{"Conectando", "Erro"}));
}

// A listening socket whose accept queue is full: the handshake never completes.
class SocketQueNuncaAceita
{
public:
    // Binding to port 0 lets the system pick a free loopback port, which getsockname reads back.
    // Listening with a backlog of 0 and then starting four connects fills the accept queue. The
    // connects are non-blocking, so the constructor does not wait for them to complete.
    SocketQueNuncaAceita()
    {
        FEscuta = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(FEscuta, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco);
        ::listen(FEscuta, 0);
        socklen_t tamanho = sizeof endereco;
        ::getsockname(FEscuta, reinterpret_cast<sockaddr *>(&endereco), &tamanho);
        FPorta = ntohs(endereco.sin_port);
        for (int i = 0; i < 4; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            ::fcntl(fd, F_SETFL, O_NONBLOCK);
            ::connect(fd, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco);
            FEnchimento.append(fd);
        }
    }
    // Closes the filler connections and then the listening socket, freeing the port when the test
    // ends.
    ~SocketQueNuncaAceita()
    {
        for (int fd : FEnchimento)
            ::close(fd);
        ::close(FEscuta);
    }
    quint16 porta() const { return FPorta; }

private:
    // The listening descriptor, or -1 before the constructor sets it.
    int FEscuta = -1;
    // The chosen port in host byte order, as passed to Conectar.
    quint16 FPorta = 0;
    // Client descriptors that only occupy the accept queue, kept so they can be closed.
    QList<int> FEnchimento;
};

// The connect handshake never completes, so only the session's own 150 ms limit can end the
// attempt. It must end in Erro without Conectado, well within the 2000 ms wait.
TEST_F(Sessao, TempoLimiteDeConexao)
{
    SocketQueNuncaAceita escuta;
    // Gives the filler connects a moment before the session's attempt joins the queue.
    QTest::qWait(20);
    sessao.setTempoLimiteConexao(150);
    sessao.Conectar(3, QStringLiteral("127.0.0.1"), escuta.porta());
    ASSERT_TRUE(esperar([&] { return eventos.contains("Erro"); }, 2000));
    EXPECT_EQ(eventos, (QStringList{"Conectando", "Erro"}));
    EXPECT_FALSE(sessao.isConectado());
}

// The session is created on the heap so it can be destroyed while lines are still queued. Handlers
// already run stay counted, and none may run after the delete. Fewer than three handled before the
// delete shows that some were still waiting.
TEST_F(Sessao, DestruirComItensNaFilaNaoDisparaEventos)
{
    auto *efemera = new TInterfacePabx;
    conectar(*efemera);
    // Starts from a registered connection and an empty queue, so getQtdeExecucao going above 0 is
    // caused by the three lines.
    ASSERT_TRUE(esperar([&] { return sim.getConexoes().size() == 1 && efemera->getQtdeExecucao() == 0; }));
    int tratados = 0;
    efemera->OnDerivacaoCancelada = [&](TInterfacePabx &, const TRecDerivacaoCancelada &) { ++tratados; };
    for (const char *linha : {"DerivacaoCancelada(1;a)", "DerivacaoCancelada(2;b)", "DerivacaoCancelada(3;c)"})
        sim.EnviarLinhaConexao(ultimaConexao(), linha);
    // Received lines are queued by the socket's notice and handled on a later pass of the loop.
    ASSERT_TRUE(esperar([&] { return efemera->getQtdeExecucao() > 0; }));
    const int antes = tratados;
    delete efemera;
    QTest::qWait(50);
    EXPECT_EQ(tratados, antes);
    EXPECT_LT(antes, 3);
}

// The logout of a window that closes: the line leaves before the socket
// closes, whether the session is closed first or simply destroyed.
TEST_F(Sessao, OUltimoComandoSaiAntesDeOSocketFechar)
{
    // Runs both ways of closing, once each. Each round waits for its connection to leave the
    // simulator's list, so the next round's ultimaConexao picks the new connection.
    for (const bool desconectarAntes : {true, false}) {
        SCOPED_TRACE(desconectarAntes ? "Desconectar, then destroyed" : "destroyed");
        auto *efemera = new TInterfacePabx;
        conectar(*efemera);
        ASSERT_TRUE(esperar([&] { return efemera->getQtdeExecucao() == 0 && !sim.getConexoes().isEmpty(); }));
        const int conexao = ultimaConexao();
        logar(*efemera, QStringLiteral("1001"));
        efemera->Deslogar(QStringLiteral("1001"));
        if (desconectarAntes)
            efemera->Desconectar();
        delete efemera;
        // On failure, prints every line the simulator received on that connection, separated by
        // '|'.
        EXPECT_TRUE(esperar([&] { return sim.getLinhasRecebidas(conexao).contains(QStringLiteral("Deslogar(1001)")); }))
            << sim.getLinhasRecebidas(conexao).join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(esperar([&] { return !sim.getConexoes().contains(conexao); }));
    }
}

// The client's end of a connection to the simulator (-1 when none): the
// descriptor whose peer is the simulator's port.
int descritorCliente(quint16 portaServidor)
{
    // Checks descriptors 0 to 4095 with getpeername and returns the first whose peer port is the
    // simulator's. The simulator's accepted sockets have the client's port as their peer, so they
    // do not match. Descriptors that are not sockets simply fail the call.
    for (int fd = 0; fd < 4096; ++fd) {
        sockaddr_in par{};
        socklen_t tamanho = sizeof par;
        if (::getpeername(fd, reinterpret_cast<sockaddr *>(&par), &tamanho) == 0 && par.sin_family == AF_INET
            && ntohs(par.sin_port) == portaServidor)
            return fd;
    }
    return -1;
}

// Reads an int socket option. A failed getsockopt gives -1, so a failure cannot pass for 0 or 1.
int opcaoSocket(int fd, int nivel, int opcao)
{
    int valor = -1;
    socklen_t tamanho = sizeof valor;
    return ::getsockopt(fd, nivel, opcao, &valor, &tamanho) == 0 ? valor : -1;
}

// A connection that died without a word (a PABX that lost power, a cable
// pulled) is noticed by TCP keep-alive probes within about a minute.
TEST_F(Sessao, ConexaoComKeepAlive)
{
    // Checks that keep-alive is on and that idle time, probe interval and probe count match the
    // session's constants. Idle time plus interval times count is the longest a dead peer can go
    // unnoticed. With 30, 5 and 6, that is 30 + 5 × 6 = 60, the most allowed.
    conectar(sessao);
    const int fd = descritorCliente(sim.getPorta());
    ASSERT_GE(fd, 0);
    EXPECT_EQ(opcaoSocket(fd, SOL_SOCKET, SO_KEEPALIVE), 1);
    EXPECT_EQ(opcaoSocket(fd, IPPROTO_TCP, TCP_KEEPIDLE), TInterfacePabx::SegKeepAliveOcioso);
    EXPECT_EQ(opcaoSocket(fd, IPPROTO_TCP, TCP_KEEPINTVL), TInterfacePabx::SegKeepAliveIntervalo);
    EXPECT_EQ(opcaoSocket(fd, IPPROTO_TCP, TCP_KEEPCNT), TInterfacePabx::KeepAliveTentativas);
    EXPECT_LE(TInterfacePabx::SegKeepAliveOcioso
                  + TInterfacePabx::SegKeepAliveIntervalo * TInterfacePabx::KeepAliveTentativas,
              60);
}

} // namespace
