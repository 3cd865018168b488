#pragma once

#include "app/GestaoImportacao.h"
#include "data/import/DaoLote.h"
#include "forms/FItemMenuCadastro.h"

class TFFiltroImportacao;

// "Lotes Importados": the campaign's lots by skill, validity and activity;
// add, change and delete. Lots ended or inactive are painted.
class TFItemMenuLotesImportados : public TFItemMenuCadastro
{
    Q_OBJECT

public:
    explicit TFItemMenuLotesImportados(QWidget *owner = nullptr);

    void EntrarItemMenu(bool PrimeiroAcesso) override;

    TDaoLote &getDaoLote() { return Lotes; }
    // The filter the panel stands for.
    TFiltroLotes getFiltro() const;
    static const TAmostraCor &AmostraLoteVencido();

    TFFiltroImportacao *Filtro;

private:
    TDaoLote Lotes;
};
