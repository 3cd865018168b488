/*
 * Binds a QTableView to a DAO's model and keeps the grid's current row and the dataset cursor in
 * step in both directions. The constructor installs a TCabecalhoGrade header, sets the model and
 * whole-row single selection, and connects the cursor, reset and title-click signals. It then
 * selects the dataset's current record once. TCabecalhoGrade paints in bold the titles the model
 * marks with PapelTituloDestacado.
 */
#include "forms/GradeDAO.h"

#include "app/AcaoProtegida.h"
#include "data/DAO.h"

#include <QPainter>
#include <QTableView>

TGradeDAO::TGradeDAO(QTableView *grade, TDAO *dao, const QString &ColumnIndexField, bool IndexDesc, bool TitleClick)
    : QObject(grade), FGrade(grade), FDao(dao)
{
    TDataSetModel *modelo = dao->getModel();
    // A grid bound again (a new result) keeps its header. A header given to a
    // grid already on screen does not appear with it: it is shown here,
    // unless the grid's own header had been hidden on purpose.
    QHeaderView *anterior = grade->horizontalHeader();
    if (!qobject_cast<TCabecalhoGrade *>(anterior)) {
        // WA_WState_ExplicitShowHide tells a header hidden by an explicit hide() apart from one
        // that is merely not shown yet.
        const bool ocultado = anterior && anterior->isHidden() && anterior->testAttribute(Qt::WA_WState_ExplicitShowHide);
        auto *cabecalho = new TCabecalhoGrade(grade);
        grade->setHorizontalHeader(cabecalho);
        // On a grid already visible, the new header would stay hidden unless shown explicitly. On
        // a hidden grid it appears with the grid, so it only needs hiding.
        if (grade->isVisible())
            cabecalho->setVisible(!ocultado);
        else if (ocultado)
            cabecalho->hide();
    }
    // The model is set after the header is replaced, so the new header is the one that receives
    // it.
    grade->setModel(modelo);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->horizontalHeader()->setSectionsClickable(TitleClick);
    dao->setDBGrid(ColumnIndexField, IndexDesc, TitleClick);

    connect(modelo, &TDataSetModel::linhaAtualAlterada, this, &TGradeDAO::aoMudarLinhaDoCursor);
    // After a reset the selection is rebuilt from the dataset's record number, because the old
    // selection no longer refers to the same rows.
    connect(modelo, &QAbstractItemModel::modelReset, this,
            [this, modelo] { aoMudarLinhaDoCursor(modelo->getDataSet()->getRecNo()); });
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, modelo,
            [modelo](const QModelIndex &atual) {
                // Invalid indexes, as when the selection is cleared, leave the cursor where it is.
                if (atual.isValid())
                    modelo->setLinhaAtual(atual.row());
            });
    if (TitleClick)
        connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, modelo](int secao) {
            const int coluna = modelo->getColunaDataSet(secao);
            // A section with no dataset column cannot be sorted, so its click is ignored.
            if (coluna < 0)
                return;
            ExecutarProtegido(QStringLiteral("Erro"), [this, modelo, coluna] {
                FDao->DBGridOnTitleClick(modelo->getDataSet()->getColuna(coluna).getNome());
            });
        });
    aoMudarLinhaDoCursor(modelo->getDataSet()->getRecNo());
}

void TGradeDAO::aoMudarLinhaDoCursor(int linha)
{
    QItemSelectionModel *selecao = FGrade->selectionModel();
    // A negative row (no current record) clears the selection.
    if (linha < 0) {
        selecao->clearSelection();
        return;
    }
    // The current column is kept. qMax turns the -1 of a grid without a current index into column
    // 0.
    const QModelIndex indice = FGrade->model()->index(linha, qMax(0, FGrade->currentIndex().column()));
    // Setting the index only when the row differs stops the loop in which currentRowChanged sets
    // the cursor, and the cursor's signal sets the index again.
    if (selecao->currentIndex().row() != linha)
        selecao->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    FGrade->scrollTo(indice);
}

void TCabecalhoGrade::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const bool destacado = model() && model()->headerData(logicalIndex, orientation(),
                                                           TDataSetModel::PapelTituloDestacado).toBool();
    if (destacado) {
        QFont fonte = painter->font();
        fonte.setBold(true);
        painter->setFont(fonte);
    }
    QHeaderView::paintSection(painter, rect, logicalIndex);
}
