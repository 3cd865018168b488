#pragma once

#include "data/DAO.h"

// Base of the settings tables that hold at most one row per operational
// group, keyed by id_GrupoUsuario.
class TDaoConfPorGrupo : public TDAO
{
public:
    // Deletes the row of id_GrupoUsuario; false without a group.
    bool Excluir() override;

    qint64 id_GrupoUsuario = 0;

protected:
    TDaoConfPorGrupo(TDataModuleConexao *conexao, const QString &tabela);

    // The insert of the group's row with its key set, for the subclass to
    // fill with the other columns.
    TComandoDML NovaLinha() const;
    // Writes the row in one statement: inserted, or, when the group already
    // has one, those columns updated. False without a group.
    bool GravarLinha(TComandoDML &linha, const QStringList &colunas);

private:
    QString Tabela;
};
