#pragma once

#include "foundation/Funcoes.h"

#include <QColor>

class QLineEdit;
class QWidget;

// Small helpers of input fields shared by dialogs and frames.
class TCampoTela
{
public:
    TCampoTela() = delete;

    // The background of a field whose value is invalid (light red).
    static QColor CorInvalido() { return QColor(0xFF, 0xE1, 0xE1); }
    // Paints the field's background light red, or back to the normal one.
    static void Pintar(QWidget *Campo, bool Invalido);
    static bool isPintadoInvalido(const QWidget *Campo);
    // Focuses the field when it is enabled and visible (for the rules' messages).
    static TControleFoco Foco(QWidget *Campo);
    // What is typed in the box appears in upper case (or lower case).
    static void setMaiusculas(QLineEdit *Campo);
    // A masked box for a time of day, "hh:mm" or "hh:mm:ss".
    static QLineEdit *NovoCampoHora(QWidget *Pai, bool ComSegundos = false);
    static void setMinusculas(QLineEdit *Campo);
};
