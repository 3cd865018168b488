/*
 * Adds a G.729 encoder and decoder to the media engine of the SIP stack. Each filter keeps a state
 * object that Iniciar creates and Encerrar deletes. The encoder collects PCM from its input until
 * it has two frames, then sends one packet of two encoded frames. The decoder turns each incoming
 * packet into PCM and keeps the packet's metadata. RegistrarFiltrosG729 adds both descriptions to
 * a factory once, and after that the stack can choose "G729".
 */
#include "softphone/FiltrosG729.h"

#include "audio/CodecG729.h"

#include <mediastreamer2/msfactory.h>
#include <mediastreamer2/msfilter.h>
#include <mediastreamer2/msinterfaces.h>
#include <mediastreamer2/msqueue.h>

#include <cstring>
#include <exception>
#include <memory>
#include <vector>

// The filters run on the media engine's own thread; nothing they do may throw
// into it: a codec that cannot start leaves its filter passing nothing on.
namespace
{
constexpr int TaxaAmostragem = 8000;
constexpr int QuadrosPacote = 2;
// The size in bytes of one frame of 16-bit PCM. A 10 ms frame at 8000 Hz has 80 samples, so this
// is 160 bytes, and a packet needs 320 bytes of input.
constexpr int BytesAmostrasQuadro = TDecodificadorG729::AmostrasQuadro * int(sizeof(qint16));

// The encoder's state: the codec (null when it could not start), the buffer that holds PCM between
// process calls, and the RTP timestamp of the next packet, counted in samples.
struct TCodificacao
{
    std::unique_ptr<TCodificadorG729> Codec;
    MSBufferizer *Entrada = ms_bufferizer_new();
    uint32_t Instante = 0;
    ~TCodificacao() { ms_bufferizer_destroy(Entrada); }
};

struct TDecodificacao
{
    std::unique_ptr<TCodecG729> Codec;
    std::vector<qint16> Amostras;
};

// A filter's state, with its codec when the codec could start.
template <typename TEstado> void Iniciar(MSFilter *Filtro)
{
    auto *Estado = new TEstado;
    try {
        // The codec's type comes from the state's own unique_ptr, so one template serves both
        // filters. If the constructor throws, Codec stays null and the filter produces nothing.
        Estado->Codec = std::make_unique<typename decltype(TEstado::Codec)::element_type>();
    } catch (const std::exception &) {
    }
    Filtro->data = Estado;
}

template <typename TEstado> void Encerrar(MSFilter *Filtro)
{
    delete static_cast<TEstado *>(Filtro->data);
}

void Codificar(MSFilter *Filtro)
{
    auto *Estado = static_cast<TCodificacao *>(Filtro->data);
    ms_bufferizer_put_from_queue(Estado->Entrada, Filtro->inputs[0]);
    qint16 Quadro[TDecodificadorG729::AmostrasQuadro];
    // Only whole packets leave the filter. PCM short of two frames waits in the bufferizer for the
    // next call.
    while (ms_bufferizer_get_avail(Estado->Entrada) >= size_t(BytesAmostrasQuadro * QuadrosPacote)) {
        mblk_t *Pacote = allocb(TDecodificadorG729::BytesQuadro * QuadrosPacote, 0);
        for (int i = 0; i < QuadrosPacote; ++i) {
            ms_bufferizer_read(Estado->Entrada, reinterpret_cast<uint8_t *>(Quadro), BytesAmostrasQuadro);
            if (Estado->Codec) {
                // Encode writes BytesQuadro bytes at b_wptr, and the pointer then moves past them,
                // so the second frame follows the first in the same block.
                Estado->Codec->Encode(Quadro, Pacote->b_wptr);
                Pacote->b_wptr += TDecodificadorG729::BytesQuadro;
            }
        }
        mblk_set_timestamp_info(Pacote, Estado->Instante);
        // The timestamp moves on by one packet's samples (160 with 80-sample frames) even when no
        // codec wrote anything, so the packets after it keep their place on the timeline.
        Estado->Instante += TDecodificadorG729::AmostrasQuadro * QuadrosPacote;
        // With no codec the block stays empty, and it is freed rather than queued.
        if (Pacote->b_wptr > Pacote->b_rptr)
            ms_queue_put(Filtro->outputs[0], Pacote);
        else
            freemsg(Pacote);
    }
}

void Decodificar(MSFilter *Filtro)
{
    auto *Estado = static_cast<TDecodificacao *>(Filtro->data);
    while (mblk_t *Pacote = ms_queue_get(Filtro->inputs[0])) {
        // The vector is cleared for each packet because it is reused. A codec that is missing or
        // throws leaves it empty, and then that packet produces no audio.
        Estado->Amostras.clear();
        if (Estado->Codec) {
            try {
                Estado->Codec->Decode(
                    QByteArrayView(reinterpret_cast<const char *>(Pacote->b_rptr), Pacote->b_wptr - Pacote->b_rptr),
                    Estado->Amostras);
            } catch (const std::exception &) {
                Estado->Amostras.clear();
            }
        }
        if (!Estado->Amostras.empty()) {
            const size_t Bytes = Estado->Amostras.size() * sizeof(qint16);
            mblk_t *Audio = allocb(Bytes, 0);
            memcpy(Audio->b_wptr, Estado->Amostras.data(), Bytes);
            Audio->b_wptr += Bytes;
            // The packet's metadata, such as its timestamp, goes to the PCM block so the filters
            // after this one keep the timing.
            mblk_meta_copy(Pacote, Audio);
            ms_queue_put(Filtro->outputs[0], Audio);
        }
        // The input packet is freed whether it decoded or not. Only the new Audio block is passed
        // on.
        freemsg(Pacote);
    }
}

int LerTaxa(MSFilter *, void *Arg)
{
    *static_cast<int *>(Arg) = TaxaAmostragem;
    return 0;
}

int LerCanais(MSFilter *, void *Arg)
{
    *static_cast<int *>(Arg) = 1;
    return 0;
}

// Only 8000 Hz, one channel and the fixed packet length are supported; the
// rest of what the stack passes (fmtp such as annexb) is taken as it is.
int DefinirTaxa(MSFilter *, void *Arg)
{
    // Any rate other than 8000 is refused with -1. The channel count can only be read, and it is
    // always 1.
    return *static_cast<int *>(Arg) == TaxaAmostragem ? 0 : -1;
}

int Aceitar(MSFilter *, void *)
{
    return 0;
}

// Both filters share this table. The {0, nullptr} entry marks its end.
MSFilterMethod Metodos[] = {{MS_FILTER_GET_SAMPLE_RATE, LerTaxa},
                            {MS_FILTER_SET_SAMPLE_RATE, DefinirTaxa},
                            {MS_FILTER_GET_NCHANNELS, LerCanais},
                            {MS_FILTER_ADD_FMTP, Aceitar},
                            {0, nullptr}};

// The fields in order: plugin id, filter name, description, encoder category, encoding "G729", one
// input, one output, init, no preprocess, process, no postprocess, uninit, methods and flags.
MSFilterDesc DescricaoCodificacao = {MS_FILTER_PLUGIN_ID, "BrisvaneG729Enc", "G.729 encoder", MS_FILTER_ENCODER,
                                     "G729", 1, 1, Iniciar<TCodificacao>, nullptr, Codificar, nullptr,
                                     Encerrar<TCodificacao>, Metodos, 0};

MSFilterDesc DescricaoDecodificacao = {MS_FILTER_PLUGIN_ID, "BrisvaneG729Dec", "G.729 decoder", MS_FILTER_DECODER,
                                       "G729", 1, 1, Iniciar<TDecodificacao>, nullptr, Decodificar, nullptr,
                                       Encerrar<TDecodificacao>, Metodos, 0};
} // namespace

void RegistrarFiltrosG729(MSFactory *Fabrica)
{
    if (!Fabrica)
        return;
    // A name already in the factory is skipped. That is why a second call on the same factory, or
    // a filter of the same name, leaves the factory unchanged.
    for (MSFilterDesc *Descricao : {&DescricaoCodificacao, &DescricaoDecodificacao})
        if (!ms_factory_lookup_filter_by_name(Fabrica, Descricao->name))
            ms_factory_register_filter(Fabrica, Descricao);
}
