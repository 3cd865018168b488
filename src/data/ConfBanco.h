#pragma once

#include <QString>
#include <QStringList>

// The database settings of one connection, read from "ConfBanco.ini".
//
// The file holds name=value lines (split at the first "=", names matched
// case-insensitively): Server (default 127.0.0.1), Port (3306), Database,
// User_Name, Password, Socket, TimeZone, and the schema names COMUM and
// DOMINIO. A plain file is enciphered in place when it is read with
// enciphering on; an enciphered one is deciphered in memory only.
class TConfBanco
{
public:
    // The settings before any file is read: MySQL driver, root, port 3306.
    TConfBanco();

    // The file when none is chosen: the environment variable
    // BRISVANE_CONFIG, else "ConfBanco.ini" in the default folder of settings
    // (beside the executable, or the user's configuration folder when the
    // executable's folder is read-only; getPastaPadrao).
    static QString getArquivoPadrao();
    // Reads a settings file. Raises std::runtime_error with a message for
    // the user when it cannot be read, is not name=value lines, or is
    // enciphered without its key (or with the wrong one).
    static TConfBanco Carregar(const QString &arquivo, bool Criptografar);

    QString get(const QString &nome) const;
    // Replaces the line of that name, or adds one.
    void set(const QString &nome, const QString &valor);

private:
    explicit TConfBanco(QStringList linhas) : Linhas(std::move(linhas)) {}

    QStringList Linhas; // name=value
};
