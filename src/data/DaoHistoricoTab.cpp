/*
 * Queries and appends lead tabulation history. The SELECT joins each row to its tabulation,
 * category, schedule kind, user and customer name. Its inner joins drop history rows whose
 * tabulation, category or schedule kind is missing. IncluirNovaTabulacao writes the row and the
 * lead's dialer schedule in one transaction level. ReabrirLead wraps freeing the lead's phones and
 * that append in an outer level, so a failure in any step rolls all of them back.
 * CarregarPropriedades converts ids back to their enumerations on each cursor move.
 */
#include "data/DaoHistoricoTab.h"

#include "data/DaoAgendaDiscador.h"
#include "data/DaoApoio.h"
#include "data/DaoRTelefonePlanilha.h"
#include "data/FiltroSql.h"
#include "foundation/Funcoes.h"

TDaoHistoricoTab::TDaoHistoricoTab(TDataModuleConexao *conexao) : TDAO(conexao)
{
    QuerySelect = QStringLiteral(
        " SELECT HT.*, TAB.tab_Desc, TA.age_Desc, U.usu_Nome, CRM.crm_Nome "
        " FROM <%CAMP>.HistoricoTab HT "
        " INNER JOIN <%CAMP>.Tabulacao TAB ON TAB.id_Tabulacao = HT.id_Tabulacao "
        " INNER JOIN <%COMUM>.TipoAgenda TA ON TA.id_TipoAgenda = HT.id_TipoAgenda "
        " LEFT JOIN <%DOM>.Usuario U ON U.id_Usuario = HT.id_Usuario "
        " INNER JOIN <%CAMP>.Categoria CAT ON CAT.id_Categoria = TAB.id_Categoria "
        " LEFT JOIN <%CAMP>.CRMPlanilha CRM ON CRM.id_Planilha = HT.id_Planilha "
        " WHERE 1 = 1 ");
}

int TDaoHistoricoTab::Selecionar(const QString &idHistoricoTab, const QString &idPlanilha)
{
    QStringList c;
    FiltroSql::AdicionarId(c, QStringLiteral("HT.ID_HISTORICOTAB"), idHistoricoTab);
    FiltroSql::AdicionarId(c, QStringLiteral("HT.ID_PLANILHA"), idPlanilha);
    // Newest event comes first, and the key breaks ties between events of the same moment.
    return ExecutarQuery(MontarSelecao(c, QStringLiteral("HT.HIS_DATAEVENTO DESC, HT.ID_HISTORICOTAB DESC")));
}

int TDaoHistoricoTab::Selecionar(const QString &idUsuario, int UltimosMinutos, bool SomenteSucesso)
{
    QStringList c;
    FiltroSql::AdicionarId(c, QStringLiteral("HT.id_Usuario"), idUsuario);
    // Without a user the query returns no rows (MontarSelecao's default) instead of every
    // operator's recent history.
    if (c.isEmpty())
        return ExecutarQuery(MontarSelecao({}));
    // qAbs followed by negation makes 30 and -30 both look back 30 minutes, giving
    // DATE_ADD(SYSDATE(), INTERVAL -30 MINUTE).
    c << QStringLiteral("HT.his_DataLancamento >= DATE_ADD(SYSDATE(), INTERVAL ") + QString::number(-qAbs(UltimosMinutos))
            + QStringLiteral(" MINUTE) ");
    if (SomenteSucesso)
        c << QStringLiteral("CAT.id_TipoCategoria = ")
                + QString::number(DaoApoio::IdDe(TRegTipoCategoria::tcatFinalizadoSucesso));
    return ExecutarQuery(MontarSelecao(c, QStringLiteral("HT.HIS_DATAEVENTO DESC, HT.ID_HISTORICOTAB DESC")));
}

void TDaoHistoricoTab::ReabrirLead(TRegOrigemTabulacao OrigemTabulacao, qint64 idPlanilha, int idUsuarioLancamento,
                                   int idUsuario, int idTabulacao, TRegTipoAgenda idTipoAgenda,
                                   const QDateTime &DataAgendamento, TRegTemperaturaLead idTemperaturaLead)
{
    DaoApoio::EmTransacao(getDataModuleConexao(), QStringLiteral("TDaoHistoricoTab.ReabrirLead"), [&] {
        // A temporary phone DAO on the same connection module, so its updates fall inside this
        // transaction. When it reopens zero phones or fewer, the throw makes EmTransacao roll back
        // whatever it did.
        if (TDaoRTelefonePlanilha(getDataModuleConexao()).ReabrirTelefones(idPlanilha) <= 0)
            throw EErroBanco(QStringLiteral("Nr. Lead: ") + QString::number(idPlanilha) + QStringLiteral("\r")
                             + QStringLiteral("Não existem telefones válidos para reabrir o lead."));
        // Its own EmTransacao opens an inner level, so only this outer commit reaches the
        // database.
        IncluirNovaTabulacao(OrigemTabulacao, idPlanilha, idUsuarioLancamento, idUsuario, idTabulacao, idTipoAgenda,
                             DataAgendamento, idTemperaturaLead, TRegStatusSucesso::ssuNenhum);
    });
}

qint64 TDaoHistoricoTab::IncluirNovaTabulacao(TRegOrigemTabulacao OrigemTabulacao, qint64 idPlanilha,
                                              int idUsuarioLancamento, int idUsuario, int idTabulacao,
                                              TRegTipoAgenda idTipoAgenda, const QDateTime &DataAgendamento,
                                              TRegTemperaturaLead idTemperaturaLead, TRegStatusSucesso idStatusSucesso)
{
    return DaoApoio::EmTransacao(getDataModuleConexao(), QStringLiteral("TDaoHistoricoTab.IncluirNovaTabulacao"), [&] {
        TComandoDML historico(dmlInsert, QStringLiteral("<%CAMP>.HISTORICOTAB"));
        historico.AddCampo(QStringLiteral("id_Planilha"), idPlanilha);
        historico.AddCampo(QStringLiteral("id_OrigemTabulacao"), DaoApoio::IdDe(OrigemTabulacao));
        // Event and launch times come from the database clock, not from the client.
        historico.AddCampo(QStringLiteral("his_DataEvento"), "SysDate()", false, true);
        historico.AddCampo(QStringLiteral("id_Usuario"), idUsuario);
        historico.AddCampo(QStringLiteral("id_Tabulacao"), idTabulacao);
        historico.AddCampo(QStringLiteral("id_TipoAgenda"), DaoApoio::IdDe(idTipoAgenda));
        // An empty date stores NULL, which matches the schedule deletion done below.
        if (TFuncoes::isDataVazia(DataAgendamento))
            historico.AddCampo(QStringLiteral("his_DataAgendamento"), QString());
        else
            historico.AddCampo(QStringLiteral("his_DataAgendamento"), DataAgendamento);
        historico.AddCampo(QStringLiteral("id_TemperaturaLead"), DaoApoio::IdDe(idTemperaturaLead));
        historico.AddCampo(QStringLiteral("his_DataLancamento"), "SysDate()", false, true);
        historico.AddCampo(QStringLiteral("id_Usuario_Lancamento"), idUsuarioLancamento);
        // A status without a stored key gives 0 and is stored as NULL.
        DaoApoio::AddIdOpcional(historico, QStringLiteral("id_StatusSucesso"), DaoApoio::IdDe(idStatusSucesso));
        qint64 idHistoricoTab = 0;
        // Because idHistoricoTab starts at 0, the call fills it with the key the database
        // generated.
        ExecutarComandoDML(historico, idHistoricoTab);
        // Uses the same DataAgendamento: an empty date deletes the lead's dialer row, and any
        // other creates or moves it.
        TDaoAgendaDiscador(getDataModuleConexao()).setDataAgendaDiscador(idPlanilha, DataAgendamento);
        return idHistoricoTab;
    });
}

void TDaoHistoricoTab::CarregarPropriedades()
{
    id_HistoricoTab = FieldByName(QStringLiteral("id_HistoricoTab")).asInteger();
    id_Planilha = FieldByName(QStringLiteral("id_Planilha")).asInteger();
    id_OrigemTabulacao = int(FieldByName(QStringLiteral("id_OrigemTabulacao")).asInteger());
    his_DataEvento = FieldByName(QStringLiteral("his_DataEvento")).asDateTime();
    his_DataLancamento = FieldByName(QStringLiteral("his_DataLancamento")).asDateTime();
    id_Usuario_Lancamento = int(FieldByName(QStringLiteral("id_Usuario_Lancamento")).asInteger());
    id_Usuario = int(FieldByName(QStringLiteral("id_Usuario")).asInteger());
    id_Tabulacao = int(FieldByName(QStringLiteral("id_Tabulacao")).asInteger());
    id_TipoAgenda = IDToRegTipoAgenda(FieldByName(QStringLiteral("id_TipoAgenda")).asString());
    his_DataAgendamento = FieldByName(QStringLiteral("his_DataAgendamento")).asDateTime();
    id_TemperaturaLead = IDToRegTemperaturaLead(FieldByName(QStringLiteral("id_TemperaturaLead")).asString());
    id_StatusSucesso = IDToRegStatusSucesso(FieldByName(QStringLiteral("id_StatusSucesso")).asString());
    // his_TabInicial is stored as text, and only "S" reads as true.
    his_TabInicial = StrToBoolean(FieldByName(QStringLiteral("his_TabInicial")).asString());
    tab_Desc = FieldByName(QStringLiteral("tab_Desc")).asString();
    age_Desc = FieldByName(QStringLiteral("age_Desc")).asString();
    usu_Nome = FieldByName(QStringLiteral("usu_Nome")).asString();
    crm_Nome = FieldByName(QStringLiteral("crm_Nome")).asString();
}
