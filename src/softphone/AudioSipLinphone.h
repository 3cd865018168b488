#pragma once

#include "softphone/AudioSip.h"

class TSipPhoneLinphone;

// The sound side over the SIP phone's core. Devices are numbered by their
// position in the stack's list; the choices, volumes and gain control are
// kept here and given to each core the phone starts, so they outlast a new
// registration. Volumes are software gains: the speaker's is Normal / 255
// plus 10% per turbo step, the microphone's Valor / 255.
class TAudioSipLinphone : public TAudioSip
{
public:
    static constexpr int VolumeMaximo = 255;
    // The quietest level the bars show (dBm0); 0 dBm0 is the top.
    static constexpr double DbmSilencio = -60.0;

    explicit TAudioSipLinphone(TSipPhoneLinphone &Phone);

    QList<TDispositivoAudio> getDispositivosSaida() const override;
    QList<TDispositivoAudio> getDispositivosEntrada() const override;
    int getSaidaAtiva() const override { return FSaida; }
    void setSaidaAtiva(int Id) override;
    int getEntradaAtiva() const override { return FEntrada; }
    void setEntradaAtiva(int Id) override;

    void setVolumeAltoFalante(int Normal, int Turbo) override;
    int getVolumeMicrofone() const override { return FMicrofone; }
    void setVolumeMicrofone(int Valor) override;
    void setControleGanho(bool Ligado) override;

    int getNivelAltoFalante() const override;
    int getNivelMicrofone() const override;

    // A level in dBm0 as the bars show it, 0-100.
    static int Nivel(double Dbm0);

private:
    void Aplicar() const;
    void AplicarDispositivos() const;
    void AplicarVolumes() const;

    TSipPhoneLinphone &FPhone;
    int FSaida = -1;
    int FEntrada = -1;
    double FGanhoAltoFalante = 1.0;
    int FMicrofone = VolumeMaximo;
    bool FControleGanho = false;
    // The phone's session the settings were last given to.
    mutable int FSessaoAplicada = 0;
};
