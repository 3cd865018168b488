#pragma once

#include <QFile>

#include <span>

// The final form of a stream of 16-bit, 8000 Hz, mono samples. Samples arrive
// in pieces; `Finalizar` completes the file. Failures throw EErroAudio.
class TEscritorAudio
{
public:
    virtual ~TEscritorAudio() = default;
    virtual void Escrever(std::span<const qint16> amostras) = 0;
    virtual void Finalizar() = 0;
};

// Raw samples, little-endian, no header.
class TEscritorPCM : public TEscritorAudio
{
public:
    explicit TEscritorPCM(QFile &arquivo) : FArquivo(arquivo) {}
    void Escrever(std::span<const qint16> amostras) override;
    void Finalizar() override;

protected:
    void Gravar(const char *dados, qint64 tamanho);
    QFile &FArquivo;
    qint64 FBytesDados = 0;
};

// A canonical WAV file: 44-byte header, PCM, 1 channel, 8000 Hz, 16 bits.
class TEscritorWAV final : public TEscritorPCM
{
public:
    static constexpr int TamanhoCabecalho = 44;

    explicit TEscritorWAV(QFile &arquivo);
    void Finalizar() override;

    static QByteArray Cabecalho(quint32 bytesDados);
};
