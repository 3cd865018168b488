#include "audio/ConversorRTP.h"

#include "audio/AmostraPCM.h"
#include "audio/ErroAudio.h"
#include "audio/EscritorAudio.h"
#include "audio/EscritorMP3.h"
#include "audio/Mixagem.h"
#include "audio/NormalizadorAudio.h"
#include "audio/SaidasConversao.h"
#include "foundation/Log.h"

#include <QFileInfo>

namespace {

const QString MetodoConverter = QStringLiteral("TConversorRTP.ConverterArquivoUMP");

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

} // namespace

QString FormatarExtencaoArquivo(const QString &ArquivoBase, const QString &NovaExtencao)
{
    const QFileInfo info(ArquivoBase);
    const QString nome = info.fileName();
    const qsizetype ponto = nome.lastIndexOf(QLatin1Char('.'));
    const QString base = ArquivoBase.left(ArquivoBase.size() - nome.size());
    return base + (ponto < 0 ? nome : nome.left(ponto)) + QLatin1Char('.') + NovaExtencao;
}

TConversorRTP::TConversorRTP(std::shared_ptr<const TLibCodecG729> codec) : FCodec(std::move(codec)) {}

bool TConversorRTP::GerarListaRTP(const QString &ArquivoUMP, bool NoMark, bool Mark, quint32 TempoMax,
                                  TListaRTP &lista, qint64 &QtdePacotesInvalidos)
{
    if (!FLeitor.CarregarArquivo(ArquivoUMP)) {
        UltimoErro = QStringLiteral("Não foi possivel abrir o arquivo solicitado.");
        return false;
    }
    std::vector<std::unique_ptr<TDecodificadorG729>> decoders;  // one per party
    const qint64 posicaoMaxima = qint64(TempoMax) * 8;
    qint64 posicao = 0;
    try {
        for (;;) {
            const QByteArray registro = FLeitor.getProximoPacoteRTP2();
            if (FLeitor.getEOF())
                break;
            TRecRTP rtp = TRecRTP::Formatar(registro);
            if (!rtp.isAudioG729()) {
                ++QtdePacotesInvalidos;
                continue;
            }
            if (rtp.isMarcado() ? !Mark : !NoMark) {
                if (rtp.isMarcado())
                    break;
                continue;
            }
            const int indice = lista.Adicionar(std::move(rtp));
            if (size_t(indice) >= decoders.size())
                decoders.resize(indice + 1);
            if (!decoders[indice])
                decoders[indice] = FCodec->getNewCodec();
            std::vector<qint16> &amostras = lista.getParticipantes()[indice].Amostras;
            const size_t antes = amostras.size();
            decoders[indice]->Decode(lista.getPacotes().back().Payload(), amostras);
            lista.RegistrarAudio(indice, qsizetype(amostras.size() - antes));
            posicao += qint64(amostras.size() - antes);
            if (posicaoMaxima != 0 && posicao >= posicaoMaxima)
                break;
        }
    } catch (const EErroAudio &e) {
        UltimoErro = e.mensagem();
        return false;
    }
    if (FLeitor.isTruncado()) {
        UltimoErro = QStringLiteral("O arquivo de gravação está incompleto: o último pacote foi cortado.");
        return false;
    }
    return true;
}

TRetConvercao TConversorRTP::ConverterArquivoUMP(const QString &ArquivoUMP, const QString &ArquivoOutput,
                                                 TFormatoAudio Formato, bool ParticipantesSeparados,
                                                 bool NormalizarAudio, bool RedutorRuido, bool NoMark, bool Mark,
                                                 quint32 TempoMax)
{
    TRetConvercao ret;
    UltimoErro.clear();
    TListaRTP lista;
    if (!GerarListaRTP(ArquivoUMP, NoMark, Mark, TempoMax, lista, ret.QtdeInvalido)) {
        objLog.AdicionarErro(UltimoErro, MetodoConverter, ArquivoUMP);
        return ret;
    }
    if (lista.getPacotes().empty() && ret.QtdeInvalido > 0) {
        UltimoErro = QStringLiteral("O arquivo de gravação não tem nenhum pacote de áudio utilizável (%1).")
                         .arg(ret.QtdeInvalido == 1 ? QStringLiteral("1 pacote inválido")
                                                    : QStringLiteral("%1 pacotes inválidos").arg(ret.QtdeInvalido));
        objLog.AdicionarErro(UltimoErro, MetodoConverter, ArquivoUMP);
        return ret;
    }
    auto &participantes = lista.getParticipantes();
    if (RedutorRuido) {
        TRedutorRuido redutor(ParamRuido);
        for (TParticipante &p : participantes)
            redutor.Aplicar(p.SSRC, p.Amostras);
    }
    if (NormalizarAudio) {
        for (TParticipante &p : participantes)
            TNormalizadorAudio::Aplicar(p.Amostras, p.TamanhosPacotes);
    }
    ret.QtdeParticipantes = int(participantes.size());
    ret.QtdeRTP = qint64(lista.getPacotes().size());
    ret.PercSaturado = CalcularPercSaturado(lista);

    const QString saida = FormatarExtencaoArquivo(ArquivoOutput.isEmpty() ? ArquivoUMP : ArquivoOutput, extensao(Formato));
    const QFileInfo infoSaida(saida);
    try {
        TSaidasConversao saidas(infoSaida.absolutePath());
        if (ParticipantesSeparados) {
            for (size_t i = 0; i < participantes.size(); ++i) {
                const QString destino = infoSaida.dir().filePath(QString::number(i) + QLatin1Char('-') + infoSaida.fileName());
                GravarSaida(lista, int(i), Formato, saidas.Criar(destino, QStringLiteral("Não foi possivel criar o arquivo PCM8 para  conversão.")));
            }
        } else {
            GravarSaida(lista, -1, Formato, saidas.Criar(saida, QStringLiteral("Não foi possivel criar o arquivo PCM8 para  conversão.")));
        }
        saidas.Confirmar();
        ret.Resultado = true;
    } catch (const EErroAudio &e) {
        UltimoErro = e.mensagem();
        objLog.AdicionarErro(UltimoErro, MetodoConverter, saida);
    }
    return ret;
}

void TConversorRTP::GravarSaida(const TListaRTP &lista, int participante, TFormatoAudio formato, QFile &arquivo)
{
    if (formato == TFormatoAudio::faUMP) {
        GerarArquivoUMP(lista, participante, arquivo);
        return;
    }
    const auto escritor = novoEscritor(formato, arquivo);
    if (participante < 0)
        TMixagem::Mixar(lista, *escritor);
    else
        escritor->Escrever(lista.getParticipantes()[participante].Amostras);
    escritor->Finalizar();
}

void TConversorRTP::GerarArquivoUMP(const TListaRTP &lista, int participante, QIODevice &saida)
{
    for (const TRecRTP &rtp : lista.getPacotes()) {
        if (participante >= 0 && rtp.DadosPCM.Participante != participante)
            continue;
        const char tamanho = char(quint8(rtp.Buffer.size()));
        if (!saida.putChar(tamanho) || saida.write(rtp.Buffer) != rtp.Buffer.size())
            throw EErroAudio(QStringLiteral("Erro ao gravar o arquivo de gravação: %1").arg(saida.errorString()));
    }
}

qint64 TConversorRTP::CalcularPercSaturado(const TListaRTP &lista)
{
    const qint64 pacotes = qint64(lista.getPacotes().size());
    if (pacotes == 0)
        return 0;
    qint64 saturadas = 0;
    for (const TParticipante &p : lista.getParticipantes())
        saturadas += std::count_if(p.Amostras.begin(), p.Amostras.end(), AmostraPCM::isSaturada);
    return AmostraPCM::ArredondarPar(double(saturadas) * 100.0 / double(pacotes));
}
