/*
 * Routes every event dispatch through ExecutarProtegido, so a failure escaping a handler yields
 * false.
 */
#include "forms/Aplicacao.h"

#include "app/AcaoProtegida.h"

TAplicacao::TAplicacao(int &argc, char **argv) : QApplication(argc, argv) {}

bool TAplicacao::notify(QObject *receiver, QEvent *event)
{
    bool tratado = false;
    ExecutarProtegido(QStringLiteral("Erro"), [&] { tratado = QApplication::notify(receiver, event); });
    return tratado;
}
