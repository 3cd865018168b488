#pragma once

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

// Runs `passos` on the dialog once its modal loop runs, then closes it if
// the steps left it open.
template <typename TDialogo, typename F>
void aoAbrir(F passos)
{
    QTimer::singleShot(0, [passos] {
        auto *dialogo = qobject_cast<TDialogo *>(QApplication::activeModalWidget());
        if (!dialogo) {
            ADD_FAILURE() << "the dialog did not open";
            if (QWidget *outro = QApplication::activeModalWidget())
                outro->close();
            return;
        }
        passos(dialogo);
        if (dialogo->isVisible())
            dialogo->reject();
    });
}

// Clicks the dialog's "Confirmar" button.
inline void confirmar(QWidget *dialogo)
{
    for (QPushButton *b : dialogo->findChildren<QPushButton *>())
        if (b->text() == QStringLiteral("Confirmar"))
            b->click();
}
