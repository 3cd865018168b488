/*
 * Declares the frame that owns a TConsultaAgendasIndividuais for one user and the grid showing it.
 * Callers reach both through getConsulta and getGrade, and Atualizar reloads the query.
 */
#pragma once

#include "app/ConsultaAgendasIndividuais.h"

#include <QWidget>

class QTableView;

// The operator's own individual callbacks, lead by lead.
class TFAgendasIndividuais : public QWidget
{
    Q_OBJECT

public:
    TFAgendasIndividuais(qint64 idUsuario, TDataModuleConexao *Conexao, QWidget *parent = nullptr);

    void Atualizar();

    TConsultaAgendasIndividuais &getConsulta() { return FConsulta; }
    QTableView *getGrade() const { return grdAgendas; }

private:
    TConsultaAgendasIndividuais FConsulta;
    QTableView *grdAgendas = nullptr;
};
