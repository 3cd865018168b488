#pragma once

#include "data/Enumeracoes.h"
#include "data/users/DaoConfPorGrupo.h"

// Table <%CAMP>.ConfIncluirPlan: whether a group's operators may create
// leads by hand, and the lot, schedule kind and tabulation those leads get.
// At most one row per group.
class TDaoConfIncluirPlan : public TDaoConfPorGrupo
{
public:
    explicit TDaoConfIncluirPlan(TDataModuleConexao *conexao = nullptr);

    // By group (0: any) and activity (atNenhum: any), ordered by group.
    int Selecionar(qint64 idGrupoUsuario, TRegAtivo pAtivo);

    void CarregarPropriedades() override;
    // Inserts or updates the row of id_GrupoUsuario; false without a group.
    bool Salvar() override;

    TRegAtivo id_Ativo = TRegAtivo::atNenhum;
    qint64 id_Lote = 0;
    TRegTipoAgenda id_TipoAgenda = TRegTipoAgenda::taNenhum;
    qint64 id_Tabulacao = 0;
};
