/*
 * Maintains tabulation categories. Selecionar lists all of them by key, or only the non-system
 * ones that have a tabulation visible in chosen modes. Salvar inserts at the end of the global
 * order or updates a non-system row, and setOrdem swaps positions through TrocarOrdemCatalogo.
 * Excluir removes a category's non-system tabulations and then the category, inside a transaction,
 * reporting a category still in use with one fixed message.
 */
#include "data/tabulation/DaoCategoria.h"

#include "data/DaoApoio.h"
#include "data/ExclusaoEmUso.h"
#include "data/FiltroSql.h"
#include "data/tabulation/DaoTabulacaoOrdem.h"

namespace {

// Sorts by position, then by description and then by key, so rows sharing a position still come
// out in a fixed order.
const QString Ordem = QStringLiteral("C.cat_Ordem, C.cat_Desc, C.id_Categoria");

// Builds an OR term that is true when the category has at least one tabulation with the given
// column set to "S".
QString ExisteVisivel(const QString &coluna)
{
    return QStringLiteral(" OR Exists (Select * From <%CAMP>.Tabulacao Tx Where Tx.id_Categoria = C.id_Categoria And Tx.")
        + coluna + QStringLiteral(" = \"S\")");
}

} // namespace

TDaoCategoria::TDaoCategoria(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // The audit type and success status use left joins because Salvar stores them empty for every
    // kind other than finished with success.
    QuerySelect = QStringLiteral(
        " SELECT C.*, TC.tcat_Desc, TAUD.taud_Desc, SS.sts_Desc FROM <%CAMP>.Categoria C "
        " INNER JOIN <%COMUM>.TipoCategoria TC ON TC.id_TipoCategoria = C.id_TipoCategoria "
        " LEFT JOIN <%COMUM>.TipoAuditoria TAUD ON TAUD.id_TipoAuditoria = C.id_TipoAuditoria "
        " LEFT JOIN <%COMUM>.StatusSucesso SS ON SS.id_StatusSucesso = C.id_StatusSucesso "
        " WHERE 1 = 1 ");
}

int TDaoCategoria::Selecionar(const QString &idCategoria)
{
    QStringList c;
    FiltroSql::AdicionarId(c, QStringLiteral("C.id_Categoria"), idCategoria);
    // Without a key: every category, as the registry lists them.
    return ExecutarQuery(MontarSelecao(c, Ordem, TSemFiltro::Todos));
}

int TDaoCategoria::Selecionar(bool IncluirVisivelImportado, bool IncluirVisivelReceptivo,
                              bool IncluirVisivelReceptivoPesq, bool IncluirVisivelRegrava)
{
    // Starts from the always-false 1 = -1 so each chosen mode can be added with OR. With all four
    // flags false the condition stays false and nothing is listed. With Importado and Regrava it
    // reads ((1 = -1) OR Exists …IMPORTADO… OR Exists …REGRAVA…).
    QString algum = QStringLiteral("((1 = -1) ");
    if (IncluirVisivelImportado)
        algum += ExisteVisivel(QStringLiteral("TAB_VISIVEL_IMPORTADO"));
    if (IncluirVisivelReceptivo)
        algum += ExisteVisivel(QStringLiteral("TAB_VISIVEL_RECEPTIVO"));
    if (IncluirVisivelReceptivoPesq)
        algum += ExisteVisivel(QStringLiteral("TAB_VISIVEL_RECEPTIVOPESQ"));
    if (IncluirVisivelRegrava)
        algum += ExisteVisivel(QStringLiteral("TAB_VISIVEL_REGRAVA"));
    // System categories are always left out of this listing.
    return ExecutarQuery(MontarSelecao({QStringLiteral("C.cat_Sistema = 'N'"), algum + QStringLiteral(")")}, Ordem));
}

void TDaoCategoria::setOrdem(int idCategoria, TOrdemAbaixoAcima Ordem)
{
    // Names the table, key and order column for TrocarOrdemCatalogo, with 1 = 1 as the condition.
    TrocarOrdemCatalogo(getDataModuleConexao(),
                        {QStringLiteral("<%CAMP>.Categoria"), QStringLiteral("id_Categoria"), QStringLiteral("cat_Ordem"),
                         QStringLiteral("1 = 1")},
                        idCategoria, Ordem);
}

bool TDaoCategoria::Salvar()
{
    const bool novo = id_Categoria <= 0;
    auto cmd = getNovoComandoDML(novo ? dmlInsert : dmlUpdate, QStringLiteral("<%CAMP>.CATEGORIA"));
    cmd->AddCampo(QStringLiteral("cat_Desc"), cat_Desc);
    // The audit type and success status are kept only for the success kind. Any other kind stores
    // them empty.
    const bool sucesso = id_TipoCategoria == TRegTipoCategoria::tcatFinalizadoSucesso;
    DaoApoio::AddIdOpcional(*cmd, QStringLiteral("id_TipoAuditoria"), sucesso ? DaoApoio::IdDe(id_TipoAuditoria) : 0);
    DaoApoio::AddIdOpcional(*cmd, QStringLiteral("id_StatusSucesso"), sucesso ? DaoApoio::IdDe(id_StatusSucesso) : 0);
    cmd->AddCampo(QStringLiteral("cat_Contatado"), cat_Contatado);
    cmd->AddCampo(QStringLiteral("cat_Contatado_Efetivo"), cat_Contatado_Efetivo);
    qint64 id = id_Categoria;
    if (novo) {
        // The next position is read before the insert: one above the highest cat_Ordem, or 0 for
        // an empty table. It is copied into cat_Ordem as well.
        TDaoGenerico proxima(getDataModuleConexao());
        proxima.ExecutarQuery(QStringLiteral("Select IFNULL(VALOR, 0) VALOR From (Select Max(cat_Ordem)+1 VALOR From "
                                             "<%CAMP>.Categoria Where 1 = 1) X"));
        cat_Ordem = int(proxima.FieldByName(QStringLiteral("VALOR")).asInteger());
        cmd->AddCampo(QStringLiteral("cat_Ordem"), cat_Ordem);
        // A category's kind is chosen once, when it is created.
        cmd->AddCampo(QStringLiteral("id_TipoCategoria"), DaoApoio::IdDe(id_TipoCategoria));
        // A category created here is never a system category.
        cmd->AddCampo(QStringLiteral("cat_Sistema"), false);
        id = 0;
    } else {
        // Runs before the update so that a system category is refused with this message.
        RecusarRegistroSistema(getDataModuleConexao(), QStringLiteral("<%CAMP>.CATEGORIA"),
                               QStringLiteral("id_Categoria"), QStringLiteral("cat_Sistema"), id,
                               QStringLiteral("Alterar Categoria: a categoria de sistema não pode ser alterada."));
        cmd->AddCampo(QStringLiteral("id_Categoria"), id, true);
        // cat_Sistema = 'N' is a key condition of the update, so a system row is never changed.
        cmd->AddCampo(QStringLiteral("cat_Sistema"), QStringLiteral("N"), true);
    }
    // For an insert, id starts at 0 and receives the new key, which is then copied into
    // id_Categoria.
    ExecutarComandoDML(*cmd, id);
    id_Categoria = int(id);
    return true;
}

bool TDaoCategoria::Excluir()
{
    // Tested on the loaded flag, before anything runs.
    if (cat_Sistema)
        throw EErroBanco(QStringLiteral("Excluir Categoria: a cateogira de sistema não pode ser excluída."));
    const QString emUso =
        QStringLiteral("Não foi possível excluir esta categoria. Uma ou mais tabulação esta sendo utilizado pelo sistema.");
    DaoApoio::EmTransacaoRepetivel(getDataModuleConexao(), QStringLiteral("TDaoCategoria.Excluir"), [&] {
        auto tabulacoes = getNovoComandoDML(dmlDelete, QStringLiteral("<%CAMP>.TABULACAO"));
        tabulacoes->AddCampo(QStringLiteral("id_Categoria"), id_Categoria, true);
        tabulacoes->AddCampo(QStringLiteral("tab_Sistema"), QStringLiteral("N"), true);
        // Deletes only the category's non-system tabulations. A tabulation still referenced stops
        // the deletion with emUso.
        ExcluirRegistroEmUso(*this, *tabulacoes, emUso);
        auto categoria = getNovoComandoDML(dmlDelete, QStringLiteral("<%CAMP>.CATEGORIA"));
        categoria->AddCampo(QStringLiteral("id_Categoria"), id_Categoria, true);
        categoria->AddCampo(QStringLiteral("cat_Sistema"), QStringLiteral("N"), true);
        // The category goes last and only if it is not a system one. Being in use also ends with
        // emUso.
        ExcluirRegistroEmUso(*this, *categoria, emUso);
    });
    return true;
}

// Copies the current row. The descriptions come from the joins, and the left-joined ones can be
// empty.
void TDaoCategoria::CarregarPropriedades()
{
    id_Categoria = int(FieldByName(QStringLiteral("id_Categoria")).asInteger());
    cat_Desc = FieldByName(QStringLiteral("cat_Desc")).asString();
    cat_Ordem = int(FieldByName(QStringLiteral("cat_Ordem")).asInteger());
    id_TipoCategoria = IDToRegTipoCategoria(FieldByName(QStringLiteral("id_TipoCategoria")).asString());
    id_TipoAuditoria = IDToRegTipoAuditoria(FieldByName(QStringLiteral("id_TipoAuditoria")).asString());
    id_StatusSucesso = IDToRegStatusSucesso(FieldByName(QStringLiteral("id_StatusSucesso")).asString());
    cat_Contatado = StrToBoolean(FieldByName(QStringLiteral("cat_Contatado")).asString());
    cat_Contatado_Efetivo = StrToBoolean(FieldByName(QStringLiteral("cat_Contatado_Efetivo")).asString());
    cat_Sistema = StrToBoolean(FieldByName(QStringLiteral("cat_Sistema")).asString());
    tcat_Desc = FieldByName(QStringLiteral("tcat_Desc")).asString();
    taud_Desc = FieldByName(QStringLiteral("taud_Desc")).asString();
    sts_Desc = FieldByName(QStringLiteral("sts_Desc")).asString();
}
