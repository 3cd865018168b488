#pragma once

#include "app/ImportarArquivo.h"
#include "app/MedidorProgresso.h"
#include "data/DataSet.h"
#include "forms/FLancamento.h"

#include <QElapsedTimer>

#include <memory>

class QCheckBox;
class QLabel;
class QProgressBar;
class QTableView;
class TDataModuleConexao;
class TModeloPreviaImportacao;
class TTrabalhoSegundoPlano;

// "Pré-Visualizar Arquivo e Importar": the file through its layout with the
// inconsistencies the import found, and the import itself. Reading the file
// and importing it run on a worker thread with a connection of their own;
// the progress bar tells the step, the lines per second and the time left,
// and "Cancelar" stops the work (an import being written is undone).
class TFPreVisualizarImportacao : public TFLancamento
{
    Q_OBJECT

public:
    explicit TFPreVisualizarImportacao(QWidget *owner = nullptr, qint64 idCampanha = 0);
    ~TFPreVisualizarImportacao() override;

    // Shows the dialog; 1 (OK) when the file was imported.
    int AbrirLancamento(int idLayout, const TRecParamArquivo &ParamArquivo,
                        const TRecParamTratamentoImp &ParamTratamentoImp,
                        const TRecParamLoteComplemento &ParamLoteComplemento, const TRecParamNovoLote &ParamNovoLote,
                        TTipoLoteImportacao TipoLoteImportacao);
    TRetExecutarImportacao getRetExecutarImportacao() const { return RetExecutarImportacao; }
    // What AbrirLancamento takes, without showing the dialog (tests).
    void setParametros(int idLayout, const TRecParamArquivo &ParamArquivo,
                       const TRecParamTratamentoImp &ParamTratamentoImp,
                       const TRecParamLoteComplemento &ParamLoteComplemento, const TRecParamNovoLote &ParamNovoLote,
                       TTipoLoteImportacao TipoLoteImportacao);

    // For tests: starts the preparation at once (the dialog does it when shown).
    void Preparar();
    TTrabalhoSegundoPlano *getTrabalho() const { return Trabalho; }
    TModeloPreviaImportacao *getModelo() const { return Modelo; }
    TDataSet *getDataSetLog() { return &DataSetLog; }
    QString getTextoExibindo() const;
    QString getTextoInconsistencias() const;
    QCheckBox *getChkApenasInconsistencias() const { return chkApenasInconsistencias; }
    QTableView *getGradePrevia() const { return grdPrevia; }
    QTableView *getGradeLog() const { return grdLog; }

protected:
    bool doConfirmar() override;
    void doCancelar() override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void ExibirProgresso(qint64 maximo, qint64 posicao, const QString &texto);
    void AoPreparar(bool cancelado, const QString &erro);
    void AoImportar(bool cancelado, const QString &erro);
    void PreencherLog();
    void IrParaLinhaDoLog(int row);
    void setTrabalhando(bool trabalhando);

    qint64 idCampanha;
    int idLayout = 0;
    TRecParamArquivo ParamArquivo;
    TRecParamTratamentoImp ParamTratamentoImp;
    TRecParamLoteComplemento ParamLoteComplemento;
    TRecParamNovoLote ParamNovoLote;
    TTipoLoteImportacao TipoLoteImportacao = TTipoLoteImportacao::tliNovoLote;
    TRetExecutarImportacao RetExecutarImportacao;

    TDataModuleConexao *Conexao = nullptr;
    std::unique_ptr<TImportarArquivo> oImportarArquivo;
    TTrabalhoSegundoPlano *Trabalho;
    bool Preparado = false;
    bool PreparacaoIniciada = false;
    TMedidorProgresso Medidor;
    QElapsedTimer Relogio;

    TModeloPreviaImportacao *Modelo;
    TDataSet DataSetLog;
    QTableView *grdPrevia;
    QTableView *grdLog;
    QCheckBox *chkApenasInconsistencias;
    QLabel *lblExibindo;
    QLabel *lblInconsistencias;
    QLabel *lblVelocidade;
    QProgressBar *pbProgresso;
};
