#pragma once

#include "data/users/DaoUsuario.h"
#include "foundation/Funcoes.h"

#include <memory>

// A supervisor or auditor authorising a protected action in a campaign with
// their own login and password.
class TLoginAutenticacao
{
public:
    TLoginAutenticacao(const TSetTipoAutenticacao &Tipos, qint64 idCampanha, TDataModuleConexao *Conexao = nullptr);

    // "Permissão Necessária: " + "Supervisor", "Auditor" or both.
    QString getInfoPermissao() const;
    // The checks in order; each failure is shown to the user. True when the
    // user may authorise: getIdUsuarioAutenticacao then tells who.
    bool Confirmar(const QString &Login, const QString &Senha, const TControleFoco &FocoLogin = {},
                   const TControleFoco &FocoSenha = {});
    // -1 until a user authorised.
    qint64 getIdUsuarioAutenticacao() const { return idUsuarioAutenticacao; }

private:
    TSetTipoAutenticacao Tipos;
    qint64 idCampanha;
    std::unique_ptr<TDaoUsuario> oDaoUsuario;
    qint64 idUsuarioAutenticacao = -1;
};
