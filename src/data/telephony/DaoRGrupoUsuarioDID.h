#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"

// Table <%DOM>.R_GRUPOUSUARIODID: the DIDs a user group may log in through,
// in order (grpd_Ordem), each grant active or not.
class TDaoRGrupoUsuarioDID : public TDAO
{
public:
    explicit TDaoRGrupoUsuarioDID(TDataModuleConexao *conexao = nullptr);

    // By whichever filter is given (0: any), ordered by campaign, group and order.
    int Selecionar(qint64 idCampanha, qint64 idGrupoUsuario = 0, qint64 idDID = 0);
    // A new grant placed after the group's last one (order 0 for the first).
    void Novo(qint64 idGrupoUsuario, qint64 idDID, TRegAtivo Ativo);
    void setAtivo(qint64 idGrupoUsuario, qint64 idDID, TRegAtivo Valor);
    // Moves the grant one place up (order - 1) or down (order + 1); the grant
    // that held that place takes the moved grant's old one. One transaction.
    void setOrdemAcima(qint64 idGrupoUsuario, qint64 idDID);
    void setOrdemAbaixo(qint64 idGrupoUsuario, qint64 idDID);

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    // Deletes the grant of the current row (group and DID).
    bool Excluir() override;

    qint64 id_GrupoUsuario = 0;
    qint64 id_DID = 0;
    int grpd_Ordem = 0;
    TRegAtivo id_Ativo = TRegAtivo::atNenhum;
    qint64 id_Campanha = 0;
    QString grp_Desc;
    QString camp_Desc;
    QString did_Numero;
    TRegTipoDiscagem id_TipoDiscagem = TRegTipoDiscagem::tdNenhum;
    QString DESC_GERAL;

private:
    void MoverOrdem(qint64 idGrupoUsuario, qint64 idDID, int passo);
};
