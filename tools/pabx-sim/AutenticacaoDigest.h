#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QString>

#include <optional>

// The registrar's digest authentication (MD5, with or without qop=auth):
// it issues nonces in its challenges and checks the response a client
// computed from the password. A nonce lasts a few minutes; a right answer
// to an old or unknown nonce is "stale" and gets a new challenge.
class TAutenticacaoDigest
{
public:
    explicit TAutenticacaoDigest(const QString &realm);

    enum class TResultado { Aceita, Recusada, NonceVencido };

    // The value of WWW-Authenticate for a new challenge.
    QString Desafio(bool vencido = false);
    // Checks an Authorization value against the password of its user (none:
    // an unknown user, refused). The method is the request's.
    TResultado Verificar(const QString &autorizacao, const QString &metodo, const std::optional<QString> &senha);

    QString getRealm() const { return FRealm; }

private:
    QString FRealm;
    QElapsedTimer FRelogio;
    // Nonces issued and when (ms of FRelogio).
    QHash<QString, qint64> FNonces;
};
