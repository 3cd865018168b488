/*
 * Lists operational groups with their activity description and member count. Selecionar appends
 * each filter straight to the query text and always ends with the GRP_ORDEM order, so with every
 * filter unset it returns all groups.
 */
#include "data/users/DaoGrupoUsuario.h"

TDaoGrupoUsuario::TDaoGrupoUsuario(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // QtdeOper counts the group's R_UsuarioGrupo rows in a subquery; the inner join drops any
    // group whose activity has no Ativo row.
    QuerySelect = QStringLiteral(
        " Select G.*, A.at_Desc, (Select Count(1) From dominiox.R_UsuarioGrupo Rx where Rx.id_GrupoUsuario = "
        "G.id_GrupoUsuario) QtdeOper  From <%DOM>.GrupoUsuario G  Inner Join <%COMUM>.Ativo A on A.id_Ativo = "
        "G.id_Ativo  Where 1 = 1");
}

int TDaoGrupoUsuario::Selecionar(qint64 idGrupoUsuario, TRegAtivo idAtivo, qint64 idCampanha)
{
    QString sql = QuerySelect;
    if (idGrupoUsuario > 0)
        sql += QStringLiteral(" AND G.ID_GRUPOUSUARIO = ") + QString::number(idGrupoUsuario);
    if (idAtivo != TRegAtivo::atNenhum)
        sql += QStringLiteral(" AND G.ID_ATIVO = ") + RegAtivoToID(idAtivo);
    if (idCampanha > 0)
        sql += QStringLiteral(" AND G.ID_CAMPANHA = ") + QString::number(idCampanha);
    return ExecutarQuery(sql + QStringLiteral(" ORDER BY G.GRP_ORDEM"));
}

void TDaoGrupoUsuario::CarregarPropriedades()
{
    id_GrupoUsuario = FieldByName(QStringLiteral("id_GrupoUsuario")).asInteger();
    grp_Desc = FieldByName(QStringLiteral("grp_Desc")).asString();
    // grp_Ordem and QtdeOper are narrowed from asInteger to int.
    grp_Ordem = int(FieldByName(QStringLiteral("grp_Ordem")).asInteger());
    id_Campanha = FieldByName(QStringLiteral("id_Campanha")).asInteger();
    id_Ativo = IDToRegAtivo(FieldByName(QStringLiteral("id_Ativo")).asString());
    QtdeOper = int(FieldByName(QStringLiteral("QtdeOper")).asInteger());
}
