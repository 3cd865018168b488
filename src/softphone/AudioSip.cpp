/*
 * Maps between the settings panel's entries and device ids, with entry 0 reserved for the default.
 */
#include "softphone/AudioSip.h"

QStringList TListaDispositivos::Itens(const QList<TDispositivoAudio> &Dispositivos)
{
    QStringList itens{QStringLiteral("-1 - Default")};
    for (const TDispositivoAudio &d : Dispositivos)
        itens << QString::number(d.Id) + QStringLiteral(" - ") + d.Nome;
    return itens;
}

int TListaDispositivos::IndiceAtivo(const QList<TDispositivoAudio> &Dispositivos, int IdAtivo)
{
    for (int i = 0; i < Dispositivos.size(); ++i)
        if (Dispositivos[i].Id == IdAtivo)
            return i + 1;
    // An active id not in the list, -1 included, falls to entry 0. With ids 0 and 1 and active 1,
    // the entry is 2.
    return 0;
}

int TListaDispositivos::DispositivoEscolhido(int Indice)
{
    // Entry 2 gives device 1, and entry 0 gives -1, the default.
    return Indice < 0 ? 0 : Indice - 1;
}
