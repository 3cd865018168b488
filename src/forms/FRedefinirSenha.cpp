/*
 * Shows the password-change dialog for one user. Preparar loads the user through
 * TLoginRedefinirSenha and, for a forced change, locks the current-password field. AbrirLancamento
 * shows the dialog only when that load succeeded. Validation and confirmation pass the typed texts
 * to the same TLoginRedefinirSenha, so Preparar must run first.
 */
#include "forms/FRedefinirSenha.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
// A line edit that masks what is typed; all three password fields use it.
QLineEdit *campoSenha(QWidget *pai)
{
    auto *campo = new QLineEdit(pai);
    campo->setEchoMode(QLineEdit::Password);
    return campo;
}
// A focus hook for the validator. It focuses the field only while the field is enabled, so a
// locked current-password field is skipped.
TControleFoco foco(QLineEdit *campo)
{
    return [campo] {
        if (campo->isEnabled())
            campo->setFocus();
    };
}
} // namespace

TFRedefinirSenha::TFRedefinirSenha(QWidget *owner) : TFLancamento(owner)
{
    setWindowTitle(TLoginRedefinirSenha::Caption);
    lblUsuario = new QLabel(pnlDados);
    edtSenhaAtual = campoSenha(pnlDados);
    edtNovaSenha = campoSenha(pnlDados);
    edtRepetirNovaSenha = campoSenha(pnlDados);
    auto *layout = new QFormLayout(pnlDados);
    layout->addRow(lblUsuario);
    layout->addRow(QStringLiteral("Senha Atual"), edtSenhaAtual);
    layout->addRow(QStringLiteral("Nova Senha"), edtNovaSenha);
    layout->addRow(QStringLiteral("Repetir Nova Senha"), edtRepetirNovaSenha);
    setMinimumWidth(360);
}

bool TFRedefinirSenha::Preparar(qint64 idUsuario, bool DigitarSenhaAtual)
{
    // When the user is not loaded, nothing on the form is touched and the caller gets false.
    if (!Redefinicao.Abrir(idUsuario, DigitarSenhaAtual))
        return false;
    lblUsuario->setText(Redefinicao.getTextoUsuario());
    // In a forced change the current password gets the fixed placeholder and is locked and left
    // out of the tab order, so typing starts at the new password.
    if (!DigitarSenhaAtual) {
        edtSenhaAtual->setText(TLoginRedefinirSenha::PreenchimentoSenhaAtual);
        edtSenhaAtual->setReadOnly(true);
        edtSenhaAtual->setEnabled(false);
        edtSenhaAtual->setFocusPolicy(Qt::NoFocus);
        edtNovaSenha->setFocus();
    }
    return true;
}

int TFRedefinirSenha::AbrirLancamento(qint64 idUsuario, bool DigitarSenhaAtual)
{
    return ExibirSeCarregado(Preparar(idUsuario, DigitarSenhaAtual));
}

bool TFRedefinirSenha::ValidarPreenchimentoCampos()
{
    // The focus hooks are passed in the same order as the three texts: current, new, repeated.
    return Redefinicao.ValidarPreenchimentoCampos(edtSenhaAtual->text(), edtNovaSenha->text(),
                                                  edtRepetirNovaSenha->text(),
                                                  {foco(edtSenhaAtual), foco(edtNovaSenha), foco(edtRepetirNovaSenha)});
}

bool TFRedefinirSenha::doConfirmar()
{
    // Only the new password is handed over, and TFLancamento is always told that confirmation
    // succeeded.
    Redefinicao.Confirmar(edtNovaSenha->text());
    return true;
}
