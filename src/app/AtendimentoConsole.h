#pragma once

#include "app/ServicosPlanilha.h"

#include <QList>

// The attendance in progress on the console: the last delivered call with
// its derivation and principal call, and the manual calls made on the open
// lead. It begins with the first call delivered while no lead is open and
// ends when the lead is closed.
class TAtendimentoConsole
{
public:
    TAtendimentoConsole() { Limpar(); }

    const TRecDadosUltimoAtt &getDados() const { return FDados; }
    TRecDadosUltimoAtt &getDados() { return FDados; }
    // Empties every id, resets both kinds and forgets the manual calls.
    void Limpar();

    // Manual calls already made on the lead in this attendance (all its phones).
    int getQtdeLigAvulsa(qint64 idPlanilha) const;
    // One more manual call to the phone of the lead.
    void ContarLigAvulsa(qint64 idPlanilha, qint64 idTelefone);
    QList<TRecDadosDiscAvulsa> getLigAvulsas() const { return FLigAvulsas; }

private:
    TRecDadosUltimoAtt FDados;
    QList<TRecDadosDiscAvulsa> FLigAvulsas;
};
