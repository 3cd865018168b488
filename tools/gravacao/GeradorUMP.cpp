/*
 * Produces synthetic recordings as a byte stream: FalaSintetica turns text into 8 kHz mono 16-bit
 * PCM by piping espeak-ng into sox, CodificarG729 encodes it into 10-byte G.729 frames, and
 * Repetir stretches frames to a given length. GerarUMP then slices each party's frames into
 * packets and interleaves them in time order, each packet wrapped by Registro as one length byte
 * followed by an RTP header and the payload.
 */
#include "GeradorUMP.h"

#include <QProcess>
#include <QtEndian>

#include <algorithm>

extern "C" {
#include <bcg729/encoder.h>
}

std::vector<qint16> TGeradorUMP::FalaSintetica(const QString &texto, const QString &voz, QString *erro)
{
    QProcess espeak;
    QProcess sox;
    // espeak-ng's WAV output is piped straight into sox's standard input, which the "-" input
    // argument reads.
    espeak.setStandardOutputProcess(&sox);
    espeak.start(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), voz, QStringLiteral("--stdout"), texto});
    sox.start(QStringLiteral("sox"), {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("wav"), QStringLiteral("-"),
                                      QStringLiteral("-t"), QStringLiteral("raw"), QStringLiteral("-r"), QStringLiteral("8000"),
                                      QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-b"), QStringLiteral("16"),
                                      QStringLiteral("-e"), QStringLiteral("signed-integer"), QStringLiteral("-L"),
                                      QStringLiteral("-")});
    // Each process gets up to 60 s; both must exit with code 0 and sox must produce output, or the
    // result is empty.
    const bool ok = espeak.waitForFinished(60000) && sox.waitForFinished(60000) && espeak.exitCode() == 0 && sox.exitCode() == 0;
    const QByteArray bruto = sox.readAllStandardOutput();
    if (!ok || bruto.isEmpty()) {
        if (erro)
            *erro = QStringLiteral("espeak-ng/sox falharam: %1 %2").arg(QString::fromUtf8(espeak.readAllStandardError()),
                                                                         QString::fromUtf8(sox.readAllStandardError()));
        return {};
    }
    // Two bytes per sample; an odd trailing byte is dropped.
    std::vector<qint16> pcm(size_t(bruto.size() / 2));
    qFromLittleEndian<qint16>(bruto.constData(), qsizetype(pcm.size()), pcm.data());
    return pcm;
}

QByteArray TGeradorUMP::CodificarG729(std::span<const qint16> pcm)
{
    bcg729EncoderChannelContextStruct *encoder = initBcg729EncoderChannel(0);
    QByteArray quadros;
    // Room for one 10-byte frame per started group of 80 samples: 170 samples give 3 frames, 30
    // bytes.
    quadros.reserve(qsizetype((pcm.size() + AmostrasQuadro - 1) / AmostrasQuadro * BytesQuadro));
    for (size_t i = 0; i < pcm.size(); i += AmostrasQuadro) {
        int16_t entrada[AmostrasQuadro] = {};
        // A partial last chunk copies only the samples left; the rest of `entrada` stays zero,
        // which is silence.
        std::copy_n(pcm.begin() + i, std::min<size_t>(AmostrasQuadro, pcm.size() - i), entrada);
        uint8_t saida[BytesQuadro];
        uint8_t tamanho = 0;
        bcg729Encoder(encoder, entrada, saida, &tamanho);
        // Each chunk appends exactly BytesQuadro bytes.
        quadros.append(reinterpret_cast<const char *>(saida), BytesQuadro);
    }
    closeBcg729EncoderChannel(encoder);
    return quadros;
}

QByteArray TGeradorUMP::Registro(quint8 pt, quint16 sequencia, quint32 timestamp, quint32 ssrc, QByteArrayView payload)
{
    QByteArray registro(1 + 12, '\0');
    auto *p = reinterpret_cast<uchar *>(registro.data());
    // Length of the RTP packet that follows, 12 header bytes plus the payload; two frames give 12
    // + 20 = 32.
    p[0] = uchar(12 + payload.size());
    p[1] = 0x80;
    // Second RTP header byte: marker bit and payload type, taken from `pt` as given.
    p[2] = pt;
    qToBigEndian<quint16>(sequencia, p + 3);
    qToBigEndian<quint32>(timestamp, p + 5);
    qToBigEndian<quint32>(ssrc, p + 9);
    registro.append(payload);
    return registro;
}

QByteArray TGeradorUMP::GerarUMP(const std::vector<TParteG729> &partes, int quadrosPorPacote)
{
    const qsizetype bytesPacote = qsizetype(quadrosPorPacote) * BytesQuadro;
    qsizetype pacotes = 0;
    for (const TParteG729 &parte : partes)
        pacotes = std::max(pacotes, (parte.Quadros.size() + bytesPacote - 1) / bytesPacote);
    QByteArray ump;
    ump.reserve(pacotes * qsizetype(partes.size()) * (13 + bytesPacote));
    for (qsizetype k = 0; k < pacotes; ++k) {
        for (const TParteG729 &parte : partes) {
            const qsizetype inicio = k * bytesPacote;
            // A party that has run out of frames is skipped in the later rounds.
            if (inicio >= parte.Quadros.size())
                continue;
            // Every party's k-th packet has sequence k and timestamp k × frames per packet × 80;
            // with 2 frames, packet 3 is at 480.
            ump += Registro(0x12, quint16(k), quint32(k * quadrosPorPacote * AmostrasQuadro), parte.SSRC,
                            QByteArrayView(parte.Quadros).sliced(inicio, std::min(bytesPacote, parte.Quadros.size() - inicio)));
        }
    }
    return ump;
}

QByteArray TGeradorUMP::Repetir(const QByteArray &quadros, int segundos)
{
    // 100 frames a second, since each frame holds 10 ms: 2 seconds is 2000 bytes.
    const qsizetype total = qsizetype(segundos) * 100 * BytesQuadro;
    QByteArray saida;
    // Empty frames give an empty result; otherwise the loop below could never reach the total.
    if (quadros.isEmpty())
        return saida;
    saida.reserve(total);
    while (saida.size() < total)
        saida += quadros.left(total - saida.size());
    return saida;
}
