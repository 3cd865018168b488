#pragma once

#include "app/ConsultaUltimasTabulacoes.h"

#include <QWidget>

class QButtonGroup;
class QTableView;

// The operator's last tabulations: three choices of how far back to look
// (the first chosen at creation) and the grid of the rows found.
class TFUltimasTabulacoes : public QWidget
{
    Q_OBJECT

public:
    TFUltimasTabulacoes(qint64 idUsuario, TDataModuleConexao *Conexao, QWidget *parent = nullptr);

    // Shows the chosen option again (re-reading it when it is the one loaded).
    void Atualizar();

    TConsultaUltimasTabulacoes &getConsulta() { return FConsulta; }
    QTableView *getGrade() const { return grdTabulacoes; }

private:
    TConsultaUltimasTabulacoes FConsulta;
    QButtonGroup *grpOpcoes = nullptr;
    QTableView *grdTabulacoes = nullptr;
};
