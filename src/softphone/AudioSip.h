#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct TDispositivoAudio
{
    int Id = 0;
    QString Nome;
};

// The sound side of the SIP agent: devices, volumes, gain control and the
// current levels for the bars.
class TAudioSip
{
public:
    virtual ~TAudioSip() = default;

    virtual QList<TDispositivoAudio> getDispositivosSaida() const = 0;
    virtual QList<TDispositivoAudio> getDispositivosEntrada() const = 0;
    // -1 is the system's default device.
    virtual int getSaidaAtiva() const = 0;
    virtual void setSaidaAtiva(int Id) = 0;
    virtual int getEntradaAtiva() const = 0;
    virtual void setEntradaAtiva(int Id) = 0;

    // Normal volume 127-255 and 0-4 software gain steps above it.
    virtual void setVolumeAltoFalante(int Normal, int Turbo) = 0;
    virtual int getVolumeMicrofone() const = 0;
    virtual void setVolumeMicrofone(int Valor) = 0;
    virtual void setControleGanho(bool Ligado) = 0;

    // 0-100.
    virtual int getNivelAltoFalante() const = 0;
    virtual int getNivelMicrofone() const = 0;
};

// A device list as the settings panel shows it: "-1 - Default" first, then
// "id - name" for each device.
class TListaDispositivos
{
public:
    static QStringList Itens(const QList<TDispositivoAudio> &Dispositivos);
    // The entry of the active device (0, the default, when it is not listed).
    static int IndiceAtivo(const QList<TDispositivoAudio> &Dispositivos, int IdAtivo);
    // The device of the chosen entry n: n - 1; with nothing chosen, device 0.
    static int DispositivoEscolhido(int Indice);
};
