#pragma once

#include "data/MemoriaBlocos.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <unordered_map>

// Kind of value held by a column of an in-memory result.
enum class TTipoCampo : quint8 {
    Inteiro,      // up to 32 bits
    InteiroLongo, // 64 bits (keys)
    Real,         // floating and decimal values
    Texto,        // UTF-8 text
    DataHora,
    Data,
    Hora,
    Binario       // bytes, never shown or sorted
};

// One column of a TDataSet: its description and its values, stored compactly
// by type (fixed-width vectors for numbers and dates, one byte arena with end
// offsets for texts, one bit per row for nulls).
class TColunaDataSet
{
public:
    // The values live in `memoria`, which the dataset frees with the result.
    TColunaDataSet(const QString &nome, TTipoCampo tipo, TMemoriaBlocos *memoria);

    const QString &getNome() const { return FNome; }
    TTipoCampo getTipo() const { return FTipo; }
    bool isNumerico() const;
    bool isTexto() const { return FTipo == TTipoCampo::Texto; }

    QString Titulo;        // caption shown on the grid; the name by default
    QString FormatoExibicao; // e.g. "#,###"; empty: default display of the type
    bool Visivel = true;

    // Appends one value in the text form the database sends (nullptr: null).
    void adicionarTexto(const char *valor, unsigned long tamanho);
    // Appends one value of any kind (tests, rows built by hand).
    void adicionarValor(const QVariant &valor);

    bool isNull(quint32 linha) const { return FNulos[linha]; }
    qint64 getInteiro(quint32 linha) const;
    double getReal(quint32 linha) const;
    QString getTexto(quint32 linha) const;
    QByteArray getBytes(quint32 linha) const;
    QDateTime getDataHora(quint32 linha) const;
    QVariant getValor(quint32 linha) const;
    // The stored number of integer, date and time columns, in their order.
    qint64 getChave(quint32 linha) const { return usaFixo32() ? FFixo32[linha] : FFixo64[linha]; }
    // The text a grid shows, after the display format.
    QString getTextoExibicao(quint32 linha) const;

    // Changes a value in memory only (marks, selections); never written back.
    void setValor(quint32 linha, const QVariant &valor);

    // Bytes held by the values (capacities of the buffers).
    size_t getBytesMemoria() const;

private:
    bool usaFixo32() const;
    bool usaFixo64() const;
    QByteArray bytesTexto(quint32 linha) const;

    QString FNome;
    TTipoCampo FTipo;
    TVetorBits FNulos;
    TVetorBlocos<qint32> FFixo32; // Inteiro; Data (julian day); Hora (ms of day)
    TVetorBlocos<qint64> FFixo64; // InteiroLongo; DataHora (julian day * 86400000 + ms)
    TVetorBlocos<double> FReal;
    TArenaTextos FTextos;
    // Texts too large for the arena, and texts changed in memory to another size.
    std::unordered_map<quint32, QByteArray> FForaDaArena;
};
