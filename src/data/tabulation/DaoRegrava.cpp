/*
 * Keeps requests for a lead to be re-recorded. EnviarRegrava opens or refreshes the request of a
 * lead. ConcluirRegrava records it as done by linking the history row written for it. Excluir
 * cancels a request by marking it rather than deleting it. A request is pending while it has no
 * linked row and is not cancelled. Selections add the lead's current tabulation, the linked row's
 * tabulation and the user and customer names, newest launch first.
 */
#include "data/tabulation/DaoRegrava.h"

#include "data/DaoApoio.h"
#include "data/FiltroSql.h"

TDaoRegrava::TDaoRegrava(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // Planilha is an INNER join, so requests whose lead is missing are hidden. The history and
    // tabulation joins are LEFT, so a pending request with no linked row still appears, with
    // TAB_DESC_GERAL_REGRAVA NULL.
    QuerySelect = QStringLiteral(
        " SELECT R.*, UL.usu_Nome usu_NomeLancamento, UR.usu_Nome usu_NomeRegrava, CRM.crm_Nome, "
        " CONCAT(TAB_P.tab_Sigla, ' - ', TAB_P.tab_Desc) TAB_DESC_GERAL_PLANILHA, "
        " CONCAT(TAB_R.tab_Sigla, ' - ', TAB_R.tab_Desc) TAB_DESC_GERAL_REGRAVA "
        " FROM <%CAMP>.Regrava R "
        " INNER JOIN <%CAMP>.Planilha P ON P.id_Planilha = R.id_Planilha "
        " LEFT JOIN <%CAMP>.HistoricoTab HT_P ON HT_P.id_HistoricoTab = P.id_HistoricoTab "
        " LEFT JOIN <%CAMP>.Tabulacao TAB_P ON TAB_P.id_Tabulacao = HT_P.id_Tabulacao "
        " LEFT JOIN <%CAMP>.HistoricoTab HT_R ON HT_R.id_HistoricoTab = R.id_HistoricoTab_Regrava "
        " LEFT JOIN <%CAMP>.Tabulacao TAB_R ON TAB_R.id_Tabulacao = HT_R.id_Tabulacao "
        " LEFT JOIN <%DOM>.Usuario UL ON UL.id_Usuario = R.id_Usuario_Lancamento "
        " LEFT JOIN <%DOM>.Usuario UR ON UR.id_Usuario = R.id_Usuario_Regrava "
        " LEFT JOIN <%CAMP>.CRMPlanilha CRM ON CRM.id_Planilha = R.id_Planilha "
        " WHERE 1 = 1 ");
}

namespace {
// The key, as a second sort term, orders requests launched at the same moment.
const QString OrdemLancamento = QStringLiteral("R.REG_DATALANCAMENTO DESC, R.ID_REGRAVA DESC");
}

int TDaoRegrava::Selecionar(const QString &idRegrava, const QString &idPlanilha, TQueryBoolean RegravaPendente)
{
    QStringList c;
    FiltroSql::AdicionarId(c, QStringLiteral("R.id_Regrava"), idRegrava);
    FiltroSql::AdicionarId(c, QStringLiteral("R.id_Planilha"), idPlanilha);
    // boTrue keeps pending requests and boFalse keeps concluded ones. A request that is cancelled
    // but not concluded matches neither, and any other value adds no filter.
    if (RegravaPendente == boTrue)
        c << QStringLiteral("R.id_HistoricoTab_Regrava IS NULL AND R.REG_CANCELADA = 'N'");
    else if (RegravaPendente == boFalse)
        c << QStringLiteral("R.id_HistoricoTab_Regrava IS NOT NULL");
    return ExecutarQuery(MontarSelecao(c, OrdemLancamento));
}

int TDaoRegrava::Selecionar(const QDateTime &DataInicio, const QDateTime &DataFim)
{
    QStringList c;
    // Both bounds apply to the launch date.
    FiltroSql::AdicionarDataMinima(c, QStringLiteral("R.reg_DataLancamento"), DataInicio);
    FiltroSql::AdicionarDataMaxima(c, QStringLiteral("R.reg_DataLancamento"), DataFim);
    return ExecutarQuery(MontarSelecao(c, OrdemLancamento));
}

bool TDaoRegrava::EnviarRegrava(qint64 idPlanilha, int idUsuarioLancamento, int idUsuarioRegrava,
                                const QString &Observacoes)
{
    // The unique key on the lead of a pending request turns the insert into
    // an update of that request, in one statement.
    TComandoDML regrava(dmlInsert, QStringLiteral("<%CAMP>.REGRAVA"));
    regrava.AddCampo(QStringLiteral("id_Planilha"), idPlanilha);
    regrava.AddCampo(QStringLiteral("id_Usuario_Lancamento"), idUsuarioLancamento);
    regrava.AddCampo(QStringLiteral("reg_DataLancamento"), "sysdate()", false, true);
    regrava.AddCampo(QStringLiteral("reg_Observacoes"), Observacoes);
    regrava.AddCampo(QStringLiteral("id_Usuario_Regrava"), idUsuarioRegrava);
    regrava.AddCampo(QStringLiteral("reg_Cancelada"), QStringLiteral("N"));
    // On an existing pending request only these four columns are overwritten: the lead and the
    // launching user keep their first values, and reg_Cancelada goes back to 'N'. The answer is
    // true whether a row was inserted or updated.
    ExecutarComandoDML(DaoApoio::InsertOuAtualizar(
        regrava, {QStringLiteral("reg_DataLancamento"), QStringLiteral("reg_Observacoes"),
                  QStringLiteral("id_Usuario_Regrava"), QStringLiteral("reg_Cancelada")}));
    return true;
}

void TDaoRegrava::ConcluirRegrava(qint64 idRegrava, qint64 idHistoricoTab)
{
    // The only key is id_Regrava. The request's date becomes the database's current time.
    TComandoDML update(dmlUpdate, QStringLiteral("<%CAMP>.REGRAVA"));
    update.AddCampo(QStringLiteral("reg_DataRegrava"), "sysdate()", false, true);
    update.AddCampo(QStringLiteral("id_HistoricoTab_Regrava"), idHistoricoTab);
    update.AddCampo(QStringLiteral("id_Regrava"), idRegrava, true);
    ExecutarComandoDML(update);
}

bool TDaoRegrava::Excluir()
{
    // An object with no key returns false without touching the database.
    if (id_Regrava <= 0)
        return false;
    TComandoDML update(dmlUpdate, QStringLiteral("<%CAMP>.REGRAVA"));
    update.AddCampo(QStringLiteral("reg_Cancelada"), QStringLiteral("S"));
    update.AddCampo(QStringLiteral("id_Regrava"), id_Regrava, true);
    // These extra key columns limit the update to a pending request. A request already cancelled
    // or concluded matches no row, so the answer is false.
    update.AddCampo(QStringLiteral("reg_Cancelada"), QStringLiteral("N"), true);
    update.AddCampo(QStringLiteral("id_HistoricoTab_Regrava"), QString(), true);   // IS NULL
    return ExecutarComandoDML(update) > 0;
}

void TDaoRegrava::CarregarPropriedades()
{
    id_Regrava = FieldByName(QStringLiteral("id_Regrava")).asInteger();
    id_Planilha = FieldByName(QStringLiteral("id_Planilha")).asInteger();
    id_Usuario_Lancamento = int(FieldByName(QStringLiteral("id_Usuario_Lancamento")).asInteger());
    reg_DataLancamento = FieldByName(QStringLiteral("reg_DataLancamento")).asDateTime();
    reg_Observacoes = FieldByName(QStringLiteral("reg_Observacoes")).asString();
    id_Usuario_Regrava = int(FieldByName(QStringLiteral("id_Usuario_Regrava")).asInteger());
    reg_DataRegrava = FieldByName(QStringLiteral("reg_DataRegrava")).asDateTime();
    id_HistoricoTab_Regrava = FieldByName(QStringLiteral("id_HistoricoTab_Regrava")).asInteger();
    reg_Cancelada = StrToBoolean(FieldByName(QStringLiteral("reg_Cancelada")).asString());
    usu_NomeLancamento = FieldByName(QStringLiteral("usu_NomeLancamento")).asString();
    usu_NomeRegrava = FieldByName(QStringLiteral("usu_NomeRegrava")).asString();
    crm_Nome = FieldByName(QStringLiteral("crm_Nome")).asString();
    TAB_DESC_GERAL_PLANILHA = FieldByName(QStringLiteral("TAB_DESC_GERAL_PLANILHA")).asString();
    TAB_DESC_GERAL_REGRAVA = FieldByName(QStringLiteral("TAB_DESC_GERAL_REGRAVA")).asString();
}
