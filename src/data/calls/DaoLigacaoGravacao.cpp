/*
 * Keeps where a call's recordings are, in <%CAMP>.LigacaoGravacao, one row per call with two sets
 * of columns: gra_ for the conversation and gra_Pre_ for the pre-attendance part. Both inserts go
 * through Gravar, which writes only its own set and updates just those columns when the row
 * already exists, so the two parts can arrive in either order. The Existe checks ask whether the
 * row exists or whether one set's file name is filled. Reads join Ligacao to bring in the call's
 * PABX.
 */
#include "data/calls/DaoLigacaoGravacao.h"

#include "data/DaoApoio.h"
#include "data/FiltroSql.h"

TDaoLigacaoGravacao::TDaoLigacaoGravacao(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // The inner join means a recording row whose call is missing is not returned.
    QuerySelect = QStringLiteral(" SELECT LG.*, L.id_Pabx FROM <%CAMP>.LigacaoGravacao LG"
                                 " INNER JOIN <%CAMP>.Ligacao L ON L.id_Ligacao = LG.id_Ligacao WHERE 1 = 1 ");
}

int TDaoLigacaoGravacao::Selecionar(const QString &idLigacao)
{
    QStringList c;
    FiltroSql::AdicionarId(c, QStringLiteral("LG.ID_LIGACAO"), idLigacao);
    return ExecutarQuery(MontarSelecao(c));
}

qint64 TDaoLigacaoGravacao::Gravar(qint64 idLigacao, const QString &prefixo, const QString &PastaInicial,
                                   const QString &PastaFixa, const QString &Arquivo)
{
    TComandoDML insert(dmlInsert, QStringLiteral("<%CAMP>.LIGACAOGRAVACAO"));
    insert.AddCampo(QStringLiteral("id_Ligacao"), idLigacao);
    // The column names come from the prefix; for example "gra_Pre_" gives gra_Pre_PastaInicial,
    // gra_Pre_PastaFixa and gra_Pre_Arquivo.
    const QStringList colunas{prefixo + QStringLiteral("PastaInicial"), prefixo + QStringLiteral("PastaFixa"),
                              prefixo + QStringLiteral("Arquivo")};
    // A backslash is always appended, so an initial folder "rec" is stored as "rec\".
    insert.AddCampo(colunas[0], PastaInicial + QLatin1Char('\\'));
    insert.AddCampo(colunas[1], PastaFixa);
    insert.AddCampo(colunas[2], Arquivo);
    // Only these three columns are listed for the update, so saving one part leaves the other
    // part's columns of an existing row untouched.
    ExecutarComandoDML(DaoApoio::InsertOuAtualizar(insert, colunas));
    return idLigacao;
}

qint64 TDaoLigacaoGravacao::InserirGravacao(qint64 idLigacao, const QString &PastaInicial, const QString &PastaFixa,
                                            const QString &Arquivo)
{
    return Gravar(idLigacao, QStringLiteral("gra_"), PastaInicial, PastaFixa, Arquivo);
}

qint64 TDaoLigacaoGravacao::InserirPreAtendimento(qint64 idLigacao, const QString &PastaInicial,
                                                  const QString &PastaFixa, const QString &Arquivo)
{
    return Gravar(idLigacao, QStringLiteral("gra_Pre_"), PastaInicial, PastaFixa, Arquivo);
}

bool TDaoLigacaoGravacao::Existe(qint64 idLigacao, const QString &condicao)
{
    // A separate TDaoGenerico on the same connection runs the check, so this object's dataset and
    // current row stay where they were.
    TDaoGenerico consulta(getDataModuleConexao());
    // condicao is appended as raw SQL after the id test, either nothing or an " AND ..." clause;
    // the call counts as existing when at least one row comes back.
    return consulta.ExecutarQuery(QStringLiteral("SELECT 1 FROM <%CAMP>.LigacaoGravacao LG WHERE LG.id_Ligacao = ")
                                  + QString::number(idLigacao) + condicao)
        > 0;
}

bool TDaoLigacaoGravacao::isExisteRegistro(qint64 idLigacao) { return Existe(idLigacao, {}); }

bool TDaoLigacaoGravacao::isExisteGravacao(qint64 idLigacao)
{
    // IFNULL turns NULL into '', so a NULL file name and an empty one both count as no recording.
    return Existe(idLigacao, QStringLiteral(" AND IFNULL(LG.gra_Arquivo, '') <> ''"));
}

bool TDaoLigacaoGravacao::isExistePreAtendimento(qint64 idLigacao)
{
    return Existe(idLigacao, QStringLiteral(" AND IFNULL(LG.gra_Pre_Arquivo, '') <> ''"));
}

void TDaoLigacaoGravacao::CarregarPropriedades()
{
    auto texto = [this](const char *campo) { return FieldByName(QLatin1String(campo)).asString(); };
    id_Ligacao = FieldByName(QStringLiteral("id_Ligacao")).asInteger();
    id_Pabx = int(FieldByName(QStringLiteral("id_Pabx")).asInteger());
    gra_PastaInicial = texto("gra_PastaInicial");
    gra_PastaFixa = texto("gra_PastaFixa");
    gra_Arquivo = texto("gra_Arquivo");
    gra_Pre_PastaInicial = texto("gra_Pre_PastaInicial");
    gra_Pre_PastaFixa = texto("gra_Pre_PastaFixa");
    gra_Pre_Arquivo = texto("gra_Pre_Arquivo");
}
