/*
 * Builds the mix one slot at a time. Adicionar cuts each packet into chunks held in FJanela and
 * calls MixarSlot whenever 11 are held; Finalizar drains the rest. Each slot is summed, clamped
 * and written to the writer.
 */
#include "audio/Mixagem.h"

#include "audio/AmostraPCM.h"
#include "audio/EscritorAudio.h"

#include <algorithm>

void TMixagem::Adicionar(int participante, std::span<const qint16> amostras)
{
    // For example, a packet of 200 samples becomes chunks of 80, 80 and 40.
    for (size_t inicio = 0; inicio < amostras.size(); inicio += AmostrasPedaco) {
        TPedaco &pedaco = FJanela.emplace_back();
        pedaco.Participante = participante;
        pedaco.Qtde = std::min<size_t>(AmostrasPedaco, amostras.size() - inicio);
        std::copy_n(amostras.begin() + qsizetype(inicio), pedaco.Qtde, pedaco.Amostras.begin());
        // The window holds at most 10 chunks between calls, so at most 11 reach MixarSlot, which
        // is what noSlot can hold.
        while (FJanela.size() >= size_t(PedacosJanela))
            MixarSlot();
    }
}

void TMixagem::Finalizar()
{
    while (!FJanela.empty())
        MixarSlot();
}

void TMixagem::MixarSlot()
{
    std::array<qint32, AmostrasPedaco> soma{};
    std::array<int, PedacosJanela> noSlot;
    size_t partesNoSlot = 0;
    size_t tamanhoSlot = 0;
    for (TPedaco &pedaco : FJanela) {
        const auto fimSlot = noSlot.begin() + qsizetype(partesNoSlot);
        // The front chunk is never already placed, so each slot takes it and the window always
        // shrinks.
        if (pedaco.Colocado || std::find(noSlot.begin(), fimSlot, pedaco.Participante) != fimSlot)
            continue;
        for (size_t i = 0; i < pedaco.Qtde; ++i)
            soma[i] += pedaco.Amostras[i];
        // A shorter chunk adds nothing past its length, because soma starts at zero.
        tamanhoSlot = std::max(tamanhoSlot, pedaco.Qtde);
        noSlot[partesNoSlot++] = pedaco.Participante;
        pedaco.Colocado = true;
    }
    std::array<qint16, AmostrasPedaco> slot;
    for (size_t i = 0; i < tamanhoSlot; ++i)
        slot[i] = AmostraPCM::Saturar(soma[i]);
    FEscritor.Escrever(std::span<const qint16>(slot.data(), tamanhoSlot));
    FTotal += qint64(tamanhoSlot);
    while (!FJanela.empty() && FJanela.front().Colocado)
        FJanela.pop_front();
}
