#pragma once

#include "app/FiltroRelatorioSql.h"
#include "forms/FLancamento.h"

#include <QPointer>

#include <functional>
#include <memory>

class QLabel;
class QMenu;
class QProgressBar;
class QTableView;
class QTimer;
class TDaoRelatorio;
class TExecucaoRelatorio;
class TFFiltroRelatorio;
class TGradeDAO;

// A stored report run and shown: its filters, its notes, "Gerar Relatório"
// (or "Atualizar" for an operational search), the result grid with the
// count, "Exportar Dados" and "Mais Opções". Shown modally, or its data
// panel (pnlDados) embedded by a host screen. The statement runs off the UI
// thread; "Cancelar Consulta" stops it on the server.
class TFExibicaoRelatorio : public TFLancamento
{
    Q_OBJECT
public:
    TFExibicaoRelatorio(QWidget *owner, qint64 idRelatorio);
    ~TFExibicaoRelatorio() override;

    // Loads the report; with AbrirTela shows the window modally, else only
    // prepares the panel (1: loaded). A missing report: the message, 0.
    int AbrirLancamento(bool AbrirTela);

    qint64 getIdRelatorio() const { return idRelatorio; }
    int getQtdeRegistros() const;
    qint64 getIdPlanilha() const;
    QString getTextoQtde() const;
    QWidget *getPanelDados() const { return pnlDados; }
    QTableView *getGrade() const { return grdResultado; }
    TFFiltroRelatorio *getFiltros() const { return Filtros; }
    TExecucaoRelatorio *getExecucao() const { return Execucao; }
    QMenu *getMenuMaisOpcoes() const { return MenuMaisOpcoes; }
    QString getCaption() const;

    // Runs the report (or, when copying, puts the statement on the clipboard).
    void doGerarRelatorio(bool CopiarAreaTransferencia);
    void doAtualizarDados();
    void doExportarDados();
    void doMaisOpcoes();
    void DistribuirFramesFiltros();

    std::function<void()> OnFimGeracaoRelatorio;
    std::function<void()> OnGridDblClick;

    static QString TextoQtde(int n);

protected:
    bool doConfirmar() override;
    void showEvent(QShowEvent *event) override;

private:
    void AoConcluir(bool Cancelado, const QString &Erro);
    void PrepararMenuMaisOpcoes();
    void CopiarColuna(const QString &Campo);
    void SalvarTamanhoColunas();
    void setExecutando(bool Valor);

    qint64 idRelatorio;
    bool AplicacaoAdm;
    std::unique_ptr<TDaoRelatorio> DaoRelatorio;
    TExecucaoRelatorio *Execucao;
    TFFiltroRelatorio *Filtros = nullptr;
    QWidget *pnlFiltros;
    QWidget *pnlInformacao;
    QLabel *lblInformacao;
    QWidget *pnlGerar;
    QPushButton *btnGerar;
    QPushButton *btnCancelarConsulta;
    QProgressBar *pgbConsulta;
    QTableView *grdResultado;
    QPushButton *btnExportar;
    QPushButton *btnMaisOpcoes;
    QLabel *lblQtde;
    QMenu *MenuMaisOpcoes;
    QMenu *MenuOculto;
    QTimer *tmrAutoExecutar;
    QPointer<TGradeDAO> Vinculo;
};
