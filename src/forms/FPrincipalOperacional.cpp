#include "forms/FPrincipalOperacional.h"

#include "app/ConsoleAdministrativo.h"
#include "app/Login.h"
#include "forms/FLancamentoNovaPlanilha.h"
#include "forms/FPlanilha.h"
#include "forms/PaginaPlanilha.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

TFPrincipalOperacional *objFOperacional = nullptr;

namespace {

// The status panel's flash colour, and the colour of a pause past its maximum.
const QColor CorAviso(191, 205, 219);
const QColor CorAtraso(128, 0, 0);

QPushButton *novoBotao(const QString &texto, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setCheckable(true);
    b->setMinimumSize(96, 48);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QWidget *novaPagina(const QString &titulo, QWidget *pai)
{
    auto *pagina = new QWidget(pai);
    auto *layout = new QVBoxLayout(pagina);
    auto *rotulo = new QLabel(titulo, pagina);
    rotulo->setStyleSheet(QStringLiteral("font-weight: bold;"));
    layout->addWidget(rotulo);
    layout->addStretch(1);
    return pagina;
}

} // namespace

TFPrincipalOperacional::TFPrincipalOperacional(QWidget *parent) : QMainWindow(parent)
{
    objFOperacional = this;
    setWindowTitle(TConsoleAdministrativo::getCaptionJanela());

    CriarBarraSuperior();
    CriarPaginas();
    for (const QString &texto : TConsoleAdministrativo::getTextosStatus())
        statusBar()->addWidget(new QLabel(texto, statusBar()), 1);
    resize(1200, 700);

    TAmbienteConsole ambiente = TAmbienteConsole::Padrao();
    ambiente.Versao = objLogin ? objLogin->getVersao() : QApplication::applicationVersion();
    // Leaving the program before its event loop runs: the quit waits in the queue.
    ambiente.EncerrarAplicacao = [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); };
    FPagPlanilha->Ligar(ambiente);
    oInterfacePabx = new TInterfacePabx(this);
    const qint64 idUsuario = objLogin ? objLogin->getDaoUsuario()->id_Usuario : 0;
    const qint64 idCampanha = objLogin ? objLogin->getDaoUsuarioCampanha()->id_Campanha : 0;
    Console = std::make_unique<TConsoleOperador>(idUsuario, idCampanha, *oInterfacePabx, Relogio, ambiente);
    Console->setVisao(this);
    Console->Iniciar();
}

TFPrincipalOperacional::~TFPrincipalOperacional()
{
    Console.reset();
    if (objFOperacional == this)
        objFOperacional = nullptr;
}

void TFPrincipalOperacional::CriarBarraSuperior()
{
    auto *barra = new QWidget(this);
    auto *layout = new QHBoxLayout(barra);

    pnlStatus = new QFrame(barra);
    pnlStatus->setFrameShape(QFrame::StyledPanel);
    pnlStatus->setAutoFillBackground(true);
    pnlStatus->setMinimumWidth(260);
    auto *status = new QVBoxLayout(pnlStatus);
    QFont fonte(QStringLiteral("Arial"), 14, QFont::Bold);
    lblStatus = new QLabel(pnlStatus);
    lblStatus->setFont(fonte);
    lblStatus->setAlignment(Qt::AlignCenter);
    fonte.setPointSize(11);
    lblTempoStatus = new QLabel(pnlStatus);
    lblTempoStatus->setFont(fonte);
    lblTempoStatus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    status->addWidget(lblStatus);
    status->addWidget(lblTempoStatus);
    layout->addWidget(pnlStatus);

    btnLogarPreditivo = novoBotao(QStringLiteral("Preditivo"), barra);
    btnLogarManual = novoBotao(QStringLiteral("Manual"), barra);
    btnPausar = novoBotao(QStringLiteral("Pausar"), barra);
    btnPesquisar = novoBotao(QStringLiteral("Pesquisar"), barra);
    btnNovaPlan = novoBotao(QStringLiteral("Novo Lead"), barra);
    btnSair = new QPushButton(QStringLiteral("Sair"), barra);
    btnSair->setMinimumSize(96, 48);
    for (QPushButton *b : {btnLogarPreditivo, btnLogarManual, btnPausar, btnPesquisar, btnNovaPlan})
        layout->addWidget(b);
    layout->addStretch(1);
    layout->addWidget(btnSair);
    setMenuWidget(barra);

    popPausas = new QMenu(this);
    // The buttons follow the PABX, not the click: each click is undone by the next refresh.
    connect(btnLogarPreditivo, &QPushButton::clicked, this, [this] {
        Console->btnLogarClick(Console->getBotoes().TagPreditivo);
        Atualizar();
    });
    connect(btnLogarManual, &QPushButton::clicked, this, [this] {
        Console->btnLogarClick(Console->getBotoes().TagManual);
        Atualizar();
    });
    connect(btnPausar, &QPushButton::clicked, this, &TFPrincipalOperacional::btnPausarClick);
    connect(btnPesquisar, &QPushButton::clicked, this, [this] {
        Console->btnPesquisarClick();
        Atualizar();
    });
    connect(btnNovaPlan, &QPushButton::clicked, this, [this] {
        Console->btnNovaPlanClick();
        Atualizar();
    });
    connect(btnSair, &QPushButton::clicked, this, &QWidget::close);
}

void TFPrincipalOperacional::CriarPaginas()
{
    auto *central = new QWidget(this);
    auto *layout = new QHBoxLayout(central);
    auto *pnlSoftphone = new QFrame(central);
    pnlSoftphone->setFrameShape(QFrame::StyledPanel);
    pnlSoftphone->setFixedWidth(220);
    pnlSoftphone->setStyleSheet(QStringLiteral("background: white;"));
    layout->addWidget(pnlSoftphone);

    pgcCanais = new QTabWidget(central);
    tabCanalLigacao = novaPagina(QStringLiteral("Últimas Tabulações"), pgcCanais);
    pgcCanais->addTab(tabCanalLigacao, QStringLiteral("Resumo dos Atendimentos"));
    pgcCanais->addTab(novaPagina({}, pgcCanais), QStringLiteral("WhatsApp"));
    pgcCanais->addTab(novaPagina({}, pgcCanais), QStringLiteral("Web Chat"));
    pgcCanais->addTab(novaPagina({}, pgcCanais), QStringLiteral("Caixa Entrada"));
    tabPesquisa = novaPagina({}, pgcCanais);
    tabPlanilha = new QWidget(pgcCanais);
    auto *layPlanilha = new QVBoxLayout(tabPlanilha);
    layPlanilha->setContentsMargins(0, 0, 0, 0);
    pgcCanais->setTabVisible(pgcCanais->addTab(tabPesquisa, QStringLiteral("Pesquisa")), false);
    pgcCanais->setTabVisible(pgcCanais->addTab(tabPlanilha, QStringLiteral("Planilha")), false);
    FPagPlanilha = std::make_unique<TPaginaPlanilha>(pgcCanais, tabPlanilha, tabPesquisa);
    connect(pgcCanais, &QTabWidget::currentChanged, this,
            [this](int) { Console->setResumoVisivel(pgcCanais->currentWidget() == tabCanalLigacao); });
    layout->addWidget(pgcCanais, 1);
    setCentralWidget(central);
}

void TFPrincipalOperacional::Atualizar()
{
    if (!Console)
        return;
    FPagPlanilha->AcompanharAgente();
    lblStatus->setText(Console->getTextoStatus());
    lblTempoStatus->setText(Console->getTextoTempo());
    const QColor texto = Console->isTempoAtrasado() ? CorAtraso : palette().color(QPalette::WindowText);
    for (QLabel *l : {lblStatus, lblTempoStatus}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, texto);
        l->setPalette(p);
    }
    QPalette fundo = pnlStatus->palette();
    fundo.setColor(QPalette::Window, Console->isPiscando() ? CorAviso : palette().color(QPalette::Window));
    pnlStatus->setPalette(fundo);

    const TBotoesConsole &b = Console->getBotoes();
    AtualizarBotao(btnLogarPreditivo, b.Preditivo);
    AtualizarBotao(btnLogarManual, b.Manual);
    AtualizarBotao(btnPausar, b.Pausar);
    AtualizarBotao(btnPesquisar, b.Pesquisar);
    AtualizarBotao(btnNovaPlan, b.NovaPlan);
    btnSair->setEnabled(b.Sair.Habilitado);
    AtualizarMenuPausas();
}

void TFPrincipalOperacional::AtualizarBotao(QPushButton *botao, const TEstadoBotao &estado)
{
    botao->setEnabled(estado.Habilitado);
    botao->setChecked(estado.Pressionado);
}

void TFPrincipalOperacional::AtualizarMenuPausas()
{
    const QList<TItemMenuPausa> itens = Console->getMenuPausas();
    if (itens == FMenuExibido)
        return;
    FMenuExibido = itens;
    popPausas->clear();
    for (const TItemMenuPausa &item : itens) {
        const qint64 id = item.idPausaCampanha;
        popPausas->addAction(item.psa_Desc, this, [this, id] { Console->doPausar(id); });
    }
}

void TFPrincipalOperacional::btnPausarClick()
{
    const bool exibirMenu = Console->btnPausarClick();
    Atualizar();
    if (exibirMenu)
        popPausas->popup(QCursor::pos());
}

void TFPrincipalOperacional::ExibirResumo()
{
    pgcCanais->setTabVisible(pgcCanais->indexOf(tabPesquisa), false);
    pgcCanais->setTabVisible(pgcCanais->indexOf(tabPlanilha), false);
    pgcCanais->setCurrentWidget(tabCanalLigacao);
}

void TFPrincipalOperacional::AbrirPesquisa()
{
    pgcCanais->setTabVisible(pgcCanais->indexOf(tabPesquisa), true);
    pgcCanais->setCurrentWidget(tabPesquisa);
}

void TFPrincipalOperacional::AbrirNovoLead()
{
    const TContextoPlanilha contexto = Console->getContextoPlanilha(0, TOrigemExibicaoPlan::oepNovaPlan,
                                                                    Console->getDadosConexao().idTipoDiscagem);
    Console->doConcluirNovoLead(TFLancamentoNovaPlanilha::Executar(contexto, this));
}

TFPlanilha *TFPrincipalOperacional::getPlanilha() const
{
    return FPagPlanilha->getPlanilha();
}

void TFPrincipalOperacional::closeEvent(QCloseEvent *event)
{
    if (Console && !Console->doFechar()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}
