/*
 * Keeps packets in order and maps each SSRC to a party index. Adicionar fixes where a packet's
 * samples start in its party's stream; RegistrarAudio, called next for that same packet, fixes how
 * many there are.
 */
#include "audio/ListaRTP.h"

int TListaRTP::Adicionar(TRecRTP &&rtp)
{
    auto it = FIndiceSSRC.constFind(rtp.SSRC);
    int indice;
    if (it == FIndiceSSRC.constEnd()) {
        indice = int(FParticipantes.size());
        FParticipantes.push_back({rtp.SSRC, {}, {}});
        FIndiceSSRC.insert(rtp.SSRC, indice);
    } else {
        indice = it.value();
    }
    rtp.DadosPCM.Participante = indice;
    // The start is the party's current sample count. The packet's samples must therefore be
    // appended to that party's Amostras before another packet of the party is added;
    // RegistrarAudio only records the count.
    rtp.DadosPCM.Inicio = qsizetype(FParticipantes[indice].Amostras.size());
    FPacotes.push_back(std::move(rtp));
    return indice;
}

void TListaRTP::RegistrarAudio(int indice, qsizetype qtde)
{
    // This always acts on the last packet added, so it must follow that packet's Adicionar.
    TRecDadosPCM &dados = FPacotes.back().DadosPCM;
    dados.PossuiDadosPCM = qtde > 0;
    dados.Qtde = qtde;
    FParticipantes[indice].TamanhosPacotes.push_back(qtde);
}

QStringList TListaRTP::getListaSSRC() const
{
    QStringList lista;
    for (const TParticipante &p : FParticipantes)
        lista << QString::number(p.SSRC);
    return lista;
}

std::span<const qint16> TListaRTP::AmostrasPacote(const TRecRTP &rtp) const
{
    const TRecDadosPCM &dados = rtp.DadosPCM;
    // A packet with no party or no samples maps to an empty span.
    if (dados.Participante < 0 || dados.Qtde == 0)
        return {};
    return std::span<const qint16>(FParticipantes[dados.Participante].Amostras).subspan(dados.Inicio, dados.Qtde);
}

qint64 TListaRTP::getQtdeAmostras() const
{
    qint64 total = 0;
    for (const TParticipante &p : FParticipantes)
        total += qint64(p.Amostras.size());
    return total;
}
