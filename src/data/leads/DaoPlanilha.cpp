/*
 * Reads, creates and changes the situation of leads. Most Selecionar overloads feed conditions
 * into MontarSelecao over the wide base query, which joins the lead to its lot, customer, current
 * history row, tabulation and audit. The summary queries build their own narrower FROM through
 * SqlAgendasIndividuais. NovoLead writes a lead's rows under one sequence key in a transaction.
 * setBloquearLead and setDesbloquearLead go through MudarSituacao, which checks the current
 * situation, updates only from that situation, and logs the block period through
 * TDaoLogBloqueioPlanilha.
 */
#include "data/leads/DaoPlanilha.h"

#include "data/DaoApoio.h"
#include "data/FiltroSql.h"
#include "data/leads/DaoLogBloqueioPlanilha.h"
#include "data/leads/DaoRTelefonePlanilha.h"
#include "data/SequenceNextValue.h"
#include "data/SqlTexto.h"

namespace {

// Newest import first, with the key breaking ties, so leads imported at the same instant still
// come in a fixed order.
const QString OrdemLead = QStringLiteral("P.PLAN_DATAIMPORTACAO DESC, P.ID_PLANILHA DESC");

} // namespace

TDaoPlanilha::TDaoPlanilha(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // LOTE_VENCIDO is 'N' while now falls inside the lot's period, else 'S'. Each INNER JOIN drops
    // a lead lacking that row, for example a lead with no current history row. The closing WHERE
    // restricts every selection built on this query to situations 2 and 3.
    QuerySelect = QStringLiteral(
        " SELECT P.*,"
        "  L.id_Ativo id_Ativo_Lote, L.lot_Desc,"
        "  CASE WHEN SYSDATE() BETWEEN L.lot_Inicio AND L.lot_Fim THEN 'N' ELSE 'S' END LOTE_VENCIDO,"
        "  CONCAT(DATE_FORMAT(L.lot_Data, '%d/%m/%Y'), ' - ', L.lot_Desc) LOTE_DESC_GERAL,"
        "  L.id_Skill, S.skl_Desc, CRMP.crm_Nome, CRMP.crm_CpfCnpj,"
        "  SP.sit_Desc, USP.usu_Nome usu_NomeSituacaoPlanilha, OP.ori_Desc,"
        "  HT.his_DataLancamento, HT.his_DataEvento, HT.id_Usuario, HT.id_Tabulacao, HT.id_TipoAgenda, TA.age_Desc,"
        "  HT.his_DataAgendamento, HT.id_TemperaturaLead, HT.id_StatusSucesso, SS.sts_Desc, HT.his_Historico,"
        "  HT.id_Usuario_Supervisor, TAB.id_Categoria, CAT.id_TipoCategoria, CAT.cat_Desc,"
        "  CONCAT(TAB.tab_Sigla, ' - ', TAB.tab_Desc) TAB_DESC_GERAL, U.usu_Nome, USC.usc_Principal, AGD.agd_Data,"
        "  HT.id_Auditoria, AUD.id_TipoAuditoria, TAUD.taud_Desc, AUD.id_StatusAuditoria, SAUD.saud_Desc,"
        "  AUD.aud_DataAuditoria, AUD.id_Usuario_Auditor, UAUD.usu_Nome usu_NomeAuditor,"
        "  AUD.aud_DataAntiFraude, AUD.id_Usuario_AntiFraude, UAF.usu_Nome usu_NomeAntiFraude"
        " FROM <%CAMP>.Planilha P"
        " INNER JOIN <%CAMP>.Lote L ON L.id_Lote = P.id_Lote"
        " INNER JOIN <%CAMP>.Skill S ON S.id_Skill = L.id_Skill"
        " INNER JOIN <%CAMP>.CRMPlanilha CRMP ON CRMP.id_Planilha = P.id_Planilha"
        " INNER JOIN <%COMUM>.SituacaoPlanilha SP ON SP.id_SituacaoPlanilha = P.id_SituacaoPlanilha"
        " INNER JOIN <%DOM>.Usuario USP ON USP.id_Usuario = P.id_Usuario_SituacaoPlanilha"
        " INNER JOIN <%COMUM>.OrigemPlanilha OP ON OP.id_OrigemPlanilha = P.id_OrigemPlanilha"
        " INNER JOIN <%CAMP>.HistoricoTab HT ON HT.id_HistoricoTab = P.id_HistoricoTab"
        " INNER JOIN <%COMUM>.TipoAgenda TA ON TA.id_TipoAgenda = HT.id_TipoAgenda"
        " INNER JOIN <%CAMP>.Tabulacao TAB ON TAB.id_Tabulacao = HT.id_Tabulacao"
        " INNER JOIN <%CAMP>.Categoria CAT ON CAT.id_Categoria = TAB.id_Categoria"
        " INNER JOIN <%DOM>.Usuario U ON U.id_Usuario = HT.id_Usuario"
        " LEFT JOIN <%DOM>.R_UsuarioCampanha USC ON USC.id_Usuario = HT.id_Usuario AND USC.id_Campanha = P.id_Campanha"
        " LEFT JOIN <%COMUM>.StatusSucesso SS ON SS.id_StatusSucesso = HT.id_StatusSucesso"
        " LEFT JOIN <%CAMP>.AgendaDiscador AGD ON AGD.id_Planilha = P.id_Planilha"
        " LEFT JOIN <%CAMP>.Auditoria AUD ON AUD.id_Auditoria = HT.id_Auditoria"
        " LEFT JOIN <%COMUM>.TipoAuditoria TAUD ON TAUD.id_TipoAuditoria = AUD.id_TipoAuditoria"
        " LEFT JOIN <%COMUM>.StatusAuditoria SAUD ON SAUD.id_StatusAuditoria = AUD.id_StatusAuditoria"
        " LEFT JOIN <%DOM>.Usuario UAUD ON UAUD.id_Usuario = AUD.id_Usuario_Auditor"
        " LEFT JOIN <%DOM>.Usuario UAF ON UAF.id_Usuario = AUD.id_Usuario_AntiFraude"
        " Where 1 = 1  And (P.id_SituacaoPlanilha In (2,3))");
}

int TDaoPlanilha::Selecionar(const QString &idPlanilha)
{
    // Selecionar and SqlSelecionar share the same SQL, so a caller can obtain the text without
    // running it.
    return ExecutarQuery(SqlSelecionar(idPlanilha));
}

QString TDaoPlanilha::SqlSelecionar(const QString &idPlanilha) const
{
    QStringList condicoes;
    FiltroSql::AdicionarId(condicoes, QStringLiteral("P.ID_PLANILHA"), idPlanilha);
    return MontarSelecao(condicoes, OrdemLead);
}

int TDaoPlanilha::Selecionar(const TFiltroPesquisaLead &Filtro)
{
    QStringList c;
    FiltroSql::AdicionarId(c, QStringLiteral("P.ID_PLANILHA"), Filtro.idPlanilha);
    if (!Filtro.crmCodigo.isEmpty())
        c << QStringLiteral("CRMP.crm_Codigo = ") + QuotedStr(Filtro.crmCodigo);
    if (!Filtro.crmCpfCnpj.isEmpty())
        c << QStringLiteral("CRMP.crm_CpfCnpj = ") + QuotedStr(Filtro.crmCpfCnpj);
    if (!Filtro.crmNome.isEmpty())
        c << QStringLiteral("CRMP.crm_Nome LIKE ") + QuotedStr(Filtro.crmNome + QLatin1Char('%'));
    FiltroSql::AdicionarId(c, QStringLiteral("P.ID_LOTE"), Filtro.idLote);

    // The phone subquery is added only when a DDD or a number is given. It counts only phone links
    // whose status is below 10.
    if (!Filtro.ContemDDD.isEmpty() || !Filtro.ContemTelefone.isEmpty()) {
        QStringList telefone{QStringLiteral("xTP.id_Planilha = P.id_Planilha"),
                             QStringLiteral("xTP.id_StatusTelefone < 10")};
        FiltroSql::AdicionarId(telefone, QStringLiteral("xT.id_DDD"), Filtro.ContemDDD);
        if (!Filtro.ContemTelefone.isEmpty())
            telefone << QStringLiteral("xT.tel_Telefone = ") + QuotedStr(Filtro.ContemTelefone);
        c << QStringLiteral("EXISTS (Select * From <%CAMP>.R_TelefonePlanilha xTP"
                            " Inner Join <%DOM>.Telefone xT On xT.id_Telefone = xTP.id_Telefone Where ")
                + telefone.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    }

    // This EXISTS matches any history row of the lead, not only the current one joined as HT,
    // within the period and/or by the user given.
    QStringList historico;
    FiltroSql::AdicionarDataMinima(historico, QStringLiteral("xHT.his_DataEvento"), Filtro.TabPeriodoIni);
    FiltroSql::AdicionarDataMaxima(historico, QStringLiteral("xHT.his_DataEvento"), Filtro.TabPeriodoFim);
    FiltroSql::AdicionarId(historico, QStringLiteral("xHT.id_Usuario"), Filtro.TabIdUsuario);
    // With no history filters, no subquery is added at all.
    if (!historico.isEmpty())
        c << QStringLiteral("EXISTS (Select * From <%CAMP>.historicotab xHT Where xHT.id_Planilha = P.id_Planilha AND ")
                + historico.join(QStringLiteral(" AND ")) + QLatin1Char(')');

    FiltroSql::AdicionarDataMinima(c, QStringLiteral("P.plan_DataImportacao"), Filtro.ImpPeriodoIni);
    FiltroSql::AdicionarDataMaxima(c, QStringLiteral("P.plan_DataImportacao"), Filtro.ImpPeriodoFim);
    // opNenhum leaves the origin unfiltered.
    if (Filtro.idOrigemPlanilha != TRegOrigemPlanilha::opNenhum)
        c << QStringLiteral("P.id_OrigemPlanilha = ") + RegOrigemPlanilhaToID(Filtro.idOrigemPlanilha);
    return ExecutarQuery(MontarSelecao(c, OrdemLead));
}

QString TDaoPlanilha::CondicaoLotesDisponiveis() const
{
    // A lot is available only while it is active and now lies between its start and end.
    return QStringLiteral("(L.lot_Inicio <= Sysdate() And L.lot_Fim >= Sysdate()) AND L.id_Ativo = 1");
}

int TDaoPlanilha::Selecionar(TRegTipoAgenda idTipoAgenda, bool SomenteLotesDisponiveis, const QString &idUsuario)
{
    QStringList c;
    // taNenhum leaves the kind unfiltered. The kind compared is that of the lead's current history
    // row.
    if (idTipoAgenda != TRegTipoAgenda::taNenhum)
        c << QStringLiteral("HT.id_TipoAgenda = ") + RegTipoAgendaToID(idTipoAgenda);
    if (SomenteLotesDisponiveis)
        c << CondicaoLotesDisponiveis();
    FiltroSql::AdicionarId(c, QStringLiteral("HT.id_Usuario"), idUsuario);
    // Ordered by operator name, then the dialer schedule date and the history dates, newest first.
    return ExecutarQuery(MontarSelecao(
        c, QStringLiteral("U.usu_Nome, agd_Data DESC, HT.his_DataEvento DESC, HT.his_DataLancamento DESC")));
}

// FROM and WHERE of the individual-callback summaries: current kind 4, active
// or blocked lead, active lot within its period, optionally one operator.
QString TDaoPlanilha::SqlAgendasIndividuais(const QString &idUsuario) const
{
    // The list always holds three conditions, so the WHERE below is never empty. The situation
    // filter is repeated here because this FROM does not come from QuerySelect.
    QStringList c{QStringLiteral("HT.id_TipoAgenda = ") + RegTipoAgendaToID(TRegTipoAgenda::taAgendaIndividual),
                  QStringLiteral("P.id_SituacaoPlanilha In (2,3)"), CondicaoLotesDisponiveis()};
    FiltroSql::AdicionarId(c, QStringLiteral("HT.id_Usuario"), idUsuario);
    // Only the tables the two summaries group or count by are joined.
    return QStringLiteral(" FROM <%CAMP>.Planilha P"
                          " INNER JOIN <%CAMP>.Lote L ON L.id_Lote = P.id_Lote"
                          " INNER JOIN <%CAMP>.HistoricoTab HT ON HT.id_HistoricoTab = P.id_HistoricoTab"
                          " INNER JOIN <%COMUM>.TipoAgenda TA ON TA.id_TipoAgenda = HT.id_TipoAgenda"
                          " INNER JOIN <%CAMP>.Tabulacao TAB ON TAB.id_Tabulacao = HT.id_Tabulacao"
                          " INNER JOIN <%CAMP>.Categoria CAT ON CAT.id_Categoria = TAB.id_Categoria"
                          " INNER JOIN <%DOM>.Usuario U ON U.id_Usuario = HT.id_Usuario"
                          // The campaign link only of users that are active.
                          " LEFT JOIN <%DOM>.R_UsuarioCampanha USC ON USC.id_Usuario = U.id_Usuario"
                          "  AND USC.id_Campanha = P.id_Campanha AND U.id_Ativo = 1"
                          " WHERE ")
        + c.join(QStringLiteral(" AND "));
}

std::unique_ptr<TDaoGenerico> TDaoPlanilha::getDaoOperadorAGITotal(const QString &idUsuario)
{
    // One row per operator of the current history row. usc_Principal comes from the LEFT JOIN and
    // is NULL for inactive users and for users not linked to the campaign.
    return DaoApoio::Consultar(getDataModuleConexao(),
                               QStringLiteral(" SELECT HT.id_Usuario, U.usu_Nome, USC.usc_Principal, COUNT(1) QTDE_AGI")
                                   + SqlAgendasIndividuais(idUsuario)
                                   + QStringLiteral(" GROUP BY HT.id_Usuario, U.usu_Nome, USC.usc_Principal"
                                                    " ORDER BY U.usu_Nome, HT.id_Usuario"));
}

std::unique_ptr<TDaoGenerico> TDaoPlanilha::getDaoResumoLeadsAGI(const QString &idUsuario)
{
    // One row per lot, kind and tabulation. CAT.cat_Ordem is in the GROUP BY so the ORDER BY can
    // use it.
    return DaoApoio::Consultar(
        getDataModuleConexao(),
        QStringLiteral(" SELECT L.id_Lote, CONCAT(DATE_FORMAT(L.lot_Data, '%d/%m/%Y'), ' - ', L.lot_Desc) LOTE_DESC_GERAL,"
                       "  TA.age_Desc, CONCAT(TAB.tab_Sigla, ' - ', TAB.tab_Desc) TAB_DESC_GERAL, COUNT(1) QTDE")
            + SqlAgendasIndividuais(idUsuario)
            + QStringLiteral(" GROUP BY L.id_Lote, L.lot_Data, L.lot_Desc, TA.id_TipoAgenda, TA.age_Desc,"
                             "  TAB.id_Tabulacao, TAB.tab_Sigla, TAB.tab_Desc, CAT.cat_Ordem"
                             " Order By TA.id_TipoAgenda, L.lot_Data DESC, CAT.cat_Ordem, TAB.tab_Desc "));
}

int TDaoPlanilha::Selecionar(const QString &idPlanilha, const TSetRegTiposCategoria &TiposCategoria,
                             const QDateTime &PeriodoTabInicio, const QDateTime &PeriodoTabFim,
                             TRegStatusSucesso idStatusSucesso, const QString &idTabulacao, const QString &idLote)
{
    QStringList c;
    FiltroSql::AdicionarId(c, QStringLiteral("P.id_Planilha"), idPlanilha);
    FiltroSql::AdicionarDataMinima(c, QStringLiteral("HT.his_DataEvento"), PeriodoTabInicio);
    FiltroSql::AdicionarDataMaxima(c, QStringLiteral("HT.his_DataEvento"), PeriodoTabFim);
    // ssuNenhum adds no condition.
    if (idStatusSucesso != TRegStatusSucesso::ssuNenhum) {
        QString sucesso = QStringLiteral("( HT.id_StatusSucesso = ") + RegStatusSucessoToID(idStatusSucesso);
        // Example: ssuPendente gives "( HT.id_StatusSucesso = <its id> OR HT.id_StatusSucesso IS
        // NULL)", so a current history row without a status counts as pending.
        if (idStatusSucesso == TRegStatusSucesso::ssuPendente)
            sucesso += QStringLiteral(" OR HT.id_StatusSucesso IS NULL");
        c << sucesso + QLatin1Char(')');
    }
    FiltroSql::AdicionarId(c, QStringLiteral("HT.id_Tabulacao"), idTabulacao);
    // The lot is compared on the history row's own id_Lote column, not on the lead's.
    FiltroSql::AdicionarId(c, QStringLiteral("HT.id_Lote"), idLote);
    if (!TiposCategoria.isEmpty()) {
        // The chain starts with a condition that is always false, so the ORs that follow decide
        // alone. Only members returned by getItensComTexto and present in the set add a term.
        // Example: two members with ids 1 and 3 give "( (1 = -1)  OR (CAT.id_TipoCategoria = 1) OR
        // (CAT.id_TipoCategoria = 3))".
        QString tipos = QStringLiteral("( (1 = -1) ");
        for (const auto &membro : TabelaEnum<TRegTipoCategoria>().getItensComTexto())
            if (TiposCategoria.contains(membro.Valor))
                tipos += QStringLiteral(" OR (CAT.id_TipoCategoria = ") + QString::number(membro.Id) + QLatin1Char(')');
        c << tipos + QLatin1Char(')');
    }
    return ExecutarQuery(MontarSelecao(c, QStringLiteral("HT.his_DataEvento DESC, HT.id_HistoricoTab DESC")));
}

int TDaoPlanilha::Selecionar_Situacao(TRegSituacaoPlanilha idSituacaoPlanilha, const QDateTime &DataInicioSituacao,
                                      const QDateTime &DataFimSituacao, bool SomenteLotesDisponiveis)
{
    QStringList c;
    // stpNenhum leaves the situation unfiltered here. The base query's situation filter still
    // applies.
    if (idSituacaoPlanilha != TRegSituacaoPlanilha::stpNenhum)
        c << QStringLiteral("P.id_SituacaoPlanilha = ") + RegSituacaoPlanilhaToID(idSituacaoPlanilha);
    FiltroSql::AdicionarDataMinima(c, QStringLiteral("P.plan_DataSituacaoPlanilha"), DataInicioSituacao);
    FiltroSql::AdicionarDataMaxima(c, QStringLiteral("P.plan_DataSituacaoPlanilha"), DataFimSituacao);
    if (SomenteLotesDisponiveis)
        c << CondicaoLotesDisponiveis();
    // The ORDER BY column is unqualified, which works because only Planilha has that column in the
    // join.
    return ExecutarQuery(MontarSelecao(c, QStringLiteral("plan_DataSituacaoPlanilha DESC")));
}

void TDaoPlanilha::CarregarPropriedades()
{
    // Each helper reads a column of the current row by name. The int(...) casts narrow the 64-bit
    // result for fields declared as int.
    auto texto = [this](const char *campo) { return FieldByName(QLatin1String(campo)).asString(); };
    auto inteiro = [this](const char *campo) { return FieldByName(QLatin1String(campo)).asInteger(); };
    auto data = [this](const char *campo) { return FieldByName(QLatin1String(campo)).asDateTime(); };

    id_Planilha = inteiro("id_Planilha");
    id_Campanha = int(inteiro("id_Campanha"));
    id_Lote = int(inteiro("id_Lote"));
    // Enum fields are converted from the column's text through the matching IDTo... function.
    id_OrigemPlanilha = IDToRegOrigemPlanilha(texto("id_OrigemPlanilha"));
    id_SituacaoPlanilha = IDToRegSituacaoPlanilha(texto("id_SituacaoPlanilha"));
    id_Usuario_SituacaoPlanilha = int(inteiro("id_Usuario_SituacaoPlanilha"));
    plan_DataSituacaoPlanilha = data("plan_DataSituacaoPlanilha");
    plan_DataImportacao = data("plan_DataImportacao");
    plan_DataInicioDiscar = data("plan_DataInicioDiscar");
    plan_DataLimite = data("plan_DataLimite");
    plan_PrioridadeASC = int(inteiro("plan_PrioridadeASC"));
    plan_PrioridadeDESC = int(inteiro("plan_PrioridadeDESC"));
    plan_QtdeRetorno = int(inteiro("plan_QtdeRetorno"));
    id_HistoricoTab = inteiro("id_HistoricoTab");
    plan_TrabalhadoOper = StrToBoolean(texto("plan_TrabalhadoOper"));
    plan_TrabalhadoDisc = StrToBoolean(texto("plan_TrabalhadoDisc"));
    lot_Desc = texto("lot_Desc");
    LOTE_DESC_GERAL = texto("LOTE_DESC_GERAL");
    // true when the base query wrote 'S', that is, when now falls outside the lot's period.
    LOTE_VENCIDO = StrToBoolean(texto("LOTE_VENCIDO"));
    id_Skill = int(inteiro("id_Skill"));
    skl_Desc = texto("skl_Desc");
    crm_Nome = texto("crm_Nome");
    crm_CpfCnpj = texto("crm_CpfCnpj");
    sit_Desc = texto("sit_Desc");
    usu_NomeSituacaoPlanilha = texto("usu_NomeSituacaoPlanilha");
    ori_Desc = texto("ori_Desc");
    his_DataEvento = data("his_DataEvento");
    his_DataLancamento = data("his_DataLancamento");
    id_Usuario = int(inteiro("id_Usuario"));
    usu_Nome = texto("usu_Nome");
    id_Tabulacao = int(inteiro("id_Tabulacao"));
    TAB_DESC_GERAL = texto("TAB_DESC_GERAL");
    id_Categoria = int(inteiro("id_Categoria"));
    cat_Desc = texto("cat_Desc");
    id_TipoCategoria = IDToRegTipoCategoria(texto("id_TipoCategoria"));
    id_TipoAgenda = IDToRegTipoAgenda(texto("id_TipoAgenda"));
    age_Desc = texto("age_Desc");
    his_DataAgendamento = data("his_DataAgendamento");
    id_TemperaturaLead = IDToRegTemperaturaLead(texto("id_TemperaturaLead"));
    id_StatusSucesso = IDToRegStatusSucesso(texto("id_StatusSucesso"));
    sts_Desc = texto("sts_Desc");
    // agd_Data comes from the LEFT JOIN on AgendaDiscador, so a lead without a schedule row yields
    // it from a NULL column.
    agd_Data = data("agd_Data");
}

qint64 TDaoPlanilha::NovoLead(TRegOrigemPlanilha idOrigemPlanilha, int idCampanha, int idLote, int idUsuario,
                              const QString &Nome, TRegTipoAgenda idTipoAgenda, int idTabulacao, int idDDD,
                              const QString &Telefone)
{
    const QString metodo = QStringLiteral("TDaoPlanilha.NovoLead");
    // Every insert below runs inside one transaction named after this method, through the same
    // connection.
    return DaoApoio::EmTransacaoRepetivel(getDataModuleConexao(), metodo, [&] {
        TSequenceNextValue sequencia(getDataModuleConexao());
        // The key is taken from the sequence before any insert, so all the lead's rows share it.
        const qint64 idPlanilha = sequencia.getNextValue(QStringLiteral("<%CAMP>.SQ_ID_PLANILHA"));
        // A key of 0 or less throws before any row is written.
        if (idPlanilha <= 0)
            throw EErroBanco(metodo + QStringLiteral(": ") + sequencia.getLastError());

        TComandoDML planilha(dmlInsert, QStringLiteral("<%CAMP>.PLANILHA"));
        planilha.AddCampo(QStringLiteral("id_Planilha"), idPlanilha);
        planilha.AddCampo(QStringLiteral("id_Campanha"), idCampanha);
        planilha.AddCampo(QStringLiteral("id_Lote"), idLote);
        planilha.AddCampo(QStringLiteral("id_OrigemPlanilha"), DaoApoio::IdDe(idOrigemPlanilha));
        planilha.AddCampo(QStringLiteral("plan_DataImportacao"), "SYSDATE()", false, true);
        // A new lead starts in the stpAtivo situation, set by the creating user now, with zero
        // callbacks.
        planilha.AddCampo(QStringLiteral("id_SituacaoPlanilha"), DaoApoio::IdDe(TRegSituacaoPlanilha::stpAtivo));
        planilha.AddCampo(QStringLiteral("plan_QtdeRetorno"), 0);
        planilha.AddCampo(QStringLiteral("id_Usuario_SituacaoPlanilha"), idUsuario);
        planilha.AddCampo(QStringLiteral("plan_DataSituacaoPlanilha"), "SysDate()", false, true);
        ExecutarComandoDML(planilha);

        // The customer row starts with only the name and sex sxNenhum. The address row below holds
        // only the key.
        TComandoDML crm(dmlInsert, QStringLiteral("<%CAMP>.CRMPLANILHA"));
        crm.AddCampo(QStringLiteral("id_Planilha"), idPlanilha);
        crm.AddCampo(QStringLiteral("crm_Nome"), Nome);
        crm.AddCampo(QStringLiteral("id_Sexo"), DaoApoio::IdDe(TRegSexo::sxNenhum));
        ExecutarComandoDML(crm);

        TComandoDML endereco(dmlInsert, QStringLiteral("<%CAMP>.CRMENDERECO"));
        endereco.AddCampo(QStringLiteral("id_Planilha"), idPlanilha);
        ExecutarComandoDML(endereco);

        // The database makes this row the lead's current one.
        TComandoDML historico(dmlInsert, QStringLiteral("<%CAMP>.HISTORICOTAB"));
        historico.AddCampo(QStringLiteral("id_Planilha"), idPlanilha);
        historico.AddCampo(QStringLiteral("id_OrigemTabulacao"),
                           DaoApoio::IdDe(TRegOrigemTabulacao::otabUsuarioOperador));
        historico.AddCampo(QStringLiteral("his_DataEvento"), "sysdate()", false, true);
        historico.AddCampo(QStringLiteral("id_Usuario"), idUsuario);
        historico.AddCampo(QStringLiteral("id_Tabulacao"), idTabulacao);
        historico.AddCampo(QStringLiteral("id_TipoAgenda"), DaoApoio::IdDe(idTipoAgenda));
        historico.AddCampo(QStringLiteral("id_TemperaturaLead"), DaoApoio::IdDe(TRegTemperaturaLead::tplNenhum));
        historico.AddCampo(QStringLiteral("id_Usuario_Lancamento"), idUsuario);
        historico.AddCampo(QStringLiteral("his_DataLancamento"), "sysdate()", false, true);
        // Marks this history row as the lead's first.
        historico.AddCampo(QStringLiteral("his_TabInicial"), true);
        ExecutarComandoDML(historico);

        // The phone link is written on the same connection, inside the same transaction, before
        // the new key is returned.
        TDaoRTelefonePlanilha(getDataModuleConexao()).NovoTelefone(idPlanilha, idDDD, Telefone);
        return idPlanilha;
    });
}

// The refusal of a situation change for the lead as it is now; empty when
// the change from `de` is allowed.
static QString MotivoRecusa(TDataModuleConexao *conexao, qint64 idPlanilha, TRegSituacaoPlanilha de,
                            TRegSituacaoPlanilha para)
{
    // This query does not use the base query, so a lead in any situation is found here.
    TDaoGenerico lead(conexao);
    lead.ExecutarQuery(QStringLiteral(" Select P.*, SP.sit_Desc From <%CAMP>.Planilha P "
                                      " Inner Join <%COMUM>.SituacaoPlanilha SP On SP.id_SituacaoPlanilha = P.id_SituacaoPlanilha "
                                      " Where P.id_Planilha = ")
                       + QString::number(idPlanilha));
    if (lead.RecordCount() == 0)
        return QStringLiteral("Não foi possível encontrar o Nr. Lead: ") + QString::number(idPlanilha);
    const auto atual = IDToRegSituacaoPlanilha(lead.FieldByName(QStringLiteral("id_SituacaoPlanilha")).asString());
    // An empty result means the lead is in `de` and the change may go ahead.
    if (atual == de)
        return {};
    // Only a block request on a lead that is already blocked gets this text.
    if (para == TRegSituacaoPlanilha::stpBloqueado && atual == TRegSituacaoPlanilha::stpBloqueado)
        return QStringLiteral("O Lead já encontra-se bloqueado. Verifique no menu \"Leads Bloqueados\".");
    // Any other mismatch returns this text with the lead's current situation description.
    return QStringLiteral("Não é possível bloquear este Lead.\r\rSituação atual do Lead: ")
        + lead.FieldByName(QStringLiteral("sit_Desc")).asString();
}

bool TDaoPlanilha::MudarSituacao(qint64 idPlanilha, int idUsuarioLancamento, TRegSituacaoPlanilha de,
                                 TRegSituacaoPlanilha para, QString &msgErro)
{
    // msgErro ends empty whenever the method returns true.
    msgErro.clear();
    msgErro = MotivoRecusa(getDataModuleConexao(), idPlanilha, de, para);
    if (!msgErro.isEmpty())
        return false;

    // bloquear picks both the transaction's name and which log entry is written.
    const bool bloquear = para == TRegSituacaoPlanilha::stpBloqueado;
    const bool mudou = DaoApoio::EmTransacaoRepetivel(
        getDataModuleConexao(), bloquear ? QStringLiteral("TDaoPlanilha.setBloquearLead")
                                         : QStringLiteral("TDaoPlanilha.setDesbloquearLead"),
        [&] {
            // Only from the situation just checked: a change made meanwhile by
            // someone else leaves the lead alone.
            TComandoDML update(dmlUpdate, QStringLiteral("<%CAMP>.PLANILHA"));
            // id_SituacaoPlanilha is added twice: first as the new value (para), then, as key, as
            // a condition on the old one (de). This yields SET situation = para WHERE id = lead
            // AND situation = de.
            update.AddCampo(QStringLiteral("id_SituacaoPlanilha"), DaoApoio::IdDe(para));
            update.AddCampo(QStringLiteral("id_Usuario_SituacaoPlanilha"), idUsuarioLancamento);
            update.AddCampo(QStringLiteral("plan_DataSituacaoPlanilha"), "SysDate()", false, true);
            update.AddCampo(QStringLiteral("id_Planilha"), idPlanilha, true);
            update.AddCampo(QStringLiteral("id_SituacaoPlanilha"), DaoApoio::IdDe(de), true);
            // Zero rows changed means the lead is no longer in `de`, and no log entry is written.
            if (ExecutarComandoDML(update) == 0)
                return false;
            // The log is written in the same transaction as the update.
            TDaoLogBloqueioPlanilha log(getDataModuleConexao());
            if (bloquear)
                log.IncluirBloqueio(idPlanilha, idUsuarioLancamento);
            else
                log.IncluirDesbloqueio(idPlanilha, idUsuarioLancamento);
            return true;
        });
    // On refusal, the situation is read again to explain it. Example: the lead was checked as
    // stpAtivo, then another user blocked it, the update changed 0 rows, and the message says it
    // is already blocked.
    if (!mudou)
        msgErro = MotivoRecusa(getDataModuleConexao(), idPlanilha, de, para);
    return mudou;
}

bool TDaoPlanilha::setBloquearLead(qint64 idPlanilha, int idUsuarioLancamento, QString &msgErro)
{
    // Blocks only a lead that is in stpAtivo right now.
    return MudarSituacao(idPlanilha, idUsuarioLancamento, TRegSituacaoPlanilha::stpAtivo,
                         TRegSituacaoPlanilha::stpBloqueado, msgErro);
}

bool TDaoPlanilha::setDesbloquearLead(qint64 idPlanilha, int idUsuarioLancamento, QString &msgErro)
{
    // Unblocks only a lead that is in stpBloqueado right now, returning it to stpAtivo.
    return MudarSituacao(idPlanilha, idUsuarioLancamento, TRegSituacaoPlanilha::stpBloqueado,
                         TRegSituacaoPlanilha::stpAtivo, msgErro);
}
