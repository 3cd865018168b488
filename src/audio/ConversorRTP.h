#pragma once

#include "audio/CodecG729.h"
#include "audio/RedutorRuido.h"

#include <QString>

#include <memory>

enum class TFormatoAudio { faWAVE, faMP3, faPCM, faUMP };

// The outcome of a conversion.
struct TRetConvercao
{
    bool Resultado = false;
    int QtdeParticipantes = 0;
    qint64 QtdeRTP = 0;       // packets used
    qint64 QtdeInvalido = 0;  // packets rejected
    qint64 PercSaturado = 0;  // clipped samples × 100 / packets
};

// Turns a recording file into 8000 Hz, 16-bit PCM: selects the usable
// packets, decodes them with one G.729 decoder per party, optionally gates
// noise and normalises each party, and writes one mixed file or one file per
// party (WAV, MP3, raw PCM, or the packets again as a recording file). The
// recording streams from the file to the outputs packet by packet, so the
// memory a conversion takes does not depend on the length of the call.
class TConversorRTP
{
public:
    explicit TConversorRTP(std::shared_ptr<const TLibCodecG729> codec = std::make_shared<TLibCodecG729>());

    // Packet selection: `NoMark`/`Mark` take unmarked/marked packets;
    // `TempoMax` limits the decoded audio (ms, 0 for none). False, with
    // `getUltimoErro`, when the file cannot be opened or is truncated, has no
    // usable packet, a decoder fails or an output cannot be written; no
    // output is then left behind.
    TRetConvercao ConverterArquivoUMP(const QString &ArquivoUMP, const QString &ArquivoOutput, TFormatoAudio Formato,
                                      bool ParticipantesSeparados, bool NormalizarAudio, bool RedutorRuido,
                                      bool NoMark, bool Mark, quint32 TempoMax);

    QString getUltimoErro() const { return UltimoErro; }
    TConversorRedutorRuido getParamRuido() const { return ParamRuido; }
    void setParamRuido(const TConversorRedutorRuido &Param) { ParamRuido = Param; }

private:
    std::shared_ptr<const TLibCodecG729> FCodec;
    TConversorRedutorRuido ParamRuido;
    QString UltimoErro;
};

// Folder + file name without its last extension + "." + `NovaExtencao`.
QString FormatarExtencaoArquivo(const QString &ArquivoBase, const QString &NovaExtencao);
