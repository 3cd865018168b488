/*
 * Reads skills ordered by key, one or all, and copies a row's description and audit script into
 * the fields.
 */
#include "data/import/DaoSkill.h"

#include "data/FiltroSql.h"

TDaoSkill::TDaoSkill(TDataModuleConexao *conexao) : TDAO(conexao)
{
    QuerySelect = QStringLiteral("Select S.* From <%CAMP>.Skill S Where 1 = 1");
}

int TDaoSkill::Selecionar(qint64 idSkill)
{
    QStringList condicoes;
    FiltroSql::AdicionarId(condicoes, QStringLiteral("S.ID_SKILL"), idSkill);
    return ExecutarQuery(MontarSelecao(condicoes, QStringLiteral("S.ID_SKILL"), TSemFiltro::Todos));
}

void TDaoSkill::CarregarPropriedades()
{
    id_Skill = int(FieldByName(QStringLiteral("id_Skill")).asInteger());
    skl_Desc = FieldByName(QStringLiteral("skl_Desc")).asString();
    id_ScriptAuditoria = int(FieldByName(QStringLiteral("id_ScriptAuditoria")).asInteger());
}
