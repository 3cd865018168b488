#include "frames/ColunasGrade.h"

#include "data/DAO.h"

#include <QHeaderView>
#include <QTableView>

TColunasGrade::TColunasGrade(QTableView *grade, TDAO *dao, QList<TColunaGrade> colunas)
    : QObject(grade), FGrade(grade), FDao(dao), FColunas(std::move(colunas))
{
    connect(dao->getModel(), &QAbstractItemModel::modelReset, this, &TColunasGrade::Aplicar);
    Aplicar();
}

void TColunasGrade::Aplicar()
{
    TDataSetModel *modelo = FDao->getModel();
    QHeaderView *cabecalho = FGrade->horizontalHeader();
    for (int coluna = 0; coluna < modelo->columnCount(); ++coluna) {
        FGrade->setColumnHidden(coluna, true);
        cabecalho->setSectionResizeMode(coluna, QHeaderView::Interactive);
    }
    int posicao = 0;
    int ultima = -1;
    for (const TColunaGrade &c : FColunas) {
        const int coluna = modelo->getColunaModelo(c.Campo);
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
