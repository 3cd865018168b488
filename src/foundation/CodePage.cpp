#include "foundation/CodePage.h"

#include <iconv.h>

#include <QList>

#include <array>
#include <cerrno>
#include <cstring>

namespace {

// Converts with iconv; a character the target cannot hold (or a byte the source
// does not define) is replaced by `substituto` and the conversion goes on.
QByteArray converter(const char *de, const char *para, const QByteArray &entrada, int larguraEntrada,
                     const QByteArray &substituto)
{
    iconv_t cd = iconv_open(para, de);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    QByteArray saida;
    saida.resize(entrada.size() * 4 + 16);
    char *in = const_cast<char *>(entrada.constData());
    size_t inLeft = size_t(entrada.size());
    char *out = saida.data();
    size_t outLeft = size_t(saida.size());
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &out, &outLeft) != size_t(-1))
            break;
        if (errno == E2BIG) {
            const qsizetype usado = out - saida.data();
            saida.resize(saida.size() * 2);
            out = saida.data() + usado;
            outLeft = size_t(saida.size() - usado);
            continue;
        }
        // EILSEQ or EINVAL: skip one source unit and write the substitute.
        const size_t pular = qMin(size_t(larguraEntrada), inLeft);
        in += pular;
        inLeft -= pular;
        if (outLeft < size_t(substituto.size())) {
            const qsizetype usado = out - saida.data();
            saida.resize(saida.size() * 2 + substituto.size());
            out = saida.data() + usado;
            outLeft = size_t(saida.size() - usado);
        }
        memcpy(out, substituto.constData(), size_t(substituto.size()));
        out += substituto.size();
        outLeft -= size_t(substituto.size());
    }
    iconv_close(cd);
    saida.resize(out - saida.data());
    return saida;
}

// The 256 characters of the code page, taken once from iconv.
const std::array<char16_t, 256> &tabelaWindows1252()
{
    static const std::array<char16_t, 256> tabela = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const QByteArray utf8 = converter("WINDOWS-1252", "UTF-8", QByteArray(1, char(b)), 1, QByteArray());
            const QString c = QString::fromUtf8(utf8);
            t[size_t(b)] = c.size() == 1 ? c.at(0).unicode() : char16_t(b);
        }
        return t;
    }();
    return tabela;
}

// The byte of each UTF-16 unit the code page holds (0: none, but for U+0000).
// The five bytes the code page leaves undefined have no character.
const std::array<uchar, 65536> &tabelaParaWindows1252()
{
    static const std::array<uchar, 65536> tabela = [] {
        std::array<uchar, 65536> t{};
        const std::array<char16_t, 256> &de = tabelaWindows1252();
        for (int b = 1; b < 256; ++b)
            if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
                t[de[size_t(b)]] = uchar(b);
        return t;
    }();
    return tabela;
}

} // namespace

namespace CodePage {

QByteArray paraWindows1252(const QString &texto)
{
    // A table look-up a unit: this runs for every line of an export.
    const std::array<uchar, 65536> &tabela = tabelaParaWindows1252();
    QByteArray saida(texto.size(), Qt::Uninitialized);
    char *destino = saida.data();
    qsizetype n = 0;
    const qsizetype tamanho = texto.size();
    for (qsizetype i = 0; i < tamanho; ++i) {
        const char16_t c = texto.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < tamanho && QChar::isLowSurrogate(texto.at(i + 1).unicode()))
            ++i; // a character beyond the basic plane: one "?"
        const uchar b = tabela[c];
        destino[n++] = (b != 0 || c == 0) && !QChar::isSurrogate(c) ? char(b) : '?';
    }
    saida.truncate(n);
    return saida;
}

QString deWindows1252(const QByteArray &bytes)
{
    const QByteArray utf8 = converter("WINDOWS-1252", "UTF-8", bytes, 1, QByteArray("?"));
    return QString::fromUtf8(utf8);
}

QString deWindows1252SemPerda(const char *dados, qsizetype tamanho)
{
    const std::array<char16_t, 256> &tabela = tabelaWindows1252();
    QString texto(tamanho, Qt::Uninitialized);
    QChar *destino = texto.data();
    for (qsizetype i = 0; i < tamanho; ++i)
        destino[i] = QChar(tabela[uchar(dados[i])]);
    return texto;
}

} // namespace CodePage
