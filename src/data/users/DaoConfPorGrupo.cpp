/*
 * Holds the table name a subclass passes in and the group key that its row operations share:
 * NovaLinha starts the keyed insert, the subclass adds its columns, GravarLinha sends the result
 * as an insert-or-update, and Excluir deletes by the same key.
 */
#include "data/users/DaoConfPorGrupo.h"

#include "data/DaoApoio.h"

TDaoConfPorGrupo::TDaoConfPorGrupo(TDataModuleConexao *conexao, const QString &tabela) : TDAO(conexao), Tabela(tabela)
{
}

TComandoDML TDaoConfPorGrupo::NovaLinha() const
{
    TComandoDML linha(dmlInsert, Tabela);
    linha.AddCampo(QStringLiteral("id_GrupoUsuario"), id_GrupoUsuario);
    return linha;
}

bool TDaoConfPorGrupo::GravarLinha(TComandoDML &linha, const QStringList &colunas)
{
    if (id_GrupoUsuario <= 0)
        return false;
    ExecutarComandoDML(DaoApoio::InsertOuAtualizar(linha, colunas));
    return true;
}

bool TDaoConfPorGrupo::Excluir()
{
    if (id_GrupoUsuario <= 0)
        return false;
    TComandoDML dml(dmlDelete, Tabela);
    dml.AddCampo(QStringLiteral("id_GrupoUsuario"), id_GrupoUsuario, true);
    ExecutarComandoDML(dml);
    return true;
}
