#pragma once

#include "app/ServicosPlanilha.h"

#include <QList>

// The subscribers to the console's call events. Notifications reach every
// subscriber in the order they subscribed; a subscriber removed while a
// notification is going round (its worksheet closed) is not called again.
class TListaEventosCTI
{
public:
    void Associar(const TDadosEventosCTI &Dados);
    // Removes every subscriber of the object; nullptr removes all.
    void Desassociar(const void *ObjetoRef);
    int getQtde() const { return int(FLista.size()); }

    void NotificarDiscando(qint64 idTelefone, const TRecRespFazerChamada &r);
    void NotificarRingando(const TRecDestinoRingando &r);
    void NotificarAtendimento(qint64 idTelefone, const TRecAtendimentoDerivacao &r);
    void NotificarFimChamada(qint64 idTelefone, int idStatusLigacao, const QString &StatusLigDesc,
                             const TRecFimChamada &r);

private:
    struct TItem
    {
        quint64 Serie = 0;
        TDadosEventosCTI Dados;
    };

    template <typename F>
    void Notificar(F chamar);

    QList<TItem> FLista;
    quint64 FProximaSerie = 1;
};
