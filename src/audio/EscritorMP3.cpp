/*
 * Encodes the recording as MP3 with libmp3lame. Escrever passes every sample through the doubler
 * into FDobradas, whose interleaved left/right pairs are encoded 1152 frames at a time into FSaida
 * and written to the file by Gravar. Finalizar encodes what is left and flushes the encoder and
 * the file, so it must be the last call. The file itself is not closed here.
 */
#include "audio/EscritorMP3.h"

#include "audio/ErroAudio.h"

#include <lame/lame.h>

namespace {

constexpr size_t QuadrosPorBloco = 1152;

} // namespace

// When setup fails, the encoder is closed here, because a constructor that throws never reaches
// the destructor.
TEscritorMP3::TEscritorMP3(QFile &arquivo) : FArquivo(arquivo), FLame(lame_init())
{
    bool ok = FLame != nullptr;
    if (ok) {
        lame_set_in_samplerate(FLame, TaxaAmostragem);
        lame_set_out_samplerate(FLame, TaxaAmostragem);
        lame_set_num_channels(FLame, 2);
        lame_set_mode(FLame, STEREO);
        lame_set_VBR(FLame, vbr_off);
        lame_set_brate(FLame, TaxaBitsPedida);
        lame_set_error_protection(FLame, 1);
        lame_set_original(FLame, 1);
        lame_set_copyright(FLame, 0);
        lame_set_extension(FLame, 0);
        lame_set_bWriteVbrTag(FLame, 0);
        ok = lame_init_params(FLame) >= 0;
    }
    if (!ok) {
        if (FLame)
            lame_close(FLame);
        FLame = nullptr;
        throw EErroAudio(QStringLiteral("Falha ao inicializar o codificador MP3."));
    }
    // Room for one full block plus the two values a single sample can add, so pushes between
    // blocks do not reallocate.
    FDobradas.reserve(QuadrosPorBloco * 2 + 2);
    // The encoder's own bound for one call: 1.25 × samples + 7200.
    FSaida.resize(QuadrosPorBloco * 5 / 4 + 7200);
}

TEscritorMP3::~TEscritorMP3()
{
    if (FLame)
        lame_close(FLame);
}

int TEscritorMP3::getTaxaBits() const
{
    return lame_get_brate(FLame);
}

void TEscritorMP3::Escrever(std::span<const qint16> amostras)
{
    for (const qint16 amostra : amostras) {
        FDobrador.Adicionar(amostra, FDobradas);
        // Each sample adds one or two values, so the block may pass 2304. At 2305 values,
        // Codificar takes 1152 frames and leaves one value for the next block.
        if (FDobradas.size() >= QuadrosPorBloco * 2)
            Codificar();
    }
}

void TEscritorMP3::Codificar()
{
    // An odd trailing value is not part of any frame and is kept by the erase below.
    const int quadros = int(FDobradas.size() / 2);
    const int bytes = lame_encode_buffer_interleaved(FLame, FDobradas.data(), quadros, FSaida.data(), int(FSaida.size()));
    if (bytes < 0)
        throw EErroAudio(QStringLiteral("Falha do codificador MP3 (%1).").arg(bytes));
    Gravar(FSaida.data(), bytes, "Erro ao gravar o arquivo MP3.");
    FDobradas.erase(FDobradas.begin(), FDobradas.begin() + qsizetype(quadros) * 2);
}

void TEscritorMP3::Finalizar()
{
    // An odd last value (the last recorded sample) makes no frame.
    if (FDobradas.size() >= 2)
        Codificar();
    const int bytes = lame_encode_flush(FLame, FSaida.data(), int(FSaida.size()));
    if (bytes < 0)
        throw EErroAudio(QStringLiteral("Echec à la sortie"));
    Gravar(FSaida.data(), bytes, "Erreur à la dernière écriture");
    if (!FArquivo.flush())
        throw EErroAudio(QStringLiteral("Erreur à la dernière écriture"));
}

void TEscritorMP3::Gravar(const unsigned char *dados, int tamanho, const char *erro)
{
    // Nothing is written when the encoder returns zero bytes while it buffers.
    if (tamanho > 0 && FArquivo.write(reinterpret_cast<const char *>(dados), tamanho) != tamanho)
        throw EErroAudio(QString::fromUtf8(erro));
}
