#pragma once

#include <functional>
#include <memory>

// One timer of a controller: armed with an interval, it calls OnDisparo after
// each interval (or once, for a one-shot timer) until stopped. Controllers get
// their timers from a TRelogio so that tests can drive time tick by tick.
class TTemporizador
{
public:
    virtual ~TTemporizador() = default;
    // (Re)arms the timer; the next call comes `intervaloMs` from now.
    virtual void Iniciar(int intervaloMs) = 0;
    virtual void Parar() = 0;
    virtual bool isAtivo() const = 0;

    std::function<void()> OnDisparo;
};

// Makes timers.
class TRelogio
{
public:
    virtual ~TRelogio() = default;
    virtual std::unique_ptr<TTemporizador> CriarTemporizador(bool repetir) = 0;
};

// Timers of the event loop (QTimer).
class TRelogioQt final : public TRelogio
{
public:
    std::unique_ptr<TTemporizador> CriarTemporizador(bool repetir) override;
};
