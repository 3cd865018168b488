/*
 * Lists, saves and deletes campaign tabulations, each row joined with its category fields,
 * schedule kind and activity description. Two Selecionar overloads share CondicoesComuns, which
 * turns the visibility flags, the schedule-kind set and the finished-category switch into SQL
 * conditions. Each overload then adds its own category and system-row rules. All three lists order
 * by category order, category description and tabulation description. Salvar checks the stored row
 * with RecusarRegistroSistema, and Excluir checks the loaded tab_Sistema flag, so system rows are
 * refused.
 */
#include "data/tabulation/DaoTabulacao.h"

#include "data/DaoApoio.h"
#include "data/ExclusaoEmUso.h"
#include "data/FiltroSql.h"
#include "data/tabulation/DaoTabulacaoOrdem.h"

namespace {

// The shared ORDER BY of all three lists.
const QString Ordem = QStringLiteral("C.CAT_ORDEM, C.CAT_DESC, T.TAB_DESC");

void AdicionarVisivel(QStringList &c, const QString &coluna, TQueryBoolean valor)
{
    // With boNenhum the column is left unfiltered; boTrue or boFalse appends "column = " and the
    // value ToString renders.
    if (valor != boNenhum)
        c << coluna + QStringLiteral(" = ") + TQueryBooleanHelper::ToString(valor, true);
}

// "( (1 = -1) OR (...) ... )" with one alternative a member.
template <typename E, typename F>
QString AlgumDe(const QList<E> &membros, F alternativa)
{
    // Starting with the always-false (1 = -1) lets every alternative begin with OR. Two members
    // give " ( (1 = -1)  OR (...) OR (...))". An empty list gives a condition no row meets, so
    // callers skip empty sets.
    QString sql = QStringLiteral(" ( (1 = -1) ");
    for (const E membro : membros)
        sql += alternativa(membro);
    return sql + QStringLiteral(")");
}

} // namespace

TDaoTabulacao::TDaoTabulacao(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // Categoria is an inner join, so a tabulation is listed only with its category. TipoAgenda and
    // Ativo are left joins, so a tabulation with no schedule kind still appears, its age_Desc
    // taken from a NULL column. DESC_GERAL reads "category - tabulation" and TAB_DESC_GERAL
    // "acronym - tabulation".
    QuerySelect = QStringLiteral(
        " SELECT T.*, C.cat_Desc, C.id_TipoCategoria, C.id_TipoAuditoria, C.id_StatusSucesso, "
        " CONCAT(C.cat_Desc, ' - ', T.tab_Desc) DESC_GERAL, CONCAT(T.tab_Sigla, ' - ', T.tab_Desc) TAB_DESC_GERAL, "
        " TA.age_Desc, A.at_Desc "
        " FROM <%CAMP>.Tabulacao T "
        " INNER JOIN <%CAMP>.Categoria C ON C.id_Categoria = T.id_Categoria "
        " LEFT JOIN <%COMUM>.TipoAgenda TA ON TA.id_TipoAgenda = T.id_TipoAgenda "
        " LEFT JOIN <%COMUM>.Ativo A ON A.id_Ativo = T.id_Ativo "
        " WHERE 1 = 1 ");
}

int TDaoTabulacao::Selecionar(const QString &idTabulacao, const QString &idCategoria, TRegAtivo pAtivo)
{
    QStringList c;
    FiltroSql::AdicionarId(c, QStringLiteral("T.ID_TABULACAO"), idTabulacao);
    FiltroSql::AdicionarId(c, QStringLiteral("T.ID_CATEGORIA"), idCategoria);
    // atNenhum lists every activity; any other value keeps only the rows with that activity's id.
    if (pAtivo != TRegAtivo::atNenhum)
        c << QStringLiteral("T.ID_ATIVO = ") + QString::number(DaoApoio::IdDe(pAtivo));
    return ExecutarQuery(MontarSelecao(c, Ordem));
}

void TDaoTabulacao::CondicoesComuns(QStringList &c, TQueryBoolean VisivelImportado, TQueryBoolean VisivelReceptivo,
                                    TQueryBoolean VisivelReceptivoPesq, TQueryBoolean VisivelRegrava,
                                    const TSetRegTipoAgendas &TipoAgendas, TQueryBoolean pcatFinalizadoTodos) const
{
    AdicionarVisivel(c, QStringLiteral("T.TAB_VISIVEL_IMPORTADO"), VisivelImportado);
    AdicionarVisivel(c, QStringLiteral("T.TAB_VISIVEL_RECEPTIVO"), VisivelReceptivo);
    AdicionarVisivel(c, QStringLiteral("T.TAB_VISIVEL_RECEPTIVOPESQ"), VisivelReceptivoPesq);
    AdicionarVisivel(c, QStringLiteral("T.TAB_VISIVEL_REGRAVA"), VisivelRegrava);
    // Example: the set {taNenhum, a kind with id n} gives "( (1 = -1)  OR (T.ID_TIPOAGENDA IS NULL
    // ) OR (T.ID_TIPOAGENDA = n))". taNenhum stands for a tabulation that imposes no schedule, so
    // it matches a NULL column rather than an id.
    if (!TipoAgendas.isEmpty())
        c << AlgumDe(TipoAgendas, [](TRegTipoAgenda tipo) {
            return tipo == TRegTipoAgenda::taNenhum
                ? QStringLiteral(" OR (T.ID_TIPOAGENDA IS NULL )")
                : QStringLiteral(" OR (T.ID_TIPOAGENDA = ") + QString::number(DaoApoio::IdDe(tipo)) + QStringLiteral(")");
        });
    // boTrue keeps categories whose kind id is 10 or more and boFalse those below 10; boNenhum
    // lets any kind through.
    if (pcatFinalizadoTodos == boTrue)
        c << QStringLiteral("C.id_TipoCategoria >= 10");
    else if (pcatFinalizadoTodos == boFalse)
        c << QStringLiteral("C.id_TipoCategoria < 10");
}

int TDaoTabulacao::Selecionar(TQueryBoolean VisivelImportado, TQueryBoolean VisivelReceptivo,
                              TQueryBoolean VisivelReceptivoPesq, TQueryBoolean VisivelRegrava,
                              const TSetRegTipoAgendas &TipoAgendas, TQueryBoolean pcatFinalizadoTodos,
                              const TSetRegTiposCategoria &TiposCategoria, const QString &idCategoria)
{
    QStringList c;
    CondicoesComuns(c, VisivelImportado, VisivelReceptivo, VisivelReceptivoPesq, VisivelRegrava, TipoAgendas,
                    pcatFinalizadoTodos);
    // An empty TiposCategoria set adds no filter, so every category kind passes.
    if (!TiposCategoria.isEmpty())
        c << AlgumDe(TiposCategoria, [](TRegTipoCategoria tipo) {
            return QStringLiteral(" OR (C.id_TipoCategoria = ") + QString::number(DaoApoio::IdDe(tipo))
                + QStringLiteral(")");
        });
    FiltroSql::AdicionarId(c, QStringLiteral("T.id_Categoria"), idCategoria);
    // Only active non-system rows, whatever the other arguments.
    c << QStringLiteral("T.ID_ATIVO = 1") << QStringLiteral("T.TAB_SISTEMA = 'N'");
    return ExecutarQuery(MontarSelecao(c, Ordem));
}

int TDaoTabulacao::Selecionar(TQueryBoolean VisivelImportado, TQueryBoolean VisivelReceptivo,
                              TQueryBoolean VisivelReceptivoPesq, TQueryBoolean VisivelRegrava,
                              const TSetRegTipoAgendas &TipoAgendas, TQueryBoolean pcatFinalizadoTodos,
                              TRegTipoCategoria idTipoCategoria, TRegTabulacaoEspec IncluirTabSistema)
{
    QStringList c;
    CondicoesComuns(c, VisivelImportado, VisivelReceptivo, VisivelReceptivoPesq, VisivelRegrava, TipoAgendas,
                    pcatFinalizadoTodos);
    if (idTipoCategoria != TRegTipoCategoria::tcatNenhum)
        c << QStringLiteral("C.id_TipoCategoria = ") + QString::number(DaoApoio::IdDe(idTipoCategoria));
    // Only active tabulations, whatever the other arguments.
    c << QStringLiteral("T.ID_ATIVO = 1");
    // Example: with a specific system tabulation of id n, the condition becomes "(T.TAB_SISTEMA =
    // 'N' OR T.id_Tabulacao = n)", which is every non-system row plus that one. tabNenhum adds
    // nothing, so every system row passes too.
    if (IncluirTabSistema == TRegTabulacaoEspec::tabOutros)
        c << QStringLiteral("T.TAB_SISTEMA = 'N'");
    else if (IncluirTabSistema != TRegTabulacaoEspec::tabNenhum)
        c << QStringLiteral("(T.TAB_SISTEMA = 'N' OR T.id_Tabulacao = ")
                + QString::number(DaoApoio::IdDe(IncluirTabSistema)) + QStringLiteral(")");
    return ExecutarQuery(MontarSelecao(c, Ordem));
}

bool TDaoTabulacao::Salvar()
{
    const bool novo = id_Tabulacao <= 0;
    auto cmd = getNovoComandoDML(novo ? dmlInsert : dmlUpdate, QStringLiteral("<%CAMP>.TABULACAO"));
    cmd->AddCampo(QStringLiteral("id_Categoria"), id_Categoria);
    cmd->AddCampo(QStringLiteral("tab_Sigla"), tab_Sigla);
    cmd->AddCampo(QStringLiteral("tab_Desc"), tab_Desc);
    cmd->AddCampo(QStringLiteral("tab_Visivel_Importado"), tab_Visivel_Importado);
    cmd->AddCampo(QStringLiteral("tab_Visivel_Receptivo"), tab_Visivel_Receptivo);
    cmd->AddCampo(QStringLiteral("tab_Visivel_ReceptivoPesq"), tab_Visivel_ReceptivoPesq);
    cmd->AddCampo(QStringLiteral("tab_Visivel_Regrava"), tab_Visivel_Regrava);
    // The schedule kind goes through DaoApoio::AddIdOpcional, the optional-key form, rather than
    // AddCampo; the select reads this column through a left join.
    DaoApoio::AddIdOpcional(*cmd, QStringLiteral("id_TipoAgenda"), DaoApoio::IdDe(id_TipoAgenda));
    cmd->AddCampo(QStringLiteral("id_Ativo"), DaoApoio::IdDe(id_Ativo));
    qint64 id = id_Tabulacao;
    if (novo) {
        cmd->AddCampo(QStringLiteral("tab_Sistema"), false);
        // A new row is always written as non-system with key 0; whatever id holds after the
        // command then becomes id_Tabulacao.
        id = 0;
    } else {
        // Reads tab_Sistema from the stored row and throws EErroBanco when it is 'S', before any
        // update runs.
        RecusarRegistroSistema(getDataModuleConexao(), QStringLiteral("<%CAMP>.TABULACAO"),
                               QStringLiteral("id_Tabulacao"), QStringLiteral("tab_Sistema"), id,
                               QStringLiteral("Alterar Tabulação: a tabulação de sistema não pode ser alterada."));
        cmd->AddCampo(QStringLiteral("id_Tabulacao"), id, true);
        // System rows are never changed by the client.
        cmd->AddCampo(QStringLiteral("tab_Sistema"), QStringLiteral("N"), true);
    }
    ExecutarComandoDML(*cmd, id);
    id_Tabulacao = int(id);
    return true;
}

bool TDaoTabulacao::Excluir()
{
    // Deletion is refused on the loaded flag. The command also carries tab_Sistema = 'N' with the
    // key flag, next to id_Tabulacao.
    if (tab_Sistema)
        throw EErroBanco(QStringLiteral("Excluir Tabulação: a tabulação de sistema não pode ser excluída."));
    auto cmd = getNovoComandoDML(dmlDelete, QStringLiteral("<%CAMP>.TABULACAO"));
    cmd->AddCampo(QStringLiteral("id_Tabulacao"), id_Tabulacao, true);
    cmd->AddCampo(QStringLiteral("tab_Sistema"), QStringLiteral("N"), true);
    ExcluirRegistroEmUso(*this, *cmd,
                         QStringLiteral("Não foi possível excluir esta tabulação. O registro esta sendo utilizado pelo "
                                        "sistema.\r\rDica: você pode INATIVAR o registro."));
    return true;
}

void TDaoTabulacao::CarregarPropriedades()
{
    id_Tabulacao = int(FieldByName(QStringLiteral("id_Tabulacao")).asInteger());
    id_Categoria = int(FieldByName(QStringLiteral("id_Categoria")).asInteger());
    tab_Sigla = FieldByName(QStringLiteral("tab_Sigla")).asString();
    tab_Desc = FieldByName(QStringLiteral("tab_Desc")).asString();
    tab_Visivel_Importado = StrToBoolean(FieldByName(QStringLiteral("tab_Visivel_Importado")).asString());
    tab_Visivel_Receptivo = StrToBoolean(FieldByName(QStringLiteral("tab_Visivel_Receptivo")).asString());
    tab_Visivel_ReceptivoPesq = StrToBoolean(FieldByName(QStringLiteral("tab_Visivel_ReceptivoPesq")).asString());
    tab_Visivel_Regrava = StrToBoolean(FieldByName(QStringLiteral("tab_Visivel_Regrava")).asString());
    id_TipoAgenda = IDToRegTipoAgenda(FieldByName(QStringLiteral("id_TipoAgenda")).asString());
    id_Ativo = IDToRegAtivo(FieldByName(QStringLiteral("id_Ativo")).asString());
    tab_Sistema = StrToBoolean(FieldByName(QStringLiteral("tab_Sistema")).asString());
    cat_Desc = FieldByName(QStringLiteral("cat_Desc")).asString();
    // The category's kind, audit kind and success status come from the joined Categoria row as
    // text and are mapped to their enumerations.
    id_TipoCategoria = IDToRegTipoCategoria(FieldByName(QStringLiteral("id_TipoCategoria")).asString());
    id_TipoAuditoria = IDToRegTipoAuditoria(FieldByName(QStringLiteral("id_TipoAuditoria")).asString());
    id_StatusSucesso = IDToRegStatusSucesso(FieldByName(QStringLiteral("id_StatusSucesso")).asString());
    DESC_GERAL = FieldByName(QStringLiteral("DESC_GERAL")).asString();
    TAB_DESC_GERAL = FieldByName(QStringLiteral("TAB_DESC_GERAL")).asString();
    age_Desc = FieldByName(QStringLiteral("age_Desc")).asString();
    at_Desc = FieldByName(QStringLiteral("at_Desc")).asString();
}
