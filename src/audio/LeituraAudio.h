#pragma once

#include "audio/CodecG729.h"
#include "audio/LeitorArquivoUMP.h"
#include "audio/RedutorRuido.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// One usable packet of a recording with its decoded audio.
struct TPacoteAudio
{
    int Participante = -1;         // index of its party, in the order the parties were first seen
    QByteArray Registro;           // the packet bytes as read
    std::vector<qint16> Amostras;  // its samples, decoded (and gated, when asked)
    qint64 Posicao = 0;            // where the first of them lies in its party's stream
};

// Reads a recording file packet by packet, in file order, and decodes each
// usable packet with the decoder of its party (one per SSRC): packets that
// are not G.729 audio are counted and left out; marked or unmarked packets
// are taken or not; reading ends at the first marked packet when those are
// not wanted, or once the decoded audio reaches the time limit. Only the
// packet being handed out is held, so memory does not grow with the file.
class TLeituraAudio
{
public:
    // `TempoMax`: the time limit in ms (0 for none). `redutor`: the noise
    // gate's parameters, when each party is to be gated.
    TLeituraAudio(std::shared_ptr<const TLibCodecG729> codec, bool NoMark, bool Mark, quint32 TempoMax,
                  std::optional<TConversorRedutorRuido> redutor);

    // Starts over with `arquivo`; false when it cannot be opened.
    bool Abrir(const QString &arquivo);

    // The next usable packet, or false at the end. Throws EErroAudio when a
    // decoder cannot start or fails.
    bool Proximo(TPacoteAudio &pacote);

    // The last record was cut short by the end of the file.
    bool isTruncado() const { return FLeitor.isTruncado(); }
    qint64 getQtdeInvalidos() const { return FQtdeInvalidos; }
    qint64 getQtdePacotes() const { return FQtdePacotes; }
    int getQtdeParticipantes() const { return int(FParticipantes.size()); }
    quint32 getSSRC(int participante) const { return FParticipantes[size_t(participante)].SSRC; }

private:
    struct TParticipanteLeitura
    {
        quint32 SSRC = 0;
        std::unique_ptr<TDecodificadorG729> Decodificador;
        std::optional<TRedutorRuido> Redutor;
        qint64 Amostras = 0;  // decoded so far
    };
    int Participante(quint32 ssrc);

    std::shared_ptr<const TLibCodecG729> FCodec;
    bool FNoMark;
    bool FMark;
    qint64 FPosicaoMaxima;  // in samples, 0 for none
    std::optional<TConversorRedutorRuido> FRedutor;
    TLeitorArquivoUMP FLeitor;
    std::vector<TParticipanteLeitura> FParticipantes;
    QHash<quint32, int> FIndiceSSRC;
    qint64 FPosicao = 0;  // samples decoded, every party together
    qint64 FQtdeInvalidos = 0;
    qint64 FQtdePacotes = 0;
    bool FFim = false;
};
