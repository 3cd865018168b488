#pragma once

#include "data/import/DaoLayout.h"
#include "data/import/DaoLayoutColuna.h"
#include "forms/FItemMenu.h"

class TFListaCadastro;
struct TAmostraCor;

// "Configuração do Layout de Importação": the active import layouts of the
// campaign and, below, the columns of the current layout under its name.
// A layout saved as inactive leaves the list; ignored columns are painted
// in the colour of their legend.
class TFItemMenuLayoutImportacao : public TFItemMenu
{
    Q_OBJECT

public:
    explicit TFItemMenuLayoutImportacao(QWidget *owner = nullptr);

    void EntrarItemMenu(bool PrimeiroAcesso) override;
    void SaiuItemMenu() override;

    TDaoLayout &getDaoLayout() { return Layouts; }
    TDaoLayoutColuna &getDaoLayoutColuna() { return Colunas; }
    static const TAmostraCor &AmostraIgnorarColuna();

    TFListaCadastro *pnlLayout;
    TFListaCadastro *pnlColuna;

private:
    // The columns of the current layout, under its name.
    void CarregarColunas();

    TDaoLayout Layouts;
    TDaoLayoutColuna Colunas;
};
