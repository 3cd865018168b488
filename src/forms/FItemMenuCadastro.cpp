#include "forms/FItemMenuCadastro.h"

#include <QVBoxLayout>

TFItemMenuCadastro::TFItemMenuCadastro(QWidget *owner, const QString &Caption) : TFItemMenu(owner, Caption) {}

void TFItemMenuCadastro::Montar(TDefinicaoListaCadastro Definicao)
{
    Lista = new TFListaCadastro(std::move(Definicao), pnlCorpo);
    (new QVBoxLayout(pnlCorpo))->addWidget(Lista);
}

void TFItemMenuCadastro::EntrarItemMenu(bool PrimeiroAcesso)
{
    TFItemMenu::EntrarItemMenu(PrimeiroAcesso);
    Lista->Entrar(PrimeiroAcesso);
}

void TFItemMenuCadastro::SaiuItemMenu()
{
    Lista->Sair();
    TFItemMenu::SaiuItemMenu();
}
