/*
 * Maps the per-group row of <%CAMP>.CONFINCLUIRPLAN, keyed by user group. Selecionar filters by
 * group and active state. Salvar writes the whole row as an upsert, so a new group is inserted and
 * an existing one is rewritten. Excluir deletes by group. Both Salvar and Excluir return false
 * without touching the database for a group of 0 or less.
 */
#include "data/DaoConfIncluirPlan.h"

#include "data/DaoApoio.h"

namespace {
const QString Tabela = QStringLiteral("<%CAMP>.CONFINCLUIRPLAN");
}

TDaoConfIncluirPlan::TDaoConfIncluirPlan(TDataModuleConexao *conexao) : TDAO(conexao)
{
    QuerySelect = QStringLiteral("SELECT * FROM <%CAMP>.CONFINCLUIRPLAN C WHERE 1 = 1");
}

int TDaoConfIncluirPlan::Selecionar(qint64 idGrupoUsuario, TRegAtivo pAtivo)
{
    QStringList condicoes;
    // Each filter is skipped when it is absent. With neither filter, MontarSelecao's default
    // returns no rows rather than every group.
    if (idGrupoUsuario > 0)
        condicoes << QStringLiteral("C.ID_GRUPOUSUARIO = ") + QString::number(idGrupoUsuario);
    if (pAtivo != TRegAtivo::atNenhum)
        condicoes << QStringLiteral("C.ID_ATIVO = ") + RegAtivoToID(pAtivo);
    return ExecutarQuery(MontarSelecao(condicoes, QStringLiteral("C.ID_GRUPOUSUARIO")));
}

void TDaoConfIncluirPlan::CarregarPropriedades()
{
    id_GrupoUsuario = FieldByName(QStringLiteral("id_GrupoUsuario")).asInteger();
    id_Ativo = IDToRegAtivo(FieldByName(QStringLiteral("id_Ativo")).asString());
    id_Lote = FieldByName(QStringLiteral("id_Lote")).asInteger();
    id_TipoAgenda = IDToRegTipoAgenda(FieldByName(QStringLiteral("id_TipoAgenda")).asString());
    id_Tabulacao = FieldByName(QStringLiteral("id_Tabulacao")).asInteger();
}

bool TDaoConfIncluirPlan::Salvar()
{
    if (id_GrupoUsuario <= 0)
        return false;
    TComandoDML dml(dmlInsert, Tabela);
    dml.AddCampo(QStringLiteral("id_GrupoUsuario"), id_GrupoUsuario);
    // id_Ativo is written as its numeric key even when it has none (0). Batch, schedule kind and
    // tabulation become NULL when absent.
    dml.AddCampo(QStringLiteral("id_Ativo"), DaoApoio::IdDe(id_Ativo));
    DaoApoio::AddIdOpcional(dml, QStringLiteral("id_Lote"), id_Lote);
    DaoApoio::AddIdOpcional(dml, QStringLiteral("id_TipoAgenda"), DaoApoio::IdDe(id_TipoAgenda));
    DaoApoio::AddIdOpcional(dml, QStringLiteral("id_Tabulacao"), id_Tabulacao);
    ExecutarComandoDML(DaoApoio::InsertOuAtualizar(
        dml, {QStringLiteral("id_Ativo"), QStringLiteral("id_Lote"), QStringLiteral("id_TipoAgenda"),
              QStringLiteral("id_Tabulacao")}));
    return true;
}

bool TDaoConfIncluirPlan::Excluir()
{
    if (id_GrupoUsuario <= 0)
        return false;
    TComandoDML dml(dmlDelete, Tabela);
    // The group is flagged as key, so the delete targets only that group's row.
    dml.AddCampo(QStringLiteral("id_GrupoUsuario"), id_GrupoUsuario, true);
    ExecutarComandoDML(dml);
    return true;
}
