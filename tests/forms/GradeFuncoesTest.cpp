/*
 * Tests the grid helpers of GradeFuncoes and the auto-sizing TDBGridCustom over a connection that
 * is never opened. carregarPausas replaces a dataset's content with hand-made rows, and
 * TGradeTeste links a shown QTableView to a DAO through TGradeDAO so geometry, cursors and
 * painting can be checked. The checks cover column lookup by field name, the hand cursor,
 * check-box columns, keys of selected rows, row colouring and the container height.
 */
#include "data/DAO.h"
#include "forms/DBGridCustom.h"
#include "forms/GradeDAO.h"
#include "forms/GradeFuncoes.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// A connection that is never opened: the rows are loaded by hand.
TDataModuleConexao &conexaoFechada()
{
    // Built once on first use and shared by every grid in this file.
    static TDataModuleConexao conexao(sbMySql, false, false);
    return conexao;
}

// Four columns and qtde rows: ids 10+i, flag "s" for even i and "N" for odd, at_Desc "INATIVO"
// only for i == 1. With the default 3 the rows are 10, 11 and 12, and row 1 is the only "N" and
// inactive one; qtde 0 empties the grid.
void carregarPausas(TDataSet *ds, int qtde = 3)
{
    ds->IniciarCarga({{"id_Pausa", TTipoCampo::InteiroLongo},
                      {"psa_Desc", TTipoCampo::Texto},
                      {"psa_DecrementarTempo", TTipoCampo::Texto},
                      {"at_Desc", TTipoCampo::Texto}});
    for (int i = 0; i < qtde; ++i)
        ds->adicionarLinha({10 + i, QStringLiteral("PAUSA %1").arg(i), i % 2 ? "N" : "s",
                            i == 1 ? "INATIVO" : "ATIVO"});
    ds->ConcluirCarga();
}

// A grid over hand-loaded rows, shown offscreen.
struct TGradeTeste
{
    TGradeTeste()
    {
        grade.resize(500, 300);
        // The link is made before the rows are loaded, so the load reaches the view.
        new TGradeDAO(&grade, &dao);
        carregarPausas(dao.getDataSet());
        // Shown so that visualRect, cursors and grabs have real geometry.
        grade.show();
    }
    // Centre of the cell at a row and a field's column, used as a mouse position.
    QPoint centro(int linha, const QString &campo)
    {
        return grade.visualRect(grade.model()->index(linha, getColunaGrid(&grade, campo))).center();
    }
    TDaoGenerico dao{&conexaoFechada()};
    QTableView grade;
};

TEST(GradeFuncoes, ColumnsAreFoundByFieldNameInAnyCase)
{
    TGradeTeste t;
    // The lookup ignores case; an unknown field gives -1. getListaID lists the field's values in
    // row order, as strings.
    EXPECT_EQ(getColunaGrid(&t.grade, QStringLiteral("PSA_DESC")), 1);
    EXPECT_EQ(getColunaGrid(&t.grade, QStringLiteral("nenhum")), -1);
    EXPECT_EQ(getListaID(&t.grade, QStringLiteral("id_pausa")), (QStringList{"10", "11", "12"}));
}

TEST(GradeFuncoes, TheHandShowsOnlyOverTheColumnsCellsWhenThereAreRows)
{
    TGradeTeste t;
    QWidget *area = t.grade.viewport();
    // 1 over a cell of the named column, -1 elsewhere, and the viewport cursor follows the result.
    EXPECT_EQ(ExibeHandPointDBGrid(&t.grade, QStringLiteral("psa_desc"), t.centro(1, "psa_Desc")), 1);
    EXPECT_EQ(area->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(ExibeHandPointDBGrid(&t.grade, QStringLiteral("psa_desc"), t.centro(1, "id_Pausa")), -1);
    EXPECT_EQ(area->cursor().shape(), Qt::ArrowCursor);
    ExibeHandPointDBGrid(&t.grade, QStringLiteral("psa_desc"), t.centro(1, "psa_Desc"));
    // A point inside the viewport but below the last row also gives -1, as does any point once the
    // grid is empty.
    EXPECT_EQ(ExibeHandPointDBGrid(&t.grade, QStringLiteral("psa_desc"), QPoint(5, area->height() - 2)), -1)
        << "below the last row";
    EXPECT_EQ(area->cursor().shape(), Qt::ArrowCursor);
    carregarPausas(t.dao.getDataSet(), 0);
    EXPECT_EQ(ExibeHandPointDBGrid(&t.grade, QStringLiteral("psa_desc"), QPoint(5, 5)), -1);
}

TEST(GradeFuncoes, FlagColumnsAreCentredCheckBoxesWithoutTextThatAClickDoesNotChange)
{
    TGradeTeste t;
    // The field name matches in any case; the column stays at index 2.
    MontaCheckBoxDBGrid(&t.grade, QStringLiteral("PSA_DECREMENTARTEMPO"));
    QAbstractItemModel *m = t.grade.model();
    const int coluna = getColunaGrid(&t.grade, QStringLiteral("psa_DecrementarTempo"));
    EXPECT_EQ(coluna, 2) << "a read-only check box keeps its place";
    // Row 0 holds "s", row 1 holds "N".
    EXPECT_EQ(m->data(m->index(0, coluna), Qt::CheckStateRole).toInt(), Qt::Checked) << "'s' is 'S' in any case";
    EXPECT_EQ(m->data(m->index(1, coluna), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(m->data(m->index(0, coluna), Qt::DisplayRole).toString().isEmpty());
    EXPECT_EQ(m->data(m->index(0, coluna), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    EXPECT_EQ(m->headerData(coluna, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));

    // Clicking a box does not change its state but still moves the dataset to that row.
    QTest::mouseClick(t.grade.viewport(), Qt::LeftButton, {}, t.centro(1, "psa_DecrementarTempo"));
    EXPECT_EQ(m->data(m->index(1, coluna), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(t.dao.getDataSet()->getRecNo(), 1) << "the click still chooses the row";
}

TEST(GradeFuncoes, SelectedRowsGiveTheirKeysAndTickTheirBoxes)
{
    TGradeTeste t;
    t.grade.setSelectionMode(QAbstractItemView::ExtendedSelection);
    MontaCheckBoxDBGridBookmark(&t.grade, QStringLiteral("psa_desc"));
    // With nothing selected, the helper falls back to the current record, here position 1 (id 11).
    t.dao.getDataSet()->irParaPosicao(1);
    t.grade.selectionModel()->clearSelection();
    EXPECT_EQ(getListaIDSelecionado(&t.grade, QStringLiteral("id_Pausa")), QStringList{"11"})
        << "nothing selected: the current row";

    QTest::mouseClick(t.grade.viewport(), Qt::LeftButton, {}, t.centro(2, "id_Pausa"));
    QTest::mouseClick(t.grade.viewport(), Qt::LeftButton, Qt::ControlModifier, t.centro(0, "id_Pausa"));
    // Keys come in row order, not click order: row 2 was clicked before row 0.
    EXPECT_EQ(getListaIDSelecionado(&t.grade, QStringLiteral("id_Pausa")), (QStringList{"10", "12"}));

    // The box of a selected row is drawn ticked, the others empty.
    auto caixa = [&](int linha) {
        QStyleOptionViewItem opcao;
        opcao.rect = t.grade.visualRect(t.grade.model()->index(linha, 1));
        const QImage imagem = t.grade.viewport()->grab(TDelegateGrade::RetanguloCheckBox(opcao)).toImage();
        return imagem;
    };
    EXPECT_NE(caixa(0), caixa(1));
    EXPECT_EQ(caixa(0), caixa(2));
    carregarPausas(t.dao.getDataSet(), 0);
    EXPECT_TRUE(getListaIDSelecionado(&t.grade, QStringLiteral("id_Pausa")).isEmpty());
}

TEST(GradeFuncoes, RowsArePaintedWithTheColoursOfTheirSample)
{
    TGradeTeste t;
    const TAmostraCor inativa{QStringLiteral("Pausa Inativa"), QColor(0x12, 0x34, 0x56), Qt::white};
    // Inactive rows get the sample; nullptr leaves a row with its usual colours.
    PintarLinhasDBGrid(&t.grade, [&](const TDataSet &ds, int linha, const QString &) -> const TAmostraCor * {
        return ds.getValor(linha, ds.IndiceCampo(QStringLiteral("at_Desc"))).toString() == QStringLiteral("INATIVO")
            ? &inativa
            : nullptr;
    });
    // The current record is moved to row 0, so rows 1 and 2 are compared away from it.
    t.dao.getDataSet()->irParaPosicao(0);
    const QImage imagem = t.grade.viewport()->grab().toImage();
    const QRect inativaRect = t.grade.visualRect(t.grade.model()->index(1, 0));
    const QRect ativaRect = t.grade.visualRect(t.grade.model()->index(2, 0));
    // The pixel 2,2 inside the cell avoids the grid lines.
    EXPECT_EQ(imagem.pixelColor(inativaRect.topLeft() + QPoint(2, 2)), inativa.Fundo);
    EXPECT_NE(imagem.pixelColor(ativaRect.topLeft() + QPoint(2, 2)), inativa.Fundo);

    QLabel *legenda = inativa.CriarLegenda(&t.grade);
    EXPECT_EQ(legenda->text(), QStringLiteral("Pausa Inativa"));
    EXPECT_EQ(legenda->palette().color(QPalette::Window), inativa.Fundo);
}

TEST(DBGridCustom, TheContainerFollowsTheRowsAboveTheMinimum)
{
    struct Caso
    {
        bool aberto;
        int linhas, minimo, container, grade, esperado;
    };
    // Expected heights come from 19 per row plus 60, raised to the minimum, plus the
    // container-grid difference. 10 rows: 190 + 60 + 20 = 270. 1 row: 79 is below 87, so 87 + 20 =
    // 107. A dataset that is not open gives the minimum; 6 rows give 174, equal to the minimum.
    const Caso casos[] = {
        {true, 10, 87, 300, 280, 10 * 19 + 60 + 20},
        {true, 1, 87, 300, 280, 87 + 20},   // 79 is below the minimum
        {true, 0, 87, 100, 100, 87},
        {false, 10, 87, 100, 100, 87},      // no result: the minimum
        {true, 6, 174, 174, 174, 174},      // 174 exactly
    };
    for (const auto &c : casos)
        EXPECT_EQ(TDBGridCustom::CalcularAltura(c.aberto, c.linhas, c.minimo, c.container, c.grade), c.esperado)
            << c.linhas << " rows, minimum " << c.minimo;
}

TEST(DBGridCustom, TheContainerGrowsAndShrinksWithTheRowsAndTheWheelScrollsThePanel)
{
    TDaoGenerico dao(&conexaoFechada());
    QWidget painel;
    auto *container = new QWidget(&painel);
    auto *layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *grade = new TDBGridCustom(container);
    layout->addWidget(grade);
    new TGradeDAO(grade, &dao);
    painel.resize(400, 900);
    painel.show();
    // Minimum of 87; 12 rows then give 12 × 19 + 60 = 288.
    grade->AjustarHeightEx(container, 87);
    carregarPausas(dao.getDataSet(), 12);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(container->height(), 12 * 19 + 60);
    carregarPausas(dao.getDataSet(), 1);
    QApplication::processEvents();
    QApplication::processEvents();
    // One row would need 79, so the container falls back to 87.
    EXPECT_EQ(container->height(), 87);

    carregarPausas(dao.getDataSet(), 40);
    QApplication::processEvents();
    const int antes = grade->verticalScrollBar()->value();
    // One wheel notch down (-120), sent with 40 rows loaded: the grid neither accepts it nor
    // scrolls.
    QWheelEvent roda(QPointF(10, 10), grade->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -120), Qt::NoButton, {},
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(grade->viewport(), &roda);
    EXPECT_FALSE(roda.isAccepted()) << "the wheel goes on to the panel";
    EXPECT_EQ(grade->verticalScrollBar()->value(), antes);
}

} // namespace
