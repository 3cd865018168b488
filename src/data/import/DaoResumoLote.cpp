/*
 * Counts the history rows of the chosen leads per schedule kind, category and tabulation with one
 * grouped query. The query's #WHERE placeholder is filled on each call. The result is then walked
 * twice to fill Perc, which the query returns as a 000.00 placeholder. Bound controls are disabled
 * around the query and the walk.
 */
#include "data/import/DaoResumoLote.h"

#include "data/SqlTexto.h"

namespace {
const QString SqlResumo = QStringLiteral(
    "Select HT.id_TipoAgenda, CAT.id_Categoria, CAT.cat_Desc, TAB.id_Tabulacao, TAB.tab_Desc, Count(1) as Qtde,"
    " 000.00 as Perc From <%CAMP>.HistoricoTab HT"
    " Inner Join <%CAMP>.Planilha P On P.id_Planilha = HT.id_Planilha"
    " Inner Join <%CAMP>.Lote L On L.id_Lote = P.id_Lote"
    " Inner join <%CAMP>.Tabulacao TAB On TAB.id_Tabulacao = HT.id_Tabulacao"
    " Inner Join <%CAMP>.Categoria CAT ON CAT.id_Categoria = TAB.id_Categoria"
    " where 1 = 1 #WHERE"
    " Group By HT.id_TipoAgenda, CAT.id_Categoria, CAT.cat_Desc, TAB.id_Tabulacao, TAB.tab_Desc"
    " Order By HT.id_TipoAgenda, CAT.cat_Desc, TAB.tab_Desc");
}

TDaoResumoLote::TDaoResumoLote(TDataModuleConexao *conexao) : TDAO(conexao) { QuerySelect = SqlResumo; }

int TDaoResumoLote::Selecionar(qint64 idArquivo, qint64 idLote, bool TabulacaoInicial)
{
    QString filtro;
    if (idArquivo > 0)
        filtro += QStringLiteral(" AND P.id_Arquivo = ") + QString::number(idArquivo);
    if (idLote > 0)
        filtro += QStringLiteral(" AND P.id_Lote = ") + QString::number(idLote);
    if (filtro.isEmpty())
        filtro = QStringLiteral(" AND 1 = -1"); // no file and no lot: nothing to summarise
    // Keeps only history rows flagged with his_TabInicial 'S'.
    if (TabulacaoInicial)
        filtro += QStringLiteral(" AND HT.his_TabInicial = ") + QuotedStr(QStringLiteral("S"));
    QString sql = SqlResumo;
    sql.replace(QStringLiteral("#WHERE"), filtro);
    // Disabling controls keeps the two passes over the rows from refreshing bound controls at
    // every step.
    DisableControls();
    const int linhas = ExecutarQuery(sql);
    CalcularPercentuais();
    EnableControls();
    return linhas;
}

// Each count's share of the sum of the counts; nothing to do without rows.
void TDaoResumoLote::CalcularPercentuais()
{
    // The display format is set only when the result has a Perc column.
    if (getDataSet()->IndiceCampo(QStringLiteral("Perc")) >= 0)
        getDataSet()->getColuna(getDataSet()->IndiceCampo(QStringLiteral("Perc"))).FormatoExibicao =
            QStringLiteral("#,##0.00");
    qint64 total = 0;
    // The first pass sums the counts and the second writes each share. For example, counts 30 and
    // 10 give a total of 40 and shares of 75.00 and 25.00.
    for (First(); !isEOF(); Next())
        total += Qtde;
    if (total <= 0)
        return;
    const int perc = getDataSet()->IndiceCampo(QStringLiteral("Perc"));
    for (First(); !isEOF(); Next())
        getDataSet()->setValor(perc, double(Qtde) * 100.0 / double(total));
    // Leaves the caller on the first row.
    First();
}

void TDaoResumoLote::CarregarPropriedades()
{
    id_TipoAgenda = int(FieldByName(QStringLiteral("id_TipoAgenda")).asInteger());
    id_Categoria = int(FieldByName(QStringLiteral("id_Categoria")).asInteger());
    cat_Desc = FieldByName(QStringLiteral("cat_Desc")).asString();
    id_Tabulacao = int(FieldByName(QStringLiteral("id_Tabulacao")).asInteger());
    tab_Desc = FieldByName(QStringLiteral("tab_Desc")).asString();
    Qtde = FieldByName(QStringLiteral("Qtde")).asInteger();
    Perc = FieldByName(QStringLiteral("Perc")).asFloat();
}
