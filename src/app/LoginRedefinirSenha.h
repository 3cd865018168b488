#pragma once

#include "data/users/DaoUsuario.h"
#include "foundation/Funcoes.h"

#include <memory>

// The password change of one user: by the user (who types the current
// password) or forced at login (the current password is not asked).
class TLoginRedefinirSenha
{
public:
    // The controls a failed check focuses.
    struct TFocos
    {
        TControleFoco SenhaAtual;
        TControleFoco NovaSenha;
        TControleFoco RepetirNovaSenha;
    };

    explicit TLoginRedefinirSenha(TDataModuleConexao *Conexao = nullptr);

    // Loads the user; false when not found.
    bool Abrir(qint64 idUsuario, bool DigitarSenhaAtual);
    bool isDigitarSenhaAtual() const { return DigitarSenhaAtual; }
    // "Usuário: " + the user's name.
    QString getTextoUsuario() const;

    // The checks in order; each failure is shown to the user and focuses its field.
    bool ValidarPreenchimentoCampos(const QString &SenhaAtual, const QString &NovaSenha, const QString &Repeticao,
                                    const TFocos &Focos = {});
    // Stores the new password and clears the forced change. Raises EErroBanco
    // with the four-character message for a shorter one.
    void Confirmar(const QString &NovaSenha);

    // Shown, greyed, in the current-password field of a forced change.
    static const QString PreenchimentoSenhaAtual;
    static const QString Caption;

private:
    std::unique_ptr<TDaoUsuario> oDaoUsuario;
    bool DigitarSenhaAtual = true;
};
