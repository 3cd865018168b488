/*
 * Sizes a grid's container to fit the grid's rows and hands the mouse wheel to the surrounding
 * panel. AjustarHeightEx stores the container and the minimum. Every geometry update of the view
 * then reruns Ajustar, which gets a height from CalcularAltura and fixes the container to it.
 */
#include "forms/DBGridCustom.h"

#include "data/DataSetModel.h"

#include <QHeaderView>
#include <QWheelEvent>

TDBGridCustom::TDBGridCustom(QWidget *parent) : QTableView(parent)
{
    verticalHeader()->setMinimumSectionSize(AlturaLinha);
    verticalHeader()->setDefaultSectionSize(AlturaLinha);
}

int TDBGridCustom::CalcularAltura(bool Aberto, int QtdeLinhas, int Minimo, int AlturaContainer, int AlturaGrade)
{
    // Example: 5 rows, minimum 100, container 300 around a 250 grid gives 5*19+60 = 155 (not below
    // 100), so 155 + (300-250) = 205. With no open result it gives 100+50 = 150.
    const int porLinhas = QtdeLinhas * AlturaLinha + AlturaExtra;
    const int grade = Aberto && porLinhas >= Minimo ? porLinhas : Minimo;
    return grade + (AlturaContainer - AlturaGrade);
}

void TDBGridCustom::AjustarHeightEx(QWidget *pControleAjustar, int Minimo)
{
    FControleAjustar = pControleAjustar;
    FMinimo = Minimo;
    Ajustar();
}

void TDBGridCustom::Ajustar()
{
    if (!FControleAjustar)
        return;
    const auto *modelo = qobject_cast<const TDataSetModel *>(model());
    // A model that is not a TDataSetModel counts as open whenever a model is set.
    const bool aberto = modelo ? modelo->getDataSet()->isAberto() : model() != nullptr;
    const int linhas = model() ? model()->rowCount() : 0;
    const int altura = CalcularAltura(aberto, linhas, FMinimo, FControleAjustar->height(), height());
    // The container keeps that height in its layout; written only when it changes.
    if (FControleAjustar->minimumHeight() != altura || FControleAjustar->maximumHeight() != altura)
        FControleAjustar->setFixedHeight(altura);
}

void TDBGridCustom::updateGeometries()
{
    QTableView::updateGeometries();
    Ajustar();
}

void TDBGridCustom::wheelEvent(QWheelEvent *event) { event->ignore(); }
