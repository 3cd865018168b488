#pragma once

#include "data/DAO.h"
#include "data/users/ConfGrupoUsuario.h"

// Table <%DOM>.ConfGrupoUsuario: the settings row of an operational group.
// The query starts from the group, so a group without a settings row reads
// every setting as empty and gets the defaults of TConfGrupoUsuario; so do
// empty and non-numeric values of a row that exists.
class TDaoConfGrupoUsuario : public TDAO
{
public:
    explicit TDaoConfGrupoUsuario(TDataModuleConexao *conexao = nullptr);

    // The group's settings (one row while the group exists).
    int Selecionar(qint64 idGrupoUsuario);

    void CarregarPropriedades() override;
    // Inserts or updates the group's row (Conf.idGrupoUsuario) with every
    // setting except the four no-answer limits, which no screen writes.
    // False without a group.
    bool Salvar() override;
    // Settings rows are never deleted here.
    bool Excluir() override { return false; }

    // The current row is the group's own settings row.
    bool isExisteRegistro() const { return Conf.ExisteRegistro; }
    TConfGrupoUsuario getConf() const { return Conf; }

    // The group's settings with its new-lead row (ConfIncluirPlan, campaign
    // schema) on that connection; the defaults for an unknown group.
    static TConfGrupoUsuario Ler(TDataModuleConexao *conexao, qint64 idGrupoUsuario);

    // The settings of the current row; Salvar writes these.
    TConfGrupoUsuario Conf;
    QString grp_Desc;
};
