/*
 * Reads the scheduling priorities from the common schema, either all of them or one, and fills the
 * three fields from the current row.
 */
#include "data/dialer/DaoPrioridadeAgendamento.h"

TDaoPrioridadeAgendamento::TDaoPrioridadeAgendamento(TDataModuleConexao *conexao) : TDAO(conexao)
{
    QuerySelect = QStringLiteral("Select * From <%COMUM>.PrioridadeAgendamento Where 1 = 1");
}

int TDaoPrioridadeAgendamento::Selecionar(TRegPrioridadeAgendamento id)
{
    QStringList condicoes;
    if (id != TRegPrioridadeAgendamento::paNenhum)
        condicoes << QStringLiteral("ID_PRIORIDADEAGENDAMENTO = ") + RegPrioridadeAgendamentoToID(id);
    // With paNenhum no condition is added, so every priority comes back, ordered by
    // PRI_PRIORIDADE.
    return ExecutarQuery(MontarSelecao(condicoes, QStringLiteral("PRI_PRIORIDADE"), TSemFiltro::Todos));
}

void TDaoPrioridadeAgendamento::CarregarPropriedades()
{
    // The id column is read as text and mapped back to the enumeration, the inverse of the
    // RegPrioridadeAgendamentoToID used in Selecionar.
    id_PrioridadeAgendamento =
        IDToRegPrioridadeAgendamento(FieldByName(QStringLiteral("id_PrioridadeAgendamento")).asString());
    pri_Desc = FieldByName(QStringLiteral("pri_Desc")).asString();
    pri_Prioridade = int(FieldByName(QStringLiteral("pri_Prioridade")).asInteger());
}
