/*
 * Holds the console's current call record and a tally of manual calls, with one entry per lead and
 * phone pair.
 */
#include "app/AtendimentoConsole.h"

void TAtendimentoConsole::Limpar()
{
    FDados = TRecDadosUltimoAtt();
    // Set after the reset, so a cleared attendance has idMakeCall -1 rather than the record's
    // default.
    FDados.DadosDerivacao.idMakeCall = -1;
    FLigAvulsas.clear();
}

int TAtendimentoConsole::getQtdeLigAvulsa(qint64 idPlanilha) const
{
    int qtde = 0;
    for (const TRecDadosDiscAvulsa &d : FLigAvulsas)
        if (d.idPlanilha == idPlanilha)
            qtde += d.QtdeLigTel;
    return qtde;
}

void TAtendimentoConsole::ContarLigAvulsa(qint64 idPlanilha, qint64 idTelefone)
{
    for (TRecDadosDiscAvulsa &d : FLigAvulsas)
        if (d.idPlanilha == idPlanilha && d.idTelefone == idTelefone) {
            ++d.QtdeLigTel;
            return;
        }
    // The first call to a pair adds an entry with count 1.
    FLigAvulsas.append({idPlanilha, idTelefone, 1});
}
