#pragma once

#include "app/GestaoImportacao.h"
#include "data/import/DaoLote.h"
#include "forms/FiltroImportacao.h"

// "Lotes Importados": the campaign's lots by skill, validity and activity;
// add, change and delete. Lots ended or inactive are painted.
class TFItemMenuLotesImportados : public TFItemMenuListaImportacao
{
    Q_OBJECT

public:
    explicit TFItemMenuLotesImportados(QWidget *owner = nullptr);

    TDaoLote &getDaoLote() { return Lotes; }
    // The filter the panel stands for.
    TFiltroLotes getFiltro() const;
    static const TAmostraCor &AmostraLoteVencido();

private:
    TDaoLote Lotes;
};
