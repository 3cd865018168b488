#pragma once

#include "audio/CodecG729.h"
#include "audio/LeitorArquivoUMP.h"
#include "audio/ListaRTP.h"
#include "audio/RedutorRuido.h"

#include <QIODevice>
#include <QString>

#include <memory>

class TEscritorAudio;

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
// party (WAV, MP3, raw PCM, or the packets again as a recording file).
class TConversorRTP
{
public:
    explicit TConversorRTP(std::shared_ptr<const TLibCodecG729> codec = std::make_shared<TLibCodecG729>());

    // Reads and decodes a recording file into `lista` (Algorithms of the
    // container: validity, markers, time limit in ms, 0 for none). False,
    // with `getUltimoErro`, when the file cannot be opened, is truncated, or
    // a decoder fails.
    bool GerarListaRTP(const QString &ArquivoUMP, bool NoMark, bool Mark, quint32 TempoMax, TListaRTP &lista,
                       qint64 &QtdePacotesInvalidos);

    TRetConvercao ConverterArquivoUMP(const QString &ArquivoUMP, const QString &ArquivoOutput, TFormatoAudio Formato,
                                      bool ParticipantesSeparados, bool NormalizarAudio, bool RedutorRuido,
                                      bool NoMark, bool Mark, quint32 TempoMax);

    // Writes the packets of party `participante` (every packet when -1) as a
    // recording file: a length byte, then the packet bytes unchanged.
    static void GerarArquivoUMP(const TListaRTP &lista, int participante, QIODevice &saida);

    // The number of clipped samples × 100 / packets, rounded; 0 without packets.
    static qint64 CalcularPercSaturado(const TListaRTP &lista);

    QString getUltimoErro() const { return UltimoErro; }
    TConversorRedutorRuido getParamRuido() const { return ParamRuido; }
    void setParamRuido(const TConversorRedutorRuido &Param) { ParamRuido = Param; }

private:
    void GravarSaida(const TListaRTP &lista, int participante, TFormatoAudio formato, QFile &arquivo);

    std::shared_ptr<const TLibCodecG729> FCodec;
    TLeitorArquivoUMP FLeitor;
    TConversorRedutorRuido ParamRuido;
    QString UltimoErro;
};

// Folder + file name without its last extension + "." + `NovaExtencao`.
QString FormatarExtencaoArquivo(const QString &ArquivoBase, const QString &NovaExtencao);
