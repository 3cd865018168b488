/*
 * Keeps the speaker volume pair (normal level, turbo steps) within its ranges for the buttons and
 * the slider, and turns it into the button's texts.
 */
#include "softphone/VolumeSoftphone.h"

#include <algorithm>
#include <cmath>

void TVolumeSoftphone::AumentarVolume(int Passo)
{
    TRecVolumeSpk &v = FVolume;
    // For example, at 255 with turbo 0 a "-" step (−13) takes this branch to 242, and at 250 a "+"
    // step gives min(263, 255) = 255 with turbo 0.
    if (v.VolumeNormal < VolumeMaximo || (v.Turbo == 0 && Passo < 0)) {
        v.VolumeNormal = std::min(v.VolumeNormal + Passo, VolumeMaximo);
        v.Turbo = 0;
    } else if (Passo > 0) {
        v.Turbo = std::min(v.Turbo + 1, TurboMaximo);
    } else if (Passo < 0) {
        v.Turbo = std::max(v.Turbo - 1, 0);
    }
    v.VolumeNormal = std::max(v.VolumeNormal, VolumeMinimo);
}

void TVolumeSoftphone::setVolumeNormal(int Valor)
{
    FVolume.VolumeNormal = std::clamp(Valor, VolumeMinimo, VolumeMaximo);
    FVolume.Turbo = 0;
}

QString TVolumeSoftphone::getTextoVolume() const
{
    if (FVolume.Turbo > 0)
        return QString::number(100 + 10 * FVolume.Turbo) + QLatin1Char('%');
    // 127 shows lround(49.8) = "50%".
    return QString::number(std::lround(100.0 * FVolume.VolumeNormal / VolumeMaximo)) + QLatin1Char('%');
}

QString TVolumeSoftphone::getTextoTurbo() const
{
    return FVolume.Turbo > 0 ? QStringLiteral("Turbo On") : QStringLiteral("Turbo Off");
}
