/*
 * Appends SQL conditions to a caller's list and adds nothing for an empty filter. Ids enter only
 * as numbers reformatted by QString::number, and dates only through TDAO::getDBFmtDataHora in
 * MySQL form.
 */
#include "data/FiltroSql.h"

#include "data/DAO.h"
#include "foundation/Funcoes.h"

namespace FiltroSql {

bool LerId(const QString &id, qint64 &valor)
{
    bool ok = false;
    valor = id.trimmed().toLongLong(&ok);
    return ok;
}

void AdicionarId(QStringList &condicoes, const QString &campo, const QString &id)
{
    if (id.trimmed().isEmpty())
        return;
    qint64 valor = 0;
    // Parsing trims first, so " 42 " yields "campo = 42". Text such as "12a" fails to parse and
    // adds "1 = -1", so a malformed id matches no row instead of being dropped from the filter.
    condicoes << (LerId(id, valor) ? campo + QStringLiteral(" = ") + QString::number(valor) : QStringLiteral("1 = -1"));
}

void AdicionarId(QStringList &condicoes, const QString &campo, qint64 id)
{
    // Example: 0 or -3 adds nothing, and 15 adds "campo = 15".
    if (id > 0)
        condicoes << campo + QStringLiteral(" = ") + QString::number(id);
}

static void adicionarData(QStringList &condicoes, const QString &campo, const char *operador, const QDateTime &data)
{
    if (!TFuncoes::isDataVazia(data))
        condicoes << campo + QLatin1String(operador) + TDAO::getDBFmtDataHora(data, true, sbMySql);
}

void AdicionarDataMinima(QStringList &condicoes, const QString &campo, const QDateTime &data)
{
    adicionarData(condicoes, campo, " >= ", data);
}

void AdicionarDataMaxima(QStringList &condicoes, const QString &campo, const QDateTime &data)
{
    adicionarData(condicoes, campo, " <= ", data);
}

} // namespace FiltroSql
