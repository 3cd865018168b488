#pragma once

#include <QtGlobal>

#include <array>
#include <deque>
#include <span>

class TEscritorAudio;

// Mixes every party of a recording into one stream as its packets arrive, in
// file order. The time line is rebuilt from packet order, not from
// timestamps: packets are cut into chunks of at most 10 ms; each slot takes
// the first chunk not yet placed and, among it and the next 10, the first
// unplaced chunk of every other party; their sum (clamped to 16 bits) fills
// the slot, which is as long as its longest chunk. A slot is written as soon
// as the 10 chunks after its first have arrived, so only those are held.
class TMixagem
{
public:
    static constexpr int AmostrasPedaco = 80;  // 10 ms
    static constexpr int PedacosJanela = 11;   // a chunk and the next 10

    explicit TMixagem(TEscritorAudio &escritor) : FEscritor(escritor) {}

    // The samples of the next packet of party `participante`.
    void Adicionar(int participante, std::span<const qint16> amostras);
    // Writes the slots still open.
    void Finalizar();

    // Samples written so far.
    qint64 getQtdeAmostras() const { return FTotal; }

private:
    struct TPedaco
    {
        int Participante = -1;
        std::array<qint16, AmostrasPedaco> Amostras{};
        size_t Qtde = 0;
        bool Colocado = false;
    };
    void MixarSlot();

    TEscritorAudio &FEscritor;
    std::deque<TPedaco> FJanela;  // starts at the first chunk not yet placed
    qint64 FTotal = 0;
};
