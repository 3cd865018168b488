#pragma once

#include "data/Enumeracoes.h"
#include "data/users/ConfPosChamadaExcedido.h"
#include "data/users/DaoConfPorGrupo.h"
#include "foundation/Tipos.h"

// Table <%CAMP>.ConfPosChamadaExcedido: per group, the tabulation and the
// delay given to a lead whose post-call time ran out. The query adds the
// tabulation's category kind. Without a row the properties hold 3 days,
// tabulation 2 ("post-call time exceeded") and category kind 1.
class TDaoConfPosChamadaExcedido : public TDaoConfPorGrupo
{
public:
    explicit TDaoConfPosChamadaExcedido(TDataModuleConexao *conexao = nullptr);

    // The group's row (none for a group of 0).
    int Selecionar(qint64 idGrupoUsuario);

    void CarregarPropriedades() override;
    // Inserts or updates the row of id_GrupoUsuario (period and tabulation);
    // false without a group.
    bool Salvar() override;

    // The current row as the save of a worksheet uses it (Existe: the group
    // has a row).
    TConfPosChamadaExcedido getConf() const;

    TAgendaDiaHoraMin cfg_AutoAgendar_DiaHoraMin;
    int id_Tabulacao = 0;
    TRegTipoCategoria id_TipoCategoria = TRegTipoCategoria::tcatNenhum;

private:
    void CarregarPadrao();
};
