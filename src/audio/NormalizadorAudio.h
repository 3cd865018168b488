#pragma once

#include <QtGlobal>

#include <span>

// Loudness normalisation of one party: each stretch of speech, closed by more
// than 7999 quiet local peaks, is scaled so that its peak reaches 24000.
// Only local peaks inside a packet count (never a packet's first or last
// sample); products are rounded and clamped to 16 bits.
class TNormalizadorAudio
{
public:
    static constexpr int AmplitudeMinima = 500;   // a local peak this loud opens or raises a stretch
    static constexpr int AmplitudeQuieta = 100;   // a local peak below it is quiet
    static constexpr int QuietosFimTrecho = 7999; // more quiet peaks than this close the stretch
    static constexpr double PicoAlvo = 24000.0;

    // `amostras` holds the party's samples in packet order; `tamanhosPacotes`
    // the number of samples of each of its packets, in the same order.
    static void Aplicar(std::span<qint16> amostras, std::span<const qsizetype> tamanhosPacotes);

private:
    static void Escalar(std::span<qint16> trecho, int pico);
};
