/*
 * Lists PABX rows. Selecionar adds an id filter only for ids above zero and orders by id, and
 * CarregarPropriedades copies the current row's four columns into the members, keeping the port as
 * text.
 */
#include "data/telephony/DaoPabx.h"

TDaoPabx::TDaoPabx(TDataModuleConexao *conexao) : TDAO(conexao)
{
    QuerySelect = QStringLiteral("Select * From <%DOM>.PABX PBX Where 1 = 1 ");
}

int TDaoPabx::Selecionar(qint64 idPabx)
{
    QString sql = QuerySelect;
    if (idPabx > 0)
        sql += QStringLiteral(" AND PBX.id_Pabx = ") + QString::number(idPabx);
    return ExecutarQuery(sql + QStringLiteral(" ORDER BY PBX.id_Pabx"));
}

void TDaoPabx::CarregarPropriedades()
{
    id_PABX = FieldByName(QStringLiteral("id_PABX")).asInteger();
    pbx_Desc = FieldByName(QStringLiteral("pbx_Desc")).asString();
    pbx_IP = FieldByName(QStringLiteral("pbx_IP")).asString();
    pbx_Porta = FieldByName(QStringLiteral("pbx_Porta")).asString();
}
