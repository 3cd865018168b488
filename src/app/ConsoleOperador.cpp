/*
 * Controls the operator console: it picks a PABX connection from the campaign's connection rows,
 * connects and logs the agent in, and turns agent events into a screen mode with a running seconds
 * counter. It also drives the buttons, pauses, busy states, calls and the lead worksheet. Session
 * callbacks set in the constructor feed the Ao* handlers. The status timer calls
 * setModoTelaSegundos once per tick, and that method also retries failed connections and frees
 * agents left in after-call work. FDesconexaoSolicitada is shared by every action that closes the
 * session and by AoDesconectar, which reads it to tell an intended close from a dropped one. Each
 * state change ends in Alterado, which redraws the view when one is set.
 */
#include "app/ConsoleOperador.h"

#include "data/dialer/DaoListaRestritiva.h"
#include "data/leads/DaoLockPlan.h"
#include "data/PoolDatabase.h"
#include "data/users/DaoConfGrupoUsuario.h"
#include "foundation/Funcoes.h"
#include "foundation/Log.h"
#include "foundation/Prompter.h"

#include <QCoreApplication>
#include <QSysInfo>

#include <stdexcept>
#include <utility>

namespace {

// Exception text is read as UTF-8 so accented messages reach the log and prompts intact.
QString MensagemDe(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

using M = TModoTelaTelefonia;
using S = TStatusUsuarioOperador;

// Intervals given in milliseconds are timer periods. Those given in seconds are compared against
// the mode's second counter, which advances once per MsStatus tick.
constexpr int MsAutoLogarInicio = 500;
constexpr int MsStatus = 1000;
constexpr int MsStatusAviso = 500;
constexpr int SegTentForaHorarioPadrao = 30;
constexpr int SegAtualizarLivre = 45;
constexpr int SegReconectar = 20;
constexpr int SegVoltarLivre = 5;

// Zero is excluded, so the counter's reset to 0 on every mode change never fires a periodic
// action. With passo 20, the values 20, 40 and 60 match, while 0 and 25 do not.
bool isMultiploPositivo(qint64 valor, int passo)
{
    return valor > 0 && valor % passo == 0;
}

// Without a connection of its own the console, its call rows and the
// worksheets it opens work on the pool's default connection.
TDataModuleConexao *ConexaoOuPadrao(TDataModuleConexao *Conexao)
{
    // An explicit connection is always kept. A null one stays null only when no pool exists.
    if (Conexao || !objPoolDatabase)
        return Conexao;
    return objPoolDatabase->getDataModuleDefault();
}

} // namespace

// mttStatusOperador has no fixed text because ExibirStatusOperador takes the text from the agent's
// last event. The final return covers values outside the enum.
QString DescModoTela(TModoTelaTelefonia modo)
{
    switch (modo) {
    case M::mttNenhum: return QStringLiteral("-");
    case M::mttDeslogado: return QStringLiteral("Deslogado");
    case M::mttErroConexao: return QStringLiteral("Falha Conexão");
    case M::mttForaHorario: return QStringLiteral("Fora de Horário");
    case M::mttConectando: return QStringLiteral("Conectando...");
    case M::mttLogando: return QStringLiteral("Logando...");
    case M::mttAbrindoSoftPhone: return QStringLiteral("Abrindo Softphone");
    case M::mttRegistrandoSoftPhone: return QStringLiteral("Registrando Softphone");
    case M::mttStatusOperador: return {};
    }
    return {};
}

// The default environment ties the console to the host, the OS user, the application version and
// the data-access classes. Callbacks left unset are checked before each use.
TAmbienteConsole TAmbienteConsole::Padrao()
{
    TAmbienteConsole a;
    a.HostName = QSysInfo::machineHostName();
    a.OSUser = TFuncoes::getUsuarioLogado();
    a.Versao = QCoreApplication::applicationVersion();
    a.LiberarPlanilhasUsuario = [](qint64 idUsuario) { TDaoLockPlan().LiberarPlanilhasUsuario(int(idUsuario)); };
    a.LerConfGrupo = [](qint64 idGrupoUsuario) { return TDaoConfGrupoUsuario::Ler(nullptr, idGrupoUsuario); };
    // An empty optional means the number is on no restrictive list. Otherwise the optional holds
    // the description of the list entry.
    a.ConsultarListaRestritiva = [](qint64 idCampanha, const QString &DDD, const QString &Telefone,
                                    bool TodasListas) -> std::optional<QString> {
        QString descricao;
        if (TDaoListaRestritiva().Consultar(idCampanha, DDD, Telefone, TodasListas, &descricao))
            return descricao;
        return std::nullopt;
    };
    return a;
}

// ---------------------------------------------------------------- construction

TConsoleOperador::TConsoleOperador(qint64 idUsuario, qint64 idCampanha, TInterfacePabx &Sessao, TRelogio &Relogio,
                                   TAmbienteConsole Ambiente, TDataModuleConexao *Conexao)
    : FIdUsuario(idUsuario), FIdCampanha(idCampanha), FSessao(Sessao), FAmbiente(std::move(Ambiente)),
      FConexao(ConexaoOuPadrao(Conexao)), oDaoConexaoTelefonia(std::make_unique<TDaoConexaoTelefonia>(FConexao)),
      oDaoConexaoBotoes(std::make_unique<TDaoConexaoTelefonia>(FConexao)),
      oDaoPausaCampanha(std::make_unique<TDaoPausaCampanha>(FConexao)),
      oDaoOperPausado(std::make_unique<TDaoPausaCampanha>(FConexao)), tmrStatus(Relogio.CriarTemporizador(true)),
      tmrStatusAviso(Relogio.CriarTemporizador(false)), tmrAutoLogar(Relogio.CriarTemporizador(false)),
      FLigacoes(FConexao), FPlanilha(idUsuario, FConexao, FAmbiente.Planilha)
{
    // Each status tick adds one second to the counter. The warning timer only ends the blink
    // started by Piscar. The auto-login timer connects through the DID of the current connection
    // row.
    tmrStatus->OnDisparo = [this] { setModoTelaSegundos(FModoTelaSegundos + 1); };
    tmrStatusAviso->OnDisparo = [this] {
        FPiscando = false;
        Alterado();
    };
    tmrAutoLogar->OnDisparo = [this] { doConectarTelefonia(oDaoConexaoTelefonia->id_DID); };

    // Session events are routed to the handlers below. A logout result unregisters the softphone
    // and marks the close as requested, so that AoDesconectar treats it as intended rather than as
    // a failure.
    FSessao.OnSocketConnect = [this](TInterfacePabx &) { AoConectar(); };
    FSessao.OnSocketDisconnect = [this](TInterfacePabx &) { AoDesconectar(); };
    FSessao.OnSocketError = [this](TInterfacePabx &) { AoFalharConexao(); };
    FSessao.OnConexaoAceita = [this](TInterfacePabx &, const QString &) { doLogar(); };
    FSessao.OnResultLogar = [this](TInterfacePabx &, const TRecResultLogar &r) { AoResultLogar(r); };
    FSessao.OnResultDeslogar = [this](TInterfacePabx &s, const TRecResultDeslogar &) {
        DesregistrarSoftphone();
        FDesconexaoSolicitada = true;
        s.Desconectar();
    };
    FSessao.OnEventoUsuario = [this](TInterfacePabx &, const TRecEventoUsuario &r) { AoEventoUsuario(r); };
    FSessao.OnPrepararReceberChamada = [this](TInterfacePabx &, const TRecPrepararReceberChamada &r) {
        AoPrepararReceberChamada(r);
    };
    // Failed dial responses are ignored. The call becomes the one in progress only when
    // RegistrarDiscagem returns a positive telephone id, but the dialing notification is sent in
    // every successful case.
    FSessao.OnRespFazerChamada = [this](TInterfacePabx &, const TRecRespFazerChamada &r) {
        if (!r.Sucesso)
            return;
        const qint64 idTelefone = FLigacoes.RegistrarDiscagem(r);
        if (idTelefone > 0)
            FLigacaoEmCurso = IdNumerico(r.idDiscagem);
        FEventosCTI.NotificarDiscando(idTelefone, r);
    };
    FSessao.OnDestinoRingando = [this](TInterfacePabx &, const TRecDestinoRingando &r) {
        FLigacoes.RegistrarRingBack(r);
        FEventosCTI.NotificarRingando(r);
    };
    FSessao.OnAvisoInicioPreGravacao = [this](TInterfacePabx &, const TRecAvisoInicioGravacao &r) {
        FLigacoes.RegistrarGravacao(r, true);
    };
    FSessao.OnAvisoInicioGravacao = [this](TInterfacePabx &, const TRecAvisoInicioGravacao &r) {
        FLigacoes.RegistrarGravacao(r, false);
    };
    FSessao.OnAtendimentoDerivacao = [this](TInterfacePabx &, const TRecAtendimentoDerivacao &r) {
        AoAtendimentoDerivacao(r);
    };
    FSessao.OnFimChamada = [this](TInterfacePabx &, const TRecFimChamada &r) { AoFimChamada(r); };
    // The console starts in mttNenhum, with the status timer stopped and no status time shown.
    setModoTela(M::mttNenhum);
}

TConsoleOperador::~TConsoleOperador()
{
    // The session may outlive the console: its events must not reach it any more.
    FSessao.OnSocketConnect = nullptr;
    FSessao.OnSocketDisconnect = nullptr;
    FSessao.OnSocketError = nullptr;
    FSessao.OnConexaoAceita = nullptr;
    FSessao.OnResultLogar = nullptr;
    FSessao.OnResultDeslogar = nullptr;
    FSessao.OnEventoUsuario = nullptr;
    FSessao.OnPrepararReceberChamada = nullptr;
    FSessao.OnRespFazerChamada = nullptr;
    FSessao.OnDestinoRingando = nullptr;
    FSessao.OnAvisoInicioPreGravacao = nullptr;
    FSessao.OnAvisoInicioGravacao = nullptr;
    FSessao.OnAtendimentoDerivacao = nullptr;
    FSessao.OnFimChamada = nullptr;
}

// Setting or clearing the view redraws at once, so a new view shows the current state.
void TConsoleOperador::setVisao(TConsoleOperadorVisao *Visao)
{
    FVisao = Visao;
    Alterado();
}

// Passing false shows the summary and clears the session ID to -1 before the connection rows are
// read. Deslogado is set only afterwards, so the refresh still sees the mode as none.
void TConsoleOperador::Iniciar()
{
    ArranjarBotoesDeslogado(false);
    // While the mode is still "none" the refresh only arms tmrAutoLogar.
    doAtualizarConexoesTelefonia();
    setModoTela(M::mttDeslogado);
}

// ---------------------------------------------------------------- connection

void TConsoleOperador::doAtualizarConexoesTelefonia()
{
    // The buttons use their own copy of the connection rows. Locating a dial type there does not
    // move the row that login uses. Each tag is the DID of the row with that dial type, or 0, and
    // a button is enabled only when its tag is positive.
    oDaoConexaoBotoes->Selecionar(FIdCampanha, FIdUsuario);
    FBotoes.TagManual = oDaoConexaoBotoes->isLocalizaTipoDiscagem(TRegTipoDiscagem::tdManual)
        ? oDaoConexaoBotoes->id_DID
        : 0;
    FBotoes.TagPreditivo = oDaoConexaoBotoes->isLocalizaTipoDiscagem(TRegTipoDiscagem::tdPreditivo)
        ? oDaoConexaoBotoes->id_DID
        : 0;
    FBotoes.Manual.Habilitado = FBotoes.TagManual > 0;
    FBotoes.Preditivo.Habilitado = FBotoes.TagPreditivo > 0;

    // A connection is skipped only when the session already has a DID (1 or more) found in the
    // rows and is logged in. For example, session ID 7, present and logged in, only rereads the
    // group configuration.
    bool conectar = true;
    oDaoConexaoTelefonia->Selecionar(FIdCampanha, FIdUsuario);
    if (FSessao.getID() >= 1 && oDaoConexaoTelefonia->isLocalizaDID(FSessao.getID()))
        conectar = !isLogado();

    // With no rows, the operator is asked again and again. Declining closes the application when a
    // callback exists and stops here. Accepting reselects the rows and forces a connection.
    while (oDaoConexaoTelefonia->RecordCount() == 0) {
        const bool tentarNovamente = objPrompter().Pergunta(
            QStringLiteral("Alguns parametros podem estar faltando para o operador/grupo: \r\n\r\n- Verifique se o "
                           "operador esta vinculado a uma campanha;\r\n- Verifique se o operador esta vinculado a um "
                           "grupo;\r\n- Verifique se o grupo possui DAC/PABX associado."),
            QStringLiteral("Pendencias de Conexão do Operador"));
        if (!tentarNovamente) {
            if (FAmbiente.EncerrarAplicacao)
                FAmbiente.EncerrarAplicacao();
            Alterado();
            return;
        }
        oDaoConexaoTelefonia->Selecionar(FIdCampanha, FIdUsuario);
        conectar = true;
    }

    if (!conectar) {
        LerConfGrupo(oDaoConexaoTelefonia->id_GrupoUsuario);
        Alterado();
        return;
    }
    // The first row wins. The session takes its DID, the group configuration is read for that row,
    // and an empty extension is filled from the user.
    oDaoConexaoTelefonia->First();
    FSessao.setID(int(oDaoConexaoTelefonia->id_DID));
    LerConfGrupo(oDaoConexaoTelefonia->id_GrupoUsuario);
    if (oDaoConexaoTelefonia->usu_Ramal.isEmpty())
        oDaoConexaoTelefonia->AplicarRamalUsuario();
    // While the mode is still none, connecting is deferred 500 ms instead of done inline.
    if (FModoTela != M::mttNenhum)
        doConectarTelefonia(oDaoConexaoTelefonia->id_DID);
    else
        tmrAutoLogar->Iniciar(MsAutoLogarInicio);
    Alterado();
}

// An unknown DID triggers a full refresh, which may itself connect. Inside working hours, a
// session already open to the same IP and port only logs in again. Outside hours, the retry
// repeats while the counter stays below the limit. Setting mttForaHorario again keeps the counter,
// so the counter grows across retries. A row with hr_Seg_TentForaHorario 0 retries every 30 s.
void TConsoleOperador::doConectarTelefonia(qint64 idDID)
{
    if (!oDaoConexaoTelefonia->isLocalizaDID(idDID)) {
        doAtualizarConexoesTelefonia();
        return;
    }
    TDaoConexaoTelefonia &c = *oDaoConexaoTelefonia;
    if (c.isUsuarioDentroHorario()) {
        FSessao.setID(int(idDID));
        if (FSessao.isConectado() && FSessao.getEnderecoIP() == c.pbx_IP && FSessao.getPorta() == c.pbx_Porta) {
            doLogar();
            return;
        }
        setModoTela(M::mttConectando);
        // Replacing an open connection ends it on purpose.
        FDesconexaoSolicitada = FSessao.isConectado();
        FSessao.Conectar(int(idDID), c.pbx_IP, c.pbx_Porta);
        return;
    }
    doDesconectarTelefonia();
    setModoTela(M::mttForaHorario);
    if (FModoTelaSegundos < SegLimiteForaHorario) {
        const int tentativa = c.hr_Seg_TentForaHorario > 0 ? c.hr_Seg_TentForaHorario : SegTentForaHorarioPadrao;
        tmrAutoLogar->Iniciar(tentativa * 1000);
    } else {
        setModoTela(M::mttDeslogado);
    }
}

void TConsoleOperador::doLogar()
{
    TDaoConexaoTelefonia &c = *oDaoConexaoTelefonia;
    // Logging in needs the session's DID among the rows. Otherwise the operator is told, any
    // connection is closed and the mode returns to Deslogado.
    if (!c.isLocalizaDID(FSessao.getID())) {
        objPrompter().Informacao(QStringLiteral("Selecione a opção de conexão."), QStringLiteral("Logar"));
        doDesconectarTelefonia();
        setModoTela(M::mttDeslogado);
        return;
    }
    setModoTela(M::mttLogando);
    // Every login field comes from the current connection row, except the host name and the
    // versions, which come from the environment.
    FSessao.Logar(c.usu_Ramal, c.usu_SenhaRamal, c.did_Numero, FAmbiente.HostName, c.usu_Nome, FAmbiente.Versao,
                  FAmbiente.VersaoSP, int(c.id_GrupoUsuario), c.TipoDisc_Desc, true);
}

void TConsoleOperador::doDesconectarTelefonia()
{
    // Logout is sent only over an open session, and the close is flagged for AoDesconectar. The
    // softphone is unregistered in every case.
    if (FSessao.isConectado()) {
        FDesconexaoSolicitada = true;
        FSessao.Deslogar(oDaoConexaoTelefonia->usu_Ramal);
    }
    DesregistrarSoftphone();
}

void TConsoleOperador::AoResultLogar(const TRecResultLogar &r)
{
    // A refused login leaves the mode as it is. On success, any leftover call is ended, the pause
    // menu is reloaded, and the softphone is unregistered before it registers again, using the
    // address the PABX saw.
    if (!r.Sucesso)
        return;
    Desligar();
    CarregarMenuPausas();
    DesregistrarSoftphone();
    if (FAmbiente.RegistrarSoftphone)
        FAmbiente.RegistrarSoftphone(getDadosSoftphone(r.PeerIP));
    Alterado();
}

void TConsoleOperador::CarregarMenuPausas()
{
    const qint64 idGrupo = oDaoConexaoTelefonia->id_GrupoUsuario;
    // Pauses of the operator's group come first. Only when the group has none are the
    // campaign-wide pauses, group 0, used.
    if (oDaoPausaCampanha->Selecionar(FIdCampanha, idGrupo, boFalse, boTrue) == 0)
        oDaoPausaCampanha->Selecionar(FIdCampanha, 0, boFalse, boTrue);
    FMenuPausas = oDaoPausaCampanha->getItensMenu();
}

void TConsoleOperador::LerConfGrupo(qint64 idGrupoUsuario)
{
    // Without a reader, the configuration keeps its defaults and carries only the group id.
    if (FAmbiente.LerConfGrupo) {
        FConfGrupo = FAmbiente.LerConfGrupo(idGrupoUsuario);
    } else {
        FConfGrupo = TConfGrupoUsuario();
        FConfGrupo.idGrupoUsuario = idGrupoUsuario;
    }
}

void TConsoleOperador::LiberarLocks()
{
    // The locks are kept while a worksheet is open, so the lead in use stays held by this
    // operator.
    if (!isPlanilhaAberta() && FAmbiente.LiberarPlanilhasUsuario)
        FAmbiente.LiberarPlanilhasUsuario(FIdUsuario);
}

// The PABX's own SIP server, port 5060, the operator's extension and its
// password; "Meu IP" is the address the PABX saw, so no address probe.
TDadosConexaoSoftphone TConsoleOperador::getDadosSoftphone(const QString &PeerIP) const
{
    TDadosConexaoSoftphone d;
    d.Servidor = oDaoConexaoTelefonia->pbx_IP;
    d.Porta = QStringLiteral("5060");
    d.Usuario = oDaoConexaoTelefonia->usu_Ramal;
    d.Senha = oDaoConexaoTelefonia->usu_SenhaRamal;
    d.MeuIP = PeerIP;
    d.CapturarMeuIPAutomatico = false;
    return d;
}

void TConsoleOperador::AoFalharRegistroSoftphone()
{
    // Closing the session is flagged as requested. AoDesconectar then moves a logged-in agent to
    // Deslogado instead of starting the error retry.
    if (!FSessao.isConectado())
        return;
    FDesconexaoSolicitada = true;
    FSessao.Desconectar();
}

void TConsoleOperador::DesregistrarSoftphone()
{
    if (FAmbiente.DesregistrarSoftphone)
        FAmbiente.DesregistrarSoftphone();
}

// ---------------------------------------------------------------- session events

void TConsoleOperador::AoConectar()
{
    // A new connection starts unflagged and frees locks left by an earlier session.
    FDesconexaoSolicitada = false;
    LiberarLocks();
}

void TConsoleOperador::AoDesconectar()
{
    // A connection the console closed or replaced itself changes neither the
    // mode nor the DID it is connecting through; only the agent state of a
    // connection logged out on purpose gives way to "Deslogado". A connection
    // the PABX dropped while the operator was connecting or logged in is a
    // failure like any other: it is retried.
    const bool solicitada = std::exchange(FDesconexaoSolicitada, false);
    if (solicitada) {
        if (FModoTela == M::mttStatusOperador)
            setModoTela(M::mttDeslogado);
    } else if (FModoTela == M::mttConectando || FModoTela == M::mttLogando || FModoTela == M::mttStatusOperador) {
        setModoTela(M::mttErroConexao);
    } else if (FModoTela != M::mttErroConexao && FModoTela != M::mttForaHorario) {
        setModoTela(M::mttDeslogado);
    }
    // Whatever the cause, a call the PABX can no longer end is closed locally, the softphone is
    // dropped and the locks are freed.
    EncerrarLigacaoSemPabx();
    DesregistrarSoftphone();
    LiberarLocks();
}

void TConsoleOperador::AoFalharConexao()
{
    // A socket error is always an error mode, whether or not a close was requested.
    FDesconexaoSolicitada = false;
    setModoTela(M::mttErroConexao);
    EncerrarLigacaoSemPabx();
    DesregistrarSoftphone();
    LiberarLocks();
}

void TConsoleOperador::EncerrarLigacaoSemPabx()
{
    // The id is cleared before the call is recorded, so each call is closed locally at most once,
    // even when recording throws. The end notification carries only the dial id. Failures are
    // logged, not raised.
    const qint64 idLigacao = std::exchange(FLigacaoEmCurso, 0);
    if (idLigacao <= 0)
        return;
    try {
        const TFimLigacaoConsole fim = FLigacoes.RegistrarFimSemPabx(idLigacao);
        TRecFimChamada r;
        r.idDiscagem = QString::number(idLigacao);
        FEventosCTI.NotificarFimChamada(fim.idTelefone, fim.idStatusLigacao, TFuncoes::NomeNormalCase(fim.StatusDesc),
                                        r);
    } catch (const std::exception &e) {
        objLog.AdicionarErro(MensagemDe(e), QStringLiteral("TConsoleOperador.EncerrarLigacaoSemPabx"),
                             QStringLiteral("Ligação: %1").arg(idLigacao));
    }
}

void TConsoleOperador::AoPrepararReceberChamada(const TRecPrepararReceberChamada &r)
{
    // Incoming call preparation is always accepted, with the extension of the current row.
    FSessao.RespPrepararReceberChamada(r.idMakeCall, oDaoConexaoTelefonia->usu_Ramal, true,
                                       QStringLiteral("Operador pronto."));
}

// ---------------------------------------------------------------- operator actions

void TConsoleOperador::btnLogarClick(qint64 Tag)
{
    // The button is ignored while a worksheet is open or the agent is paused. Otherwise it toggles
    // between logout and connecting through the DID in Tag.
    if (isPlanilhaAberta() || FSessao.getDadosLogado().Pausado)
        return;
    if (isLogado())
        doDesconectarTelefonia();
    else
        doConectarTelefonia(Tag);
    Alterado();
}

bool TConsoleOperador::btnPausarClick()
{
    // The method returns true only when the caller should show the pause menu. While paused, the
    // button ends the pause instead, and only if the pause rules allow it.
    if (FSessao.getDadosLogado().Pausado) {
        // The button is disabled while the rules forbid ending the pause.
        if (FBotoes.Pausar.Habilitado)
            FSessao.Despausar(oDaoConexaoTelefonia->usu_Ramal);
        return false;
    }
    if (FMenuPausas.isEmpty()) {
        objPrompter().Informacao(QStringLiteral("Nenhuma pausa foi cadastrada."), QStringLiteral("Pausar"));
        return false;
    }
    return true;
}

void TConsoleOperador::doPausar(qint64 idPausaCampanha)
{
    if (!isLogado()) {
        objPrompter().Informacao(QStringLiteral("Usuário não esta conectado."), QStringLiteral("Pausar"));
        return;
    }
    // The chosen pause must be in the rows CarregarMenuPausas selected. The extension is sent both
    // as the agent and as the requester.
    if (!oDaoPausaCampanha->isLocalizarPausaCampanha(idPausaCampanha)) {
        objPrompter().Informacao(QStringLiteral("Selecione a pausa"), QStringLiteral(" Pausar"));
        return;
    }
    const TDaoPausaCampanha &p = *oDaoPausaCampanha;
    const QString ramal = oDaoConexaoTelefonia->usu_Ramal;
    FSessao.Pausar(ramal, int(p.id_Pausa), RegTipoPausaToID(p.id_TipoPausa).toInt(), p.psa_Desc, ramal);
}

void TConsoleOperador::btnPesquisarClick()
{
    // The button toggles: a busy agent is freed, otherwise the agent goes busy for a search. The
    // search screen itself opens when the busy event arrives in ExibirStatusOperador.
    if (isPlanilhaAberta())
        return;
    if (FSessao.getDadosLogado().Ocupado)
        doVoltarLivre();
    else
        doOcupado(TRegStaOcupado::stoPesqLead);
}

void TConsoleOperador::btnNovaPlanClick()
{
    // A new lead is refused while a worksheet is open or the agent is already busy.
    if (isPlanilhaAberta() || FSessao.getDadosLogado().Ocupado)
        return;
    doOcupado(TRegStaOcupado::stoNovoLead);
}

void TConsoleOperador::doOcupado(TRegStaOcupado Motivo)
{
    // stoNenhum has no status code to send, so it is rejected before the login check.
    if (Motivo == TRegStaOcupado::stoNenhum) {
        objPrompter().Informacao(QStringLiteral("Código do status de ocupado não definido. Verifique."),
                                 QStringLiteral("Ocupado"));
        return;
    }
    if (!isLogado()) {
        objPrompter().Informacao(QStringLiteral("Usuário não esta conectado."), ToDesc(Motivo));
        return;
    }
    FSessao.setOperadorOcupado(oDaoConexaoTelefonia->usu_Ramal, RegStaOcupadoToID(Motivo).toInt(), ToDesc(Motivo));
}

void TConsoleOperador::doVoltarLivre()
{
    // A logged-out operator only gets the summary back. A busy agent leaves the busy state. Any
    // other agent ends after-call work.
    if (!isLogado()) {
        ExibirResumo();
        Alterado();
        return;
    }
    const QString ramal = oDaoConexaoTelefonia->usu_Ramal;
    if (FSessao.getDadosLogado().Ocupado)
        FSessao.SairOcupado(ramal);
    else
        FSessao.FinalizarClerical(ramal);
}

void TConsoleOperador::Desligar()
{
    // Manual or personal-agenda dialing is aborted by its make-call id, since no answered call
    // exists yet. Any other state hangs up the extension.
    if (!FSessao.isConectado())
        return;
    const TRecEventoUsuario ultimo = FSessao.getDadosLogado().UltimoEventoUsuario;
    if (ultimo.StatusCod == S::suoDiscandoAvulsa || ultimo.StatusCod == S::suoDiscandoAgendaPessoal)
        FSessao.AbortarSaida(ultimo.idMakeCall);
    else
        FSessao.DesligarChamada(oDaoConexaoTelefonia->usu_Ramal);
}

bool TConsoleOperador::doFechar()
{
    // Closing is refused while a lead is open. The flag is set again because logout only sets it
    // when the session is connected. A true result lets the caller exit.
    if (isPlanilhaAberta()) {
        objPrompter().Aviso(QStringLiteral("Feche o lead aberto para encerrar o sistema!"), QStringLiteral("Sair"));
        return false;
    }
    doDesconectarTelefonia();
    FDesconexaoSolicitada = true;
    FSessao.Desconectar();
    return true;
}

void TConsoleOperador::setCanalPressionado(TCanalAtendimento Canal, bool Pressionado)
{
    // Removing before appending keeps each channel in the list at most once.
    FCanaisPressionados.removeAll(Canal);
    if (Pressionado)
        FCanaisPressionados.append(Canal);
    Alterado();
}

TPaginasConsole TConsoleOperador::getPaginas() const
{
    // The worksheet hides the search, and both hide the call summary. The message channels show
    // independently of the rest.
    TPaginasConsole p;
    p.Planilha = isPlanilhaAberta();
    p.Pesquisa = FPesquisaAberta && !p.Planilha;
    p.Resumo = FCanaisPressionados.contains(TCanalAtendimento::caLigacoes) && !FPesquisaAberta && !p.Planilha;
    p.WhatsApp = FCanaisPressionados.contains(TCanalAtendimento::caWhatsapp);
    p.WebChat = FCanaisPressionados.contains(TCanalAtendimento::caWebChat);
    p.CaixaEntrada = FCanaisPressionados.contains(TCanalAtendimento::caEmails);
    return p;
}

// ---------------------------------------------------------------- screen

void TConsoleOperador::setModoTela(TModoTelaTelefonia Modo)
{
    // mttNenhum resets silently, without a blink or timer. mttStatusOperador always redraws from
    // the last event, even when the mode is unchanged. Any other repeated mode changes nothing,
    // except mttForaHorario, which blinks and keeps its counter.
    if (Modo == M::mttNenhum) {
        tmrStatus->Parar();
        FModoTela = Modo;
        FModoTelaSegundos = 0;
        FTextoStatus = DescModoTela(Modo);
        FTextoTempo.clear();
        FTempoAtrasado = false;
        Alterado();
        return;
    }
    if (Modo == M::mttStatusOperador) {
        FModoTela = Modo;
        ExibirStatusOperador();
        return;
    }
    if (Modo == FModoTela) {
        if (Modo == M::mttForaHorario)
            Piscar();
        return;
    }
    // A real mode change blinks and restarts the counter at 0. The buttons are arranged as while
    // logging in for the connecting, login and softphone modes.
    tmrStatus->Parar();
    Piscar();
    FModoTela = Modo;
    FTextoStatus = DescModoTela(Modo);
    ArranjarBotoesDeslogado(Modo == M::mttConectando || Modo == M::mttLogando || Modo == M::mttAbrindoSoftPhone
                            || Modo == M::mttRegistrandoSoftPhone);
    setModoTelaSegundos(0);
    tmrStatus->Iniciar(MsStatus);
}

void TConsoleOperador::ExibirStatusOperador()
{
    const TRecEventoUsuario evento = FSessao.getDadosLogado().UltimoEventoUsuario;
    const TStatusUsuarioOperador status = evento.StatusCod;
    Piscar();
    tmrStatus->Parar();

    // Only pause and busy change how the buttons and text are drawn. Free and logged-out events
    // also bring back the summary.
    const bool pausado = status == S::suoPausa;
    const bool ocupado = status == S::suoOcupado;
    // The pause's rules are read before the time is drawn, so that the first
    // second of a pause already shows its countdown.
    if (pausado) {
        ExibirResumo();
        const qint64 codigo = IdNumerico(evento.PausaCodigo);
        // Selecting the current pause into oDaoOperPausado is what lets setModoTelaSegundos apply
        // its rules. When no row is found, the event is logged and the time counts up plainly.
        if (oDaoOperPausado->Selecionar(0, codigo, FIdCampanha) == 0)
            objLog.AdicionarInfo(QStringLiteral("Foi inserida uma pausa para o operador que não pertence mais a "
                                                "esta campanha."),
                                 QStringLiteral("TConsoleOperador.setModoTela"),
                                 QStringLiteral("EventoUsuario.PausaCodigo: ") + evento.PausaCodigo);
    }
    if (isLogado())
        ArranjarBotoesLogado(pausado, ocupado);
    else
        ArranjarBotoesDeslogado(false);
    FTextoStatus = pausado || ocupado ? evento.StatusSubDesc : evento.StatusDesc;
    // Milliseconds are rounded to the nearest second. 1499 ms shows 1 s and 1500 ms shows 2 s.
    setModoTelaSegundos((qint64(evento.TempoStatus) + 500) / 1000);
    tmrStatus->Iniciar(MsStatus);

    if (ocupado) {
        // Search opens only if it is not already open. A new lead opens on every busy event with
        // that code.
        if (evento.CodOcupado == RegStaOcupadoToID(TRegStaOcupado::stoPesqLead)) {
            if (!FPesquisaAberta)
                AbrirPesquisa();
        } else if (evento.CodOcupado == RegStaOcupadoToID(TRegStaOcupado::stoNovoLead)) {
            AbrirNovoLead();
        }
    } else if (status == S::suoLivre || status == S::suoDeslogado) {
        ExibirResumo();
        // A free event also rereads the connection rows, which may reconnect through another DID.
        if (status == S::suoLivre)
            doAtualizarConexoesTelefonia();
    }
    Alterado();
}

void TConsoleOperador::setModoTelaSegundos(qint64 Segundos)
{
    FModoTelaSegundos = Segundos;
    FTempoAtrasado = false;
    qint64 exibido = Segundos;
    const TRecDadosLogado dados = FSessao.getDadosLogado();
    // Pause rules apply only when the session's pause code matches the selected pause row. They
    // set the overdue flag, whether the pause may end, and the seconds shown. A free, logged-in
    // agent instead rereads its connections every 45 s.
    if (dados.Pausado && oDaoOperPausado->RecordCount() > 0
        && IdNumerico(dados.CodPausa) == oDaoOperPausado->id_Pausa) {
        const TSituacaoPausa situacao = AvaliarPausa(TRegrasPausa::De(*oDaoOperPausado), Segundos);
        FTempoAtrasado = situacao.Atrasada;
        FBotoes.Pausar.Habilitado = situacao.PodeDespausar;
        exibido = situacao.SegundosExibidos;
    } else if (dados.Logado && getStatus() == S::suoLivre && isMultiploPositivo(Segundos, SegAtualizarLivre)) {
        doAtualizarConexoesTelefonia();
    }
    FTextoTempo = TFuncoes::FormatarSegundos(exibido, true);
    Alterado();

    // The displayed seconds drive the retries. In the error mode they equal the counter, so a
    // reconnect happens at 20, 40 and 60 s while the summary is visible. A new mode resets the
    // counter.
    if (FModoTela == M::mttErroConexao && isResumoVisivel() && isMultiploPositivo(exibido, SegReconectar)) {
        doConectarTelefonia(oDaoConexaoTelefonia->id_DID);
        return;
    }
    // After-call work ends by itself every 5 s shown, but only while the summary is visible.
    if (FModoTela == M::mttStatusOperador && getStatus() == S::suoClerical && isResumoVisivel()
        && isMultiploPositivo(exibido, SegVoltarLivre))
        doVoltarLivre();
}

void TConsoleOperador::ArranjarBotoesDeslogado(bool Logando)
{
    // Outside a login, the summary is shown unless a worksheet is open, and the session ID goes to
    // -1.
    if (!Logando && !isPlanilhaAberta())
        ExibirResumo();
    if (!Logando)
        FSessao.setID(-1);
    const TRegTipoDiscagem tipo = getTipoDiscagemAtual();
    // In each pair, the first value follows !Logando and a positive tag. The second follows
    // Logando and the current dial type. Pause, search and new lead are reset.
    FBotoes.Preditivo = {!Logando && FBotoes.TagPreditivo > 0, Logando && tipo == TRegTipoDiscagem::tdPreditivo};
    FBotoes.Manual = {!Logando && FBotoes.TagManual > 0, Logando && tipo == TRegTipoDiscagem::tdManual};
    FBotoes.Pausar = {};
    FBotoes.Pesquisar = {};
    FBotoes.NovaPlan = {};
    FBotoes.Sair = {!Logando, false};
}

void TConsoleOperador::ArranjarBotoesLogado(bool Pausado, bool Ocupado)
{
    const bool livre = getStatus() == S::suoLivre;
    const TRegTipoDiscagem tipo = getTipoDiscagemAtual();
    // Search and new lead count as active either by the busy code or by the origin of the open
    // worksheet.
    const QString codOcupado = Ocupado ? FSessao.getDadosLogado().UltimoEventoUsuario.CodOcupado : QString();
    const auto origemAberta = [this](TOrigemExibicaoPlan origem) {
        return FPlanilha.isAberta() && FPlanilha.getAberta()->getOrigemExibicaoPlan() == origem;
    };
    const bool pesquisando =
        codOcupado == RegStaOcupadoToID(TRegStaOcupado::stoPesqLead) || origemAberta(TOrigemExibicaoPlan::oepPesquisa);
    const bool novoLead =
        codOcupado == RegStaOcupadoToID(TRegStaOcupado::stoNovoLead) || origemAberta(TOrigemExibicaoPlan::oepNovaPlan);
    FBotoes.Preditivo = {livre, tipo == TRegTipoDiscagem::tdPreditivo};
    FBotoes.Manual = {livre, tipo == TRegTipoDiscagem::tdManual};
    FBotoes.Pausar = {true, Pausado};
    FBotoes.NovaPlan = {(livre && FConfGrupo.NovoLeadAtivo) || novoLead, novoLead};
    // A free agent can search on manual dialing, when the group allows it, or when a search is
    // already active. A busy or calling agent can only use an active search.
    FBotoes.Pesquisar = {livre ? tipo == TRegTipoDiscagem::tdManual || FConfGrupo.PermiteAbrirPesquisa || pesquisando
                               : pesquisando,
                         pesquisando};
    FBotoes.Sair = {true, false};
}

void TConsoleOperador::Piscar()
{
    // The warning timer clears the blink after 500 ms and redraws.
    FPiscando = true;
    tmrStatusAviso->Iniciar(MsStatusAviso);
}

void TConsoleOperador::ExibirResumo()
{
    // The summary replaces the search, so the search flag is cleared even without a view.
    FPesquisaAberta = false;
    if (FVisao)
        FVisao->ExibirResumo();
}

// The search and the new-lead dialog are what the operator asked for by
// becoming busy: when the window fails to show them, the agent is freed
// again instead of staying busy with nothing on the screen.
void TConsoleOperador::AbrirPesquisa()
{
    // The flag is set before the view is asked, so any redraw the view triggers already sees the
    // search.
    FPesquisaAberta = true;
    if (!ExibirOcupado(TRegStaOcupado::stoPesqLead, [this] { FVisao->AbrirPesquisa(); }))
        FPesquisaAberta = false;
}

void TConsoleOperador::AbrirNovoLead()
{
    ExibirOcupado(TRegStaOcupado::stoNovoLead, [this] { FVisao->AbrirNovoLead(); });
}

bool TConsoleOperador::ExibirOcupado(TRegStaOcupado Motivo, const std::function<void()> &Exibir)
{
    // Without a view, the action counts as shown. An exception is logged and shown, and the agent
    // is freed again.
    try {
        if (FVisao)
            Exibir();
        return true;
    } catch (const std::exception &e) {
        objLog.AdicionarErro(MensagemDe(e), QStringLiteral("TConsoleOperador.ExibirOcupado"), ToDesc(Motivo));
        objPrompter().Erro(MensagemDe(e), ToDesc(Motivo));
        doVoltarLivre();
        return false;
    }
}

void TConsoleOperador::Alterado()
{
    if (FVisao)
        FVisao->Atualizar();
}

bool TConsoleOperador::isPlanilhaAberta() const
{
    return FPlanilha.isAberta();
}

bool TConsoleOperador::isLogado() const
{
    return FSessao.getDadosLogado().Logado;
}

TStatusUsuarioOperador TConsoleOperador::getStatus() const
{
    return FSessao.getDadosLogado().UltimoEventoUsuario.StatusCod;
}

TRegTipoDiscagem TConsoleOperador::getTipoDiscagemAtual() const
{
    // With no connection rows, the dial type is tdNenhum.
    return oDaoConexaoTelefonia->RecordCount() > 0 ? oDaoConexaoTelefonia->id_TipoDiscagem : TRegTipoDiscagem::tdNenhum;
}

TRecDadosConexaoTelefonia TConsoleOperador::getDadosConexao() const
{
    const TDaoConexaoTelefonia &c = *oDaoConexaoTelefonia;
    TRecDadosConexaoTelefonia d;
    // The snapshot joins the session state with the current connection row. The address is the
    // session's last STUN IP.
    d.DadosLogado = FSessao.getDadosLogado();
    d.idUsuario = FIdUsuario;
    d.HostPA = FAmbiente.HostName;
    d.EnderecoIP = FSessao.getLastStunIP();
    d.OSUser = FAmbiente.OSUser;
    d.idGrupoUsuario = c.id_GrupoUsuario;
    d.idCampanha = c.id_Campanha;
    d.RamalUsuario = c.usu_Ramal;
    d.idPabx = c.id_Pabx;
    d.idDID = c.id_DID;
    d.idTipoDiscagem = c.id_TipoDiscagem;
    d.DIDNumero = c.did_Numero;
    d.idRota = c.id_Rota;
    d.RotaNumero = c.rot_Numero;
    return d;
}

// ---------------------------------------------------------------- calls

TStatusUsuarioOperador TConsoleOperador::getStatusAgente() const
{
    // A logged-out session reports suoDeslogado, whatever event came last.
    return isLogado() ? getStatus() : S::suoDeslogado;
}

bool TConsoleOperador::isStatusEmChamada() const
{
    const S status = getStatus();
    // Calling, talking and both kinds of manual dialing count as in a call.
    return status == S::suoChamando || status == S::suoFalando || status == S::suoDiscandoAvulsa
        || status == S::suoDiscandoAgendaPessoal;
}

bool TConsoleOperador::isEmAtendimentoOuDiscando() const
{
    return FModoTela == M::mttStatusOperador && isStatusEmChamada();
}

bool TConsoleOperador::isEmAtendimento() const
{
    return FModoTela == M::mttStatusOperador && getStatus() == S::suoFalando;
}

bool TConsoleOperador::isEmPosChamada() const
{
    return FModoTela == M::mttStatusOperador && getStatus() == S::suoClerical;
}

void TConsoleOperador::AoEventoUsuario(const TRecEventoUsuario &r)
{
    // Free, paused or logged out: the attendance is over and the worksheet
    // closes, unless its automatic tabulation failed.
    const bool fimAtendimento = r.StatusCod == S::suoLivre || r.StatusCod == S::suoPausa || r.StatusCod == S::suoDeslogado;
    // The worksheet closes without choosing a next screen, because the agent's new status already
    // decides what is shown.
    if (fimAtendimento && FPlanilha.isAberta() && FPlanilha.PodeFecharAoEncerrarAtendimento())
        FecharPlanilha(false);
    setModoTela(M::mttStatusOperador);
}

void TConsoleOperador::AoAtendimentoDerivacao(const TRecAtendimentoDerivacao &r)
{
    // Calls unknown to the records are ignored.
    const auto ligacao = FLigacoes.Ler(r.idDiscagem);
    if (!ligacao)
        return;
    const TOperadorAtendimento operador{FIdCampanha, FIdUsuario, FSessao.getLastStunIP()};
    // A call belongs to the attendance of the open lead; a call of another
    // lead is not merged into it. A refused call was answered all the same.
    TPlanilhaAberta *aberta = FPlanilha.getAberta();
    if (aberta && aberta->getIdPlanilha() != ligacao->idPlanilha) {
        objLog.AdicionarErro(QStringLiteral("Ligação %1 do lead %2 entregue com o lead %3 aberto: recusada.")
                                 .arg(ligacao->idLigacao)
                                 .arg(ligacao->idPlanilha)
                                 .arg(aberta->getIdPlanilha()),
                             QStringLiteral("TConsoleOperador.OnAtendimentoDerivacao"), r.idDiscagem);
        FLigacoes.RegistrarAtendimentoRecusado(*ligacao, operador, r);
        return;
    }
    // When no lead is open, this call's lead is locked first and a fresh attendance begins. A lead
    // locked elsewhere refuses the call.
    const bool abrir = aberta == nullptr;
    if (abrir) {
        if (!FPlanilha.Bloquear(ligacao->idPlanilha, ligacao->idLigacao, getPostoBloqueio())) {
            FLigacoes.RegistrarAtendimentoRecusado(*ligacao, operador, r);
            return;
        }
        FAtendimento.Limpar();
    }
    TRecDadosUltimoAtt &att = FAtendimento.getDados();
    // A second call on the same open lead passes the previous derivation id along. If recording
    // throws, only a lock taken by this call is released, and the error propagates.
    qint64 idDerivacao = 0;
    try {
        idDerivacao = FLigacoes.RegistrarAtendimento(*ligacao, IdNumerico(att.idDerivacao), operador, r);
    } catch (...) {
        if (abrir)
            FPlanilha.Liberar(ligacao->idPlanilha);
        throw;
    }
    att.idLigacao = QString::number(ligacao->idLigacao);
    att.TipoDiscagem = ligacao->TipoDiscagem;
    att.idTelefone = QString::number(ligacao->idTelefone);
    att.idPlanilha = QString::number(ligacao->idPlanilha);
    att.idTipoAgenda = ligacao->idTipoAgenda;
    att.idLogDistribuicaoGeral.clear();
    att.Protocolo.clear();
    att.DadosDerivacao = r;
    // idLigacaoRef keeps the first call of the attendance, because it is set only while empty.
    if (att.idLigacaoRef.isEmpty())
        att.idLigacaoRef = att.idLigacao;
    att.idDerivacao = QString::number(idDerivacao);

    FLigacaoEmCurso = ligacao->idLigacao;
    // An open worksheet just takes the new derivation. If a new worksheet cannot be created, the
    // attendance data is cleared.
    if (!abrir)
        aberta->setIdDerivacao(att.idDerivacao);
    else if (!CriarPlanilha(ligacao->idPlanilha, TOrigemExibicaoPlan::oepDerivacao, ligacao->TipoDiscagem,
                            att.idDerivacao))
        FAtendimento.Limpar();
    FEventosCTI.NotificarAtendimento(ligacao->idTelefone, r);
}

void TConsoleOperador::AoFimChamada(const TRecFimChamada &r)
{
    // Only the matching call stops being the call in progress. The end is recorded and notified
    // for any call.
    if (IdNumerico(r.idDiscagem) == FLigacaoEmCurso)
        FLigacaoEmCurso = 0;
    const TFimLigacaoConsole fim = FLigacoes.RegistrarFim(r);
    FEventosCTI.NotificarFimChamada(fim.idTelefone, fim.idStatusLigacao, TFuncoes::NomeNormalCase(fim.StatusDesc), r);
}

TRetornoMsg TConsoleOperador::DiscarAvulsa(qint64 idPlanilha, qint64 idTelefone)
{
    TDiscagemAvulsa::TContexto contexto;
    // Preparation checks the context and fills the command. The PABX is dialed only when the
    // result succeeds, and the message is returned either way.
    contexto.Conectado = FSessao.isConectado() && isLogado();
    contexto.Conexao = getDadosConexao();
    contexto.Conf = FConfGrupo;
    contexto.TipoDiscagemOrigem = FPlanilha.getTipoDiscagemOrigem();
    TComandoDiscarAvulsa comando;
    const TRetornoMsg r = TDiscagemAvulsa(FConexao, FAmbiente.ConsultarListaRestritiva)
                              .Preparar(idPlanilha, idTelefone, contexto, FAtendimento, comando);
    if (r.Resultado)
        FSessao.Discar(comando.idDiscagem, comando.DDD, comando.Telefone, comando.Rota, comando.Grupo, QString(),
                       comando.UsuarioDerivar, TTipoConsultaProconDiscar::cpDefaultServidor,
                       comando.MsNaoAtendeDiscando, comando.MsNaoAtendeChamando);
    return r;
}

QDateTime TConsoleOperador::getCalcDataHoraAgenda(int incDias, int incHoras, int incMinutos, bool ManterDentroHorario,
                                                  bool RetornarZeroQuandoNaoCalculado)
{
    // Kept for the callers; the result does not depend on it.
    (void)ManterDentroHorario;
    // No positive increment leaves nothing to calculate. The result is then null or the database's
    // current time, as requested.
    if (incDias <= 0 && incHoras <= 0 && incMinutos <= 0)
        return RetornarZeroQuandoNaoCalculado ? QDateTime() : oDaoConexaoTelefonia->getDataHoraBanco();
    // For example, incDias 1 and incHoras 2 add 86400 + 7200 = 93600 seconds to the database time.
    QDateTime resultado = oDaoConexaoTelefonia->getDataHoraBanco()
                              .addSecs(qint64(incDias) * 24 * 3600 + qint64(incHoras) * 3600 + qint64(incMinutos) * 60);
    if (oDaoConexaoTelefonia->RecordCount() == 0)
        return resultado;
    // When the campaign end is invalid or before the result, the result moves on by the seconds to
    // the next interval. With no rows, no adjustment is made.
    const QDateTime fim = oDaoConexaoTelefonia->getCamp_DataHoraFim();
    if (!fim.isValid() || fim < resultado)
        resultado = resultado.addSecs(oDaoConexaoTelefonia->getSegundosProximoIntervalo());
    return resultado;
}

// ---------------------------------------------------------------- worksheet

bool TConsoleOperador::doAbrirPlanilha(qint64 idPlanilha, qint64 idLigacao, TOrigemExibicaoPlan Origem,
                                       TRegTipoDiscagem TipoDiscagemOrigem, const QString &idDerivacao)
{
    // The lead is locked before the worksheet is built, and a failed lock opens nothing.
    if (!FPlanilha.Bloquear(idPlanilha, idLigacao, getPostoBloqueio()))
        return false;
    return CriarPlanilha(idPlanilha, Origem, TipoDiscagemOrigem, idDerivacao);
}

TContextoPlanilha TConsoleOperador::getContextoPlanilha(qint64 idPlanilha, TOrigemExibicaoPlan Origem,
                                                        TRegTipoDiscagem TipoDiscagemOrigem) const
{
    TContextoPlanilha contexto;
    contexto.Conexao = FConexao;
    // The worksheet calls back into this console as its services.
    contexto.Servicos = const_cast<TConsoleOperador *>(this);
    contexto.idPlanilha = idPlanilha;
    contexto.Origem = Origem;
    contexto.TipoDiscagemOrigem = TipoDiscagemOrigem;
    contexto.idUsuario = FIdUsuario;
    contexto.idCampanha = FIdCampanha;
    contexto.Conf = FConfGrupo;
    return contexto;
}

void TConsoleOperador::doConcluirNovoLead(qint64 idPlanilha)
{
    // A lead that cannot be opened ends the action as a cancelled dialog
    // does: the agent is free again.
    if (idPlanilha <= 0
        || !doAbrirPlanilha(idPlanilha, 0, TOrigemExibicaoPlan::oepNovaPlan, getTipoDiscagemAtual(), QString()))
        doVoltarLivre();
}

TPostoBloqueio TConsoleOperador::getPostoBloqueio() const
{
    const TDaoConexaoTelefonia &c = *oDaoConexaoTelefonia;
    // With no connection rows, the post is left default.
    if (c.RecordCount() == 0)
        return {};
    return {int(c.id_DID), int(c.id_GrupoUsuario)};
}

bool TConsoleOperador::CriarPlanilha(qint64 idPlanilha, TOrigemExibicaoPlan Origem, TRegTipoDiscagem TipoDiscagemOrigem,
                                     const QString &idDerivacao)
{
    // Only a created worksheet redraws the console.
    if (!FPlanilha.Criar(getContextoPlanilha(idPlanilha, Origem, TipoDiscagemOrigem), idDerivacao))
        return false;
    Alterado();
    return true;
}

void TConsoleOperador::doFecharPlanilhaAberta()
{
    FecharPlanilha(true);
}

void TConsoleOperador::FecharPlanilha(bool ProximaTela)
{
    if (!FPlanilha.isAberta())
        return;
    // A call still in progress is ended before the worksheet closes. The origin returned by Fechar
    // picks the next screen.
    if (isStatusEmChamada())
        Desligar();
    FAtendimento.Limpar();
    const TOrigemExibicaoPlan origem = FPlanilha.Fechar();
    if (ProximaTela)
        ProximaTelaAposFechar(origem);
    if (FVisao)
        FVisao->AtualizarUltimasTabulacoes();
    Alterado();
}

void TConsoleOperador::ProximaTelaAposFechar(TOrigemExibicaoPlan Origem)
{
    // Search on manual dialing returns to the search, passing true. Search elsewhere returns to
    // it, passing false, unless the group frees the agent after a search. Every other origin frees
    // the agent.
    const bool pesquisa = Origem == TOrigemExibicaoPlan::oepPesquisa;
    if (pesquisa && getTipoDiscagemAtual() == TRegTipoDiscagem::tdManual) {
        FPesquisaAberta = true;
        if (FVisao)
            FVisao->VoltarPesquisa(true);
        return;
    }
    if (!pesquisa || FConfGrupo.VoltarLivreAposPesquisa) {
        doVoltarLivre();
        return;
    }
    FPesquisaAberta = true;
    if (FVisao)
        FVisao->VoltarPesquisa(false);
}
