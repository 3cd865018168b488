/*
 * Reads and appends rows of the leads' tabulation history. A single lead goes through
 * IncluirNovaTabulacao, which inserts one row and then moves the lead's dialer schedule.
 * ReabrirLead first frees the lead's phones and then calls IncluirNovaTabulacao, inside the same
 * repeatable transaction. Every mass operation goes through EmMassa, which fills TB_TEMP from a
 * SELECT over each lead's current history row and then runs a lambda. That lambda builds one
 * INSERT ... SELECT with TInsercaoHistoricoMassa and runs any further statements joined to the
 * same TB_TEMP. The helpers in the anonymous namespace build SQL fragments: conditions prefixed
 * with " AND ", and ids written as numbers or NULL.
 */
#include "data/tabulation/DaoHistoricoTab.h"

#include "data/DaoApoio.h"
#include "data/FiltroSql.h"
#include "data/leads/DaoRTelefonePlanilha.h"
#include "data/leads/TabelaTempLeads.h"
#include "data/tabulation/DaoAgendaDiscador.h"
#include "foundation/Funcoes.h"

#include <QPair>

namespace {

// The single INSERT ... SELECT of a mass operation: one history row per lead
// of TB_TEMP (alias T), reading its current row (HT) and the row to return to
// (aHT, when there is one). A row starts as "now, by the launching user, with
// the present tabulation, kind and temperature, no date, no success status";
// each operation sets what it writes differently.
class TInsercaoHistoricoMassa
{
public:
    // origem and usuario are SQL expressions, not values, so a caller can pass a column of HT such
    // as "HT.id_Usuario" or a plain number. The launching user is always written as a number. The
    // columns keep the order in which they are first set.
    TInsercaoHistoricoMassa(const QString &origem, const QString &usuario, int idUsuarioLancamento)
    {
        set("id_Planilha", QStringLiteral("T.id_Planilha"));
        set("id_OrigemTabulacao", origem);
        set("his_DataEvento", QStringLiteral("SysDate()"));
        set("id_Usuario", usuario);
        set("id_Tabulacao", QStringLiteral("HT.id_Tabulacao"));
        set("id_TipoAgenda", QStringLiteral("HT.id_TipoAgenda"));
        set("his_DataAgendamento", QStringLiteral("NULL"));
        set("id_TemperaturaLead", QStringLiteral("HT.id_TemperaturaLead"));
        set("id_StatusSucesso", QStringLiteral("NULL"));
        set("his_DataLancamento", QStringLiteral("SysDate()"));
        set("id_Usuario_Lancamento", QString::number(idUsuarioLancamento));
    }

    // Replaces the expression of a column already present, keeping its position, or appends the
    // column at the end, and returns *this so calls can be chained. For example,
    // set("his_DataEvento", "HT.his_DataEvento") replaces SysDate() in third place, while
    // set("his_Historico", ...) adds a twelfth column.
    TInsercaoHistoricoMassa &set(const char *coluna, const QString &expressao)
    {
        const QString nome = QLatin1String(coluna);
        for (auto &c : Colunas)
            if (c.first == nome) {
                c.second = expressao;
                return *this;
            }
        Colunas.append({nome, expressao});
        return *this;
    }

    // Names and values are joined from the same list in the same order, so the column list and the
    // SELECT list line up one to one. Expressions go in verbatim, unquoted. The INNER JOIN on HT
    // drops any TB_TEMP lead that has no current row. The LEFT JOIN on aHT leaves the aHT columns
    // NULL when a lead has no row to return to.
    QString getSql() const
    {
        QStringList nomes, valores;
        for (const auto &c : Colunas) {
            nomes << c.first;
            valores << c.second;
        }
        return QStringLiteral(" INSERT INTO <%CAMP>.HistoricoTab (") + nomes.join(QStringLiteral(", "))
            + QStringLiteral(") SELECT ") + valores.join(QStringLiteral(", "))
            + QStringLiteral(" FROM <%CAMP>.TB_TEMP T"
                             " INNER JOIN <%CAMP>.HistoricoTab HT ON HT.id_HistoricoTab = T.id_HistoricoTab"
                             " LEFT JOIN <%CAMP>.HistoricoTab aHT ON aHT.id_HistoricoTab = T.id_HistoricoTab_Reabrir");
    }

private:
    // Ordered pairs of (column, SQL expression). A list rather than a map keeps the order in which
    // columns were set.
    QList<QPair<QString, QString>> Colunas;
};

// Always the number, even 0, unlike idOuNulo.
template <typename E>
QString num(E valor)
{
    return QString::number(DaoApoio::IdDe(valor));
}

// An id of a lookup as SQL: its number, or NULL for a member without one.
template <typename E>
QString idOuNulo(E valor)
{
    // An id of 0 or below is written as NULL rather than 0.
    const int id = DaoApoio::IdDe(valor);
    return id > 0 ? QString::number(id) : QStringLiteral("NULL");
}

// " AND c" for every condition.
QString comoFiltro(const QStringList &condicoes)
{
    // An empty list gives an empty string, so appending the result leaves a WHERE clause
    // unchanged. For example, {"a", "b"} gives " AND a AND b".
    QString filtro;
    for (const QString &c : condicoes)
        filtro += QStringLiteral(" AND ") + c;
    return filtro;
}

// The optional filters of a schedule kind (none: no filter) and a tabulation
// (empty: no filter) on the history row `alias`.
void filtrarAgendaTabulacao(QStringList &condicoes, const QString &alias, TRegTipoAgenda tipo,
                            const QString &idTabulacao)
{
    // The alias is a parameter so the same filters can apply to the current row (HT) or to the row
    // to return to (aHT).
    if (tipo != TRegTipoAgenda::taNenhum)
        condicoes << alias + QStringLiteral(".id_TipoAgenda = ") + num(tipo);
    FiltroSql::AdicionarId(condicoes, alias + QStringLiteral(".id_Tabulacao"), idTabulacao);
}

// The leads whose current row is an individual schedule of the operator.
QString agendasIndividuaisDe(int idUsuario)
{
    // This is the whole filter of both AGI operations. For operator 12 it gives " AND
    // HT.id_TipoAgenda = <id of taAgendaIndividual> AND HT.id_Usuario = 12".
    return comoFiltro({QStringLiteral("HT.id_TipoAgenda = ") + num(TRegTipoAgenda::taAgendaIndividual),
                       QStringLiteral("HT.id_Usuario = ") + QString::number(idUsuario)});
}

// Moves the leads of TB_TEMP (those in situation `de` only, when given) to
// situation `para`, set by the user now.
QString mudarSituacao(TRegSituacaoPlanilha para, int idUsuario,
                      TRegSituacaoPlanilha de = TRegSituacaoPlanilha::stpNenhum)
{
    // The join built by JuncaoPlanilhas limits the update to the leads held in TB_TEMP.
    QString sql = QStringLiteral(" Update") + TTabelaTempLeads::JuncaoPlanilhas(QStringLiteral("<%CAMP>.Planilha"),
                                                                                 QStringLiteral("P"))
        + QStringLiteral("Set P.id_SituacaoPlanilha = ") + num(para)
        + QStringLiteral(", P.id_Usuario_SituacaoPlanilha = ") + QString::number(idUsuario)
        + QStringLiteral(", P.plan_DataSituacaoPlanilha = SysDate()");
    // Without `de`, every selected lead changes situation whatever its present one is.
    if (de != TRegSituacaoPlanilha::stpNenhum)
        sql += QStringLiteral(" Where P.id_SituacaoPlanilha = ") + num(de);
    return sql;
}

} // namespace

TDaoHistoricoTab::TDaoHistoricoTab(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // INNER joins on Tabulacao, TipoAgenda and Categoria hide any history row that lacks one of
    // them. User and CRM are LEFT joins, so rows without them still appear with NULL names. CAT is
    // joined only so the second Selecionar can filter on the category kind. "WHERE 1 = 1" lets
    // every appended condition begin with AND.
    QuerySelect = QStringLiteral(
        " SELECT HT.*, TAB.tab_Desc, CONCAT(TAB.tab_Sigla, ' - ', TAB.tab_Desc) TAB_DESC_GERAL, TA.age_Desc,"
        "  U.usu_Nome, CRM.crm_Nome "
        " FROM <%CAMP>.HistoricoTab HT "
        " INNER JOIN <%CAMP>.Tabulacao TAB ON TAB.id_Tabulacao = HT.id_Tabulacao "
        " INNER JOIN <%COMUM>.TipoAgenda TA ON TA.id_TipoAgenda = HT.id_TipoAgenda "
        " LEFT JOIN <%DOM>.Usuario U ON U.id_Usuario = HT.id_Usuario "
        " INNER JOIN <%CAMP>.Categoria CAT ON CAT.id_Categoria = TAB.id_Categoria "
        " LEFT JOIN <%CAMP>.CRMPlanilha CRM ON CRM.id_Planilha = HT.id_Planilha "
        " WHERE 1 = 1 ");
}

// Either key may be empty. With both empty, every history row is read. The key is a second sort
// term, so rows with the same event time still come back in a fixed order.
int TDaoHistoricoTab::Selecionar(const QString &idHistoricoTab, const QString &idPlanilha)
{
    QStringList c;
    FiltroSql::AdicionarId(c, QStringLiteral("HT.ID_HISTORICOTAB"), idHistoricoTab);
    FiltroSql::AdicionarId(c, QStringLiteral("HT.ID_PLANILHA"), idPlanilha);
    return ExecutarQuery(MontarSelecao(c, QStringLiteral("HT.HIS_DATAEVENTO DESC, HT.ID_HISTORICOTAB DESC")));
}

int TDaoHistoricoTab::Selecionar(const QString &idUsuario, int UltimosMinutos, bool SomenteSucesso)
{
    QStringList c;
    FiltroSql::AdicionarId(c, QStringLiteral("HT.id_Usuario"), idUsuario);
    // With no operator given, every row is returned unsorted, and UltimosMinutos and
    // SomenteSucesso are ignored.
    if (c.isEmpty())
        return ExecutarQuery(MontarSelecao({}));
    // NOW() is read once for the statement (SYSDATE() would be read again for every row).
    c << QStringLiteral("HT.his_DataLancamento >= DATE_ADD(NOW(), INTERVAL ") + QString::number(-qAbs(UltimosMinutos))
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
    // Freeing the phones and inserting the row share one transaction. When ReabrirTelefones frees
    // no phone, the exception leaves the lambda before any row is inserted. The nested
    // IncluirNovaTabulacao joins this transaction and writes no success status.
    DaoApoio::EmTransacaoRepetivel(getDataModuleConexao(), QStringLiteral("TDaoHistoricoTab.ReabrirLead"), [&] {
        if (TDaoRTelefonePlanilha(getDataModuleConexao()).ReabrirTelefones(idPlanilha) <= 0)
            throw EErroBanco(QStringLiteral("Nr. Lead: ") + QString::number(idPlanilha) + QStringLiteral("\r")
                             + QStringLiteral("Não existem telefones válidos para reabrir o lead."));
        IncluirNovaTabulacao(OrigemTabulacao, idPlanilha, idUsuarioLancamento, idUsuario, idTabulacao, idTipoAgenda,
                             DataAgendamento, idTemperaturaLead, TRegStatusSucesso::ssuNenhum);
    });
}

qint64 TDaoHistoricoTab::IncluirNovaTabulacao(TRegOrigemTabulacao OrigemTabulacao, qint64 idPlanilha,
                                              int idUsuarioLancamento, int idUsuario, int idTabulacao,
                                              TRegTipoAgenda idTipoAgenda, const QDateTime &DataAgendamento,
                                              TRegTemperaturaLead idTemperaturaLead, TRegStatusSucesso idStatusSucesso)
{
    return DaoApoio::EmTransacaoRepetivel(
        getDataModuleConexao(), QStringLiteral("TDaoHistoricoTab.IncluirNovaTabulacao"), [&] {
        // Both dates come from the database clock, not the client's. The launching user and the
        // user credited with the tabulation are separate columns and may differ.
        TComandoDML historico(dmlInsert, QStringLiteral("<%CAMP>.HISTORICOTAB"));
        historico.AddCampo(QStringLiteral("id_Planilha"), idPlanilha);
        historico.AddCampo(QStringLiteral("id_OrigemTabulacao"), DaoApoio::IdDe(OrigemTabulacao));
        historico.AddCampo(QStringLiteral("his_DataEvento"), "SysDate()", false, true);
        historico.AddCampo(QStringLiteral("id_Usuario"), idUsuario);
        historico.AddCampo(QStringLiteral("id_Tabulacao"), idTabulacao);
        historico.AddCampo(QStringLiteral("id_TipoAgenda"), DaoApoio::IdDe(idTipoAgenda));
        // An empty DataAgendamento is passed as an empty string instead of a date, so no schedule
        // date is stored for the row.
        if (TFuncoes::isDataVazia(DataAgendamento))
            historico.AddCampo(QStringLiteral("his_DataAgendamento"), QString());
        else
            historico.AddCampo(QStringLiteral("his_DataAgendamento"), DataAgendamento);
        historico.AddCampo(QStringLiteral("id_TemperaturaLead"), DaoApoio::IdDe(idTemperaturaLead));
        historico.AddCampo(QStringLiteral("his_DataLancamento"), "SysDate()", false, true);
        historico.AddCampo(QStringLiteral("id_Usuario_Lancamento"), idUsuarioLancamento);
        DaoApoio::AddIdOpcional(historico, QStringLiteral("id_StatusSucesso"), DaoApoio::IdDe(idStatusSucesso));
        qint64 idHistoricoTab = 0;
        ExecutarComandoDML(historico, idHistoricoTab);
        // The dialer schedule is changed after the insert, in the same transaction, so a failure
        // here also discards the new history row.
        TDaoAgendaDiscador(getDataModuleConexao()).setDataAgendaDiscador(idPlanilha, DataAgendamento);
        return idHistoricoTab;
    });
}

int TDaoHistoricoTab::EmMassa(const QString &metodo, const QString &filtro, bool comReabrir,
                              const std::function<int()> &passos)
{
    // Each lead is joined to its current history row, that row's kind, tabulation and category,
    // its lot and its optional dialer schedule. This gives the caller's filter the aliases P, L,
    // HT, TA, TAB, CAT and AGD. Because the joins are INNER, a lead without a current row is never
    // selected. AGD is a LEFT join, so leads with no dialer schedule stay in.
    QString selecao = QStringLiteral(
        " SELECT P.id_Planilha, HT.id_HistoricoTab, HT.id_HistoricoTab_Reabrir"
        " FROM <%CAMP>.Planilha P"
        " INNER JOIN <%CAMP>.Lote L ON L.id_Lote = P.id_Lote"
        " INNER JOIN <%CAMP>.HistoricoTab HT ON HT.id_HistoricoTab = P.id_HistoricoTab"
        " INNER JOIN <%COMUM>.TipoAgenda TA ON TA.id_TipoAgenda = HT.id_TipoAgenda"
        " INNER JOIN <%CAMP>.Tabulacao TAB ON TAB.id_Tabulacao = HT.id_Tabulacao"
        " INNER JOIN <%CAMP>.Categoria CAT ON CAT.id_Categoria = TAB.id_Categoria"
        " LEFT JOIN <%CAMP>.AgendaDiscador AGD ON AGD.id_Planilha = P.id_Planilha");
    // As an INNER join, this keeps only leads that have a row to return to, and it lets filters
    // refer to aHT.
    if (comReabrir)
        selecao += QStringLiteral(" INNER JOIN <%CAMP>.HistoricoTab aHT"
                                  " ON aHT.id_HistoricoTab = HT.id_HistoricoTab_Reabrir");
    selecao += QStringLiteral(" WHERE 1 = 1 ") + filtro;
    // TB_TEMP is filled inside the transaction and belongs to `tabela`, which is destroyed when
    // the lambda returns or throws. When nothing is selected, `passos` never runs and the answer
    // is 0 with nothing written.
    return DaoApoio::EmTransacaoRepetivel(getDataModuleConexao(), metodo, [&] {
        TTabelaTempLeads tabela(getDataModuleConexao(), selecao, metodo);
        return tabela.getQtde() > 0 ? passos() : 0;
    });
}

int TDaoHistoricoTab::IncluirNovoStatusSucesso(const QList<qint64> &ListaPlanilhas, int idUsuarioLancamento,
                                               TRegStatusSucesso idStatusSucesso_New, int idTabulacao_New)
{
    // Returns before any SQL is built, since an IN list with no items is not valid SQL.
    if (ListaPlanilhas.isEmpty())
        return 0;
    const QString filtro = QStringLiteral(" AND P.id_Planilha IN ") + getDBFmtInIntArray(ListaPlanilhas, true);
    return EmMassa(QStringLiteral("TDaoHistoricoTab.IncluirNovoStatusSucesso"), filtro, false, [&] {
        // Origin, user and event date are copied from HT, and notes and audit are appended as
        // extra columns. The schedule kind and temperature keep their HT defaults.
        // his_DataAgendamento keeps the default NULL. Only the tabulation, success status and
        // launch change.
        TInsercaoHistoricoMassa linha(QStringLiteral("HT.id_OrigemTabulacao"), QStringLiteral("HT.id_Usuario"),
                                      idUsuarioLancamento);
        linha.set("his_DataEvento", QStringLiteral("HT.his_DataEvento"))
            .set("id_Tabulacao", QString::number(idTabulacao_New))
            .set("id_StatusSucesso", idOuNulo(idStatusSucesso_New))
            .set("his_Historico", QStringLiteral("HT.his_Historico"))
            .set("id_Auditoria", QStringLiteral("HT.id_Auditoria"));
        return int(ExecutarComandoDML(linha.getSql()));
    });
}

int TDaoHistoricoTab::EnviarAGIparaAGG(TRegOrigemTabulacao OrigemTabulacao, int idUsuarioLancamento,
                                       int idUsuarioAGI_Old, int idTabulacao_New)
{
    const QString metodo = QStringLiteral("TDaoHistoricoTab.EnviarAGIparaAGG");
    return EmMassa(metodo, agendasIndividuaisDe(idUsuarioAGI_Old), false, [&] {
        // Both origin and user are given as numbers: the user credited is the launching user, not
        // the old operator. Temperature stays HT's, and the schedule date is copied instead of
        // left NULL.
        TInsercaoHistoricoMassa linha(num(OrigemTabulacao), QString::number(idUsuarioLancamento), idUsuarioLancamento);
        linha.set("id_Tabulacao", QString::number(idTabulacao_New))
            .set("id_TipoAgenda", num(TRegTipoAgenda::taAgendaGrupo))
            .set("his_DataAgendamento", QStringLiteral("HT.his_DataAgendamento"));
        return int(ExecutarComandoDML(linha.getSql()));
    });
}

int TDaoHistoricoTab::TrocarOperadorAGI(TRegOrigemTabulacao OrigemTabulacao, int idUsuarioLancamento,
                                        int idUsuarioAGI_Old, int idUsuarioAGI_New)
{
    const QString metodo = QStringLiteral("TDaoHistoricoTab.TrocarOperadorAGI");
    return EmMassa(metodo, agendasIndividuaisDe(idUsuarioAGI_Old), false, [&] {
        // Only the user credited changes, to the new operator. Tabulation, kind and temperature
        // stay HT's by default. The launch is still credited to the launching user.
        TInsercaoHistoricoMassa linha(num(OrigemTabulacao), QString::number(idUsuarioAGI_New), idUsuarioLancamento);
        linha.set("his_DataAgendamento", QStringLiteral("HT.his_DataAgendamento"));
        return int(ExecutarComandoDML(linha.getSql()));
    });
}

int TDaoHistoricoTab::FinalizarLeads(const QString &SqlCondicoesBase, TRegTipoAgenda idTipoAgendaFiltro,
                                     const QString &idTabulacaoFiltro, TRegOrigemTabulacao OrigemTabulacao,
                                     int idUsuarioLancamento, int idTabulacaoFinalizar)
{
    // A category kind below tcatFinalizadoOutros marks a lead that is still open. This condition
    // and the optional HT filters are appended after the caller's SqlCondicoesBase, so all of them
    // must hold.
    QStringList condicoes{QStringLiteral("CAT.id_TipoCategoria < ")
                          + num(TRegTipoCategoria::tcatFinalizadoOutros)};
    filtrarAgendaTabulacao(condicoes, QStringLiteral("HT"), idTipoAgendaFiltro, idTabulacaoFiltro);
    return EmMassa(QStringLiteral("TDaoHistoricoTab.FinalizarLeads"), SqlCondicoesBase + comoFiltro(condicoes), false,
                   [&] {
        TInsercaoHistoricoMassa linha(num(OrigemTabulacao), QString::number(idUsuarioLancamento),
                                      idUsuarioLancamento);
        linha.set("id_Tabulacao", QString::number(idTabulacaoFinalizar))
            .set("id_TipoAgenda", num(TRegTipoAgenda::taFinalizado));
        // The answer counts only the inserted history rows. The counts of the situation update and
        // the lock delete are ignored.
        const int escritos = int(ExecutarComandoDML(linha.getSql()));
        // Only this tabulation discontinues the leads. mudarSituacao is called without `de`, so
        // every selected lead is discontinued whatever its present situation.
        if (idTabulacaoFinalizar == DaoApoio::IdDe(TRegTabulacaoEspec::tabLeadDescontinuado))
            ExecutarComandoDML(mudarSituacao(TRegSituacaoPlanilha::stpDescontinuado, idUsuarioLancamento));
        // Locks are removed for every selected lead, whichever tabulation finished it.
        ExecutarComandoDML(QStringLiteral("Delete <%CAMP>.LockPlan From")
                           + TTabelaTempLeads::JuncaoPlanilhas(QStringLiteral("<%CAMP>.LockPlan")));
        return escritos;
    });
}

int TDaoHistoricoTab::ReabrirLeadsTabAnterior(const QString &SqlCondicoesBase, TRegTipoAgenda idTipoAgendaOldFiltro,
                                              const QString &idTabulacaoOldFiltro,
                                              TRegTipoAgenda idTipoAgendaNewFiltro,
                                              const QString &idTabulacaoNewFiltro,
                                              TRegOrigemTabulacao OrigemTabulacao, int idUsuarioLancamento,
                                              bool ReabrirTelErroCadastro)
{
    // A category kind of tcatFinalizadoOutros or above marks a finished lead. The HT filters test
    // the current row and the aHT filters test the row to return to, which is why EmMassa is
    // called with comReabrir set.
    QStringList condicoes{QStringLiteral("CAT.id_TipoCategoria >= ")
                          + num(TRegTipoCategoria::tcatFinalizadoOutros)};
    filtrarAgendaTabulacao(condicoes, QStringLiteral("HT"), idTipoAgendaOldFiltro, idTabulacaoOldFiltro);
    filtrarAgendaTabulacao(condicoes, QStringLiteral("aHT"), idTipoAgendaNewFiltro, idTabulacaoNewFiltro);
    return EmMassa(QStringLiteral("TDaoHistoricoTab.ReabrirLeadsTabAnterior"),
                   SqlCondicoesBase + comoFiltro(condicoes), true, [&] {
        // Phones are freed before the history rows are written. Only phones whose status is below
        // 10 are reset to free, with priority 'N'. stErroCadastro phones stay as they are unless
        // ReabrirTelErroCadastro is set.
        QString telefones = QStringLiteral(" Update")
            + TTabelaTempLeads::JuncaoPlanilhas(QStringLiteral("<%CAMP>.R_TelefonePlanilha"), QStringLiteral("R"))
            + QStringLiteral("Set R.id_StatusTelefone = ") + num(TRegStatusTelefone::stLivre)
            + QStringLiteral(", R.ptel_Prioridade = 'N' Where R.id_StatusTelefone < 10");
        if (!ReabrirTelErroCadastro)
            telefones += QStringLiteral(" And R.id_StatusTelefone <> ") + num(TRegStatusTelefone::stErroCadastro);
        ExecutarComandoDML(telefones);

        TInsercaoHistoricoMassa linha(num(OrigemTabulacao), QString::number(idUsuarioLancamento),
                                      idUsuarioLancamento);
        // Tabulation and kind come from the row to return to. Temperature stays the current row's,
        // his_DataAgendamento stays NULL, and the row is credited to the launching user.
        linha.set("id_Tabulacao", QStringLiteral("aHT.id_Tabulacao"))
            .set("id_TipoAgenda", QStringLiteral("aHT.id_TipoAgenda"));
        const int escritos = int(ExecutarComandoDML(linha.getSql()));

        // Only leads in situation stpDescontinuado become active. Leads in any other situation
        // keep it.
        ExecutarComandoDML(mudarSituacao(TRegSituacaoPlanilha::stpAtivo, idUsuarioLancamento,
                                         TRegSituacaoPlanilha::stpDescontinuado));
        return escritos;
    });
}

void TDaoHistoricoTab::CarregarPropriedades()
{
    // Reads the current record of the last query. The names must match columns that QuerySelect
    // returns, including the joined descriptions. Enumerated columns are read as text and mapped
    // through the IDTo... functions.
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
    his_TabInicial = StrToBoolean(FieldByName(QStringLiteral("his_TabInicial")).asString());
    tab_Desc = FieldByName(QStringLiteral("tab_Desc")).asString();
    age_Desc = FieldByName(QStringLiteral("age_Desc")).asString();
    usu_Nome = FieldByName(QStringLiteral("usu_Nome")).asString();
    crm_Nome = FieldByName(QStringLiteral("crm_Nome")).asString();
}
