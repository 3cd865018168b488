#pragma once

#include "audio/RecRTP.h"

#include <QHash>
#include <QStringList>

#include <span>
#include <vector>

// One party (SSRC) of a recording with its decoded samples, kept in packet
// order: each packet's audio is a contiguous range of `Amostras`.
struct TParticipante
{
    quint32 SSRC = 0;
    std::vector<qint16> Amostras;
    std::vector<qsizetype> TamanhosPacotes;  // samples of each of its packets, in order
};

// The usable packets of a recording in file order, and its parties in the
// order they were first seen.
class TListaRTP
{
public:
    // Adds a packet (with its party, if new) and returns the party's index.
    int Adicionar(TRecRTP &&rtp);
    // Records that the last packet of party `indice` brought `qtde` samples.
    void RegistrarAudio(int indice, qsizetype qtde);

    const std::vector<TRecRTP> &getPacotes() const { return FPacotes; }
    std::vector<TParticipante> &getParticipantes() { return FParticipantes; }
    const std::vector<TParticipante> &getParticipantes() const { return FParticipantes; }
    // The SSRCs as unsigned decimal texts, in the order first seen.
    QStringList getListaSSRC() const;

    std::span<const qint16> AmostrasPacote(const TRecRTP &rtp) const;
    qint64 getQtdeAmostras() const;

private:
    std::vector<TRecRTP> FPacotes;
    std::vector<TParticipante> FParticipantes;
    QHash<quint32, int> FIndiceSSRC;
};
