/*
 * Turns file records into decoded packets. Proximo pulls records from TLeitorArquivoUMP, parses
 * and filters them, and decodes each with its party's decoder, applying the optional gate.
 * Participante maps SSRCs to indices in first-seen order. Abrir must come before Proximo.
 */
#include "audio/LeituraAudio.h"

#include "audio/RecRTP.h"

TLeituraAudio::TLeituraAudio(std::shared_ptr<const TLibCodecG729> codec, bool NoMark, bool Mark, quint32 TempoMax,
                             std::optional<TConversorRedutorRuido> redutor)
    : FCodec(std::move(codec)), FNoMark(NoMark), FMark(Mark), FPosicaoMaxima(qint64(TempoMax) * 8),
      FRedutor(redutor)
{
}

bool TLeituraAudio::Abrir(const QString &arquivo)
{
    FParticipantes.clear();
    FIndiceSSRC.clear();
    FPosicao = FQtdeInvalidos = FQtdePacotes = 0;
    FFim = false;
    return FLeitor.CarregarArquivo(arquivo);
}

bool TLeituraAudio::Proximo(TPacoteAudio &pacote)
{
    while (!FFim) {
        const QByteArray registro = FLeitor.getProximoPacoteRTP2();
        // The end is detected by the flag, not by an empty array. A zero-length record is also
        // empty; it then fails the G.729 check and is counted as invalid.
        if (FLeitor.getEOF())
            break;
        const TRecRTP rtp = TRecRTP::Formatar(registro);
        if (!rtp.isAudioG729()) {
            ++FQtdeInvalidos;
            continue;
        }
        // An unwanted marked packet ends the reading; an unwanted unmarked one is only skipped.
        if (rtp.isMarcado() ? !FMark : !FNoMark) {
            if (rtp.isMarcado())
                break;
            continue;
        }
        const int indice = Participante(rtp.SSRC);
        TParticipanteLeitura &parte = FParticipantes[size_t(indice)];
        if (!parte.Decodificador)
            parte.Decodificador = FCodec->getNewCodec();
        pacote.Participante = indice;
        pacote.Registro = rtp.Buffer;
        pacote.Amostras.clear();
        parte.Decodificador->Decode(rtp.Payload(), pacote.Amostras);
        if (parte.Redutor)
            parte.Redutor->Aplicar(pacote.Amostras);
        // Posicao is the party's count before this packet, so a party's packets follow on without
        // gaps.
        pacote.Posicao = parte.Amostras;
        parte.Amostras += qint64(pacote.Amostras.size());
        ++FQtdePacotes;
        FPosicao += qint64(pacote.Amostras.size());
        // The limit is checked after decoding, so the packet that crosses it is still returned,
        // and the next call ends.
        if (FPosicaoMaxima != 0 && FPosicao >= FPosicaoMaxima)
            FFim = true;  // this packet is the last one
        return true;
    }
    FFim = true;
    return false;
}

int TLeituraAudio::Participante(quint32 ssrc)
{
    const auto it = FIndiceSSRC.constFind(ssrc);
    if (it != FIndiceSSRC.constEnd())
        return it.value();
    const int indice = int(FParticipantes.size());
    TParticipanteLeitura &parte = FParticipantes.emplace_back();
    parte.SSRC = ssrc;
    if (FRedutor)
        parte.Redutor.emplace(*FRedutor, ssrc);
    FIndiceSSRC.insert(ssrc, indice);
    return indice;
}
