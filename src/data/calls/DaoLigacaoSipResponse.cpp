/*
 * Stores a call's SIP response and cause in <%CAMP>.LigacaoSipResponse, one row per call.
 * NovoRegistro inserts the row, or overwrites its four outcome columns when the call already has
 * one, so a repeated end of call replaces the outcome. Selecionar and CarregarPropriedades read
 * rows back into the fields.
 */
#include "data/calls/DaoLigacaoSipResponse.h"

#include "data/DaoApoio.h"
#include "data/FiltroSql.h"

TDaoLigacaoSipResponse::TDaoLigacaoSipResponse(TDataModuleConexao *conexao) : TDAO(conexao)
{
    QuerySelect = QStringLiteral(" SELECT LS.* FROM <%CAMP>.LigacaoSipResponse LS WHERE 1 = 1 ");
}

int TDaoLigacaoSipResponse::Selecionar(const QString &idLigacao)
{
    QStringList c;
    FiltroSql::AdicionarId(c, QStringLiteral("LS.id_Ligacao"), idLigacao);
    return ExecutarQuery(MontarSelecao(c));
}

void TDaoLigacaoSipResponse::NovoRegistro(qint64 idLigacao, int SipResponse, const QString &SipResponseText,
                                          const QString &SipCause, const QString &SipCauseText)
{
    TComandoDML insert(dmlInsert, QStringLiteral("<%CAMP>.LIGACAOSIPRESPONSE"));
    insert.AddCampo(QStringLiteral("id_Ligacao"), idLigacao);
    insert.AddCampo(QStringLiteral("lig_SipResponse"), SipResponse);
    insert.AddCampo(QStringLiteral("lig_SipDesc"), SipResponseText);
    insert.AddCampo(QStringLiteral("lig_SipCause"), SipCause);
    insert.AddCampo(QStringLiteral("lig_SipCauseDesc"), SipCauseText);
    // id_Ligacao is left out of the update list: it identifies the row, while the response, its
    // text, the cause and its text are the values replaced.
    ExecutarComandoDML(DaoApoio::InsertOuAtualizar(insert, {QStringLiteral("lig_SipResponse"), QStringLiteral("lig_SipDesc"),
                                                            QStringLiteral("lig_SipCause"), QStringLiteral("lig_SipCauseDesc")}));
}

void TDaoLigacaoSipResponse::CarregarPropriedades()
{
    id_Ligacao = FieldByName(QStringLiteral("id_Ligacao")).asInteger();
    lig_SipResponse = int(FieldByName(QStringLiteral("lig_SipResponse")).asInteger());
    lig_SipDesc = FieldByName(QStringLiteral("lig_SipDesc")).asString();
    lig_SipCause = FieldByName(QStringLiteral("lig_SipCause")).asString();
    lig_SipCauseDesc = FieldByName(QStringLiteral("lig_SipCauseDesc")).asString();
}
