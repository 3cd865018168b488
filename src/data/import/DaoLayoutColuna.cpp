/*
 * Reads, saves and deletes the columns of import layouts. Each row pairs a file column number with
 * a catalogue import field, a format, an ignore flag and a fixed value. Selecionar joins each
 * column to its layout, its catalogue field, the field's value kind, the campaign's name for the
 * field and the field's synonym table, so one row carries everything the import needs about that
 * column. Salvar and Excluir touch only the column's own table. getNextColunaNumero proposes the
 * next column number of a layout.
 */
#include "data/import/DaoLayoutColuna.h"

#include "data/DaoApoio.h"
#include "data/FiltroSql.h"

TDaoLayoutColuna::TDaoLayoutColuna(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // Layout, catalogue field and value kind are inner joins, so a column with any of them missing
    // is not returned. Campaign name and synonym table are left joins.
    QuerySelect = QStringLiteral(
        "Select LC.*, ICN.nm_DescCampo, L.lay_Desc, IC.imp_Desc, IC.imp_Tabela, IC.imp_Coluna, IC.id_TipoCampo,"
        " IC.imp_Direta, IC.imp_TamanhoMax, IC.imp_UsaSinonimo, TC.tpc_Desc, TS.tab_Nome Tab_Nome_Sinonimo"
        " From <%CAMP>.LayoutColuna LC"
        " Left Join <%CAMP>.ImportacaoCampoNome ICN On ICN.id_ImportacaoCampo = LC.id_ImportacaoCampo"
        " Inner Join <%CAMP>.Layout L On L.id_Layout = LC.id_Layout"
        " Inner Join <%COMUM>.ImportacaoCampo IC On IC.id_ImportacaoCampo = LC.id_ImportacaoCampo"
        " Inner Join <%COMUM>.TipoCampo TC On TC.id_TipoCampo = IC.id_TipoCampo"
        " Left Join <%COMUM>.Tabela TS On TS.id_Tabela = IC.id_Tabela_Sinonimo Where 1 = 1");
}

int TDaoLayoutColuna::Selecionar(qint64 idLayoutColuna, qint64 idLayout)
{
    QStringList condicoes;
    FiltroSql::AdicionarId(condicoes, QStringLiteral("LC.ID_LAYOUTCOLUNA"), idLayoutColuna);
    // Both filters can apply together, for example one column checked against its layout.
    FiltroSql::AdicionarId(condicoes, QStringLiteral("LC.ID_LAYOUT"), idLayout);
    // Columns come grouped by layout and in column-number order.
    return ExecutarQuery(MontarSelecao(condicoes, QStringLiteral("LC.ID_LAYOUT, LC.COL_NUMERO")));
}

void TDaoLayoutColuna::CarregarPropriedades()
{
    auto texto = [this](const char *campo) { return FieldByName(QLatin1String(campo)).asString(); };
    auto flag = [&](const char *campo) { return StrToBoolean(texto(campo)); };
    id_LayoutColuna = FieldByName(QStringLiteral("id_LayoutColuna")).asInteger();
    id_Layout = FieldByName(QStringLiteral("id_Layout")).asInteger();
    // Both ints are narrowed from 64-bit reads.
    id_ImportacaoCampo = int(FieldByName(QStringLiteral("id_ImportacaoCampo")).asInteger());
    col_Numero = int(FieldByName(QStringLiteral("col_Numero")).asInteger());
    col_Formato = texto("col_Formato");
    col_IgnorarColuna = flag("col_IgnorarColuna");
    col_ValorFixo = texto("col_ValorFixo");
    nm_DescCampo = texto("nm_DescCampo");
    lay_Desc = texto("lay_Desc");
    imp_Desc = texto("imp_Desc");
    imp_Tabela = texto("imp_Tabela");
    imp_Coluna = texto("imp_Coluna");
    id_TipoCampo = IDToRegTipoCampo(texto("id_TipoCampo"));
    imp_Direta = flag("imp_Direta");
    imp_TamanhoMax = FieldByName(QStringLiteral("imp_TamanhoMax")).asFloat();
    imp_UsaSinonimo = flag("imp_UsaSinonimo");
    tpc_Desc = texto("tpc_Desc");
    Tab_Nome_Sinonimo = texto("Tab_Nome_Sinonimo");
}

bool TDaoLayoutColuna::Salvar()
{
    // Any id of 0 or below inserts; on update the id is the statement's key, and on insert it
    // takes the new key.
    const bool novo = id_LayoutColuna <= 0;
    auto cmd = getNovoComandoDML(novo ? dmlInsert : dmlUpdate, QStringLiteral("<%CAMP>.LAYOUTCOLUNA"));
    cmd->AddCampo(QStringLiteral("id_Layout"), id_Layout);
    cmd->AddCampo(QStringLiteral("id_ImportacaoCampo"), id_ImportacaoCampo);
    cmd->AddCampo(QStringLiteral("col_Numero"), col_Numero);
    cmd->AddCampo(QStringLiteral("col_Formato"), col_Formato);
    cmd->AddCampo(QStringLiteral("col_IgnorarColuna"), col_IgnorarColuna);
    cmd->AddCampo(QStringLiteral("col_ValorFixo"), col_ValorFixo);
    if (novo)
        id_LayoutColuna = 0;
    else
        cmd->AddCampo(QStringLiteral("id_LayoutColuna"), id_LayoutColuna, true);
    ExecutarComandoDML(*cmd, id_LayoutColuna);
    return true;
}

bool TDaoLayoutColuna::Excluir()
{
    // Only a loaded column can be deleted; otherwise nothing is sent and false is answered.
    if (id_LayoutColuna <= 0)
        return false;
    auto cmd = getNovoComandoDML(dmlDelete, QStringLiteral("<%CAMP>.LAYOUTCOLUNA"));
    cmd->AddCampo(QStringLiteral("id_LayoutColuna"), id_LayoutColuna, true);
    ExecutarComandoDML(*cmd);
    return true;
}

int TDaoLayoutColuna::getNextColunaNumero(qint64 idLayout)
{
    const auto dao = DaoApoio::Consultar(
        getDataModuleConexao(),
        QStringLiteral("Select Max(col_Numero) proximo From <%CAMP>.LayoutColuna Where id_Layout = ")
            + QString::number(idLayout));
    // Gaps are not filled: with columns 1, 2 and 5 the answer is 6. The number is only read, not
    // reserved.
    return int(dao->FieldByName(QStringLiteral("proximo")).asInteger()) + 1;
}
