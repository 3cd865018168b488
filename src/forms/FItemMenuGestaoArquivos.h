#pragma once

#include "app/GestaoImportacao.h"
#include "data/import/DaoArquivo.h"
#include "forms/FiltroImportacao.h"

class QMenu;
class QPushButton;

// "Gestão dos Arquivos Importados": the files imported by skill and within a
// number of days, each with its status icon; the summary of a file
// ("Detalhes da Importação" or a double click), and its release, discontinue
// and delete with the summary's rules and messages. The list is read again
// after each operation.
class TFItemMenuGestaoArquivos : public TFItemMenuListaImportacao
{
    Q_OBJECT

public:
    explicit TFItemMenuGestaoArquivos(QWidget *owner = nullptr);

    TDaoArquivo &getDaoArquivo() { return Arquivos; }
    // The filter the panel stands for.
    TFiltroArquivos getFiltro() const;

    QPushButton *btnDetalhes;
    QPushButton *btnLiberar;
    QPushButton *btnDescontinuarExcluir;
    QMenu *popDescontinuarExcluir;
    QAction *actDescontinuar;
    QAction *actExcluir;

private:
    void Detalhes();
    void Executar(TOperacaoArquivo Operacao);

    TDaoArquivo Arquivos;
};
