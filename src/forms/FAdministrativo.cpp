/*
 * Drives the administration main window over a TConsoleAdministrativo that holds the chosen mode,
 * the menu tree and the created screens. Mode buttons and tree clicks pass through Proteger into
 * the console. MostrarArvore rebuilds the tree from the console's flat list, and opened screens
 * become pages of PageControlItens. One timer opens the work area once after construction, and
 * another asks the console every second to discard idle screens. Logout disables the window, shows
 * the login, then either closes or refreshes titles, status and tree.
 */
#include "forms/FAdministrativo.h"

#include "app/AcaoProtegida.h"
#include "forms/FItemMenu.h"
#include "forms/FLogin.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Set by the constructor and cleared by the destructor only when it still points to that window.
TFAdministrativo *FAdministrativo = nullptr;

namespace {
QToolButton *botao(const QString &texto, const QString &dica, QWidget *pai)
{
    auto *b = new QToolButton(pai);
    b->setText(texto);
    b->setToolTip(dica);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setMinimumHeight(32);
    return b;
}
} // namespace

// The default factory reads PageControlItens when it runs, not when the lambda is made; that
// member is assigned further down in this constructor.
TFAdministrativo::TFAdministrativo(QWidget *parent, TFonteConsole *FonteTeste)
    : QMainWindow(parent),
      Console(FonteTeste ? *FonteTeste : TFonteConsole::Padrao([this](const TRecItemMenu &item) -> TConsoleItemMenu * {
          return TFItemMenu::CriarTela(PageControlItens, item);
      }))
{
    FAdministrativo = this;
    RegistrarTelasItemMenu();

    auto *esquerda = new QWidget(this);
    btnAreaTrabalho = botao(QStringLiteral("Área Trab."), QStringLiteral("Área de Trabalho"), esquerda);
    btnConfiguracoesGerais = botao(QStringLiteral("Config"), QStringLiteral("Configurações Gerais"), esquerda);
    btnImportacao = botao(QStringLiteral("Import."), QStringLiteral("Importação de Planilhas"), esquerda);
    btnLogout = botao(QStringLiteral("Logout"), QStringLiteral("Logout / Trocar de Campanha"), esquerda);
    grpModos = new QButtonGroup(this);
    grpModos->setExclusive(true);
    // Button ids are the TSelecaoMenuPrincipal values, so idClicked hands back the mode and
    // button(mode) finds its button; logout stays outside the exclusive group.
    for (auto [b, modo] : {std::pair{btnAreaTrabalho, menuAreaTrabalho}, std::pair{btnConfiguracoesGerais, menuConfigGeral},
                           std::pair{btnImportacao, menuImportacao}}) {
        b->setCheckable(true);
        grpModos->addButton(b, modo);
    }
    connect(grpModos, &QButtonGroup::idClicked, this, [this](int modo) {
        // Afterwards the button of the mode the console actually kept is checked, so a failed
        // switch puts the previous button back.
        Proteger([&] { setSelecaoMenuPrincipal(static_cast<TSelecaoMenuPrincipal>(modo)); });
        // A mode whose tree could not be read is not chosen.
        if (QAbstractButton *b = grpModos->button(Console.getSelecaoMenuPrincipal()))
            b->setChecked(true);
    });
    connect(btnLogout, &QToolButton::clicked, this, [this] {
        // doLogout disables the window first, so a failure inside it must enable the window again
        // here.
        if (!Proteger([this] { doLogout(); }))
            setHabilitado(true);
    });

    lblTituloSelecao = new QLabel(QStringLiteral("Nenhum"), esquerda);
    QFont negrito = lblTituloSelecao->font();
    negrito.setBold(true);
    lblTituloSelecao->setFont(negrito);
    trvItens = new QTreeWidget(esquerda);
    trvItens->setHeaderHidden(true);
    trvItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    trvItens->setContextMenuPolicy(Qt::PreventContextMenu);
    connect(trvItens, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *no) { Proteger([&] { doAbrirItemMenu(no); }); });

    auto *botoesModo = new QHBoxLayout;
    botoesModo->addWidget(btnAreaTrabalho);
    botoesModo->addWidget(btnConfiguracoesGerais);
    botoesModo->addWidget(btnImportacao);
    auto *layoutEsquerda = new QVBoxLayout(esquerda);
    layoutEsquerda->addLayout(botoesModo);
    layoutEsquerda->addWidget(lblTituloSelecao);
    layoutEsquerda->addWidget(trvItens, 1);
    layoutEsquerda->addWidget(btnLogout);
    esquerda->setFixedWidth(300);

    PageControlItens = new QStackedWidget(this);
    pgVazia = new QWidget(PageControlItens);
    PageControlItens->addWidget(pgVazia);

    auto *central = new QWidget(this);
    auto *layout = new QHBoxLayout(central);
    layout->addWidget(esquerda);
    layout->addWidget(PageControlItens, 1);
    setCentralWidget(central);

    // The four panels share the status bar equally; AtualizarInfos fills them.
    for (QLabel *&painel : StatusPaineis) {
        painel = new QLabel(statusBar());
        statusBar()->addWidget(painel, 1);
    }

    tmrCarregarMenuInicial = new QTimer(this);
    tmrCarregarMenuInicial->setInterval(100);
    // The timer stops on its first tick, so the work area is chosen only once, 100 ms after the
    // constructor starts it.
    connect(tmrCarregarMenuInicial, &QTimer::timeout, this, [this] {
        tmrCarregarMenuInicial->stop();
        Proteger([this] { setSelecaoMenuPrincipal(menuAreaTrabalho); });
    });
    tmrDestruirItensMenus = new QTimer(this);
    tmrDestruirItensMenus->setInterval(1000);
    connect(tmrDestruirItensMenus, &QTimer::timeout, this, &TFAdministrativo::DescartarItensOciosos);

    // Without a login window the login counts as refused.
    MostrarLogin = [] { return objFLogin && objFLogin->exec() == QDialog::Accepted; };
    AtualizarInfos();
    resize(1200, 700);
    tmrCarregarMenuInicial->start();
    tmrDestruirItensMenus->start();
}

TFAdministrativo::~TFAdministrativo()
{
    // The destructor body runs before the members and child widgets are destroyed, so the console
    // destroys its screens while the pages still exist.
    Console.DestruirItensCriados();
    if (FAdministrativo == this)
        FAdministrativo = nullptr;
}

void TFAdministrativo::setSelecaoMenuPrincipal(TSelecaoMenuPrincipal Selecao)
{
    // The tree is rebuilt only when the console accepts the mode.
    if (Console.setSelecaoMenuPrincipal(Selecao))
        MostrarArvore();
}

void TFAdministrativo::MostrarArvore()
{
    const TSelecaoMenuPrincipal selecao = Console.getSelecaoMenuPrincipal();
    if (QAbstractButton *b = grpModos->button(selecao))
        b->setChecked(true);
    lblTituloSelecao->setText(TConsoleMenu::getTituloSelecao(selecao));
    trvItens->clear();
    QList<QTreeWidgetItem *> nos;
    for (const TRecItemMenu &rec : Console.getListaItensMenu()) {
        // Pai is the index of an earlier record or negative for a root, and nos holds the items by
        // record index. Example: A(-1), B(0), C(1) gives A at the top, B under A, C under B. A
        // parent must come before its children in the list.
        auto *no = rec.Pai < 0 ? new QTreeWidgetItem(trvItens) : new QTreeWidgetItem(nos[rec.Pai]);
        no->setText(0, rec.Texto);
        // The item's number is stored here and read back by doAbrirItemMenu.
        no->setData(0, Qt::UserRole, rec.ItemMenu);
        nos.append(no);
    }
    trvItens->expandAll();
}

void TFAdministrativo::doAbrirItemMenu(QTreeWidgetItem *TreeNode)
{
    if (!TreeNode)
        return;
    // The console gets the chosen entry together with the screen now shown.
    TConsoleItemMenu *tela = Console.doAbrirItemMenu(TreeNode->data(0, Qt::UserRole).toInt(), getItemMenuAtual());
    auto *pagina = dynamic_cast<TFItemMenu *>(tela);
    // A null result or one that is not a TFItemMenu leaves the pages as they are.
    if (!pagina)
        return;
    // A screen is added as a page only once; opening it again just brings it forward.
    if (PageControlItens->indexOf(pagina) < 0)
        PageControlItens->addWidget(pagina);
    PageControlItens->setCurrentWidget(pagina);
}

bool TFAdministrativo::Proteger(const std::function<void()> &acao)
{
    return ExecutarProtegido(QCoreApplication::applicationName(), acao);
}

TFItemMenu *TFAdministrativo::getItemMenuCriado(QWidget *tabSheet) const
{
    auto *item = dynamic_cast<TFItemMenu *>(tabSheet);
    // Pages that are not among the console's created screens, such as pgVazia, give nullptr.
    return item && Console.getItensCriados().Contem(item) ? item : nullptr;
}

TFItemMenu *TFAdministrativo::getItemMenuAtual() const { return getItemMenuCriado(PageControlItens->currentWidget()); }

void TFAdministrativo::DescartarItensOciosos()
{
    // The timer stays stopped while discarding, so a message box shown by Proteger cannot let
    // another tick start a second discard.
    tmrDestruirItensMenus->stop();
    QWidget *mostrada = PageControlItens->currentWidget();
    Proteger([this] { Console.DescartarOcioso(); });
    // Discarding may remove pages and move the current one, so the page shown before is brought
    // back if it is still there.
    if (PageControlItens->indexOf(mostrada) >= 0)
        PageControlItens->setCurrentWidget(mostrada);
    tmrDestruirItensMenus->start();
}

void TFAdministrativo::AtualizarInfos()
{
    setWindowTitle(TConsoleAdministrativo::getCaptionJanela());
    const QStringList textos = TConsoleAdministrativo::getTextosStatus();
    // Fewer than four texts leave the remaining panels empty.
    for (int i = 0; i < 4; ++i)
        StatusPaineis[i]->setText(textos.value(i));
    // With a mode chosen, the console rebuilds the tree and it is shown again.
    if (Console.getSelecaoMenuPrincipal() != menuNenhum) {
        Console.MontarArvore();
        MostrarArvore();
    }
}

void TFAdministrativo::setHabilitado(bool Habilitado)
{
    centralWidget()->setEnabled(Habilitado);
    // The pages are hidden, not just disabled, while the window is off.
    PageControlItens->setVisible(Habilitado);
    for (QToolButton *b : {btnAreaTrabalho, btnConfiguracoesGerais, btnImportacao, btnLogout})
        b->setEnabled(Habilitado);
    trvItens->setEnabled(Habilitado);
}

void TFAdministrativo::doLogout()
{
    setHabilitado(false);
    // The previous user and campaign are read before the login runs; without objLogin both are 0.
    const qint64 usuario = objLogin ? objLogin->getDaoUsuario()->id_Usuario : 0;
    const qint64 campanha = objLogin ? objLogin->getDaoUsuarioCampanha()->id_Campanha : 0;
    // Without MostrarLogin the logout counts as not confirmed.
    const bool confirmado = MostrarLogin && MostrarLogin();
    if (Console.ConcluirLogout(confirmado, usuario, campanha) == TConsoleAdministrativo::TResultadoLogout::Encerrar) {
        close();
        return;
    }
    // When the shown page is no longer a created screen, the empty page takes its place.
    if (!getItemMenuAtual())
        PageControlItens->setCurrentWidget(pgVazia);
    AtualizarInfos();
    setHabilitado(true);
}
