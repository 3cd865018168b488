/*
 * Converts between 16-bit samples and G.711 A-law codes, one value at a time.
 */
#include "audio/LeiA.h"

quint8 CodificarLeiA(qint16 amostra)
{
    static constexpr int FimSegmento[8] = {0x1F, 0x3F, 0x7F, 0xFF, 0x1FF, 0x3FF, 0x7FF, 0xFFF};
    // Only the top 13 bits are used. A negative value is folded to its magnitude minus one and
    // takes the other mask.
    int valor = amostra >> 3;
    int mascara = 0xD5;
    if (valor < 0) {
        mascara = 0x55;
        valor = -valor - 1;
    }
    int segmento = 0;
    // The segment is the first whose end the value does not pass. A value past the last segment
    // gives the saturated code.
    while (segmento < 8 && valor > FimSegmento[segmento])
        ++segmento;
    if (segmento >= 8)
        return quint8(0x7F ^ mascara);
    const int quantizado = segmento < 2 ? (valor >> 1) & 0x0F : (valor >> segmento) & 0x0F;
    return quint8(((segmento << 4) | quantizado) ^ mascara);
}

qint16 DecodificarLeiA(quint8 codigo)
{
    const int a = codigo ^ 0x55;
    int t = (a & 0x0F) << 4;
    const int segmento = (a & 0x70) >> 4;
    if (segmento == 0)
        t += 8;
    else
        t = (t + 0x108) << (segmento - 1);
    return qint16((a & 0x80) ? t : -t);
}
