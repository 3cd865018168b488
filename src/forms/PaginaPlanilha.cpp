/*
 * Links the console's worksheet hooks to a tab page. Criar puts a TFPlanilha into the page's
 * layout, renames and shows the tab and hides the search tab. Fechar tears the worksheet down and
 * hides the tab. FPlanilha tracks the shown worksheet for AcompanharAgente.
 */
#include "forms/PaginaPlanilha.h"

#include "forms/FPlanilha.h"

#include <QLayout>
#include <QTabWidget>

TPaginaPlanilha::TPaginaPlanilha(QTabWidget *Abas, QWidget *Pagina, QWidget *PaginaPesquisa, TRelogio *Relogio)
    : Abas(Abas), Pagina(Pagina), PaginaPesquisa(PaginaPesquisa), Relogio(Relogio)
{
}

void TPaginaPlanilha::Ligar(TAmbienteConsole &Ambiente)
{
    // The hooks capture this, so this object must outlive the hooks stored in Ambiente.
    Ambiente.Planilha.Criar = [this](const TContextoPlanilha &Contexto) { return Criar(Contexto); };
    Ambiente.Planilha.Fechar = [this](TPlanilhaAberta *Planilha) { Fechar(Planilha); };
}

TPlanilhaAberta *TPaginaPlanilha::Criar(const TContextoPlanilha &Contexto)
{
    auto *planilha = new TFPlanilha(Contexto, QString(), Pagina, Relogio);
    Pagina->layout()->addWidget(planilha);
    FPlanilha = planilha;
    const int indice = Abas->indexOf(Pagina);
    Abas->setTabText(indice, QStringLiteral("Nr. Lead: ") + QString::number(Contexto.idPlanilha));
    Abas->setTabVisible(Abas->indexOf(PaginaPesquisa), false);
    Abas->setTabVisible(indice, true);
    Abas->setCurrentWidget(Pagina);
    return planilha;
}

void TPaginaPlanilha::Fechar(TPlanilhaAberta *Planilha)
{
    // deleteLater defers destruction to the event loop, so a worksheet closing from its own
    // handler is not freed under it. Any other kind of worksheet is deleted at once.
    if (auto *planilha = dynamic_cast<TFPlanilha *>(Planilha)) {
        planilha->Encerrar();
        planilha->hide();
        planilha->deleteLater();
    } else {
        delete Planilha;
    }
    // The pointer is cleared only when the closed worksheet is the one shown.
    if (FPlanilha == Planilha)
        FPlanilha = nullptr;
    const int indice = Abas->indexOf(Pagina);
    Abas->setTabText(indice, QStringLiteral("Lead"));
    Abas->setTabVisible(indice, false);
}

void TPaginaPlanilha::AcompanharAgente()
{
    if (FPlanilha)
        FPlanilha->AcompanharAgente();
}
