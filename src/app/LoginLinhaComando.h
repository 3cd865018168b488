#pragma once

#include "app/Login.h"

#include <QCoreApplication>
#include <QString>
#include <QTextStream>

// The frame of a command-line tool: the application with its name and
// locale, its standard streams, and the log and database it opens (closed
// when it goes).
class TFerramentaLinhaComando
{
public:
    TFerramentaLinhaComando(int &argc, char **argv);
    ~TFerramentaLinhaComando();

    // The log and the database of the settings file; false when the
    // database could not be reached (the reason is in the log).
    bool AbrirBanco();

    QTextStream saida;
    QTextStream erro;

private:
    QCoreApplication App;
};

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
