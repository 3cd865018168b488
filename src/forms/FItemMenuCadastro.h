#pragma once

#include "forms/FItemMenu.h"
#include "forms/ListaCadastro.h"

// A registry screen of one list: the screen's table object, its list and
// the visits of the screen passed on to the list. Each registry names its
// columns, its table object and its dialog in its constructor (Montar).
class TFItemMenuCadastro : public TFItemMenu
{
    Q_OBJECT

public:
    void EntrarItemMenu(bool PrimeiroAcesso) override;
    void SaiuItemMenu() override;

    TFListaCadastro *getLista() const { return Lista; }

protected:
    TFItemMenuCadastro(QWidget *owner, const QString &Caption);
    // Filtros: a panel shown above the list (none by default).
    void Montar(TDefinicaoListaCadastro Definicao, QWidget *Filtros = nullptr);

    TFListaCadastro *Lista = nullptr;
};
