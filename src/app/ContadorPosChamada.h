#pragma once

#include "app/EstadoPlanilha.h"
#include "app/Relogio.h"

#include <QString>

#include <functional>
#include <memory>

// The worksheet's post-call countdown. It counts the group's post-call
// seconds down, one a second, and when they run out asks for the save that
// the timeout runs. A limit of zero (or less) means no limit: the countdown
// never starts. Outside the operator desktop it is never available.
//
// Allowed changes (anything else is ignored): to tpcIndisponivel from any
// state; to tpcContadorIniciado from unavailable (a fresh count) or paused
// (resume); to tpcContadorEmPausa from started; to tpcContadorInterrompido
// from started or paused; to tpcTempoExcedido from started.
class TContadorPosChamada
{
public:
    TContadorPosChamada(TRelogio &Relogio, int SegLimite, bool Disponivel);

    static bool isTransicaoPermitida(TEstadoTempoPosChamada De, TEstadoTempoPosChamada Para);

    // Applies the change when allowed; false when it was ignored.
    bool setEstado(TEstadoTempoPosChamada Novo);
    TEstadoTempoPosChamada getEstado() const { return FEstado; }

    // After the time ran out and the save could not run yet: the next tick
    // asks for it again.
    void RearmarSalvamento();

    int getSegLimite() const { return FSegLimite; }
    int getRestante() const { return FRestante; }
    // The remaining time as the panel shows it.
    QString getTextoRestante() const;
    bool isPainelVisivel() const { return FPainelVisivel; }
    // The bar is shown as paused.
    bool isPausado() const;
    bool isTimerAtivo() const { return tmrContador->isAtivo(); }

    // The panel must be redrawn.
    std::function<void()> OnAlterado;
    // The time ran out (or a re-armed save is due): save as the timeout does.
    std::function<void()> OnTempoExcedido;

private:
    void Tick();
    void Alterado();

    int FSegLimite;
    bool FDisponivel;
    TEstadoTempoPosChamada FEstado = TEstadoTempoPosChamada::tpcIndisponivel;
    int FRestante = 0;
    bool FPainelVisivel = false;
    std::unique_ptr<TTemporizador> tmrContador;
};
