#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"

// Table <%DOM>.GrupoUsuario: operational groups, each with QtdeOper, the
// number of its members.
class TDaoGrupoUsuario : public TDAO
{
public:
    explicit TDaoGrupoUsuario(TDataModuleConexao *conexao = nullptr);

    // By id (0: all), by activity (atNenhum: any) and by campaign (0: any),
    // ordered by GRP_ORDEM.
    int Selecionar(qint64 idGrupoUsuario, TRegAtivo idAtivo, qint64 idCampanha = 0);

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    qint64 id_GrupoUsuario = 0;
    QString grp_Desc;
    int grp_Ordem = 0;
    qint64 id_Campanha = 0;
    TRegAtivo id_Ativo = TRegAtivo::atNenhum;
    int QtdeOper = 0;
};
