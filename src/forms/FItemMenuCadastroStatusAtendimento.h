#pragma once

#include "data/tabulation/DaoStatusAtendimento.h"
#include "forms/FItemMenuCadastro.h"

// "Status de Atendimento": the attendance statuses of the logged-in
// campaign in the order operators see them (moved up and down here).
class TFItemMenuCadastroStatusAtendimento : public TFItemMenuCadastro
{
    Q_OBJECT

public:
    explicit TFItemMenuCadastroStatusAtendimento(QWidget *owner = nullptr);

    TDaoStatusAtendimento &getDaoStatusAtendimento() { return Status; }

private:
    TDaoStatusAtendimento Status;
};
