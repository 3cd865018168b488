#pragma once

#include "data/calls/DaoStatusLigacao.h"
#include "forms/FItemMenuCadastro.h"

// "Resultados das Ligações": every call result with its PABX code and the
// domain's configuration of it; read only.
class TFItemMenuConfigStatusLigacoes : public TFItemMenuCadastro
{
    Q_OBJECT

public:
    explicit TFItemMenuConfigStatusLigacoes(QWidget *owner = nullptr);

    static const TAmostraCor &AmostraNaoConfigurado();
    static const TAmostraCor &AmostraConfGeral();

    TDaoStatusLigacao &getDaoStatusLigacao() { return Status; }

private:
    TDaoStatusLigacao Status;
};
