#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

// The memory of one in-memory result: regions that grow from 64 KiB to 2 MiB
// (the large ones on huge pages where the system offers them), handed out in
// small blocks that are never moved and all freed together. Filling a large
// result thus touches its memory once and takes few page faults.
class TMemoriaBlocos
{
public:
    TMemoriaBlocos() = default;
    ~TMemoriaBlocos() { liberar(); }
    TMemoriaBlocos(const TMemoriaBlocos &) = delete;
    TMemoriaBlocos &operator=(const TMemoriaBlocos &) = delete;

    // `bytes` of memory aligned to 64 bytes, valid until liberar().
    void *alocar(size_t bytes);
    void liberar();
    size_t getBytesMemoria() const { return FTotal; }

private:
    struct TRegiao
    {
        char *Dados;
        size_t Tamanho;
    };
    std::vector<TRegiao> FRegioes;
    size_t FUsado = 0; // in the last region
    size_t FTotal = 0;
};

// A growing array of plain values in fixed blocks of a TMemoriaBlocos:
// appending never moves what is stored.
template <typename T, size_t ElementosPorBloco = 1024>
class TVetorBlocos
{
public:
    explicit TVetorBlocos(TMemoriaBlocos *memoria) : FMemoria(memoria) {}

    void push_back(const T &valor)
    {
        if (FTamanho % ElementosPorBloco == 0)
            FBlocos.push_back(static_cast<T *>(FMemoria->alocar(ElementosPorBloco * sizeof(T))));
        FBlocos.back()[FTamanho % ElementosPorBloco] = valor;
        ++FTamanho;
    }
    T &operator[](size_t i) { return FBlocos[i / ElementosPorBloco][i % ElementosPorBloco]; }
    const T &operator[](size_t i) const { return FBlocos[i / ElementosPorBloco][i % ElementosPorBloco]; }
    size_t size() const { return FTamanho; }
    // Forgets the values; their memory goes with the TMemoriaBlocos.
    void clear()
    {
        FBlocos = {};
        FTamanho = 0;
    }
    size_t getBytesMemoria() const { return FBlocos.capacity() * sizeof(T *); }

private:
    TMemoriaBlocos *FMemoria;
    std::vector<T *> FBlocos;
    size_t FTamanho = 0;
};

// One bit per element.
class TVetorBits
{
public:
    explicit TVetorBits(TMemoriaBlocos *memoria) : FPalavras(memoria) {}

    void push_back(bool valor)
    {
        if (FTamanho % 64 == 0)
            FPalavras.push_back(0);
        if (valor)
            FPalavras[FTamanho / 64] |= quint64(1) << (FTamanho % 64);
        ++FTamanho;
    }
    bool operator[](size_t i) const { return (FPalavras[i / 64] >> (i % 64)) & 1; }
    void set(size_t i, bool valor)
    {
        const quint64 bit = quint64(1) << (i % 64);
        FPalavras[i / 64] = valor ? (FPalavras[i / 64] | bit) : (FPalavras[i / 64] & ~bit);
    }
    void clear()
    {
        FPalavras.clear();
        FTamanho = 0;
    }
    size_t getBytesMemoria() const { return FPalavras.getBytesMemoria(); }

private:
    TVetorBlocos<quint64, 128> FPalavras;
    size_t FTamanho = 0;
};

// Texts one after the other in fixed blocks; each row keeps only the end
// offset of its text, and a text never spans two blocks. Texts larger than
// MaiorTexto are refused (the caller keeps them aside) and stored as empty.
class TArenaTextos
{
public:
    static constexpr quint32 BytesPorBloco = 32 * 1024;
    static constexpr quint32 MaiorTexto = BytesPorBloco / 4;

    explicit TArenaTextos(TMemoriaBlocos *memoria) : FMemoria(memoria), FFim(memoria) {}

    bool adicionar(const char *texto, size_t tamanho)
    {
        if (tamanho > MaiorTexto || FUsado + tamanho > quint64(UINT32_MAX)) {
            FFim.push_back(quint32(FUsado));
            return false;
        }
        if (tamanho > 0) {
            const quint64 limite = quint64(FBlocos.size()) * BytesPorBloco;
            if (FUsado + tamanho > limite) {
                FUsado = limite;
                FBlocos.push_back(static_cast<char *>(FMemoria->alocar(BytesPorBloco)));
            }
            std::memcpy(FBlocos.back() + FUsado % BytesPorBloco, texto, tamanho);
            FUsado += tamanho;
        }
        FFim.push_back(quint32(FUsado));
        return true;
    }

    // The stored bytes of a row, without copying them.
    QByteArray ler(size_t linha) const
    {
        quint32 tamanho = 0;
        const char *inicio = localizar(linha, tamanho);
        return QByteArray::fromRawData(inicio, tamanho);
    }
    char *dados(size_t linha, quint32 &tamanho) { return const_cast<char *>(localizar(linha, tamanho)); }

    size_t size() const { return FFim.size(); }
    void clear()
    {
        FBlocos = {};
        FFim.clear();
        FUsado = 0;
    }
    size_t getBytesMemoria() const { return FBlocos.capacity() * sizeof(char *) + FFim.getBytesMemoria(); }

private:
    const char *localizar(size_t linha, quint32 &tamanho) const
    {
        const quint32 fim = FFim[linha];
        const quint32 anterior = linha == 0 ? 0 : FFim[linha - 1];
        if (fim == anterior) {
            tamanho = 0;
            return "";
        }
        const quint32 bloco = (fim - 1) / BytesPorBloco;
        const quint32 inicio = std::max(anterior, bloco * BytesPorBloco);
        tamanho = fim - inicio;
        return FBlocos[bloco] + inicio % BytesPorBloco;
    }

    TMemoriaBlocos *FMemoria;
    std::vector<char *> FBlocos;
    TVetorBlocos<quint32> FFim;
    quint64 FUsado = 0;
};
