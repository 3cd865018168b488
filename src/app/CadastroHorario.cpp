/*
 * Parses typed times with Qt's QTime in the "H:mm" format after trimming, then rewrites a valid
 * time as "HH:mm" for display and storage or as "HH:mm:ss" for a campaign's column. Each function
 * returns an empty string for text that is not a time.
 */
#include "app/CadastroHorario.h"

#include <QTime>

namespace {
QTime Ler(const QString &Hora)
{
    // "H" takes one or two hour digits, so "8:05" and " 08:05 " both parse, while "8:5" and
    // "24:00" do not.
    return QTime::fromString(Hora.trimmed(), QStringLiteral("H:mm"));
}
} // namespace

bool CadastroHorario::isHoraValida(const QString &Hora)
{
    return Ler(Hora).isValid();
}

QString CadastroHorario::Normalizar(const QString &Hora)
{
    const QTime t = Ler(Hora);
    return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString();
}

QString CadastroHorario::ParaColunaCampanha(const QString &Hora)
{
    const QTime t = Ler(Hora);
    return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : QString();
}

QString CadastroHorario::Descricao(const QString &Inicio, const QString &Fim)
{
    if (!isHoraValida(Inicio) || !isHoraValida(Fim))
        return {};
    return Normalizar(Inicio) + QStringLiteral("hrs até ") + Normalizar(Fim) + QStringLiteral("hrs");
}
