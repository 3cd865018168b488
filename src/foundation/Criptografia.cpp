/*
 * Implements the scrambler declared in the header. Criptografar writes a random start pair and
 * chains each character into the next pair, and Descriptografar undoes that chain pair by pair.
 * The public Criptografia wraps both and turns any exception, such as a missing random source,
 * into an empty result. getChave takes the key from the environment first, then from the key file,
 * and creates a key file through NovaChave and GravarArquivoPrivado only when asked to.
 */
#include "foundation/Criptografia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <openssl/rand.h>

#include <algorithm>
#include <stdexcept>

namespace {

const char DigitosHex[] = "0123456789ABCDEF";

// One random byte from OpenSSL, 0 to 255, used as the start value r of the chain.
unsigned char BytesAleatorio()
{
    unsigned char b = 0;
    if (RAND_bytes(&b, 1) != 1)
        throw std::runtime_error("no random source");
    return b;
}

// Appends valor as two upper-case hexadecimal digits, high nibble first; only the low eight bits
// count, so 255 gives "FF".
void EscreverPar(QString &destino, int valor)
{
    destino += QLatin1Char(DigitosHex[(valor >> 4) & 0x0F]);
    destino += QLatin1Char(DigitosHex[valor & 0x0F]);
}

// Lower-case digits are accepted too, although EscreverPar only writes upper case.
int ValorHex(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

// The pair at `pos` as a number, -1 when it is not two hexadecimal digits.
int LerPar(const QString &texto, qsizetype pos)
{
    // The caller keeps pos + 1 inside the text: Descriptografar only reads pairs from a text of
    // even length.
    const int alto = ValorHex(texto.at(pos));
    const int baixo = ValorHex(texto.at(pos + 1));
    return alto < 0 || baixo < 0 ? -1 : alto * 16 + baixo;
}

// Whether every character of the text comes back unchanged, and every key
// character keeps the pairs within one byte.
bool isCifravel(const QString &Src, const QString &Key)
{
    // With source codes from 1 to 254 and key codes up to 255, every chained value stays between 0
    // and 255, so it fits in one pair.
    return std::all_of(Src.begin(), Src.end(), [](QChar c) { return c.unicode() >= 1 && c.unicode() <= 254; })
        && std::all_of(Key.begin(), Key.end(), [](QChar k) { return k.unicode() <= 255; });
}

QString Criptografar(const QString &Src, const QString &Key)
{
    if (!isCifravel(Src, Key))
        return {};
    QString destino;
    destino.reserve((Src.size() + 1) * 2);
    int r = BytesAleatorio();
    EscreverPar(destino, r);
    qsizetype posChave = 0;
    for (QChar c : Src) {
        // Key is never empty here because Criptografia checks it, so the modulo never divides by
        // zero.
        const int k = Key.at(posChave).unicode();
        posChave = (posChave + 1) % Key.size();
        // With r = 16, c = 'A' (65) and k = '0' (48): (16 + 65) mod 255 = 81, and 81 XOR 48 = 97,
        // which is written as "61". That r is the chain value for the next character.
        r = ((r + c.unicode()) % 255) ^ k;
        EscreverPar(destino, r);
    }
    return destino;
}

QString Descriptografar(const QString &Src, const QString &Key)
{
    if (Src.size() < 2 || Src.size() % 2 != 0)
        return {};
    // The start pair only seeds p, so a text of exactly one pair deciphers to an empty result.
    int p = LerPar(Src, 0);
    if (p < 0)
        return {};
    QString destino;
    destino.reserve(Src.size() / 2);
    qsizetype posChave = 0;
    for (qsizetype pos = 2; pos < Src.size(); pos += 2) {
        const int x = LerPar(Src, pos);
        if (x < 0)
            return {};
        // XOR with the same key character restores (p + c) mod 255, and the branch undoes the
        // modulo. Continuing the example: 97 XOR 48 = 81, and since 16 < 81 the result is 81 − 16
        // = 65, 'A'. When t equals p the result is 255.
        const int t = x ^ Key.at(posChave).unicode();
        posChave = (posChave + 1) % Key.size();
        destino += QChar(p < t ? t - p : t - p + 255);
        p = x;
    }
    return destino;
}

} // namespace

QString TCriptografia::Criptografia(TAcaoCriptogracia Action, const QString &Src, const QString &Key)
{
    if (Src.isEmpty() || Key.isEmpty())
        return {};
    try {
        return Action == acCriptografar ? Criptografar(Src, Key) : Descriptografar(Src, Key);
    } catch (...) {
        return {};
    }
}

bool TCriptografia::isCriptografado(const QString &Src, const QString &Key)
{
    // Trimming lets a value read with surrounding spaces or a line break still be recognised.
    return !Criptografia(acDescriptografar, Src.trimmed(), Key).isEmpty();
}

bool TCriptografia::isFormatoCriptografado(const QString &Src)
{
    // The key only changes the values deciphered, never whether a pair parses.
    return isCriptografado(Src, QStringLiteral("0"));
}

QString TCriptografia::getArquivoChave(const QString &arquivoConf)
{
    return QFileInfo(arquivoConf).absoluteDir().filePath(QStringLiteral("ConfBanco.key"));
}

QString TCriptografia::getChave(const QString &arquivoConf, bool criarSeFaltar)
{
    const QString doAmbiente = qEnvironmentVariable("BRISVANE_CONFIG_KEY").trimmed();
    if (!doAmbiente.isEmpty())
        return doAmbiente;

    const QString arquivoChave = getArquivoChave(arquivoConf);
    QFile arquivo(arquivoChave);
    if (arquivo.exists()) {
        if (!arquivo.open(QIODevice::ReadOnly))
            throw std::runtime_error(("não foi possível ler " + arquivoChave + ": " + arquivo.errorString()).toStdString());
        // When criarSeFaltar is set, a key file holding only blanks counts as missing, and a new
        // key overwrites it below.
        const QString chave = QString::fromLatin1(arquivo.readAll()).trimmed();
        if (!chave.isEmpty() || !criarSeFaltar)
            return chave;
    }
    if (!criarSeFaltar)
        return {};

    const QString chave = NovaChave();
    GravarArquivoPrivado(arquivoChave, chave.toLatin1() + '\n');
    return chave;
}

void TCriptografia::GravarArquivoPrivado(const QString &arquivo, const QByteArray &conteudo)
{
    QSaveFile destino(arquivo);
    // QSaveFile writes to a temporary file and replaces arquivo only on commit, so a failure at
    // any step leaves the old file in place. The permissions are set before any content is
    // written.
    const bool ok = destino.open(QIODevice::WriteOnly)
        && destino.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        && destino.write(conteudo) == conteudo.size() && destino.commit();
    if (!ok)
        throw std::runtime_error(("não foi possível gravar " + arquivo + ": " + destino.errorString()).toStdString());
}

QString TCriptografia::NovaChave()
{
    unsigned char bytes[TamanhoChave];
    if (RAND_bytes(bytes, TamanhoChave) != 1)
        throw std::runtime_error("no random source");
    QString chave;
    chave.reserve(TamanhoChave);
    for (unsigned char b : bytes)
        chave += QLatin1Char(DigitosHex[b & 0x0F]);
    return chave;
}
