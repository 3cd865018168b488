#pragma once

#include <QtGlobal>

#include <cmath>
#include <limits>

// Arithmetic on 16-bit PCM samples shared by the gate, the normalisation, the
// mixing and the doubling of the MP3 writer.
namespace AmostraPCM {

constexpr qint16 Maximo = std::numeric_limits<qint16>::max();
constexpr qint16 Minimo = std::numeric_limits<qint16>::min();

// Clamps to the 16-bit range: a sum or a gain never wraps around.
constexpr qint16 Saturar(qint64 valor)
{
    return static_cast<qint16>(valor > Maximo ? Maximo : (valor < Minimo ? Minimo : valor));
}

// Nearest integer, halves to the even neighbour.
inline qint64 ArredondarPar(double valor)
{
    const double inteiro = std::floor(valor);
    const double fracao = valor - inteiro;
    auto r = static_cast<qint64>(inteiro);
    if (fracao > 0.5 || (fracao == 0.5 && (r % 2) != 0))
        ++r;
    return r;
}

// A sample times a real gain, rounded and clamped.
inline qint16 Escalar(qint16 amostra, double fator)
{
    return Saturar(ArredondarPar(amostra * fator));
}

// The rounded mean of two samples (halves to the even neighbour).
constexpr qint16 Media(qint16 a, qint16 b)
{
    const int soma = a + b;
    int media = soma >= 0 ? soma / 2 : -((-soma) / 2);  // toward zero
    if (soma % 2 != 0 && media % 2 != 0)
        media += soma > 0 ? 1 : -1;
    return static_cast<qint16>(media);
}

constexpr bool isSaturada(qint16 amostra)
{
    return amostra == Maximo || amostra == Minimo;
}

} // namespace AmostraPCM
