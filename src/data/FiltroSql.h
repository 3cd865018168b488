#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// Conditions of the table classes' hand-written selects. Filters arrive as
// text (from screens and PABX messages); ids reach SQL only as numbers
// formatted from a typed value, never as the text itself.
namespace FiltroSql {

// The condition "campo = n" when `id` reads as an integer; "1 = -1" (nothing
// matches) for any other non-empty text. An empty `id` adds nothing.
void AdicionarId(QStringList &condicoes, const QString &campo, const QString &id);

// The condition "campo = n" for a key given as a number (0 or less: not given).
void AdicionarId(QStringList &condicoes, const QString &campo, qint64 id);

// "campo >= 'data'" / "campo <= 'data'" when the date is given (valid and
// after 30/12/1899); nothing otherwise.
void AdicionarDataMinima(QStringList &condicoes, const QString &campo, const QDateTime &data);
void AdicionarDataMaxima(QStringList &condicoes, const QString &campo, const QDateTime &data);

// The integer of an id text; false for empty or non-numeric text.
bool LerId(const QString &id, qint64 &valor);

} // namespace FiltroSql
