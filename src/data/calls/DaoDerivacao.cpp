/*
 * Reads and writes rows of <%CAMP>.Derivacao. Selecionar runs the base select filtered by id, and
 * CarregarPropriedades copies the current row into the public fields. CriarNovaDerivacao inserts a
 * row and returns the key that ExecutarComandoDML fills in. AtualizarHistoricoTab links an
 * existing row to a tabulation history entry.
 */
#include "data/calls/DaoDerivacao.h"

#include "data/FiltroSql.h"

TDaoDerivacao::TDaoDerivacao(TDataModuleConexao *conexao) : TDAO(conexao)
{
    QuerySelect = QStringLiteral(" SELECT D.* FROM <%CAMP>.Derivacao D WHERE 1 = 1 ");
}

int TDaoDerivacao::Selecionar(const QString &idDerivacao)
{
    QStringList c;
    FiltroSql::AdicionarId(c, QStringLiteral("D.id_Derivacao"), idDerivacao);
    return ExecutarQuery(MontarSelecao(c));
}

qint64 TDaoDerivacao::CriarNovaDerivacao(int idCampanha, qint64 idPlanilha, int idUsuario, const QString &derHostPA,
                                         const QString &derEnderecoIPPA)
{
    TComandoDML insert(dmlInsert, QStringLiteral("<%CAMP>.DERIVACAO"));
    // der_Data is given as the SQL expression sysdate(), so the server's clock sets it rather than
    // the caller's.
    insert.AddCampo(QStringLiteral("der_Data"), "sysdate()", false, true);
    insert.AddCampo(QStringLiteral("id_Planilha"), idPlanilha);
    insert.AddCampo(QStringLiteral("id_Usuario"), idUsuario);
    insert.AddCampo(QStringLiteral("der_Host_PA"), derHostPA);
    insert.AddCampo(QStringLiteral("der_EnderecoIP_PA"), derEnderecoIPPA);
    // The supervisor comes from a subquery read at insert time. For user 7 in campaign 3 it
    // selects from R_UsuarioCampanha where id_Usuario = 7 And id_Campanha = 3, so a later change
    // of supervisor does not alter this row.
    insert.AddCampo(QStringLiteral("id_Usuario_Supervisor"),
                    QStringLiteral("Select id_Usuario_Supervisor From <%DOM>.R_UsuarioCampanha Where id_Usuario = ")
                        + QString::number(idUsuario) + QStringLiteral(" And id_Campanha = ") + QString::number(idCampanha),
                    false, true);
    qint64 idDerivacao = 0;
    ExecutarComandoDML(insert, idDerivacao);
    return idDerivacao;
}

void TDaoDerivacao::AtualizarHistoricoTab(qint64 idDerivacao, qint64 idHistoricoTab)
{
    TComandoDML update(dmlUpdate, QStringLiteral("<%CAMP>.DERIVACAO"));
    update.AddCampo(QStringLiteral("id_HistoricoTab"), idHistoricoTab);
    // Passed with the flag true as the row's key, so only that derivation is updated.
    update.AddCampo(QStringLiteral("id_Derivacao"), idDerivacao, true);
    ExecutarComandoDML(update);
}

void TDaoDerivacao::CarregarPropriedades()
{
    id_Derivacao = FieldByName(QStringLiteral("id_Derivacao")).asInteger();
    der_Data = FieldByName(QStringLiteral("der_Data")).asDateTime();
    id_Planilha = FieldByName(QStringLiteral("id_Planilha")).asInteger();
    id_Usuario = int(FieldByName(QStringLiteral("id_Usuario")).asInteger());
    der_Host_PA = FieldByName(QStringLiteral("der_Host_PA")).asString();
    der_EnderecoIP_PA = FieldByName(QStringLiteral("der_EnderecoIP_PA")).asString();
    id_Usuario_Supervisor = int(FieldByName(QStringLiteral("id_Usuario_Supervisor")).asInteger());
    id_HistoricoTab = FieldByName(QStringLiteral("id_HistoricoTab")).asInteger();
}
