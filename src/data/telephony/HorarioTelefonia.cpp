/*
 * Turns a campaign's stored hour strings into times and moments for a given date, and checks
 * whether a time of day falls inside both the campaign's and the operator's hours. Monday to
 * Friday share one pair of columns, while Saturday and Sunday each have their own.
 */
#include "data/telephony/HorarioTelefonia.h"

#include "foundation/Funcoes.h"

namespace {
// Eight days at most: a week without any hours has no next interval.
constexpr int DiasBusca = 8;
} // namespace

QTime THorarioCampanha::getHoraInicio(const QDate &Data) const
{
    switch (Data.dayOfWeek()) {
    case Qt::Sunday: return TFuncoes::StrToTimeDef(DomingoInicio);
    case Qt::Saturday: return TFuncoes::StrToTimeDef(SabadoInicio);
    default: return TFuncoes::StrToTimeDef(SegSexInicio);
    }
}

QTime THorarioCampanha::getHoraFim(const QDate &Data) const
{
    switch (Data.dayOfWeek()) {
    case Qt::Sunday: return TFuncoes::StrToTimeDef(DomingoFim);
    case Qt::Saturday: return TFuncoes::StrToTimeDef(SabadoFim);
    default: return TFuncoes::StrToTimeDef(SegSexFim);
    }
}

QDateTime THorarioCampanha::getDataHoraInicio(const QDate &Data) const
{
    const QTime hora = getHoraInicio(Data);
    return hora.isValid() ? QDateTime(Data, hora) : QDateTime();
}

QDateTime THorarioCampanha::getDataHoraFim(const QDate &Data) const
{
    const QTime hora = getHoraFim(Data);
    return hora.isValid() ? QDateTime(Data, hora) : QDateTime();
}

// The closing search starts on Data itself, even if that closing has already passed, and the
// opening search starts on the following day, so a reopening on the closing's own day is never
// counted. Example: Friday closes 18:00, Saturday and Sunday are empty, Monday opens 08:00. This
// gives 62 hours, that is 223200 seconds.
qint64 THorarioCampanha::getSegundosProximoIntervalo(const QDate &Data) const
{
    QDateTime fechamento;
    for (int i = 0; i < DiasBusca && !fechamento.isValid(); ++i)
        fechamento = getDataHoraFim(Data.addDays(i));
    if (!fechamento.isValid())
        return 0;
    QDateTime abertura;
    for (int i = 1; i <= DiasBusca && !abertura.isValid(); ++i)
        abertura = getDataHoraInicio(fechamento.date().addDays(i));
    return abertura.isValid() ? fechamento.secsTo(abertura) : 0;
}

bool THorarioTelefonia::isDentro(const QTime &Agora) const
{
    if (!CampInicio.isValid() || !CampFim.isValid() || !UsuInicio.isValid() || !UsuFim.isValid() || !Agora.isValid())
        return false;
    // Milliseconds of the day, so that an early login just after midnight stays before the start.
    const int agora = Agora.msecsSinceStartOfDay();
    // Example: the campaign starts at 08:00, the user at 08:30, and 900 early seconds are allowed.
    // Login is then allowed from 08:15 until the earlier of the two ends, with the end itself
    // excluded. A start earlier than the early allowance gives a negative bound, which every time
    // of day passes.
    const int antecipado = SegLogarAntecipado * 1000;
    return agora >= CampInicio.msecsSinceStartOfDay() - antecipado
        && agora >= UsuInicio.msecsSinceStartOfDay() - antecipado && agora < CampFim.msecsSinceStartOfDay()
        && agora < UsuFim.msecsSinceStartOfDay();
}
