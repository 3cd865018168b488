/*
 * Looks up panel classes by key and/or class name through one filtered query, and copies each
 * row's key, class name and description into fields.
 */
#include "data/leads/DaoFormulario.h"

#include "data/FiltroSql.h"
#include "data/SqlTexto.h"

TDaoFormulario::TDaoFormulario(TDataModuleConexao *conexao) : TDAO(conexao)
{
    QuerySelect = QStringLiteral(" SELECT F.* FROM <%DOM>.Formulario F WHERE 1 = 1 ");
}

int TDaoFormulario::Selecionar(const QString &idFormulario, const QString &ClassName)
{
    QStringList c;
    FiltroSql::AdicionarId(c, QStringLiteral("F.id_Formulario"), idFormulario);
    if (!ClassName.isEmpty())
        c << QStringLiteral("F.for_ClassName = ") + QuotedStr(ClassName);
    if (c.isEmpty())
        c << QStringLiteral("1 = 1");
    return ExecutarQuery(MontarSelecao(c, QStringLiteral("F.id_Formulario")));
}

void TDaoFormulario::CarregarPropriedades()
{
    id_Formulario = FieldByName(QStringLiteral("id_Formulario")).asInteger();
    for_ClassName = FieldByName(QStringLiteral("for_ClassName")).asString();
    for_Desc = FieldByName(QStringLiteral("for_Desc")).asString();
}
