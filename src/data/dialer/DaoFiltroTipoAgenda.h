#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"

// Table <%DOM>.FiltroTipoAgenda: a group's share (percent of each loading
// round) and order per schedule kind. The individual schedule kind is only on
// (share above 0) or off and is always stored with order 999.
class TDaoFiltroTipoAgenda : public TDAO
{
public:
    static constexpr int OrdemAgendaIndividual = 999;

    explicit TDaoFiltroTipoAgenda(TDataModuleConexao *conexao = nullptr);

    // By group (0: any) and kinds (empty or only taNenhum: any), ordered by
    // group and order.
    int Selecionar(qint64 idGrupoUsuario, const TSetRegTipoAgendas &TipoAgendas);
    // Updates the group's row of the kind, or inserts it (one statement: a
    // row written meanwhile by someone else is updated, not duplicated).
    void setFiltro(qint64 idGrupoUsuario, TRegTipoAgenda idTipoAgenda, int Ordem, int Percentual);
    // Changes the current row's share in memory only.
    void setTempPercentual(int Valor);

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    qint64 id_GrupoUsuario = 0;
    TRegTipoAgenda id_TipoAgenda = TRegTipoAgenda::taNenhum;
    int fil_Percentual = 0;
    int fil_Ordem = 0;
};
