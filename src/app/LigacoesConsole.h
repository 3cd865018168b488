#pragma once

#include "data/Enumeracoes.h"
#include "telephony/InterfaceComandos.h"

#include <QString>

#include <optional>

class TDataModuleConexao;

// A call of the campaign as the console needs it.
struct TLigacaoConsole
{
    qint64 idLigacao = 0;
    qint64 idPlanilha = 0;
    qint64 idTelefone = 0;   // the number row (<%DOM>.Telefone)
    TRegTipoDiscagem TipoDiscagem = TRegTipoDiscagem::tdNenhum;
    TRegTipoAgenda idTipoAgenda = TRegTipoAgenda::taNenhum;
};

// Who takes a delivered call: what a new derivation is created with.
struct TOperadorAtendimento
{
    qint64 idCampanha = 0;
    qint64 idUsuario = 0;
    QString EnderecoIP;   // the workstation's address as the PABX sees it
};

// How a call ended: its phone (0 when the call is unknown) and its final status.
struct TFimLigacaoConsole
{
    qint64 idTelefone = 0;
    int idStatusLigacao = 35;
    QString StatusDesc = QStringLiteral("Retorno Desconhecido");
};

// The call rows the console writes from its PABX session's call events. The
// PABX names a call by its idDiscagem text, which reaches SQL only as a
// number: an id that is not a whole positive number names no call.
class TLigacoesConsole
{
public:
    explicit TLigacoesConsole(TDataModuleConexao *Conexao) : FConexao(Conexao) {}

    std::optional<TLigacaoConsole> Ler(const QString &idDiscagem);

    // The PABX dialled: number, reverse IVR and carrier. The call's phone, 0 when unknown.
    qint64 RegistrarDiscagem(const TRecRespFazerChamada &r);
    void RegistrarRingBack(const TRecDestinoRingando &r);
    void RegistrarGravacao(const TRecAvisoInicioGravacao &r, bool PreAtendimento);
    // The call was delivered to the operator: the derivation (a new one when
    // idDerivacao is 0), the call's link to it and the answer, in one
    // transaction. Returns the derivation.
    qint64 RegistrarAtendimento(const TLigacaoConsole &Ligacao, qint64 idDerivacao, const TOperadorAtendimento &Operador,
                                const TRecAtendimentoDerivacao &r);
    // The operator answered a call whose lead the console refused to open:
    // the answer is recorded on the call, and no attendance (derivation) begins.
    void RegistrarAtendimentoRecusado(const TLigacaoConsole &Ligacao, const TOperadorAtendimento &Operador,
                                      const TRecAtendimentoDerivacao &r);
    // Closes the call with the status resolved from the PABX's end code, the
    // SIP response and cause and the carrier.
    TFimLigacaoConsole RegistrarFim(const TRecFimChamada &r);
    // The connection to the PABX was lost during the call: it ends by the
    // database clock (TDaoLigacao::AtualizarFimSemPabx), with its status.
    TFimLigacaoConsole RegistrarFimSemPabx(qint64 idLigacao);

private:
    TDataModuleConexao *FConexao;
};
