/*
 * Reads and writes routes. Selecionar filters the base query by id and activity and orders the
 * rows by route number, and CarregarPropriedades copies the current row. Salvar inserts or updates
 * from the members, and Excluir deletes by id but refuses a route still in use, with a message
 * suggesting deactivation instead.
 */
#include "data/telephony/DaoRota.h"

#include "data/ExclusaoEmUso.h"

TDaoRota::TDaoRota(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // The inner join with Ativo hides any route whose activity id has no row there.
    // DESC_GERAL_ROTA is cut to 150 characters.
    QuerySelect = QStringLiteral(
        "SELECT R.*, PBX.pbx_Desc, A.at_Desc, "
        "LEFT(CONCAT(PBX.pbx_Desc, ' - Rota: ', R.rot_Numero, ' - ', R.rot_Desc), 150) AS DESC_GERAL_ROTA "
        "FROM <%DOM>.ROTA R "
        "INNER JOIN <%DOM>.PABX PBX ON PBX.id_PABX = R.id_PABX "
        "INNER JOIN <%COMUM>.Ativo A ON A.id_Ativo = R.id_Ativo "
        "WHERE 1 = 1");
}

int TDaoRota::Selecionar(qint64 idRota, TRegAtivo pAtivo)
{
    QString sql = QuerySelect;
    if (idRota > 0)
        sql += QStringLiteral(" AND R.id_Rota = ") + QString::number(idRota);
    // RegAtivoToID yields text, which is appended as the id of the activity filter.
    if (pAtivo != TRegAtivo::atNenhum)
        sql += QStringLiteral(" AND R.id_Ativo = ") + RegAtivoToID(pAtivo);
    return ExecutarQuery(sql + QStringLiteral(" ORDER BY R.rot_Numero"));
}

void TDaoRota::CarregarPropriedades()
{
    id_Rota = FieldByName(QStringLiteral("id_Rota")).asInteger();
    id_PABX = FieldByName(QStringLiteral("id_PABX")).asInteger();
    rot_Numero = int(FieldByName(QStringLiteral("rot_Numero")).asInteger());
    rot_Desc = FieldByName(QStringLiteral("rot_Desc")).asString();
    id_Ativo = IDToRegAtivo(FieldByName(QStringLiteral("id_Ativo")).asString());
    pbx_Desc = FieldByName(QStringLiteral("pbx_Desc")).asString();
    at_Desc = FieldByName(QStringLiteral("at_Desc")).asString();
    DESC_GERAL_ROTA = FieldByName(QStringLiteral("DESC_GERAL_ROTA")).asString();
}

bool TDaoRota::Salvar()
{
    // An id at or below zero inserts, after id_Rota is reset to 0. Otherwise the row is updated by
    // id. Every other column is written in both cases, including the PABX, so an update can move a
    // route to another PABX.
    const bool novo = id_Rota <= 0;
    auto cmd = getNovoComandoDML(novo ? dmlInsert : dmlUpdate, QStringLiteral("<%DOM>.ROTA"));
    cmd->AddCampo(QStringLiteral("id_PABX"), id_PABX);
    cmd->AddCampo(QStringLiteral("rot_Numero"), rot_Numero);
    cmd->AddCampo(QStringLiteral("rot_Desc"), rot_Desc);
    cmd->AddCampo(QStringLiteral("id_Ativo"), RegAtivoToID(id_Ativo).toLongLong());
    if (novo)
        id_Rota = 0;
    else
        cmd->AddCampo(QStringLiteral("id_Rota"), id_Rota, true);
    ExecutarComandoDML(*cmd, id_Rota);
    return true;
}

bool TDaoRota::Excluir()
{
    auto cmd = getNovoComandoDML(dmlDelete, QStringLiteral("<%DOM>.ROTA"));
    cmd->AddCampo(QStringLiteral("id_Rota"), id_Rota, true);
    ExcluirRegistroEmUso(*this, *cmd,
                         QStringLiteral("Não foi possível excluir esta Rota. O registro esta sendo utilizado pelo "
                                        "sistema.\r\rDica: você pode INATIVAR o registro."));
    return true;
}
