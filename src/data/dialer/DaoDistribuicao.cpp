/*
 * Reads distribution dimensions. TDaoDistribuicao lists them from <%DOM>.Distribuicao.
 * TDaoRDistribuicao lists those a campaign schema links in R_Distribuicao, joined with the same
 * dimension columns. TDaoSelecaoDistribuicaoJoin returns the join catalogue as a list. The first
 * two share LerDistribuicao, so both selects must carry every dis_ column it reads. Selections add
 * AND clauses to a select that ends in "Where 1 = 1", and nothing here writes.
 */
#include "data/dialer/DaoDistribuicao.h"

namespace {

// Copies the current row's dimension columns into a record, whichever DAO holds the cursor. The
// two flag columns are read as text and converted by TDAO::StrToBoolean.
TRecDistribuicao LerDistribuicao(TDAO &dao, qint64 idDistribuicao)
{
    auto texto = [&dao](const char *nome) { return dao.FieldByName(QString::fromLatin1(nome)).asString(); };
    TRecDistribuicao d;
    d.idDistribuicao = idDistribuicao;
    d.dis_Desc = texto("dis_Desc");
    d.dis_SQL = texto("dis_SQL");
    d.dis_TabelaAlias = texto("dis_TabelaAlias");
    d.dis_Field_ChaveID = texto("dis_Field_ChaveID");
    d.dis_Field_Desc = texto("dis_Field_Desc");
    d.dis_Field_CondicaoFixa = texto("dis_Field_CondicaoFixa");
    d.dis_DescartarTudoSelecionado = TDAO::StrToBoolean(texto("dis_DescartarTudoSelecionado"));
    d.dis_Lote = TDAO::StrToBoolean(texto("dis_Lote"));
    return d;
}

} // namespace

TDaoDistribuicao::TDaoDistribuicao(TDataModuleConexao *conexao) : TDAO(conexao)
{
    QuerySelect = QStringLiteral("Select * from <%DOM>.Distribuicao D Where 1 = 1");
}

int TDaoDistribuicao::Selecionar(qint64 idDistribuicao, qint64 idCampanha_Exists, TRegAtivo idAtivoRDistribuicao)
{
    QString sql = QuerySelect;
    if (idDistribuicao > 0)
        sql += QStringLiteral(" AND D.ID_DISTRIBUICAO = ") + QString::number(idDistribuicao);
    // Keeps dimensions that have no campaign: for campaign 7 the clause is AND (D.ID_CAMPANHA IS
    // NULL OR D.ID_CAMPANHA = 7).
    if (idCampanha_Exists > 0)
        sql += QStringLiteral(" AND (D.ID_CAMPANHA IS NULL OR D.ID_CAMPANHA = ") + QString::number(idCampanha_Exists)
               + QLatin1Char(')');
    // Matches a dimension when at least one R_Distribuicao row of the connection's campaign schema
    // links it with that activity.
    if (idAtivoRDistribuicao != TRegAtivo::atNenhum)
        sql += QStringLiteral(" AND EXISTS (Select * From <%CAMP>.R_Distribuicao Rx Where Rx.id_Distribuicao = "
                              "D.id_Distribuicao And Rx.id_Ativo = ")
               + RegAtivoToID(idAtivoRDistribuicao) + QLatin1Char(')');
    return ExecutarQuery(sql);
}

void TDaoDistribuicao::CarregarPropriedades()
{
    Dados = LerDistribuicao(*this, FieldByName(QStringLiteral("id_Distribuicao")).asInteger());
    id_Campanha = FieldByName(QStringLiteral("id_Campanha")).asInteger();
}

TDaoRDistribuicao::TDaoRDistribuicao(TDataModuleConexao *conexao) : TDAO(conexao)
{
    QuerySelect = QStringLiteral(
        "Select R.*, D.dis_Desc, D.dis_SQL, D.dis_TabelaAlias, D.dis_Field_ChaveID, D.dis_Field_Desc, "
        "D.dis_Field_CondicaoFixa, D.dis_DescartarTudoSelecionado, D.dis_Lote, D.id_Campanha "
        "From <%CAMP>.R_Distribuicao R Inner Join <%DOM>.Distribuicao D on D.id_Distribuicao = R.id_Distribuicao "
        "Where 1 = 1");
}

int TDaoRDistribuicao::Selecionar(TRegAtivo idAtivo)
{
    QString sql = QuerySelect;
    if (idAtivo != TRegAtivo::atNenhum)
        sql += QStringLiteral(" AND R.ID_ATIVO = ") + RegAtivoToID(idAtivo);
    // Display order is always applied, after any activity filter.
    return ExecutarQuery(sql + QStringLiteral(" ORDER BY R.DIS_ORDEM"));
}

QList<TRecDistribuicao> TDaoRDistribuicao::getDistribuicoes()
{
    QList<TRecDistribuicao> lista;
    // Appends Dados at each cursor position, so the list relies on First and Next refreshing Dados
    // through CarregarPropriedades. The cursor ends past the last row.
    for (First(); !isEOF(); Next())
        lista << Dados;
    return lista;
}

void TDaoRDistribuicao::CarregarPropriedades()
{
    // The select also brings D.id_Campanha, which this DAO does not keep.
    Dados = LerDistribuicao(*this, FieldByName(QStringLiteral("id_Distribuicao")).asInteger());
    dis_Ordem = int(FieldByName(QStringLiteral("dis_Ordem")).asInteger());
    id_Ativo = IDToRegAtivo(FieldByName(QStringLiteral("id_Ativo")).asString());
}

TDaoSelecaoDistribuicaoJoin::TDaoSelecaoDistribuicaoJoin(TDataModuleConexao *conexao) : TDAO(conexao)
{
    QuerySelect = QStringLiteral("Select * From <%COMUM>.SelecaoDistribuicaoJoin Where 1 = 1");
}

QList<TRecJoinDistribuicao> TDaoSelecaoDistribuicaoJoin::Carregar()
{
    // Builds each record straight from the cursor fields, since this DAO's CarregarPropriedades
    // loads nothing.
    ExecutarQuery(QuerySelect);
    QList<TRecJoinDistribuicao> lista;
    for (First(); !isEOF(); Next()) {
        TRecJoinDistribuicao j;
        j.idJoin = FieldByName(QStringLiteral("id_SelecaoDistribuicaoJoin")).asInteger();
        j.join_Tabela = FieldByName(QStringLiteral("join_Tabela")).asString();
        j.join_Join = FieldByName(QStringLiteral("join_Join")).asString();
        j.idJoinDependencia = FieldByName(QStringLiteral("id_SelecaoDistribuicaoJoin_Dep")).asInteger();
        lista << j;
    }
    return lista;
}
