#include "audio/Mixagem.h"

#include "audio/AmostraPCM.h"
#include "audio/EscritorAudio.h"

#include <algorithm>
#include <array>
#include <deque>

namespace {

struct TPedaco
{
    int Participante;
    std::span<const qint16> Amostras;
    bool Colocado = false;
};

// The chunks of the recording, in packet order, produced on demand.
class TFontePedacos
{
public:
    explicit TFontePedacos(const TListaRTP &lista) : FLista(lista) {}

    bool Proximo(TPedaco &pedaco)
    {
        const auto &pacotes = FLista.getPacotes();
        while (FPacote < pacotes.size()) {
            const TRecRTP &rtp = pacotes[FPacote];
            const auto amostras = FLista.AmostrasPacote(rtp);
            if (FPosicao < amostras.size()) {
                const size_t n = std::min<size_t>(TMixagem::AmostrasPedaco, amostras.size() - FPosicao);
                pedaco = {rtp.DadosPCM.Participante, amostras.subspan(FPosicao, n)};
                FPosicao += n;
                return true;
            }
            ++FPacote;
            FPosicao = 0;
        }
        return false;
    }

private:
    const TListaRTP &FLista;
    size_t FPacote = 0;
    size_t FPosicao = 0;
};

} // namespace

qint64 TMixagem::Mixar(const TListaRTP &lista, TEscritorAudio &escritor)
{
    TFontePedacos fonte(lista);
    std::deque<TPedaco> janela;  // starts at the first chunk not yet placed
    auto encher = [&] {
        TPedaco pedaco;
        while (janela.size() < PedacosJanela && fonte.Proximo(pedaco))
            janela.push_back(pedaco);
    };
    std::array<qint32, AmostrasPedaco> soma;
    std::array<qint16, AmostrasPedaco> slot;
    std::vector<int> noSlot;
    qint64 total = 0;
    encher();
    while (!janela.empty()) {
        soma.fill(0);
        noSlot.clear();
        size_t tamanhoSlot = 0;
        for (TPedaco &pedaco : janela) {
            if (pedaco.Colocado || std::find(noSlot.begin(), noSlot.end(), pedaco.Participante) != noSlot.end())
                continue;
            for (size_t i = 0; i < pedaco.Amostras.size(); ++i)
                soma[i] += pedaco.Amostras[i];
            tamanhoSlot = std::max(tamanhoSlot, pedaco.Amostras.size());
            noSlot.push_back(pedaco.Participante);
            pedaco.Colocado = true;
        }
        for (size_t i = 0; i < tamanhoSlot; ++i)
            slot[i] = AmostraPCM::Saturar(soma[i]);
        escritor.Escrever(std::span<const qint16>(slot.data(), tamanhoSlot));
        total += qint64(tamanhoSlot);
        while (!janela.empty() && janela.front().Colocado)
            janela.pop_front();
        encher();
    }
    return total;
}
