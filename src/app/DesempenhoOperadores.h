#pragma once

#include <QDateTime>
#include <QString>

class TDaoGenerico;

// "Desempenho dos Operadores": one row per user who worked in the campaign
// in the period, read from the campaign's history rows and calls.
namespace DesempenhoOperadores {

// The statement for the period (both ends included) and the campaign whose
// links tell operators that need a release.
QString Sql(const QDateTime &Inicio, const QDateTime &Fim, qint64 idCampanha);

// Runs it into `dao` (read only) and answers the rows.
int Buscar(TDaoGenerico &dao, const QDateTime &Inicio, const QDateTime &Fim, qint64 idCampanha);

} // namespace DesempenhoOperadores
