/*
 * Reads the database account and schema names stored for a campaign. Selecionar turns each id
 * above 0 into an equality condition that MontarSelecao joins onto the constructor's query, and
 * CarregarPropriedades copies the current row into the public fields; nothing is ever written
 * back.
 */
#include "data/users/DaoCampanhaBanco.h"

TDaoCampanhaBanco::TDaoCampanhaBanco(TDataModuleConexao *conexao) : TDAO(conexao)
{
    QuerySelect = QStringLiteral("SELECT * FROM <%DOM>.CAMPANHABANCO WHERE 1 = 1");
}

int TDaoCampanhaBanco::Selecionar(qint64 idCampanhaBanco, qint64 idCampanha)
{
    QStringList condicoes;
    if (idCampanhaBanco > 0)
        condicoes << QStringLiteral("ID_CAMPANHABANCO = ") + QString::number(idCampanhaBanco);
    if (idCampanha > 0)
        condicoes << QStringLiteral("ID_CAMPANHA = ") + QString::number(idCampanha);
    return ExecutarQuery(MontarSelecao(condicoes));
}

void TDaoCampanhaBanco::CarregarPropriedades()
{
    // The ids arrive through asInteger into qint64 fields; the account and schema texts are kept
    // as stored, untrimmed.
    id_CampanhaBanco = FieldByName(QStringLiteral("id_CampanhaBanco")).asInteger();
    id_Campanha = FieldByName(QStringLiteral("id_Campanha")).asInteger();
    ban_HostName = FieldByName(QStringLiteral("ban_HostName")).asString();
    ban_DataBase = FieldByName(QStringLiteral("ban_DataBase")).asString();
    ban_Usuario = FieldByName(QStringLiteral("ban_Usuario")).asString();
    ban_Senha = FieldByName(QStringLiteral("ban_Senha")).asString();
    ban_SchemaComum = FieldByName(QStringLiteral("ban_SchemaComum")).asString();
    ban_SchemaDominio = FieldByName(QStringLiteral("ban_SchemaDominio")).asString();
    ban_SchemaCamp = FieldByName(QStringLiteral("ban_SchemaCamp")).asString();
}
