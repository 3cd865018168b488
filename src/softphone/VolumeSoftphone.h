#pragma once

#include <QString>

// The speaker volume of the softphone: a normal volume from 127 to 255 and,
// at the top, up to four "Turbo" steps of software gain.
struct TRecVolumeSpk
{
    int VolumeNormal = 255;
    int Turbo = 0;
    bool operator==(const TRecVolumeSpk &) const = default;
};

class TVolumeSoftphone
{
public:
    static constexpr int VolumeMinimo = 127;
    static constexpr int VolumeMaximo = 255;
    static constexpr int TurboMaximo = 4;
    // The step of the "+" and "-" buttons.
    static constexpr int Passo = 13;

    const TRecVolumeSpk &getVolume() const { return FVolume; }

    // "+" (positive) or "-" (negative): below the top the normal volume
    // moves (never below 127 nor above 255, turbo off); at the top a
    // positive step raises the turbo (up to 4) and a negative one lowers it,
    // and only with the turbo off does the normal volume come down again.
    void AumentarVolume(int Passo);
    // The speaker slider: the normal volume (at least 127), turbo off.
    void setVolumeNormal(int Valor);

    // What the speaker button shows: the slider's percentage ("100%" at
    // 255) without turbo, 110 to 140 per cent with it.
    QString getTextoVolume() const;
    // "Turbo On" / "Turbo Off".
    QString getTextoTurbo() const;
    // The slider is usable only without turbo.
    bool isSliderHabilitado() const { return FVolume.Turbo == 0; }

private:
    TRecVolumeSpk FVolume;
};
