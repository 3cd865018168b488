/*
 * Records and reads the block periods of leads. IncluirBloqueio opens a period with no unblock
 * columns set. IncluirDesbloqueio uses getUltimoIDBloqueioAberto to find the newest such period
 * and closes it, or writes a period that starts and ends now. The two Selecionar overloads filter
 * by key/lead or by block start date, newest first, and join the lead's name and both users'
 * names.
 */
#include "data/leads/DaoLogBloqueioPlanilha.h"

#include "data/FiltroSql.h"

namespace {
const QString OrdemBloqueios = QStringLiteral("L.LOG_DATABLOQUEIO DESC");
}

TDaoLogBloqueioPlanilha::TDaoLogBloqueioPlanilha(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // The INNER JOINs list only periods whose lead has Planilha and CRMPlanilha rows and whose
    // blocking user exists. The unblocking user is a LEFT JOIN because open periods have none.
    QuerySelect = QStringLiteral(
        " SELECT L.*, P.id_SituacaoPlanilha, CRMP.crm_Nome, UB.usu_Nome usu_NomeBloqueio, UD.usu_Nome usu_NomeDesbloqueio"
        " FROM <%CAMP>.Log_BloqueioPlanilha L"
        " INNER JOIN <%CAMP>.Planilha P ON P.id_Planilha = L.id_Planilha"
        " INNER JOIN <%CAMP>.CRMPlanilha CRMP ON CRMP.id_Planilha = L.id_Planilha"
        " INNER JOIN <%DOM>.Usuario UB ON UB.id_Usuario = L.id_Usuario_Bloqueio"
        " LEFT JOIN <%DOM>.Usuario UD ON UD.id_Usuario = L.id_Usuario_Desbloqueio"
        " WHERE 1 = 1 ");
}

int TDaoLogBloqueioPlanilha::Selecionar(const QString &idLogBloqueioPlanilha, const QString &idPlanilha)
{
    QStringList c;
    FiltroSql::AdicionarId(c, QStringLiteral("L.id_LogBloqueioPlanilha"), idLogBloqueioPlanilha);
    FiltroSql::AdicionarId(c, QStringLiteral("L.id_Planilha"), idPlanilha);
    return ExecutarQuery(MontarSelecao(c, OrdemBloqueios));
}

int TDaoLogBloqueioPlanilha::Selecionar(const QDateTime &DataInicio, const QDateTime &DataFim)
{
    QStringList c;
    FiltroSql::AdicionarDataMinima(c, QStringLiteral("L.log_DataBloqueio"), DataInicio);
    FiltroSql::AdicionarDataMaxima(c, QStringLiteral("L.log_DataBloqueio"), DataFim);
    // With no bounds given, every period is listed, newest block first.
    return ExecutarQuery(MontarSelecao(c, OrdemBloqueios));
}

void TDaoLogBloqueioPlanilha::IncluirBloqueio(qint64 idPlanilha, int idUsuarioBloqueio)
{
    // No unblock columns are written, which leaves the period open for getUltimoIDBloqueioAberto
    // to find.
    TComandoDML insert(dmlInsert, QStringLiteral("<%CAMP>.LOG_BLOQUEIOPLANILHA"));
    insert.AddCampo(QStringLiteral("id_Planilha"), idPlanilha);
    // The "sysdate()" text is passed as an expression, so the database's clock stamps the start.
    insert.AddCampo(QStringLiteral("log_DataBloqueio"), "sysdate()", false, true);
    insert.AddCampo(QStringLiteral("id_Usuario_Bloqueio"), idUsuarioBloqueio);
    ExecutarComandoDML(insert);
}

void TDaoLogBloqueioPlanilha::IncluirDesbloqueio(qint64 idPlanilha, int idUsuarioDesbloqueio)
{
    // A result above 0 is the key of an open period. Any other value means there is none to close.
    const qint64 aberto = getUltimoIDBloqueioAberto(idPlanilha);
    TComandoDML dml(aberto > 0 ? dmlUpdate : dmlInsert, QStringLiteral("<%CAMP>.LOG_BLOQUEIOPLANILHA"));
    if (aberto > 0) {
        // The key (true) makes the update touch only that one period.
        dml.AddCampo(QStringLiteral("id_LogBloqueioPlanilha"), aberto, true);
    } else {
        // With no open period, the unblocking user is also written as the blocker, so the row
        // still satisfies the INNER JOIN on the blocking user.
        dml.AddCampo(QStringLiteral("log_DataBloqueio"), "sysdate()", false, true);
        dml.AddCampo(QStringLiteral("id_Usuario_Bloqueio"), idUsuarioDesbloqueio);
    }
    // id_Planilha is written on both branches; on an update it rewrites the same value.
    dml.AddCampo(QStringLiteral("id_Planilha"), idPlanilha);
    dml.AddCampo(QStringLiteral("log_DataDesbloqueio"), "sysdate()", false, true);
    dml.AddCampo(QStringLiteral("id_Usuario_Desbloqueio"), idUsuarioDesbloqueio);
    ExecutarComandoDML(dml);
}

qint64 TDaoLogBloqueioPlanilha::getUltimoIDBloqueioAberto(qint64 idPlanilha)
{
    TDaoGenerico consulta(getDataModuleConexao());
    // MAX always returns one row, NULL when nothing matches, so FieldByName below always has a row
    // to read. The largest key is taken as the newest open period.
    consulta.ExecutarQuery(QStringLiteral(" Select Max(L.id_LogBloqueioPlanilha) id_LogBloqueioPlanilha "
                                          " From <%CAMP>.Log_BloqueioPlanilha L "
                                          "    Where L.id_Usuario_Desbloqueio IS NULL  And L.id_Planilha = ")
                           + QString::number(idPlanilha));
    return consulta.FieldByName(QStringLiteral("id_LogBloqueioPlanilha")).asInteger();
}

void TDaoLogBloqueioPlanilha::CarregarPropriedades()
{
    id_LogBloqueioPlanilha = FieldByName(QStringLiteral("id_LogBloqueioPlanilha")).asInteger();
    id_Planilha = FieldByName(QStringLiteral("id_Planilha")).asInteger();
    log_DataBloqueio = FieldByName(QStringLiteral("log_DataBloqueio")).asDateTime();
    id_Usuario_Bloqueio = int(FieldByName(QStringLiteral("id_Usuario_Bloqueio")).asInteger());
    log_DataDesbloqueio = FieldByName(QStringLiteral("log_DataDesbloqueio")).asDateTime();
    id_Usuario_Desbloqueio = int(FieldByName(QStringLiteral("id_Usuario_Desbloqueio")).asInteger());
    usu_NomeBloqueio = FieldByName(QStringLiteral("usu_NomeBloqueio")).asString();
    usu_NomeDesbloqueio = FieldByName(QStringLiteral("usu_NomeDesbloqueio")).asString();
    crm_Nome = FieldByName(QStringLiteral("crm_Nome")).asString();
}
