/*
 * Implements TAudioSip on the liblinphone core held by TSipPhoneLinphone. Device lists are rebuilt
 * from the core on each call and numbered by position. Each setter stores its value and pushes it
 * to the current core, if there is one. Each level read first calls Aplicar, which pushes
 * everything again when the phone's session differs from the one last applied, so a restarted core
 * gets the stored settings on the next poll. Levels come from the current call's play and record
 * volumes, mapped to 0-100.
 */
#include "softphone/AudioSipLinphone.h"

#include "softphone/SipPhoneLinphone.h"

#include <linphone/core.h>

#include <algorithm>
#include <cmath>

namespace
{
// The core's devices that can play (or record), in the stack's order, with a reference each.
QList<LinphoneAudioDevice *> Dispositivos(LinphoneCore *Core, LinphoneAudioDeviceCapabilities Capacidade)
{
    // Each returned device carries one reference that the caller must drop; Descrever and Escolher
    // both drop them.
    QList<LinphoneAudioDevice *> Lista;
    if (!Core)
        return Lista;
    bctbx_list_t *Todos = linphone_core_get_extended_audio_devices(Core);
    for (bctbx_list_t *Item = Todos; Item; Item = bctbx_list_next(Item)) {
        auto *Dispositivo = static_cast<LinphoneAudioDevice *>(bctbx_list_get_data(Item));
        if (linphone_audio_device_has_capability(Dispositivo, Capacidade))
            Lista << linphone_audio_device_ref(Dispositivo);
    }
    // Freeing the list with unref drops the list's own references; the ones taken above keep the
    // kept devices alive.
    bctbx_list_free_with_data(Todos, reinterpret_cast<bctbx_list_free_func>(linphone_audio_device_unref));
    return Lista;
}

QList<TDispositivoAudio> Descrever(const QList<LinphoneAudioDevice *> &Lista)
{
    QList<TDispositivoAudio> Descritos;
    for (int i = 0; i < Lista.size(); ++i) {
        // Id is the position in the filtered list, so a device added or removed shifts the numbers
        // of the devices after it.
        Descritos << TDispositivoAudio{i, QString::fromUtf8(linphone_audio_device_get_device_name(Lista[i]))};
        // Descrever consumes the references it is given.
        linphone_audio_device_unref(Lista[i]);
    }
    return Descritos;
}

// Makes device `Id` of the list the one used from now on (the default stays for -1 or an unknown id).
void Escolher(LinphoneCore *Core, LinphoneAudioDeviceCapabilities Capacidade, int Id,
              void (*DefinirPadrao)(LinphoneCore *, LinphoneAudioDevice *),
              void (*DefinirAtual)(LinphoneCore *, LinphoneAudioDevice *))
{
    const QList<LinphoneAudioDevice *> Lista = Dispositivos(Core, Capacidade);
    if (Id >= 0 && Id < Lista.size()) {
        // Both the default and the current device are set to the same entry.
        DefinirPadrao(Core, Lista[Id]);
        DefinirAtual(Core, Lista[Id]);
    }
    for (LinphoneAudioDevice *Dispositivo : Lista)
        linphone_audio_device_unref(Dispositivo);
}

// The stack's software gains, though given in dB, scale the samples by
// 10^(dB/10): a linear gain g is passed as 10·log10(g).
float Decibeis(double Ganho)
{
    // The floor at 1/255 keeps log10 finite for a zero gain: gain 0 passes about -24.1, and gain 1
    // passes 0.
    return float(10.0 * std::log10(std::max(Ganho, 1.0 / TAudioSipLinphone::VolumeMaximo)));
}
} // namespace

TAudioSipLinphone::TAudioSipLinphone(TSipPhoneLinphone &Phone) : FPhone(Phone) {}

QList<TDispositivoAudio> TAudioSipLinphone::getDispositivosSaida() const
{
    return Descrever(Dispositivos(FPhone.getCore(), LinphoneAudioDeviceCapabilityPlay));
}

QList<TDispositivoAudio> TAudioSipLinphone::getDispositivosEntrada() const
{
    return Descrever(Dispositivos(FPhone.getCore(), LinphoneAudioDeviceCapabilityRecord));
}

void TAudioSipLinphone::setSaidaAtiva(int Id)
{
    FSaida = Id;
    AplicarDispositivos();
}

void TAudioSipLinphone::setEntradaAtiva(int Id)
{
    FEntrada = Id;
    AplicarDispositivos();
}

void TAudioSipLinphone::setVolumeAltoFalante(int Normal, int Turbo)
{
    // For example, Normal 255 with Turbo 2 gives 1.0 × 1.2 = 1.2, and Normal 127 with Turbo 0
    // gives about 0.498.
    FGanhoAltoFalante = double(Normal) / VolumeMaximo * (1.0 + 0.1 * Turbo);
    AplicarVolumes();
}

void TAudioSipLinphone::setVolumeMicrofone(int Valor)
{
    FMicrofone = Valor;
    AplicarVolumes();
}

void TAudioSipLinphone::setControleGanho(bool Ligado)
{
    FControleGanho = Ligado;
    AplicarVolumes();
}

int TAudioSipLinphone::getNivelAltoFalante() const
{
    Aplicar();
    LinphoneCore *Core = FPhone.getCore();
    LinphoneCall *Chamada = Core ? linphone_core_get_current_call(Core) : nullptr;
    // With no core or no current call the bar shows 0.
    return Chamada ? Nivel(linphone_call_get_play_volume(Chamada)) : 0;
}

int TAudioSipLinphone::getNivelMicrofone() const
{
    Aplicar();
    LinphoneCore *Core = FPhone.getCore();
    LinphoneCall *Chamada = Core ? linphone_core_get_current_call(Core) : nullptr;
    return Chamada ? Nivel(linphone_call_get_record_volume(Chamada)) : 0;
}

int TAudioSipLinphone::Nivel(double Dbm0)
{
    // A non-finite reading, such as -inf for silence, or anything at or below -60 dBm0 shows as
    // empty.
    if (!std::isfinite(Dbm0) || Dbm0 <= DbmSilencio)
        return 0;
    // -60..0 dBm0 maps linearly onto 0..100: -30 gives 30 × 100 / 60 = 50, and anything above 0 is
    // clamped to 100.
    return std::clamp(int(std::lround((Dbm0 - DbmSilencio) * 100.0 / -DbmSilencio)), 0, 100);
}

// A core the phone started since the settings were last given gets them all.
void TAudioSipLinphone::Aplicar() const
{
    // Only AplicarDispositivos records the session, through the mutable FSessaoAplicada, so
    // volumes are re-sent together with devices in this branch.
    if (FPhone.getCore() && FSessaoAplicada != FPhone.getSessao()) {
        AplicarDispositivos();
        AplicarVolumes();
    }
}

void TAudioSipLinphone::AplicarDispositivos() const
{
    LinphoneCore *Core = FPhone.getCore();
    if (!Core)
        return;
    Escolher(Core, LinphoneAudioDeviceCapabilityPlay, FSaida, &linphone_core_set_default_output_audio_device,
             &linphone_core_set_output_audio_device);
    Escolher(Core, LinphoneAudioDeviceCapabilityRecord, FEntrada, &linphone_core_set_default_input_audio_device,
             &linphone_core_set_input_audio_device);
    // With no core, the method returns before this step, so the next poll with a core still counts
    // as a new session and applies everything.
    FSessaoAplicada = FPhone.getSessao();
}

void TAudioSipLinphone::AplicarVolumes() const
{
    LinphoneCore *Core = FPhone.getCore();
    if (!Core)
        return;
    linphone_core_set_playback_gain_db(Core, Decibeis(FGanhoAltoFalante));
    // A microphone value of 255 gives gain 1, or 0 dB; 0 falls to the floor in Decibeis.
    linphone_core_set_mic_gain_db(Core, Decibeis(double(FMicrofone) / VolumeMaximo));
    linphone_core_enable_agc(Core, FControleGanho);
}
