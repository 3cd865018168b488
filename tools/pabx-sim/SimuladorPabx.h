#pragma once

#include "telephony/ControleMsgRead.h"
#include "telephony/InterfaceComandos.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QTcpServer;
class QTcpSocket;
class TComandoRecebido;

// How a delivered call is announced to the operator.
enum class TFormaEntrega { DadosChamada, Atendimento };

// One line a client sent, as the simulator received it.
struct TLinhaClienteSim
{
    int Conexao = 0;
    QString Texto;
};

// A pause as an agent asked for it.
struct TPausaSim
{
    QString Codigo;
    QString SubCodigo;
    QString Descricao;
    QString UserNameSolicitante;
};

// One agent as the simulated PABX sees it.
struct TAgenteSim
{
    QString UserName;
    QString Nome;
    QString Grupo;
    QString CodGrupo;
    QString IdentGrupo;
    QString HostName;
    QString VersaoClient;
    QString VersaoSP;
    bool OperVirtual = false;
    int Conexao = 0;
    TStatusUsuarioOperador Status = TStatusUsuarioOperador::suoDeslogado;
    QString StatusSubDesc;
    QString PausaCodigo;
    QString PausaSubCodigo;
    QString CodOcupado;
    QString UserNamePausaSolicitante;
    qint64 InicioStatusMs = 0;
    int Ordem = 0;
    QString TicketLogin;
    QString TicketStatus;
    QString TicketAnterior;
    // The call in hand (0 / empty when none).
    int idMakeCall = 0;
    QString idDiscagem;
    QString Telefone;
    TFormaEntrega Entrega = TFormaEntrega::DadosChamada;
    TTipoOrigemDerivacao Origem = TTipoOrigemDerivacao::todIndeterminado;
    // A pause asked during a call or its after-call work: it starts when the
    // agent becomes free ("PausarEmLivre" in the group listing).
    std::optional<TPausaSim> PausaEmLivre;
};

// A PABX on loopback that speaks the client's line protocol. It accepts any
// number of connections, answers logins, logouts, pauses, dials, hang-ups and
// group listings, sends "EventoUsuario" to an agent's own connection on every
// change of state, and delivers calls on request. Every line a client sends
// is kept for tests to read back.
//
// A pause asked while the agent has a call in hand or is in its after-call
// work is kept and starts when the agent becomes free; an unpause before
// that withdraws it.
//
// Agent state changes are reported through `OnStatusAlterado`, so that a
// dialer can pick free agents and deliver calls through `EntregarChamada`.
class TSimuladorPabx : public QObject
{
    Q_OBJECT

public:
    explicit TSimuladorPabx(QObject *parent = nullptr);
    ~TSimuladorPabx() override;

    // Listens on the address (loopback by default); port 0 picks a free one.
    bool Iniciar(quint16 porta = 0, const QString &endereco = QStringLiteral("127.0.0.1"));
    quint16 getPorta() const;
    QString getErro() const { return FErro; }
    // Goes down like a PABX that stops: no more listening, every connection
    // dropped, every agent forgotten. Iniciar brings it back.
    void Parar();

    // Milliseconds of the clock used for state durations; tests may replace it.
    void setRelogio(std::function<qint64()> relogio) { FRelogio = std::move(relogio); }
    // Log of what happens (connections, logins, calls); passwords never appear.
    void setLog(std::function<void(const QString &)> log) { FLog = std::move(log); }

    // ---- what the clients did
    QList<TLinhaClienteSim> getLinhasRecebidas() const { return FLinhas; }
    QStringList getLinhasRecebidas(int conexao) const;
    void LimparLinhas() { FLinhas.clear(); }
    QList<int> getConexoes() const { return FConexoes.keys(); }
    // The agent (a logged-out one keeps its last data); null when never seen.
    const TAgenteSim *getAgente(const QString &userName) const;
    QStringList getUsuarios() const { return FAgentes.keys(); }

    // ---- what the PABX does on its own (false, with getErro, when it cannot)
    // Offers a call to a free agent: "PrepararReceberChamada" now, the call
    // itself once the client answers it is ready. Returns the idMakeCall, or 0.
    int EntregarChamada(const QString &userName, const QString &idDiscagem, TFormaEntrega forma,
                        const QString &telefone = QStringLiteral("11999990000"),
                        TTipoOrigemDerivacao origem = TTipoOrigemDerivacao::todPreditivo);
    // The call is connected to the agent ("DadosChamada" or "Atendimento");
    // a predictive call is recorded: "AvisoInicioPreGravacaoOK" before it,
    // "AvisoInicioGravacaoOK" after it. For a manual call, the dialled party
    // answers ("DestinoRingando" was sent when dialled).
    bool AtenderChamada(const QString &userName);
    // End codes of "FimChamada": the call was answered and ended normally /
    // the dialled party never answered (an aborted dial or a hang-up while ringing).
    static constexpr int CodFimAtendida = 0;
    static constexpr int CodFimNaoAtende = 2;
    // Ends the agent's call ("FimChamada") and puts the agent in after-call work.
    bool EncerrarChamada(const QString &userName, int statusCod = CodFimAtendida);
    // Sends one raw line (CR LF added) to a connection, or to an agent's connection.
    bool EnviarLinhaConexao(int conexao, const QString &linha);
    bool EnviarLinha(const QString &userName, const QString &linha);
    // Closes a connection from the PABX side.
    bool FecharConexao(int conexao);

    std::function<void(const QString &userName, TStatusUsuarioOperador status)> OnStatusAlterado;
    // Every line received, after it has been answered.
    std::function<void(const TLinhaClienteSim &linha)> OnLinhaRecebida;

private:
    struct TConexaoSim
    {
        QPointer<QTcpSocket> Socket;
        TControleMsgRead Leitor;
        QString EnderecoPeer;
        // Who this connection is listening to.
        QString Monitorando;
    };

    void NovaConexao();
    void Ler(int conexao);
    void Encerrada(int conexao);
    void TratarLinha(int conexao, const TComandoRecebido &c);

    void Logar(int conexao, const TComandoRecebido &c, bool operVirtual);
    void Deslogar(int conexao, const TComandoRecebido &c);
    void Pausar(int conexao, const TComandoRecebido &c);
    void Discar(int conexao, const TComandoRecebido &c);
    void RespPrepararReceberChamada(const TComandoRecebido &c);
    void ListaGrupo(int conexao, const TComandoRecebido &c);
    void Monitorar(int conexao, const TComandoRecebido &c);

    void Enviar(int conexao, const TComandoPabx &mensagem);
    void EnviarEvento(const TAgenteSim &agente);
    // The recording of a predictive call started: its pre-attendance part
    // (before the operator answered) or the conversation.
    void EnviarAvisoGravacao(const TAgenteSim &agente, bool PreAtendimento);
    TComandoPabx MensagemEvento(const TAgenteSim &agente) const;
    // A new state; an agent becoming free with a pause kept for then goes
    // into that pause instead.
    void MudarStatus(TAgenteSim &agente, TStatusUsuarioOperador status, const QString &subDesc = {});
    // The pause is taken by value: it may be the one kept in the agent.
    void IniciarPausa(TAgenteSim &agente, TPausaSim pausa);
    // The agent logged in on that connection with that user name, or null.
    TAgenteSim *AgenteLogado(const QString &userName);
    bool Falhar(const QString &erro);
    void Registrar(const QString &texto) const;

    QTcpServer *FServidor = nullptr;
    QMap<int, TConexaoSim> FConexoes;
    QMap<QString, TAgenteSim> FAgentes;
    QList<TLinhaClienteSim> FLinhas;
    int FProximaConexao = 1;
    int FProximoIdMakeCall = 1000;
    int FProximoTicket = 1;
    QString FErro;
    std::function<qint64()> FRelogio;
    std::function<void(const QString &)> FLog;
};

// The description the simulator gives each state.
QString DescricaoStatusSim(TStatusUsuarioOperador status);
