/*
 * Pure mappings from the agent's telephony state and the worksheet's situation to what the
 * worksheet shows and which of its buttons are enabled.
 */
#include "app/EstadoPlanilha.h"

TEstadoPlanilha EstadoPlanilha::DoAgente(TStatusUsuarioOperador Status, bool OrigemTelefonia)
{
    if (!OrigemTelefonia)
        return TEstadoPlanilha::epVisualizando;
    switch (Status) {
    case TStatusUsuarioOperador::suoDiscandoAvulsa:
        return TEstadoPlanilha::epDiscando;
    case TStatusUsuarioOperador::suoFalando:
        return TEstadoPlanilha::epAtendimento;
    case TStatusUsuarioOperador::suoClerical:
        return TEstadoPlanilha::epPosChamada;
    default:
        return TEstadoPlanilha::epVisualizando;
    }
}

TBotoesPlanilha EstadoPlanilha::Botoes(const TSituacaoBotoesPlanilha &Situacao)
{
    // A finished lead is editable again only while a re-record is pending. Salvar and Auditoria
    // never both hold.
    const bool editavel = !Situacao.PlanFinalizada || Situacao.PlanRegrava;
    const bool emTela = Situacao.TipoAuditoria == TRegTipoAuditoria::taudEmTela;
    TBotoesPlanilha b;
    b.Salvar = editavel && !emTela;
    b.Auditoria = editavel && emTela;
    // With a call in the attendance and a finished lead without re-record, neither save button is
    // on, so Cancelar is.
    b.Cancelar = !Situacao.ExisteLigacaoAtendimento || (!b.Salvar && !b.Auditoria);
    return b;
}
