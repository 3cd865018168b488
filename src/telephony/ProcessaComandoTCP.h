#pragma once

#include "telephony/ComandoRecebido.h"
#include "telephony/InterfaceComandos.h"

#include <optional>

// Decoding of the messages received from the PABX: which message a line is,
// and the record each message fills, field by field.

// Every message the client understands.
enum class TMensagemPabx {
    ConexaoAceita,
    EventoUsuario,
    ResultLogar,
    ResultDeslogar,
    ResultPausar,
    ResultFinalizarClerical,
    RespSetOperadorOcupado,
    RespSetIdDiscagem,
    RespFazerChamada,
    AvisoInicioGravacaoOK,
    AvisoInicioPreGravacaoOK,
    InicioDiscagemAGP,
    PrepararReceberChamada,
    DerivacaoCancelada,
    DestinoRingando,
    DadosChamada,
    Atendimento,
    FimChamada,
    InicioListagemGrupo,
    ItemListagemGrupo,
    FimListagemGrupo,
    RespMonitorar,
    RespInterromperMonitoramento,
};

namespace ProcessaComandoTCP {

// The message a name stands for, without regard to case; none for an unknown name.
std::optional<TMensagemPabx> IdentificarMensagem(const QString &nome);
// The name as the PABX writes it.
QString NomeMensagem(TMensagemPabx mensagem);

// "ConexaoAceita": the client's address as the PABX sees it.
QString LerPeerIP(const TComandoRecebido &c);
// False when the status field is "100" or not a number: the message is dropped.
bool Ler(const TComandoRecebido &c, TRecEventoUsuario &r);
void Ler(const TComandoRecebido &c, TRecResultLogar &r);
void Ler(const TComandoRecebido &c, TRecResultDeslogar &r);
void Ler(const TComandoRecebido &c, TRecResultPausar &r);
void Ler(const TComandoRecebido &c, TRecResultFinalizarClerical &r);
void Ler(const TComandoRecebido &c, TRecRespSetOperadorOcupado &r);
void Ler(const TComandoRecebido &c, TRecRespSetIdDiscagem &r);
void Ler(const TComandoRecebido &c, TRecRespFazerChamada &r);
void Ler(const TComandoRecebido &c, TRecAvisoInicioGravacao &r);
void Ler(const TComandoRecebido &c, TRecInicioDiscandoAGP &r);
void Ler(const TComandoRecebido &c, TRecPrepararReceberChamada &r);
void Ler(const TComandoRecebido &c, TRecDerivacaoCancelada &r);
void Ler(const TComandoRecebido &c, TRecDestinoRingando &r);
// "DadosChamada" and "Atendimento" carry the same fields in different orders;
// the line's name tells which.
void Ler(const TComandoRecebido &c, TRecAtendimentoDerivacao &r);
void Ler(const TComandoRecebido &c, TRecFimChamada &r);
void Ler(const TComandoRecebido &c, TRecInicioListagemGrupo &r);
void Ler(const TComandoRecebido &c, TRecItemListagemGrupo &r);
void Ler(const TComandoRecebido &c, TRecFimListagemGrupo &r);
void Ler(const TComandoRecebido &c, TRecRespMonitorar &r);
// UserName is left as it is: it does not travel on the wire.
void Ler(const TComandoRecebido &c, TRecRespInterromperMonitoramento &r);

} // namespace ProcessaComandoTCP
