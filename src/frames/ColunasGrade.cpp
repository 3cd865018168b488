/*
 * Shows only a chosen list of a DAO's fields in a grid, in list order and under the list's titles.
 * The choice is reapplied every time the model is reset.
 */
#include "frames/ColunasGrade.h"

#include "data/DAO.h"
#include "forms/GradeDAO.h"

#include <QHeaderView>
#include <QTableView>

// Parented to the grid, so it is deleted along with it.
TColunasGrade::TColunasGrade(QTableView *grade, TDAO *dao, QList<TColunaGrade> colunas)
    : QObject(grade), FGrade(grade), FDao(dao), FColunas(std::move(colunas))
{
    connect(dao->getModel(), &QAbstractItemModel::modelReset, this, &TColunasGrade::Aplicar);
    Aplicar();
}

QTableView *TColunasGrade::NovaGrade(QWidget *pai, const QString &nome, TDAO *dao, QList<TColunaGrade> colunas,
                                     const QString &CampoOrdem)
{
    auto *grade = new QTableView(pai);
    grade->setObjectName(nome);
    grade->verticalHeader()->hide();
    grade->setWordWrap(false);
    new TGradeDAO(grade, dao, CampoOrdem, false);
    new TColunasGrade(grade, dao, std::move(colunas));
    return grade;
}

void TColunasGrade::Aplicar()
{
    TDataSetModel *modelo = FDao->getModel();
    QHeaderView *cabecalho = FGrade->horizontalHeader();
    for (int coluna = 0; coluna < modelo->columnCount(); ++coluna) {
        // Every column starts hidden and interactive, which also undoes the stretch given to the
        // previous last column.
        FGrade->setColumnHidden(coluna, true);
        cabecalho->setSectionResizeMode(coluna, QHeaderView::Interactive);
    }
    int posicao = 0;
    int ultima = -1;
    for (const TColunaGrade &c : FColunas) {
        const int coluna = modelo->getColunaModelo(c.Campo);
        // A field the model lacks is skipped without taking a position. For {A, X, B} with X
        // absent, A goes to position 0 and B to position 1.
        if (coluna < 0)
            continue;
        FDao->getDataSet()->getColuna(modelo->getColunaDataSet(coluna)).Titulo = c.Titulo;
        FGrade->setColumnHidden(coluna, false);
        cabecalho->moveSection(cabecalho->visualIndex(coluna), posicao++);
        ultima = coluna;
    }
    // Each column as wide as its texts; the last one takes the rest of the grid.
    FGrade->resizeColumnsToContents();
    if (ultima >= 0)
        cabecalho->setSectionResizeMode(ultima, QHeaderView::Stretch);
}
