#include "data/import/DaoSinonimo.h"

#include "data/FiltroSql.h"

TDaoSinonimo::TDaoSinonimo(TDataModuleConexao *conexao) : TDAO(conexao)
{
    QuerySelect = QStringLiteral("Select S.*, T.tab_Nome From <%DOM>.Sinonimo S"
                                 " Inner join <%COMUM>.tabela T on T.id_Tabela = S.id_tabela Where 1 = 1");
}

int TDaoSinonimo::Selecionar(qint64 idTabela)
{
    QStringList condicoes;
    FiltroSql::AdicionarId(condicoes, QStringLiteral("S.ID_TABELA"), idTabela);
    // No order clause is given, so rows come in whatever order the database returns.
    return ExecutarQuery(MontarSelecao(condicoes, {}, TSemFiltro::Todos));
}

void TDaoSinonimo::CarregarPropriedades()
{
    id_Sinonimo = int(FieldByName(QStringLiteral("id_Sinonimo")).asInteger());
    id_Tabela = int(FieldByName(QStringLiteral("id_Tabela")).asInteger());
    sin_Sinonimo = FieldByName(QStringLiteral("sin_Sinonimo")).asString();
    ID = FieldByName(QStringLiteral("ID")).asString();
    sin_SchemaCamp = FieldByName(QStringLiteral("sin_SchemaCamp")).asString();
    tab_Nome = FieldByName(QStringLiteral("tab_Nome")).asString();
}
