/*
 * Static helpers for input fields: paint invalid backgrounds, build focus actions, create masked
 * time boxes and convert typed case.
 */
#include "forms/CampoTela.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QWidget>

void TCampoTela::Pintar(QWidget *Campo, bool Invalido)
{
    QPalette paleta = Campo->palette();
    // The normal colour comes from the application palette for this widget, so clearing the mark
    // restores the usual background.
    paleta.setColor(QPalette::Base, Invalido ? CorInvalido() : QApplication::palette(Campo).color(QPalette::Base));
    Campo->setPalette(paleta);
}

bool TCampoTela::isPintadoInvalido(const QWidget *Campo)
{
    // A field counts as marked only when its Base colour equals CorInvalido exactly.
    return Campo->palette().color(QPalette::Base) == CorInvalido();
}

TControleFoco TCampoTela::Foco(QWidget *Campo)
{
    // QPointer becomes null when the widget is destroyed, so calling the action later does
    // nothing.
    return [campo = QPointer<QWidget>(Campo)] {
        if (campo && campo->isEnabled())
            campo->setFocus();
    };
}

namespace {
void ConverterDigitado(QLineEdit *Campo, QString (QString::*Converter)() const &)
{
    // textEdited fires only on user edits, not on setText, so the conversion does not loop. The
    // cursor is saved and restored because setText moves it.
    QObject::connect(Campo, &QLineEdit::textEdited, Campo, [Campo, Converter](const QString &texto) {
        const QString convertido = (texto.*Converter)();
        if (convertido == texto)
            return;
        const int cursor = Campo->cursorPosition();
        Campo->setText(convertido);
        Campo->setCursorPosition(cursor);
    });
}
} // namespace

QLineEdit *TCampoTela::NovoCampoHora(QWidget *Pai, bool ComSegundos)
{
    auto *campo = new QLineEdit(Pai);
    campo->setInputMask(ComSegundos ? QStringLiteral("99:99:99;_") : QStringLiteral("99:99;_"));
    campo->setMaximumWidth(ComSegundos ? 90 : 70);
    return campo;
}

void TCampoTela::setMaiusculas(QLineEdit *Campo)
{
    ConverterDigitado(Campo, &QString::toUpper);
}

void TCampoTela::setMinusculas(QLineEdit *Campo)
{
    ConverterDigitado(Campo, &QString::toLower);
}
