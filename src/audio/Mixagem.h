#pragma once

#include "audio/ListaRTP.h"

class TEscritorAudio;

// Mixes every party of a recording into one stream. The time line is rebuilt
// from packet order, not from timestamps: packets are cut into chunks of at
// most 10 ms; each slot takes the first chunk not yet placed and, among it
// and the next 10, the first unplaced chunk of every other party; their sum
// (clamped to 16 bits) fills the slot, which is as long as its longest
// chunk. Slots never overlap, so the mix streams out slot by slot.
class TMixagem
{
public:
    static constexpr int AmostrasPedaco = 80;  // 10 ms
    static constexpr int PedacosJanela = 11;   // a chunk and the next 10

    // Writes the mix to `escritor` and returns its number of samples.
    static qint64 Mixar(const TListaRTP &lista, TEscritorAudio &escritor);
};
