/*
 * Simulates the telephony server's line protocol over TCP. NovaConexao accepts clients into
 * FConexoes, keyed by an increasing id. Ler turns their bytes into command lines, records each one
 * and passes it to TratarLinha, which dispatches by command name. Agents live in FAgentes, keyed
 * by user name, and hold call, pause and ticket state. Every status change goes through
 * MudarStatus, which stamps the ticket and time and sends EventoUsuario to the agent's current
 * connection. EntregarChamada, AtenderChamada and EncerrarChamada let a test drive calls, and a
 * failure stores its text in FErro through Falhar.
 */
#include "SimuladorPabx.h"

#include "telephony/ComandoRecebido.h"
#include "telephony/ProcessaComandoTCP.h"

#include <QDateTime>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

using S = TStatusUsuarioOperador;

// The fields of one outgoing message, set by position.
class TCampos
{
public:
    // Each position starts as an empty string, so fields never set go out empty. A posicao must be
    // below the count.
    explicit TCampos(int quantidade) : FValores(quantidade) {}
    TCampos &set(int posicao, const QString &valor)
    {
        FValores[posicao] = valor;
        return *this;
    }
    TCampos &set(int posicao, int valor) { return set(posicao, QString::number(valor)); }
    TCampos &set(int posicao, qint64 valor) { return set(posicao, QString::number(valor)); }
    // Booleans travel as "1" or "0".
    TCampos &set(int posicao, bool valor) { return set(posicao, valor ? QStringLiteral("1") : QStringLiteral("0")); }
    // The fields become the command's parameters in position order, and the name is read as
    // Latin-1.
    TComandoPabx get(const char *nome) const
    {
        TComandoPabx c;
        c.Nome = QString::fromLatin1(nome);
        for (const QString &v : FValores)
            c.Parametros.Add(v);
        return c;
    }

private:
    QStringList FValores;
};

// Answer of the "Result..." family: user, (unused), code, message.
TComandoPabx resultado(const char *nome, const QString &userName, int codigo, const QString &mensagem)
{
    // Position 1 always stays empty.
    return TCampos(4).set(0, userName).set(2, codigo).set(3, mensagem).get(nome);
}

QString agora()
{
    // The local time is formatted day first, e.g. 05/03/2024 14:07:09.
    return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

} // namespace

QString DescricaoStatusSim(TStatusUsuarioOperador status)
{
    // suoReservado is shown as Deslogado. A value outside these cases gives an empty string.
    switch (status) {
    case S::suoReservado:
    case S::suoDeslogado: return QStringLiteral("Deslogado");
    case S::suoSemConexaoVOIP: return QStringLiteral("Sem conexão VOIP");
    case S::suoLivre: return QStringLiteral("Livre");
    case S::suoChamando: return QStringLiteral("Chamando");
    case S::suoFalando: return QStringLiteral("Falando");
    case S::suoClerical: return QStringLiteral("CLERICAL");
    case S::suoPausa: return QStringLiteral("Pausa");
    case S::suoDiscandoAvulsa: return QStringLiteral("Discando");
    case S::suoDiscandoAgendaPessoal: return QStringLiteral("Discando agenda");
    case S::suoErroConexaoVOIP: return QStringLiteral("Erro de conexão VOIP");
    case S::suoFilaDerivacao: return QStringLiteral("Fila");
    case S::suoOcupado: return QStringLiteral("Ocupado");
    case S::suoPreparandoDerivacao: return QStringLiteral("Preparando");
    case S::suoFalhaPreparandoDerivacao: return QStringLiteral("Falha preparando");
    }
    return {};
}

// FRelogio defaults to the wall clock in ms. Every status start time and duration comes from it.
TSimuladorPabx::TSimuladorPabx(QObject *parent)
    : QObject(parent), FServidor(new QTcpServer(this)), FRelogio([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    connect(FServidor, &QTcpServer::newConnection, this, &TSimuladorPabx::NovaConexao);
}

TSimuladorPabx::~TSimuladorPabx()
{
    for (auto &conexao : FConexoes)
        if (conexao.Socket) {
            // Cutting the socket's signals first keeps the abort's disconnected signal from
            // reaching Encerrada while the simulator is being destroyed.
            conexao.Socket->disconnect(this);
            conexao.Socket->abort();
        }
}

bool TSimuladorPabx::Iniciar(quint16 porta, const QString &endereco)
{
    // Port 0 lets the system choose a port; serverPort and getPorta then report the real one.
    if (!FServidor->listen(QHostAddress(endereco), porta))
        return Falhar(FServidor->errorString());
    Registrar(QStringLiteral("escutando em %1:%2").arg(endereco).arg(FServidor->serverPort()));
    return true;
}

void TSimuladorPabx::Parar()
{
    FServidor->close();
    for (auto &conexao : FConexoes)
        if (conexao.Socket) {
            conexao.Socket->disconnect(this);
            conexao.Socket->abort();
            conexao.Socket->deleteLater();
        }
    // Agents are dropped along with the connections, and no logout events are sent for them.
    FConexoes.clear();
    FAgentes.clear();
    Registrar(QStringLiteral("parado"));
}

quint16 TSimuladorPabx::getPorta() const
{
    return FServidor->serverPort();
}

QStringList TSimuladorPabx::getLinhasRecebidas(int conexao) const
{
    QStringList linhas;
    // FLinhas holds every line received from every connection, and Parar does not clear it.
    for (const auto &l : FLinhas)
        if (l.Conexao == conexao)
            linhas << l.Texto;
    return linhas;
}

const TAgenteSim *TSimuladorPabx::getAgente(const QString &userName) const
{
    const auto it = FAgentes.constFind(userName);
    // The pointer points into the hash, so any insertion into FAgentes may invalidate it.
    return it == FAgentes.cend() ? nullptr : &*it;
}

// ---------------------------------------------------------------- connections

void TSimuladorPabx::NovaConexao()
{
    // Drains every pending connection in one signal. Ids only grow, so a closed connection's id
    // never matches a new one.
    while (QTcpSocket *socket = FServidor->nextPendingConnection()) {
        const int id = FProximaConexao++;
        TConexaoSim &conexao = FConexoes[id];
        conexao.Socket = socket;
        conexao.EnderecoPeer = socket->peerAddress().toString();
        // The lambdas capture the id rather than the socket, so a signal for a connection already
        // removed finds nothing and returns.
        connect(socket, &QTcpSocket::readyRead, this, [this, id] { Ler(id); });
        connect(socket, &QTcpSocket::disconnected, this, [this, id] { Encerrada(id); });
        Registrar(QStringLiteral("conexão %1 de %2").arg(id).arg(conexao.EnderecoPeer));
        // ConexaoAceita echoes back the peer's own address.
        Enviar(id, TCampos(1).set(0, conexao.EnderecoPeer).get("ConexaoAceita"));
    }
}

void TSimuladorPabx::Ler(int conexao)
{
    auto it = FConexoes.find(conexao);
    if (it == FConexoes.end() || !it->Socket)
        return;
    const auto linhas = it->Leitor.Ler(it->Socket->readAll());
    for (const TLinhaRecebida &linha : linhas) {
        const TLinhaClienteSim recebida{conexao, linha.Comando};
        // Each line is stored before it is handled, so the hook sees it only after the simulator
        // has already answered it.
        FLinhas.append(recebida);
        TratarLinha(conexao, TComandoRecebido(linha.Comando));
        if (OnLinhaRecebida)
            OnLinhaRecebida(recebida);
    }
}

void TSimuladorPabx::Encerrada(int conexao)
{
    auto it = FConexoes.find(conexao);
    if (it == FConexoes.end())
        return;
    if (it->Socket)
        it->Socket->deleteLater();
    FConexoes.erase(it);
    Registrar(QStringLiteral("conexão %1 encerrada").arg(conexao));
    // Agents whose Conexao is this id and who are logged in are logged out. An agent taken over by
    // another connection keeps working.
    for (TAgenteSim &agente : FAgentes)
        if (agente.Conexao == conexao && StatusUsuarioOperador::isLogado(agente.Status)) {
            agente.Conexao = 0;
            MudarStatus(agente, S::suoDeslogado);
        }
}

bool TSimuladorPabx::FecharConexao(int conexao)
{
    const auto it = FConexoes.constFind(conexao);
    if (it == FConexoes.cend() || !it->Socket)
        return Falhar(QStringLiteral("conexão %1 não existe").arg(conexao));
    // This only starts a graceful close. Removal happens later in Encerrada, when the socket
    // reports that it is disconnected.
    it->Socket->disconnectFromHost();
    return true;
}

bool TSimuladorPabx::EnviarLinhaConexao(int conexao, const QString &linha)
{
    const auto it = FConexoes.constFind(conexao);
    if (it == FConexoes.cend() || !it->Socket)
        return Falhar(QStringLiteral("conexão %1 não existe").arg(conexao));
    // The raw text is sent as the command name with no parameters, so a test can send any line in
    // getLinha's framing.
    TComandoPabx bruta;
    bruta.Nome = linha;
    it->Socket->write(bruta.getLinha());
    return true;
}

bool TSimuladorPabx::EnviarLinha(const QString &userName, const QString &linha)
{
    const TAgenteSim *agente = AgenteLogado(userName);
    if (!agente)
        return Falhar(QStringLiteral("usuário %1 não está logado").arg(userName));
    return EnviarLinhaConexao(agente->Conexao, linha);
}

void TSimuladorPabx::Enviar(int conexao, const TComandoPabx &mensagem)
{
    const auto it = FConexoes.constFind(conexao);
    // Messages for unknown or closed connections are dropped without any error.
    if (it != FConexoes.cend() && it->Socket)
        it->Socket->write(mensagem.getLinha());
}

// ---------------------------------------------------------------- commands

void TSimuladorPabx::TratarLinha(int conexao, const TComandoRecebido &c)
{
    // Names are compared in upper case, so "logar" and "Logar" are the same command. Parameter 0
    // is the user name for the commands handled at the end of this chain.
    const QString nome = c.getNomeComando().toUpper();
    const QString userName = c.getParametro(0);
    if (nome == QLatin1String("LOGAR"))
        Logar(conexao, c, false);
    else if (nome == QLatin1String("LOGAROPERVIRTUAL"))
        Logar(conexao, c, true);
    else if (nome == QLatin1String("DESLOGAR"))
        Deslogar(conexao, c);
    else if (nome == QLatin1String("PAUSAR"))
        Pausar(conexao, c);
    else if (nome == QLatin1String("DISCAR"))
        Discar(conexao, c);
    else if (nome == QLatin1String("RESPPREPARARRECEBERCHAMADA"))
        RespPrepararReceberChamada(c);
    else if (nome == QLatin1String("LISTAGRUPO"))
        ListaGrupo(conexao, c);
    else if (nome == QLatin1String("MONITORAR"))
        Monitorar(conexao, c);
    else if (nome == QLatin1String("INTERROMPERMONITORAMENTO")) {
        // This clears the connection's monitored user and answers success even when nothing was
        // being monitored.
        FConexoes[conexao].Monitorando.clear();
        Enviar(conexao, TCampos(2).set(0, 1).set(1, QStringLiteral("Monitoramento encerrado")).get("RespInterromperMonitoramento"));
    } else if (nome == QLatin1String("SETIDDISCAGEM")) {
        // The first parameter is echoed back as an integer, or -1 when it is not one.
        Enviar(conexao, TCampos(3).set(0, 1).set(1, QStringLiteral("OK")).set(2, c.getInteiro(0, -1)).get("RespSetIdDiscagem"));
    } else if (nome == QLatin1String("ABORTARSAIDA")) {
        // Every agent whose call id equals the first parameter has its call ended as unanswered;
        // an id of 0 never matches.
        for (TAgenteSim &agente : FAgentes)
            if (agente.idMakeCall != 0 && agente.idMakeCall == c.getInteiro(0, -1))
                EncerrarChamada(agente.UserName, CodFimNaoAtende);
    } else if (TAgenteSim *agente = AgenteLogado(userName)) {
        if (nome == QLatin1String("DESPAUSAR")) {
            // This also cancels a pause waiting for the end of a call.
            agente->PausaEmLivre.reset();
            if (agente->Status == S::suoPausa)
                MudarStatus(*agente, S::suoLivre);
        } else if (nome == QLatin1String("DESLIGARCHAMADA")) {
            // The end code depends on the call's state: Falando gives CodFimAtendida, and anything
            // else gives CodFimNaoAtende.
            if (agente->idMakeCall != 0)
                EncerrarChamada(userName, agente->Status == S::suoFalando ? CodFimAtendida : CodFimNaoAtende);
        } else if (nome == QLatin1String("FINALIZARCLERICAL")) {
            const bool emPosChamada = agente->Status == S::suoClerical;
            Enviar(agente->Conexao, resultado("ResultFinalizarClerical", userName, emPosChamada ? 1 : 0,
                                              emPosChamada ? QStringLiteral("OK") : QStringLiteral("Operador não está em pós-chamada")));
            if (emPosChamada)
                MudarStatus(*agente, S::suoLivre);
        } else if (nome == QLatin1String("SETOPERADOROCUPADO")) {
            // Parameter 2 becomes the busy code shown in events, and parameter 1 becomes the
            // status sub-description.
            Enviar(agente->Conexao, TCampos(3).set(0, 1).set(1, QStringLiteral("OK")).set(2, userName).get("RespSetOperadorOcupado"));
            agente->CodOcupado = c.getParametro(2);
            MudarStatus(*agente, S::suoOcupado, c.getParametro(1));
        } else if (nome == QLatin1String("SAIROCUPADO")) {
            if (agente->Status == S::suoOcupado) {
                agente->CodOcupado.clear();
                MudarStatus(*agente, S::suoLivre);
            }
        } else if (nome == QLatin1String("REENVIARULTIMOEVENTOUSUARIO")) {
            // The agent is rebound to the asking connection before the resend, so the event goes
            // there.
            agente->Conexao = conexao;
            EnviarEvento(*agente);
        }
    }
}

// Returns null for unknown users and for users whose status counts as logged out. Agents stay in
// FAgentes after they log out.
TAgenteSim *TSimuladorPabx::AgenteLogado(const QString &userName)
{
    auto it = FAgentes.find(userName);
    if (it == FAgentes.end() || !StatusUsuarioOperador::isLogado(it->Status))
        return nullptr;
    return &*it;
}

void TSimuladorPabx::Logar(int conexao, const TComandoRecebido &c, bool operVirtual)
{
    // Logar: UserName; Senha; Grupo; HostName; Nome; VersaoClient; VersaoSP; CodGrupo; IdentGrupo; NotificaEventos
    // LogarOperVirtual: UserName; Senha; CodGrupo; IdentGrupo; Grupo; Nome; idUra; DataHoraDeslogar
    const QString userName = c.getParametro(0);
    // value() gives an empty peer for an unknown connection and does not insert one.
    const QString peer = FConexoes.value(conexao).EnderecoPeer;
    const char *resposta = "ResultLogar";
    // Any non-empty password is accepted; only an empty user or an empty password gets code 0.
    if (userName.isEmpty() || c.getParametro(1).isEmpty()) {
        Enviar(conexao, TCampos(6).set(0, userName).set(2, 0).set(3, QStringLiteral("Usuário ou senha inválidos"))
                            .set(4, peer).set(5, false).get(resposta));
        Registrar(QStringLiteral("login recusado: '%1'").arg(userName));
        return;
    }
    // A logged-in agent keeps its whole state, including any call. The reply carries code 2 and
    // true in its last field.
    if (TAgenteSim *agente = AgenteLogado(userName)) {
        // Already logged in: this connection takes the agent over and asks for its state.
        agente->Conexao = conexao;
        Enviar(conexao, TCampos(6).set(0, userName).set(2, 2).set(3, QStringLiteral("Usuário já logado"))
                            .set(4, peer).set(5, true).get(resposta));
        Registrar(QStringLiteral("%1 já logado; assumido pela conexão %2").arg(userName).arg(conexao));
        return;
    }
    // operator[] creates the entry on first login. A logged-out entry is reset to defaults, so
    // logging in again loses its old pause and call data.
    TAgenteSim &agente = FAgentes[userName];
    agente = TAgenteSim();
    agente.UserName = userName;
    agente.OperVirtual = operVirtual;
    if (operVirtual) {
        agente.CodGrupo = c.getParametro(2);
        agente.IdentGrupo = c.getParametro(3);
        agente.Grupo = c.getParametro(4);
        agente.Nome = c.getParametro(5);
    } else {
        agente.Grupo = c.getParametro(2);
        agente.HostName = c.getParametro(3);
        agente.Nome = c.getParametro(4);
        agente.VersaoClient = c.getParametro(5);
        agente.VersaoSP = c.getParametro(6);
        agente.CodGrupo = c.getParametro(7);
        agente.IdentGrupo = c.getParametro(8);
    }
    agente.Conexao = conexao;
    // Login tickets and status tickets come from one counter, so no two tickets repeat.
    agente.TicketLogin = QString::number(FProximoTicket++);
    Enviar(conexao, TCampos(6).set(0, userName).set(2, 1).set(3, QStringLiteral("Login efetuado")).set(4, peer)
                        .set(5, false).get(resposta));
    Registrar(QStringLiteral("%1 logado na conexão %2 (grupo %3)").arg(userName).arg(conexao).arg(agente.Grupo));
    // This status change sends the first EventoUsuario, after ResultLogar has gone out.
    MudarStatus(agente, S::suoLivre);
}

void TSimuladorPabx::Deslogar(int conexao, const TComandoRecebido &c)
{
    const QString userName = c.getParametro(0);
    TAgenteSim *agente = AgenteLogado(userName);
    if (!agente) {
        Enviar(conexao, resultado("ResultDeslogar", userName, 0, QStringLiteral("Usuário não está logado")));
        return;
    }
    Enviar(conexao, resultado("ResultDeslogar", userName, 1, QStringLiteral("Logout efetuado")));
    // Any current call is dropped without a FimChamada.
    agente->idMakeCall = 0;
    agente->idDiscagem.clear();
    MudarStatus(*agente, S::suoDeslogado);
    Registrar(QStringLiteral("%1 deslogado").arg(userName));
}

void TSimuladorPabx::Pausar(int conexao, const TComandoRecebido &c)
{
    // UserName; "Deprecated"; CodigoPausa; SubCodigoPausa; Descricao; UserNameSolicitante
    const QString userName = c.getParametro(0);
    TAgenteSim *agente = AgenteLogado(userName);
    if (!agente) {
        Enviar(conexao, resultado("ResultPausar", userName, 0, QStringLiteral("Usuário não está logado")));
        return;
    }
    const TPausaSim pausa{c.getParametro(2), c.getParametro(3), c.getParametro(4), c.getParametro(5)};
    // While a call id is set, or during post-call work, the pause is stored. MudarStatus applies
    // it when the agent next becomes Livre.
    if (agente->idMakeCall != 0 || agente->Status == S::suoClerical) {
        agente->PausaEmLivre = pausa;
        Enviar(conexao, resultado("ResultPausar", userName, 1, QStringLiteral("Pausa agendada para quando o operador ficar livre")));
        Registrar(QStringLiteral("%1 entra em pausa (%2) quando ficar livre").arg(userName, pausa.Descricao));
        return;
    }
    Enviar(conexao, resultado("ResultPausar", userName, 1, QStringLiteral("Pausa efetuada")));
    IniciarPausa(*agente, pausa);
}

void TSimuladorPabx::IniciarPausa(TAgenteSim &agente, TPausaSim pausa)
{
    agente.PausaEmLivre.reset();
    agente.PausaCodigo = pausa.Codigo;
    agente.PausaSubCodigo = pausa.SubCodigo;
    agente.UserNamePausaSolicitante = pausa.UserNameSolicitante;
    MudarStatus(agente, S::suoPausa, pausa.Descricao);
}

void TSimuladorPabx::Discar(int conexao, const TComandoRecebido &c)
{
    // idDiscagem; DDD; Telefone; ; Rota; Grupo; ; Servico; ; ; UsuarioDerivar; ConsultaProcon; Ms; Ms
    const QString idDiscagem = c.getParametro(0);
    const QString userName = c.getParametro(10);
    // DDD and number are joined, e.g. 11 and 40001234 give 1140001234. Only an empty number is
    // refused.
    const QString telefone = c.getParametro(1) + c.getParametro(2);
    TAgenteSim *agente = AgenteLogado(userName);
    TCampos resposta(8);
    resposta.set(0, idDiscagem).set(1, userName).set(5, telefone);
    if (!agente || agente->idMakeCall != 0 || c.getParametro(2).isEmpty()) {
        const QString motivo = !agente ? QStringLiteral("Usuário não está logado")
                               : agente->idMakeCall != 0 ? QStringLiteral("Operador em chamada")
                                                         : QStringLiteral("Telefone não informado");
        // On refusal, the call id field is -1 and the result field is 0.
        Enviar(conexao, resposta.set(2, -1).set(3, 0).set(4, motivo).get("RespFazerChamada"));
        return;
    }
    // Call ids share one counter with the calls offered through EntregarChamada.
    agente->idMakeCall = FProximoIdMakeCall++;
    agente->idDiscagem = idDiscagem;
    agente->Telefone = telefone;
    agente->Entrega = TFormaEntrega::Atendimento;
    agente->Origem = TTipoOrigemDerivacao::todSelfDial;
    Enviar(conexao, resposta.set(2, agente->idMakeCall).set(3, 1).set(4, QStringLiteral("Discando"))
                        .set(6, QStringLiteral("21")).get("RespFazerChamada"));
    MudarStatus(*agente, S::suoDiscandoAvulsa);
    // DestinoRingando follows at once. The agent then stays in Discando until AtenderChamada or
    // EncerrarChamada is called.
    Enviar(conexao, TCampos(5).set(2, agente->idMakeCall)
                        .set(3, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                        .set(4, idDiscagem).get("DestinoRingando"));
}

int TSimuladorPabx::EntregarChamada(const QString &userName, const QString &idDiscagem, TFormaEntrega forma,
                                    const QString &telefone, TTipoOrigemDerivacao origem)
{
    TAgenteSim *agente = AgenteLogado(userName);
    // Only a Livre agent can be offered a call. Otherwise this returns 0 and FErro holds the
    // reason.
    if (!agente || agente->Status != S::suoLivre) {
        Falhar(QStringLiteral("usuário %1 não está livre").arg(userName));
        return 0;
    }
    agente->idMakeCall = FProximoIdMakeCall++;
    agente->idDiscagem = idDiscagem;
    agente->Telefone = telefone;
    agente->Entrega = forma;
    agente->Origem = origem;
    MudarStatus(*agente, S::suoPreparandoDerivacao);
    // The client is expected to answer with RespPrepararReceberChamada carrying this call id. The
    // ref-N value matches the one in AtenderChamada and EncerrarChamada.
    Enviar(agente->Conexao, TCampos(3).set(0, agente->idMakeCall).set(1, idDiscagem)
                                .set(2, QStringLiteral("ref-%1").arg(agente->idMakeCall)).get("PrepararReceberChamada"));
    Registrar(QStringLiteral("chamada %1 (discagem %2) oferecida a %3").arg(agente->idMakeCall).arg(idDiscagem, userName));
    return agente->idMakeCall;
}

void TSimuladorPabx::RespPrepararReceberChamada(const TComandoRecebido &c)
{
    // idMakeCall; UserName; Resultado; LogMsgResultado
    TAgenteSim *agente = AgenteLogado(c.getParametro(1));
    // Answers for another call, or answers that arrive after the agent has left Preparando, are
    // ignored.
    if (!agente || agente->Status != S::suoPreparandoDerivacao || agente->idMakeCall != c.getInteiro(0, -1))
        return;
    // A refusal passes through FalhaPreparandoDerivacao before Livre, so two events go out. A
    // pause stored for when the agent is free starts at that point.
    if (!c.getBooleano(2)) {
        MudarStatus(*agente, S::suoFalhaPreparandoDerivacao);
        agente->idMakeCall = 0;
        agente->idDiscagem.clear();
        MudarStatus(*agente, S::suoLivre);
        return;
    }
    AtenderChamada(agente->UserName);
}

bool TSimuladorPabx::AtenderChamada(const QString &userName)
{
    TAgenteSim *agente = AgenteLogado(userName);
    // A call already in conversation cannot be answered a second time.
    if (!agente || agente->idMakeCall == 0 || agente->Status == S::suoFalando)
        return Falhar(QStringLiteral("usuário %1 não tem chamada a atender").arg(userName));
    MudarStatus(*agente, S::suoFalando);
    const bool preditiva = agente->Origem == TTipoOrigemDerivacao::todPreditivo;
    // A predictive call gets the pre-recording notice before the call data and the recording
    // notice after it.
    if (preditiva)
        EnviarAvisoGravacao(*agente, true);
    const QString refCallId = QStringLiteral("ref-%1").arg(agente->idMakeCall);
    TCampos campos(16);
    campos.set(0, userName).set(1, agente->Grupo).set(14, QString()).set(15, agente->OperVirtual);
    // Atendimento (the agent's own dial) and DadosChamada (a delivered call) carry the same data
    // at different positions. Positions 0, 1, 14 and 15 are shared by both.
    if (agente->Entrega == TFormaEntrega::Atendimento) {
        campos.set(2, agente->idDiscagem).set(3, agente->idMakeCall).set(4, refCallId).set(5, agora())
            .set(6, agente->Telefone).set(7, QStringLiteral("4000")).set(8, agente->Grupo).set(9, agente->HostName)
            .set(10, userName);
        Enviar(agente->Conexao, campos.get("Atendimento"));
    } else {
        campos.set(2, agente->Telefone).set(3, agente->idDiscagem).set(4, agente->idMakeCall)
            .set(5, QStringLiteral("4000")).set(6, agente->Grupo).set(7, agente->HostName).set(8, userName)
            .set(11, refCallId).set(13, agora());
        Enviar(agente->Conexao, campos.get("DadosChamada"));
    }
    if (preditiva)
        EnviarAvisoGravacao(*agente, false);
    Registrar(QStringLiteral("chamada %1 atendida por %2").arg(agente->idMakeCall).arg(userName));
    return true;
}

bool TSimuladorPabx::EncerrarChamada(const QString &userName, int statusCod)
{
    TAgenteSim *agente = AgenteLogado(userName);
    if (!agente || agente->idMakeCall == 0)
        return Falhar(QStringLiteral("usuário %1 não está em chamada").arg(userName));
    // An answered call is one in Falando. It gets start and end times, where the start is when
    // Falando began, and SIP code 200; an unanswered call gets 487.
    const bool atendida = agente->Status == S::suoFalando;
    const QString inicio = QDateTime::fromMSecsSinceEpoch(agente->InicioStatusMs).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    TCampos campos(16);
    campos.set(1, QStringLiteral("tronco-1")).set(2, agente->idMakeCall).set(3, statusCod).set(4, agente->idDiscagem)
        .set(9, QStringLiteral("21")).set(10, atendida ? QStringLiteral("200") : QStringLiteral("487"))
        .set(11, atendida ? QStringLiteral("OK") : QStringLiteral("Request Terminated"))
        .set(12, QStringLiteral("16")).set(13, QStringLiteral("Normal Clearing"))
        .set(14, QStringLiteral("ref-%1").arg(agente->idMakeCall)).set(15, agora());
    if (atendida)
        campos.set(7, inicio).set(8, agora());
    Enviar(agente->Conexao, campos.get("FimChamada"));
    Registrar(QStringLiteral("chamada %1 de %2 encerrada (%3)").arg(agente->idMakeCall).arg(userName).arg(statusCod));
    agente->idMakeCall = 0;
    agente->idDiscagem.clear();
    // Every ended call leaves the agent in CLERICAL until FINALIZARCLERICAL arrives.
    MudarStatus(*agente, S::suoClerical);
    return true;
}

void TSimuladorPabx::EnviarAvisoGravacao(const TAgenteSim &agente, bool PreAtendimento)
{
    // NomeArquivo; PathFixo; PathInicial; idDiscagem; idMakeCall
    const QString arquivo = QStringLiteral("%1%2_%3.ump")
                                .arg(PreAtendimento ? QStringLiteral("pre_") : QString(), agente.idDiscagem)
                                .arg(agente.idMakeCall);
    Enviar(agente.Conexao, TCampos(5)
                               .set(0, arquivo)
                               .set(1, QStringLiteral("sim\\%1\\").arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))))
                               .set(2, QStringLiteral("\\\\gravacoes"))
                               .set(3, agente.idDiscagem)
                               .set(4, agente.idMakeCall)
                               .get(PreAtendimento ? "AvisoInicioPreGravacaoOK" : "AvisoInicioGravacaoOK"));
}

void TSimuladorPabx::ListaGrupo(int conexao, const TComandoRecebido &c)
{
    // Grupos; UserName; TempoDeslogado; RetornaFila
    const QString grupos = c.getParametro(0);
    // An empty list means every group. Otherwise an agent matches by its group name or its group
    // code.
    const QStringList filtro = grupos.split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QString tempo = c.getParametro(2);
    const qint64 agoraMs = FRelogio();
    Enviar(conexao, TCampos(2).set(0, grupos).set(1, c.getParametro(1)).get("InicioListagemGrupo"));
    for (const TAgenteSim &a : std::as_const(FAgentes)) {
        if (!filtro.isEmpty() && !filtro.contains(a.Grupo) && !filtro.contains(a.CodGrupo))
            continue;
        const qint64 duracao = agoraMs - a.InicioStatusMs;
        if (!StatusUsuarioOperador::isLogado(a.Status)) {
            const bool todos = tempo == QLatin1String("-1");
            // Logged-out agents are listed when TempoDeslogado is -1, or when their logout was
            // within that many seconds; e.g. 60 keeps those out for up to 60000 ms. An empty value
            // lists none of them.
            const bool recente = !tempo.isEmpty() && !todos && duracao <= tempo.toLongLong() * 1000;
            if (!todos && !recente)
                continue;
        }
        // A pause kept for when the agent is free shows as that pause, with PausarEmLivre.
        const TPausaSim pausa = a.PausaEmLivre ? *a.PausaEmLivre
                                               : TPausaSim{a.PausaCodigo, a.PausaSubCodigo,
                                                           a.Status == S::suoPausa ? a.StatusSubDesc : QString(), {}};
        // Fields 4, 8, 17, 22 and 23 are left empty.
        TCampos item(26);
        item.set(0, a.Nome).set(1, a.UserName).set(2, a.Grupo).set(3, a.HostName)
            .set(5, qint64(StatusUsuarioOperador::ToInt(a.Status))).set(6, DescricaoStatusSim(a.Status))
            .set(7, duracao).set(9, pausa.Codigo).set(10, pausa.SubCodigo).set(11, a.PausaEmLivre.has_value())
            .set(12, a.VersaoClient).set(13, a.VersaoSP).set(14, qint64(a.idMakeCall)).set(15, a.idDiscagem)
            .set(16, qint64(a.Origem)).set(18, a.CodGrupo).set(19, a.IdentGrupo).set(20, pausa.Descricao)
            .set(21, a.OperVirtual).set(24, false).set(25, FConexoes.value(a.Conexao).EnderecoPeer);
        Enviar(conexao, item.get("ItemListagemGrupo"));
    }
    // The closing totals are always zero.
    Enviar(conexao, TCampos(7).set(0, grupos).set(1, c.getParametro(1)).set(2, 0).set(3, 0).set(4, 0).set(5, 0)
                        .set(6, 0).get("FimListagemGrupo"));
}

void TSimuladorPabx::Monitorar(int conexao, const TComandoRecebido &c)
{
    const QString userName = c.getParametro(0);
    const TAgenteSim *agente = AgenteLogado(userName);
    TCampos resposta(6);
    resposta.set(0, 0).set(5, userName);
    if (!agente) {
        Enviar(conexao, resposta.set(3, 0).set(4, QStringLiteral("Usuário não está logado")).get("RespMonitorar"));
        return;
    }
    // Each connection monitors at most one user, and a new MONITORAR replaces the old one.
    FConexoes[conexao].Monitorando = userName;
    Enviar(conexao, resposta.set(1, qint64(agente->idMakeCall)).set(2, agente->idDiscagem).set(3, 1)
                        .set(4, QStringLiteral("Monitorando")).get("RespMonitorar"));
}

// ---------------------------------------------------------------- state

void TSimuladorPabx::MudarStatus(TAgenteSim &agente, TStatusUsuarioOperador status, const QString &subDesc)
{
    // Becoming free with a stored pause turns into that pause instead. IniciarPausa comes back
    // here with suoPausa, so the event reports Pausa rather than Livre.
    if (status == S::suoLivre && agente.PausaEmLivre) {
        IniciarPausa(agente, *agente.PausaEmLivre);
        return;
    }
    // Logging out discards a stored pause.
    if (!StatusUsuarioOperador::isLogado(status))
        agente.PausaEmLivre.reset();
    agente.Status = status;
    agente.StatusSubDesc = subDesc;
    // Pause codes are kept only while the agent is paused.
    if (status != S::suoPausa) {
        agente.PausaCodigo.clear();
        agente.PausaSubCodigo.clear();
        agente.UserNamePausaSolicitante.clear();
    }
    // Each change gets a new ticket and keeps the previous one, and Ordem counts the agent's
    // changes. For example, tickets 7 then 9 give TicketAnterior 7 and TicketStatus 9.
    agente.InicioStatusMs = FRelogio();
    agente.TicketAnterior = agente.TicketStatus;
    agente.TicketStatus = QString::number(FProximoTicket++);
    ++agente.Ordem;
    EnviarEvento(agente);
    // The test hook runs only after the event has been written.
    if (OnStatusAlterado)
        OnStatusAlterado(agente.UserName, status);
}

TComandoPabx TSimuladorPabx::MensagemEvento(const TAgenteSim &a) const
{
    // Field 17 repeats the status ticket only while the agent is Livre. Field 18 is the time spent
    // in the status, in ms, at the moment of sending.
    return TCampos(20)
        .set(0, a.TicketLogin).set(1, a.TicketStatus).set(2, a.TicketAnterior).set(3, qint64(a.Ordem))
        .set(4, QDateTime::fromMSecsSinceEpoch(a.InicioStatusMs).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")))
        .set(5, a.UserName).set(6, a.Grupo).set(7, qint64(StatusUsuarioOperador::ToInt(a.Status)))
        .set(8, DescricaoStatusSim(a.Status)).set(9, a.StatusSubDesc).set(10, a.PausaCodigo)
        .set(11, a.PausaSubCodigo).set(12, a.idDiscagem).set(13, a.CodGrupo).set(14, a.IdentGrupo)
        .set(15, a.Status == S::suoOcupado ? a.CodOcupado : QString()).set(16, a.UserNamePausaSolicitante)
        .set(17, a.Status == S::suoLivre ? a.TicketStatus : QString()).set(18, FRelogio() - a.InicioStatusMs)
        .set(19, qint64(a.idMakeCall))
        .get("EventoUsuario");
}

void TSimuladorPabx::EnviarEvento(const TAgenteSim &agente)
{
    Enviar(agente.Conexao, MensagemEvento(agente));
}

bool TSimuladorPabx::Falhar(const QString &erro)
{
    // FErro keeps only the last failure, and a success does not clear it.
    FErro = erro;
    Registrar(QStringLiteral("erro: ") + erro);
    return false;
}

void TSimuladorPabx::Registrar(const QString &texto) const
{
    if (FLog)
        FLog(texto);
}
