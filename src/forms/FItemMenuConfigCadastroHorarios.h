#pragma once

#include "data/users/DaoHorarioOperador.h"
#include "forms/FItemMenuCadastro.h"

// "Cadastro de Horários - Operadores": the working periods shared by every
// campaign; new, change and delete.
class TFItemMenuConfigCadastroHorarios : public TFItemMenuCadastro
{
    Q_OBJECT

public:
    explicit TFItemMenuConfigCadastroHorarios(QWidget *owner = nullptr);

    TDaoHorarioOperador &getDaoHorario() { return Horarios; }

private:
    TDaoHorarioOperador Horarios;
};
