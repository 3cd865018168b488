/*
 * Builds a two-page stacked screen. Page 0 lists the active reports of the logged campaign and the
 * standard reports in two grids; page 1 hosts the data panel of the report being shown, with
 * export, more-options and back buttons. Opened reports are kept in Abertos by id and reused: the
 * data panel is moved into page 1 when shown and handed back to its report on Voltar. Reports
 * already open are marked "ABERTO" in the lists' computed column. Exibido is a QPointer to the
 * report on display and is read by the buttons and by the end-of-generation callback.
 */
#include "forms/FItemMenuRelatoriosPersonalizados.h"

#include "app/Login.h"
#include "data/reports/DaoRelatorio.h"
#include "forms/DBGridCustom.h"
#include "forms/FExibicaoRelatorio.h"
#include "forms/GradeFuncoes.h"
#include "foundation/Prompter.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// The computed field filled with "ABERTO" for reports already open; it is also shown as a grid
// column with an empty header.
const QString ColunaAberto = QStringLiteral("CALC_REL_ABERTO");
}

TFItemMenuRelatoriosPersonalizados::TFItemMenuRelatoriosPersonalizados(QWidget *owner)
    : TFItemMenu(owner, QStringLiteral("Personalizados")), DaoCampanha(std::make_unique<TDaoRelatorio>()),
      DaoPadrao(std::make_unique<TDaoRelatorio>())
{
    Paginas = new QStackedWidget(pnlCorpo);
    (new QVBoxLayout(pnlCorpo))->addWidget(Paginas);

    auto *lista = new QWidget(Paginas);
    auto *layoutLista = new QVBoxLayout(lista);
    // Builds one titled group with a grid over the given DAO and hands the group and the grid back
    // through the reference parameters.
    auto painel = [&](const QString &titulo, QWidget *&pnl, QTableView *&grade, TDaoRelatorio *dao) {
        auto *caixa = new QGroupBox(titulo, lista);
        auto *g = new TDBGridCustom(caixa);
        (new QVBoxLayout(caixa))->addWidget(g);
        MontarGradeCadastro(g, dao,
                            {{QStringLiteral("id_Relatorio"), QStringLiteral("Cód. Relatório")},
                             {QStringLiteral("rel_Desc"), QStringLiteral("Nome do Relatório")},
                             {ColunaAberto, QString()}});
        g->AjustarHeightEx(caixa, 87);
        // A single click only records the id_Relatorio of the DAO's current record; a double click
        // records it and also opens the report.
        connect(g, &QTableView::clicked, this, [this, dao](const QModelIndex &) { idSelecionado = dao->id_Relatorio; });
        connect(g, &QTableView::doubleClicked, this, [this, dao](const QModelIndex &) {
            idSelecionado = dao->id_Relatorio;
            Proteger([this] { AbrirRelatorio(); });
        });
        layoutLista->addWidget(caixa);
        pnl = caixa;
        grade = g;
    };
    painel(QStringLiteral("Relatórios Específicos da Campanha"), pnlCampanha, grdCampanha, DaoCampanha.get());
    painel(QStringLiteral("Relatórios Padrão"), pnlPadrao, grdPadrao, DaoPadrao.get());
    layoutLista->addStretch();
    auto *btnAbrir = new QPushButton(QStringLiteral("Abrir Relatório"), lista);
    layoutLista->addWidget(btnAbrir, 0, Qt::AlignLeft);
    connect(btnAbrir, &QPushButton::clicked, this, [this] { Proteger([this] { AbrirRelatorio(); }); });
    Paginas->addWidget(lista);

    auto *filtro = new QWidget(Paginas);
    auto *layoutFiltro = new QVBoxLayout(filtro);
    pnlRelatorio = new QWidget(filtro);
    // An empty layout is created here so that AbrirRelatorio can add the report's data panel
    // through pnlRelatorio->layout().
    new QVBoxLayout(pnlRelatorio);
    layoutFiltro->addWidget(pnlRelatorio, 1);
    auto *acoes = new QHBoxLayout;
    lblQtde = new QLabel(filtro);
    auto *btnExportar = new QPushButton(QStringLiteral("Exportar Dados"), filtro);
    auto *btnMais = new QPushButton(QStringLiteral("Mais Opções"), filtro);
    auto *btnVoltar = new QPushButton(QStringLiteral("Voltar"), filtro);
    acoes->addWidget(lblQtde);
    acoes->addStretch();
    acoes->addWidget(btnExportar);
    acoes->addWidget(btnMais);
    acoes->addWidget(btnVoltar);
    layoutFiltro->addLayout(acoes);
    Paginas->addWidget(filtro);
    // Exibido is null while the list page is shown, or once the displayed report is destroyed, so
    // both buttons check it first.
    connect(btnExportar, &QPushButton::clicked, this, [this] {
        if (Exibido)
            Exibido->doExportarDados();
    });
    connect(btnMais, &QPushButton::clicked, this, [this] {
        if (Exibido)
            Exibido->doMaisOpcoes();
    });
    connect(btnVoltar, &QPushButton::clicked, this, [this] { Proteger([this] { Voltar(); }); });
}

// The reports are created without a parent, so this screen deletes every one kept in Abertos.
TFItemMenuRelatoriosPersonalizados::~TFItemMenuRelatoriosPersonalizados() { qDeleteAll(Abertos); }

TFExibicaoRelatorio *TFItemMenuRelatoriosPersonalizados::getRelatorioExibido() const { return Exibido; }

QString TFItemMenuRelatoriosPersonalizados::getTextoQtde() const { return lblQtde->text(); }

void TFItemMenuRelatoriosPersonalizados::EntrarItemMenu(bool PrimeiroAcesso)
{
    TFItemMenu::EntrarItemMenu(PrimeiroAcesso);
    Proteger([this] { CarregarListas(); });
}

void TFItemMenuRelatoriosPersonalizados::SaiuItemMenu()
{
    // Both DAOs are closed after the base class leaves; CarregarListas reopens them on the next
    // entry.
    TFItemMenu::SaiuItemMenu();
    DaoCampanha->Close();
    DaoPadrao->Close();
}

void TFItemMenuRelatoriosPersonalizados::MarcarAbertos(TDaoRelatorio &dao)
{
    // Controls are disabled while the cursor walks every row, then the cursor goes back to the
    // first row before they are enabled again.
    dao.DisableControls();
    for (dao.First(); !dao.isEOF(); dao.Next())
        if (Abertos.contains(dao.id_Relatorio))
            dao.FieldByName(ColunaAberto).setValor(QStringLiteral("ABERTO"));
    dao.First();
    dao.EnableControls();
}

void TFItemMenuRelatoriosPersonalizados::CarregarListas()
{
    // Campaign reports are selected with boTrue and the logged campaign's id, standard reports
    // with boFalse and no campaign; both select active reports only.
    DaoCampanha->Selecionar(false, boTrue, QString::number(getIdCampanhaLogada()), TRegAtivo::atAtivo);
    DaoPadrao->Selecionar(false, boFalse, QString(), TRegAtivo::atAtivo);
    MarcarAbertos(*DaoCampanha);
    MarcarAbertos(*DaoPadrao);
    // A group whose query returned no reports is hidden.
    pnlCampanha->setVisible(DaoCampanha->RecordCount() > 0);
    pnlPadrao->setVisible(DaoPadrao->RecordCount() > 0);
}

void TFItemMenuRelatoriosPersonalizados::AbrirRelatorio()
{
    // With no report chosen (id 0) a message is shown and nothing opens.
    if (idSelecionado <= 0) {
        objPrompter().Informacao(QStringLiteral("Selecione um relatório."), QStringLiteral("Relatório"));
        return;
    }
    // QHash::value answers nullptr for an id not yet opened, which leads to creating the report.
    TFExibicaoRelatorio *relatorio = Abertos.value(idSelecionado);
    if (!relatorio) {
        relatorio = new TFExibicaoRelatorio(nullptr, idSelecionado);
        // A report whose AbrirLancamento is not accepted is deleted and never stored, so Abertos
        // holds only accepted reports.
        if (relatorio->AbrirLancamento(false) != QDialog::Accepted) {
            delete relatorio;
            return;
        }
        Abertos.insert(idSelecionado, relatorio);
        // The count label is updated only if this report is still the one displayed, since
        // generation can end while another report, or the list page, is on screen.
        relatorio->OnFimGeracaoRelatorio = [this, relatorio] {
            if (Exibido == relatorio)
                lblQtde->setText(TFExibicaoRelatorio::TextoQtde(relatorio->getQtdeRegistros()));
        };
    }
    Exibido = relatorio;
    // The data panel moves into page 1's layout and is shown again, because Voltar hid it when it
    // was handed back.
    pnlRelatorio->layout()->addWidget(relatorio->getPanelDados());
    relatorio->getPanelDados()->show();
    Paginas->setCurrentIndex(1);
    // Filter frames are distributed only after switching to page 1. The count label is then set
    // from the report's current total.
    relatorio->DistribuirFramesFiltros();
    lblQtde->setText(TFExibicaoRelatorio::TextoQtde(relatorio->getQtdeRegistros()));
}

void TFItemMenuRelatoriosPersonalizados::Voltar()
{
    // Each data panel is hidden and reparented to its own report, which leaves page 1 empty while
    // the reports keep their filters and results in Abertos.
    for (auto *relatorio : std::as_const(Abertos)) {
        QWidget *dados = relatorio->getPanelDados();
        dados->hide();
        dados->setParent(relatorio);
    }
    Exibido = nullptr;
    Paginas->setCurrentIndex(0);
    // The lists are reloaded so that reports opened since the last load show the "ABERTO" mark.
    CarregarListas();
}
