#pragma once

#include "app/Login.h"

#include <QString>
#include <QTextStream>

// The login of a command-line tool: the user of --login (else the account
// signed in), the campaign of --campanha (else the user's only one), the
// password from BRISVANE_SENHA or typed on the terminal without echo. Every
// refusal is written to `erro`.
class TLoginLinhaComando
{
public:
    TLoginLinhaComando();

    bool Entrar(const QString &Login, qint64 idCampanha, QTextStream &erro);

    TLoginControle &getLogin() { return Login; }
    qint64 getIdCampanha() const { return idCampanha; }
    qint64 getIdUsuario() const;
    bool isOperador() const { return Login.isUsuarioOperador(); }

    static QString LerSenha(QTextStream &erro);

private:
    QTextStream *Erro = nullptr;
    TLoginControle Login;
    qint64 idCampanha = 0;
};
