#pragma once

#include "telephony/ComandoRecebido.h"
#include "telephony/ControleMsgRead.h"
#include "telephony/DadosListaGrupo.h"
#include "telephony/InterfaceComandos.h"

#include <QAbstractSocket>
#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>

class QTcpSocket;

// What the PABX last said about the user logged in on a session.
struct TRecDadosLogado
{
    bool Logado = false;
    bool Pausado = false;
    QString CodPausa;
    QString SubCodPausa;
    bool Ocupado = false;
    TRecResultLogar ResultLogar;
    TRecEventoUsuario UltimoEventoUsuario;
    // The operator this connection is listening to.
    QString UserNameMonitorando;

    void Limpar();
};

// Kinds of queued work.
enum class TTipoProcessoMsg { tpNenhum, tpConectando, tpConectado, tpDesconectado, tpErroConexao, tpNovaMensagem };

class TInterfacePabx;

// A session event: the session that raises it, then the message's record.
// An empty slot has no handler.
template <typename... Argumentos>
using TEventoPabx = std::function<void(TInterfacePabx &, Argumentos...)>;

// One client connection to one PABX. The socket lives on the UI thread;
// socket notices and received messages are queued and handled one at a time,
// in arrival order, always from the event loop: a handler that opens a modal
// dialog (a nested event loop) holds back the next item until it returns.
// An error thrown by a handler is shown to the user ("Erro: " + message) and
// the queue goes on. The session never reconnects by itself.
//
// A connected socket probes an idle peer (TCP keep-alive) so that a
// connection that died silently ends in an error, and the session's end lets
// the commands already written leave before the socket closes.
//
// A handler must not delete the session directly; use deleteLater().
class TInterfacePabx : public QObject
{
    Q_OBJECT

public:
    // TCP keep-alive of a connected socket: the first probe after this many
    // idle seconds, then one every interval; the connection is given up
    // after that many unanswered probes.
    static constexpr int SegKeepAliveOcioso = 30;
    static constexpr int SegKeepAliveIntervalo = 10;
    static constexpr int KeepAliveTentativas = 3;

    explicit TInterfacePabx(QObject *parent = nullptr);
    ~TInterfacePabx() override;

    // ---- connection
    // Closes any open connection and connects asynchronously; the outcome
    // arrives as OnSocketConnect or OnSocketError (also when the time limit runs out).
    void Conectar(int ID, const QString &EnderecoIP, int Porta);
    void Desconectar();
    bool isConectado() const;
    // Time allowed for a connection to be established (ms).
    void setTempoLimiteConexao(int ms) { FTempoLimiteConexaoMs = ms; }
    int getTempoLimiteConexao() const { return FTempoLimiteConexaoMs; }

    int getID() const { return FID; }
    void setID(int ID) { FID = ID; }
    QString getEnderecoIP() const { return FEnderecoIP; }
    int getPorta() const { return FPorta; }
    QString getLastStunIP() const { return FLastStunIP; }
    TRecDadosLogado getDadosLogado() const { return FDadosLogado; }
    TRecDadosListaGrupo getDadosListaGrupo() const { return FDadosListaGrupo; }
    // Items waiting to be handled.
    int getQtdeExecucao() const { return int(FFila.size()); }

    // ---- commands (none waits for an answer; while disconnected they are lost)
    void Logar(const QString &UserName, const QString &Senha, const QString &Grupo, const QString &HostName,
               const QString &Nome, const QString &VersaoClient, const QString &VersaoSP, int CodGrupo,
               const QString &IdentGrupo, bool NotificaEventos);
    void LogarOperVirtual(const QString &UserName, const QString &Senha, const QString &CodGrupo,
                          const QString &IdentGrupo, const QString &Grupo, const QString &Nome, const QString &idUra,
                          const TDataHoraPabx &DataHoraDeslogar);
    // Clears the login state before sending.
    void Deslogar(const QString &UserName);
    void Pausar(const QString &UserName, int CodigoPausa, int SubCodigoPausa, const QString &Descricao,
                const QString &UserNameSolicitante);
    void Despausar(const QString &UserName);
    void Discar(const QString &idDiscagem, const QString &DDD, const QString &Telefone, const QString &Rota,
                const QString &Grupo, const QString &Servico, const QString &UsuarioDerivar,
                TTipoConsultaProconDiscar ConsultaProcon, int MsNaoAtendeDiscando = -1, int MsNaoAtendeChamando = -1);
    void RespPrepararReceberChamada(int idMakeCall, const QString &UserName, bool Resultado,
                                    const QString &LogMsgResultado);
    void AbortarSaida(int idMakeCall);
    void DesligarChamada(const QString &UserName);
    void SairOcupado(const QString &UserName);
    void FinalizarClerical(const QString &UserName);
    void setOperadorOcupado(const QString &UserName, int CodOcupado, const QString &DescOcupado);
    void setIdDiscagem(int idMakeCall, const QString &NewIdDiscagem);
    void ReEnviarUltimoEventoUsuario(const QString &UserName);
    void ListaGrupo(const QStringList &Grupos, const QString &UserName, TListaGrupoDeslogado TipoDeslogados,
                    int TempoDeslogado, bool RetornaFila);
    void Monitorar(const QString &UserName);
    void InterromperMonitoramento();

    // Writes one command line; false (nothing written) when not connected.
    bool EnviarTextoSocket(const TComandoPabx &comando);

    // ---- events
    TEventoPabx<> OnSocketConectando;
    TEventoPabx<> OnSocketConnect;
    TEventoPabx<> OnSocketDisconnect;
    TEventoPabx<> OnSocketError;
    TEventoPabx<const QString &> OnConexaoAceita;
    TEventoPabx<const TRecEventoUsuario &> OnEventoUsuario;
    TEventoPabx<const TRecResultLogar &> OnResultLogar;
    TEventoPabx<const TRecResultDeslogar &> OnResultDeslogar;
    TEventoPabx<const TRecResultPausar &> OnResultPausar;
    TEventoPabx<const TRecResultFinalizarClerical &> OnResultFinalizarClerical;
    TEventoPabx<const TRecRespSetOperadorOcupado &> OnRespSetOperadorOcupado;
    TEventoPabx<const TRecRespSetIdDiscagem &> OnRespSetIdDiscagem;
    TEventoPabx<const TRecRespFazerChamada &> OnRespFazerChamada;
    TEventoPabx<const TRecAvisoInicioGravacao &> OnAvisoInicioGravacao;
    TEventoPabx<const TRecAvisoInicioGravacao &> OnAvisoInicioPreGravacao;
    TEventoPabx<const TRecInicioDiscandoAGP &> OnInicioDiscandoAGP;
    TEventoPabx<const TRecPrepararReceberChamada &> OnPrepararReceberChamada;
    TEventoPabx<const TRecDerivacaoCancelada &> OnDerivacaoCancelada;
    TEventoPabx<const TRecDestinoRingando &> OnDestinoRingando;
    TEventoPabx<const TRecAtendimentoDerivacao &> OnAtendimentoDerivacao;
    TEventoPabx<const TRecFimChamada &> OnFimChamada;
    TEventoPabx<const TRecInicioListagemGrupo &> OnInicioListagemGrupo;
    TEventoPabx<const TRecItemListagemGrupo &> OnItemListagemGrupo;
    TEventoPabx<const TRecFimListagemGrupo &> OnFimListagemGrupo;
    // Right after OnFimListagemGrupo, with the whole listing (valid until the next one starts).
    TEventoPabx<const TRecDadosListaGrupo &> OnListaGrupo;
    TEventoPabx<const TRecRespMonitorar &> OnRespMonitorar;
    TEventoPabx<const TRecRespInterromperMonitoramento &> OnRespInterromperMonitoramento;

private:
    struct TItemFila
    {
        TTipoProcessoMsg TipoProcesso = TTipoProcessoMsg::tpNenhum;
        TComandoRecebido Comando;
    };

    void SocketConectado();
    void SocketDesconectado();
    void SocketErro(QAbstractSocket::SocketError erro);
    void SocketLeitura();
    void TempoConexaoEsgotado();
    void AtivarKeepAlive();
    // Writes what is still buffered, waiting a bounded time.
    void EscoarEnvio();

    void AdicionarComando(TTipoProcessoMsg tipo, const TComandoRecebido &comando = {});
    void AgendarProcessamento();
    void ProcessarProximo();
    void ProcessaFila(const TItemFila &item);
    void TratarMensagem(const TComandoRecebido &comando);
    void Disparar(const TEventoPabx<> &evento);
    template <typename Registro>
    void DecodificarSeAtribuido(const TEventoPabx<const Registro &> &evento, const TComandoRecebido &comando);

    int FID = -1;
    QTcpSocket *FSocket = nullptr;
    QTimer FTimerConexao;
    int FTempoLimiteConexaoMs = 10000;
    QString FEnderecoIP;
    int FPorta = 0;
    TControleMsgRead FControleMsgRead;
    std::deque<TItemFila> FFila;
    bool FEmExecucao = false;
    bool FAgendado = false;
    TRecDadosLogado FDadosLogado;
    TRecDadosListaGrupo FDadosListaGrupo;
    QString FLastStunIP;
};
