#pragma once

#include "app/ConsoleOperador.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class TAudioSip;
class TFPlanilha;
class TFSoftPhone;
class TSoftphone;
class TSoftphoneSip;
class TFPesquisaOperacional;
class TFSumarioOperacional;
class TPaginaPlanilha;

// The operator's main window: the agent's state and its clock, the login,
// pause, search and new-lead buttons, and the pages of the attendance
// channels. Every rule lives in the console (TConsoleOperador); the window
// shows its state and passes the operator's clicks on.
class TFPrincipalOperacional : public QMainWindow, private TConsoleOperadorVisao
{
    Q_OBJECT

public:
    // The window of the logged-in operator, with its own PABX session and console.
    explicit TFPrincipalOperacional(QWidget *parent = nullptr);
    // A window that shows a console made elsewhere: Ligar hands the console's
    // surroundings the window's worksheet hooks before the console is made,
    // setConsole then shows it. Worksheets take their timers from `Relogio`.
    explicit TFPrincipalOperacional(TRelogio &Relogio, QWidget *parent = nullptr);
    ~TFPrincipalOperacional() override;

    void Ligar(TAmbienteConsole &Ambiente);
    void setConsole(TConsoleOperador *Console);

    // Docks the operator's softphone in the left panel. The console registers
    // it after each PABX login; a registration that fails closes the PABX
    // connection. Its settings open only after a supervisor authorises.
    void setSoftphone(TSoftphone &Softphone, TAudioSip &Audio);
    TFSoftPhone *getFormSoftphone() const { return FFormSoftphone; }

    TConsoleOperador &getConsole() { return *Console; }
    // The worksheet shown in the "Planilha" tab; nullptr when none.
    TFPlanilha *getPlanilha() const;
    // The summary of the "Resumo dos Atendimentos" tab, of the console's
    // operator; nullptr until a console is shown.
    TFSumarioOperacional *getSumarioOperacional() const { return FSumarioOperacional; }
    // The operator's searches of the "Pesquisa" tab; nullptr until a console is shown.
    TFPesquisaOperacional *getPesquisaOperacional() const { return FPesquisaOperacional; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // TConsoleOperadorVisao
    void Atualizar() override;
    void ExibirResumo() override;
    void AbrirPesquisa() override;
    void AbrirNovoLead() override;
    void VoltarPesquisa(bool ReutilizarFiltro) override;
    void AtualizarUltimasTabulacoes() override;

    void Montar(TRelogio &Relogio);
    void CriarSumario();
    void CriarPesquisa();
    void CriarBarraSuperior();
    void CriarPaginas(TRelogio &Relogio);
    void AtualizarPaginas(QWidget *Preferida = nullptr);
    void AtualizarBotao(QPushButton *botao, const TEstadoBotao &estado);
    void AtualizarMenuPausas();
    void btnPausarClick();
    // Runs an operator's action: an error is logged and shown, never left to
    // the event loop; the buttons are refreshed either way.
    void Acionar(const QString &Titulo, const std::function<void()> &Acao);

    std::unique_ptr<TRelogioQt> FRelogioProprio;
    // The window's own softphone (destroyed after the console that uses it).
    std::unique_ptr<TSoftphoneSip> FSoftphoneProprio;
    TInterfacePabx *oInterfacePabx = nullptr;
    std::unique_ptr<TConsoleOperador> FConsoleProprio;
    TConsoleOperador *Console = nullptr;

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
    QFrame *pnlSoftphone = nullptr;
    TSoftphone *FSoftphone = nullptr;
    TFSoftPhone *FFormSoftphone = nullptr;
    QWidget *tabCanalLigacao = nullptr;
    QWidget *tabCanalWhatsapp = nullptr;
    QWidget *tabCanalWebChat = nullptr;
    QWidget *tabCanalCaixaEntrada = nullptr;
    QWidget *tabPesquisa = nullptr;
    QWidget *tabPlanilha = nullptr;
    TFSumarioOperacional *FSumarioOperacional = nullptr;
    TFPesquisaOperacional *FPesquisaOperacional = nullptr;
    // The console's worksheet hooks: the "Planilha" tab.
    std::unique_ptr<TPaginaPlanilha> FPagPlanilha;
    QList<TItemMenuPausa> FMenuExibido;
};

// The operator main window of the run; nullptr in administration mode.
extern TFPrincipalOperacional *objFOperacional;
