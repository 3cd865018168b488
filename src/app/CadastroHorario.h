#pragma once

#include <QString>

// The rules of a working period's times: typed as "hh:mm", the description
// built from them ("08:00hrs até 17:30hrs"), stored as "hh:mm". The end may
// lie before the start (a period across midnight).
namespace CadastroHorario {

bool isHoraValida(const QString &Hora);
// The time re-written as "hh:mm"; empty when it is not a time.
QString Normalizar(const QString &Hora);
// The time as a campaign's hour column keeps it ("hh:mm:ss"); empty (stored
// as NULL) when the box holds no valid time.
QString ParaColunaCampanha(const QString &Hora);
// The description of a period; empty while either time is not valid.
QString Descricao(const QString &Inicio, const QString &Fim);

constexpr int SegLogarAntecipadoMaximo = 3600;
// What the registry always stores as the interval between retries outside the hours.
constexpr int SegTentForaHorario = 30;

} // namespace CadastroHorario
