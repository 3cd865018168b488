#pragma once

#include "app/LoginAutenticacao.h"
#include "forms/FLancamento.h"

class QLabel;
class QLineEdit;

// A supervisor or auditor authorises a protected action with their own login
// and password; the caller sets the caption ("Confirmar Auditoria", ...).
class TFAutenticarUsuario : public TFLancamento
{
    Q_OBJECT

public:
    TFAutenticarUsuario(const TSetTipoAutenticacao &Tipos, qint64 idCampanha, QWidget *owner = nullptr);

    // The authorising user's id; -1 until one authorised.
    qint64 getIdUsuarioAutenticacao() const { return Autenticacao.getIdUsuarioAutenticacao(); }

    QLabel *lblInfo;
    QLineEdit *edtLogin;
    QLineEdit *edtSenha;

protected:
    bool doConfirmar() override;

private:
    TLoginAutenticacao Autenticacao;
};
