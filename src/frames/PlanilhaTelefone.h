#pragma once

#include "app/ServicosPlanilha.h"

#include <QWidget>

class QPushButton;
class QTimer;
class QVBoxLayout;
class TFPlanilhaTelefoneItem;
class TTelefonePlanilha;
class TTelefonesPlanilha;

// The phones of the open lead, one item each in sequence order, with
// "Novo Telefone" below them.
class TFPlanilhaTelefone : public QWidget
{
    Q_OBJECT

public:
    TFPlanilhaTelefone(const TContextoPlanilha &ctx, QWidget *parent = nullptr);
    ~TFPlanilhaTelefone() override;

    // Keeps the items shown and adds the lead's new phones.
    void Recarregar();
    bool isExisteTelefoneLivre() const;
    bool isExisteBotoesStatus() const;
    void setSomenteLeitura(bool Valor);
    // Follows the console's state on every item's buttons.
    void AtualizarBotoes();

    TTelefonesPlanilha *getTelefones() const { return FTelefones; }
    QList<TFPlanilhaTelefoneItem *> getItens() const { return FItens; }
    QPushButton *getBtnNovoTelefone() const { return btnNovoTelefone; }

signals:
    // A phone or its attendance-status buttons changed.
    void Alterado();

private:
    void AdicionarItem(TTelefonePlanilha *Item);
    void NovoTelefone();

    TContextoPlanilha FContexto;
    TTelefonesPlanilha *FTelefones = nullptr;
    QVBoxLayout *layItens = nullptr;
    QPushButton *btnNovoTelefone = nullptr;
    QTimer *tmrBotoes = nullptr;
    QList<TFPlanilhaTelefoneItem *> FItens;
    bool FSomenteLeitura = false;
};
