#pragma once

#include "app/ConsoleOperador.h"

class QTabWidget;
class QWidget;
class TFPlanilha;
class TRelogio;

// The "Planilha" page of the operator window's channel tabs: it shows the
// worksheet the console opens ("Nr. Lead: " + lead, the search page hidden)
// and takes it away again when the console closes it (the page is renamed
// "Lead" and hidden). These are the console's two worksheet hooks.
class TPaginaPlanilha
{
public:
    // `Pagina` and `PaginaPesquisa` are pages of `Abas`; `Pagina` has a
    // layout. Without a clock the worksheet uses the event loop's timers.
    TPaginaPlanilha(QTabWidget *Abas, QWidget *Pagina, QWidget *PaginaPesquisa, TRelogio *Relogio = nullptr);

    // Hands the console's surroundings the two hooks below.
    void Ligar(TAmbienteConsole &Ambiente);

    TPlanilhaAberta *Criar(const TContextoPlanilha &Contexto);
    // The worksheet may be closing itself from one of its own handlers: it
    // leaves the console's events now and is freed later.
    void Fechar(TPlanilhaAberta *Planilha);

    // The console's display changed: the open worksheet follows the agent.
    void AcompanharAgente();

    // The worksheet shown; nullptr when none.
    TFPlanilha *getPlanilha() const { return FPlanilha; }

private:
    QTabWidget *Abas;
    QWidget *Pagina;
    QWidget *PaginaPesquisa;
    TRelogio *Relogio;
    TFPlanilha *FPlanilha = nullptr;
};
