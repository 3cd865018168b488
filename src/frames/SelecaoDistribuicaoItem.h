#pragma once

#include "app/ContagensDistribuicao.h"
#include "data/dialer/DaoSelecaoDistribuicaoItem.h"
#include "data/dialer/MontagemSelecaoDistribuicao.h"

#include <QFrame>
#include <QSet>

class QMenu;
class QPushButton;
class QTableView;
class QToolButton;

// One dimension of "Filtros de Discagem": a title bar (the selection state's
// icon and the dimension's name) that a click expands or collapses, the
// "Disponíveis" button and the options menu, and the grid of items with the
// group's choice and the counts of each. In edit mode the title is white,
// "Disponíveis" is off and a click on an item's box toggles its pending
// choice. Counts are asked of the tab (ContagemPedida), which runs them and
// hands the answers back.
class TFSelecaoDistribuicaoItem : public QFrame
{
    Q_OBJECT

public:
    TFSelecaoDistribuicaoItem(QWidget *owner, const TRecDistribuicao &Distribuicao, qint64 idGrupoUsuario);

    // Reads the items again (on the default connection, inside the tab's
    // transaction), keeping the counts shown for items still listed.
    void doCarregarDados();
    // Writes the pending choices (inside the caller's transaction).
    void doSalvarAlteracoes();
    void doCancelarAlteracoes();
    // Sets every item's pending choice (edit mode only).
    void doHabilitarTodos(bool Selecionado);

    void setExpandido(bool Valor);
    bool isExpandido() const { return FExpandido; }
    void setAlterando(bool Valor);
    bool isAlterando() const { return FAlterando; }
    bool isLote() const { return Distribuicao.dis_Lote; }
    const TRecDistribuicao &getDistribuicao() const { return Distribuicao; }
    TDaoSelecaoDistribuicaoItem &getItens() { return Itens; }
    TEstadoSelecaoDistrib getEstadoSelecao() const { return FEstadoSelecao; }
    QTableView *getGrade() const { return grdItens; }
    QPushButton *getBotaoDisponiveis() const { return btnDisponiveis; }
    QToolButton *getTitulo() const { return btnTitulo; }

    // The count's column shows "..." until its answer or failure arrives.
    void setContando(TDistribCampoQtde Campo, bool Valor);
    bool isContando(TDistribCampoQtde Campo) const { return Contando.contains(int(Campo)); }
    void AoContar(TDistribCampoQtde Campo, TDaoGenerico &Resultado);
    void AoFalharContagem(TDistribCampoQtde Campo);
    // Every count shows its last value again (the tab stopped them).
    void PararContagens();

    // "Disponíveis" / "Atualizar Disponíveis" and "Atualizar Totais Gerais".
    void PedirDisponiveis();
    void PedirTotaisGerais();

    // The hidden "Debug" menu (right button with Ctrl and Shift).
    QMenu *getMenuDebug() const { return mnuDebug; }

signals:
    void ContagemPedida(TFSelecaoDistribuicaoItem *Painel, TDistribCampoQtde Campo);
    void CopiarSqlPedido(TFSelecaoDistribuicaoItem *Painel, TDistribCampoQtde Campo);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void MontarColunas();
    void AtualizarEstado();
    void AtualizarAltura();

    TRecDistribuicao Distribuicao;
    qint64 idGrupoUsuario;
    TDaoSelecaoDistribuicaoItem Itens;
    bool FExpandido = false;
    bool FAlterando = false;
    TEstadoSelecaoDistrib FEstadoSelecao = TEstadoSelecaoDistrib::selNenhumSelecionado;
    QSet<int> Contando;

    QToolButton *btnTitulo;
    QPushButton *btnDisponiveis;
    QToolButton *btnOpcoes;
    QAction *actHabilitarTodos;
    QAction *actDesabilitarTodos;
    QMenu *mnuDebug;
    QTableView *grdItens;
};
