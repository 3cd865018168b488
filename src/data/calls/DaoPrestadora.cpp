/*
 * Maps the numeric carrier code the PABX reports to the carrier's id in <%DOM>.Prestadora, and
 * answers the not-informed carrier when no match is possible.
 */
#include "data/calls/DaoPrestadora.h"

#include "data/Enumeracoes.h"
#include "data/FiltroSql.h"

TDaoPrestadora::TDaoPrestadora(TDataModuleConexao *conexao) : TDAO(conexao)
{
    QuerySelect = QStringLiteral(" SELECT P.* FROM <%DOM>.Prestadora P WHERE 1 = 1 ");
}

QString TDaoPrestadora::getIdPrestadora(const QString &CodIntegracaoPABX)
{
    const QString naoInformado = ToID(TRegPrestadoraEspec::presNaoInformado);
    qint64 codigo = 0;
    // A code that LerId cannot read as a number returns before the query, so the PABX text itself
    // never enters the SQL.
    if (!FiltroSql::LerId(CodIntegracaoPABX, codigo))
        return naoInformado;
    TDaoGenerico consulta(getDataModuleConexao());
    if (consulta.ExecutarQuery(QStringLiteral("Select ID_PRESTADORA From <%DOM>.Prestadora Where pre_CodIntegracaoPABX = ")
                               + QString::number(codigo))
        == 0)
        return naoInformado;
    return consulta.FieldByName(QStringLiteral("ID_PRESTADORA")).asString();
}
