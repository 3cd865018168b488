/*
 * Runs a stored report and shows the result, either in its own modal dialog or in its data panel
 * embedded in a host screen. AbrirLancamento loads the report record, rebuilds the filter frame
 * and decides whether the generate bar and the grid are visible. doGerarRelatorio combines the
 * report's SQL with the filters and hands the statement to TExecucaoRelatorio. That object's
 * Concluido signal lands in AoConcluir, which binds the grid, applies the saved column widths and
 * updates the count. setExecutando keeps the buttons in step with a running query, and the Mais
 * Opções menu is rebuilt from the current result each time it opens.
 */
#include "forms/FExibicaoRelatorio.h"

#include "app/AcaoProtegida.h"
#include "app/ExecucaoRelatorio.h"
#include "app/Login.h"
#include "data/DAO.h"
#include "data/reports/DaoGridRelatorio.h"
#include "data/reports/DaoRelatorio.h"
#include "forms/ExportarDados.h"
#include "forms/FPrincipalOperacional.h"
#include "forms/GradeDAO.h"
#include "foundation/Funcoes.h"
#include "foundation/Prompter.h"
#include "frames/FiltroRelatorio.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString CapGerar = QStringLiteral("Gerar Relatório");

// Filter context for the current session. AplicacaoOperador holds only for a logged-in user
// outside the admin application. Only in that case, and only when the operational main form
// exists, is the group taken from its console connection; otherwise idGrupoUsuario keeps its
// default.
TContextoRelatorio ContextoAtual()
{
    TContextoRelatorio c;
    c.idCampanha = getIdCampanhaLogada();
    c.idUsuario = getIdUsuarioLogado();
    c.AplicacaoOperador = objLogin && objLogin->isUsuarioLogado() && !objLogin->isAplAdm();
    if (c.AplicacaoOperador && objFOperacional)
        c.idGrupoUsuario = objFOperacional->getConsole().getDadosConexao().idGrupoUsuario;
    return c;
}

// A right-button press with Ctrl and Shift on the button opens the hidden menu.
class TCliqueOculto : public QObject
{
public:
    // The filter is parented to the target, so it is destroyed with it, and it watches only mouse
    // presses on that widget.
    TCliqueOculto(QWidget *alvo, QMenu *menu) : QObject(alvo), Menu(menu) { alvo->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() != QEvent::MouseButtonPress)
            return false;
        auto *mouse = static_cast<QMouseEvent *>(evento);
        // When MouseDownShowMenuHide accepts the press, the menu pops up at the cursor and the
        // event is consumed, so the button never sees that press. Every other press passes
        // through.
        if (!TFuncoes::MouseDownShowMenuHide(mouse->button(), mouse->modifiers()))
            return false;
        Menu->popup(mouse->globalPosition().toPoint());
        return true;
    }

private:
    QMenu *Menu;
};

} // namespace

QString TFExibicaoRelatorio::TextoQtde(int n)
{
    // For example, n = 12 gives "Foram localizados 12 registros."; there is no singular form.
    return QStringLiteral("Foram localizados ") + QString::number(n) + QStringLiteral(" registros.");
}

TFExibicaoRelatorio::TFExibicaoRelatorio(QWidget *owner, qint64 idRelatorio)
    : TFLancamento(owner), idRelatorio(idRelatorio), AplicacaoAdm(!objLogin || !objLogin->isUsuarioLogado() || objLogin->isAplAdm()),
      DaoRelatorio(std::make_unique<TDaoRelatorio>()), Execucao(new TExecucaoRelatorio(this))
{
    resize(1000, 650);
    btnConfirmar->setText(QStringLiteral("OK"));

    pnlFiltros = new QWidget(pnlDados);
    pnlInformacao = new QWidget(pnlDados);
    lblInformacao = new QLabel(pnlInformacao);
    lblInformacao->setWordWrap(true);
    (new QVBoxLayout(pnlInformacao))->addWidget(lblInformacao);
    pnlGerar = new QWidget(pnlDados);
    btnGerar = new QPushButton(CapGerar, pnlGerar);
    btnCancelarConsulta = new QPushButton(QStringLiteral("Cancelar Consulta"), pnlGerar);
    pgbConsulta = new QProgressBar(pnlGerar);
    // A 0..0 range turns the bar into an indeterminate busy indicator.
    pgbConsulta->setRange(0, 0);
    auto *gerar = new QHBoxLayout(pnlGerar);
    gerar->setContentsMargins(0, 0, 0, 0);
    gerar->addWidget(btnGerar);
    gerar->addWidget(pgbConsulta, 1);
    gerar->addWidget(btnCancelarConsulta);
    gerar->addStretch();
    grdResultado = new QTableView(pnlDados);
    grdResultado->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdResultado->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *dados = new QVBoxLayout(pnlDados);
    dados->addWidget(pnlFiltros);
    dados->addWidget(pnlInformacao);
    dados->addWidget(pnlGerar);
    dados->addWidget(grdResultado, 1);

    btnExportar = new QPushButton(QStringLiteral("Exportar Dados"), pnlAcoes);
    btnMaisOpcoes = new QPushButton(QStringLiteral("Mais Opções"), pnlAcoes);
    lblQtde = new QLabel(pnlAcoes);
    auto *acoes = static_cast<QHBoxLayout *>(pnlAcoes->layout());
    acoes->insertWidget(0, lblQtde);
    acoes->insertWidget(1, btnExportar);
    acoes->insertWidget(2, btnMaisOpcoes);

    MenuMaisOpcoes = new QMenu(this);
    MenuOculto = new QMenu(this);
    // Hidden menu action: builds the statement from the current filters and copies it to the
    // clipboard instead of running it.
    connect(MenuOculto->addAction(QStringLiteral("Copiar SQL para Área de Transferencia")), &QAction::triggered, this,
            [this] { ExecutarProtegido(CapGerar, [this] { doGerarRelatorio(true); }); });
    new TCliqueOculto(btnGerar, MenuOculto);
    // Single-shot timer, started when a report has no filters. It runs the report about 100 ms
    // later, from the event loop, rather than inside AbrirLancamento.
    tmrAutoExecutar = new QTimer(this);
    tmrAutoExecutar->setSingleShot(true);
    tmrAutoExecutar->setInterval(100);
    connect(tmrAutoExecutar, &QTimer::timeout, this,
            [this] { ExecutarProtegido(CapGerar, [this] { doGerarRelatorio(false); }); });

    connect(btnGerar, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(CapGerar, [this] { doGerarRelatorio(false); }); });
    // Cancelling is handled directly by the execution object, not by the form.
    connect(btnCancelarConsulta, &QPushButton::clicked, Execucao, &TExecucaoRelatorio::Cancelar);
    connect(btnExportar, &QPushButton::clicked, this, &TFExibicaoRelatorio::doExportarDados);
    connect(btnMaisOpcoes, &QPushButton::clicked, this, &TFExibicaoRelatorio::doMaisOpcoes);
    connect(grdResultado, &QTableView::doubleClicked, this, [this] {
        if (OnGridDblClick)
            OnGridDblClick();
    });
    connect(Execucao, &TExecucaoRelatorio::Concluido, this, &TFExibicaoRelatorio::AoConcluir);
    // Starts idle: the cancel button and the progress bar are hidden and all actions are enabled.
    setExecutando(false);
}

TFExibicaoRelatorio::~TFExibicaoRelatorio() = default;

QString TFExibicaoRelatorio::getCaption() const { return windowTitle(); }

int TFExibicaoRelatorio::AbrirLancamento(bool AbrirTela)
{
    // Selecionar takes the id as text and returns the match count. On zero it shows the error and
    // returns Rejected, leaving the form untouched.
    if (DaoRelatorio->Selecionar(QString::number(idRelatorio)) == 0) {
        objPrompter().Erro(QStringLiteral("Registro solicitado não foi encontrado. Feche e tente novamente."),
                           QStringLiteral("Abrir Relatório"));
        return QDialog::Rejected;
    }
    const bool operacional = DaoRelatorio->rel_Operacao;
    setWindowTitle((operacional ? QStringLiteral("Pesquisa Operacional - ") : QStringLiteral("Relatório Administrativo - "))
                   + DaoRelatorio->rel_Desc);
    btnGerar->setText(operacional ? QStringLiteral("Atualizar") : CapGerar);
    lblInformacao->setText(DaoRelatorio->rel_Informacao);
    // The notes panel is shown only when the note has non-whitespace text.
    pnlInformacao->setVisible(!DaoRelatorio->rel_Informacao.trimmed().isEmpty());

    // Reopening replaces the filter frame: the old one is deleted and a new one is built for the
    // current session context. The panel's layout is created only on first use.
    delete Filtros;
    Filtros = new TFFiltroRelatorio(idRelatorio, ContextoAtual(), pnlFiltros);
    if (!pnlFiltros->layout())
        new QVBoxLayout(pnlFiltros);
    pnlFiltros->layout()->addWidget(Filtros);
    Filtros->doCarregarDados();
    pnlFiltros->setVisible(!Filtros->isEmpty());
    // With no filters, the grid is hidden and the report starts on its own through the timer. In
    // that case the generate bar is hidden too, unless the user is admin or the window is shown
    // modally.
    pnlGerar->setVisible(AplicacaoAdm || AbrirTela || !Filtros->isEmpty());
    if (Filtros->isEmpty()) {
        grdResultado->hide();
        tmrAutoExecutar->start();
    }
    // Embedded use returns Accepted at once without showing the window.
    if (AbrirTela)
        return exec();
    return QDialog::Accepted;
}

void TFExibicaoRelatorio::showEvent(QShowEvent *event)
{
    TFLancamento::showEvent(event);
    // The filter frames are redistributed every time the window is shown.
    DistribuirFramesFiltros();
}

void TFExibicaoRelatorio::DistribuirFramesFiltros()
{
    if (Filtros)
        Filtros->DistribuirFramesFiltros();
}

bool TFExibicaoRelatorio::doConfirmar()
{
    accept();
    return true;
}

void TFExibicaoRelatorio::doGerarRelatorio(bool CopiarAreaTransferencia)
{
    // A request made while a query is running is ignored, for running and for copying the SQL
    // alike.
    if (Execucao->isRodando())
        return;
    const QString modelo = DaoRelatorio->getSQL();
    if (modelo.trimmed().isEmpty()) {
        objPrompter().Erro(QStringLiteral("SQL do relatório não foi definido, Verifique."), CapGerar);
        return;
    }
    // The filter frame decides whether the required filters are filled; when it says no,
    // generation just stops here.
    if (Filtros && !Filtros->isObrigatoriosPreenchidos(true))
        return;
    TSqlRelatorio sql;
    QString erro;
    // getSqlFiltro either fills sql from the report's template and the filter values, or fills
    // erro, which is shown as a warning.
    if (Filtros && !Filtros->getSqlFiltro(modelo, sql, erro)) {
        objPrompter().Aviso(erro, CapGerar);
        return;
    }
    // Copy mode returns before anything runs, so the grid and the buttons stay as they were.
    if (CopiarAreaTransferencia) {
        QApplication::clipboard()->setText(sql.getTexto());
        return;
    }
    // The grid stays hidden while the query runs. It is shown again at once if Iniciar refuses to
    // start.
    grdResultado->hide();
    if (Execucao->Iniciar(sql))
        setExecutando(true);
    else
        grdResultado->show();
}

void TFExibicaoRelatorio::AoConcluir(bool Cancelado, const QString &Erro)
{
    // Every completion, cancelled or not, restores the idle buttons and shows the grid again. A
    // cancelled run keeps the previous result and count.
    setExecutando(false);
    grdResultado->show();
    if (Cancelado)
        return;
    if (!Erro.isEmpty()) {
        // On error, the previous binding and model are removed and the count is reset to zero
        // before the message, so no earlier rows stay on screen.
        delete Vinculo;
        grdResultado->setModel(nullptr);
        lblQtde->setText(TextoQtde(0));
        objPrompter().Erro(Erro, CapGerar);
        return;
    }
    TDaoGenerico *resultado = Execucao->getResultado();
    // Vinculo is a QPointer, so if the old binding is already gone the delete acts on null. The
    // new binding ties the grid to the new result.
    delete Vinculo;
    Vinculo = new TGradeDAO(grdResultado, resultado);
    grdResultado->resizeColumnsToContents();
    // Every column first gets its auto-sized width. CarregarGrid receives those widths as
    // defaults, with the field names, and returns widths by position that override them.
    QList<TRecColunaGrid> colunas;
    auto *modelo = resultado->getModel();
    for (int c = 0; c < modelo->columnCount(); ++c)
        colunas << TRecColunaGrid{modelo->getDataSet()->getColuna(modelo->getColunaDataSet(c)).getNome(), {},
                                  grdResultado->columnWidth(c), true};
    // Loading the saved widths goes through ExecutarProtegido, so a failure there leaves the
    // auto-sized widths in place and the count is still updated.
    ExecutarProtegido(CapGerar, [&] {
        const QList<int> larguras = TDaoGridRelatorio().CarregarGrid(idRelatorio, colunas);
        for (int c = 0; c < larguras.size(); ++c)
            grdResultado->setColumnWidth(c, larguras[c]);
    });
    lblQtde->setText(TextoQtde(getQtdeRegistros()));
    // The host callback runs only after a successful run, never after an error or a cancel.
    if (OnFimGeracaoRelatorio)
        OnFimGeracaoRelatorio();
}

void TFExibicaoRelatorio::setExecutando(bool Valor)
{
    // While a query runs, Gerar, Exportar and Mais Opções are disabled, and only the cancel button
    // and the progress bar are shown.
    btnGerar->setEnabled(!Valor);
    btnCancelarConsulta->setVisible(Valor);
    pgbConsulta->setVisible(Valor);
    btnExportar->setEnabled(!Valor);
    btnMaisOpcoes->setEnabled(!Valor);
}

int TFExibicaoRelatorio::getQtdeRegistros() const
{
    TDaoGenerico *r = Execucao->getResultado();
    // Zero before any run.
    return r ? r->RecordCount() : 0;
}

QString TFExibicaoRelatorio::getTextoQtde() const { return lblQtde->text(); }

qint64 TFExibicaoRelatorio::getIdPlanilha() const
{
    TDaoGenerico *r = Execucao->getResultado();
    // Returns -1 when there is no result, no rows, or none of the lead columns. Otherwise it
    // returns the value of the first of id_Planilha, Nr. Lead and Nr Lead found in the dataset,
    // tried in that order.
    if (!r || r->RecordCount() == 0)
        return -1;
    for (const char *nome : {"id_Planilha", "Nr. Lead", "Nr Lead"}) {
        const TCampo campo = r->getDataSet()->FindField(QLatin1String(nome));
        if (campo.isValido())
            return campo.asInteger();
    }
    return -1;
}

void TFExibicaoRelatorio::doAtualizarDados()
{
    // Refreshes only once a run has produced a result; before that, nothing happens.
    if (Execucao->getResultado())
        ExecutarProtegido(CapGerar, [this] { doGerarRelatorio(false); });
}

void TFExibicaoRelatorio::doExportarDados() { objExportarDados().ExibirOpcoes(grdResultado); }

void TFExibicaoRelatorio::CopiarColuna(const QString &Campo)
{
    TDaoGenerico *r = Execucao->getResultado();
    // Copies the named field's value as FindField returns it from the result's dataset. Nothing
    // happens before a run.
    if (r)
        QApplication::clipboard()->setText(r->getDataSet()->FindField(Campo).asString());
}

void TFExibicaoRelatorio::SalvarTamanhoColunas()
{
    TDaoGenerico *r = Execucao->getResultado();
    if (!r)
        return;
    QList<TRecColunaGrid> colunas;
    auto *modelo = r->getModel();
    // Each grid column is saved by position with its name, title, current width and whether it is
    // visible.
    for (int c = 0; c < modelo->columnCount(); ++c) {
        const auto &coluna = modelo->getDataSet()->getColuna(modelo->getColunaDataSet(c));
        colunas << TRecColunaGrid{coluna.getNome(), coluna.Titulo, grdResultado->columnWidth(c),
                                  !grdResultado->isColumnHidden(c)};
    }
    TDaoGridRelatorio().SalvarGrid(idRelatorio, colunas);
    objPrompter().Informacao(QStringLiteral("O tamanho das colunas da grid foi salvo para este relatório."),
                             QStringLiteral("Salvar Tamanho das Colunas"));
}

void TFExibicaoRelatorio::PrepararMenuMaisOpcoes()
{
    // The menu is cleared and rebuilt on every open, so its actions and their connections match
    // the current result. The actions tied to id_Planilha or id_Ligacao appear only when that
    // column exists and the result has rows.
    MenuMaisOpcoes->clear();
    TDaoGenerico *r = Execucao->getResultado();
    const bool comLinhas = r && r->RecordCount() > 0;
    auto temColuna = [&](const char *nome) { return comLinhas && r->getDataSet()->IndiceCampo(QLatin1String(nome)) >= 0; };
    if (temColuna("id_Planilha")) {
        MenuMaisOpcoes->addAction(QStringLiteral("Viualizar Ligações do Lead"))->setEnabled(false);
        connect(MenuMaisOpcoes->addAction(QStringLiteral("Copiar Nr. Lead")), &QAction::triggered, this,
                [this] { CopiarColuna(QStringLiteral("id_Planilha")); });
    }
    if (temColuna("id_Ligacao"))
        connect(MenuMaisOpcoes->addAction(QStringLiteral("Copiar Cód. Ligação")), &QAction::triggered, this,
                [this] { CopiarColuna(QStringLiteral("id_Ligacao")); });
    QAction *copiarValor = MenuMaisOpcoes->addAction(QStringLiteral("Copiar Valor da Coluna"));
    copiarValor->setEnabled(comLinhas);
    connect(copiarValor, &QAction::triggered, this, [this] {
        const QModelIndex atual = grdResultado->currentIndex();
        if (atual.isValid())
            QApplication::clipboard()->setText(atual.data().toString());
    });
    // Saving column sizes is offered only to the admin application and is enabled only when the
    // result has rows.
    if (AplicacaoAdm) {
        QAction *salvar = MenuMaisOpcoes->addAction(QStringLiteral("Salvar Tamanho das Colunas"));
        salvar->setEnabled(comLinhas);
        connect(salvar, &QAction::triggered, this,
                [this] { ExecutarProtegido(QStringLiteral("Salvar Tamanho das Colunas"), [this] { SalvarTamanhoColunas(); }); });
    }
}

void TFExibicaoRelatorio::doMaisOpcoes()
{
    PrepararMenuMaisOpcoes();
    // The menu pops up at the mouse cursor rather than anchored to the button.
    MenuMaisOpcoes->popup(QCursor::pos());
}
