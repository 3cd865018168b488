/*
 * Builds a registry screen from one list definition, optionally under a filter panel, and passes
 * the screen's entering and leaving on to that list.
 */
#include "forms/FItemMenuCadastro.h"

#include <QVBoxLayout>

TFItemMenuCadastro::TFItemMenuCadastro(QWidget *owner, const QString &Caption) : TFItemMenu(owner, Caption) {}

void TFItemMenuCadastro::Montar(TDefinicaoListaCadastro Definicao, QWidget *Filtros)
{
    Lista = new TFListaCadastro(std::move(Definicao), pnlCorpo);
    auto *layout = new QVBoxLayout(pnlCorpo);
    if (Filtros)
        layout->addWidget(Filtros);
    layout->addWidget(Lista, 1);
}

void TFItemMenuCadastro::EntrarItemMenu(bool PrimeiroAcesso)
{
    // Lista exists only once Montar has run, so the subclasses here call Montar in their
    // constructors before the screen can be entered.
    TFItemMenu::EntrarItemMenu(PrimeiroAcesso);
    Lista->Entrar(PrimeiroAcesso);
}

void TFItemMenuCadastro::SaiuItemMenu()
{
    Lista->Sair();
    TFItemMenu::SaiuItemMenu();
}
