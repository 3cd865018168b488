#pragma once

#include "foundation/Tipos.h"

#include <QByteArray>
#include <QString>

// The scrambler of the database settings file and the source of its key.
//
// A keyed byte-chaining scheme over the 16-bit characters of a text, written
// as upper-case hexadecimal pairs: a random start value, then for each
// character c with the next key character k (cyclic over the key)
// r = ((r + code(c)) mod 255) XOR code(k). Only the codes 1 to 254 come back
// unchanged (NUL returns as 255, 255 is lost after some start values, higher
// codes lose their high byte): a text holding any other character, or a key
// beyond Latin-1, is not enciphered at all (the result is empty).
//
// The key is never part of the program: it comes from the environment
// variable BRISVANE_CONFIG_KEY, else from the key file "ConfBanco.key" beside
// the settings file, created with random hexadecimal digits (mode 0600) the
// first time a settings file is enciphered.
class TCriptografia
{
public:
    // Enciphers or deciphers `Src` with `Key`. An empty source, an empty key
    // or any malformed pair gives an empty result.
    static QString Criptografia(TAcaoCriptogracia Action, const QString &Src, const QString &Key);
    // The trimmed text deciphers to a non-empty result.
    static bool isCriptografado(const QString &Src, const QString &Key);
    // The trimmed text has the form of an enciphered text (a start pair and
    // at least one more pair): what isCriptografado answers for any key.
    static bool isFormatoCriptografado(const QString &Src);

    // Length of a generated key.
    static constexpr int TamanhoChave = 127;

    // The key for the settings file `arquivoConf`: the environment variable,
    // else the key file beside it. When neither exists and `criarSeFaltar`,
    // a new key file is written; otherwise the result is empty. Throws
    // std::runtime_error when a key file cannot be written.
    static QString getChave(const QString &arquivoConf, bool criarSeFaltar);
    // Full path of the key file that belongs to `arquivoConf`.
    static QString getArquivoChave(const QString &arquivoConf);

    // Writes `conteudo` to `arquivo` atomically, readable and writable by
    // the owner only. Throws std::runtime_error on failure.
    static void GravarArquivoPrivado(const QString &arquivo, const QByteArray &conteudo);

private:
    static QString NovaChave();
};
