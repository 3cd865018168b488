/*
 * Keeps the subscribers to call events, each with an increasing serial, and delivers every event
 * in subscription order. Notificar snapshots the serials first and looks each one up again before
 * calling it. A handler may therefore unsubscribe during delivery: removed entries are skipped,
 * and entries added during a round are only reached by the next event.
 */
#include "app/EventosCTI.h"

void TListaEventosCTI::Associar(const TDadosEventosCTI &Dados)
{
    // Serials only grow, so each stays unique after others are removed. The same object may
    // subscribe more than once.
    FLista.append({FProximaSerie++, Dados});
}

void TListaEventosCTI::Desassociar(const void *ObjetoRef)
{
    if (!ObjetoRef) {
        FLista.clear();
        return;
    }
    // Every entry whose ObjetoRef matches is removed; entries of other objects keep their order
    // and serials.
    FLista.removeIf([ObjetoRef](const TItem &item) { return item.Dados.ObjetoRef == ObjetoRef; });
}

template <typename F>
void TListaEventosCTI::Notificar(F chamar)
{
    QList<quint64> series;
    for (const TItem &item : std::as_const(FLista))
        series << item.Serie;
    for (quint64 serie : series) {
        const auto it = std::find_if(FLista.cbegin(), FLista.cend(), [serie](const TItem &i) { return i.Serie == serie; });
        if (it == FLista.cend())
            continue;
        // A copy: the handler may unsubscribe its own object.
        const TDadosEventosCTI dados = it->Dados;
        chamar(dados);
    }
}

void TListaEventosCTI::NotificarDiscando(qint64 idTelefone, const TRecRespFazerChamada &r)
{
    Notificar([&](const TDadosEventosCTI &d) {
        if (d.OnDiscando)
            d.OnDiscando(idTelefone, r);
    });
}

void TListaEventosCTI::NotificarRingando(const TRecDestinoRingando &r)
{
    Notificar([&](const TDadosEventosCTI &d) {
        if (d.OnRingando)
            d.OnRingando(r);
    });
}

void TListaEventosCTI::NotificarAtendimento(qint64 idTelefone, const TRecAtendimentoDerivacao &r)
{
    Notificar([&](const TDadosEventosCTI &d) {
        if (d.OnAtendimento)
            d.OnAtendimento(idTelefone, r);
    });
}

void TListaEventosCTI::NotificarFimChamada(qint64 idTelefone, int idStatusLigacao, const QString &StatusLigDesc,
                                           const TRecFimChamada &r)
{
    Notificar([&](const TDadosEventosCTI &d) {
        if (d.OnFimChamada)
            d.OnFimChamada(idTelefone, idStatusLigacao, StatusLigDesc, r);
    });
}
