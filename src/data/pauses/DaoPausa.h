#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"

// Table <%DOM>.PAUSA: the reasons an operator may pause, each with its
// default rules (the "_DEF" columns) that campaign links may follow.
// Times are seconds; psa_SegTempo 0 means no maximum (stored as NULL).
class TDaoPausa : public TDAO
{
public:
    explicit TDaoPausa(TDataModuleConexao *conexao = nullptr);

    // One pause, or all of them (idPausa 0), ordered by id.
    int Selecionar(qint64 idPausa = 0);

    void CarregarPropriedades() override;
    // Inserts (no id; the new id is kept) or updates by id, in a transaction.
    bool Salvar() override;
    // Refused with a message while the pause is linked or referenced.
    bool Excluir() override;

    qint64 id_Pausa = 0;
    QString psa_Desc;
    TRegTipoPausa id_TipoPausa = TRegTipoPausa::tppNenhum;
    int psa_SegTempo = 0;
    bool psa_DecrementarTempo = false;
    TRegAtivo id_Ativo = TRegAtivo::atAtivo;
    int psa_SegTravarTela_DEF = 0;
    int psa_SegMinimoPausado_DEF = 0;
    bool psa_SomenteSupervisor_DEF = false;
    bool psa_OperDespausa_DEF = true;
    bool psa_OperDespausaAtrasado_DEF = true;
    QString at_Desc;
    QString tpp_Desc;
};
