/*
 * Front end for converting recording files. It maps the public format enum to TFormatoAudio and
 * rejects inputs whose name lacks ".RAW" or ".UMP". Each call runs a new TConversorRTP with the
 * shared codec factory and any noise parameters that were set, and keeps the last error and
 * counters for the getters. When a lock was given, each whole conversion runs under its write
 * lock.
 */
#include "audio/ConversoresUnico.h"

#include "foundation/Log.h"

#include <exception>

TConversoresUnico::TConversoresUnico(QReadWriteLock *ControleConcorrencia, std::shared_ptr<const TLibCodecG729> codec)
    : ControleConcorrencia(ControleConcorrencia), FCodec(std::move(codec))
{
}

TFormatoAudio TConversoresUnico::FormatoAudio(TFormatoConversao formato)
{
    switch (formato) {
    case TFormatoConversao::tcMP3: return TFormatoAudio::faMP3;
    case TFormatoConversao::tcWAVE: return TFormatoAudio::faWAVE;
    case TFormatoConversao::tcPCM: return TFormatoAudio::faPCM;
    case TFormatoConversao::tcUMP: break;
    }
    return TFormatoAudio::faUMP;
}

bool TConversoresUnico::ConverterArquivo(const QString &ArquivoEntrada, const QString &ArquivoSaida,
                                         TFormatoConversao ConverterPara, TOpcaoConversao Opcao, bool NormalizarAudio,
                                         bool RedutorRuido)
{
    // Without a lock, calls on this object are not serialised by it.
    if (!ControleConcorrencia)
        return Converter(ArquivoEntrada, ArquivoSaida, ConverterPara, Opcao, NormalizarAudio, RedutorRuido);
    QWriteLocker trava(ControleConcorrencia);
    return Converter(ArquivoEntrada, ArquivoSaida, ConverterPara, Opcao, NormalizarAudio, RedutorRuido);
}

bool TConversoresUnico::Converter(const QString &entrada, const QString &saida, TFormatoConversao formato,
                                  TOpcaoConversao opcao, bool normalizar, bool redutorRuido)
{
    FUltimoErro.clear();
    FUltimoRetorno = {};
    // The check is case-insensitive and matches anywhere in the path, not only at the extension.
    const QString nome = entrada.toUpper();
    if (!nome.contains(QLatin1String(".RAW")) && !nome.contains(QLatin1String(".UMP"))) {
        FUltimoErro = QStringLiteral("Formato do arquivo de entrada inválido.");
        return false;
    }
    try {
        TConversorRTP conversor(FCodec);
        // Without setParamRuido, the converter keeps its default noise parameters.
        if (FParamRuido)
            conversor.setParamRuido(*FParamRuido);
        // NoMark and Mark are both true and TempoMax is 0, so packets of both kinds are taken with
        // no time limit.
        FUltimoRetorno = conversor.ConverterArquivoUMP(entrada, saida, FormatoAudio(formato),
                                                       opcao == TOpcaoConversao::opParticipantesSeparados,
                                                       normalizar, redutorRuido, true, true, 0);
        if (!FUltimoRetorno.Resultado)
            FUltimoErro = conversor.getUltimoErro();
    } catch (const std::exception &e) {
        FUltimoRetorno.Resultado = false;
        FUltimoErro = QString::fromUtf8(e.what());
        objLog.AdicionarErro(FUltimoErro, QStringLiteral("TConversoresUnico.ConverterArquivo"), entrada);
    }
    return FUltimoRetorno.Resultado;
}
