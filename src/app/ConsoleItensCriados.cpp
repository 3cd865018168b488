/*
 * Keeps the console's screens as class and index records with owning pointers. Lookup is a linear
 * scan. Idle disposal removes the first screen that qualifies on each call. A record always leaves
 * the list before its screen is deleted.
 */
#include "app/ConsoleItensCriados.h"

TConsoleItensCriados::~TConsoleItensCriados() { DestruirTodos(); }

TConsoleItemMenu *TConsoleItensCriados::Localizar(const QString &FormClass, qint64 IndexFormClass) const
{
    for (const TRecItemMenuCriado &rec : Lista)
        if (rec.FormClass == FormClass && rec.IndexFormClass == IndexFormClass)
            return rec.objFItemMenu;
    return nullptr;
}

void TConsoleItensCriados::Adicionar(const QString &FormClass, qint64 IndexFormClass, TConsoleItemMenu *Item)
{
    Lista.append({FormClass, IndexFormClass, Item});
}

bool TConsoleItensCriados::Contem(const TConsoleItemMenu *Item) const
{
    for (const TRecItemMenuCriado &rec : Lista)
        if (rec.objFItemMenu == Item)
            return true;
    return false;
}

bool TConsoleItensCriados::DescartarOcioso(qint64 Agora)
{
    for (qsizetype i = 0; i < Lista.size(); ++i) {
        TConsoleItemMenu *item = Lista[i].objFItemMenu;
        // A screen counts as idle when it is not shown and older than the limit: with access at 0,
        // it stays at 1799999 and goes at 1800000.
        if (item->isAberto() || Agora - item->getTickCountAcesso() <= TempoMaximoOciosoMs)
            continue;
        Lista.removeAt(i);
        Destruir(item);
        // Returning right after the removal means the loop never continues over indexes that have
        // shifted.
        return true;
    }
    return false;
}

void TConsoleItensCriados::DestruirTodos()
{
    while (!Lista.isEmpty())
        Destruir(Lista.takeLast().objFItemMenu);
}

// Each screen leaves the list before it is destroyed, so a screen is never
// destroyed twice, whatever its destruction does.
void TConsoleItensCriados::Destruir(TConsoleItemMenu *Item) { delete Item; }
