#pragma once

#include "forms/FSelecao.h"

#include <memory>

// A number (DAC) a group may still log in through.
class TFSelecaoDAC : public TFSelecao
{
    Q_OBJECT

public:
    static std::unique_ptr<TFSelecaoDAC> Create_GrupoUsuario(qint64 idGrupoUsuario, QWidget *owner = nullptr);

private:
    TFSelecaoDAC(qint64 idGrupoUsuario, QWidget *owner);
};
