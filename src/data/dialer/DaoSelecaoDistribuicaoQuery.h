#pragma once

#include "data/dialer/MontagemSelecaoDistribuicao.h"

class TDataModuleConexao;

// The statements of a group's distribution, built from what the database
// holds when it is created: the join catalogue, the campaign's active
// dimensions, every item of each with the group's choice (one query) and the
// campaign's dialling hours of the day. Later changes of the choices need a
// new object.
class TDaoSelecaoDistribuicaoQuery : public TMontagemSelecaoDistribuicao
{
public:
    // nullptr: the pool's default connection. Raises EErroBanco when the
    // campaign has no active dimension.
    TDaoSelecaoDistribuicaoQuery(TDataModuleConexao *conexao, qint64 idGrupoUsuario);

    qint64 getIdGrupoUsuario() const { return idGrupoUsuario; }
    QString getSQLSelecaoDistribuicao() const
    {
        return TMontagemSelecaoDistribuicao::getSQLSelecaoDistribuicao(getDistribuicoes(), idGrupoUsuario);
    }

private:
    struct TDados;
    TDaoSelecaoDistribuicaoQuery(TDados dados, qint64 idGrupoUsuario);
    static TDados Carregar(TDataModuleConexao *conexao, qint64 idGrupoUsuario);

    qint64 idGrupoUsuario;
};
