/*
 * Applies the noise gate to one party's samples in place, keeping its state in AjusteRuido across
 * calls.
 */
#include "audio/RedutorRuido.h"

#include "audio/AmostraPCM.h"

void TRedutorRuido::Aplicar(std::span<qint16> amostras)
{
    if (FSSRC >= SSRCMaximo)
        return;
    // For example, 2000 ms gives 16000 samples at 8 per ms.
    const qint64 amostrasAnalise = qint64(ParamRuido.TempoAnalise) * 8;
    for (qint16 &amostra : amostras) {
        if (amostra >= ParamRuido.InicioFala) {
            // A speech sample resets the count, the peak and the gain (to 1.0), and is left
            // unchanged.
            AjusteRuido = {};
            continue;
        }
        ++AjusteRuido.QtdeAnalisado;
        if (amostra > AjusteRuido.PicoRef)
            AjusteRuido.PicoRef = amostra;
        if (AjusteRuido.QtdeAnalisado < amostrasAnalise)
            continue;
        // The gain is recomputed on each sample because the peak may still rise: a peak of 1500
        // with a level of 750 gives 0.5. Otherwise the gain stays as it was.
        if (AjusteRuido.PicoRef > ParamRuido.LimiteRuidoAceitavel)
            AjusteRuido.FatorGanho = double(ParamRuido.NivelReposicaoRuido) / AjusteRuido.PicoRef;
        amostra = AmostraPCM::Escalar(amostra, AjusteRuido.FatorGanho);
    }
}
