#include "forms/CampoTela.h"

#include <QApplication>
#include <QPalette>
#include <QPointer>
#include <QWidget>

void TCampoTela::Pintar(QWidget *Campo, bool Invalido)
{
    QPalette paleta = Campo->palette();
    paleta.setColor(QPalette::Base, Invalido ? CorInvalido() : QApplication::palette(Campo).color(QPalette::Base));
    Campo->setPalette(paleta);
}

bool TCampoTela::isPintadoInvalido(const QWidget *Campo)
{
    return Campo->palette().color(QPalette::Base) == CorInvalido();
}

TControleFoco TCampoTela::Foco(QWidget *Campo)
{
    return [campo = QPointer<QWidget>(Campo)] {
        if (campo && campo->isEnabled())
            campo->setFocus();
    };
}
