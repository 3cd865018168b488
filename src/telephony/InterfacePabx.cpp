/*
 * Runs the client side of the PABX TCP session. Socket notices and each received line become items
 * in a FIFO queue, and the queue is drained one item per event-loop pass. Each connection item
 * fires its On* callback, and each message is identified and decoded by ProcessaComandoTCP.
 * Decoding also updates the shared session state in FDadosLogado and FDadosListaGrupo before the
 * matching callback runs. Commands are built by InterfaceComandos and written only while the
 * socket is connected. Conectar must come before any command, because commands given while not
 * connected are dropped.
 */
#include "telephony/InterfacePabx.h"

#include "foundation/Log.h"
#include "foundation/Prompter.h"
#include "telephony/ProcessaComandoTCP.h"

#include <QPointer>
#include <QTcpSocket>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <exception>

namespace {

// How long the commands still in the socket's buffer may take to leave when
// the session ends (the logout of a window that closes).
constexpr int MsEscoarEnvio = 2000;

} // namespace

// Resets every field to its default by assigning a freshly constructed record.
void TRecDadosLogado::Limpar()
{
    *this = TRecDadosLogado();
}

// The socket is a child of this object, and the connection timer fires once per attempt.
TInterfacePabx::TInterfacePabx(QObject *parent) : QObject(parent), FSocket(new QTcpSocket(this))
{
    FTimerConexao.setSingleShot(true);
    connect(&FTimerConexao, &QTimer::timeout, this, &TInterfacePabx::TempoConexaoEsgotado);
    connect(FSocket, &QTcpSocket::connected, this, &TInterfacePabx::SocketConectado);
    connect(FSocket, &QTcpSocket::disconnected, this, &TInterfacePabx::SocketDesconectado);
    connect(FSocket, &QTcpSocket::errorOccurred, this, &TInterfacePabx::SocketErro);
    connect(FSocket, &QTcpSocket::readyRead, this, &TInterfacePabx::SocketLeitura);
}

TInterfacePabx::~TInterfacePabx()
{
    // Queued items are dropped without raising any event; commands already
    // written leave before the socket closes.
    FSocket->disconnect(this);
    // May block for up to MsEscoarEnvio milliseconds while written commands leave.
    EscoarEnvio();
    FSocket->abort();
}

// ---------------------------------------------------------------- connection

void TInterfacePabx::Conectar(int ID, const QString &EnderecoIP, int Porta)
{
    // A session that is still active or connecting is dropped at once before the new target is
    // stored.
    if (FSocket->state() != QAbstractSocket::UnconnectedState)
        FSocket->abort();
    FID = ID;
    FEnderecoIP = EnderecoIP;
    FPorta = Porta;
    // Clears any partial line left from an earlier connection so it cannot merge with bytes from
    // the new one.
    FControleMsgRead.Limpar();
    // Queued before the port check, so an invalid port still produces Conectando followed by
    // ErroConexao.
    AdicionarComando(TTipoProcessoMsg::tpConectando);
    if (Porta <= 0 || Porta > 65535) {
        objLog.AdicionarErro(QStringLiteral("Porta inválida: %1").arg(Porta), QStringLiteral("TInterfacePabx.Conectar"),
                             QString::number(FID));
        // An invalid port, for example 0 or 70000, never reaches the socket.
        FDadosLogado.Limpar();
        AdicionarComando(TTipoProcessoMsg::tpErroConexao);
        return;
    }
    FSocket->connectToHost(EnderecoIP, quint16(Porta));
    // The timeout runs only while a connection attempt is actually in progress after
    // connectToHost.
    if (FSocket->state() != QAbstractSocket::UnconnectedState)
        FTimerConexao.start(FTempoLimiteConexaoMs);
}

void TInterfacePabx::Desconectar()
{
    FTimerConexao.stop();
    if (FSocket->state() == QAbstractSocket::ConnectedState) {
        // The last commands (a logout) leave now; the close drains the rest.
        FSocket->flush();
        FSocket->disconnectFromHost();
    } else if (FSocket->state() != QAbstractSocket::UnconnectedState) {
        // A lookup or connection still in progress is cut off instead of waiting for it to finish.
        FSocket->abort();
    }
}

void TInterfacePabx::EscoarEnvio()
{
    const auto estado = FSocket->state();
    // Returns at once when there is no link to drain, for example after an error or before
    // connecting.
    if (estado != QAbstractSocket::ConnectedState && estado != QAbstractSocket::ClosingState)
        return;
    FSocket->flush();
    // Blocks only when data is still pending, and for at most MsEscoarEnvio milliseconds.
    if (FSocket->bytesToWrite() > 0)
        FSocket->waitForBytesWritten(MsEscoarEnvio);
}

void TInterfacePabx::AtivarKeepAlive()
{
    FSocket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    const qintptr descritor = FSocket->socketDescriptor();
    // Returns when there is no native descriptor to tune, leaving only the Qt keep-alive option
    // set.
    if (descritor < 0)
        return;
    // The system's defaults notice a dead peer only after hours.
    const auto definir = [descritor](int opcao, int valor) {
        // A failing option is logged and the rest are still applied; the connection is not
        // affected.
        if (::setsockopt(int(descritor), IPPROTO_TCP, opcao, &valor, sizeof valor) != 0)
            objLog.AdicionarErro(QStringLiteral("setsockopt %1 = %2 falhou").arg(opcao).arg(valor),
                                 QStringLiteral("TInterfacePabx.AtivarKeepAlive"), QString());
    };
    // Sets the idle time before the first probe, the interval between probes, and the number of
    // failed probes before the peer is declared dead.
    definir(TCP_KEEPIDLE, SegKeepAliveOcioso);
    definir(TCP_KEEPINTVL, SegKeepAliveIntervalo);
    definir(TCP_KEEPCNT, KeepAliveTentativas);
}

bool TInterfacePabx::isConectado() const
{
    return FSocket->state() == QAbstractSocket::ConnectedState;
}

void TInterfacePabx::SocketConectado()
{
    // Stopping the timer first keeps a timeout from reporting an error on a link that has just
    // succeeded.
    FTimerConexao.stop();
    AtivarKeepAlive();
    AdicionarComando(TTipoProcessoMsg::tpConectado);
}

void TInterfacePabx::SocketDesconectado()
{
    FTimerConexao.stop();
    // Whatever was known about the logged-in operator is dropped together with the connection.
    FDadosLogado.Limpar();
    AdicionarComando(TTipoProcessoMsg::tpDesconectado);
}

void TInterfacePabx::SocketErro(QAbstractSocket::SocketError erro)
{
    // The peer closing the connection is a disconnection, reported by SocketDesconectado.
    if (erro == QAbstractSocket::RemoteHostClosedError)
        return;
    FTimerConexao.stop();
    // Every other error is logged with its socket text and the session ID, and reported as
    // ErroConexao.
    objLog.AdicionarErro(FSocket->errorString(), QStringLiteral("TInterfacePabx.SocketErro"), QString::number(FID));
    FDadosLogado.Limpar();
    AdicionarComando(TTipoProcessoMsg::tpErroConexao);
}

void TInterfacePabx::TempoConexaoEsgotado()
{
    // Guards against a timeout that is delivered after the connection has already completed.
    if (FSocket->state() == QAbstractSocket::ConnectedState)
        return;
    objLog.AdicionarErro(QStringLiteral("Tempo de conexão esgotado (%1 ms) com %2:%3")
                             .arg(FTempoLimiteConexaoMs)
                             .arg(FEnderecoIP)
                             .arg(FPorta),
                         QStringLiteral("TInterfacePabx.Conectar"), QString::number(FID));
    // Aborting a connection that never completed raises no socket notice of its own.
    FSocket->abort();
    // Because the abort raises no notice, this method clears the state and queues the error
    // itself.
    FDadosLogado.Limpar();
    AdicionarComando(TTipoProcessoMsg::tpErroConexao);
}

void TInterfacePabx::SocketLeitura()
{
    // Each line FControleMsgRead yields from the bytes just read becomes a tpNovaMensagem item, in
    // order of arrival.
    for (const TLinhaRecebida &linha : FControleMsgRead.Ler(FSocket->readAll()))
        AdicionarComando(TTipoProcessoMsg::tpNovaMensagem, TComandoRecebido(linha.Comando, linha.XML));
}

// ---------------------------------------------------------------- queue

void TInterfacePabx::AdicionarComando(TTipoProcessoMsg tipo, const TComandoRecebido &comando)
{
    FFila.push_back({tipo, comando});
    // Queueing and processing are separate, so callbacks never run inside a socket signal or
    // inside Conectar.
    AgendarProcessamento();
}

void TInterfacePabx::AgendarProcessamento()
{
    // At most one queued call to ProcessarProximo is pending at a time, however many items arrive.
    if (FAgendado)
        return;
    FAgendado = true;
    QMetaObject::invokeMethod(this, &TInterfacePabx::ProcessarProximo, Qt::QueuedConnection);
}

void TInterfacePabx::ProcessarProximo()
{
    // Cleared first so a call made while the current item is running can schedule again.
    FAgendado = false;
    // A handler of the item in hand runs a nested event loop: the next item waits.
    if (FEmExecucao || FFila.empty())
        return;
    FEmExecucao = true;
    // The item is moved out before it is popped, so a handler that queues more items leaves it
    // untouched.
    const TItemFila item = std::move(FFila.front());
    FFila.pop_front();
    QPointer<TInterfacePabx> vivo(this);
    ProcessaFila(item);
    // A handler may have destroyed this object. In that case no member may be touched, so the
    // method returns at once.
    if (!vivo)
        return;
    FEmExecucao = false;
    if (!FFila.empty())
        AgendarProcessamento();
}

void TInterfacePabx::ProcessaFila(const TItemFila &item)
{
    try {
        switch (item.TipoProcesso) {
        // Only tpNovaMensagem items carry a received command; connection items fire their callback
        // with no data.
        case TTipoProcessoMsg::tpNovaMensagem: TratarMensagem(item.Comando); break;
        case TTipoProcessoMsg::tpConectando: Disparar(OnSocketConectando); break;
        case TTipoProcessoMsg::tpConectado: Disparar(OnSocketConnect); break;
        case TTipoProcessoMsg::tpDesconectado: Disparar(OnSocketDisconnect); break;
        case TTipoProcessoMsg::tpErroConexao: Disparar(OnSocketError); break;
        case TTipoProcessoMsg::tpNenhum: break;
        }
    } catch (const std::exception &e) {
        objPrompter().Mensagem(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()), QStringLiteral("Erro"),
                               TIconeMsg::Erro);
    } catch (...) {
        objPrompter().Mensagem(QStringLiteral("Erro: erro desconhecido"), QStringLiteral("Erro"), TIconeMsg::Erro);
    }
}

void TInterfacePabx::Disparar(const TEventoPabx<> &evento)
{
    // An unassigned callback is simply skipped.
    if (evento)
        evento(*this);
}

template <typename Registro>
void TInterfacePabx::DecodificarSeAtribuido(const TEventoPabx<const Registro &> &evento,
                                            const TComandoRecebido &comando)
{
    // Messages that no handler listens for are not decoded at all.
    if (!evento)
        return;
    Registro r;
    // Whether decoding succeeded is not checked, so the handler receives whatever Ler filled into
    // the default record.
    ProcessaComandoTCP::Ler(comando, r);
    evento(*this, r);
}

void TInterfacePabx::TratarMensagem(const TComandoRecebido &comando)
{
    using M = TMensagemPabx;
    const auto mensagem = ProcessaComandoTCP::IdentificarMensagem(comando.getNomeComando());
    // Unknown command names are ignored.
    if (!mensagem)
        return;
    switch (*mensagem) {
    case M::ConexaoAceita:
        if (OnConexaoAceita) {
            // FLastStunIP is updated only when OnConexaoAceita is assigned.
            FLastStunIP = ProcessaComandoTCP::LerPeerIP(comando);
            OnConexaoAceita(*this, FLastStunIP);
        }
        break;
    case M::EventoUsuario: {
        TRecEventoUsuario r;
        // A message that fails to decode is dropped, and FDadosLogado keeps its previous values.
        if (!ProcessaComandoTCP::Ler(comando, r))
            break;
        // For example, suoPausa gives Logado and Pausado true and keeps the pause codes.
        // suoSemConexaoVOIP gives Logado false and clears the codes.
        FDadosLogado.Logado = StatusUsuarioOperador::isLogado(r.StatusCod);
        FDadosLogado.Pausado = r.StatusCod == TStatusUsuarioOperador::suoPausa;
        FDadosLogado.CodPausa = FDadosLogado.Pausado ? r.PausaCodigo : QString();
        FDadosLogado.SubCodPausa = FDadosLogado.Pausado ? r.PausaSubCodigo : QString();
        FDadosLogado.Ocupado = r.StatusCod == TStatusUsuarioOperador::suoOcupado;
        FDadosLogado.UltimoEventoUsuario = r;
        if (OnEventoUsuario)
            OnEventoUsuario(*this, r);
        break;
    }
    case M::ResultLogar: {
        TRecResultLogar r;
        ProcessaComandoTCP::Ler(comando, r);
        // A failed login leaves Logado false even if an earlier event had set it.
        FDadosLogado.Logado = r.Sucesso;
        FDadosLogado.ResultLogar = r;
        if (OnResultLogar)
            OnResultLogar(*this, r);
        // The request goes out only after the handler has run. The PABX's answer arrives later as
        // an EventoUsuario, which refreshes FDadosLogado.
        if (r.UsuarioJaLogado)
            ReEnviarUltimoEventoUsuario(r.UserName);
        break;
    }
    case M::ResultDeslogar: DecodificarSeAtribuido(OnResultDeslogar, comando); break;
    case M::ResultPausar: DecodificarSeAtribuido(OnResultPausar, comando); break;
    case M::ResultFinalizarClerical: DecodificarSeAtribuido(OnResultFinalizarClerical, comando); break;
    case M::RespSetOperadorOcupado: DecodificarSeAtribuido(OnRespSetOperadorOcupado, comando); break;
    case M::RespSetIdDiscagem: DecodificarSeAtribuido(OnRespSetIdDiscagem, comando); break;
    case M::RespFazerChamada: DecodificarSeAtribuido(OnRespFazerChamada, comando); break;
    case M::AvisoInicioGravacaoOK: DecodificarSeAtribuido(OnAvisoInicioGravacao, comando); break;
    case M::AvisoInicioPreGravacaoOK: DecodificarSeAtribuido(OnAvisoInicioPreGravacao, comando); break;
    case M::InicioDiscagemAGP: DecodificarSeAtribuido(OnInicioDiscandoAGP, comando); break;
    case M::PrepararReceberChamada: DecodificarSeAtribuido(OnPrepararReceberChamada, comando); break;
    case M::DerivacaoCancelada: DecodificarSeAtribuido(OnDerivacaoCancelada, comando); break;
    case M::DestinoRingando: DecodificarSeAtribuido(OnDestinoRingando, comando); break;
    case M::DadosChamada:
    case M::Atendimento: DecodificarSeAtribuido(OnAtendimentoDerivacao, comando); break;
    case M::FimChamada: DecodificarSeAtribuido(OnFimChamada, comando); break;
    case M::InicioListagemGrupo: {
        // The accumulated list is reset at the start of every listing, whether or not a handler is
        // assigned.
        FDadosListaGrupo.Limpar();
        DecodificarSeAtribuido(OnInicioListagemGrupo, comando);
        break;
    }
    case M::ItemListagemGrupo: {
        TRecItemListagemGrupo r;
        // Items are always decoded, because the full list is built for OnListaGrupo even when no
        // item handler is assigned.
        ProcessaComandoTCP::Ler(comando, r);
        FDadosListaGrupo.AdicionarItem(r);
        if (OnItemListagemGrupo)
            OnItemListagemGrupo(*this, r);
        break;
    }
    case M::FimListagemGrupo: {
        // The closing figures are stored in the list itself, so OnListaGrupo receives them
        // together with the items.
        ProcessaComandoTCP::Ler(comando, FDadosListaGrupo.DadosGerais);
        if (OnFimListagemGrupo)
            OnFimListagemGrupo(*this, FDadosListaGrupo.DadosGerais);
        if (OnListaGrupo)
            OnListaGrupo(*this, FDadosListaGrupo);
        break;
    }
    case M::RespMonitorar: {
        TRecRespMonitorar r;
        ProcessaComandoTCP::Ler(comando, r);
        // Only StatusCod 1 records the monitored operator; any other code leaves the previous name
        // in place.
        if (r.StatusCod == 1)
            FDadosLogado.UserNameMonitorando = r.UserName;
        if (OnRespMonitorar)
            OnRespMonitorar(*this, r);
        break;
    }
    case M::RespInterromperMonitoramento:
        // Without a handler the message is ignored, and UserNameMonitorando keeps its value.
        if (OnRespInterromperMonitoramento) {
            TRecRespInterromperMonitoramento r;
            ProcessaComandoTCP::Ler(comando, r);
            // The name saved by the last successful RespMonitorar is filled in here and then
            // forgotten.
            r.UserName = FDadosLogado.UserNameMonitorando;
            FDadosLogado.UserNameMonitorando.clear();
            OnRespInterromperMonitoramento(*this, r);
        }
        break;
    }
}

// ---------------------------------------------------------------- commands

bool TInterfacePabx::EnviarTextoSocket(const TComandoPabx &comando)
{
    // When not connected, nothing is written or queued and false is returned.
    if (!isConectado())
        return false;
    // The write is buffered by the socket and leaves once control returns to the event loop, or
    // when the buffer is flushed.
    FSocket->write(comando.getLinha());
    return true;
}

// Each wrapper below builds its line with InterfaceComandos and passes it to EnviarTextoSocket.
// The result is discarded, so a command given while disconnected is lost without notice.
void TInterfacePabx::Logar(const QString &UserName, const QString &Senha, const QString &Grupo,
                           const QString &HostName, const QString &Nome, const QString &VersaoClient,
                           const QString &VersaoSP, int CodGrupo, const QString &IdentGrupo, bool NotificaEventos)
{
    EnviarTextoSocket(InterfaceComandos::Logar(UserName, Senha, Grupo, HostName, Nome, VersaoClient, VersaoSP,
                                               CodGrupo, IdentGrupo, NotificaEventos));
}

void TInterfacePabx::LogarOperVirtual(const QString &UserName, const QString &Senha, const QString &CodGrupo,
                                      const QString &IdentGrupo, const QString &Grupo, const QString &Nome,
                                      const QString &idUra, const TDataHoraPabx &DataHoraDeslogar)
{
    EnviarTextoSocket(
        InterfaceComandos::LogarOperVirtual(UserName, Senha, CodGrupo, IdentGrupo, Grupo, Nome, idUra, DataHoraDeslogar));
}

void TInterfacePabx::Deslogar(const QString &UserName)
{
    // Local login data is cleared before sending and without waiting for an answer, even when the
    // command cannot be sent.
    FDadosLogado.Limpar();
    EnviarTextoSocket(InterfaceComandos::Deslogar(UserName));
}

void TInterfacePabx::Pausar(const QString &UserName, int CodigoPausa, int SubCodigoPausa, const QString &Descricao,
                            const QString &UserNameSolicitante)
{
    EnviarTextoSocket(InterfaceComandos::Pausar(UserName, CodigoPausa, SubCodigoPausa, Descricao, UserNameSolicitante));
}

void TInterfacePabx::Despausar(const QString &UserName)
{
    EnviarTextoSocket(InterfaceComandos::Despausar(UserName));
}

void TInterfacePabx::Discar(const QString &idDiscagem, const QString &DDD, const QString &Telefone,
                            const QString &Rota, const QString &Grupo, const QString &Servico,
                            const QString &UsuarioDerivar, TTipoConsultaProconDiscar ConsultaProcon,
                            int MsNaoAtendeDiscando, int MsNaoAtendeChamando)
{
    EnviarTextoSocket(InterfaceComandos::Discar(idDiscagem, DDD, Telefone, Rota, Grupo, Servico, UsuarioDerivar,
                                                ConsultaProcon, MsNaoAtendeDiscando, MsNaoAtendeChamando));
}

void TInterfacePabx::RespPrepararReceberChamada(int idMakeCall, const QString &UserName, bool Resultado,
                                                const QString &LogMsgResultado)
{
    EnviarTextoSocket(InterfaceComandos::RespPrepararReceberChamada(idMakeCall, UserName, Resultado, LogMsgResultado));
}

void TInterfacePabx::AbortarSaida(int idMakeCall)
{
    EnviarTextoSocket(InterfaceComandos::AbortarSaida(idMakeCall));
}

void TInterfacePabx::DesligarChamada(const QString &UserName)
{
    EnviarTextoSocket(InterfaceComandos::DesligarChamada(UserName));
}

void TInterfacePabx::SairOcupado(const QString &UserName)
{
    EnviarTextoSocket(InterfaceComandos::SairOcupado(UserName));
}

void TInterfacePabx::FinalizarClerical(const QString &UserName)
{
    EnviarTextoSocket(InterfaceComandos::FinalizarClerical(UserName));
}

void TInterfacePabx::setOperadorOcupado(const QString &UserName, int CodOcupado, const QString &DescOcupado)
{
    EnviarTextoSocket(InterfaceComandos::setOperadorOcupado(UserName, CodOcupado, DescOcupado));
}

void TInterfacePabx::setIdDiscagem(int idMakeCall, const QString &NewIdDiscagem)
{
    EnviarTextoSocket(InterfaceComandos::setIdDiscagem(idMakeCall, NewIdDiscagem));
}

void TInterfacePabx::ReEnviarUltimoEventoUsuario(const QString &UserName)
{
    EnviarTextoSocket(InterfaceComandos::ReEnviarUltimoEventoUsuario(UserName));
}

void TInterfacePabx::ListaGrupo(const QStringList &Grupos, const QString &UserName,
                                TListaGrupoDeslogado TipoDeslogados, int TempoDeslogado, bool RetornaFila)
{
    EnviarTextoSocket(InterfaceComandos::ListaGrupo(Grupos, UserName, TipoDeslogados, TempoDeslogado, RetornaFila));
}

void TInterfacePabx::Monitorar(const QString &UserName)
{
    EnviarTextoSocket(InterfaceComandos::Monitorar(UserName));
}

void TInterfacePabx::InterromperMonitoramento()
{
    EnviarTextoSocket(InterfaceComandos::InterromperMonitoramento());
}
