/*
 * Reads the campaign's worksheet blocks together with the class name of each block's form. The
 * constructor sets the base query. Selecionar adds the filters and the ordering and runs the
 * query. CarregarPropriedades copies the current row into the public fields.
 */
#include "data/leads/DaoBlocoPlanilha.h"

#include "data/DaoApoio.h"
#include "data/FiltroSql.h"

TDaoBlocoPlanilha::TDaoBlocoPlanilha(TDataModuleConexao *conexao) : TDAO(conexao)
{
    QuerySelect = QStringLiteral(" SELECT B.*, F.for_ClassName FROM <%CAMP>.BlocoPlanilha B "
                                 " INNER JOIN <%DOM>.Formulario F ON F.id_Formulario = B.id_Formulario "
                                 " WHERE 1 = 1 ");
}

int TDaoBlocoPlanilha::Selecionar(const QString &idFormulario, TRegAtivo idAtivo)
{
    QStringList c;
    FiltroSql::AdicionarId(c, QStringLiteral("B.id_Formulario"), idFormulario);
    if (idAtivo != TRegAtivo::atNenhum)
        c << QStringLiteral("B.id_Ativo = ") + QString::number(DaoApoio::IdDe(idAtivo));
    // Without a filter the campaign's whole list is wanted, not nothing.
    if (c.isEmpty())
        c << QStringLiteral("1 = 1");
    // The key breaks ties between blocks of equal blo_Ordem, so the order is the same on every
    // read.
    return ExecutarQuery(MontarSelecao(c, QStringLiteral("B.blo_Ordem, B.id_BlocoPlanilha")));
}

void TDaoBlocoPlanilha::CarregarPropriedades()
{
    id_BlocoPlanilha = FieldByName(QStringLiteral("id_BlocoPlanilha")).asInteger();
    id_Formulario = FieldByName(QStringLiteral("id_Formulario")).asInteger();
    blo_Desc = FieldByName(QStringLiteral("blo_Desc")).asString();
    blo_Ordem = int(FieldByName(QStringLiteral("blo_Ordem")).asInteger());
    // id_Ativo is read as text and mapped to TRegAtivo.
    id_Ativo = IDToRegAtivo(FieldByName(QStringLiteral("id_Ativo")).asString());
    for_ClassName = FieldByName(QStringLiteral("for_ClassName")).asString();
}
