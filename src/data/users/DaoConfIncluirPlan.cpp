/*
 * Maps a group's new-lead settings row on top of TDaoConfPorGrupo, which supplies the table name,
 * the key column and the insert-or-update. Selecionar filters by group and activity,
 * CarregarPropriedades turns the stored ids into enumerations, and Salvar lists the four columns
 * that an existing row gets updated.
 */
#include "data/users/DaoConfIncluirPlan.h"

#include "data/DaoApoio.h"

TDaoConfIncluirPlan::TDaoConfIncluirPlan(TDataModuleConexao *conexao)
    : TDaoConfPorGrupo(conexao, QStringLiteral("<%CAMP>.CONFINCLUIRPLAN"))
{
    QuerySelect = QStringLiteral("SELECT * FROM <%CAMP>.CONFINCLUIRPLAN C WHERE 1 = 1");
}

int TDaoConfIncluirPlan::Selecionar(qint64 idGrupoUsuario, TRegAtivo pAtivo)
{
    QStringList condicoes;
    if (idGrupoUsuario > 0)
        condicoes << QStringLiteral("C.ID_GRUPOUSUARIO = ") + QString::number(idGrupoUsuario);
    // The activity is compared by the id text that RegAtivoToID gives for the enumeration.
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
    TComandoDML dml = NovaLinha();
    dml.AddCampo(QStringLiteral("id_Ativo"), DaoApoio::IdDe(id_Ativo));
    DaoApoio::AddIdOpcional(dml, QStringLiteral("id_Lote"), id_Lote);
    DaoApoio::AddIdOpcional(dml, QStringLiteral("id_TipoAgenda"), DaoApoio::IdDe(id_TipoAgenda));
    DaoApoio::AddIdOpcional(dml, QStringLiteral("id_Tabulacao"), id_Tabulacao);
    // These four names are the columns replaced when the group already has a row; the key stays as
    // it is.
    return GravarLinha(dml, {QStringLiteral("id_Ativo"), QStringLiteral("id_Lote"), QStringLiteral("id_TipoAgenda"),
                             QStringLiteral("id_Tabulacao")});
}
