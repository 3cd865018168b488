/*
 * Loads a WAV file as A-law bytes for a simulated customer's speech. Carregar checks the RIFF/WAVE
 * header and walks the chunks to find the format and the samples. It accepts only 8 kHz mono
 * files, either 16-bit PCM or A-law, and encodes PCM through CodificarLeiA. Failures go through
 * Falhar, which keeps the message for getErro.
 */
#include "FalaGravada.h"

#include "audio/LeiA.h"

#include <QFile>
#include <QtEndian>

bool TFalaGravada::Carregar(const QString &arquivo)
{
    // Cleared first, so a failed load leaves no audio behind from an earlier file.
    FPcma.clear();
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return Falhar(QStringLiteral("%1: %2").arg(arquivo, f.errorString()));
    const QByteArray dados = f.readAll();
    if (dados.size() < 12 || !dados.startsWith("RIFF") || dados.mid(8, 4) != "WAVE")
        return Falhar(QStringLiteral("%1: não é um arquivo WAV").arg(arquivo));
    const auto u16 = [&dados](qsizetype pos) { return qFromLittleEndian<quint16>(dados.constData() + pos); };
    const auto u32 = [&dados](qsizetype pos) { return qFromLittleEndian<quint32>(dados.constData() + pos); };
    int formato = 0, canais = 0, taxa = 0, bits = 0;
    QByteArray amostras;
    for (qsizetype pos = 12; pos + 8 <= dados.size();) {
        const QByteArray id = dados.mid(pos, 4);
        const qsizetype tamanho = u32(pos + 4);
        const qsizetype inicio = pos + 8;
        if (id == "fmt " && tamanho >= 16 && inicio + 16 <= dados.size()) {
            formato = u16(inicio);
            canais = u16(inicio + 2);
            taxa = int(u32(inicio + 4));
            bits = u16(inicio + 14);
        } else if (id == "data") {
            // mid clamps a size that runs past the file, so a truncated data chunk keeps whatever
            // bytes are present.
            amostras = dados.mid(inicio, tamanho);
        }
        // Chunks are padded to an even size: a 17-byte "fmt " chunk at 12 puts the next chunk at
        // 12+8+17+1 = 38.
        pos = inicio + tamanho + (tamanho & 1);
    }
    if (canais != 1 || taxa != 8000 || !((formato == 1 && bits == 16) || (formato == 6 && bits == 8)))
        return Falhar(QStringLiteral("%1: esperado WAV de 8000 Hz mono, PCM de 16 bits ou lei A").arg(arquivo));
    if (formato == 6) {
        FPcma = amostras;
    } else {
        // Two bytes make one 16-bit sample; an odd trailing byte is dropped.
        FPcma.resize(amostras.size() / 2);
        for (qsizetype i = 0; i < FPcma.size(); ++i)
            FPcma[i] = char(CodificarLeiA(qFromLittleEndian<qint16>(amostras.constData() + 2 * i)));
    }
    if (FPcma.isEmpty())
        return Falhar(QStringLiteral("%1: sem áudio").arg(arquivo));
    return true;
}

bool TFalaGravada::Falhar(const QString &erro)
{
    FErro = erro;
    return false;
}
