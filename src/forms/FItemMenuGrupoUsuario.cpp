/*
 * Builds the group's seven tabs, each starting as a placeholder page. Three of them ("Filtros de
 * Discagem", "Estoque de Discagem", "Configurações do Discador") are swapped for their real frames
 * the first time they are shown, and those frames reload their data each time their tab becomes
 * current. AoMudarPagina is the one path for page changes: the tab widget's currentChanged signal
 * reaches it, and so do AbrirPagina when the page is already current and EntrarItemMenu on a later
 * entry. PaginaAnterior keeps the last page, so the frames' counts are stopped when the page
 * really changes and also when the screen is left.
 */
#include "forms/FItemMenuGrupoUsuario.h"

#include "frames/ConfiguracaoDiscador.h"
#include "frames/EstoqueDiscador.h"
#include "frames/SelecaoDistribuicao.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Titles in TPagina order, so a title's index is its page's enum value; AoMudarPagina reads the
// same index to restore the title after a swap.
const char *const TitulosPaginas[] = {"Configurações do Grupo", "Lista de Operadores", "Operadores Online",
                                      "Últimas Ligações",       "Filtros de Discagem", "Estoque de Discagem",
                                      "Configurações do Discador"};

// The place of a page not built yet.
QWidget *PaginaIndisponivel(QWidget *pai)
{
    auto *pagina = new QWidget(pai);
    auto *aviso = new QLabel(TFItemMenuIndisponivel::Texto, pagina);
    aviso->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(pagina))->addWidget(aviso);
    return pagina;
}

} // namespace

TFItemMenuGrupoUsuario::TFItemMenuGrupoUsuario(QWidget *owner, qint64 pIdGrupoUsuario)
    : TFItemMenu(owner), idGrupoUsuario(pIdGrupoUsuario)
{
    tabPaginas = new QTabWidget(pnlCorpo);
    // Every page starts as a placeholder, so tab indices match TPagina from the start, and each
    // built frame later takes its placeholder's index.
    for (const char *titulo : TitulosPaginas) {
        auto *pagina = PaginaIndisponivel(tabPaginas);
        tabPaginas->addTab(pagina, QString::fromUtf8(titulo));
    }
    auto *layout = new QVBoxLayout(pnlCorpo);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabPaginas);
    // Connected only after the tabs exist, so building them never runs AoMudarPagina.
    connect(tabPaginas, &QTabWidget::currentChanged, this, &TFItemMenuGrupoUsuario::AoMudarPagina);
}

void TFItemMenuGrupoUsuario::EntrarItemMenu(bool PrimeiroAcesso)
{
    TFItemMenu::EntrarItemMenu(PrimeiroAcesso);
    // The first entry opens on "Operadores Online". Later entries reload the current page
    // directly, because nothing changes the index, so no signal fires.
    if (PrimeiroAcesso)
        AbrirPagina(pgOperadoresOnline);
    else
        AoMudarPagina(tabPaginas->currentIndex());
}

void TFItemMenuGrupoUsuario::SaiuItemMenu()
{
    TFItemMenu::SaiuItemMenu();
    PararContagens();
}

void TFItemMenuGrupoUsuario::AbrirPagina(TPagina Pagina)
{
    // Setting the index that is already current emits no currentChanged, so that case is refreshed
    // by a direct call; otherwise the signal does it.
    if (tabPaginas->currentIndex() == Pagina)
        AoMudarPagina(Pagina);
    else
        tabPaginas->setCurrentIndex(Pagina);
}

void TFItemMenuGrupoUsuario::PararContagens()
{
    // Only frames already built are stopped; pages never visited are still null.
    if (FSelecaoDistribuicao)
        FSelecaoDistribuicao->PararContagens();
    if (FEstoqueDiscador)
        FEstoqueDiscador->PararContagens();
}

void TFItemMenuGrupoUsuario::AoMudarPagina(int Indice)
{
    // Counts of a page left behind are not waited for.
    if (PaginaAnterior != Indice)
        PararContagens();
    // Starts at -1, so the first call always stops counts; with no frames built that does nothing.
    PaginaAnterior = Indice;
    auto trocar = [this](int indice, QWidget *nova) {
        // Blocks signals while the tab is removed, inserted and reselected, so the swap does not
        // re-enter AoMudarPagina in the middle of this call.
        const QSignalBlocker bloqueio(tabPaginas);
        QWidget *velha = tabPaginas->widget(indice);
        tabPaginas->removeTab(indice);
        tabPaginas->insertTab(indice, nova, QString::fromUtf8(TitulosPaginas[indice]));
        // Removing the current tab moves the current index, so the user is put back on this page.
        tabPaginas->setCurrentIndex(indice);
        // removeTab does not delete the page, so the placeholder is freed here, after the frame
        // has taken its place.
        delete velha;
    };
    switch (Indice) {
    case pgFiltrosDiscagem:
        if (!FSelecaoDistribuicao) {
            FSelecaoDistribuicao = new TFSelecaoDistribuicao(tabPaginas, idGrupoUsuario);
            trocar(Indice, FSelecaoDistribuicao);
        }
        // Data is loaded on every visit, not only when the frame is created.
        Proteger([this] { FSelecaoDistribuicao->doCarregarDados(); });
        break;
    case pgEstoqueDiscagem:
        if (!FEstoqueDiscador) {
            FEstoqueDiscador = new TFEstoqueDiscador(tabPaginas, idGrupoUsuario);
            trocar(Indice, FEstoqueDiscador);
        }
        FEstoqueDiscador->doCarregarDados();
        break;
    case pgConfiguracaoDiscador:
        if (!FConfiguracaoDiscador) {
            FConfiguracaoDiscador = new TFConfiguracaoDiscador(tabPaginas, idGrupoUsuario);
            trocar(Indice, FConfiguracaoDiscador);
        }
        Proteger([this] { FConfiguracaoDiscador->doCarregarDados(); });
        break;
    // The other pages are placeholders with nothing to load.
    default:
        break;
    }
}
