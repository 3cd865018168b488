#pragma once

#include <QtGlobal>

class TDaoPausaCampanha;

// The rules of the pause an operator is in, as they apply in the operator's
// campaign: the maximum (0: none) and countdown come from the pause, the rest
// from the campaign link (its own values or the pause's defaults).
struct TRegrasPausa
{
    int SegTempo = 0;
    bool DecrementarTempo = false;
    int SegMinimoPausado = 0;
    bool OperDespausa = true;
    bool OperDespausaAtrasado = true;

    // The rules of the link the DAO stands on.
    static TRegrasPausa De(const TDaoPausaCampanha &link);
};

// How a pause stands after some seconds.
struct TSituacaoPausa
{
    // The maximum has been exceeded: the time is shown in the late colour.
    bool Atrasada = false;
    // The operator may end the pause himself.
    bool PodeDespausar = false;
    // The value shown: the elapsed seconds, or, counting down, the elapsed
    // seconds minus the maximum (negative until the maximum is reached).
    qint64 SegundosExibidos = 0;

    bool operator==(const TSituacaoPausa &) const = default;
};

TSituacaoPausa AvaliarPausa(const TRegrasPausa &regras, qint64 segundos);
