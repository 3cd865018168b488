/*
 * Reads and writes stored reports: the constructor sets a base query that the two Selecionar
 * overloads narrow with conditions, and CarregarPropriedades copies the current row into the
 * public fields. Salvar and Excluir work from those fields, so a report has to be loaded or filled
 * in before either call. Reports form ordered families keyed by the rel_Operacao and rel_Campanha
 * flags. Salvar appends a new report at the end of its family, and setOrdem swaps two neighbours
 * inside one family. Excluir and setOrdem each run their statements inside a single transaction.
 */
#include "data/reports/DaoRelatorio.h"

#include "data/DaoApoio.h"
#include "data/FiltroSql.h"
#include "foundation/CodePage.h"

// Excluir throws this text in place of whatever database error stopped the deletion.
const QString TDaoRelatorio::MsgExclusao =
    QStringLiteral("Não foi possível excluir este relatório. O registro esta sendo utilizado pelo sistema.\r\r"
                   "Dica: você pode INATIVAR o registro.");

namespace {
// Gives the SQL literal for a yes/no column, quotes included, ready to follow '=': true gives 'S'
// and false gives 'N'.
QString Flag(bool valor) { return valor ? QStringLiteral("'S'") : QStringLiteral("'N'"); }
} // namespace

// DESC_GERAL joins the key and the description with " - ". The inner join on the activity table
// supplies at_Desc. Where 1 = 1 gives the conditions appended later a clause to follow.
TDaoRelatorio::TDaoRelatorio(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // CALC_REL_ABERTO: room for the "ABERTO" mark of a report open on screen.
    QuerySelect = QStringLiteral(
        "Select R.*, A.at_Desc, Concat(R.id_Relatorio, \" - \", R.rel_Desc) DESC_GERAL, \"      \" CALC_REL_ABERTO"
        " From <%DOM>.Relatorio R Inner Join <%COMUM>.Ativo A On A.id_Ativo = R.id_Ativo Where 1 = 1");
}

int TDaoRelatorio::Selecionar(const QString &idRelatorio)
{
    QStringList condicoes;
    FiltroSql::AdicionarId(condicoes, QStringLiteral("R.id_Relatorio"), idRelatorio);
    // Sorts by rel_Ordem, the same order the family listing uses.
    return ExecutarQuery(MontarSelecao(condicoes, QStringLiteral("R.rel_Ordem")));
}

int TDaoRelatorio::Selecionar(bool relOperacao, TQueryBoolean relCampanha, const QString &idCampanha,
                              TRegAtivo idAtivo)
{
    // The operational flag always filters. The campaign flag below filters only when relCampanha
    // is not boNenhum.
    QStringList condicoes{QStringLiteral("R.rel_Operacao = ") + Flag(relOperacao)};
    if (relCampanha != boNenhum)
        condicoes << QStringLiteral("R.rel_Campanha = ") + Flag(relCampanha == boTrue);
    qint64 campanha = 0;
    // A numeric campaign key, say "12", keeps the reports linked to campaign 12 plus every report
    // with rel_Campanha 'N'. A non-empty key that is not a number adds 1 = -1, so nothing matches.
    // An empty key adds no campaign condition.
    if (FiltroSql::LerId(idCampanha, campanha))
        condicoes << QStringLiteral("(R.id_Relatorio In (Select Rx.id_Relatorio From <%DOM>.R_RelatorioCampanha Rx"
                                    " Where Rx.id_Campanha = %1) OR R.rel_Campanha = \"N\") ")
                         .arg(campanha);
    else if (!idCampanha.isEmpty())
        condicoes << QStringLiteral("1 = -1");
    // atNenhum leaves the activity unfiltered.
    if (idAtivo != TRegAtivo::atNenhum)
        condicoes << QStringLiteral("R.id_Ativo = ") + RegAtivoToID(idAtivo);
    return ExecutarQuery(MontarSelecao(condicoes, QStringLiteral("R.rel_Ordem")));
}

// Copies the current row of the last query. at_Desc comes from the activity join, so it is only
// present after a Selecionar.
void TDaoRelatorio::CarregarPropriedades()
{
    id_Relatorio = FieldByName(QStringLiteral("id_Relatorio")).asInteger();
    rel_Desc = FieldByName(QStringLiteral("rel_Desc")).asString();
    rel_Informacao = FieldByName(QStringLiteral("rel_Informacao")).asString();
    rel_Operacao = StrToBoolean(FieldByName(QStringLiteral("rel_Operacao")).asString());
    rel_Campanha = StrToBoolean(FieldByName(QStringLiteral("rel_Campanha")).asString());
    rel_Ordem = int(FieldByName(QStringLiteral("rel_Ordem")).asInteger());
    id_Ativo = IDToRegAtivo(FieldByName(QStringLiteral("id_Ativo")).asString());
    // The query text is kept as raw bytes. getSQL and setSQL convert it to and from Windows-1252.
    rel_SQL = FieldByName(QStringLiteral("rel_SQL")).asVariant().toByteArray();
    at_Desc = FieldByName(QStringLiteral("at_Desc")).asString();
}

QString TDaoRelatorio::getSQL() const { return CodePage::deWindows1252(rel_SQL); }
void TDaoRelatorio::setSQL(const QString &sql) { rel_SQL = CodePage::paraWindows1252(sql); }

// A key of zero or less means insert. Only an insert writes the two family flags and the order, so
// an update never moves a report to another family or position.
bool TDaoRelatorio::Salvar()
{
    const bool novo = id_Relatorio <= 0;
    auto cmd = getNovoComandoDML(novo ? dmlInsert : dmlUpdate, QStringLiteral("<%DOM>.RELATORIO"));
    if (novo) {
        cmd->AddCampo(QStringLiteral("rel_Operacao"), rel_Operacao);
        cmd->AddCampo(QStringLiteral("rel_Campanha"), rel_Campanha);
        // The database computes the order: one above the family's maximum, or 0 for the first
        // report of a family. A family holding 0, 1 and 2 gives 3. The derived table X lets MySQL
        // read the table the statement writes to.
        cmd->AddCampo(QStringLiteral("rel_Ordem"),
                      QStringLiteral("(Select IFNULL(VALOR, 0) From (Select Max(rel_Ordem)+1 VALOR From "
                                     "<%DOM>.Relatorio Where rel_Operacao = %1 And rel_Campanha = %2 ) X)")
                          .arg(Flag(rel_Operacao), Flag(rel_Campanha)),
                      false, true);
    }
    cmd->AddCampo(QStringLiteral("rel_Desc"), rel_Desc);
    cmd->AddCampo(QStringLiteral("rel_Informacao"), rel_Informacao);
    cmd->AddCampo(QStringLiteral("rel_SQL"), rel_SQL);
    cmd->AddCampo(QStringLiteral("id_Ativo"), qint64(DaoApoio::IdDe(id_Ativo)));
    if (!novo)
        cmd->AddCampo(QStringLiteral("id_Relatorio"), id_Relatorio, true);
    else
        id_Relatorio = 0;
    ExecutarComandoDML(*cmd, id_Relatorio);
    return true;
}

bool TDaoRelatorio::Excluir()
{
    if (id_Relatorio <= 0)
        return false;
    try {
        DaoApoio::EmTransacao(getDataModuleConexao(), QStringLiteral("TDaoRelatorio.Excluir"), [this] {
            // The dependent rows go first and the report itself last. Only the final delete can
            // hit references kept by other tables. If any delete fails, the transaction is
            // abandoned as a whole.
            for (const char *tabela : {"<%DOM>.R_RELATORIOCAMPANHA", "<%DOM>.FILTRORELATORIO",
                                       "<%DOM>.GRIDRELATORIO", "<%DOM>.RELATORIO"}) {
                auto cmd = getNovoComandoDML(dmlDelete, QLatin1String(tabela));
                cmd->AddCampo(QStringLiteral("id_Relatorio"), id_Relatorio, true);
                ExecutarComandoDML(*cmd);
            }
        });
    } catch (const EErroBanco &) {
        // The original database error is discarded; callers only get MsgExclusao.
        throw EErroBanco(MsgExclusao);
    }
    return true;
}

void TDaoRelatorio::setVincularCampanha(qint64 idRelatorio, qint64 idCampanha)
{
    // Nothing checks whether the pair is already linked.
    auto cmd = getNovoComandoDML(dmlInsert, QStringLiteral("<%DOM>.R_RELATORIOCAMPANHA"));
    cmd->AddCampo(QStringLiteral("id_Relatorio"), idRelatorio);
    cmd->AddCampo(QStringLiteral("id_Campanha"), idCampanha);
    ExecutarComandoDML(*cmd);
}

// Two updates inside one transaction. Example with ordAcima: report A at order 3 first moves to 2.
// Then the other report of the same family at 2 moves back to 3. When no other report holds the
// new value, only A changes.
void TDaoRelatorio::setOrdem(qint64 idRelatorio, bool Operacao, bool Campanha, TOrdemAbaixoAcima Ordem)
{
    const QString passo = Ordem == ordAcima ? QStringLiteral("- 1") : QStringLiteral("+ 1");
    const QString volta = Ordem == ordAcima ? QStringLiteral("+ 1") : QStringLiteral("- 1");
    const QString familia = QStringLiteral(" And rel_Operacao = %1 And rel_Campanha = %2").arg(Flag(Operacao), Flag(Campanha));
    // Both statements carry the family condition, so a report whose flags differ from Operacao and
    // Campanha is left untouched.
    DaoApoio::EmTransacao(getDataModuleConexao(), QStringLiteral("TDaoRelatorio.setOrdem"), [&] {
        ExecutarComandoDML(QStringLiteral("Update <%DOM>.Relatorio SET rel_Ordem = rel_Ordem %1 Where id_Relatorio = %2")
                               .arg(passo)
                               .arg(idRelatorio)
                           + familia);
        // The subquery reads A's order after the first update, so it finds the neighbour that now
        // collides with A. The derived table X is again what lets MySQL read the updated table.
        ExecutarComandoDML(QStringLiteral("Update <%DOM>.Relatorio SET rel_Ordem = rel_Ordem %1 Where id_Relatorio <> %2")
                               .arg(volta)
                               .arg(idRelatorio)
                           + familia
                           + QStringLiteral(" And rel_Ordem IN (Select ORDEM From (Select Rx.rel_Ordem ORDEM From "
                                            "<%DOM>.Relatorio Rx Where id_Relatorio = %1) X) ")
                                 .arg(idRelatorio));
    });
}
