#pragma once

#include "telephony/DataHoraPabx.h"
#include "telephony/FormatParams.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The PABX line protocol: agent states and the other enumerations of the wire,
// the record of every message the client understands, and every command the
// client sends.

// ---------------------------------------------------------------- enumerations

// Agent status as the PABX reports it, in declared order.
enum class TStatusUsuarioOperador {
    suoReservado,
    suoDeslogado,
    suoSemConexaoVOIP,
    suoLivre,
    suoChamando,
    suoFalando,
    suoClerical,
    suoPausa,
    suoDiscandoAvulsa,
    suoDiscandoAgendaPessoal,
    suoErroConexaoVOIP,
    suoFilaDerivacao,
    suoOcupado,
    suoPreparandoDerivacao,
    suoFalhaPreparandoDerivacao,
};

namespace StatusUsuarioOperador {
// Wire integer to status; every integer not listed reads as suoDeslogado.
TStatusUsuarioOperador FromInt(int valor);
// Status to wire integer (suoReservado and suoDeslogado are 0).
int ToInt(TStatusUsuarioOperador status);
// Logged in: every status but suoReservado, suoDeslogado and suoSemConexaoVOIP.
bool isLogado(TStatusUsuarioOperador status);
} // namespace StatusUsuarioOperador

// Origin of a call routed to an operator; the wire integer is the position.
enum class TTipoOrigemDerivacao {
    todIndeterminado,
    todSelfDial,
    todPreditivo,
    todReceptivo,
    todTransferencia,
    todUraReversaPreditiva,
    todUraReversaOperVirtual,
};

namespace TipoOrigemDerivacao {
// Any integer out of range reads as todIndeterminado.
TTipoOrigemDerivacao FromInt(int valor);
} // namespace TipoOrigemDerivacao

// Consultation of the "do not call" registry when dialling by hand.
enum class TTipoConsultaProconDiscar { cpDefaultServidor, cpConsultar, cpIgnorar };

// Which logged-out operators a group listing includes.
enum class TListaGrupoDeslogado { desTodos, desNenhum, desTempoParam };

// A numeric id carried by the PABX as text (idDiscagem, for instance): the
// number, or 0 when the text is not a whole positive number. Callers that look
// rows up by such an id use this, so the PABX's text never reaches SQL.
qint64 IdNumerico(const QString &texto);

// ---------------------------------------------------------------- records

struct TRecEventoUsuario
{
    bool operator==(const TRecEventoUsuario &) const = default;
    QString TicketLogin;
    QString TicketStatus;
    QString TicketAnterior;
    int Ordem = -1;
    TDataHoraPabx DataHora;
    QString UserName;
    QString Grupo;
    TStatusUsuarioOperador StatusCod = TStatusUsuarioOperador::suoReservado;
    QString StatusDesc;
    QString StatusSubDesc;
    quint32 TempoStatus = 0;
    QString PausaCodigo;
    QString PausaSubCodigo;
    QString idDiscagem;
    int idMakeCall = 0;
    QString CodGrupo;
    QString IdentGrupo;
    QString CodOcupado;
    QString UserNamePausaSolicitante;
    QString TicketLivre;
};

struct TRecResultLogar
{
    bool operator==(const TRecResultLogar &) const = default;
    QString UserName;
    bool Sucesso = false;
    bool UsuarioJaLogado = false;
    int StatusCod = -1;
    QString Mensagem;
    QString PeerIP;
};

struct TRecResultDeslogar
{
    bool operator==(const TRecResultDeslogar &) const = default;
    QString UserName;
    bool Sucesso = false;
    int StatusCod = -1;
    QString Mensagem;
};

struct TRecResultPausar
{
    bool operator==(const TRecResultPausar &) const = default;
    QString UserName;
    int Codigo = -1;
    QString Mensagem;
};

struct TRecResultFinalizarClerical
{
    bool operator==(const TRecResultFinalizarClerical &) const = default;
    QString UserName;
    bool Sucesso = false;
    int StatusCod = -1;
    QString Mensagem;
};

struct TRecRespSetOperadorOcupado
{
    bool operator==(const TRecRespSetOperadorOcupado &) const = default;
    QString UserName;
    bool Sucesso = false;
    int StatusCod = -1;
    QString Mensagem;
};

struct TRecRespSetIdDiscagem
{
    bool operator==(const TRecRespSetIdDiscagem &) const = default;
    int idMakeCall = -1;
    bool Sucesso = false;
    int StatusCod = -1;
    QString Mensagem;
};

// Answer to "Discar".
struct TRecRespFazerChamada
{
    bool operator==(const TRecRespFazerChamada &) const = default;
    int idMakeCall = -1;
    QString idDiscagem;
    bool Sucesso = false;
    int StatusCod = -1;
    QString Mensagem;
    QString TelefoneDiscar;
    QString CodPrestadora;
    QString idUraReversa;
};

// A recording, or pre-recording, has started.
struct TRecAvisoInicioGravacao
{
    bool operator==(const TRecAvisoInicioGravacao &) const = default;
    int idMakeCall = -1;
    QString idDiscagem;
    QString PathInicial;
    QString PathFixo;
    QString NomeArquivo;
};

// Dialling of a personal callback has started.
struct TRecInicioDiscandoAGP
{
    bool operator==(const TRecInicioDiscandoAGP &) const = default;
    int idMakeCall = -1;
    QString idDiscagem;
};

// The PABX asks the client to get ready for a routed call.
struct TRecPrepararReceberChamada
{
    bool operator==(const TRecPrepararReceberChamada &) const = default;
    int idMakeCall = -1;
    QString idDiscagem;
    QString RefCallId;
};

struct TRecDerivacaoCancelada
{
    bool operator==(const TRecDerivacaoCancelada &) const = default;
    int idMakeCall = -1;
    QString idDiscagem;
};

// The called party is ringing.
struct TRecDestinoRingando
{
    bool operator==(const TRecDestinoRingando &) const = default;
    int idMakeCall = -1;
    QString idDiscagem;
    TDataHoraPabx DataHora;
};

// A call has been connected to the operator ("DadosChamada" or "Atendimento").
struct TRecAtendimentoDerivacao
{
    bool operator==(const TRecAtendimentoDerivacao &) const = default;
    int idMakeCall = -1;
    QString idDiscagem;
    TDataHoraPabx DataHora;
    QString RefCallId;
    QString RefTelefone;
    QString TelSrvEntrante;
    bool OperadorVirtual = false;
    QString OperadorGrupo;
    QString OperadorHostName;
    QString OperadorUserName;
    QString idUserUra;
    QString idUra;
    QString PontoUra;
    QString ChaveValorUra;
};

// The call has ended.
struct TRecFimChamada
{
    bool operator==(const TRecFimChamada &) const = default;
    int idMakeCall = -1;
    QString idDiscagem;
    TDataHoraPabx DataHora = TDataHoraPabx::MenosUm();
    int StatusCod = -1;
    QString Response;
    QString ResponseText;
    QString Cause;
    QString CauseText;
    QString CodigoPrestadora;
    QString TroncoPrestadora;
    TDataHoraPabx BilheteInicio = TDataHoraPabx::MenosUm();
    TDataHoraPabx BilheteFim = TDataHoraPabx::MenosUm();
    QString RefCallId;
};

struct TRecInicioListagemGrupo
{
    bool operator==(const TRecInicioListagemGrupo &) const = default;
    QString Grupos;
    QString UserName;
};

// One operator of a group listing.
struct TRecItemListagemGrupo
{
    bool operator==(const TRecItemListagemGrupo &) const = default;
    QString Nome;
    QString UserName;
    QString Grupo;
    QString HostName;
    TStatusUsuarioOperador StatusCod = TStatusUsuarioOperador::suoDeslogado;
    QString StatusDesc;
    quint32 TempoStatus = 0;
    QString PausaCodigo;
    QString PausaSubCodigo;
    bool PausarEmLivre = false;
    QString VersaoClient;
    QString VersaoSP;
    int idMakeCall = 0;
    QString idDiscagem;
    TTipoOrigemDerivacao CodOrigemDerivacao = TTipoOrigemDerivacao::todIndeterminado;
    QString DescOrigemDerivacao;
    QString CodGrupo;
    QString IdentGrupo;
    QString DescricaoPausa;
    bool OperVirtual = false;
    QString IdUraOperVirtual;
    TDataHoraPabx DtDeslogOperVirtual;
    bool Monitorado = false;
    QString EnderecoIP;
};

// End of a group listing, with the queue figures.
struct TRecFimListagemGrupo
{
    bool operator==(const TRecFimListagemGrupo &) const = default;
    QString Grupos;
    QString UserName;
    int QtdeFilaReceptivo = 0;
    int QtdeFilaTransferencia = 0;
    int QtdeFilaPreditivo = 0;
    int QtdeFilaOutros = 0;
    quint32 TempoMaxFila = 0;

    int getQtdeFila() const { return QtdeFilaReceptivo + QtdeFilaTransferencia + QtdeFilaPreditivo + QtdeFilaOutros; }
};

struct TRecRespMonitorar
{
    bool operator==(const TRecRespMonitorar &) const = default;
    int indexParticipante = 0;
    int idMakeCall = 0;
    QString idDiscagem;
    bool Sucesso = false;
    int StatusCod = 0;
    QString Mensagem;
    QString UserName;
};

// UserName is not on the wire: the session fills in the operator it was
// listening to.
struct TRecRespInterromperMonitoramento
{
    bool operator==(const TRecRespInterromperMonitoramento &) const = default;
    bool Sucesso = false;
    int StatusCod = 0;
    QString Mensagem;
    QString UserName;
};

// ---------------------------------------------------------------- commands

// One command for the PABX: its name and parameter list.
struct TComandoPabx
{
    QString Nome;
    TFormatParams Parametros;

    // "Nome(params)" or, with no parameter text, the bare name.
    QString getTexto() const;
    // The line as written to the socket: Windows-1252, ended by CR LF.
    QByteArray getLinha() const;
};

// Builders of every command, in wire order. The session sends them; tests read
// their exact bytes.
namespace InterfaceComandos {

TComandoPabx Logar(const QString &UserName, const QString &Senha, const QString &Grupo, const QString &HostName,
                   const QString &Nome, const QString &VersaoClient, const QString &VersaoSP, int CodGrupo,
                   const QString &IdentGrupo, bool NotificaEventos);
TComandoPabx LogarOperVirtual(const QString &UserName, const QString &Senha, const QString &CodGrupo,
                              const QString &IdentGrupo, const QString &Grupo, const QString &Nome,
                              const QString &idUra, const TDataHoraPabx &DataHoraDeslogar);
TComandoPabx Deslogar(const QString &UserName);
TComandoPabx Pausar(const QString &UserName, int CodigoPausa, int SubCodigoPausa, const QString &Descricao,
                    const QString &UserNameSolicitante);
TComandoPabx Despausar(const QString &UserName);
// Without ring limits both are sent as -1.
TComandoPabx Discar(const QString &idDiscagem, const QString &DDD, const QString &Telefone, const QString &Rota,
                    const QString &Grupo, const QString &Servico, const QString &UsuarioDerivar,
                    TTipoConsultaProconDiscar ConsultaProcon, int MsNaoAtendeDiscando = -1,
                    int MsNaoAtendeChamando = -1);
TComandoPabx RespPrepararReceberChamada(int idMakeCall, const QString &UserName, bool Resultado,
                                        const QString &LogMsgResultado);
TComandoPabx AbortarSaida(int idMakeCall);
TComandoPabx DesligarChamada(const QString &UserName);
TComandoPabx SairOcupado(const QString &UserName);
TComandoPabx FinalizarClerical(const QString &UserName);
TComandoPabx setOperadorOcupado(const QString &UserName, int CodOcupado, const QString &DescOcupado);
TComandoPabx setIdDiscagem(int idMakeCall, const QString &NewIdDiscagem);
TComandoPabx ReEnviarUltimoEventoUsuario(const QString &UserName);
// TempoDeslogado (seconds) is read only with desTempoParam.
TComandoPabx ListaGrupo(const QStringList &Grupos, const QString &UserName, TListaGrupoDeslogado TipoDeslogados,
                        int TempoDeslogado, bool RetornaFila);
TComandoPabx Monitorar(const QString &UserName);
TComandoPabx InterromperMonitoramento();

} // namespace InterfaceComandos
