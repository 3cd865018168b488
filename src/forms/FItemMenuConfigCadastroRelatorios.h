#pragma once

#include "forms/FItemMenu.h"

#include <memory>

class QTableView;
class TDaoRelatorio;

// The registry of one family of reports: "Relatórios Padrão" and
// "Relatórios Específicos da Campanha", each with its list and buttons.
class TFItemMenuConfigCadastroRelatorios : public TFItemMenu
{
    Q_OBJECT
public:
    TFItemMenuConfigCadastroRelatorios(QWidget *owner, bool Operacao);
    ~TFItemMenuConfigCadastroRelatorios() override;

    void EntrarItemMenu(bool PrimeiroAcesso) override;
    void SaiuItemMenu() override;

    // The actions of a panel (Campanha: the campaign's panel).
    void Novo(bool Campanha);
    void Alterar(bool Campanha);
    void Excluir(bool Campanha);
    void Mover(bool Campanha, bool Acima);
    void AbrirRelatorio(bool Campanha);

    TDaoRelatorio &getDao(bool Campanha) { return Campanha ? *DaoCampanha : *DaoPadrao; }
    QTableView *getGrade(bool Campanha) const { return Campanha ? grdCampanha : grdPadrao; }

private:
    void Carregar(qint64 idManter = 0);

    bool Operacao;
    std::unique_ptr<TDaoRelatorio> DaoPadrao;
    std::unique_ptr<TDaoRelatorio> DaoCampanha;
    QTableView *grdPadrao = nullptr;
    QTableView *grdCampanha = nullptr;
    QWidget *pnlCampanha = nullptr;
};

class TFItemMenuConfigCadastroRelatoriosADM : public TFItemMenuConfigCadastroRelatorios
{
    Q_OBJECT
public:
    explicit TFItemMenuConfigCadastroRelatoriosADM(QWidget *owner = nullptr)
        : TFItemMenuConfigCadastroRelatorios(owner, false)
    {
    }
};

class TFItemMenuConfigCadastroRelatoriosOperacional : public TFItemMenuConfigCadastroRelatorios
{
    Q_OBJECT
public:
    explicit TFItemMenuConfigCadastroRelatoriosOperacional(QWidget *owner = nullptr)
        : TFItemMenuConfigCadastroRelatorios(owner, true)
    {
    }
};
