/*
 * Helpers for grids shown through a TDataSetModel: small colour icons and legends, a delegate that
 * draws one icon per row, and TDelegateGrade. TDelegateGrade paints row colours chosen by a
 * callback and draws centred check boxes, taken either from the model's check state or from the
 * grid's row selection. getDelegateGrade installs at most one TDelegateGrade per grid and reuses
 * it afterwards, so the check box, selection column and painter setups add up on the same
 * delegate. The remaining functions find columns, set the hand cursor, build a standard list grid
 * and collect ID values from every row or from the selected ones.
 */
#include "forms/GradeFuncoes.h"

#include "data/DAO.h"
#include "forms/GradeDAO.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTableView>

#include <algorithm>

QIcon IconeCor(const QColor &Cor)
{
    // A 12 by 12 transparent pixmap with a 10-pixel circle at (1,1), leaving a one-pixel margin
    // for the darker outline.
    QPixmap imagem(12, 12);
    imagem.fill(Qt::transparent);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setBrush(Cor);
    pintor.setPen(Cor.darker());
    pintor.drawEllipse(1, 1, 10, 10);
    return QIcon(imagem);
}

QWidget *CriarLegendaIcone(const QIcon &Icone, const QString &Caption, QWidget *pai)
{
    auto *legenda = new QWidget(pai);
    auto *imagem = new QLabel(legenda);
    imagem->setPixmap(Icone.pixmap(12, 12));
    auto *texto = new QLabel(Caption, legenda);
    auto *layout = new QHBoxLayout(legenda);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(imagem);
    layout->addWidget(texto);
    return legenda;
}

TDelegateIcone::TDelegateIcone(TDataSet *DataSet, TIconeLinha Icone, QObject *parent)
    : QStyledItemDelegate(parent), FDataSet(DataSet), FIcone(std::move(Icone))
{
}

void TDelegateIcone::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The cell's background and selection only: the field's text is not shown.
    QStyleOptionViewItem opcao = option;
    initStyleOption(&opcao, index);
    // The text is cleared so the style paints only the cell's background and selection. The icon
    // is then centred in a 12 by 12 square.
    opcao.text.clear();
    const QWidget *grade = opcao.widget;
    (grade ? grade->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &opcao, painter, grade);
    const QRect area = QStyle::alignedRect(option.direction, Qt::AlignCenter, QSize(12, 12), option.rect);
    // The view row is passed as the dataset row, so this relies on the model rows matching the
    // dataset's rows one to one.
    FIcone(*FDataSet, index.row()).paint(painter, area);
}

void MontarColunaIcone(QTableView *DBGrid, TDAO *Dao, const QString &Campo, TIconeLinha Icone)
{
    // A field that is not found gives -1, and qMax puts the icon in column 0.
    const int coluna = qMax(0, getColunaGrid(DBGrid, Campo));
    DBGrid->setItemDelegateForColumn(coluna, new TDelegateIcone(Dao->getDataSet(), std::move(Icone), DBGrid));
    DBGrid->setColumnWidth(coluna, 24);
}

TAmostraCor AmostraInativo(const QString &Caption)
{
    return {Caption, QColor(0xFF, 0xE4, 0xE1), QColor(0x80, 0x00, 0x00)};
}

QLabel *TAmostraCor::CriarLegenda(QWidget *pai) const
{
    auto *legenda = new QLabel(Caption, pai);
    // Without auto-fill the Window colour of the palette would not be painted behind the text.
    legenda->setAutoFillBackground(true);
    legenda->setAlignment(Qt::AlignCenter);
    legenda->setFrameShape(QFrame::Box);
    legenda->setMargin(3);
    QPalette paleta = legenda->palette();
    paleta.setColor(QPalette::Window, Fundo);
    paleta.setColor(QPalette::WindowText, Fonte);
    legenda->setPalette(paleta);
    return legenda;
}

TDelegateGrade::TDelegateGrade(QTableView *grade) : QStyledItemDelegate(grade), FGrade(grade) {}

bool TDelegateGrade::isColunaSelecionados(const QModelIndex &index) const
{
    // An empty field name never matches, so no column is drawn from the selection.
    return !FColunaSelecionados.isEmpty() && index.column() == getColunaGrid(FGrade, FColunaSelecionados);
}

const TAmostraCor *TDelegateGrade::getAmostra(const QModelIndex &index) const
{
    const TDataSetModel *modelo = getModeloGrade(FGrade);
    // There is no sample without a painter, without a TDataSetModel, or for an invalid index. A
    // model column that has no dataset column gets none either.
    if (!FPintor || !modelo || !index.isValid())
        return nullptr;
    const int coluna = modelo->getColunaDataSet(index.column());
    if (coluna < 0)
        return nullptr;
    const TDataSet *ds = modelo->getDataSet();
    return FPintor(*ds, index.row(), ds->getColuna(coluna).getNome());
}

QRect TDelegateGrade::RetanguloCheckBox(const QStyleOptionViewItem &option)
{
    const QStyle *estilo = option.widget ? option.widget->style() : QApplication::style();
    // The box side is the style's indicator width, capped at the row height minus 4: a 16-pixel
    // indicator in an 18-pixel row gives a 14-pixel box.
    const int lado = qMin(estilo->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget),
                          option.rect.height() - 4); // 2 pixels inside the cell
    return QStyle::alignedRect(option.direction, Qt::AlignCenter, QSize(lado, lado), option.rect);
}

void TDelegateGrade::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opcao = option;
    initStyleOption(&opcao, index);
    const TAmostraCor *amostra = getAmostra(index);
    const bool selecionada = opcao.state & QStyle::State_Selected;
    // Selected cells keep the style's selection colours instead of the sample's.
    if (amostra && !selecionada) {
        painter->fillRect(opcao.rect, amostra->Fundo);
        opcao.backgroundBrush = Qt::NoBrush;
        opcao.palette.setColor(QPalette::Text, amostra->Fonte);
    }
    const bool porSelecao = isColunaSelecionados(index);
    const bool comCheckBox = porSelecao || (opcao.features & QStyleOptionViewItem::HasCheckIndicator);
    if (!comCheckBox) {
        const QStyle *estilo = opcao.widget ? opcao.widget->style() : QApplication::style();
        estilo->drawControl(QStyle::CE_ItemViewItem, &opcao, painter, opcao.widget);
        return;
    }
    // The cell without its own check box and text, then the box in its centre.
    const bool marcado = porSelecao ? FGrade->selectionModel()->isRowSelected(index.row(), index.parent())
                                    : opcao.checkState == Qt::Checked;
    opcao.features.setFlag(QStyleOptionViewItem::HasCheckIndicator, false);
    opcao.text.clear();
    const QStyle *estilo = opcao.widget ? opcao.widget->style() : QApplication::style();
    estilo->drawControl(QStyle::CE_ItemViewItem, &opcao, painter, opcao.widget);
    QStyleOptionButton caixa;
    caixa.rect = RetanguloCheckBox(opcao);
    caixa.state = QStyle::State_Enabled | (marcado ? QStyle::State_On : QStyle::State_Off);
    estilo->drawPrimitive(QStyle::PE_IndicatorCheckBox, &caixa, painter, opcao.widget);
}

bool TDelegateGrade::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                 const QModelIndex &index)
{
    // As a plain check box: a click on the box toggles it; pressing and
    // double-clicking on it do nothing else.
    const QEvent::Type tipo = event->type();
    // Cells the model does not flag as user-checkable, and events other than mouse presses,
    // releases and double-clicks, go to the view's default handling.
    if (!(model->flags(index) & Qt::ItemIsUserCheckable)
        || (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseButtonRelease
            && tipo != QEvent::MouseButtonDblClick))
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton || !RetanguloCheckBox(option).contains(mouse->position().toPoint()))
        return false;
    // A press or double-click on the box is swallowed, so only the release toggles it and the view
    // does not act on the click as well.
    if (tipo != QEvent::MouseButtonRelease)
        return true;
    const bool marcado = model->data(index, Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, marcado ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

TDelegateGrade *getDelegateGrade(QTableView *DBGrid)
{
    // An existing TDelegateGrade is reused, so earlier settings on it are kept.
    if (auto *delegate = qobject_cast<TDelegateGrade *>(DBGrid->itemDelegate()))
        return delegate;
    auto *delegate = new TDelegateGrade(DBGrid);
    DBGrid->setItemDelegate(delegate);
    return delegate;
}

TDataSetModel *getModeloGrade(const QTableView *DBGrid) { return qobject_cast<TDataSetModel *>(DBGrid->model()); }

int getColunaGrid(const QTableView *DBGrid, const QString &FieldName)
{
    const TDataSetModel *modelo = getModeloGrade(DBGrid);
    return modelo ? modelo->getColunaModelo(FieldName) : -1;
}

int ExibeHandPointDBGrid(QTableView *DBGrid, const QString &FieldName, const QPoint &Posicao)
{
    const QModelIndex celula = DBGrid->indexAt(Posicao);
    const int coluna = getColunaGrid(DBGrid, FieldName);
    // The hand is shown only over a valid cell of the field's column, and only while the model has
    // rows.
    const bool sobre = celula.isValid() && coluna >= 0 && celula.column() == coluna && DBGrid->model()->rowCount() > 0;
    if (sobre)
        DBGrid->viewport()->setCursor(Qt::PointingHandCursor);
    else
        DBGrid->viewport()->unsetCursor();
    // Returns the column under the cursor, or -1 when the hand is not shown.
    return sobre ? coluna : -1;
}

void MontaCheckBoxDBGrid(QTableView *DBGrid, const QString &NomeCampo, const QString &ValorChecked,
                         const QString &ValorUnchecked)
{
    // Installing the delegate is what makes the model's check column appear as centred boxes.
    getDelegateGrade(DBGrid);
    if (TDataSetModel *modelo = getModeloGrade(DBGrid))
        modelo->setColunaMarcacao(NomeCampo, ValorChecked, ValorUnchecked, false);
}

void MontaCheckBoxDBGridBookmark(QTableView *DBGrid, const QString &NomeCampo)
{
    getDelegateGrade(DBGrid)->setColunaSelecionados(NomeCampo);
    // Selection changes repaint the boxes.
    QObject::connect(DBGrid->selectionModel(), &QItemSelectionModel::selectionChanged, DBGrid->viewport(),
                     [DBGrid] { DBGrid->viewport()->update(); }, Qt::UniqueConnection);
}

void PintarLinhasDBGrid(QTableView *DBGrid, TPintorGrade Pintor) { getDelegateGrade(DBGrid)->setPintor(std::move(Pintor)); }

void MontarGradeCadastro(QTableView *DBGrid, TDAO *Dao, const QList<TDataSetModel::TColunaExibida> &Colunas,
                         const QStringList &CamposCheckBox, const QString &CampoOrdem)
{
    // TGradeDAO is parented to the grid, so it lives as long as the grid and no pointer to it
    // needs to be kept.
    new TGradeDAO(DBGrid, Dao, CampoOrdem);
    DBGrid->verticalHeader()->hide();
    DBGrid->setWordWrap(false);
    DBGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DBGrid->horizontalHeader()->setStretchLastSection(true);
    Dao->getModel()->setColunasExibidas(Colunas);
    for (const QString &campo : CamposCheckBox)
        MontaCheckBoxDBGrid(DBGrid, campo);
}

QStringList getListaID(const QTableView *DBGrid, const QString &IDFieldName)
{
    QStringList lista;
    const TDataSetModel *modelo = getModeloGrade(DBGrid);
    const TDataSet *ds = modelo ? modelo->getDataSet() : nullptr;
    // A grid without a TDataSetModel, or a field missing from the dataset, gives an empty list.
    const int coluna = ds ? ds->IndiceCampo(IDFieldName) : -1;
    if (coluna < 0)
        return lista;
    // Every record is listed, whatever is selected.
    for (int linha = 0; linha < ds->RecordCount(); ++linha)
        lista << ds->getValor(linha, coluna).toString();
    return lista;
}

QStringList getListaIDSelecionado(const QTableView *DBGrid, const QString &IDFieldName)
{
    QStringList lista;
    const TDataSetModel *modelo = getModeloGrade(DBGrid);
    const TDataSet *ds = modelo ? modelo->getDataSet() : nullptr;
    const int coluna = ds ? ds->IndiceCampo(IDFieldName) : -1;
    if (coluna < 0 || ds->RecordCount() == 0)
        return lista;
    QList<int> linhas;
    if (const QItemSelectionModel *selecao = DBGrid->selectionModel())
        for (const QModelIndex &indice : selecao->selectedRows())
            if (indice.row() < ds->RecordCount())
                linhas << indice.row();
    std::sort(linhas.begin(), linhas.end());
    // With no row selected, the current record is used. If there is none (RecNo negative), the
    // list stays empty.
    if (linhas.isEmpty() && ds->getRecNo() >= 0)
        linhas << ds->getRecNo();
    for (int linha : linhas)
        lista << ds->getValor(linha, coluna).toString();
    return lista;
}
