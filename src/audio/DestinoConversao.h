#pragma once

#include "audio/EscritorAudio.h"
#include "audio/LeituraAudio.h"
#include "audio/Mixagem.h"

#include <QIODevice>

#include <functional>
#include <memory>
#include <vector>

// Where the decoded packets of a conversion go, one at a time, in file order.
// Failures throw EErroAudio.
class TDestinoConversao
{
public:
    virtual ~TDestinoConversao() = default;
    virtual void Adicionar(const TPacoteAudio &pacote) = 0;
    // Completes the output once the last packet has arrived.
    virtual void Finalizar() = 0;
};

// One party's samples, one packet after the other.
class TDestinoAudio final : public TDestinoConversao
{
public:
    explicit TDestinoAudio(std::unique_ptr<TEscritorAudio> escritor) : FEscritor(std::move(escritor)) {}
    void Adicionar(const TPacoteAudio &pacote) override { FEscritor->Escrever(pacote.Amostras); }
    void Finalizar() override { FEscritor->Finalizar(); }

private:
    std::unique_ptr<TEscritorAudio> FEscritor;
};

// Every party mixed into one stream (TMixagem).
class TDestinoMixagem final : public TDestinoConversao
{
public:
    explicit TDestinoMixagem(std::unique_ptr<TEscritorAudio> escritor)
        : FEscritor(std::move(escritor)), FMixagem(*FEscritor)
    {
    }
    void Adicionar(const TPacoteAudio &pacote) override { FMixagem.Adicionar(pacote.Participante, pacote.Amostras); }
    void Finalizar() override;

private:
    std::unique_ptr<TEscritorAudio> FEscritor;
    TMixagem FMixagem;
};

// The packets written back as a recording file: a length byte (the low 8
// bits of the packet's size), then the packet bytes unchanged.
class TDestinoUMP final : public TDestinoConversao
{
public:
    explicit TDestinoUMP(QIODevice &saida) : FSaida(saida) {}
    void Adicionar(const TPacoteAudio &pacote) override;
    void Finalizar() override {}

private:
    QIODevice &FSaida;
};

// One output per party: each party's packets go to a destination of its own,
// made when its first packet arrives.
class TDestinoSeparado final : public TDestinoConversao
{
public:
    using TFabrica = std::function<std::unique_ptr<TDestinoConversao>(int participante)>;

    explicit TDestinoSeparado(TFabrica fabrica) : FFabrica(std::move(fabrica)) {}
    void Adicionar(const TPacoteAudio &pacote) override;
    void Finalizar() override;

private:
    TFabrica FFabrica;
    std::vector<std::unique_ptr<TDestinoConversao>> FDestinos;  // by party
};
