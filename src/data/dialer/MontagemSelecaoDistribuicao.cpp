/*
 * Builds the SQL text for a group's distribution: the item query over all dimensions, the WHERE
 * filters that each dimension's choices produce, the joins those filters need from the join
 * catalogue, and the count and available-lead queries. Count and lead queries are first written
 * with the #JOINS and #CONDICAOWHERE markers, which are filled at the end. getCondicaoWhere
 * produces the filters and also appends the table aliases they use to a list. getJoins turns that
 * list, plus each query's fixed tables, into join clauses in dependency order. The object only
 * reads the lists given to its constructor.
 */
#include "data/dialer/MontagemSelecaoDistribuicao.h"

#include "data/ErroBanco.h"
#include "data/SqlTexto.h"

#include <QSet>

const QString TMontagemSelecaoDistribuicao::CST_JOINS = QStringLiteral("#JOINS");
const QString TMontagemSelecaoDistribuicao::CST_CONDICAOWHERE = QStringLiteral("#CONDICAOWHERE");

namespace {

// A fragment no row can meet, used when a dimension has no items or nothing usable is chosen, so
// the query returns nothing instead of ignoring the dimension.
const QString Nenhum = QStringLiteral(" AND 1 = -1");
const QString TagGrupo = QStringLiteral("<ID_GRUPOUSUARIO>");
// The lead's local time, from its area code's time zone.
const QString Agora = QStringLiteral("DATE_ADD(UTC_TIMESTAMP(), INTERVAL GMT.gmt_Min_UTC MINUTE)");

// The enumeration's id as a number, for IN lists.
int IdTipoAgenda(TRegTipoAgenda tipo) { return ToID(tipo).toInt(); }

// Members of a set of schedule kinds in the order of the enumeration.
QStringList IdsTipoAgenda(const TSetRegTipoAgendas &tipos)
{
    // taNenhum is not in the loop, so it never reaches the list. For example, {taAgendaGrupo,
    // taNovo} gives the id of taNovo and then that of taAgendaGrupo.
    QStringList ids;
    for (TRegTipoAgenda t : {TRegTipoAgenda::taNovo, TRegTipoAgenda::taNovoDiscado, TRegTipoAgenda::taAgendaGrupo,
                             TRegTipoAgenda::taAgendaIndividual, TRegTipoAgenda::taFinalizado})
        if (tipos.contains(t))
            ids << QString::number(IdTipoAgenda(t));
    return ids;
}

// An invalid time is written as '00:00:00' and quoted with QuotedStr.
QString Hora(const QTime &hora) { return QuotedStr((hora.isValid() ? hora : QTime(0, 0)).toString(QStringLiteral("HH:mm:ss"))); }

} // namespace

TMontagemSelecaoDistribuicao::TMontagemSelecaoDistribuicao(QList<TRecDistribuicao> Distribuicoes,
                                                           QList<TRecItemDistribuicao> Itens,
                                                           QList<TRecJoinDistribuicao> Joins, TJanelaDiscagem Janela)
    : FDistribuicoes(std::move(Distribuicoes)), FItens(std::move(Itens)), FJoins(std::move(Joins)), FJanela(Janela)
{
}

// One block per dimension, each joined with the group's stored choices and with the dimension's
// own row, glued together with UNION ALL. The <ID_GRUPOUSUARIO> tag inside any dimension's SQL is
// replaced by the group once all blocks are joined.
QString TMontagemSelecaoDistribuicao::getSQLSelecaoDistribuicao(const QList<TRecDistribuicao> &Distribuicoes,
                                                                qint64 idGrupoUsuario)
{
    QStringList blocos;
    const QString grupo = QString::number(idGrupoUsuario);
    for (const auto &d : Distribuicoes) {
        const QString a = d.dis_TabelaAlias;
        // The dimension id goes in as a constant column, so every row says which block it came
        // from.
        const QString id = QString::number(d.idDistribuicao);
        // A dimension without a fixed-condition field gets a literal NULL, so all blocks keep the
        // same column list for UNION ALL.
        const QString condicao = d.isCondicaoFixa() ? a + QLatin1Char('.') + d.dis_Field_CondicaoFixa : QStringLiteral("NULL");
        blocos << QStringLiteral("Select %1.%2 ID, %1.%3 DESCRICAO, %4 CONDICAOFIXA, S.id_SelecaoDistribuicao, %5 id_Distribuicao, "
                                 "S.id_GrupoUsuario, S.sel_ChaveID, S.sel_Selecionado, D.dis_TabelaAlias, D.dis_Field_ChaveID, "
                                 "D.dis_Field_CondicaoFixa, D.dis_DescartarTudoSelecionado, D.dis_Lote "
                                 "From ( %6 ) %1 "
                                 "Left Join <%CAMP>.SelecaoDistribuicao S On S.sel_ChaveID = %1.%2 And S.id_Distribuicao = %5 "
                                 "And S.id_GrupoUsuario = %7 "
                                 "Left Join <%DOM>.Distribuicao D On D.id_Distribuicao = %5")
                      .arg(a, d.dis_Field_ChaveID, d.dis_Field_Desc, condicao, id, d.dis_SQL, grupo);
    }
    return blocos.join(QStringLiteral(" UNION ALL\n")).replace(TagGrupo, grupo);
}

// Linear search by id; nullptr when the dimension is not in the list.
const TRecDistribuicao *TMontagemSelecaoDistribuicao::getDistribuicao(qint64 idDistribuicao) const
{
    for (const auto &d : FDistribuicoes)
        if (d.idDistribuicao == idDistribuicao)
            return &d;
    return nullptr;
}

// The first dimension flagged dis_Lote is treated as the batch dimension throughout; nullptr when
// none is flagged.
const TRecDistribuicao *TMontagemSelecaoDistribuicao::getDistribuicaoLote() const
{
    for (const auto &d : FDistribuicoes)
        if (d.dis_Lote)
            return &d;
    return nullptr;
}

QList<const TRecItemDistribuicao *> TMontagemSelecaoDistribuicao::ItensDe(qint64 idDistribuicao) const
{
    QList<const TRecItemDistribuicao *> itens;
    for (const auto &i : FItens)
        if (i.idDistribuicao == idDistribuicao)
            itens << &i;
    return itens;
}

// The item key rewritten as an integer literal, for example " 007" gives "7". When the key is not
// numeric the result is empty, after a log message if a log is set.
QString TMontagemSelecaoDistribuicao::ChaveInteira(const TRecDistribuicao &Distribuicao,
                                                   const TRecItemDistribuicao &Item) const
{
    bool ok = false;
    const qint64 chave = Item.ChaveID.trimmed().toLongLong(&ok);
    if (ok)
        return QString::number(chave);
    if (FLog)
        FLog(QStringLiteral("Distribuição \"%1\": item de chave não numérica ignorado: \"%2\"")
                 .arg(Distribuicao.dis_Desc, Item.ChaveID));
    return {};
}

// The AND fragment for one dimension; SelecionarTodos treats every item as chosen. Fixed-condition
// dimensions OR their items' conditions, and the others list integer keys in an IN. For example,
// keys 3 and 5 chosen on alias C, field id, give " AND C.id IN (3, 5)". Everything chosen with
// dis_DescartarTudoSelecionado gives an empty string, which drops the filter. Nothing chosen gives
// Nenhum.
QString TMontagemSelecaoDistribuicao::getCondicao(const TRecDistribuicao &Distribuicao, bool SelecionarTodos) const
{
    const auto itens = ItensDe(Distribuicao.idDistribuicao);
    if (itens.isEmpty())
        return Nenhum;
    bool tudoSelecionado = true;
    QStringList partes;
    for (const auto *item : itens) {
        if (!(item->Selecionado || SelecionarTodos)) {
            tudoSelecionado = false;
            continue;
        }
        if (Distribuicao.isCondicaoFixa()) {
            partes << QLatin1Char('(') + item->CondicaoFixa + QLatin1Char(')');
        } else {
            const QString chave = ChaveInteira(Distribuicao, *item);
            // A key that cannot be listed makes the set incomplete, so the filter is kept even
            // under dis_DescartarTudoSelecionado.
            if (chave.isEmpty())
                tudoSelecionado = false;
            else
                partes << chave;
        }
    }
    // Every item is chosen and usable, so the filter would keep all rows and the dimension can be
    // left out.
    if (tudoSelecionado && Distribuicao.dis_DescartarTudoSelecionado)
        return {};
    if (partes.isEmpty())
        return Nenhum;
    if (Distribuicao.isCondicaoFixa())
        return QStringLiteral(" AND ( ") + partes.join(QStringLiteral(" OR ")) + QStringLiteral(" )");
    return QStringLiteral(" AND ") + Distribuicao.dis_TabelaAlias + QLatin1Char('.') + Distribuicao.dis_Field_ChaveID
           + QStringLiteral(" IN (") + partes.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Builds the filters of the dimensions that apply and appends each one's upper-cased alias to
// TabelasWhere for getJoins. Individual mode and plain counts use only the batch dimension.
// Available counts use every dimension except the one being counted, unless that one is the batch.
// For example, counting dimension 4 among 2, 4 and 7 uses 2 and 7, while block 0 uses all three.
// The batch ignores its choices (all items) in individual mode or when it is the counted
// dimension.
QString TMontagemSelecaoDistribuicao::getCondicaoWhere(qint64 idBloco, bool Disponiveis, bool Individual,
                                                       QStringList &TabelasWhere) const
{
    const TRecDistribuicao *lote = getDistribuicaoLote();
    const bool blocoIsLote = lote && idBloco == lote->idDistribuicao;
    QStringList condicoes;
    for (const auto &d : FDistribuicoes) {
        bool usar;
        if (Individual)
            usar = d.dis_Lote;
        else if (Disponiveis)
            usar = !(idBloco != 0 && !blocoIsLote && d.idDistribuicao == idBloco);
        else
            usar = d.dis_Lote;
        if (!usar)
            continue;
        condicoes << getCondicao(d, d.dis_Lote && (Individual || blocoIsLote));
        TabelasWhere << d.dis_TabelaAlias.toUpper();
    }
    return condicoes.join(QLatin1Char('\n'));
}

// Turns table names into join clauses from the catalogue, each table only once. Matching ignores
// case, and names absent from the catalogue add nothing.
QString TMontagemSelecaoDistribuicao::getJoins(const QStringList &TabelasWhere) const
{
    QStringList clausulas;
    QSet<QString> incluidas;
    std::function<void(const TRecJoinDistribuicao &)> incluir = [&](const TRecJoinDistribuicao &j) {
        const QString tabela = j.join_Tabela.toUpper();
        if (incluidas.contains(tabela))
            return;
        incluidas.insert(tabela); // before the dependency: a cycle in the catalogue ends here
        if (j.idJoinDependencia > 0)
            for (const auto &dep : FJoins)
                if (dep.idJoin == j.idJoinDependencia) {
                    incluir(dep);
                    break;
                }
        // The clause is appended after the recursive call, so if B depends on A the result is A's
        // clause and then B's.
        clausulas << j.join_Join;
    };
    // Callers may repeat names, as HISTORICOTAB can be; the set keeps one clause per table.
    for (const QString &nome : TabelasWhere) {
        if (incluidas.contains(nome.toUpper()))
            continue;
        for (const auto &j : FJoins)
            if (j.join_Tabela.compare(nome, Qt::CaseInsensitive) == 0) {
                incluir(j);
                break;
            }
    }
    return clausulas.join(QLatin1Char('\n'));
}

QString TMontagemSelecaoDistribuicao::getCstQueryWhereDisponiveis(TTipoDisponiveis TipoDisponiveis,
                                                                  const TSetRegTipoAgendas &TipoAgendas) const
{
    // Fixed filters every available lead must meet: its sheet situation, an active batch in
    // production within its dates, the phone status, no lock row, and a deadline not passed in the
    // lead's local time.
    QStringList linhas{
        QStringLiteral("And Planilha.id_SituacaoPlanilha = 2"),
        QStringLiteral("And LOTE.id_Ativo = 1"),
        QStringLiteral("And LOTE.lot_Producao = \"S\""),
        QStringLiteral("And LOTE.lot_Inicio <= sysdate()"),
        QStringLiteral("And LOTE.lot_Fim >= Sysdate()"),
        QStringLiteral("And R_TelefonePlanilha.id_StatusTelefone = 1"),
        QStringLiteral("And (LockPlan.id_LockPlan IS NULL)"),
        QStringLiteral("And (Planilha.plan_DataLimite IS NULL OR Planilha.plan_DataLimite >= %1)").arg(Agora),
    };
    // The lead's local time of day against the campaign's dialling hours of
    // the day: the window is a time of day wherever the server's clock is.
    const QString naJanela = QStringLiteral("TIME(%1) BETWEEN %2 AND %3").arg(Agora, Hora(FJanela.Inicio), Hora(FJanela.Fim));
    // dispVencidos keeps leads that are already due: start and schedule dates reached, and local
    // time inside the window. dispAgendados keeps the opposite: a future date, or a time outside
    // the window. Any other value adds no date or window line.
    if (TipoDisponiveis == TTipoDisponiveis::dispVencidos) {
        linhas << QStringLiteral("And (Planilha.plan_DataInicioDiscar IS NULL OR Planilha.plan_DataInicioDiscar <= %1)").arg(Agora)
               << QStringLiteral("And (AgendaDiscador.agd_Data IS NULL OR AgendaDiscador.agd_Data <= %1)").arg(Agora)
               << QStringLiteral("And ") + naJanela;
    } else if (TipoDisponiveis == TTipoDisponiveis::dispAgendados) {
        linhas << QStringLiteral("And ( (Planilha.plan_DataInicioDiscar > %1) OR (AgendaDiscador.agd_Data > %1) OR (NOT %2) )")
                      .arg(Agora, naJanela);
    }
    const QStringList tipos = IdsTipoAgenda(TipoAgendas);
    QString texto = linhas.join(QLatin1Char('\n'));
    // An empty kind set would produce an invalid "IN ()", so it becomes a filter no row meets.
    if (tipos.isEmpty())
        texto += QStringLiteral(" And 1 = -1");
    else
        texto += QStringLiteral(" And HistoricoTab.id_TipoAgenda IN (") + tipos.join(QStringLiteral(", ")) + QStringLiteral(") ");
    return texto;
}

// Counts leads per item of a dimension, or per schedule kind, optionally with revenue;
// idDistribuicao 0 or less means the batch dimension. Fixed-condition dimensions classify each
// lead with a CASE that maps their conditions to item keys. A revenue sum uses a distinct inner
// select, and every other case uses a plain grouped count.
QString TMontagemSelecaoDistribuicao::getQueryQtde(qint64 idDistribuicao, TTipoDisponiveis TipoDisponiveis,
                                                   const QStringList &TabelasJoinsExtras,
                                                   const QString &CondicaoWhereExtra, bool SomarReceita,
                                                   bool AgruparTipoAgenda, const TSetRegTipoAgendas &TipoAgendas) const
{
    const TRecDistribuicao *d = idDistribuicao > 0 ? getDistribuicao(idDistribuicao) : getDistribuicaoLote();
    if (!d)
        throw EErroBanco(QStringLiteral("TDaoSelecaoDistribuicaoQuery.getQueryQtdeTotais - A distribuição solicitada não "
                                        "foi localizada. idDistribuicao = ")
                         + QString::number(idDistribuicao));

    // dispNaoAtribuido marks the totals: no availability lines, and only the batch dimension's
    // filter.
    const bool disponiveis = TipoDisponiveis != TTipoDisponiveis::dispNaoAtribuido;
    // Grouping by schedule kind needs no item classification, so the CASE is built only for
    // per-item counts.
    const bool porCondicao = d->isCondicaoFixa() && !AgruparTipoAgenda;
    const QString grupo = AgruparTipoAgenda ? QStringLiteral("HistoricoTab.id_TipoAgenda")
                                            : d->dis_TabelaAlias + QLatin1Char('.') + d->dis_Field_ChaveID;
    const QString colunaGrupo = AgruparTipoAgenda ? QStringLiteral("id_TipoAgenda") : d->dis_Field_ChaveID;
    const QString corpo = QStringLiteral("From <%CAMP>.Planilha\n#JOINS\nWhere 1 = 1\n#CONDICAOWHERE");

    QString sql;
    if (porCondicao) {
        QString caso = QStringLiteral("CASE");
        bool algum = false;
        for (const auto *item : ItensDe(d->idDistribuicao)) {
            const QString chave = ChaveInteira(*d, *item);
            if (chave.isEmpty())
                continue;
            // For example, items 3 and 5 with conditions X and Y give "CASE WHEN (X) THEN 3 WHEN
            // (Y) THEN 5 END". A lead meeting both counts under 3, the first match.
            caso += QStringLiteral(" WHEN (%1) THEN %2").arg(item->CondicaoFixa, chave);
            algum = true;
        }
        // With no numeric key the column is NULL, so all leads fall into a single NULL group.
        caso = algum ? caso + QStringLiteral(" END") : QStringLiteral("NULL");
        // The inner select is Distinct only when revenue is summed. Its column takes the key
        // field's name, so the outer Group By can refer to it.
        sql = QStringLiteral("Select %1, Count(Distinct id_Planilha) As QTDE%2\nFrom ( Select %3%4 %1, Planilha.id_planilha%5\n")
                  .arg(d->dis_Field_ChaveID,
                       SomarReceita ? QStringLiteral(", SUM(ven_Total) As SOMA_RECEITA") : QString(),
                       SomarReceita ? QStringLiteral("Distinct ") : QString(), caso,
                       SomarReceita ? QStringLiteral(", Venda.id_Venda, Venda.ven_Total") : QString())
              + corpo + QStringLiteral(" ) X\nGroup By ") + d->dis_Field_ChaveID;
    } else if (SomarReceita) {
        // Each sale once per item: the joins that bring several rows per lead
        // (its phones, its history) would otherwise repeat its revenue.
        sql = QStringLiteral("Select %1, Count(Distinct id_Planilha) As QTDE, SUM(ven_Total) As SOMA_RECEITA\n"
                             "From ( Select Distinct %2 %1, Planilha.id_Planilha, Venda.id_Venda, Venda.ven_Total\n")
                  .arg(colunaGrupo, grupo)
              + corpo + QStringLiteral(" ) X\nGroup By ") + colunaGrupo;
    } else {
        // The plain count groups directly on the item key or the schedule kind, counting each lead
        // once.
        sql = QStringLiteral("Select %1, Count(Distinct Planilha.id_Planilha) As QTDE\n").arg(grupo) + corpo
              + QStringLiteral("\nGroup By ") + grupo;
    }

    // Counted per schedule kind, no dimension is the one counted: every
    // dimension applies the group's choice, as the dialer does.
    QStringList tabelas;
    // Per item, the counted dimension's own filter is left out of available counts, so each item
    // gets its number whatever the group chose for it.
    QString condicao = getCondicaoWhere(AgruparTipoAgenda ? 0 : d->idDistribuicao, disponiveis,
                                        TipoAgendas.contains(TRegTipoAgenda::taAgendaIndividual), tabelas);
    if (AgruparTipoAgenda)
        tabelas << QStringLiteral("HISTORICOTAB");
    if (SomarReceita)
        tabelas << QStringLiteral("VENDA");
    if (disponiveis) {
        tabelas << QStringLiteral("HISTORICOTAB") << QStringLiteral("GMT") << QStringLiteral("AGENDADISCADOR")
                << QStringLiteral("LOCKPLAN");
        // Availability lines come first, then the dimension filters, then the caller's extra
        // condition.
        condicao = getCstQueryWhereDisponiveis(TipoDisponiveis, TipoAgendas) + QLatin1Char('\n') + condicao;
    }
    if (!CondicaoWhereExtra.isEmpty())
        condicao += QStringLiteral(" \n") + CondicaoWhereExtra;
    // The counted dimension's table and the caller's extra tables are always joined, even when no
    // filter refers to them.
    tabelas << d->dis_TabelaAlias.toUpper() << TabelasJoinsExtras;

    // The markers are replaced only here, once every table name is known, because getJoins needs
    // the complete list.
    return sql.replace(CST_JOINS, getJoins(tabelas)).replace(CST_CONDICAOWHERE, condicao);
}

namespace {
// The kinds passed by the totals queries. With dispNaoAtribuido this set only matters through
// taAgendaIndividual, which it lacks, so individual mode stays off.
const TSetRegTipoAgendas TiposGerais{TRegTipoAgenda::taNovo, TRegTipoAgenda::taNovoDiscado, TRegTipoAgenda::taAgendaGrupo};
}

// Counts per item with no availability filter. The next queries each add one extra table and one
// extra condition.
QString TMontagemSelecaoDistribuicao::getQueryQtdeTotais(qint64 idDistribuicao) const
{
    return getQueryQtde(idDistribuicao, TTipoDisponiveis::dispNaoAtribuido, {}, {}, false, false, TiposGerais);
}

QString TMontagemSelecaoDistribuicao::getQueryQtdeTrabalhadosOper(qint64 idDistribuicao) const
{
    return getQueryQtde(idDistribuicao, TTipoDisponiveis::dispNaoAtribuido, {},
                        QStringLiteral("AND PLANILHA.plan_TrabalhadoOper = \"S\""), false, false, TiposGerais);
}

QString TMontagemSelecaoDistribuicao::getQueryQtdeContatados(qint64 idDistribuicao) const
{
    return getQueryQtde(idDistribuicao, TTipoDisponiveis::dispNaoAtribuido, {QStringLiteral("CATx")},
                        QStringLiteral("AND CATx.cat_Contatado = \"S\""), false, false, TiposGerais);
}

QString TMontagemSelecaoDistribuicao::getQueryQtdeFinalizados(qint64 idDistribuicao) const
{
    return getQueryQtde(idDistribuicao, TTipoDisponiveis::dispNaoAtribuido, {QStringLiteral("CATEGORIA")},
                        QStringLiteral("AND CATEGORIA.id_TipoCategoria >= 10"), false, false, TiposGerais);
}

QString TMontagemSelecaoDistribuicao::getQueryQtdeRecusa(qint64 idDistribuicao) const
{
    return getQueryQtde(idDistribuicao, TTipoDisponiveis::dispNaoAtribuido, {QStringLiteral("CATEGORIA")},
                        QStringLiteral("AND CATEGORIA.id_TipoCategoria = 12"), false, false, TiposGerais);
}

// The only total that sums revenue, which adds the VENDA join.
QString TMontagemSelecaoDistribuicao::getQueryQtdeSucesso(qint64 idDistribuicao) const
{
    return getQueryQtde(idDistribuicao, TTipoDisponiveis::dispNaoAtribuido, {QStringLiteral("CATEGORIA")},
                        QStringLiteral("AND CATEGORIA.id_TipoCategoria = 11"), true, false, TiposGerais);
}

QString TMontagemSelecaoDistribuicao::getQueryQtdeDisponiveis(qint64 idDistribuicao, TTipoDisponiveis TipoDisponiveis,
                                                              bool AgruparTipoAgenda,
                                                              const TSetRegTipoAgendas &TipoAgendas) const
{
    // Available counts need a due or scheduled kind, because without one the availability lines
    // would be skipped.
    if (TipoDisponiveis == TTipoDisponiveis::dispNaoAtribuido)
        throw EErroBanco(QStringLiteral("getQueryQtdeDisponiveis: parâmetro \"TipoDisponiveis\" não foi atribuido."));
    return getQueryQtde(idDistribuicao, TipoDisponiveis, {}, {}, false, AgruparTipoAgenda, TipoAgendas);
}

// The due leads of one schedule kind with their phone columns, optionally limited to users with
// the given extensions and to LimiteRows rows.
QString TMontagemSelecaoDistribuicao::getQueryDisponiveis(TRegTipoAgenda idTipoAgenda,
                                                          const QStringList &ListaRamalUsuario, int LimiteRows) const
{
    // taNenhum and taFinalizado are refused, since the kind feeds both the IN list and the
    // individual mode.
    if (idTipoAgenda == TRegTipoAgenda::taNenhum || idTipoAgenda == TRegTipoAgenda::taFinalizado)
        throw EErroBanco(QStringLiteral("getQueryDisponiveis: parâmetro \"idTipoAgenda\" não foi atribuido."));
    // The batch dimension is required because its table is always joined below.
    const TRecDistribuicao *lote = getDistribuicaoLote();
    if (!lote)
        throw EErroBanco(QStringLiteral("TDaoSelecaoDistribuicaoQuery.getQueryEstoque - A distribuição de lote não foi localizada."));

    QString sql = QStringLiteral(
        "Select Planilha.id_Planilha, Lote.id_Lote, Lote.lot_Prioridade, Planilha.plan_DataImportacao, AgendaDiscador.agd_Data, "
        "HistoricoTab.id_TipoAgenda, HistoricoTab.id_Usuario, Usuario.usu_Ramal, R_TelefonePlanilha.id_Telefone, "
        "R_TelefonePlanilha.id_TelefonePlanilha, DDD.ddd_Numero, Telefone.tel_Telefone, R_TelefonePlanilha.ptel_PosicaoDiscar, "
        "R_TelefonePlanilha.ptel_Prioridade, Lote.lot_ConsultaListaRestritiva\n"
        "From <%CAMP>.Planilha\n#JOINS\nWhere 1 = 1\n#CONDICAOWHERE");

    const bool individual = idTipoAgenda == TRegTipoAgenda::taAgendaIndividual;
    QStringList tabelas;
    // The due filter for this single kind comes first. Then come the dimension filters with block
    // 0: every dimension applies the group's choice, or in individual mode only the batch, with
    // all its items.
    QString condicao = getCstQueryWhereDisponiveis(TTipoDisponiveis::dispVencidos, {idTipoAgenda}) + QLatin1Char('\n')
                       + getCondicaoWhere(0, true, individual, tabelas);
    if (!ListaRamalUsuario.isEmpty()) {
        QStringList ramais;
        for (const QString &r : ListaRamalUsuario)
            ramais << QuotedStr(r);
        condicao += QStringLiteral("\nAnd Usuario.id_Usuario In (Select x.id_Usuario From <%DOM>.Usuario x Where x.usu_Ramal In (")
                    + ramais.join(QStringLiteral(", ")) + QStringLiteral("))");
    }
    tabelas << QStringLiteral("HISTORICOTAB") << QStringLiteral("USUARIO") << QStringLiteral("GMT")
            << QStringLiteral("AGENDADISCADOR") << QStringLiteral("PERFILRENITENCIAITEM") << QStringLiteral("LOCKPLAN")
            << lote->dis_TabelaAlias.toUpper();
    sql.replace(CST_JOINS, getJoins(tabelas)).replace(CST_CONDICAOWHERE, condicao);
    // 0 or a negative value means no limit.
    if (LimiteRows > 0)
        sql += QStringLiteral(" Limit ") + QString::number(LimiteRows);
    return sql;
}
