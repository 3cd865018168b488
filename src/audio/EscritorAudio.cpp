/*
 * Writes 16-bit mono samples to a QFile, either as raw little-endian PCM or as WAV. TEscritorPCM
 * counts the data bytes as it writes. TEscritorWAV writes a header with zero sizes first; at
 * Finalizar it seeks back and rewrites that header with the counted size. Every short write or
 * failed flush becomes EErroAudio carrying the file's error text.
 */
#include "audio/EscritorAudio.h"

#include "audio/ErroAudio.h"

#include <QSysInfo>
#include <QtEndian>

#include <array>
#include <cstring>
#include <limits>

namespace {

QString textoErroGravacao(const QFile &arquivo)
{
    return QStringLiteral("Erro ao gravar o arquivo de áudio: %1").arg(arquivo.errorString());
}

} // namespace

void TEscritorPCM::Gravar(const char *dados, qint64 tamanho)
{
    if (FArquivo.write(dados, tamanho) != tamanho)
        throw EErroAudio(textoErroGravacao(FArquivo));
}

void TEscritorPCM::Escrever(std::span<const qint16> amostras)
{
    // On little-endian hosts the samples already have the file's byte order and go out in one
    // write. Otherwise they are swapped through a 1024-sample buffer, 2048 bytes per write.
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        Gravar(reinterpret_cast<const char *>(amostras.data()), qint64(amostras.size_bytes()));
    } else {
        std::array<qint16, 1024> bloco;
        for (size_t i = 0; i < amostras.size(); i += bloco.size()) {
            const size_t n = std::min(bloco.size(), amostras.size() - i);
            qToLittleEndian<qint16>(amostras.data() + i, qsizetype(n), bloco.data());
            Gravar(reinterpret_cast<const char *>(bloco.data()), qint64(n * 2));
        }
    }
    // Counted from the input size, so the total is the same on either path.
    FBytesDados += qint64(amostras.size_bytes());
}

void TEscritorPCM::Finalizar()
{
    if (!FArquivo.flush())
        throw EErroAudio(textoErroGravacao(FArquivo));
}

TEscritorWAV::TEscritorWAV(QFile &arquivo) : TEscritorPCM(arquivo)
{
    // The sizes are filled in when the data is complete.
    const QByteArray cabecalho = Cabecalho(0);
    Gravar(cabecalho.constData(), cabecalho.size());
}

void TEscritorWAV::Finalizar()
{
    // The RIFF size field holds data + 36, so the data may be at most 4294967295 − 36 bytes to fit
    // in 32 bits.
    if (FBytesDados > qint64(std::numeric_limits<quint32>::max()) - 36)
        throw EErroAudio(QStringLiteral("A gravação é longa demais para um arquivo WAV."));
    const QByteArray cabecalho = Cabecalho(quint32(FBytesDados));
    if (!FArquivo.seek(0))
        throw EErroAudio(textoErroGravacao(FArquivo));
    Gravar(cabecalho.constData(), cabecalho.size());
    TEscritorPCM::Finalizar();
}

QByteArray TEscritorWAV::Cabecalho(quint32 bytesDados)
{
    QByteArray c(TamanhoCabecalho, '\0');
    auto *p = reinterpret_cast<uchar *>(c.data());
    memcpy(p, "RIFF", 4);
    // The RIFF size covers everything after its own 8 bytes: 44 − 8 = 36, plus the data.
    qToLittleEndian<quint32>(bytesDados + 36, p + 4);
    memcpy(p + 8, "WAVEfmt ", 8);
    qToLittleEndian<quint32>(16, p + 16);
    qToLittleEndian<quint16>(1, p + 20);      // PCM
    qToLittleEndian<quint16>(1, p + 22);      // mono
    qToLittleEndian<quint32>(8000, p + 24);   // samples per second
    // 8000 samples per second × 2 bytes per sample.
    qToLittleEndian<quint32>(16000, p + 28);  // bytes per second
    qToLittleEndian<quint16>(2, p + 32);      // block alignment
    qToLittleEndian<quint16>(16, p + 34);     // bits per sample
    memcpy(p + 36, "data", 4);
    qToLittleEndian<quint32>(bytesDados, p + 40);
    return c;
}
