#pragma once

#include "data/calls/DaoSipResponse.h"
#include "forms/FItemMenuCadastro.h"

// "Respostas SIP": every SIP response with the call result it maps to; read only.
class TFItemMenuConfigSipResponse : public TFItemMenuCadastro
{
    Q_OBJECT

public:
    explicit TFItemMenuConfigSipResponse(QWidget *owner = nullptr);

    TDaoSipResponse &getDaoSipResponse() { return Respostas; }

private:
    TDaoSipResponse Respostas;
};
