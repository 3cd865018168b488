#pragma once

#include "data/leads/DaoPlanilha.h"

// The operator's own individual callbacks, lead by lead: the leads whose
// current row is an individual schedule of this operator in an available
// lot (active, within its period), soonest callback first.
class TConsultaAgendasIndividuais
{
public:
    TConsultaAgendasIndividuais(qint64 idUsuario, TDataModuleConexao *Conexao = nullptr);

    // The column the rows are kept sorted by (ascending).
    static const QString CampoOrdem;

    void Atualizar();
    qint64 getIdUsuario() const { return FIdUsuario; }
    TDaoPlanilha &getDao() { return FDao; }

private:
    qint64 FIdUsuario;
    TDaoPlanilha FDao;
};
