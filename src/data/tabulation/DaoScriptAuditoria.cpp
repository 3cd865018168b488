/*
 * Reads and writes audit scripts joined with their activity description, found by key, by activity
 * or through the skill that names them. Salvar and Excluir act on the loaded fields, which
 * CarregarPropriedades fills from the current row after a Selecionar.
 */
#include "data/tabulation/DaoScriptAuditoria.h"

#include "data/DaoApoio.h"
#include "data/ExclusaoEmUso.h"
#include "data/FiltroSql.h"

TDaoScriptAuditoria::TDaoScriptAuditoria(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // Ativo is an inner join, so a script whose id_Ativo has no Ativo row is never listed.
    QuerySelect = QStringLiteral(" SELECT S.*, A.at_Desc FROM <%CAMP>.ScriptAuditoria S "
                                 " INNER JOIN <%COMUM>.Ativo A ON A.id_Ativo = S.id_Ativo WHERE 1 = 1 ");
}

int TDaoScriptAuditoria::Selecionar(qint64 idSkill)
{
    // The EXISTS keeps only the script whose key is in the skill's id_ScriptAuditoria, so an
    // unknown skill, or one naming no script, yields no row.
    return ExecutarQuery(MontarSelecao({QStringLiteral("EXISTS (SELECT * FROM <%CAMP>.Skill SKx WHERE SKx.id_Skill = ")
                                        + QString::number(idSkill)
                                        + QStringLiteral(" AND SKx.id_ScriptAuditoria = S.id_ScriptAuditoria)")}));
}

int TDaoScriptAuditoria::Selecionar(const QString &idScriptAuditoria, TRegAtivo idAtivo)
{
    // Seeded with 1 = 1, so the condition list is never empty, even with an empty key and
    // atNenhum.
    QStringList c{QStringLiteral("1 = 1")};
    FiltroSql::AdicionarId(c, QStringLiteral("S.id_ScriptAuditoria"), idScriptAuditoria);
    if (idAtivo != TRegAtivo::atNenhum)
        c << QStringLiteral("S.id_Ativo = ") + QString::number(DaoApoio::IdDe(idAtivo));
    return ExecutarQuery(MontarSelecao(c, QStringLiteral("S.id_ScriptAuditoria")));
}

bool TDaoScriptAuditoria::Salvar()
{
    const bool novo = id_ScriptAuditoria <= 0;
    TComandoDML cmd(novo ? dmlInsert : dmlUpdate, QStringLiteral("<%CAMP>.SCRIPTAUDITORIA"));
    cmd.AddCampo(QStringLiteral("scr_Desc"), scr_Desc);
    cmd.AddCampo(QStringLiteral("scr_Script"), scr_Script);
    cmd.AddCampo(QStringLiteral("id_Ativo"), DaoApoio::IdDe(id_Ativo));
    if (!novo)
        cmd.AddCampo(QStringLiteral("id_ScriptAuditoria"), id_ScriptAuditoria, true);
    // A new script goes in with key 0, and whatever id holds after the command becomes the
    // object's key.
    qint64 id = novo ? 0 : id_ScriptAuditoria;
    ExecutarComandoDML(cmd, id);
    id_ScriptAuditoria = id;
    return true;
}

bool TDaoScriptAuditoria::Excluir()
{
    if (id_ScriptAuditoria <= 0)
        return false;
    TComandoDML cmd(dmlDelete, QStringLiteral("<%CAMP>.SCRIPTAUDITORIA"));
    cmd.AddCampo(QStringLiteral("id_ScriptAuditoria"), id_ScriptAuditoria, true);
    ExcluirRegistroEmUso(*this, cmd,
                         QStringLiteral("Não foi possível excluir este script de auditoria. O registro esta sendo "
                                        "utilizado pelo sistema.\r\rDica: você pode INATIVAR o registro."));
    return true;
}

void TDaoScriptAuditoria::CarregarPropriedades()
{
    id_ScriptAuditoria = FieldByName(QStringLiteral("id_ScriptAuditoria")).asInteger();
    scr_Desc = FieldByName(QStringLiteral("scr_Desc")).asString();
    scr_Script = FieldByName(QStringLiteral("scr_Script")).asString();
    // The activity is read as text and mapped back to its enumeration.
    id_Ativo = IDToRegAtivo(FieldByName(QStringLiteral("id_Ativo")).asString());
    at_Desc = FieldByName(QStringLiteral("at_Desc")).asString();
}
