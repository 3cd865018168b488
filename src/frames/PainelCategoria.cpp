/*
 * Wraps a content widget under a checkable title button that shows or hides it. The arrow and the
 * vertical size policy follow the open state, and a panel marked always open turns any close back
 * into open.
 */
#include "frames/PainelCategoria.h"

#include <QToolButton>
#include <QVBoxLayout>

TFPainelCategoria::TFPainelCategoria(const QString &Titulo, QWidget *Conteudo, QWidget *parent)
    : QWidget(parent), FConteudo(Conteudo)
{
    btnTitulo = new QToolButton(this);
    btnTitulo->setText(Titulo);
    btnTitulo->setCheckable(true);
    btnTitulo->setChecked(true);
    btnTitulo->setArrowType(Qt::DownArrow);
    btnTitulo->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnTitulo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    btnTitulo->setStyleSheet(QStringLiteral("QToolButton { font-weight: bold; text-align: left; }"));
    // The panel takes the content as its child, so the content is deleted with the panel.
    Conteudo->setParent(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(btnTitulo);
    layout->addWidget(Conteudo, 1);
    connect(btnTitulo, &QToolButton::toggled, this, &TFPainelCategoria::setAberto);
}

void TFPainelCategoria::setSempreAberto(bool Valor)
{
    FSempreAberto = Valor;
    if (Valor)
        setAberto(true);
}

bool TFPainelCategoria::isAberto() const
{
    return btnTitulo->isChecked();
}

void TFPainelCategoria::setAberto(bool Valor)
{
    // Closing an always-open panel checks the button again; that emits toggled(true), which
    // re-enters here and settles on open.
    const bool aberto = Valor || FSempreAberto;
    btnTitulo->setChecked(aberto);
    btnTitulo->setArrowType(aberto ? Qt::DownArrow : Qt::RightArrow);
    FConteudo->setVisible(aberto);
    // A closed panel gives its room to the others.
    setSizePolicy(QSizePolicy::Preferred, aberto ? QSizePolicy::Expanding : QSizePolicy::Fixed);
}
