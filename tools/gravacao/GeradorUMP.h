#pragma once

#include <QByteArray>
#include <QString>

#include <span>
#include <vector>

// One party of a synthetic recording: its SSRC and its G.729 frames
// (10 bytes each, 10 ms of audio each).
struct TParteG729
{
    quint32 SSRC = 0;
    QByteArray Quadros;
};

// Builds synthetic recording files for tests and benchmarks: speech from
// espeak-ng resampled by sox, encoded with the G.729 encoder of libbcg729,
// packed into RTP packets and interleaved party by party in time order.
class TGeradorUMP
{
public:
    static constexpr int BytesQuadro = 10;
    static constexpr int AmostrasQuadro = 80;

    // 8000 Hz, 16-bit, mono speech of `texto`, or empty (with `erro`) when
    // espeak-ng or sox fail. `voz`: an espeak-ng voice ("pt-br", "pt-br+f3", ...).
    static std::vector<qint16> FalaSintetica(const QString &texto, const QString &voz, QString *erro = nullptr);

    // G.729 frames of `pcm` (the last partial frame padded with silence).
    static QByteArray CodificarG729(std::span<const qint16> pcm);

    // One record: the length byte and an RTP packet (version 2, payload type
    // `pt` with its marker bit, big-endian header fields) carrying `payload`.
    static QByteArray Registro(quint8 pt, quint16 sequencia, quint32 timestamp, quint32 ssrc, QByteArrayView payload);

    // The recording of every party: packets of `quadrosPorPacote` frames; the
    // k-th packet of each party follows the k-th packet of the one before.
    static QByteArray GerarUMP(const std::vector<TParteG729> &partes, int quadrosPorPacote = 2);

    // The frames repeated until they last `segundos`.
    static QByteArray Repetir(const QByteArray &quadros, int segundos);
};
