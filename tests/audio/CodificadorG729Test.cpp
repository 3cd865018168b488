#include "audio/CodecG729.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// A tone through the encoder and back through the decoder keeps its shape:
// every 10 ms becomes one full frame, and the decoded samples (shifted by
// the codec's delay) follow the original closely.
TEST(CodificadorG729, ATonePassesThroughEncoderAndDecoder)
{
    constexpr int Quadros = 100;
    std::vector<qint16> Original(Quadros * TDecodificadorG729::AmostrasQuadro);
    for (size_t i = 0; i < Original.size(); ++i)
        Original[i] = qint16(8000 * std::sin(2 * std::numbers::pi * 440 * double(i) / 8000.0));

    TCodificadorG729 Codificador;
    QByteArray Fluxo;
    for (int q = 0; q < Quadros; ++q) {
        quint8 Quadro[TDecodificadorG729::BytesQuadro];
        Codificador.Encode(Original.data() + q * TDecodificadorG729::AmostrasQuadro, Quadro);
        Fluxo.append(reinterpret_cast<const char *>(Quadro), TDecodificadorG729::BytesQuadro);
    }
    std::vector<qint16> Decodificado;
    TCodecG729().Decode(Fluxo, Decodificado);
    ASSERT_EQ(Decodificado.size(), Original.size());

    // The best alignment over the last half second.
    const size_t Inicio = Original.size() / 2;
    double Melhor = 0;
    for (size_t Atraso = 0; Atraso < 200; ++Atraso) {
        double Produto = 0, EnergiaA = 0, EnergiaB = 0;
        for (size_t i = Inicio; i + Atraso < Original.size(); ++i) {
            Produto += double(Original[i]) * Decodificado[i + Atraso];
            EnergiaA += double(Original[i]) * Original[i];
            EnergiaB += double(Decodificado[i + Atraso]) * Decodificado[i + Atraso];
        }
        Melhor = std::max(Melhor, Produto / std::sqrt(EnergiaA * EnergiaB));
    }
    EXPECT_GT(Melhor, 0.9);
}

} // namespace
