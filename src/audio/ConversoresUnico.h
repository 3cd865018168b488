#pragma once

#include "audio/ConversorRTP.h"

#include <QReadWriteLock>
#include <QString>

#include <optional>

enum class TFormatoConversao { tcMP3, tcWAVE, tcPCM, tcUMP };
enum class TOpcaoConversao { opTodosParticipantes, opParticipantesSeparados };

// The one entry point that screens and tools use to turn a recording file
// (".UMP", also offered as "RAW") into WAV, MP3, raw PCM or a recording file.
class TConversoresUnico
{
public:
    // `ControleConcorrencia`, when given, is held for writing during each
    // whole conversion, so threads sharing it convert one at a time.
    explicit TConversoresUnico(QReadWriteLock *ControleConcorrencia = nullptr,
                               std::shared_ptr<const TLibCodecG729> codec = std::make_shared<TLibCodecG729>());

    bool ConverterArquivo(const QString &ArquivoEntrada, const QString &ArquivoSaida, TFormatoConversao ConverterPara,
                          TOpcaoConversao Opcao, bool NormalizarAudio, bool RedutorRuido);

    QString getUltimoErro() const { return FUltimoErro; }
    // Counters of the last conversion.
    const TRetConvercao &getUltimoRetorno() const { return FUltimoRetorno; }

    void setParamRuido(const TConversorRedutorRuido &param) { FParamRuido = param; }

    static TFormatoAudio FormatoAudio(TFormatoConversao formato);

private:
    bool Converter(const QString &entrada, const QString &saida, TFormatoConversao formato, TOpcaoConversao opcao,
                   bool normalizar, bool redutorRuido);

    QReadWriteLock *ControleConcorrencia;
    std::shared_ptr<const TLibCodecG729> FCodec;
    QString FUltimoErro;
    TRetConvercao FUltimoRetorno;
    std::optional<TConversorRedutorRuido> FParamRuido;
};
