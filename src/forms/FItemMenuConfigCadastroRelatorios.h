#pragma once

#include "forms/FItemMenu.h"

#include <memory>

class QTableView;
class TDaoRelatorio;
class TFPainelCategoria;

// The registry of one family of reports: "Relatórios Padrão" and
// "Relatórios Específicos da Campanha", each a panel with its list and
// buttons; the campaign's panel is closed while it is empty.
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
    TFPainelCategoria *getPainel(bool Campanha) const { return Campanha ? pnlCampanha : pnlPadrao; }

private:
    void Carregar(qint64 idManter = 0);

    bool Operacao;
    std::unique_ptr<TDaoRelatorio> DaoPadrao;
    std::unique_ptr<TDaoRelatorio> DaoCampanha;
    QTableView *grdPadrao = nullptr;
    QTableView *grdCampanha = nullptr;
    TFPainelCategoria *pnlPadrao = nullptr;
    TFPainelCategoria *pnlCampanha = nullptr;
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
