#pragma once

#include <QFrame>

class QAction;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class TTelefonePlanilha;

// One phone of the worksheet: number, sequence, attendance counts, status
// line, the line of the call in progress, "Ligar"/"Desligar", the options
// menu and the attendance-status buttons of the last answered call.
class TFPlanilhaTelefoneItem : public QFrame
{
    Q_OBJECT

public:
    // `Item` outlives the widget's use of it (the phone list owns both).
    explicit TFPlanilhaTelefoneItem(TTelefonePlanilha *Item, QWidget *parent = nullptr);

    TTelefonePlanilha *getItem() const { return FItem; }
    QPushButton *getBtnLigar() const { return btnLigar; }
    QPushButton *getBtnDesligar() const { return btnDesligar; }
    QToolButton *getBtnOpcoes() const { return btnOpcoes; }
    QList<QPushButton *> getBotoesStatus() const { return FBotoesStatus; }

    void Atualizar();

private:
    void AtualizarMenu();
    void RecriarBotoesStatus();
    // Runs an action of the item; a database failure is shown to the user.
    template <typename F>
    void Executar(F acao);

    TTelefonePlanilha *FItem;
    QLabel *lblImagem = nullptr;
    QLabel *lblTelefone = nullptr;
    QLabel *lblSequencia = nullptr;
    QLabel *lblContagens = nullptr;
    QLabel *lblInformacao = nullptr;
    QLabel *lblEvento = nullptr;
    QPushButton *btnLigar = nullptr;
    QPushButton *btnDesligar = nullptr;
    QToolButton *btnOpcoes = nullptr;
    QAction *actMarcarPrioridade = nullptr;
    QAction *actRemoverPrioridade = nullptr;
    QAction *actHabilitarTelefone = nullptr;
    QAction *actErroCadastro = nullptr;
    QAction *actCarregarStatus = nullptr;
    QGridLayout *layBotoesStatus = nullptr;
    QList<QPushButton *> FBotoesStatus;
};
