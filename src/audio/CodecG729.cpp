/*
 * Wraps the decoder and encoder channels of libbcg729. Each object opens its channel in the
 * constructor, throwing EErroAudio when the library returns none, and closes it in the destructor.
 * Decode splits a payload into frames and decodes them in order; Encode passes one frame to the
 * library.
 */
#include "audio/CodecG729.h"

#include "audio/ErroAudio.h"

extern "C" {
#include <bcg729/decoder.h>
#include <bcg729/encoder.h>
}

std::unique_ptr<TDecodificadorG729> TLibCodecG729::getNewCodec() const
{
    return std::make_unique<TCodecG729>();
}

TCodecG729::TCodecG729()
    : FDecoder(initBcg729DecoderChannel())
{
    if (!FDecoder)
        throw EErroAudio(QStringLiteral("Falha ao inicializar Codec. ") + QStringLiteral("o decodificador G.729 não pôde ser criado."));
}

TCodecG729::~TCodecG729()
{
    closeBcg729DecoderChannel(FDecoder);
}

void TCodecG729::Decode(QByteArrayView payload, std::vector<qint16> &saida)
{
    const auto *bytes = reinterpret_cast<const uint8_t *>(payload.data());
    qsizetype resto = payload.size();
    // Takes 10-byte frames while at least 10 bytes remain, then a remainder of exactly 2 bytes as
    // a silence frame. E.g. 22 bytes gives two frames and one SID; 23 bytes leaves 3 bytes
    // undecoded.
    while (resto >= BytesQuadro || resto == BytesQuadroSID) {
        const bool sid = resto < BytesQuadro;
        const auto tamanho = static_cast<uint8_t>(sid ? BytesQuadroSID : BytesQuadro);
        const size_t pos = saida.size();
        // Every frame, SID included, appends 80 samples.
        saida.resize(pos + AmostrasQuadro);
        bcg729Decoder(FDecoder, bytes, tamanho, 0, sid ? 1 : 0, 0, saida.data() + pos);
        bytes += tamanho;
        resto -= tamanho;
    }
}

TCodificadorG729::TCodificadorG729() : FEncoder(initBcg729EncoderChannel(0))
{
    if (!FEncoder)
        throw EErroAudio(QStringLiteral("Falha ao inicializar Codec. ") + QStringLiteral("o codificador G.729 não pôde ser criado."));
}

TCodificadorG729::~TCodificadorG729()
{
    closeBcg729EncoderChannel(FEncoder);
}

void TCodificadorG729::Encode(const qint16 *quadro, quint8 *saida)
{
    uint8_t tamanho = 0;
    // The length the library reports is not read.
    bcg729Encoder(FEncoder, quadro, saida, &tamanho);
}
