/*
 * Builds the authorisation dialog: a label with the permission text from the authentication
 * object, a login field and a masked password field. On confirm it passes both texts to that
 * object, along with callbacks that can put focus back on the login or the password field.
 */
#include "forms/FAutenticarUsuario.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

TFAutenticarUsuario::TFAutenticarUsuario(const TSetTipoAutenticacao &Tipos, qint64 idCampanha, QWidget *owner)
    : TFLancamento(owner), Autenticacao(Tipos, idCampanha)
{
    lblInfo = new QLabel(Autenticacao.getInfoPermissao(), pnlDados);
    edtLogin = new QLineEdit(pnlDados);
    edtSenha = new QLineEdit(pnlDados);
    edtSenha->setEchoMode(QLineEdit::Password);
    auto *layout = new QFormLayout(pnlDados);
    layout->addRow(lblInfo);
    layout->addRow(QStringLiteral("Usuário - Login"), edtLogin);
    layout->addRow(QStringLiteral("Senha"), edtSenha);
    setMinimumWidth(340);
}

bool TFAutenticarUsuario::doConfirmar()
{
    return Autenticacao.Confirmar(edtLogin->text(), edtSenha->text(), [this] { edtLogin->setFocus(); },
                                  [this] { edtSenha->setFocus(); });
}
