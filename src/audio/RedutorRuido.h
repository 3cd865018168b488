#pragma once

#include <QtGlobal>

#include <span>

// Noise-gate parameters of a conversion.
struct TConversorRedutorRuido
{
    qint16 NivelReposicaoRuido = 750;   // peak that a noisy quiet stretch is brought to
    qint16 LimiteRuidoAceitavel = 900;  // a quiet stretch with a higher peak is noise
    qint16 InicioFala = 12000;          // a sample at or above it is speech
    quint32 TempoAnalise = 2000;        // milliseconds of quiet before the gate acts
};

// Running state of the noise gate over one party's samples.
struct TRecConversorAjusteRuido
{
    qint64 QtdeAnalisado = 0;
    qint16 PicoRef = 0;
    double FatorGanho = 1.0;
};

// Lowers background noise of one party: after `TempoAnalise` of samples below
// `InicioFala`, a stretch whose peak exceeds `LimiteRuidoAceitavel` is scaled
// so its peak becomes `NivelReposicaoRuido`. Any speech sample starts over.
// The party's samples arrive in pieces, in order; the count runs across them.
class TRedutorRuido
{
public:
    // Parties from this SSRC up are not gated.
    static constexpr quint32 SSRCMaximo = 100000;

    TRedutorRuido(const TConversorRedutorRuido &param, quint32 ssrc) : ParamRuido(param), FSSRC(ssrc) {}

    // Gates the next samples of the party in place.
    void Aplicar(std::span<qint16> amostras);

    const TRecConversorAjusteRuido &getAjusteRuido() const { return AjusteRuido; }

private:
    TConversorRedutorRuido ParamRuido;
    quint32 FSSRC;
    TRecConversorAjusteRuido AjusteRuido;
};
