#include "audio/NormalizadorAudio.h"

#include "audio/AmostraPCM.h"

#include <algorithm>
#include <cstdlib>

void TNormalizadorAudio::Aplicar(std::span<qint16> amostras, std::span<const qsizetype> tamanhosPacotes)
{
    qsizetype inicio = -1;
    int pico = 0;
    int quietos = 0;
    qsizetype base = 0;
    for (const qsizetype tamanho : tamanhosPacotes) {
        const qsizetype fim = std::min<qsizetype>(base + tamanho, amostras.size());
        for (qsizetype i = base + 1; i + 1 < fim; ++i) {
            if (inicio < 0)
                inicio = i;
            const int anterior = amostras[i - 1], atual = amostras[i], seguinte = amostras[i + 1];
            if (anterior == 0 || atual == 0 || seguinte == 0)
                continue;
            const int magnitude = std::abs(atual);
            if (magnitude <= std::abs(anterior) || magnitude <= std::abs(seguinte))
                continue;
            if (magnitude >= AmplitudeMinima)
                pico = std::max(pico, magnitude);
            if (magnitude >= AmplitudeQuieta)
                quietos = 0;
            else if (pico > 0)
                ++quietos;
            if (quietos > QuietosFimTrecho && pico > 0) {
                Escalar(amostras.subspan(inicio, i - inicio + 1), pico);
                inicio = -1;
                pico = 0;
                quietos = 0;
            }
        }
        base = fim;
    }
    if (pico > 0 && inicio >= 0)
        Escalar(amostras.subspan(inicio), pico);
}

void TNormalizadorAudio::Escalar(std::span<qint16> trecho, int pico)
{
    const double fator = PicoAlvo / pico;
    for (qint16 &amostra : trecho)
        if (amostra != 0)
            amostra = AmostraPCM::Escalar(amostra, fator);
}
