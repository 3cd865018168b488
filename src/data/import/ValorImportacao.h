#pragma once

#include "data/Enumeracoes.h"

#include <QDateTime>
#include <QString>

// One value of a lead file read for the kind of its import field: the SQL
// literal to write (ready to send, see LiteralPronto) or a refusal, and the
// entry of the inconsistency list that goes with it.
struct TResultadoValorImportacao
{
    QString Literal;  // "DEFAULT" for an empty value; empty when refused
    bool Recusado = false;
    QString TipoLog;  // empty when nothing is logged
    QString Mensagem;

    bool isLogado() const { return !TipoLog.isEmpty(); }
};

namespace ValorImportacao {

// The rules per kind of field. `valor` is already trimmed. An empty value is
// the column's default (NULL for most) whatever the kind. Text longer than the maximum is cut (and logged);
// numbers longer than the maximum and values that do not read as their kind
// are refused (and logged). `formato` is the column's date format
// ("DD/MM/YYYY" when empty). Nothing here depends on the workstation's locale.
TResultadoValorImportacao Converter(TRegTipoCampo tipo, const QString &valor, double tamanhoMax,
                                    const QString &formato);

// An integer written with an optional sign and digits only.
bool LerInteiro(const QString &valor, qint64 &resultado);
// A decimal number: the first "." counts as the decimal comma; digits with
// at most one decimal comma, no thousands separators.
bool LerNumerico(const QString &valor, double &resultado);
// A date in the order the format gives (day, month and year separated by
// "/"), optionally followed by " hh:mm" or " hh:mm:ss". Invalid when it does
// not read.
QDateTime LerDataHora(const QString &valor, const QString &formato);

} // namespace ValorImportacao
