/*
 * Normalises each party using two readings of the same file. TAnalisadorNormalizacao finds
 * stretches from the local peaks of the reading ahead. TNormalizadorAudio::Aplicar scales a packet
 * of the main reading once its party's analyser has settled every position up to the packet's end.
 * Stretches are dropped as Aplicar passes them, so each party's packets must arrive in increasing
 * position.
 */
#include "audio/NormalizadorAudio.h"

#include "audio/AmostraPCM.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

void TAnalisadorNormalizacao::Analisar(std::span<qint16> pacote)
{
    const qint64 base = FPosicao;
    const qsizetype n = qsizetype(pacote.size());
    for (qsizetype i = 1; i + 1 < n; ++i) {
        // A new stretch starts at the first interior sample analysed after the previous one
        // closed.
        if (FInicio < 0)
            FInicio = base + i;
        const int anterior = pacote[i - 1], atual = pacote[i], seguinte = pacote[i + 1];
        // Only a strict local peak between non-zero neighbours counts.
        if (anterior == 0 || atual == 0 || seguinte == 0)
            continue;
        const int magnitude = std::abs(atual);
        if (magnitude <= std::abs(anterior) || magnitude <= std::abs(seguinte))
            continue;
        if (magnitude >= AmplitudeMinima)
            FPico = std::max(FPico, magnitude);
        if (magnitude >= AmplitudeQuieta)
            FQuietos = 0;
        else if (FPico > 0)
            ++FQuietos;
        if (FQuietos > QuietosFimTrecho && FPico > 0) {
            // The stretch ends just past the closing sample. The next sample is then compared with
            // that sample already scaled.
            FTrechos.push_back({FInicio, base + i + 1, FPico});
            pacote[i] = Escalar(pacote[i], FPico);
            FInicio = -1;
            FPico = 0;
            FQuietos = 0;
        }
    }
    FPosicao += n;
}

void TAnalisadorNormalizacao::Finalizar()
{
    if (FPico > 0 && FInicio >= 0)
        FTrechos.push_back({FInicio, FPosicao, FPico});
    FFinalizado = true;
}

qint64 TAnalisadorNormalizacao::getDecidido() const
{
    if (FFinalizado)
        return std::numeric_limits<qint64>::max();
    // While a stretch is open, nothing from its start on is settled, because its peak and end may
    // still change.
    return FInicio >= 0 ? FInicio : FPosicao;
}

qint16 TAnalisadorNormalizacao::Escalar(qint16 amostra, int pico)
{
    // For example, a peak of 12000 gives a factor of 2.0. Zero samples stay zero.
    return amostra == 0 ? amostra : AmostraPCM::Escalar(amostra, PicoAlvo / pico);
}

TNormalizadorAudio::TNormalizadorAudio(std::unique_ptr<TLeituraAudio> antecipada) : FAntecipada(std::move(antecipada)) {}

bool TNormalizadorAudio::Avancar()
{
    if (FFim)
        return false;
    if (!FAntecipada->Proximo(FPacote)) {
        FFim = true;
        for (TAnalisadorNormalizacao &analisador : FAnalisadores)
            analisador.Finalizar();
        return false;
    }
    if (size_t(FPacote.Participante) >= FAnalisadores.size())
        FAnalisadores.resize(size_t(FPacote.Participante) + 1);
    FAnalisadores[size_t(FPacote.Participante)].Analisar(FPacote.Amostras);
    return true;
}

void TNormalizadorAudio::Aplicar(TPacoteAudio &pacote)
{
    const size_t parte = size_t(pacote.Participante);
    const qint64 fim = pacote.Posicao + qint64(pacote.Amostras.size());
    // Reads ahead until the party's analyser has settled the packet's last sample, or until the
    // reading ahead ends, which settles everything.
    while ((parte >= FAnalisadores.size() || FAnalisadores[parte].getDecidido() < fim) && Avancar()) {
    }
    // A party that the reading ahead never produced is left unscaled.
    if (parte >= FAnalisadores.size())
        return;
    std::deque<TTrechoNormalizacao> &trechos = FAnalisadores[parte].getTrechos();
    qint64 posicao = pacote.Posicao;
    for (qint16 &amostra : pacote.Amostras) {
        // Stretches ending before this sample are finished for this party, so they are dropped.
        while (!trechos.empty() && trechos.front().Fim <= posicao)
            trechos.pop_front();
        if (!trechos.empty() && trechos.front().Inicio <= posicao)
            amostra = TAnalisadorNormalizacao::Escalar(amostra, trechos.front().Pico);
        ++posicao;
    }
}
