#pragma once

#include "forms/FItemMenu.h"

#include <QHash>
#include <QPointer>

#include <memory>

class QLabel;
class QStackedWidget;
class QTableView;
class TDaoRelatorio;
class TFExibicaoRelatorio;

// "Personalizados": the administrative reports of the campaign and the
// standard ones; opening one shows its filters and result on this screen.
// An opened report keeps its filters and result while the screen lives.
class TFItemMenuRelatoriosPersonalizados : public TFItemMenu
{
    Q_OBJECT
public:
    explicit TFItemMenuRelatoriosPersonalizados(QWidget *owner = nullptr);
    ~TFItemMenuRelatoriosPersonalizados() override;

    void EntrarItemMenu(bool PrimeiroAcesso) override;
    void SaiuItemMenu() override;

    // Opens the selected report (the list's "Abrir Relatório").
    void AbrirRelatorio();
    void Voltar();
    void Selecionar(qint64 idRelatorio) { idSelecionado = idRelatorio; }
    TFExibicaoRelatorio *getRelatorioExibido() const;
    QTableView *getGradeCampanha() const { return grdCampanha; }
    QTableView *getGradePadrao() const { return grdPadrao; }
    QString getTextoQtde() const;

private:
    void CarregarListas();
    void MarcarAbertos(TDaoRelatorio &dao);

    QStackedWidget *Paginas;
    QWidget *pnlCampanha;
    QWidget *pnlPadrao;
    QTableView *grdCampanha;
    QTableView *grdPadrao;
    std::unique_ptr<TDaoRelatorio> DaoCampanha;
    std::unique_ptr<TDaoRelatorio> DaoPadrao;
    QWidget *pnlRelatorio;
    QLabel *lblQtde;
    qint64 idSelecionado = 0;
    QHash<qint64, TFExibicaoRelatorio *> Abertos;
    QPointer<TFExibicaoRelatorio> Exibido;
};
