#pragma once

#include "forms/FItemMenu.h"

#include <memory>

class QDateTimeEdit;
class QTableView;
class TDaoGenerico;

// "Desempenho dos Operadores": the work of each user of the campaign in a
// period (see app/DesempenhoOperadores.h for what each column counts).
class TFItemMenuDesempenhoOperadores : public TFItemMenu
{
    Q_OBJECT
public:
    explicit TFItemMenuDesempenhoOperadores(QWidget *owner = nullptr);
    ~TFItemMenuDesempenhoOperadores() override;

    void Buscar();
    QDateTimeEdit *getInicio() const { return dtpInicio; }
    QDateTimeEdit *getFim() const { return dtpFim; }
    QTableView *getGrade() const { return grdOperadores; }

private:
    QDateTimeEdit *dtpInicio;
    QDateTimeEdit *dtpFim;
    QTableView *grdOperadores;
    std::unique_ptr<TDaoGenerico> Dao;
};
