#pragma once

#include <QPointer>
#include <QTableView>

// A grid for lists that sit one above the other in a scrolling panel: the
// container it lives in grows and shrinks with the number of rows (19 pixels
// a row plus 60 for the title and the frame, never below a minimum), and the
// mouse wheel scrolls the panel instead of the grid.
class TDBGridCustom : public QTableView
{
    Q_OBJECT

public:
    static constexpr int AlturaLinha = 19;
    static constexpr int AlturaExtra = 60;

    explicit TDBGridCustom(QWidget *parent = nullptr);

    // Stores the container and the minimum, and sizes the container now; it
    // is sized again every time the rows change.
    void AjustarHeightEx(QWidget *pControleAjustar, int Minimo);

    // The container's height for a grid of that many rows (without an open
    // result: the minimum), keeping what the container has around the grid.
    static int CalcularAltura(bool Aberto, int QtdeLinhas, int Minimo, int AlturaContainer, int AlturaGrade);

protected:
    void updateGeometries() override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void Ajustar();

    QPointer<QWidget> FControleAjustar;
    int FMinimo = 0;
};
