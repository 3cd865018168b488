#pragma once

#include "data/DataSetModel.h"

#include <QColor>
#include <QIcon>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>

class QLabel;
class QTableView;
class TDAO;

// Helpers of the grids that show a DAO's rows (TGradeDAO): columns found by
// field name, the hand cursor over a clickable column, check-box cells,
// the keys of the rows, and rows painted with the colours of a sample.

// The colours of a legend sample: rows (or cells) it applies to are painted
// with its background and font colours.
struct TAmostraCor
{
    QString Caption;
    QColor Fundo;
    QColor Fonte;

    // A legend label showing the caption in the sample's colours.
    QLabel *CriarLegenda(QWidget *pai) const;
};

// The colours of inactive rows (light pink, maroon text) with that caption.
TAmostraCor AmostraInativo(const QString &Caption);

// A round mark of that colour: the icons of the grids' status columns.
QIcon IconeCor(const QColor &Cor);
// A legend: the icon followed by its caption.
QWidget *CriarLegendaIcone(const QIcon &Icone, const QString &Caption, QWidget *pai);

// The icon of a row of a dataset.
using TIconeLinha = std::function<QIcon(const TDataSet &DataSet, int Linha)>;

// The sample that applies to a cell (row and field of the dataset), or nullptr.
using TPintorGrade = std::function<const TAmostraCor *(const TDataSet &DataSet, int Linha, const QString &Campo)>;

// The one delegate of the grids: check boxes centred in their cells (flag
// columns, and the column ticked by the rows selected in the grid) that a
// click toggles when the model lets it, and cells painted by their sample.
class TDelegateGrade : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TDelegateGrade(QTableView *grade);

    void setPintor(TPintorGrade Pintor) { FPintor = std::move(Pintor); }
    // The column ticked by the grid's selected rows (no text in its cells).
    void setColunaSelecionados(const QString &Campo) { FColunaSelecionados = Campo; }
    // The sample of a cell (nullptr when it keeps the grid's colours).
    const TAmostraCor *getAmostra(const QModelIndex &index) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // Where the check box of a cell is drawn.
    static QRect RetanguloCheckBox(const QStyleOptionViewItem &option);

private:
    bool isColunaSelecionados(const QModelIndex &index) const;

    QTableView *FGrade;
    TPintorGrade FPintor;
    QString FColunaSelecionados;
};

// A column of icons: each cell shows, centred, the icon its row chooses, and
// no text.
class TDelegateIcone : public QStyledItemDelegate
{
    Q_OBJECT

public:
    TDelegateIcone(TDataSet *DataSet, TIconeLinha Icone, QObject *parent);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    TDataSet *FDataSet;
    TIconeLinha FIcone;
};

// The field's column of the grid (of a DAO) shows its rows' icons, narrow.
void MontarColunaIcone(QTableView *DBGrid, TDAO *Dao, const QString &Campo, TIconeLinha Icone);

// The delegate of a grid, installed on first use.
TDelegateGrade *getDelegateGrade(QTableView *DBGrid);
TDataSetModel *getModeloGrade(const QTableView *DBGrid);

// The model column showing that field (any case); -1 when absent.
int getColunaGrid(const QTableView *DBGrid, const QString &FieldName);
// On mouse move over the grid's cells (viewport coordinates): the hand
// cursor when over a data cell of that column and there are rows, the
// default cursor otherwise. Returns the column under the pointer when it is
// that one, else -1.
int ExibeHandPointDBGrid(QTableView *DBGrid, const QString &FieldName, const QPoint &Posicao);
// The field's cells become centred check boxes, ticked when the value equals
// ValorChecked (texts without regard to case), with no text; a click does
// not change them.
void MontaCheckBoxDBGrid(QTableView *DBGrid, const QString &NomeCampo, const QString &ValorChecked = QStringLiteral("S"),
                         const QString &ValorUnchecked = QStringLiteral("N"));
// The field's cells become check boxes ticked on the rows selected in the grid.
void MontaCheckBoxDBGridBookmark(QTableView *DBGrid, const QString &NomeCampo);
// Rows (or cells) painted with the colours of the sample the painter chooses.
void PintarLinhasDBGrid(QTableView *DBGrid, TPintorGrade Pintor);

// A list of a screen: the grid bound to the DAO (sorted by `CampoOrdem`,
// ascending, when one is given; titles sort on click), no row headers, one
// text line a row, only the given columns in their order with their titles,
// each as wide as its title and values and the last one filling the grid,
// and the flag columns ('S'/'N') as check boxes.
void MontarGradeCadastro(QTableView *DBGrid, TDAO *Dao, const QList<TDataSetModel::TColunaExibida> &Colunas,
                         const QStringList &CamposCheckBox = {}, const QString &CampoOrdem = {});

// That column's value of every row of the grid's dataset.
QStringList getListaID(const QTableView *DBGrid, const QString &IDFieldName);
// The values of the rows selected in the grid; when none is, the current
// row's value when there are rows.
QStringList getListaIDSelecionado(const QTableView *DBGrid, const QString &IDFieldName);
