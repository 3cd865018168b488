/*
 * Checks and saves a user's new password for the change-password window. Abrir loads the user and
 * records whether the current password must be typed, ValidarPreenchimentoCampos checks the fields
 * in order and stops at the first failure, and Confirmar writes the password. Each refusal shows a
 * message and moves the focus to the field at fault.
 */
#include "app/LoginRedefinirSenha.h"

#include "foundation/Prompter.h"

const QString TLoginRedefinirSenha::PreenchimentoSenhaAtual = QStringLiteral("0000000000");
const QString TLoginRedefinirSenha::Caption = QStringLiteral("Redefinir Senha");

namespace {
// Always returns false, so callers can return its result directly.
bool Recusar(const QString &Mensagem, const TControleFoco &Foco)
{
    objPrompter().Informacao(Mensagem, TLoginRedefinirSenha::Caption);
    if (Foco)
        Foco();
    return false;
}
} // namespace

TLoginRedefinirSenha::TLoginRedefinirSenha(TDataModuleConexao *Conexao)
    : oDaoUsuario(std::make_unique<TDaoUsuario>(Conexao))
{
}

bool TLoginRedefinirSenha::Abrir(qint64 idUsuario, bool pDigitarSenhaAtual)
{
    DigitarSenhaAtual = pDigitarSenhaAtual;
    // Fails for an id of 0 or less, or when the query does not find exactly one row.
    return idUsuario > 0 && oDaoUsuario->Selecionar(idUsuario) == 1;
}

QString TLoginRedefinirSenha::getTextoUsuario() const { return QStringLiteral("Usuário: ") + oDaoUsuario->usu_Nome; }

bool TLoginRedefinirSenha::ValidarPreenchimentoCampos(const QString &SenhaAtual, const QString &NovaSenha,
                                                      const QString &Repeticao, const TFocos &Focos)
{
    // The current password is checked only when Abrir asked for it.
    if (DigitarSenhaAtual) {
        if (SenhaAtual.isEmpty())
            return TFuncoes::ExibirMsgCampoObrigatorio(QStringLiteral("Senha Atual"), Focos.SenhaAtual);
        if (!oDaoUsuario->isSenhaValida(SenhaAtual))
            return Recusar(QStringLiteral("Senha Atual inválida."), Focos.SenhaAtual);
    }
    if (NovaSenha.isEmpty())
        return TFuncoes::ExibirMsgCampoObrigatorio(QStringLiteral("Nova Senha"), Focos.NovaSenha);
    if (Repeticao.isEmpty())
        return TFuncoes::ExibirMsgCampoObrigatorio(QStringLiteral("Repetir Nova Senha"), Focos.RepetirNovaSenha);
    // An exact comparison, so case and spaces count.
    if (Repeticao != NovaSenha)
        return Recusar(QStringLiteral("A repetição da nova senha não confere com a nova senha informada."),
                       Focos.RepetirNovaSenha);
    return true;
}

void TLoginRedefinirSenha::Confirmar(const QString &NovaSenha)
{
    // Writes for the user loaded by Abrir, with the last argument false; it does not validate the
    // fields itself.
    oDaoUsuario->setNovaSenha(oDaoUsuario->id_Usuario, NovaSenha, false);
}
