#pragma once

#include "app/ConsoleAdministrativo.h"

#include <QMainWindow>

#include <functional>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QStackedWidget;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TFItemMenu;

// The administration console: three mode buttons with the tree of the mode
// on the left, the screens of the entries as pages on the right, and the
// logout that shows the login window again.
class TFAdministrativo : public QMainWindow
{
    Q_OBJECT

public:
    // `FonteTeste` replaces where screens, groups and the campaign come from.
    explicit TFAdministrativo(QWidget *parent = nullptr, TFonteConsole *FonteTeste = nullptr);
    ~TFAdministrativo() override;

    void setSelecaoMenuPrincipal(TSelecaoMenuPrincipal Selecao);
    TSelecaoMenuPrincipal getSelecaoMenuPrincipal() const { return Console.getSelecaoMenuPrincipal(); }
    void doAbrirItemMenu(QTreeWidgetItem *TreeNode);
    // The created screen shown in that page, nullptr for none.
    TFItemMenu *getItemMenuCriado(QWidget *tabSheet) const;
    TFItemMenu *getItemMenuAtual() const;
    void AtualizarInfos();
    // Shows the login again (through `MostrarLogin`, the login window by
    // default): goes on with the new user and campaign, or closes.
    void doLogout();

    TConsoleAdministrativo &getConsole() { return Console; }
    std::function<bool()> MostrarLogin;

    QToolButton *btnAreaTrabalho;
    QToolButton *btnConfiguracoesGerais;
    QToolButton *btnImportacao;
    QToolButton *btnLogout;
    QTreeWidget *trvItens;
    QLabel *lblTituloSelecao;
    QStackedWidget *PageControlItens;
    QTimer *tmrCarregarMenuInicial;
    QTimer *tmrDestruirItensMenus;

private:
    void MostrarArvore();
    void DescartarItensOciosos();
    void setHabilitado(bool Habilitado);
    // Every slot and timer runs through here: a failure is shown, the window stays.
    bool Proteger(const std::function<void()> &acao);

    TConsoleAdministrativo Console;
    QButtonGroup *grpModos;
    QWidget *pgVazia;
    QLabel *StatusPaineis[4];
};

// The administration main window of the run; nullptr in operator mode.
extern TFAdministrativo *FAdministrativo;
