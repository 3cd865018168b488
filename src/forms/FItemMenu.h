#pragma once

#include "app/ConsoleItemMenu.h"
#include "app/ConsoleMenu.h"

#include <QWidget>

#include <functional>

class QLabel;

// Base of every screen of the administration console: a page with a title
// bar (lblDescricao) over the body (pnlCorpo) where descendants put their
// controls. The console shows it in its page area, keeps it while used and
// destroys it after half an hour unused.
class TFItemMenu : public QWidget, public TConsoleItemMenu
{
    Q_OBJECT

public:
    explicit TFItemMenu(QWidget *owner = nullptr, const QString &Caption = {});

    // An empty text leaves the title unchanged.
    void setCaption(const QString &Valor);
    QString getCaption() const;

    using TCriarItemMenu = std::function<TFItemMenu *(QWidget *owner, const TRecItemMenu &Item)>;
    // Each screen class registers how it is created (RegistrarTelasItemMenu).
    static void RegistrarTela(const QString &FormClass, TCriarItemMenu Criar);
    // The screen of an entry; a page saying it is not available yet for a
    // class no screen registered.
    static TFItemMenu *CriarTela(QWidget *owner, const TRecItemMenu &Item);

protected:
    // The boundary of every slot of a screen: a failure is shown under the
    // screen's title and the screen stays usable.
    bool Proteger(const std::function<void()> &acao);

    QWidget *pnlTitulo;
    QLabel *lblDescricao;
    QWidget *pnlCorpo;
};

// The page of an entry whose screen does not exist yet.
class TFItemMenuIndisponivel : public TFItemMenu
{
    Q_OBJECT

public:
    explicit TFItemMenuIndisponivel(QWidget *owner = nullptr, const QString &Caption = {});
    static const QString Texto;
};

// Registers the screens that exist; each new screen adds one line here.
void RegistrarTelasItemMenu();
