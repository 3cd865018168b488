/*
 * The operator's main window: a top bar with a status panel and action buttons, a softphone panel
 * on the left, and a tab widget holding the channel, search and worksheet pages. The first
 * constructor builds its own clock, softphone, PABX interface and operator console and wires them
 * together. The second builds only the widgets around a given clock and leaves the softphone and
 * the console to setSoftphone and setConsole. Every button action runs through Acionar, which
 * afterwards calls Atualizar so the status texts, colours, button states, pause menu and visible
 * pages are all read back from the console.
 */
#include "forms/FPrincipalOperacional.h"

#include "app/AcaoProtegida.h"
#include "app/ConsoleAdministrativo.h"
#include "app/Login.h"
#include "forms/FAutenticarUsuario.h"
#include "forms/FLancamentoNovaPlanilha.h"
#include "forms/FPlanilha.h"
#include "forms/FSoftPhone.h"
#include "softphone/SoftphoneSip.h"
#include "forms/PaginaPlanilha.h"
#include "frames/PesquisaOperacional.h"
#include "frames/SumarioOperacional.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <tuple>

// Montar points this at the window being built. The destructor clears it only while it still
// points at that window, so tearing down an older window leaves a newer one registered.
TFPrincipalOperacional *objFOperacional = nullptr;

namespace {

// The status panel's flash colour, and the colour of a pause past its maximum.
const QColor CorAviso(191, 205, 219);
const QColor CorAtraso(128, 0, 0);

// Checkable so Atualizar can show the console's pressed state on it; NoFocus keeps the button from
// taking keyboard focus when clicked.
QPushButton *novoBotao(const QString &texto, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setCheckable(true);
    b->setMinimumSize(96, 48);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A title over a stretch keeps the title at the top of the page; the channel pages are built with
// an empty title.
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

TFPrincipalOperacional::TFPrincipalOperacional(QWidget *parent)
    : QMainWindow(parent), FRelogioProprio(std::make_unique<TRelogioQt>())
{
    // Order matters. Montar must run before Ligar, which needs FPagPlanilha. Ligar fills the
    // environment's softphone callbacks before the environment reaches the console. Iniciar runs
    // only after setConsole has given the console this window as its view.
    Montar(*FRelogioProprio);
    TAmbienteConsole ambiente = TAmbienteConsole::Padrao();
    // Without a login, the version falls back to the application's own version.
    ambiente.Versao = objLogin ? objLogin->getVersao() : QApplication::applicationVersion();
    // Leaving the program before its event loop runs: the quit waits in the queue.
    ambiente.EncerrarAplicacao = [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); };
    Ligar(ambiente);
    FSoftphoneProprio = std::make_unique<TSoftphoneSip>(TSoftphoneSip::ArquivoSaidaConfigurado());
    setSoftphone(FSoftphoneProprio->getSoftphone(), FSoftphoneProprio->getAudio());
    oInterfacePabx = new TInterfacePabx(this);
    // Without a login, both the user id and the campaign id are 0.
    const qint64 idUsuario = objLogin ? objLogin->getDaoUsuario()->id_Usuario : 0;
    const qint64 idCampanha = objLogin ? objLogin->getDaoUsuarioCampanha()->id_Campanha : 0;
    FConsoleProprio = std::make_unique<TConsoleOperador>(idUsuario, idCampanha, *oInterfacePabx, *FRelogioProprio,
                                                         ambiente);
    setConsole(FConsoleProprio.get());
    Console->Iniciar();
}

// FRelogioProprio stays empty here and no softphone or console is made. The caller's clock is
// handed by address to the worksheet page, so it must outlive the window.
TFPrincipalOperacional::TFPrincipalOperacional(TRelogio &Relogio, QWidget *parent) : QMainWindow(parent)
{
    Montar(Relogio);
}

TFPrincipalOperacional::~TFPrincipalOperacional()
{
    // A console the window does not own is told to drop its view, so it stops calling back into a
    // destroyed window; an owned console is destroyed just below.
    if (Console && Console != FConsoleProprio.get())
        Console->setVisao(nullptr);
    Console = nullptr;
    FConsoleProprio.reset();
    // The softphone's screen goes before the softphone it shows.
    delete FFormSoftphone;
    FFormSoftphone = nullptr;
    FSoftphone = nullptr;
    if (objFOperacional == this)
        objFOperacional = nullptr;
}

void TFPrincipalOperacional::Montar(TRelogio &Relogio)
{
    objFOperacional = this;
    setWindowTitle(TConsoleAdministrativo::getCaptionJanela());

    CriarBarraSuperior();
    CriarPaginas(Relogio);
    // Montar adds one stretched label to the status bar for each text the administrative console
    // supplies.
    for (const QString &texto : TConsoleAdministrativo::getTextosStatus())
        statusBar()->addWidget(new QLabel(texto, statusBar()), 1);
    resize(1200, 700);
}

void TFPrincipalOperacional::Ligar(TAmbienteConsole &Ambiente)
{
    FPagPlanilha->Ligar(Ambiente);
    // The console may outlive the window.
    const QPointer<TFPrincipalOperacional> janela(this);
    Ambiente.RegistrarSoftphone = [janela](const TDadosConexaoSoftphone &Dados) {
        // Registration also needs a softphone, which the test constructor may never set.
        if (!janela || !janela->FSoftphone)
            return;
        janela->FSoftphone->setDadosConexao(Dados);
        janela->FSoftphone->RegistrarUsuario();
    };
    Ambiente.DesregistrarSoftphone = [janela] {
        if (janela && janela->FSoftphone)
            janela->FSoftphone->DesfazerRegistro();
    };
}

void TFPrincipalOperacional::setSoftphone(TSoftphone &Softphone, TAudioSip &Audio)
{
    // setSoftphone may be called more than once, so the previous softphone screen is deleted
    // before the new one is built.
    delete FFormSoftphone;
    FSoftphone = &Softphone;
    // The failure may be raised inside the console's own handlers (an
    // unregistration while registering): the connection closes after them.
    Softphone.OnFalhaRegistrando = [this] {
        // Giving the window as the timer's context means the deferred call is dropped if the
        // window is destroyed first; Console is checked again when the call finally runs.
        QTimer::singleShot(0, this, [this] {
            if (Console)
                Console->AoFalharRegistroSoftphone();
        });
    };
    Softphone.OnNaoRegistrado = nullptr;
    FFormSoftphone = new TFSoftPhone(Softphone, Audio, pnlSoftphone);
    FFormSoftphone->setObjectName(QStringLiteral("FSoftPhone"));
    // Settings open only after a modal supervisor authentication is accepted. The campaign comes
    // from the console's connection, or 0 when there is no console.
    FFormSoftphone->PodeAbrirConfiguracoes = [this] {
        const qint64 idCampanha = Console ? Console->getDadosConexao().idCampanha : 0;
        TFAutenticarUsuario dialogo({TTipoAutenticacao::autSupervisor}, idCampanha, this);
        dialogo.setWindowTitle(QStringLiteral("Abrir Configurações Softphone"));
        return dialogo.exec() == QDialog::Accepted;
    };
    pnlSoftphone->layout()->addWidget(FFormSoftphone);
    FFormSoftphone->show();
}

void TFPrincipalOperacional::setConsole(TConsoleOperador *Console)
{
    this->Console = Console;
    // A null console leaves the existing summary and search frames in place. Both frames read
    // through the console's connection, so they are built before setVisao.
    if (Console) {
        CriarSumario();
        CriarPesquisa();
        Console->setVisao(this);
    }
}

// The summary of the console's operator, in the login's campaign, reading
// through the console's connection.
void TFPrincipalOperacional::CriarSumario()
{
    const TRecDadosConexaoTelefonia dados = Console->getDadosConexao();
    // A summary for the same user is kept as it is; a different user gets a new summary in place
    // of the old one.
    if (FSumarioOperacional && FSumarioOperacional->getIdUsuario() == dados.idUsuario)
        return;
    delete FSumarioOperacional;
    // The login's campaign wins over the one in the console's connection.
    const qint64 idCampanha = objLogin ? objLogin->getDaoUsuarioCampanha()->id_Campanha : dados.idCampanha;
    FSumarioOperacional = new TFSumarioOperacional(dados.idUsuario, idCampanha, Console->getConexao(), tabCanalLigacao);
    FSumarioOperacional->setObjectName(QStringLiteral("FSumarioOperacional"));
    tabCanalLigacao->layout()->addWidget(FSumarioOperacional);
    // The window may already be on screen.
    FSumarioOperacional->show();
}

// The searches of the login's campaign; the lead chosen opens by hand from
// the search, and "Voltar" frees the operator.
void TFPrincipalOperacional::CriarPesquisa()
{
    // The search is built only once, so it keeps the connection of the first console it was given.
    if (FPesquisaOperacional)
        return;
    const qint64 idCampanha = objLogin ? objLogin->getDaoUsuarioCampanha()->id_Campanha
                                       : Console->getDadosConexao().idCampanha;
    FPesquisaOperacional = new TFPesquisaOperacional(idCampanha, Console->getConexao(), tabPesquisa);
    FPesquisaOperacional->setObjectName(QStringLiteral("FPesquisaOperacional"));
    FPesquisaOperacional->OnAbrirPlanilha = [this](qint64 idPlanilha) {
        Acionar(QStringLiteral("Abrir Lead"), [this, idPlanilha] {
            Console->doAbrirPlanilha(idPlanilha, 0, TOrigemExibicaoPlan::oepPesquisa, TRegTipoDiscagem::tdManual, {});
        });
    };
    FPesquisaOperacional->OnVoltarLivre = [this] { Acionar(QStringLiteral("Voltar"), [this] { Console->doVoltarLivre(); }); };
    tabPesquisa->layout()->addWidget(FPesquisaOperacional);
    FPesquisaOperacional->show();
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
    // The status text uses 14pt bold; the same font, reduced to 11pt, is then used for the time.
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
    // Sair is not checkable, and Atualizar only sets whether it is enabled.
    btnSair = new QPushButton(QStringLiteral("Sair"), barra);
    btnSair->setMinimumSize(96, 48);
    // The object names let findChild locate each button.
    for (const auto &[botao, nome] : {std::pair{btnLogarPreditivo, "btnLogarPreditivo"},
                                      std::pair{btnLogarManual, "btnLogarManual"}, std::pair{btnPausar, "btnPausar"},
                                      std::pair{btnPesquisar, "btnPesquisar"}, std::pair{btnNovaPlan, "btnNovaPlan"},
                                      std::pair{btnSair, "btnSair"}})
        botao->setObjectName(QLatin1String(nome));
    for (QPushButton *b : {btnLogarPreditivo, btnLogarManual, btnPausar, btnPesquisar, btnNovaPlan})
        layout->addWidget(b);
    layout->addStretch(1);
    layout->addWidget(btnSair);
    setMenuWidget(barra);

    // The menu stays empty until AtualizarMenuPausas fills it from the console.
    popPausas = new QMenu(this);
    // The buttons follow the PABX, not the click: each click is undone by the next refresh.
    connect(btnLogarPreditivo, &QPushButton::clicked, this, [this] {
        Acionar(QStringLiteral("Logar"), [this] { Console->btnLogarClick(Console->getBotoes().TagPreditivo); });
    });
    connect(btnLogarManual, &QPushButton::clicked, this, [this] {
        Acionar(QStringLiteral("Logar"), [this] { Console->btnLogarClick(Console->getBotoes().TagManual); });
    });
    // Pausar goes through btnPausarClick, because the click may need to open the pause menu.
    connect(btnPausar, &QPushButton::clicked, this, &TFPrincipalOperacional::btnPausarClick);
    connect(btnPesquisar, &QPushButton::clicked, this,
            [this] { Acionar(QStringLiteral("Pesquisar"), [this] { Console->btnPesquisarClick(); }); });
    connect(btnNovaPlan, &QPushButton::clicked, this,
            [this] { Acionar(QStringLiteral("Novo Lead"), [this] { Console->btnNovaPlanClick(); }); });
    // Closing passes through closeEvent, where the console can refuse.
    connect(btnSair, &QPushButton::clicked, this, &QWidget::close);
}

void TFPrincipalOperacional::CriarPaginas(TRelogio &Relogio)
{
    auto *central = new QWidget(this);
    auto *layout = new QHBoxLayout(central);
    // The softphone's panel grows with the softphone's side panels.
    pnlSoftphone = new QFrame(central);
    pnlSoftphone->setObjectName(QStringLiteral("pnlSoftphone"));
    pnlSoftphone->setFrameShape(QFrame::StyledPanel);
    pnlSoftphone->setMinimumWidth(220);
    pnlSoftphone->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    pnlSoftphone->setStyleSheet(QStringLiteral("QFrame#pnlSoftphone { background: white; }"));
    auto *laySoftphone = new QVBoxLayout(pnlSoftphone);
    laySoftphone->setContentsMargins(0, 0, 0, 0);
    laySoftphone->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    layout->addWidget(pnlSoftphone);

    pgcCanais = new QTabWidget(central);
    pgcCanais->setObjectName(QStringLiteral("pgcCanais"));
    tabCanalLigacao = new QWidget(pgcCanais);
    // The layout is attached to the page as its parent. CriarSumario adds to
    // tabCanalLigacao->layout() and CriarPesquisa to tabPesquisa->layout(), so both layouts must
    // exist first.
    new QVBoxLayout(tabCanalLigacao);
    tabCanalWhatsapp = novaPagina({}, pgcCanais);
    tabCanalWebChat = novaPagina({}, pgcCanais);
    tabCanalCaixaEntrada = novaPagina({}, pgcCanais);
    tabPesquisa = new QWidget(pgcCanais);
    new QVBoxLayout(tabPesquisa);
    tabPlanilha = new QWidget(pgcCanais);
    auto *layPlanilha = new QVBoxLayout(tabPlanilha);
    layPlanilha->setContentsMargins(0, 0, 0, 0);
    for (const auto &[pagina, nome, titulo] :
         {std::tuple{tabCanalLigacao, "tabCanalLigacao", "Resumo dos Atendimentos"},
          std::tuple{tabCanalWhatsapp, "tabCanalWhatsapp", "WhatsApp"},
          std::tuple{tabCanalWebChat, "tabCanalWebChat", "Web Chat"},
          std::tuple{tabCanalCaixaEntrada, "tabCanalCaixaEntrada", "Caixa Entrada"},
          std::tuple{tabPesquisa, "tabPesquisa", "Pesquisa"}, std::tuple{tabPlanilha, "tabPlanilha", "Planilha"}}) {
        pagina->setObjectName(QLatin1String(nome));
        // Every page but the summary waits for the console to show it.
        pgcCanais->setTabVisible(pgcCanais->addTab(pagina, QString::fromUtf8(titulo)), pagina == tabCanalLigacao);
    }
    // The worksheet page gets the tab widget, its own page and the search page, together with the
    // clock.
    FPagPlanilha = std::make_unique<TPaginaPlanilha>(pgcCanais, tabPlanilha, tabPesquisa, &Relogio);
    layout->addWidget(pgcCanais, 1);
    setCentralWidget(central);
}

void TFPrincipalOperacional::Atualizar()
{
    // Without a console, the window keeps whatever it last showed.
    if (!Console)
        return;
    // The pages are settled before the worksheet page follows the agent.
    AtualizarPaginas();
    FPagPlanilha->AcompanharAgente();
    lblStatus->setText(Console->getTextoStatus());
    lblTempoStatus->setText(Console->getTextoTempo());
    // A pause past its maximum turns both status labels dark red; otherwise they use the window's
    // normal text colour.
    const QColor texto = Console->isTempoAtrasado() ? CorAtraso : palette().color(QPalette::WindowText);
    for (QLabel *l : {lblStatus, lblTempoStatus}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, texto);
        l->setPalette(p);
    }
    QPalette fundo = pnlStatus->palette();
    // The panel's background alternates between the flash colour and the normal colour as the
    // console's isPiscando value changes between refreshes.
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
    // Atualizar calls this on every refresh, so the menu is rebuilt only when the console's list
    // has changed. Each action captures its pause id by value.
    if (itens == FMenuExibido)
        return;
    FMenuExibido = itens;
    popPausas->clear();
    for (const TItemMenuPausa &item : itens) {
        const qint64 id = item.idPausaCampanha;
        popPausas->addAction(item.psa_Desc, this,
                             [this, id] { Acionar(QStringLiteral("Pausar"), [this, id] { Console->doPausar(id); }); });
    }
}

void TFPrincipalOperacional::btnPausarClick()
{
    bool exibirMenu = false;
    // The menu opens only when the console's click returned true. Acionar has already refreshed
    // the window by then, so the menu shows the current pauses.
    Acionar(QStringLiteral("Pausar"), [&] { exibirMenu = Console->btnPausarClick(); });
    if (exibirMenu)
        popPausas->popup(QCursor::pos());
}

void TFPrincipalOperacional::Acionar(const QString &Titulo, const std::function<void()> &Acao)
{
    ExecutarProtegido(Titulo, Acao);
    // The window is refreshed after every action, which is how the buttons get back the state the
    // console wants.
    Atualizar();
}

// The pages follow the console: the shown ones are made visible first, the
// active one is kept while it stays shown (else the preferred page, else the
// first shown of worksheet, search, summary, WhatsApp, Web Chat and inbox),
// and only then are the others hidden.
void TFPrincipalOperacional::AtualizarPaginas(QWidget *Preferida)
{
    const TPaginasConsole p = Console->getPaginas();
    const QList<QPair<QWidget *, bool>> paginas{{tabPlanilha, p.Planilha},       {tabPesquisa, p.Pesquisa},
                                               {tabCanalLigacao, p.Resumo},     {tabCanalWhatsapp, p.WhatsApp},
                                               {tabCanalWebChat, p.WebChat},    {tabCanalCaixaEntrada, p.CaixaEntrada}};
    const auto exibida = [&](QWidget *pagina) {
        for (const auto &[w, visivel] : paginas)
            if (w == pagina)
                return visivel;
        return false;
    };
    for (const auto &[pagina, visivel] : paginas)
        if (visivel)
            pgcCanais->setTabVisible(pgcCanais->indexOf(pagina), true);
    // Example: the current tab is the worksheet and the console now shows only search and summary,
    // with no preferred page. ativa starts as tabPlanilha, which is not shown. The loop then stops
    // at tabPesquisa, the first shown page in list order.
    QWidget *ativa = Preferida && exibida(Preferida) ? Preferida : pgcCanais->currentWidget();
    for (auto it = paginas.cbegin(); !exibida(ativa) && it != paginas.cend(); ++it)
        ativa = it->first;
    // If the console shows no page at all, the current tab is left unchanged.
    if (exibida(ativa))
        pgcCanais->setCurrentWidget(ativa);
    for (const auto &[pagina, visivel] : paginas)
        if (!visivel)
            pgcCanais->setTabVisible(pgcCanais->indexOf(pagina), false);
}

void TFPrincipalOperacional::ExibirResumo()
{
    // Passing the summary page makes it the active tab whenever the console shows it.
    AtualizarPaginas(tabCanalLigacao);
}

void TFPrincipalOperacional::AbrirPesquisa()
{
    AtualizarPaginas(tabPesquisa);
    if (FPesquisaOperacional)
        FPesquisaOperacional->CarregarPesquisas();
}

void TFPrincipalOperacional::VoltarPesquisa(bool ReutilizarFiltro)
{
    AtualizarPaginas(tabPesquisa);
    if (!FPesquisaOperacional)
        return;
    // true refreshes the open search with its current filter; false reloads the list of searches.
    if (ReutilizarFiltro)
        FPesquisaOperacional->AtualizarPesquisaAberta();
    else
        FPesquisaOperacional->CarregarPesquisas();
}

void TFPrincipalOperacional::AtualizarUltimasTabulacoes()
{
    if (FSumarioOperacional)
        FSumarioOperacional->AtualizarUltimasTabulacoes();
}

void TFPrincipalOperacional::AbrirNovoLead()
{
    // The new lead's context is built with id 0 and the new-worksheet origin. The modal dialog's
    // result is passed straight back to the console.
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
    // The close is refused when the console's doFechar returns false; without a console, the
    // window always closes.
    if (Console && !Console->doFechar()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}
