/*
 * Reads area codes together with their state's description and abbreviation. The constructor sets
 * the base query, Selecionar adds id conditions and runs it, and CarregarPropriedades copies the
 * current row into the public fields.
 */
#include "data/leads/DaoDDD.h"

#include "data/FiltroSql.h"

TDaoDDD::TDaoDDD(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // The INNER JOIN drops any area code whose id_UF has no matching UF row, so such codes are
    // never listed.
    QuerySelect = QStringLiteral(" SELECT DDD.*, UF.uf_Desc, UF.uf_Abreviado FROM <%COMUM>.DDD DDD "
                                 " INNER JOIN <%COMUM>.UF UF ON UF.id_UF = DDD.id_UF WHERE 1 = 1 ");
}

int TDaoDDD::Selecionar(const QString &idDDD, const QString &idUF)
{
    QStringList condicoes;
    FiltroSql::AdicionarId(condicoes, QStringLiteral("DDD.id_DDD"), idDDD);
    FiltroSql::AdicionarId(condicoes, QStringLiteral("DDD.id_UF"), idUF);
    // Unlike most table classes, no filter lists every area code.
    if (condicoes.isEmpty())
        condicoes << QStringLiteral("1 = 1");
    // Rows come ordered by DDD.id_DDD whatever filters were given.
    return ExecutarQuery(MontarSelecao(condicoes, QStringLiteral("DDD.id_DDD")));
}

void TDaoDDD::CarregarPropriedades()
{
    id_DDD = FieldByName(QStringLiteral("id_DDD")).asInteger();
    ddd_Desc = FieldByName(QStringLiteral("ddd_Desc")).asString();
    ddd_Numero = FieldByName(QStringLiteral("ddd_Numero")).asString();
    id_UF = FieldByName(QStringLiteral("id_UF")).asInteger();
    uf_Desc = FieldByName(QStringLiteral("uf_Desc")).asString();
    // These are the joined state columns, so they stay as read and are never written back through
    // this class.
    uf_Abreviado = FieldByName(QStringLiteral("uf_Abreviado")).asString();
}
