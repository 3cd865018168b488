#pragma once

#include "data/tabulation/DaoCategoria.h"
#include "data/tabulation/DaoTabulacao.h"
#include "forms/FItemMenu.h"

class TFListaCadastro;

// "Cadastro de Tabulação": the categories of the campaign in the order
// operators see them (moved up and down here), and the tabulations of the
// current category below. System rows are shown in their own colour and
// cannot be changed.
class TFItemMenuCadastroTabulacao : public TFItemMenu
{
    Q_OBJECT

public:
    explicit TFItemMenuCadastroTabulacao(QWidget *owner = nullptr);

    void EntrarItemMenu(bool PrimeiroAcesso) override;
    void SaiuItemMenu() override;

    TDaoCategoria &getDaoCategoria() { return Categorias; }
    TDaoTabulacao &getDaoTabulacao() { return Tabulacoes; }

    TFListaCadastro *pnlCategoria;
    TFListaCadastro *pnlTabulacao;

private:
    // The tabulations of the current category, under its name.
    void CarregarTabulacoes();

    TDaoCategoria Categorias;
    TDaoTabulacao Tabulacoes;
};
