#pragma once

#include "app/Relogio.h"

#include <QtGlobal>

#include <vector>

// A clock that only moves when told to: Avancar fires every timer that falls
// due, in order of due time, as if that much time had passed. For tests and
// simulations; a timer must not outlive its clock.
class TRelogioManual final : public TRelogio
{
public:
    std::unique_ptr<TTemporizador> CriarTemporizador(bool repetir) override;

    // Milliseconds since the clock was made.
    qint64 getAgora() const { return FAgora; }
    void Avancar(qint64 ms);

private:
    class TTemporizadorManual;
    friend class TTemporizadorManual;

    qint64 FAgora = 0;
    std::vector<TTemporizadorManual *> FTemporizadores;
};
