/*
 * Checks the login and password of someone authorising an action, and whether they hold one of the
 * required roles in the campaign. The password check and the roles come from one ValidarSenhaNivel
 * call on this object's own user DAO, so the logged-in user is untouched.
 */
#include "app/LoginAutenticacao.h"

#include "foundation/Prompter.h"

#include <QStringList>

TLoginAutenticacao::TLoginAutenticacao(const TSetTipoAutenticacao &pTipos, qint64 pIdCampanha,
                                       TDataModuleConexao *Conexao)
    : Tipos(pTipos), idCampanha(pIdCampanha), oDaoUsuario(std::make_unique<TDaoUsuario>(Conexao))
{
}

QString TLoginAutenticacao::getInfoPermissao() const
{
    QStringList nomes;
    if (Tipos.contains(TTipoAutenticacao::autSupervisor))
        nomes << QStringLiteral("Supervisor");
    if (Tipos.contains(TTipoAutenticacao::autAuditor))
        nomes << QStringLiteral("Auditor");
    // For example, both roles give "Permissão Necessária: Supervisor, Auditor"; an empty set gives
    // only the prefix.
    return QStringLiteral("Permissão Necessária: ") + nomes.join(QStringLiteral(", "));
}

bool TLoginAutenticacao::Confirmar(const QString &Login, const QString &Senha, const TControleFoco &FocoLogin,
                                   const TControleFoco &FocoSenha)
{
    if (Login.trimmed().isEmpty())
        return TFuncoes::ExibirMsgCampoObrigatorio(QStringLiteral("Usuário"), FocoLogin);
    if (Senha.isEmpty())
        return TFuncoes::ExibirMsgCampoObrigatorio(QStringLiteral("Senha"), FocoSenha);
    const QString caption = QStringLiteral("Autenticação");
    const TRetValidaSenhaNivel ret = oDaoUsuario->ValidarSenhaNivel(idCampanha, Login.trimmed(), Senha);
    if (!ret.SenhaValida) {
        objPrompter().Informacao(QStringLiteral("Usuário ou senha inválida."), caption);
        if (FocoSenha)
            FocoSenha();
        return false;
    }
    // Holding any one of the requested roles is enough.
    const bool permitido = (Tipos.contains(TTipoAutenticacao::autSupervisor) && ret.SenhaSupervisor)
        || (Tipos.contains(TTipoAutenticacao::autAuditor) && ret.SenhaAuditor);
    if (!permitido) {
        objPrompter().Informacao(QStringLiteral("Usuário não possui a permissão necessária."), caption);
        return false;
    }
    // Set only on success, so a failed attempt keeps the previous value.
    idUsuarioAutenticacao = ret.idUsuario;
    return true;
}
