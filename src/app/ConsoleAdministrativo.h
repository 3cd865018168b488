#pragma once

#include "app/ConsoleItensCriados.h"
#include "app/ConsoleMenu.h"

#include <QStringList>

#include <functional>

// What the console needs from outside; tests replace it.
struct TFonteConsole
{
    // Creates the screen of an entry (owned by the console from then on).
    std::function<TConsoleItemMenu *(const TRecItemMenu &Item)> CriarItem;
    // The active operational groups of the login campaign, in their order.
    std::function<QList<TGrupoMenu>()> CarregarGrupos;
    // The login campaign's description.
    std::function<QString()> DescricaoCampanha;

    // Groups and campaign from the login (objLogin) and the database.
    static TFonteConsole Padrao(std::function<TConsoleItemMenu *(const TRecItemMenu &)> CriarItem);
};

// The administration console without its window: the mode and its tree, the
// screens created on first use and kept while used (keyed by class and
// index), their disposal after half an hour idle, and the outcome of a logout.
class TConsoleAdministrativo
{
public:
    enum class TResultadoLogout { Continuar, Encerrar };

    explicit TConsoleAdministrativo(TFonteConsole Fonte);

    // Ignored for the current mode and menuNenhum; else the tree is rebuilt.
    // True when it was.
    bool setSelecaoMenuPrincipal(TSelecaoMenuPrincipal Selecao);
    TSelecaoMenuPrincipal getSelecaoMenuPrincipal() const { return FSelecaoMenuPrincipal; }
    // Rebuilds the current mode's tree (after a new login).
    void MontarArvore();
    const QList<TRecItemMenu> &getListaItensMenu() const { return ListaItensMenu; }

    // Opens the node at that position: the screen shown now (may be nullptr)
    // is left, and the entry's screen is reused or created and entered. The
    // screen to show; nullptr for grouping nodes and entries without a screen.
    TConsoleItemMenu *doAbrirItemMenu(int ItemMenu, TConsoleItemMenu *ItemAtual);
    // Called every second: destroys at most one idle screen.
    bool DescartarOcioso();
    void DestruirItensCriados() { ListaItensMenuCriado.DestruirTodos(); }
    const TConsoleItensCriados &getItensCriados() const { return ListaItensMenuCriado; }
    // The created screen and its entry's caption.
    const TRecItemMenu *getItemMenu(int ItemMenu) const;

    // After the login window of a logout closed: whether the console goes on
    // (its screens destroyed when the user or the campaign changed; the
    // window then rebuilds the tree) or ends.
    TResultadoLogout ConcluirLogout(bool LoginConfirmado, qint64 idUsuarioAntes, qint64 idCampanhaAntes);

    // Window caption and the four status texts.
    static QString getCaptionJanela();
    static QStringList getTextosStatus();

private:
    TFonteConsole Fonte;
    TSelecaoMenuPrincipal FSelecaoMenuPrincipal = menuNenhum;
    QList<TRecItemMenu> ListaItensMenu;
    TConsoleItensCriados ListaItensMenuCriado;
};
