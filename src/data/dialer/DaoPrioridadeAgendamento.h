#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"

// Table <%COMUM>.PrioridadeAgendamento (read only): the dialling priorities
// of a rescheduled lead with their texts.
class TDaoPrioridadeAgendamento : public TDAO
{
public:
    explicit TDaoPrioridadeAgendamento(TDataModuleConexao *conexao = nullptr);

    // One priority, or every one (paNenhum), by priority.
    int Selecionar(TRegPrioridadeAgendamento id = TRegPrioridadeAgendamento::paNenhum);

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    TRegPrioridadeAgendamento id_PrioridadeAgendamento = TRegPrioridadeAgendamento::paNenhum;
    QString pri_Desc;
    int pri_Prioridade = 0;
};
