#pragma once

#include "audio/LeituraAudio.h"

#include <QtGlobal>

#include <deque>
#include <memory>
#include <span>
#include <vector>

// A stretch of one party's stream scaled by the normalisation: its non-zero
// samples from `Inicio` up to `Fim` (exclusive) are multiplied by
// `PicoAlvo / Pico`, rounded and clamped to 16 bits.
struct TTrechoNormalizacao
{
    qint64 Inicio = 0;
    qint64 Fim = 0;
    int Pico = 0;
};

// Finds the stretches of one party, packet by packet: each stretch of speech,
// closed by more than 7999 quiet local peaks, is to be scaled so that its
// peak reaches 24000; a stretch still open at the end reaches to the end.
// Only local peaks inside a packet count (never a packet's first or last
// sample).
class TAnalisadorNormalizacao
{
public:
    static constexpr int AmplitudeMinima = 500;   // a local peak this loud opens or raises a stretch
    static constexpr int AmplitudeQuieta = 100;   // a local peak below it is quiet
    static constexpr int QuietosFimTrecho = 7999; // more quiet peaks than this close the stretch
    static constexpr double PicoAlvo = 24000.0;

    // The party's next packet. The sample that closes a stretch is scaled in
    // place, as its neighbour is then read scaled.
    void Analisar(std::span<qint16> pacote);
    // The end of the party's stream: an open stretch with a peak is complete.
    void Finalizar();

    // Every position below this one is settled: inside a stretch already
    // found, or left as it is.
    qint64 getDecidido() const;
    // The stretches found and not yet taken, in order.
    std::deque<TTrechoNormalizacao> &getTrechos() { return FTrechos; }

    static qint16 Escalar(qint16 amostra, int pico);

private:
    qint64 FPosicao = 0;  // samples analysed
    qint64 FInicio = -1;  // start of the open stretch
    int FPico = 0;
    int FQuietos = 0;
    bool FFinalizado = false;
    std::deque<TTrechoNormalizacao> FTrechos;
};

// Loudness normalisation of every party while the recording streams. Where a
// stretch ends, and so its peak, is known only further on in the file: a
// second reading of the same file runs ahead of the conversion, only as far
// as the packet being normalised needs, and hands its stretches over.
class TNormalizadorAudio
{
public:
    // `antecipada`: the same recording, opened with the same options.
    explicit TNormalizadorAudio(std::unique_ptr<TLeituraAudio> antecipada);

    // Scales the packet's samples that lie in a stretch.
    void Aplicar(TPacoteAudio &pacote);

private:
    // Analyses the next packet ahead; false when the reading ahead is over.
    bool Avancar();

    std::unique_ptr<TLeituraAudio> FAntecipada;
    std::vector<TAnalisadorNormalizacao> FAnalisadores;  // one per party
    TPacoteAudio FPacote;
    bool FFim = false;
};
