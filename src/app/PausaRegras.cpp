/*
 * Evaluates a pause's rules against the seconds elapsed so far.
 */
#include "app/PausaRegras.h"

#include "data/pauses/DaoPausaCampanha.h"

TRegrasPausa TRegrasPausa::De(const TDaoPausaCampanha &link)
{
    return {link.psa_SegTempo, link.psa_DecrementarTempo, link.psc_SegMinimoPausado, link.psc_OperDespausa,
            link.psc_OperDespausaAtrasado};
}

TSituacaoPausa AvaliarPausa(const TRegrasPausa &regras, qint64 segundos)
{
    TSituacaoPausa s;
    const bool comMaximo = regras.SegTempo > 0;
    // E.g. with a maximum of 300 and 320 s elapsed the pause is late, undoing it depends on the
    // late flag, and a countdown shows 20; at 100 s a countdown shows -200. Without a maximum the
    // pause is never late and never counts down.
    s.Atrasada = comMaximo && segundos > regras.SegTempo;
    s.PodeDespausar = s.Atrasada ? regras.OperDespausaAtrasado
                                 : regras.OperDespausa && segundos >= regras.SegMinimoPausado;
    s.SegundosExibidos = regras.DecrementarTempo && comMaximo ? segundos - regras.SegTempo : segundos;
    return s;
}
