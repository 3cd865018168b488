#pragma once

#include "app/GestaoImportacao.h"
#include "data/import/DaoArquivo.h"
#include "data/import/DaoResumoLote.h"
#include "forms/FLancamento.h"

#include <QIcon>

class QLabel;
class QTableView;

// The status icon of an imported file (not released, released,
// discontinued) in the file grids, and its legend.
QIcon IconeStatusImportacao(TRegStatusImportacao Status);
QWidget *LegendaStatusImportacao(QWidget *pai);
// The grid's status column (the field id_StatusImportacao) shows the icon.
void MontarColunaStatusImportacao(QTableView *DBGrid, TDAO *Dao);

// "Resumo da Importação do Arquivo": an imported file with the summary of its
// leads by their initial tabulation, and the release, discontinue and delete
// of the file, each enabled by the file's status. An operation done closes
// the dialog with OK; "Fechar" closes it with cancel; Escape does not close it.
class TFDetalheImportacao : public TFLancamento
{
    Q_OBJECT

public:
    explicit TFDetalheImportacao(QWidget *owner = nullptr);

    // Raises "ID Arquivo não encontrado" when the file is gone; OK when an
    // operation was done on it.
    int AbrirLancamento(qint64 idArquivo);
    // The operation on the file of the current row, by the logged-in user.
    static bool ExecutarOperacao(TOperacaoArquivo Operacao, TDaoArquivo &Arquivo);

    QLabel *lblArquivo;
    QLabel *lblStatus;
    QLabel *lblLote;
    QLabel *lblDataImportacao;
    QLabel *lblDataLiberacao;
    QLabel *lblQtdeTotal;
    QLabel *lblQtdeValidos;
    QTableView *grdResumo;
    QPushButton *btnLiberar;
    QPushButton *btnExcluir;
    QPushButton *btnDescontinuar;

protected:
    bool doConfirmar() override { return false; }

private:
    void Executar(TOperacaoArquivo Operacao);

    TDaoArquivo Arquivo;
    TDaoResumoLote Resumo;
};
