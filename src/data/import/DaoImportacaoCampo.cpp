/*
 * Reads the campaign's catalogue of import fields and writes only the campaign's own names for
 * them. Selecionar runs the shared select with optional filters by field id and activity.
 * CarregarPropriedades copies the current row into the public fields, so it runs once per row
 * while the caller walks the result. setDescCampo and setCampoAPI both go through GravarNome,
 * which sends a single insert-or-update statement for the name row of the field.
 */
#include "data/import/DaoImportacaoCampo.h"

#include "data/DaoApoio.h"
#include "data/FiltroSql.h"

TDaoImportacaoCampo::TDaoImportacaoCampo(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // TipoCampo is an inner join, so a field whose type row is missing never comes back. Synonym
    // table and campaign names are left joins, so a field with neither still appears, without
    // them.
    QuerySelect = QStringLiteral(
        "Select IC.*, ICN.nm_DescCampo, ICN.nm_CampoAPI, TC.tpc_Desc, TS.tab_Nome Tab_Nome_Sinonimo"
        " From <%COMUM>.ImportacaoCampo IC"
        " Inner Join <%COMUM>.TipoCampo TC On TC.id_TipoCampo = IC.id_TipoCampo"
        " Left Join <%COMUM>.Tabela TS On TS.id_Tabela = IC.id_Tabela_Sinonimo"
        " Left Join <%CAMP>.ImportacaoCampoNome ICN On ICN.id_ImportacaoCampo = IC.id_ImportacaoCampo"
        " Where 1 = 1");
}

int TDaoImportacaoCampo::Selecionar(qint64 idImportacaoCampo, TRegAtivo pAtivo)
{
    QStringList condicoes;
    FiltroSql::AdicionarId(condicoes, QStringLiteral("IC.ID_IMPORTACAOCAMPO"), idImportacaoCampo);
    if (pAtivo != TRegAtivo::atNenhum)
        condicoes << QStringLiteral("IC.ID_ATIVO = ") + RegAtivoToID(pAtivo);
    // Rows come back ordered by description.
    return ExecutarQuery(MontarSelecao(condicoes, QStringLiteral("IC.IMP_DESC ")));
}

void TDaoImportacaoCampo::setDescCampo(qint64 idImportacaoCampo, const QString &DescCampo)
{
    GravarNome(idImportacaoCampo, QStringLiteral("nm_DescCampo"), DescCampo);
}

void TDaoImportacaoCampo::setCampoAPI(qint64 idImportacaoCampo, const QString &CampoAPI)
{
    GravarNome(idImportacaoCampo, QStringLiteral("nm_CampoAPI"), CampoAPI);
}

// One statement: two users naming the same field at once never make a second
// row, and the other name of an existing row stays.
void TDaoImportacaoCampo::GravarNome(qint64 idImportacaoCampo, const QString &coluna, const QString &valor)
{
    // The insert command is never run by itself; it only carries the key and the one name column
    // to InsertOuAtualizar.
    auto insert = getNovoComandoDML(dmlInsert, QStringLiteral("<%CAMP>.IMPORTACAOCAMPONOME"));
    insert->AddCampo(QStringLiteral("id_ImportacaoCampo"), idImportacaoCampo);
    insert->AddCampo(coluna, valor);
    ExecutarComandoDML(DaoApoio::InsertOuAtualizar(*insert, {coluna}));
}

void TDaoImportacaoCampo::CarregarPropriedades()
{
    auto texto = [this](const char *campo) { return FieldByName(QLatin1String(campo)).asString(); };
    auto flag = [&](const char *campo) { return StrToBoolean(texto(campo)); };
    // The key is read as a 64-bit integer and narrowed to the int field.
    id_ImportacaoCampo = int(FieldByName(QStringLiteral("id_ImportacaoCampo")).asInteger());
    imp_Desc = texto("imp_Desc");
    imp_Tabela = texto("imp_Tabela");
    imp_Coluna = texto("imp_Coluna");
    // The value kind is read as text and mapped to the enumeration.
    id_TipoCampo = IDToRegTipoCampo(texto("id_TipoCampo"));
    imp_Direta = flag("imp_Direta");
    imp_TamanhoMax = FieldByName(QStringLiteral("imp_TamanhoMax")).asFloat();
    imp_UsaSinonimo = flag("imp_UsaSinonimo");
    id_Tabela_Sinonimo = int(FieldByName(QStringLiteral("id_Tabela_Sinonimo")).asInteger());
    id_Ativo = IDToRegAtivo(texto("id_Ativo"));
    // Both name columns come from the left-joined name table, so a field the campaign never named
    // has no row there.
    nm_DescCampo = texto("nm_DescCampo");
    nm_CampoAPI = texto("nm_CampoAPI");
    tpc_Desc = texto("tpc_Desc");
    Tab_Nome_Sinonimo = texto("Tab_Nome_Sinonimo");
}
