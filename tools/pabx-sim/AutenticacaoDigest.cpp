/*
 * Issues and checks MD5 digest challenges. Desafio records each nonce it issues with the time on
 * the monotonic clock, and Verificar recomputes the expected response from the password before it
 * looks the nonce up. Expired nonces are only purged when a new challenge is issued.
 */
#include "AutenticacaoDigest.h"

#include "MensagemSip.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace {

// Five minutes, in the milliseconds of FRelogio.
constexpr qint64 ValidadeNonceMs = 5 * 60 * 1000;

// Lowercase hex of the MD5 of the UTF-8 text; this is the form the response is compared in.
QByteArray Md5(const QString &texto)
{
    return QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Md5).toHex();
}

} // namespace

TAutenticacaoDigest::TAutenticacaoDigest(const QString &realm) : FRealm(realm)
{
    FRelogio.start();
}

QString TAutenticacaoDigest::Desafio(bool vencido)
{
    const qint64 agora = FRelogio.elapsed();
    // Purging here keeps FNonces down to the challenges of the last five minutes.
    FNonces.removeIf(
        [agora](const QHash<QString, qint64>::iterator &it) { return agora - it.value() > ValidadeNonceMs; });
    QString nonce;
    // Two 64-bit random values, each padded to 16 hex digits, give a 32-character nonce.
    for (int i = 0; i < 2; ++i)
        nonce += QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, QLatin1Char('0'));
    FNonces.insert(nonce, agora);
    return QStringLiteral("Digest realm=\"%1\", nonce=\"%2\", algorithm=MD5%3")
        .arg(FRealm, nonce, vencido ? QStringLiteral(", stale=true") : QString());
}

TAutenticacaoDigest::TResultado TAutenticacaoDigest::Verificar(const QString &autorizacao, const QString &metodo,
                                                               const std::optional<QString> &senha)
{
    const auto p = [&autorizacao](const char *nome) { return ParametroDigest(autorizacao, QString::fromLatin1(nome)); };
    const QString algoritmo = p("algorithm");
    // The realm must match exactly, and a missing algorithm counts as MD5. An unknown user has no
    // password, so it is refused here before any hashing.
    if (!senha || !autorizacao.trimmed().startsWith(QLatin1String("Digest"), Qt::CaseInsensitive)
        || p("realm") != FRealm
        || (!algoritmo.isEmpty() && algoritmo.compare(QLatin1String("MD5"), Qt::CaseInsensitive) != 0))
        return TResultado::Recusada;
    const QString nonce = p("nonce");
    const QString qop = p("qop");
    const QByteArray ha1 = Md5(p("username") + QLatin1Char(':') + FRealm + QLatin1Char(':') + *senha);
    const QByteArray ha2 = Md5(metodo + QLatin1Char(':') + p("uri"));
    // With qop the digest is over HA1:nonce:nc:cnonce:qop:HA2; without qop it is over
    // HA1:nonce:HA2.
    const QString meio = qop.isEmpty()
                             ? QString()
                             : p("nc") + QLatin1Char(':') + p("cnonce") + QLatin1Char(':') + qop + QLatin1Char(':');
    const QByteArray esperado =
        Md5(QString::fromLatin1(ha1) + QLatin1Char(':') + nonce + QLatin1Char(':') + meio + QString::fromLatin1(ha2));
    // The client's hex may be in any case, while ours is always lowercase.
    if (esperado != p("response").toLower().toLatin1())
        return TResultado::Recusada;
    // The nonce is only checked after a correct response, so NonceVencido means the password was
    // right and the client may retry with a fresh nonce. A nonce older than the limit but not yet
    // purged also counts as stale here.
    const auto emitido = FNonces.constFind(nonce);
    if (emitido == FNonces.cend() || FRelogio.elapsed() - emitido.value() > ValidadeNonceMs)
        return TResultado::NonceVencido;
    return TResultado::Aceita;
}
