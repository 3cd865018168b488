#pragma once

#include <QObject>

class QMenu;
class QWidget;

// The hidden menus of the support staff: pressing the widget with the right
// mouse button while Ctrl and Shift are held pops the menu up; any other
// press goes on as usual.
class TGatilhoMenuDebug : public QObject
{
    Q_OBJECT

public:
    // Watches `alvo` (which owns the trigger) and pops `menu`.
    static void Instalar(QWidget *alvo, QMenu *menu);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    TGatilhoMenuDebug(QWidget *alvo, QMenu *menu);
    QMenu *FMenu;
};
