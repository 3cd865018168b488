#pragma once

#include "data/Enumeracoes.h"
#include "telephony/InterfaceComandos.h"

// What the open worksheet is doing, as the agent's state shows it.
enum class TEstadoPlanilha { epDiscando, epChamando, epAtendimento, epPosChamada, epVisualizando };

// The post-call countdown of the worksheet.
enum class TEstadoTempoPosChamada {
    tpcIndisponivel,
    tpcContadorIniciado,
    tpcContadorEmPausa,
    tpcContadorInterrompido,
    tpcTempoExcedido
};

namespace EstadoPlanilha {
// The worksheet state for the agent state the PABX reports: dialling a single
// call, talking, after-call work; anything else (and any worksheet opened
// outside telephony) is only being looked at.
TEstadoPlanilha DoAgente(TStatusUsuarioOperador Status, bool OrigemTelefonia);
} // namespace EstadoPlanilha

// Which of the worksheet's own buttons may be pressed.
struct TBotoesPlanilha
{
    bool Salvar = false;
    bool Auditoria = false;
    bool Cancelar = false;
    bool operator==(const TBotoesPlanilha &) const = default;
};

// What the buttons depend on.
struct TSituacaoBotoesPlanilha
{
    bool PlanFinalizada = false;   // the lead's current category finishes it
    bool PlanRegrava = false;      // a re-record request of the lead is pending
    TRegTipoAuditoria TipoAuditoria = TRegTipoAuditoria::taudNenhum;   // of the chosen tabulation
    bool ExisteLigacaoAtendimento = false;   // a call belongs to the current attendance
};

namespace EstadoPlanilha {
// "Salvar" for an editable lead whose tabulation needs no on-screen audit,
// "Auditoria" when it does; "Cancelar" only once no call ties the operator
// to the lead or nothing can be saved any more.
TBotoesPlanilha Botoes(const TSituacaoBotoesPlanilha &Situacao);
} // namespace EstadoPlanilha
