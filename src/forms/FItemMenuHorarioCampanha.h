#pragma once

#include "data/users/DaoCampanha.h"
#include "forms/FItemMenu.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

// "Dados da Campanha / Horário de Funcionamento": the logged-in campaign's
// name, the hours its operators may log in and the hours its dialler works.
// Shown read only; "Alterar Dados" opens the boxes, "Gravar" saves (a box
// without a valid time is saved empty) and "Cancelar", or leaving the
// screen, discards what was typed.
class TFItemMenuHorarioCampanha : public TFItemMenu
{
    Q_OBJECT

public:
    explicit TFItemMenuHorarioCampanha(QWidget *owner = nullptr);

    void EntrarItemMenu(bool PrimeiroAcesso) override;
    void SaiuItemMenu() override;

    bool isAlterando() const { return FAlterando; }

    QGroupBox *pnlDadosCampanha;
    QGroupBox *pnlHorarioLogin;
    QGroupBox *pnlHorarioDiscador;
    QLineEdit *edtCodigo;
    QLineEdit *edtDesc;
    // The twelve hour boxes, in the order of the campaign's hour columns:
    // login weekdays, Saturday, Sunday (start, end), then the dialler's.
    QList<QLineEdit *> edtHoras;
    QPushButton *btnAlterar;
    QPushButton *btnGravar;
    QPushButton *btnCancelar;

private:
    void Carregar();
    void Gravar();
    void setAlterando(bool Valor);
    QList<QString *> ColunasHora();

    TDaoCampanha Campanha;
    bool FAlterando = false;
};
