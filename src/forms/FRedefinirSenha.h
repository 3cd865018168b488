#pragma once

#include "app/LoginRedefinirSenha.h"
#include "forms/FLancamento.h"

class QLabel;
class QLineEdit;

// "Redefinir Senha": a user's password change, by the user or forced at login.
class TFRedefinirSenha : public TFLancamento
{
    Q_OBJECT

public:
    explicit TFRedefinirSenha(QWidget *owner = nullptr);

    // Without DigitarSenhaAtual (the login's forced change) the current
    // password is not asked. Cancel when the user is not found.
    int AbrirLancamento(qint64 idUsuario, bool DigitarSenhaAtual);
    // Loads and prepares the dialog without showing it; false when the user is not found.
    bool Preparar(qint64 idUsuario, bool DigitarSenhaAtual);

    QLabel *lblUsuario;
    QLineEdit *edtSenhaAtual;
    QLineEdit *edtNovaSenha;
    QLineEdit *edtRepetirNovaSenha;

protected:
    bool ValidarPreenchimentoCampos() override;
    bool doConfirmar() override;

private:
    TLoginRedefinirSenha Redefinicao;
};
