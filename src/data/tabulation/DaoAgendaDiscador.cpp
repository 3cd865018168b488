/*
 * Keeps the dialer's schedule of one row per lead. setDataAgendaDiscador deletes that row or
 * upserts it with a single statement. Reagendar moves many schedules at once with a joined UPDATE
 * built by SqlReagendar, and getDaoPosicaoAgendas counts schedules by due day. The mass operations
 * and the counting share JuncoesLead, so the caller's conditions can refer to the same aliases in
 * both.
 */
#include "data/tabulation/DaoAgendaDiscador.h"

#include "data/DaoApoio.h"
#include "foundation/Funcoes.h"

TDaoAgendaDiscador::TDaoAgendaDiscador(TDataModuleConexao *conexao) : TDAO(conexao)
{
    QuerySelect = QStringLiteral("Select * From <%CAMP>.AgendaDiscador Where 1 = 1 ");
}

// Filters by lead only, so this finds at most the lead's single schedule row.
int TDaoAgendaDiscador::Selecionar(qint64 idPlanilha)
{
    return ExecutarQuery(MontarSelecao({QStringLiteral("ID_PLANILHA = ") + QString::number(idPlanilha)}));
}

// Passes 0 for the status and the retry item, which are then stored empty.
void TDaoAgendaDiscador::setDataAgendaDiscador(qint64 idPlanilha, const QDateTime &DataHora)
{
    setDataAgendaDiscador(idPlanilha, DataHora, 0, 0);
}

void TDaoAgendaDiscador::setDataAgendaDiscador(qint64 idPlanilha, const QDateTime &DataHora, int idStatusLigacao,
                                               int idPerfilRenitenciaItem)
{
    // An empty date deletes the lead's row and returns before any insert is built.
    if (TFuncoes::isDataVazia(DataHora)) {
        TComandoDML exclusao(dmlDelete, QStringLiteral("<%CAMP>.AGENDADISCADOR"));
        exclusao.AddCampo(QStringLiteral("id_Planilha"), idPlanilha, true);
        ExecutarComandoDML(exclusao);
        return;
    }
    // One statement that inserts or moves the row: two writers of the same
    // lead never end in a duplicate key.
    TComandoDML agenda(dmlInsert, QStringLiteral("<%CAMP>.AGENDADISCADOR"));
    agenda.AddCampo(QStringLiteral("id_Planilha"), idPlanilha);
    agenda.AddCampo(QStringLiteral("agd_Data"), DataHora);
    DaoApoio::AddIdOpcional(agenda, QStringLiteral("id_StatusLigacao"), idStatusLigacao);
    DaoApoio::AddIdOpcional(agenda, QStringLiteral("id_PerfilRenitenciaItem"), idPerfilRenitenciaItem);
    // When the lead already has a row, only the three listed columns are rewritten. id_Planilha
    // stays as the row's key.
    ExecutarComandoDML(DaoApoio::InsertOuAtualizar(
        agenda, {QStringLiteral("agd_Data"), QStringLiteral("id_StatusLigacao"), QStringLiteral("id_PerfilRenitenciaItem")}));
}

namespace {

// The lead, lot, current history row, schedule kind, tabulation and category
// of each schedule, under the aliases the callers' conditions use.
const QString JuncoesLead = QStringLiteral(
    " Inner Join <%CAMP>.Planilha P On P.id_Planilha = AGD.id_Planilha "
    " Inner Join <%CAMP>.Lote L On L.id_Lote = P.id_Lote "
    " Inner Join <%CAMP>.HistoricoTab HT On HT.id_HistoricoTab = P.id_HistoricoTab "
    " Inner Join <%COMUM>.TipoAgenda TA On TA.id_TipoAgenda = HT.id_TipoAgenda "
    " Inner Join <%CAMP>.Tabulacao TAB On TAB.id_Tabulacao = HT.id_Tabulacao "
    " Inner Join <%CAMP>.Categoria CAT On CAT.id_Categoria = TAB.id_Categoria ");

// Builds one CASE branch for day n. For n = 2, a date from today's midnight + 2 days up to today's
// midnight + 3 days is labelled 'D+2'. BETWEEN includes both ends, but CASE takes the first branch
// that matches, so an exact midnight goes to the earlier day.
QString RotuloDia(int n)
{
    return QStringLiteral(" WHEN AGD.agd_Data BETWEEN DATE_ADD(CURDATE(), INTERVAL %1 DAY) "
                          "AND DATE_ADD(CURDATE(), INTERVAL + %2 DAY) THEN 'D+%1' ")
        .arg(n)
        .arg(n + 1);
}

} // namespace

QString TDaoAgendaDiscador::SqlReagendar(const QString &SqlCondicoesBase, TRegTipoAgenda idTipoAgenda,
                                         const QString &idTabulacao, const TRecDadosRegendarLeads &DadosReagendar) const
{
    // The UPDATE joins the lead's tables so that SqlCondicoesBase and the filters below can test
    // P, HT and the other aliases.
    QString sql = QStringLiteral(" Update <%CAMP>.AgendaDiscador AGD ") + JuncoesLead;
    // Shifting by days moves each row relative to its own date. The other kind sets every selected
    // row to the same date and time.
    if (DadosReagendar.Tipo == TTipoReagendamentoLeads::reagQtdeDias)
        sql += QStringLiteral(" SET AGD.agd_Data = DATE_ADD(AGD.agd_Data, INTERVAL ")
            + QString::number(DadosReagendar.AdiarDias) + QStringLiteral(" DAY)");
    else
        sql += QStringLiteral(" SET AGD.agd_Data = ") + getDBFmtDataHora(DadosReagendar.DataHora, true);
    sql += QStringLiteral(" Where 1 = 1 ") + SqlCondicoesBase;
    if (idTipoAgenda != TRegTipoAgenda::taNenhum)
        sql += QStringLiteral(" AND HT.id_TipoAgenda = ") + QString::number(DaoApoio::IdDe(idTipoAgenda));
    // The text is trimmed and read as a number. Text that is not a number becomes 0 and filters on
    // tabulation 0.
    if (!idTabulacao.trimmed().isEmpty())
        sql += QStringLiteral(" AND HT.id_Tabulacao = ") + QString::number(idTabulacao.trimmed().toLongLong());
    return sql;
}

qint64 TDaoAgendaDiscador::Reagendar(const QString &SqlCondicoesBase, TRegTipoAgenda idTipoAgenda,
                                     const QString &idTabulacao, const TRecDadosRegendarLeads &DadosReagendar)
{
    // Returns 0 for a shift of zero days without contacting the database.
    if (DadosReagendar.Tipo == TTipoReagendamentoLeads::reagQtdeDias && DadosReagendar.AdiarDias == 0)
        return 0;
    return ExecutarComandoDML(SqlReagendar(SqlCondicoesBase, idTipoAgenda, idTabulacao, DadosReagendar));
}

std::unique_ptr<TDaoGenerico> TDaoAgendaDiscador::getDaoPosicaoAgendas(const QString &SqlCondicoesBase)
{
    // The branches are tested in order. A date up to now is 'VENCIDO'. A later date before
    // tonight's midnight is 'HOJE'. The loop adds D+1 to D+7, and anything later falls to 'D>7'.
    // For example, tomorrow at 09:00 lands in D+1.
    QString rotulos = QStringLiteral(
        " CASE WHEN AGD.agd_Data <= SYSDATE() THEN 'VENCIDO' "
        " WHEN AGD.agd_Data BETWEEN DATE_ADD(SYSDATE(), INTERVAL 0 DAY) AND DATE_ADD(CURDATE(), INTERVAL + 1 DAY) "
        "THEN 'HOJE' ");
    for (int n = 1; n <= 7; ++n)
        rotulos += RotuloDia(n);
    rotulos += QStringLiteral(" ELSE 'D>7' END ");
    // Rows are grouped by label and sorted by the earliest date in each group, so the labels come
    // out in time order.
    return DaoApoio::Consultar(getDataModuleConexao(),
                               QStringLiteral(" Select X.DATA_DESC, Count(*) QTDE From (Select ") + rotulos
                                   + QStringLiteral(" DATA_DESC, AGD.agd_Data From <%CAMP>.AgendaDiscador AGD ")
                                   + JuncoesLead + QStringLiteral(" Where 1 = 1 ") + SqlCondicoesBase
                                   + QStringLiteral(" ) X Group By DATA_DESC  Order by Min(X.agd_Data) "));
}

// Reads one schedule row from the last Selecionar.
void TDaoAgendaDiscador::CarregarPropriedades()
{
    id_Planilha = FieldByName(QStringLiteral("id_Planilha")).asInteger();
    agd_Data = FieldByName(QStringLiteral("agd_Data")).asDateTime();
    id_StatusLigacao = int(FieldByName(QStringLiteral("id_StatusLigacao")).asInteger());
    id_PerfilRenitenciaItem = int(FieldByName(QStringLiteral("id_PerfilRenitenciaItem")).asInteger());
}
