#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>

// A campaign's opening hours per kind of day, as stored ("hh:mm" or
// "hh:mm:ss"; empty or not a time: no hours that day).
struct THorarioCampanha
{
    QString SegSexInicio, SegSexFim;
    QString SabadoInicio, SabadoFim;
    QString DomingoInicio, DomingoFim;

    // The opening / closing time on that date's weekday (invalid: none).
    QTime getHoraInicio(const QDate &Data) const;
    QTime getHoraFim(const QDate &Data) const;
    // That date at the opening / closing time (invalid: none that day).
    QDateTime getDataHoraInicio(const QDate &Data) const;
    QDateTime getDataHoraFim(const QDate &Data) const;
    // Seconds from the first closing on or after `Data` to the first opening
    // after that day, each searched for at most eight days; 0 when either is
    // not found.
    qint64 getSegundosProximoIntervalo(const QDate &Data) const;
};

// The campaign's hours and the operator's working hours for one day, and the
// seconds the operator may log in early. An invalid time means "not set".
struct THorarioTelefonia
{
    QTime CampInicio;
    QTime CampFim;
    QTime UsuInicio;
    QTime UsuFim;
    int SegLogarAntecipado = 0;

    // Whether the operator may be logged in at that time of day: not before
    // either start minus the early-login seconds, and before both ends. False
    // when any of the four times is missing. Intervals never wrap past midnight.
    bool isDentro(const QTime &Agora) const;
};
