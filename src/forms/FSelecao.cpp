#include "forms/FSelecao.h"

#include "app/AcaoProtegida.h"
#include "forms/GradeDAO.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFSelecao::TFSelecao(QWidget *owner, TDataModuleConexao *conexao) : QDialog(owner), Selecao(conexao)
{
    setWindowTitle(QStringLiteral("Seleção"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setModal(true);

    pnlFiltros = new QWidget(this);
    edtFiltro = new QLineEdit(pnlFiltros);
    auto *filtros = new QHBoxLayout(pnlFiltros);
    filtros->addWidget(new QLabel(QStringLiteral("Buscar"), pnlFiltros));
    filtros->addWidget(edtFiltro, 1);

    pnlMarcarTodos = new QWidget(this);
    chkMarcarTodos = new QCheckBox(QStringLiteral("Marcar Todos (F3)"), pnlMarcarTodos);
    auto *marcar = new QHBoxLayout(pnlMarcarTodos);
    marcar->addWidget(chkMarcarTodos);
    marcar->addStretch();
    pnlMarcarTodos->setVisible(false);

    grdSelecao = new QTableView(this);
    // The grid shows the DAO of TSelecao, so filtering and marking done through Selecao is what
    // the table displays.
    Grade = new TGradeDAO(grdSelecao, &Selecao.getDao());
    grdSelecao->verticalHeader()->hide();
    grdSelecao->setWordWrap(false);
    grdSelecao->horizontalHeader()->setStretchLastSection(true);
    // Enter, Space and F2 typed in the grid reach eventFilter before the table handles them.
    grdSelecao->installEventFilter(this);

    pnlAcoes = new QWidget(this);
    btnConfirmar = new QPushButton(QStringLiteral("Confirmar"), pnlAcoes);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), pnlAcoes);
    // Neither button becomes the default, so Enter never presses Confirm by itself; only the
    // grid's filter acts on Enter.
    btnConfirmar->setAutoDefault(false);
    btnCancelar->setAutoDefault(false);
    auto *acoes = new QHBoxLayout(pnlAcoes);
    acoes->addStretch();
    acoes->addWidget(btnConfirmar);
    acoes->addWidget(btnCancelar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlFiltros);
    layout->addWidget(pnlMarcarTodos);
    layout->addWidget(grdSelecao, 1);
    layout->addWidget(pnlAcoes);
    // Wide enough for a key, a description and a detail column side by side.
    resize(560, 420);

    // Each keystroke in the search box filters the rows again.
    connect(edtFiltro, &QLineEdit::textChanged, this, [this](const QString &texto) { Selecao.Filtrar(texto); });
    connect(chkMarcarTodos, &QCheckBox::toggled, this, [this](bool marcado) { Selecao.MarcarTodos(marcado); });
    connect(grdSelecao, &QTableView::doubleClicked, this, [this] { aoEscolherLinha(); });
    connect(btnConfirmar, &QPushButton::clicked, this, &TFSelecao::Confirmar);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TFSelecao::~TFSelecao() = default;

void TFSelecao::setMultiSelecao(bool Value)
{
    Selecao.setMultiSelecao(Value);
    pnlMarcarTodos->setVisible(Value);
    // The selection column exists only after rows are read. Before the query the lookup gives a
    // negative column and the width is left alone, so ReexecutarQuerySelecao calls this again
    // afterwards.
    const int coluna = Selecao.getDao().getModel()->getColunaModelo(TSelecao::CampoSelecao);
    if (Value && coluna >= 0)
        grdSelecao->setColumnWidth(coluna, 25);
}

void TFSelecao::setTituloColuna(const QString &Campo, const QString &Titulo)
{
    Selecao.getDao().getModel()->setTituloColuna(Campo, Titulo);
}

void TFSelecao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show reads rows. Hiding the dialog and showing it again keeps the list and
    // the marks.
    if (FConsultaExecutada)
        return;
    FConsultaExecutada = true;
    ReexecutarQuerySelecao();
}

void TFSelecao::ReexecutarQuerySelecao()
{
    // With an empty QuerySelect nothing is read and the grid stays empty.
    if (QuerySelect.isEmpty())
        return;
    // An error is logged and shown under the window title instead of escaping to the event loop.
    ExecutarProtegido(windowTitle(), [this] {
        Selecao.ExecutarQuerySelecao(QuerySelect);
        setMultiSelecao(Selecao.isMultiSelecao());
    });
}

// Double click, Enter: take the row (single) or toggle it (multiple).
void TFSelecao::aoEscolherLinha()
{
    if (Selecao.isMultiSelecao())
        Selecao.AlternarSelecao();
    else
        Confirmar();
}

void TFSelecao::Confirmar()
{
    // A failed confirmation cancels the dialog, so it closes either way.
    if (Selecao.Confirmar())
        accept();
    else
        reject();
}

bool TFSelecao::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == grdSelecao && evento->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(evento)->key()) {
        case Qt::Key_F2:
            edtFiltro->setFocus();
            return true;
        // Enter confirms only in single selection. In multiple selection it falls through to the
        // table's own handling.
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!Selecao.isMultiSelecao()) {
                Confirmar();
                return true;
            }
            break;
        // Space toggles the current row only in multiple selection; otherwise the table handles
        // it.
        case Qt::Key_Space:
            if (Selecao.isMultiSelecao()) {
                Selecao.AlternarSelecao();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFSelecao::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F3 && Selecao.isMultiSelecao()) {
        // Toggling the box fires its toggled signal, which marks or unmarks every row.
        chkMarcarTodos->toggle();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}
