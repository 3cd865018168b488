/*
 * Drives the operator console against a simulated PABX and a fake clock, checking login, status
 * display, calls, pauses, searching, reconnection, working hours, DID moves, logout and softphone
 * registration. Each test builds the console through the fixture's criar or logar. It then
 * advances relogio to fire the console's timers, and waits on either the simulator's received
 * lines or the console's mode, status text and buttons. Lines sent to the PABX are compared as
 * exact strings. A bare novasLinhas call first consumes what was already sent, so each comparison
 * covers only the step under test.
 */
#include "support/ConsoleTeste.h"

namespace {

// Fixture that replaces three environment hooks: the group configuration read, and softphone
// register and unregister, which are logged in call order so tests can check their sequence and
// the last registration's data.
class ConsoleOperadorTest : public TTesteConsole
{
protected:
    // A group that keeps its operators away from the search while they wait for calls.
    void ajustarAmbiente(TAmbienteConsole &ambiente) override
    {
        // Every group read returns the requested id with PermiteAbrirPesquisa false, and all other
        // fields keep TConfGrupoUsuario's defaults; this is why Pesquisar starts disabled in the
        // first test.
        ambiente.LerConfGrupo = [](qint64 idGrupo) {
            TConfGrupoUsuario conf;
            conf.idGrupoUsuario = idGrupo;
            conf.PermiteAbrirPesquisa = false;
            return conf;
        };
        // The lambdas capture this, so they rely on the fixture outliving the console; each call
        // overwrites dadosSoftphone, leaving only the latest registration for comparison.
        ambiente.RegistrarSoftphone = [this](const TDadosConexaoSoftphone &d) {
            softphone << QStringLiteral("Registrar");
            dadosSoftphone = d;
        };
        ambiente.DesregistrarSoftphone = [this] { softphone << QStringLiteral("Desregistrar"); };
    }

    // Registrar and Desregistrar entries in call order; the softphone test reads the last two and
    // clears the list before forcing a failure.
    QStringList softphone;
    TDadosConexaoSoftphone dadosSoftphone;
};

TEST_F(ConsoleOperadorTest, ConnectsAndLogsInByItselfHalfASecondAfterStart)
{
    criar();
    EXPECT_EQ(console->getModoTela(), M::mttDeslogado);
    EXPECT_EQ(console->getTextoStatus(), QStringLiteral("Deslogado"));
    // Half a second is the threshold: at 499 ms no connection exists even after letting events
    // run, and 1 ms more starts connecting.
    relogio.Avancar(499);
    // qWait processes pending events, so an empty connection list here means no attempt was made,
    // not merely that one is still queued.
    QTest::qWait(50);
    EXPECT_TRUE(sim.getConexoes().isEmpty());

    relogio.Avancar(1);
    EXPECT_EQ(console->getTextoStatus(), QStringLiteral("Conectando..."));
    ASSERT_TRUE(esperarStatus(S::suoLivre));
    const QString nome = QStringLiteral("NOME ") + c->Login.nome(QStringLiteral("oper"));
    // Waiting for DesligarChamada, the second line, ensures the whole login sequence has arrived
    // before the exact two-line comparison.
    ASSERT_TRUE(esperarLinha(QStringLiteral("DesligarChamada(7001)")));
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("Logar(7001;r7001;3001;PA01;%1;1.2.3.4;1.1;%2;AUTOMÁTICO - PREDITIVO;1)")
                                         .arg(nome)
                                         .arg(grupo),
                                     QStringLiteral("DesligarChamada(7001)")}));
    EXPECT_EQ(console->getTextoStatus(), DescricaoStatusSim(S::suoLivre));
    EXPECT_EQ(console->getTextoTempo(), QStringLiteral("0 min 00 seg"));
    EXPECT_EQ(liberacoes, QList<qint64>{operador}) << "the operator's locks are released on connecting";

    const TBotoesConsole &b = console->getBotoes();
    EXPECT_EQ(b.TagPreditivo, did);
    // The first member of TEstadoBotao is Habilitado, as read elsewhere in these tests; Preditivo
    // has both flags set, while Pausar is only enabled.
    EXPECT_EQ(b.Preditivo, (TEstadoBotao{true, true}));
    EXPECT_EQ(b.Manual, (TEstadoBotao{false, false})) << "no manual DID";
    EXPECT_EQ(b.Pausar, (TEstadoBotao{true, false}));
    EXPECT_EQ(b.Pesquisar, (TEstadoBotao{false, false})) << "predictive dialling without search rights";

    // 3000 ms on the fake clock moves the shown time from 00 to 03 seconds, so the time text
    // follows relogio rather than wall time.
    relogio.Avancar(3000);
    EXPECT_EQ(console->getTextoTempo(), QStringLiteral("0 min 03 seg"));
    const TRecDadosConexaoTelefonia dados = console->getDadosConexao();
    EXPECT_EQ(dados.idDID, did);
    EXPECT_EQ(dados.DIDNumero, QStringLiteral("3001"));
    EXPECT_TRUE(dados.isAutomatico());
}

// Each status as the PABX may report it: the label and the time it lasted.
TEST_F(ConsoleOperadorTest, ShowsEveryAgentStateThePabxReports)
{
    logar();
    // Logged-in states first: a logged-out one makes the console log in again when free.
    for (int codigo : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 2, 0}) {
        const S status = StatusUsuarioOperador::FromInt(codigo);
        // Each event carries order 100 + codigo, so the wait can tell that this event, and not an
        // earlier one, was processed.
        sim.EnviarLinha(Ramal, eventoUsuario(codigo, 100 + codigo));
        ASSERT_TRUE(esperar([&] { return sessao.getDadosLogado().UltimoEventoUsuario.Ordem == 100 + codigo; })) << codigo;
        const bool subDesc = status == S::suoPausa || status == S::suoOcupado;
        // Pause and busy expect 'Sub N', every other code expects 'Desc N'; for example, code 5
        // expects 'Desc 5'.
        EXPECT_EQ(console->getTextoStatus(), (subDesc ? QStringLiteral("Sub %1") : QStringLiteral("Desc %1")).arg(codigo));
        EXPECT_EQ(console->getTextoTempo(), QStringLiteral("0 min 13 seg")) << "12.6 s rounds to 13";
        EXPECT_EQ(console->getModoTela(), M::mttStatusOperador);
        // Across all 15 codes, Pausar is enabled exactly when isLogado accepts the status.
        EXPECT_EQ(console->getBotoes().Pausar.Habilitado, StatusUsuarioOperador::isLogado(status)) << codigo;
    }
}

TEST_F(ConsoleOperadorTest, FollowsACallThroughPostCallWorkBackToFree)
{
    logar();
    novasLinhas();
    // The returned id is the one the console must echo in its RespPrepararReceberChamada answer; a
    // value of 0 or less means the delivery failed.
    const int idMakeCall = sim.EntregarChamada(Ramal, QStringLiteral("555"), TFormaEntrega::DadosChamada);
    ASSERT_GT(idMakeCall, 0);
    ASSERT_TRUE(esperarStatus(S::suoFalando));
    EXPECT_EQ(novasLinhas(), QStringList{QStringLiteral("RespPrepararReceberChamada(%1;7001;1;Operador pronto.)").arg(idMakeCall)});
    EXPECT_EQ(console->getTextoStatus(), DescricaoStatusSim(S::suoFalando));
    EXPECT_FALSE(console->getBotoes().Preditivo.Habilitado);

    ASSERT_TRUE(sim.EncerrarChamada(Ramal));
    ASSERT_TRUE(esperarStatus(S::suoClerical));
    EXPECT_EQ(console->getTextoStatus(), QStringLiteral("Pós-Chamada")) << "the wire's CLERICAL";
    // Post-call work ends after five seconds: 4000 ms sends nothing, and the next 1000 ms sends
    // FinalizarClerical and the operator becomes free.
    relogio.Avancar(4000);
    QTest::qWait(50);
    EXPECT_TRUE(novasLinhas().isEmpty());
    relogio.Avancar(1000);
    ASSERT_TRUE(esperarStatus(S::suoLivre));
    EXPECT_EQ(novasLinhas(), QStringList{QStringLiteral("FinalizarClerical(7001)")});
}

TEST_F(ConsoleOperadorTest, SearchingMakesTheOperatorBusyUntilTheOperatorReturns)
{
    logar();
    novasLinhas();
    // The first click marks the operator busy with the reason 'Pesquisando Lead' and opens one
    // search; a second click on the same button sends SairOcupado.
    console->btnPesquisarClick();
    ASSERT_TRUE(esperarStatus(S::suoOcupado));
    EXPECT_EQ(novasLinhas(), QStringList{QStringLiteral("setOperadorOcupado(7001;Pesquisando Lead;1)")});
    EXPECT_EQ(visao.Pesquisas, 1);
    EXPECT_EQ(console->getTextoStatus(), QStringLiteral("Pesquisando Lead"));
    EXPECT_EQ(console->getBotoes().Pesquisar, (TEstadoBotao{true, true}));
    console->btnPesquisarClick();
    ASSERT_TRUE(esperarStatus(S::suoLivre));
    EXPECT_EQ(novasLinhas(), QStringList{QStringLiteral("SairOcupado(7001)")});
}

TEST_F(ConsoleOperadorTest, PausesAndUnpausesWithTheExactLinesOnTheWire)
{
    // NovaPausa's id is what travels on the wire, while Vincular's link id is what the menu and
    // doPausar use; the Pausar line below carries idPausa, not link.
    const qint64 idPausa = c->NovaPausa({.Desc = QStringLiteral("CAFÉ")});
    const qint64 link = c->Vincular(idPausa, {});
    logar();
    novasLinhas();
    EXPECT_EQ(console->getMenuPausas(), (QList<TItemMenuPausa>{{link, QStringLiteral("CAFÉ")}}));
    ASSERT_TRUE(console->btnPausarClick());
    // An id absent from the menu (link + 1000) sends nothing and only prompts 'Selecione a pausa'.
    console->doPausar(link + 1000);
    EXPECT_EQ(prompter.textos(), QStringList{QStringLiteral("Selecione a pausa")});
    console->doPausar(link);
    ASSERT_TRUE(esperarStatus(S::suoPausa));
    EXPECT_EQ(novasLinhas(), QStringList{QStringLiteral("Pausar(7001;Deprecated;%1;2;CAFÉ;7001)").arg(idPausa)});
    EXPECT_EQ(console->getTextoStatus(), QStringLiteral("CAFÉ"));
    EXPECT_EQ(console->getBotoes().Pausar, (TEstadoBotao{true, true}));
    EXPECT_FALSE(console->getBotoes().Preditivo.Habilitado);
    console->btnLogarClick(did);
    QTest::qWait(50);
    EXPECT_TRUE(novasLinhas().isEmpty()) << "the login buttons do nothing while paused";

    // While paused, the click unpauses and returns false; true came only when the pause menu was
    // offered.
    EXPECT_FALSE(console->btnPausarClick());
    ASSERT_TRUE(esperarStatus(S::suoLivre));
    EXPECT_EQ(novasLinhas(), QStringList{QStringLiteral("Despausar(7001)")});
}

TEST_F(ConsoleOperadorTest, WithoutPausesThePauseButtonOnlyTellsSo)
{
    logar();
    EXPECT_FALSE(console->btnPausarClick());
    EXPECT_EQ(prompter.mensagens.value(0).texto, QStringLiteral("Nenhuma pausa foi cadastrada."));
    EXPECT_EQ(prompter.mensagens.value(0).titulo, QStringLiteral("Pausar"));
}

TEST_F(ConsoleOperadorTest, TheMinimumTimeKeepsThePauseUntilItIsReached)
{
    // With a 300 s minimum, Pausar stays disabled at 299 s and clicking it sends nothing; at
    // exactly 300 s it enables and the time reads 5 min 00 seg.
    pausarCom({.SegMinimo = 300});
    novasLinhas();
    EXPECT_FALSE(console->getBotoes().Pausar.Habilitado);
    relogio.Avancar(299'000);
    EXPECT_FALSE(console->getBotoes().Pausar.Habilitado);
    EXPECT_FALSE(console->btnPausarClick());
    QTest::qWait(50);
    EXPECT_TRUE(novasLinhas().isEmpty()) << "no unpause before the minimum";
    relogio.Avancar(1000);
    EXPECT_TRUE(console->getBotoes().Pausar.Habilitado);
    EXPECT_EQ(console->getTextoTempo(), QStringLiteral("5 min 00 seg"));
    console->btnPausarClick();
    EXPECT_TRUE(esperarLinha(QStringLiteral("Despausar(7001)")));
}

TEST_F(ConsoleOperadorTest, TheMaximumCountsDownThenTurnsLateAndFollowsTheLateUnpauseRule)
{
    // SegTempo 600 with Decrementar shows the remaining time with a minus sign: '- 10 min 00 seg'
    // at the start and '- 0 min 01 seg' after 599 s.
    pausarCom({.SegTempo = 600, .Decrementar = true, .OperDespausaAtrasado = false});
    EXPECT_EQ(console->getTextoTempo(), QStringLiteral("- 10 min 00 seg"));
    EXPECT_TRUE(console->getBotoes().Pausar.Habilitado);
    relogio.Avancar(599'000);
    EXPECT_EQ(console->getTextoTempo(), QStringLiteral("- 0 min 01 seg"));
    EXPECT_FALSE(console->isTempoAtrasado());
    relogio.Avancar(1000);
    EXPECT_EQ(console->getTextoTempo(), QStringLiteral("0 min 00 seg"));
    EXPECT_FALSE(console->isTempoAtrasado());
    // Lateness begins strictly after the maximum: 600 s reads 0 min 00 seg and is not late, while
    // 601 s is late, and only then does OperDespausaAtrasado false disable Pausar.
    relogio.Avancar(1000);
    EXPECT_EQ(console->getTextoTempo(), QStringLiteral("0 min 01 seg"));
    EXPECT_TRUE(console->isTempoAtrasado());
    EXPECT_FALSE(console->getBotoes().Pausar.Habilitado) << "late unpause not allowed";
}

TEST_F(ConsoleOperadorTest, APauseWithoutMaximumNeverCountsDownNorTurnsLate)
{
    // SegTempo 0 means no maximum: after an hour the time counts up to '1 hr 0 min 00 seg' despite
    // Decrementar, it is never late, and Pausar stays enabled.
    pausarCom({.SegTempo = 0, .Decrementar = true});
    relogio.Avancar(3600'000);
    EXPECT_EQ(console->getTextoTempo(), QStringLiteral("1 hr 0 min 00 seg"));
    EXPECT_FALSE(console->isTempoAtrasado());
    EXPECT_TRUE(console->getBotoes().Pausar.Habilitado);
}

TEST_F(ConsoleOperadorTest, TheCampaignsOwnRulesApplyOverThePausesDefaults)
{
    const qint64 outra = c->Login.NovaCampanha(QStringLiteral("OUTRA "));
    const qint64 idPausa = c->NovaPausa({.SegMinimo = 300});
    // Another campaign's rules for the same pause must not leak into this one.
    c->Vincular(idPausa, {.UsarDefault = false, .SegMinimo = 900, .OperDespausa = false, .Ordem = -1}, outra);
    // UsarDefault false makes this link's 10 s minimum replace the pause's own 300 s, so Pausar
    // enables at 10 s; the other campaign's 900 s does not apply.
    const qint64 link = c->Vincular(idPausa, {.UsarDefault = false, .SegMinimo = 10});
    logar();
    console->doPausar(link);
    ASSERT_TRUE(esperarStatus(S::suoPausa));
    relogio.Avancar(9000);
    EXPECT_FALSE(console->getBotoes().Pausar.Habilitado);
    relogio.Avancar(1000);
    EXPECT_TRUE(console->getBotoes().Pausar.Habilitado);
}

TEST_F(ConsoleOperadorTest, RecoversAfterThePabxDropsTheConnection)
{
    logar();
    ASSERT_EQ(sim.getConexoes().size(), 1);
    // Cleared so that only releases caused by the dropped connection are counted.
    liberacoes.clear();
    sim.FecharConexao(sim.getConexoes().first());
    ASSERT_TRUE(esperar([&] { return console->getModoTela() == M::mttErroConexao; }));
    EXPECT_EQ(console->getTextoStatus(), QStringLiteral("Falha Conexão"));
    EXPECT_EQ(liberacoes, QList<qint64>{operador});
    EXPECT_FALSE(console->getBotoes().Pausar.Habilitado);

    // Reconnection waits 20 s after the drop: there is no connection at 19 s, and at 20 s a new
    // one ends with the operator free.
    relogio.Avancar(19'000);
    QTest::qWait(50);
    EXPECT_TRUE(sim.getConexoes().isEmpty());
    relogio.Avancar(1000);
    ASSERT_TRUE(esperarStatus(S::suoLivre));
    EXPECT_EQ(sim.getConexoes().size(), 1);
}

TEST_F(ConsoleOperadorTest, ReconnectsAfterASocketErrorOnlyWhileTheSummaryIsShown)
{
    // Pointing the PABX at a port where connecting fails drives the console into the
    // connection-error mode on its first attempt.
    c->Login.sql(QStringLiteral("UPDATE dominiox.PABX SET pbx_Porta = '1' WHERE id_PABX = %1").arg(c->Pabxs.first()));
    criar();
    relogio.Avancar(500);
    ASSERT_TRUE(esperar([&] { return console->getModoTela() == M::mttErroConexao; }));
    // With the summary hidden, 60 s pass without a new attempt, and the mode's seconds counter
    // reaches 60.
    console->setCanalPressionado(TCanalAtendimento::caLigacoes, false); // the summary hidden
    relogio.Avancar(60'000);
    EXPECT_EQ(console->getModoTela(), M::mttErroConexao);
    EXPECT_EQ(console->getModoTelaSegundos(), 60);

    // The port is restored, but the retry below still fails, as its comment explains; the check is
    // only that a new attempt restarts the count.
    c->Login.sql(QStringLiteral("UPDATE dominiox.PABX SET pbx_Porta = '%1' WHERE id_PABX = %2")
                     .arg(sim.getPorta())
                     .arg(c->Pabxs.first()));
    console->setCanalPressionado(TCanalAtendimento::caLigacoes, true);
    relogio.Avancar(20'000); // the next multiple of 20 s; the list read at the start still has the old port
    ASSERT_TRUE(esperar([&] { return console->getModoTela() == M::mttErroConexao; }));
    EXPECT_EQ(console->getModoTelaSegundos(), 0) << "a new attempt starts a new count";
}

TEST_F(ConsoleOperadorTest, WaitsOutsideWorkingHoursAndGivesUpAfterTwoHours)
{
    // The database's clock decides the skip: within five minutes after midnight, the 00:00–00:01
    // window could still be current.
    const QTime agora = c->Login.valor(QStringLiteral("SELECT CURTIME()")).toTime();
    if (agora < QTime(0, 5))
        GTEST_SKIP() << "too close to midnight";
    // Working hours of 00:00 to 00:01 leave the operator outside hours for the rest of the day.
    c->setHorarioOperador(operador, c->NovoHorario(QStringLiteral("00:00"), QStringLiteral("00:01"), 0, 0));
    criar();
    relogio.Avancar(500);
    EXPECT_EQ(console->getModoTela(), M::mttForaHorario);
    EXPECT_EQ(console->getTextoStatus(), QStringLiteral("Fora de Horário"));
    relogio.Avancar(30'000);
    EXPECT_EQ(console->getModoTela(), M::mttForaHorario);
    EXPECT_EQ(console->getModoTelaSegundos(), 30) << "a retry outside hours keeps the count";

    // Total elapsed becomes 500 + 30 000 + 7 169 000 = 7 199 500 ms, still under two hours; the
    // next second crosses 7 200 000 ms and the console gives up.
    relogio.Avancar(7200'000 - 31'000);
    EXPECT_EQ(console->getModoTela(), M::mttForaHorario);
    relogio.Avancar(1000);
    EXPECT_EQ(console->getModoTela(), M::mttDeslogado);
    EXPECT_EQ(console->getTextoStatus(), QStringLiteral("Deslogado"));
    relogio.Avancar(600'000);
    EXPECT_EQ(console->getModoTela(), M::mttDeslogado) << "no more retries";
    QTest::qWait(50);
    EXPECT_TRUE(sim.getConexoes().isEmpty());
}

TEST_F(ConsoleOperadorTest, ARemovedGrantMovesTheFreeOperatorToTheNextDidAtTheRefresh)
{
    // A second, manual DID granted to the same group gives the console somewhere to move once the
    // first grant is changed.
    const qint64 segundo = c->NovoDID(QStringLiteral("3002"), TRegTipoDiscagem::tdManual);
    c->Conceder(grupo, segundo, 1);
    logar();
    novasLinhas();
    // Only the database changes here; the console notices at its refresh, with nothing at 44 s and
    // a Logar on 3002 at 45 s.
    c->Login.sql(QStringLiteral("UPDATE dominiox.R_GRUPOUSUARIODID SET id_Ativo = 2 WHERE id_DID = %1").arg(did));
    relogio.Avancar(44'000);
    QTest::qWait(50);
    EXPECT_TRUE(novasLinhas().isEmpty());
    relogio.Avancar(1000);
    ASSERT_TRUE(esperar([&] { return linhas().size() > lidas; }));
    // The new Logar names DID 3002, the predictive tag drops to 0, and the manual tag takes the
    // new DID.
    EXPECT_TRUE(novasLinhas().value(0).startsWith(QStringLiteral("Logar(7001;r7001;3002;")));
    EXPECT_EQ(console->getBotoes().TagPreditivo, 0);
    EXPECT_EQ(console->getBotoes().TagManual, segundo);
}

// The connection the console replaces on its way to another PABX is closed on
// purpose: the operator logs in there, through the DID the console chose.
TEST_F(ConsoleOperadorTest, MovingToADidOnAnotherPabxLogsInThere)
{
    // A second simulated PABX on its own port, registered in the database before the new DID is
    // created.
    TSimuladorPabx outro;
    ASSERT_TRUE(outro.Iniciar());
    c->NovoPabx(outro.getPorta());
    const qint64 segundo = c->NovoDID(QStringLiteral("3002"), TRegTipoDiscagem::tdManual);
    c->Conceder(grupo, segundo, 1);
    logar();
    c->Login.sql(QStringLiteral("UPDATE dominiox.R_GRUPOUSUARIODID SET id_Ativo = 2 WHERE id_DID = %1").arg(did));
    relogio.Avancar(45'000);
    ASSERT_TRUE(esperar([&] {
        const TAgenteSim *agente = outro.getAgente(Ramal);
        return agente && agente->Status == S::suoLivre && console->getModoTela() == M::mttStatusOperador;
    })) << console->getTextoStatus().toStdString();
    EXPECT_TRUE(prompter.mensagens.isEmpty()) << prompter.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(outro.getAgente(Ramal)->Grupo, QStringLiteral("3002"));
    // The session id, the connection data and the session port all point at the new DID and the
    // other PABX.
    EXPECT_EQ(sessao.getID(), segundo);
    EXPECT_EQ(console->getDadosConexao().idDID, segundo);
    EXPECT_EQ(sessao.getPorta(), outro.getPorta());
    QTest::qWait(50);
    QStringList noOutro;
    for (const TLinhaClienteSim &l : outro.getLinhasRecebidas())
        noOutro << l.Texto;
    EXPECT_TRUE(noOutro.value(0).startsWith(QStringLiteral("Logar(7001;r7001;3002;"))) << noOutro.join('|').toStdString();
    EXPECT_TRUE((linhas() + noOutro).filter(QStringLiteral("Deslogar")).isEmpty());
    EXPECT_EQ(console->getModoTela(), M::mttStatusOperador);
    EXPECT_EQ(console->getBotoes().Manual, (TEstadoBotao{true, true}));
}

TEST_F(ConsoleOperadorTest, LogsOutCleanlyAndStaysOut)
{
    logar();
    novasLinhas();
    // Clicking the active DID's login button while logged in logs out: a single Deslogar line,
    // then the connection closes.
    console->btnLogarClick(did);
    ASSERT_TRUE(esperar([&] { return console->getModoTela() == M::mttDeslogado; }));
    EXPECT_EQ(novasLinhas(), QStringList{QStringLiteral("Deslogar(7001)")});
    ASSERT_TRUE(esperar([&] { return sim.getConexoes().isEmpty(); }));
    EXPECT_EQ(sim.getAgente(Ramal)->Status, S::suoDeslogado);
    // Two minutes later there is still no connection, because a requested logout stops the
    // automatic login.
    relogio.Avancar(120'000);
    QTest::qWait(50);
    EXPECT_TRUE(sim.getConexoes().isEmpty());
    EXPECT_EQ(console->getBotoes().Preditivo, (TEstadoBotao{true, false}));
}

// Each login registers the softphone afresh at the PABX's SIP server with the
// operator's extension, its password and the address the PABX saw; a
// registration that fails closes the PABX connection and the operator stays out.
TEST_F(ConsoleOperadorTest, EachLoginRegistersTheSoftphoneAndAFailedRegistrationLogsOut)
{
    // logar unregisters before registering, so the last two softphone calls are Desregistrar then
    // Registrar.
    logar();
    ASSERT_GE(softphone.size(), 2);
    EXPECT_EQ(softphone.mid(softphone.size() - 2), (QStringList{QStringLiteral("Desregistrar"), QStringLiteral("Registrar")}));
    TDadosConexaoSoftphone esperado;
    esperado.Servidor = QStringLiteral("127.0.0.1");
    esperado.Porta = QStringLiteral("5060");
    esperado.Usuario = Ramal;
    esperado.Senha = QStringLiteral("r7001");
    esperado.MeuIP = QStringLiteral("127.0.0.1");
    esperado.CapturarMeuIPAutomatico = false;
    EXPECT_EQ(dadosSoftphone, esperado);

    softphone.clear();
    // A failed registration unregisters, closes the PABX connection and leaves the mode Deslogado,
    // with no new registration or connection in the next two minutes.
    console->AoFalharRegistroSoftphone();
    ASSERT_TRUE(esperar([&] { return console->getModoTela() == M::mttDeslogado; })) << console->getTextoStatus().toStdString();
    ASSERT_TRUE(esperar([&] { return sim.getConexoes().isEmpty(); }));
    EXPECT_TRUE(softphone.contains(QStringLiteral("Desregistrar")));
    relogio.Avancar(120'000);
    QTest::qWait(50);
    EXPECT_TRUE(sim.getConexoes().isEmpty()) << "no retry after a refused registration";
    EXPECT_FALSE(softphone.contains(QStringLiteral("Registrar")));
}

TEST_F(ConsoleOperadorTest, WithoutConnectionsTheOperatorRetriesOrTheProgramEnds)
{
    // Removing every DID grant of the group leaves the operator nothing to connect to; the
    // prompter answers true (retry) and then false, which ends the program once.
    c->Login.sql(QStringLiteral("DELETE FROM dominiox.R_GRUPOUSUARIODID WHERE id_GrupoUsuario = %1").arg(grupo));
    prompter.respostasPergunta = {true, false};
    criar();
    EXPECT_EQ(prompter.mensagens.size(), 2) << "asked at the first reading, then after one retry";
    EXPECT_EQ(prompter.mensagens.value(0).titulo, QStringLiteral("Pendencias de Conexão do Operador"));
    EXPECT_EQ(encerramentos, 1);
}

} // namespace
