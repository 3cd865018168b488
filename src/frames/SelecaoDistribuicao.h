#pragma once

#include "app/ContagensDistribuicao.h"

#include <QWidget>

#include <functional>
#include <memory>

class QMenu;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class TDaoGenerico;
class TDaoSelecaoDistribuicaoQuery;
class TDaoThread;
class TFSelecaoDistribuicaoItem;

// "Filtros de Discagem" of a group: one panel per dimension the campaign
// uses, in display order (the lots expanded, the others collapsed). "Alterar"
// puts every panel in edit mode; "Gravar" writes every pending choice in one
// transaction; "Cancelar" undoes them. The counts the panels ask for run on
// this tab's queue, off the UI thread; leaving the tab stops them.
class TFSelecaoDistribuicao : public QWidget
{
    Q_OBJECT

public:
    TFSelecaoDistribuicao(QWidget *owner, qint64 idGrupoUsuario);
    ~TFSelecaoDistribuicao() override;

    void doCarregarDados();
    void Alterar();
    void Gravar();
    void Cancelar();
    void RetrairTodos();
    // Every item of every dimension but the lots (edit mode only).
    void HabilitarTodosFiltros(bool Selecionado);
    // Stops the counts running or waiting (leaving the tab, logging out).
    void PararContagens();

    bool isAlterando() const { return FAlterando; }
    const QList<TFSelecaoDistribuicaoItem *> &getPaineis() const { return ListaDistribItens; }
    TDaoThread *getFila() const { return Fila; }
    QMenu *getMenuDebug() const { return mnuDebug; }
    // The statement of a count or of the "Debug" menu, schema tags replaced.
    QString getSqlPronto(TFSelecaoDistribuicaoItem *Painel, TDistribCampoQtde Campo);
    QString getSqlDisponiveisPronto(int idTipoAgenda);
    QString getSqlSelecaoDistribuicaoPronto();

private:
    void Contar(TFSelecaoDistribuicaoItem *Painel, TDistribCampoQtde Campo);
    void AoExecutar(int QueryID, TDaoGenerico *Resultado);
    void AoFalhar(int QueryID, const QString &Erro);
    void setAlterando(bool Valor);
    TDaoSelecaoDistribuicaoQuery &Montagem();
    void Copiar(const std::function<QString()> &texto);

    qint64 idGrupoUsuario;
    bool FAlterando = false;
    QList<TFSelecaoDistribuicaoItem *> ListaDistribItens;
    std::unique_ptr<TDaoSelecaoDistribuicaoQuery> FMontagem;
    TDaoThread *Fila;

    QPushButton *btnAlterar;
    QPushButton *btnGravar;
    QPushButton *btnCancelar;
    QToolButton *btnOpcoes;
    QAction *actHabilitarTodos;
    QAction *actDesabilitarTodos;
    QMenu *mnuDebug;
    QWidget *pnlPaineis;
    QVBoxLayout *layoutPaineis;
};
