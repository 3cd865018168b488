#pragma once

#include "data/users/DaoPerfil.h"
#include "forms/FItemMenuCadastro.h"

// "Perfis de Acesso": every access profile; new, change and delete.
class TFItemMenuConfigPerfisAcesso : public TFItemMenuCadastro
{
    Q_OBJECT

public:
    explicit TFItemMenuConfigPerfisAcesso(QWidget *owner = nullptr);

    TDaoPerfil &getDaoPerfil() { return Perfis; }

private:
    TDaoPerfil Perfis;
};
