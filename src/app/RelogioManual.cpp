/*
 * Simulates time for TTemporizador users. Each manual timer registers with its clock when
 * constructed and unregisters when destroyed. Avancar repeatedly fires the earliest due active
 * timer up to the target time, first setting the clock to that timer's due time.
 */
#include "app/RelogioManual.h"

#include <algorithm>

class TRelogioManual::TTemporizadorManual final : public TTemporizador
{
public:
    TTemporizadorManual(TRelogioManual &relogio, bool repetir) : FRelogio(relogio), FRepetir(repetir)
    {
        FRelogio.FTemporizadores.push_back(this);
    }
    ~TTemporizadorManual() override { std::erase(FRelogio.FTemporizadores, this); }

    void Iniciar(int intervaloMs) override
    {
        // Intervals below 1 become 1, so a repeating timer always moves forward and Avancar's loop
        // ends.
        FIntervalo = qMax(1, intervaloMs);
        FVencimento = FRelogio.FAgora + FIntervalo;
        FAtivo = true;
    }
    void Parar() override { FAtivo = false; }
    bool isAtivo() const override { return FAtivo; }

    // Called when due: re-arms a repeating timer, stops a one-shot one, then fires.
    void Disparar()
    {
        // Re-arms or stops before calling OnDisparo, so a handler that calls Iniciar or Parar has
        // the last word.
        if (FRepetir)
            FVencimento += FIntervalo;
        else
            FAtivo = false;
        if (OnDisparo)
            OnDisparo();
    }

    TRelogioManual &FRelogio;
    bool FRepetir;
    bool FAtivo = false;
    int FIntervalo = 1;
    qint64 FVencimento = 0;
};

std::unique_ptr<TTemporizador> TRelogioManual::CriarTemporizador(bool repetir)
{
    return std::make_unique<TTemporizadorManual>(*this, repetir);
}

void TRelogioManual::Avancar(qint64 ms)
{
    const qint64 alvo = FAgora + ms;
    // The timers are rescanned after each firing because a handler may arm, stop, create or
    // destroy timers. Example: a timer repeating every 10 and Avancar(25) fire at 10 and 20, and
    // the clock ends at 25.
    for (;;) {
        TTemporizadorManual *proximo = nullptr;
        // On equal due times, the strict < keeps the first timer in registration order.
        for (TTemporizadorManual *t : FTemporizadores)
            if (t->FAtivo && t->FVencimento <= alvo && (!proximo || t->FVencimento < proximo->FVencimento))
                proximo = t;
        if (!proximo)
            break;
        FAgora = proximo->FVencimento;
        proximo->Disparar();
    }
    FAgora = alvo;
}
