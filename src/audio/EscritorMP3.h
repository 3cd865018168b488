#pragma once

#include "audio/AmostraPCM.h"
#include "audio/EscritorAudio.h"

#include <vector>

struct lame_global_struct;

// Doubles an 8000 Hz stream: each sample is followed, except the last, by the
// rounded mean of it and the next, so n samples become 2n - 1.
class TDobradorAmostras
{
public:
    void Adicionar(qint16 amostra, std::vector<qint16> &saida)
    {
        if (FTemAnterior)
            saida.push_back(AmostraPCM::Media(FAnterior, amostra));
        saida.push_back(amostra);
        FAnterior = amostra;
        FTemAnterior = true;
    }

private:
    qint16 FAnterior = 0;
    bool FTemAnterior = false;
};

// An MP3 of the recording through libmp3lame. The 8000 Hz stream is doubled
// (each sample followed by the rounded mean of it and the next) and the
// doubled values are paired into stereo frames at 8000 Hz: the left channel
// carries the recording, the right the in-between values. Requested: stereo,
// constant 128 kbps, CRC, "original" flag; at 8000 Hz the encoder uses the
// highest rate that MPEG-2.5 allows.
class TEscritorMP3 final : public TEscritorAudio
{
public:
    static constexpr int TaxaAmostragem = 8000;
    static constexpr int TaxaBitsPedida = 128;

    // Throws EErroAudio when the encoder cannot start.
    explicit TEscritorMP3(QFile &arquivo);
    ~TEscritorMP3() override;
    TEscritorMP3(const TEscritorMP3 &) = delete;
    TEscritorMP3 &operator=(const TEscritorMP3 &) = delete;

    void Escrever(std::span<const qint16> amostras) override;
    void Finalizar() override;

    // The bit rate (kbps) the encoder settled on.
    int getTaxaBits() const;

private:
    void Codificar();
    void Gravar(const unsigned char *dados, int tamanho, const char *erro);

    QFile &FArquivo;
    lame_global_struct *FLame = nullptr;
    TDobradorAmostras FDobrador;
    std::vector<qint16> FDobradas;  // doubled values waiting for the encoder, paired left/right
    std::vector<unsigned char> FSaida;
};
