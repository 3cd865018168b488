/*
 * Pops a menu when a widget is pressed with the right button while Ctrl and Shift are held. The
 * filter is parented to the widget, so it lives and dies with it.
 */
#include "forms/MenuDebug.h"

#include <QMenu>
#include <QMouseEvent>
#include <QWidget>

TGatilhoMenuDebug::TGatilhoMenuDebug(QWidget *alvo, QMenu *menu) : QObject(alvo), FMenu(menu)
{
    alvo->installEventFilter(this);
}

// The new object is not kept anywhere; alvo owns it through its QObject parent.
void TGatilhoMenuDebug::Instalar(QWidget *alvo, QMenu *menu) { new TGatilhoMenuDebug(alvo, menu); }

bool TGatilhoMenuDebug::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonPress) {
        auto *clique = static_cast<QMouseEvent *>(evento);
        constexpr auto ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        // Other modifiers may be held as long as both Ctrl and Shift are. Returning true consumes
        // the press, so the widget never sees it.
        if (clique->button() == Qt::RightButton && (clique->modifiers() & ctrlShift) == ctrlShift) {
            FMenu->popup(clique->globalPosition().toPoint());
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}
