/*
 * Drives one conversion of a recording file. ConverterArquivoUMP opens a TLeituraAudio for the
 * packets and, when normalising, a second reader of the same file that is handed to
 * TNormalizadorAudio. It then picks a destination (one mixed file, one per party, or the recording
 * format) through TSaidasConversao. Next it pulls packets one at a time, normalises them if asked,
 * counts clipped samples and passes them on. Failures raise EErroAudio, which is caught once and
 * turned into UltimoErro plus a log entry; outputs are confirmed only after every step has
 * succeeded.
 */
#include "audio/ConversorRTP.h"

#include "audio/AmostraPCM.h"
#include "audio/DestinoConversao.h"
#include "audio/ErroAudio.h"
#include "audio/EscritorMP3.h"
#include "audio/LeituraAudio.h"
#include "audio/NormalizadorAudio.h"
#include "audio/SaidasConversao.h"
#include "foundation/Log.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

const QString MetodoConverter = QStringLiteral("TConversorRTP.ConverterArquivoUMP");
const QString ErroCriarSaida = QStringLiteral("Não foi possivel criar o arquivo PCM8 para  conversão.");

// faUMP, and any value the switch does not return for, gives "ump".
QString extensao(TFormatoAudio formato)
{
    switch (formato) {
    case TFormatoAudio::faMP3: return QStringLiteral("mp3");
    case TFormatoAudio::faWAVE: return QStringLiteral("wav");
    case TFormatoAudio::faPCM: return QStringLiteral("pcm");
    case TFormatoAudio::faUMP: break;
    }
    return QStringLiteral("ump");
}

// novoDestino handles faUMP before calling this, so here the fall-through serves faPCM.
std::unique_ptr<TEscritorAudio> novoEscritor(TFormatoAudio formato, QFile &arquivo)
{
    switch (formato) {
    case TFormatoAudio::faMP3: return std::make_unique<TEscritorMP3>(arquivo);
    case TFormatoAudio::faWAVE: return std::make_unique<TEscritorWAV>(arquivo);
    case TFormatoAudio::faPCM:
    case TFormatoAudio::faUMP: break;
    }
    return std::make_unique<TEscritorPCM>(arquivo);
}

// One output file: the packets again for a recording file, otherwise the
// samples of one party or, with `mixar`, of every party mixed.
std::unique_ptr<TDestinoConversao> novoDestino(TFormatoAudio formato, QFile &arquivo, bool mixar)
{
    if (formato == TFormatoAudio::faUMP)
        return std::make_unique<TDestinoUMP>(arquivo);
    if (mixar)
        return std::make_unique<TDestinoMixagem>(novoEscritor(formato, arquivo));
    return std::make_unique<TDestinoAudio>(novoEscritor(formato, arquivo));
}

// Clipped samples × 100 / packets, rounded; 0 without packets.
qint64 PercSaturado(qint64 saturadas, qint64 pacotes)
{
    // E.g. 3 clipped samples over 200 packets gives 1.5, which rounds to 2; over 400 packets 0.75
    // gives 1.
    return pacotes == 0 ? 0 : AmostraPCM::ArredondarPar(double(saturadas) * 100.0 / double(pacotes));
}

} // namespace

// The folder part is cut from the string as given, not rebuilt, and only the name's last dot is
// removed. E.g. "c:/g/a.b.ump" with "mp3" gives "c:/g/a.b.mp3"; "dir/arq" gives "dir/arq.mp3".
QString FormatarExtencaoArquivo(const QString &ArquivoBase, const QString &NovaExtencao)
{
    const QFileInfo info(ArquivoBase);
    const QString nome = info.fileName();
    const qsizetype ponto = nome.lastIndexOf(QLatin1Char('.'));
    const QString base = ArquivoBase.left(ArquivoBase.size() - nome.size());
    return base + (ponto < 0 ? nome : nome.left(ponto)) + QLatin1Char('.') + NovaExtencao;
}

TConversorRTP::TConversorRTP(std::shared_ptr<const TLibCodecG729> codec) : FCodec(std::move(codec)) {}

TRetConvercao TConversorRTP::ConverterArquivoUMP(const QString &ArquivoUMP, const QString &ArquivoOutput,
                                                 TFormatoAudio Formato, bool ParticipantesSeparados,
                                                 bool NormalizarAudio, bool RedutorRuido, bool NoMark, bool Mark,
                                                 quint32 TempoMax)
{
    TRetConvercao ret;
    UltimoErro.clear();
    // The noise parameters are copied here, so both readers use the same values.
    const std::optional<TConversorRedutorRuido> redutor = RedutorRuido ? std::optional(ParamRuido) : std::nullopt;
    const auto novaLeitura = [&] { return std::make_unique<TLeituraAudio>(FCodec, NoMark, Mark, TempoMax, redutor); };
    const std::unique_ptr<TLeituraAudio> leitura = novaLeitura();
    // The second reader is an independent pass over the same file, owned by the normaliser from
    // the point it is built.
    std::unique_ptr<TLeituraAudio> antecipada = NormalizarAudio ? novaLeitura() : nullptr;
    // Both readers must open; on failure nothing has been created yet.
    if (!leitura->Abrir(ArquivoUMP) || (antecipada && !antecipada->Abrir(ArquivoUMP))) {
        UltimoErro = QStringLiteral("Não foi possivel abrir o arquivo solicitado.");
        objLog.AdicionarErro(UltimoErro, MetodoConverter, ArquivoUMP);
        return ret;
    }
    // With no output name, the output sits beside the input with the format's extension.
    const QString saida = FormatarExtencaoArquivo(ArquivoOutput.isEmpty() ? ArquivoUMP : ArquivoOutput, extensao(Formato));
    const QFileInfo infoSaida(saida);
    // Names the file in the log: the input while reading, the output from the destination check
    // on.
    QString contexto = ArquivoUMP;
    try {
        std::optional<TNormalizadorAudio> normalizador;
        if (antecipada)
            normalizador.emplace(std::move(antecipada));
        TSaidasConversao saidas(infoSaida.absolutePath());
        // Without a place for the outputs the recording is still read to its
        // end, so that a fault of the recording is the one reported.
        std::unique_ptr<TDestinoConversao> destino;
        // When saidas is not valid, destino stays null and the loop still reads every packet, so
        // the recording's own errors are thrown before the missing-output one.
        if (saidas.isValida() && ParticipantesSeparados) {
            destino = std::make_unique<TDestinoSeparado>([&](int participante) {
                // Each party's file is "<party>-<output name>" in the output folder, e.g. party 2
                // of ".../x.wav" becomes ".../2-x.wav".
                const QString nome = infoSaida.dir().filePath(QString::number(participante) + QLatin1Char('-') + infoSaida.fileName());
                return novoDestino(Formato, saidas.Criar(nome, ErroCriarSaida), false);
            });
        } else if (saidas.isValida()) {
            destino = novoDestino(Formato, saidas.Criar(saida, ErroCriarSaida), true);
        }
        qint64 saturadas = 0;
        TPacoteAudio pacote;
        while (leitura->Proximo(pacote)) {
            if (normalizador)
                normalizador->Aplicar(pacote);
            // Counted after normalisation, so the figure reflects the samples that are written.
            saturadas += std::count_if(pacote.Amostras.begin(), pacote.Amostras.end(), AmostraPCM::isSaturada);
            if (destino)
                destino->Adicionar(pacote);
        }
        ret.QtdeInvalido = leitura->getQtdeInvalidos();
        if (leitura->isTruncado())
            throw EErroAudio(QStringLiteral("O arquivo de gravação está incompleto: o último pacote foi cortado."));
        // Fails only when packets exist and all were rejected; an empty file goes on to finalise
        // its outputs.
        if (leitura->getQtdePacotes() == 0 && ret.QtdeInvalido > 0) {
            throw EErroAudio(QStringLiteral("O arquivo de gravação não tem nenhum pacote de áudio utilizável (%1).")
                                 .arg(ret.QtdeInvalido == 1 ? QStringLiteral("1 pacote inválido")
                                                            : QStringLiteral("%1 pacotes inválidos").arg(ret.QtdeInvalido)));
        }
        contexto = saida;
        if (!destino)
            throw EErroAudio(ErroCriarSaida);
        // The destination is finalised and destroyed before Confirmar, so the writers are done
        // with the files when they are confirmed.
        destino->Finalizar();
        destino.reset();
        saidas.Confirmar();
        ret.QtdeParticipantes = leitura->getQtdeParticipantes();
        ret.QtdeRTP = leitura->getQtdePacotes();
        // Divides by packets, not by samples.
        ret.PercSaturado = PercSaturado(saturadas, ret.QtdeRTP);
        ret.Resultado = true;
    } catch (const EErroAudio &e) {
        UltimoErro = e.mensagem();
        objLog.AdicionarErro(UltimoErro, MetodoConverter, contexto);
    }
    return ret;
}
