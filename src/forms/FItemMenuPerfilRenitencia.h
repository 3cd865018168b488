#pragma once

#include "data/dialer/DaoPerfilRenitencia.h"
#include "data/dialer/DaoPerfilRenitenciaItem.h"
#include "forms/FItemMenu.h"

class TFListaCadastro;

// "Lista de Perfis de Renitência do Discador": every retry profile (active
// and inactive) and, below, the items of the current one, one per call
// result. New items first ask for a call result not yet in the profile.
class TFItemMenuPerfilRenitencia : public TFItemMenu
{
    Q_OBJECT

public:
    explicit TFItemMenuPerfilRenitencia(QWidget *owner = nullptr);

    void EntrarItemMenu(bool PrimeiroAcesso) override;
    void SaiuItemMenu() override;

    TDaoPerfilRenitencia &getDaoPerfil() { return Perfis; }
    TDaoPerfilRenitenciaItem &getDaoItem() { return Itens; }

    TFListaCadastro *pnlPerfil;
    TFListaCadastro *pnlItem;

private:
    // The items of the current profile, under its name.
    void CarregarItens();
    qint64 EditarItem(qint64 idPerfilRenitenciaItem);

    TDaoPerfilRenitencia Perfis;
    TDaoPerfilRenitenciaItem Itens;
};
