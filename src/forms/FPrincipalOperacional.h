#pragma once

#include "app/ConsoleOperador.h"

#include <QMainWindow>

#include <memory>

class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class TFPlanilha;
class TPaginaPlanilha;

// The operator's main window: the agent's state and its clock, the login,
// pause, search and new-lead buttons, and the pages of the attendance
// channels. Every rule lives in the console (TConsoleOperador); the window
// shows its state and passes the operator's clicks on.
class TFPrincipalOperacional : public QMainWindow, private TConsoleOperadorVisao
{
    Q_OBJECT

public:
    explicit TFPrincipalOperacional(QWidget *parent = nullptr);
    ~TFPrincipalOperacional() override;

    TConsoleOperador &getConsole() { return *Console; }
    // The worksheet shown in the "Planilha" tab; nullptr when none.
    TFPlanilha *getPlanilha() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // TConsoleOperadorVisao
    void Atualizar() override;
    void ExibirResumo() override;
    void AbrirPesquisa() override;
    void AbrirNovoLead() override;

    void CriarBarraSuperior();
    void CriarPaginas();
    void AtualizarBotao(QPushButton *botao, const TEstadoBotao &estado);
    void AtualizarMenuPausas();
    void btnPausarClick();

    TRelogioQt Relogio;
    TInterfacePabx *oInterfacePabx = nullptr;
    std::unique_ptr<TConsoleOperador> Console;

    QFrame *pnlStatus = nullptr;
    QLabel *lblStatus = nullptr;
    QLabel *lblTempoStatus = nullptr;
    QPushButton *btnLogarPreditivo = nullptr;
    QPushButton *btnLogarManual = nullptr;
    QPushButton *btnPausar = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnNovaPlan = nullptr;
    QPushButton *btnSair = nullptr;
    QMenu *popPausas = nullptr;
    QTabWidget *pgcCanais = nullptr;
    QWidget *tabCanalLigacao = nullptr;
    QWidget *tabPesquisa = nullptr;
    QWidget *tabPlanilha = nullptr;
    // The console's worksheet hooks: the "Planilha" tab.
    std::unique_ptr<TPaginaPlanilha> FPagPlanilha;
    QList<TItemMenuPausa> FMenuExibido;
};

// The operator main window of the run; nullptr in administration mode.
extern TFPrincipalOperacional *objFOperacional;
