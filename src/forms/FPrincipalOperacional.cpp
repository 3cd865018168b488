#include "forms/FPrincipalOperacional.h"

#include "app/Login.h"

#include <QApplication>
#include <QLabel>

TFPrincipalOperacional *objFOperacional = nullptr;

TFPrincipalOperacional::TFPrincipalOperacional(QWidget *parent) : QMainWindow(parent)
{
    objFOperacional = this;
    const QString operador = objLogin ? objLogin->getDaoUsuario()->usu_Nome : QString();
    const QString campanha = objLogin ? objLogin->getDaoUsuarioCampanha()->Camp_Desc : QString();
    setWindowTitle(QApplication::applicationName() + QStringLiteral(" - Campanha: ") + campanha);
    auto *nome = new QLabel(QStringLiteral("Operador: ") + operador, this);
    nome->setAlignment(Qt::AlignCenter);
    setCentralWidget(nome);
    resize(800, 500);
}

TFPrincipalOperacional::~TFPrincipalOperacional()
{
    if (objFOperacional == this)
        objFOperacional = nullptr;
}
