/*
 * Reads audits and creates them in one of two states. NovaAuditoria builds the insert shared by
 * both creators. IncluirAuditoriaAuditada adds the auditor fields on top of it, and Incluir runs
 * the statement and returns the generated key. Selecionar joins the type and status descriptions
 * and the lead's CRM name, which CarregarPropriedades copies into the fields.
 */
#include "data/tabulation/DaoAuditoria.h"

#include "data/DaoApoio.h"
#include "data/FiltroSql.h"

TDaoAuditoria::TDaoAuditoria(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // The left join on CRMPlanilha keeps audits whose lead has no CRM row.
    QuerySelect = QStringLiteral(
        " SELECT A.*, TAD.taud_Desc, SAD.saud_Desc, CRMP.crm_Nome "
        " FROM <%CAMP>.Auditoria A "
        " INNER JOIN <%COMUM>.TipoAuditoria TAD ON TAD.id_TipoAuditoria = A.id_TipoAuditoria "
        " INNER JOIN <%COMUM>.StatusAuditoria SAD ON SAD.id_StatusAuditoria = A.id_StatusAuditoria "
        " LEFT JOIN <%CAMP>.CRMPlanilha CRMP ON CRMP.id_Planilha = A.id_Planilha "
        " WHERE 1 = 1 ");
}

int TDaoAuditoria::Selecionar(const QString &idAuditoria, const QDateTime &DataInicio, const QDateTime &DataFim)
{
    QStringList c;
    FiltroSql::AdicionarId(c, QStringLiteral("A.id_Auditoria"), idAuditoria);
    FiltroSql::AdicionarDataMinima(c, QStringLiteral("A.aud_DataLancamento"), DataInicio);
    FiltroSql::AdicionarDataMaxima(c, QStringLiteral("A.aud_DataLancamento"), DataFim);
    // Sorts newest launch first, with the key as a tie-break between audits launched at the same
    // moment.
    return ExecutarQuery(MontarSelecao(c, QStringLiteral("A.aud_DataLancamento DESC, A.id_Auditoria DESC")));
}

// Returned by value so that each creator can add its own columns before running the statement.
TComandoDML TDaoAuditoria::NovaAuditoria(qint64 idPlanilha, qint64 idHistoricoTabLancamento,
                                         TRegTipoAuditoria idTipoAuditoria, TRegStatusAuditoria idStatusAuditoria) const
{
    TComandoDML insert(dmlInsert, QStringLiteral("<%CAMP>.AUDITORIA"));
    insert.AddCampo(QStringLiteral("id_Planilha"), idPlanilha);
    insert.AddCampo(QStringLiteral("id_HistoricoTab_Lancamento"), idHistoricoTabLancamento);
    // sysdate() is passed as an expression, so the launch time is the database server's clock.
    insert.AddCampo(QStringLiteral("aud_DataLancamento"), "sysdate()", false, true);
    insert.AddCampo(QStringLiteral("id_TipoAuditoria"), DaoApoio::IdDe(idTipoAuditoria));
    insert.AddCampo(QStringLiteral("id_StatusAuditoria"), DaoApoio::IdDe(idStatusAuditoria));
    return insert;
}

// ExecutarComandoDML writes the key generated by the insert into idAuditoria. It is 0 only if no
// key is returned.
qint64 TDaoAuditoria::Incluir(const TComandoDML &insert)
{
    qint64 idAuditoria = 0;
    ExecutarComandoDML(insert, idAuditoria);
    return idAuditoria;
}

qint64 TDaoAuditoria::IncluirAuditoriaAuditada(qint64 idPlanilha, qint64 idHistoricoTabLancamento,
                                               TRegTipoAuditoria idTipoAuditoria, int idUsuarioAuditor)
{
    TComandoDML insert =
        NovaAuditoria(idPlanilha, idHistoricoTabLancamento, idTipoAuditoria, TRegStatusAuditoria::saudAuditado);
    // Only an audit born audited records who audited it and when, again by the server's clock.
    insert.AddCampo(QStringLiteral("id_Usuario_Auditor"), idUsuarioAuditor);
    insert.AddCampo(QStringLiteral("aud_DataAuditoria"), "sysdate()", false, true);
    return Incluir(insert);
}

qint64 TDaoAuditoria::IncluirAuditoriaPendente(qint64 idPlanilha, qint64 idHistoricoTabLancamento,
                                               TRegTipoAuditoria idTipoAuditoria)
{
    // A pending audit leaves the auditor and the audit date unset.
    return Incluir(
        NovaAuditoria(idPlanilha, idHistoricoTabLancamento, idTipoAuditoria, TRegStatusAuditoria::saudPendente));
}

// Copies the current row. The three descriptions come from the joins in the base query.
void TDaoAuditoria::CarregarPropriedades()
{
    id_Auditoria = FieldByName(QStringLiteral("id_Auditoria")).asInteger();
    id_Planilha = FieldByName(QStringLiteral("id_Planilha")).asInteger();
    id_HistoricoTab_Lancamento = FieldByName(QStringLiteral("id_HistoricoTab_Lancamento")).asInteger();
    aud_DataLancamento = FieldByName(QStringLiteral("aud_DataLancamento")).asDateTime();
    id_TipoAuditoria = IDToRegTipoAuditoria(FieldByName(QStringLiteral("id_TipoAuditoria")).asString());
    id_StatusAuditoria = IDToRegStatusAuditoria(FieldByName(QStringLiteral("id_StatusAuditoria")).asString());
    id_Usuario_Auditor = int(FieldByName(QStringLiteral("id_Usuario_Auditor")).asInteger());
    aud_DataAuditoria = FieldByName(QStringLiteral("aud_DataAuditoria")).asDateTime();
    id_Usuario_AntiFraude = int(FieldByName(QStringLiteral("id_Usuario_AntiFraude")).asInteger());
    aud_DataAntiFraude = FieldByName(QStringLiteral("aud_DataAntiFraude")).asDateTime();
    taud_Desc = FieldByName(QStringLiteral("taud_Desc")).asString();
    saud_Desc = FieldByName(QStringLiteral("saud_Desc")).asString();
    crm_Nome = FieldByName(QStringLiteral("crm_Nome")).asString();
}
