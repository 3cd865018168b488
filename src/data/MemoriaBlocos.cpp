/*
 * Implements a bump allocator that hands out blocks from the newest region. When that region lacks
 * room, it opens a new one twice the size of the last, capped at 2 MiB but never smaller than the
 * request. Regions below 2 MiB come from aligned_alloc and are freed with free. The others are
 * mmap'd and unmapped, so liberar chooses the release by the same size test used at allocation.
 */
#include "data/MemoriaBlocos.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {
constexpr size_t PrimeiraRegiao = 64 * 1024;
constexpr size_t RegiaoGrande = 2 * 1024 * 1024; // one huge page
constexpr size_t Alinhamento = 64;

char *alocarComum(size_t tamanho)
{
    void *dados = std::aligned_alloc(Alinhamento, tamanho);
    if (!dados)
        throw std::bad_alloc();
    return static_cast<char *>(dados);
}

// A mapping aligned to a huge page, so that the system can back it with huge
// pages; the unaligned head and tail are given back at once.
char *mapearAlinhado(size_t tamanho)
{
    const size_t total = tamanho + RegiaoGrande;
    void *mapa = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapa == MAP_FAILED)
        throw std::bad_alloc();
    char *inicio = static_cast<char *>(mapa);
    // Rounds up to the next 2 MiB boundary. Mapping 2 MiB extra guarantees that such a boundary
    // falls inside the mapping with tamanho bytes after it.
    char *alinhado = reinterpret_cast<char *>((reinterpret_cast<uintptr_t>(inicio) + RegiaoGrande - 1) & ~(RegiaoGrande - 1));
    if (alinhado > inicio)
        munmap(inicio, size_t(alinhado - inicio));
    const size_t cauda = size_t(inicio + total - (alinhado + tamanho));
    if (cauda > 0)
        munmap(alinhado + tamanho, cauda);
    madvise(alinhado, tamanho, MADV_HUGEPAGE);
    return alinhado;
}
} // namespace

void *TMemoriaBlocos::alocar(size_t bytes)
{
    // Rounding every request to 64 keeps each block aligned and keeps region sizes multiples of
    // 64, as aligned_alloc requires.
    bytes = (bytes + Alinhamento - 1) / Alinhamento * Alinhamento;
    if (FRegioes.empty() || FUsado + bytes > FRegioes.back().Tamanho) {
        // Sizes run 64, 128, 256 KiB and so on up to 2 MiB, then stay at 2 MiB, while a 3 MiB
        // request gets a 3 MiB region of its own. The unused tail of the previous region is
        // abandoned.
        size_t tamanho = FRegioes.empty() ? PrimeiraRegiao : std::min(FRegioes.back().Tamanho * 2, RegiaoGrande);
        tamanho = std::max(tamanho, bytes);
        FRegioes.push_back({tamanho >= RegiaoGrande ? mapearAlinhado(tamanho) : alocarComum(tamanho), tamanho});
        FUsado = 0;
        FTotal += tamanho;
    }
    void *bloco = FRegioes.back().Dados + FUsado;
    FUsado += bytes;
    return bloco;
}

void TMemoriaBlocos::liberar()
{
    for (const auto &regiao : FRegioes) {
        if (regiao.Tamanho >= RegiaoGrande)
            munmap(regiao.Dados, regiao.Tamanho);
        else
            std::free(regiao.Dados);
    }
    FRegioes.clear();
    FUsado = 0;
    FTotal = 0;
}
