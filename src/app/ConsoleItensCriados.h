#pragma once

#include "app/ConsoleItemMenu.h"

#include <QList>
#include <QString>

// One screen alive in the console, keyed by its class and its index.
struct TRecItemMenuCriado
{
    QString FormClass;
    qint64 IndexFormClass = 0;
    TConsoleItemMenu *objFItemMenu = nullptr;
};

// The console's screens alive, in creation order. It owns them: they are
// destroyed when idle for too long, all at once, or with the list.
class TConsoleItensCriados
{
public:
    // A screen not shown whose last access lies more than this far in the
    // past (half an hour) is destroyed.
    static constexpr qint64 TempoMaximoOciosoMs = 1799999;

    TConsoleItensCriados() = default;
    ~TConsoleItensCriados();
    TConsoleItensCriados(const TConsoleItensCriados &) = delete;
    TConsoleItensCriados &operator=(const TConsoleItensCriados &) = delete;

    TConsoleItemMenu *Localizar(const QString &FormClass, qint64 IndexFormClass) const;
    void Adicionar(const QString &FormClass, qint64 IndexFormClass, TConsoleItemMenu *Item);
    bool Contem(const TConsoleItemMenu *Item) const;

    // Destroys the first screen, in creation order, that is idle at `Agora`;
    // at most one per call. True when one went.
    bool DescartarOcioso(qint64 Agora);
    void DestruirTodos();

    int Qtde() const { return int(Lista.size()); }
    const QList<TRecItemMenuCriado> &getLista() const { return Lista; }

private:
    static void Destruir(TConsoleItemMenu *Item);

    QList<TRecItemMenuCriado> Lista;
};
