/*
 * Reads and writes PABX date-times, folding every unparsable value, and every value not after the
 * zero date, into the caller's default or the Zero marker. As a result, a Momento always holds a
 * valid moment after 30/12/1899 00:00. Both parsers share montar after putting their captures in
 * the order day, month, year.
 */
#include "telephony/DataHoraPabx.h"

#include <QRegularExpression>

namespace {

// The zero of the date-time arithmetic the protocol grew up with.
const QDateTime &dataZero()
{
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    return zero;
}

// Builds a moment from the captured date (in the order day, month, year) and
// the optional time; `padrao` when any part is out of range.
TDataHoraPabx montar(int dia, int mes, int ano, const QRegularExpressionMatch &m, const TDataHoraPabx &padrao)
{
    const QDate data(ano, mes, dia);
    // QDate rejects impossible days: "31/02/2024" gives padrao.
    if (!data.isValid())
        return padrao;
    QTime hora(0, 0);
    // Group 4 is the hour; the seconds in group 6 are optional and default to 0. "25:00" passes
    // the pattern but fails QTime's check and gives padrao.
    if (m.hasCaptured(4)) {
        hora = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.hasCaptured(6) ? m.captured(6).toInt() : 0);
        if (!hora.isValid())
            return padrao;
    }
    const QDateTime momento(data, hora);
    // The zero moment itself is refused, so "30/12/1899" without a time gives padrao.
    if (!momento.isValid() || momento <= dataZero())
        return padrao;
    return TDataHoraPabx(momento);
}

} // namespace

TDataHoraPabx::TDataHoraPabx(const QDateTime &momento)
{
    // Otherwise FTipo stays Zero and FMomento stays invalid.
    if (momento.isValid() && momento > dataZero()) {
        FTipo = TTipo::Momento;
        FMomento = momento;
    }
}

TDataHoraPabx TDataHoraPabx::MenosUm()
{
    TDataHoraPabx d;
    d.FTipo = TTipo::MenosUm;
    return d;
}

TDataHoraPabx TDataHoraPabx::LerDiaPrimeiro(const QString &texto, const TDataHoraPabx &padrao)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    const auto m = re.match(texto);
    if (!m.hasMatch())
        return padrao;
    return montar(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m, padrao);
}

TDataHoraPabx TDataHoraPabx::LerInternacional(const QString &texto, const TDataHoraPabx &padrao)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    const auto m = re.match(texto);
    if (!m.hasMatch())
        return padrao;
    // The captures here are year, month, day, so they are passed in reverse.
    return montar(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt(), m, padrao);
}

QString TDataHoraPabx::FormatarDiaPrimeiro() const
{
    return isDefinida() ? FMomento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}
