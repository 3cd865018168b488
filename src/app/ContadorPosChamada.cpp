/*
 * Runs the post-call countdown as a small state machine over one timer firing every 1000 ms.
 * setEstado checks the allowed change and the limit, then starts or stops the timer. Tick counts
 * down, and at zero moves to tpcTempoExcedido and calls OnTempoExcedido.
 */
#include "app/ContadorPosChamada.h"

#include "foundation/Funcoes.h"

using TEstado = TEstadoTempoPosChamada;

TContadorPosChamada::TContadorPosChamada(TRelogio &Relogio, int SegLimite, bool Disponivel)
    : FSegLimite(SegLimite), FDisponivel(Disponivel), tmrContador(Relogio.CriarTemporizador(true))
{
    tmrContador->OnDisparo = [this] { Tick(); };
}

bool TContadorPosChamada::isTransicaoPermitida(TEstado De, TEstado Para)
{
    switch (Para) {
    case TEstado::tpcIndisponivel:
        return true;
    case TEstado::tpcContadorIniciado:
        return De == TEstado::tpcIndisponivel || De == TEstado::tpcContadorEmPausa;
    case TEstado::tpcContadorEmPausa:
        return De == TEstado::tpcContadorIniciado;
    case TEstado::tpcContadorInterrompido:
        return De == TEstado::tpcContadorIniciado || De == TEstado::tpcContadorEmPausa;
    case TEstado::tpcTempoExcedido:
        return De == TEstado::tpcContadorIniciado;
    }
    return false;
}

bool TContadorPosChamada::setEstado(TEstado Novo)
{
    if (!isTransicaoPermitida(FEstado, Novo))
        return false;
    // Without a limit, or outside the operator desktop, there is nothing to count.
    if (Novo != TEstado::tpcIndisponivel && (!FDisponivel || FSegLimite <= 0))
        return false;
    // Past the checks, the change is applied and OnAlterado always fires, even for tpcIndisponivel
    // to tpcIndisponivel, which is always allowed.
    const TEstado anterior = FEstado;
    FEstado = Novo;
    switch (Novo) {
    case TEstado::tpcIndisponivel:
        tmrContador->Parar();
        FPainelVisivel = false;
        break;
    case TEstado::tpcContadorIniciado:
        // Only a fresh count reloads the limit; resuming from a pause keeps the seconds left, so a
        // limit of 30 paused at 12 resumes at 12.
        if (anterior == TEstado::tpcIndisponivel) {
            FRestante = FSegLimite;
            FPainelVisivel = true;
        }
        tmrContador->Iniciar(1000);
        break;
    case TEstado::tpcContadorEmPausa:
    case TEstado::tpcContadorInterrompido:
        tmrContador->Parar();
        break;
    case TEstado::tpcTempoExcedido:
        tmrContador->Parar();
        break;
    }
    Alterado();
    return true;
}

void TContadorPosChamada::RearmarSalvamento()
{
    // Only after the time ran out; the next tick then only calls OnTempoExcedido again.
    if (FEstado == TEstado::tpcTempoExcedido)
        tmrContador->Iniciar(1000);
}

QString TContadorPosChamada::getTextoRestante() const
{
    return TFuncoes::FormatarSegundos(FRestante, false);
}

bool TContadorPosChamada::isPausado() const
{
    return FEstado == TEstado::tpcContadorEmPausa || FEstado == TEstado::tpcContadorInterrompido;
}

void TContadorPosChamada::Tick()
{
    // A re-armed save: one call to OnTempoExcedido, then the timer stays stopped until re-armed
    // again.
    if (FEstado == TEstado::tpcTempoExcedido) {
        tmrContador->Parar();
        if (OnTempoExcedido)
            OnTempoExcedido();
        return;
    }
    // A tick arriving in any state other than started just stops the timer.
    if (FEstado != TEstado::tpcContadorIniciado) {
        tmrContador->Parar();
        return;
    }
    // With a limit of 2, the first tick leaves 1 and redraws; the second reaches 0, sets
    // tpcTempoExcedido (which stops the timer) and asks for the save.
    FRestante = qMax(0, FRestante - 1);
    if (FRestante > 0) {
        Alterado();
        return;
    }
    setEstado(TEstado::tpcTempoExcedido);
    if (OnTempoExcedido)
        OnTempoExcedido();
}

void TContadorPosChamada::Alterado()
{
    if (OnAlterado)
        OnAlterado();
}
