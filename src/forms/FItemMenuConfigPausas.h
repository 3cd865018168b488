#pragma once

#include "data/pauses/DaoPausa.h"
#include "forms/FItemMenu.h"

class QPushButton;
class QTableView;
struct TAmostraCor;

// "Cadastro de Pausas": every pause of the system with its default rules;
// new, change and delete.
class TFItemMenuConfigPausas : public TFItemMenu
{
    Q_OBJECT

public:
    explicit TFItemMenuConfigPausas(QWidget *owner = nullptr);

    void EntrarItemMenu(bool PrimeiroAcesso) override;
    void SaiuItemMenu() override;

    TDaoPausa &getDaoPausa() { return Pausas; }
    static const TAmostraCor &AmostraPausaInativa();

    QTableView *grdPausas;
    QPushButton *btnNova;
    QPushButton *btnAlterar;
    QPushButton *btnExcluir;

private:
    // Reads the pauses again, on the given pause when it is there.
    void Carregar(qint64 idPausa);
    void Editar(qint64 idPausa);
    void Excluir();

    TDaoPausa Pausas;
    qint64 idPausaAoSair = 0;
};
