#pragma once

#include <QByteArrayView>

#include <memory>
#include <vector>

struct bcg729DecoderChannelContextStruct_struct;
struct bcg729EncoderChannelContextStruct_struct;

// A decoder of one party's G.729 stream. Decoders keep state between frames,
// so each party (SSRC) of a recording has its own.
class TDecodificadorG729
{
public:
    static constexpr int BytesQuadro = 10;     // one frame: 10 ms of speech
    static constexpr int BytesQuadroSID = 2;   // a silence description (comfort noise)
    static constexpr int AmostrasQuadro = 80;  // 10 ms at 8000 Hz

    virtual ~TDecodificadorG729() = default;

    // Decodes every frame of a payload, however many there are, appending the
    // samples to `saida`. A final 2-byte piece is a silence description; any
    // other incomplete piece is not a frame and is left out. Throws EErroAudio
    // when the decoder fails.
    virtual void Decode(QByteArrayView payload, std::vector<qint16> &saida) = 0;
};

// Creates the decoders of a conversion. Tests put a fake in its place.
class TLibCodecG729
{
public:
    virtual ~TLibCodecG729() = default;
    // A new decoder; throws EErroAudio "Falha ao inicializar Codec. " + the
    // reason when it cannot start.
    virtual std::unique_ptr<TDecodificadorG729> getNewCodec() const;
};

// The G.729 decoder of libbcg729.
class TCodecG729 final : public TDecodificadorG729
{
public:
    TCodecG729();
    ~TCodecG729() override;
    TCodecG729(const TCodecG729 &) = delete;
    TCodecG729 &operator=(const TCodecG729 &) = delete;

    void Decode(QByteArrayView payload, std::vector<qint16> &saida) override;

private:
    bcg729DecoderChannelContextStruct_struct *FDecoder;
};

// The G.729 encoder of libbcg729, without silence suppression: every 10 ms
// of speech becomes one 10-byte frame.
class TCodificadorG729 final
{
public:
    TCodificadorG729();
    ~TCodificadorG729();
    TCodificadorG729(const TCodificadorG729 &) = delete;
    TCodificadorG729 &operator=(const TCodificadorG729 &) = delete;

    // Encodes one frame of TDecodificadorG729::AmostrasQuadro samples into
    // TDecodificadorG729::BytesQuadro bytes at `saida`.
    void Encode(const qint16 *quadro, quint8 *saida);

private:
    bcg729EncoderChannelContextStruct_struct *FEncoder;
};
