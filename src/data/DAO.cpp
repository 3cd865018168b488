/*
 * Gives screens one object that runs SELECTs into its own TDataSet, runs DML and transactions, and
 * formats values for hand-written SQL. The connection is either the one passed in or the pool's
 * default one. Queries go from ExecutarQuery through the connection to Carregar, which streams
 * rows through the MySQL C API into the dataset. Every cursor move, whether made by a query, a
 * navigation call or a grid, reaches aoMoverCursor through the dataset's signals. When the move
 * came through this object (FMovendoPeloDAO), an error there is held in FErroMovimento and
 * rethrown to the caller once the move ends. TRefTransacao ties one StartTransaction on the
 * connection to one Commit or RollBack, and each TDAO keeps at most one open in RefTransacao.
 */
#include "data/DAO.h"

#include "data/ErroBanco.h"
#include "data/PoolDatabase.h"
#include "data/SequenceNextValue.h"
#include "data/SqlTexto.h"
#include "foundation/Log.h"
#include "foundation/Prompter.h"

#include <mysql.h>

namespace {

// Method names used as the source in logs and errors. FalharDML strips the MetodoDML prefix from
// messages.
const QString MetodoQuery = QStringLiteral("TDAO.ExecutarQuery");
const QString MetodoDML = QStringLiteral("TDAO.ExecutarComandoDML");
const QString MetodoMudanca = QStringLiteral("TDAO.dsSelectDataChange");

// Columns shown with thousands separators wherever a query brings them.
const QStringList ColunasMilhar{QStringLiteral("id_Planilha"), QStringLiteral("Nr. Lead"), QStringLiteral("Nr Lead"),
                                QStringLiteral("id_Ligacao")};

TTipoCampo tipoDoCampo(const MYSQL_FIELD &campo)
{
    switch (campo.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_YEAR:
        return TTipoCampo::Inteiro;
    case MYSQL_TYPE_LONG:
        // An unsigned 32-bit column can hold values above the signed 32-bit range, so it maps to
        // InteiroLongo, while a signed one stays Inteiro.
        return (campo.flags & UNSIGNED_FLAG) ? TTipoCampo::InteiroLongo : TTipoCampo::Inteiro;
    case MYSQL_TYPE_LONGLONG:
        return TTipoCampo::InteiroLongo;
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        return TTipoCampo::Real;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
    case MYSQL_TYPE_DATETIME2:
    case MYSQL_TYPE_TIMESTAMP2:
        return TTipoCampo::DataHora;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
        return TTipoCampo::Data;
    case MYSQL_TYPE_TIME:
    case MYSQL_TYPE_TIME2:
        return TTipoCampo::Hora;
    case MYSQL_TYPE_BIT:
    case MYSQL_TYPE_GEOMETRY:
        return TTipoCampo::Binario;
    default:
        // String and blob types fall here, and their character set decides between text and
        // binary.
        return campo.charsetnr == 63 ? TTipoCampo::Binario : TTipoCampo::Texto; // 63: binary
    }
}

QString mensagemDe(const std::exception &e)
{
    const auto *erro = dynamic_cast<const EErroBanco *>(&e);
    // Database errors keep their own message, and any other exception is read from what() in the
    // local 8-bit encoding.
    return erro ? erro->mensagem() : QString::fromLocal8Bit(e.what());
}

} // namespace

// ---------------------------------------------------------------------------

TRefTransacao::TRefTransacao(TDataModuleConexao *dmConexao) : DMConexao(dmConexao)
{
    DMConexao->StartTransaction();
    // Records the connection's nesting count right after this level was opened.
    TransactionNo = DMConexao->getTransacoesAbertas();
}

bool TRefTransacao::Commit()
{
    if (Encerrada)
        return false;
    // The flag is set before calling the connection, so a Commit that throws still counts as
    // ended, and a later RollBack or second Commit does nothing (Commit then returns false).
    Encerrada = true;
    return DMConexao->Commit();
}

void TRefTransacao::RollBack()
{
    if (Encerrada)
        return;
    Encerrada = true;
    DMConexao->RollBack();
}

bool TRefTransacao::EndTransaction(bool commit)
{
    if (commit)
        return Commit();
    RollBack();
    // A rollback always reports false.
    return false;
}

// ---------------------------------------------------------------------------

TDAO::TDAO(TDataModuleConexao *conexao)
    : RefConexao(conexao ? conexao : objPoolDatabase ? objPoolDatabase->getDataModuleDefault() : nullptr)
{
    // When no connection is passed and the pool is missing or has no default, construction fails.
    if (!RefConexao)
        throw EErroBanco(QStringLiteral("TDAO.Create: sem conexão com o banco de dados."));
    // Both row changes and re-enabled controls refresh the DAO's properties. Using FDataSet as the
    // context object ties these connections to the dataset's lifetime.
    QObject::connect(&FDataSet, &TDataSet::registroAlterado, &FDataSet, [this] { aoMoverCursor(); });
    QObject::connect(&FDataSet, &TDataSet::controlesHabilitados, &FDataSet, [this] { aoMoverCursor(); });
}

TDAO::~TDAO()
{
    // Cutting the signals first keeps anything the dataset emits during destruction from reaching
    // aoMoverCursor.
    QObject::disconnect(&FDataSet, nullptr, nullptr, nullptr);
    // A level left open by its owner is undone, so that the connection's
    // later transactions still reach the database.
    if (RefTransacao && !RefTransacao->isEncerrada()) {
        // An error here is logged rather than thrown, since it happens inside a destructor.
        try {
            RefTransacao->RollBack();
        } catch (const std::exception &e) {
            objLog.AdicionarErro(mensagemDe(e), QStringLiteral("TDAO.Destroy"));
        }
    }
}

QDateTime TDAO::getDataHoraBanco() { return RefConexao->getDataHora(); }

qint64 TDAO::getLastId() { return RefConexao->getLastId(); }

qint64 TDAO::getNextValueSequence(const QString &Sequence)
{
    // Fails when no sequence provider exists at all.
    if (!objSequenceNextValue)
        throw EErroBanco(QStringLiteral("TDAO.getNextValueSequence: sequências indisponíveis."));
    const qint64 valor = objSequenceNextValue->getNextValue(Sequence);
    // -1 is "no number": it must never be written as a key or an extension.
    if (valor < 0)
        throw EErroBanco(QStringLiteral("TDAO.getNextValueSequence: ") + objSequenceNextValue->getLastError());
    return valor;
}

// --- queries -------------------------------------------------------------------

int TDAO::ExecutarQueryPronta(const QString &SQLPronto)
{
    // A ready text is stored as the last query and flagged, so ExecutarQuery skips schema
    // replacement; the empty argument makes it reuse the stored text.
    FUltimaQuery = SQLPronto;
    FUltimaQueryPronta = true;
    return ExecutarQuery(QString());
}

int TDAO::ExecutarQuery(const QString &SQL)
{
    // The current sort is kept by column name, not index, and reapplied after the reload. Without
    // a sort column, the grid default from setDBGrid is used.
    const int colunaOrdem = FDataSet.getColunaOrdenacao();
    const QString campoOrdem = colunaOrdem >= 0 ? FDataSet.getColuna(colunaOrdem).getNome() : DBGridColumnIndexField;
    const bool ordemDesc = colunaOrdem >= 0 ? FDataSet.isOrdenacaoDescendente() : DBGridColumnIndexFieldDesc;
    // An empty SQL reruns the last query and keeps its ready flag, which is how Refresh and
    // ExecutarQueryPronta reuse it.
    if (!SQL.isEmpty()) {
        FUltimaQuery = SQL;
        FUltimaQueryPronta = false;
    }
    const QString pronto = FUltimaQueryPronta ? FUltimaQuery : RefConexao->ReplaceSQLSchema(FUltimaQuery);

    // Row changes raised by the load are treated as moves by the DAO, so an error in aoMoverCursor
    // is deferred instead of shown in a dialog.
    FMovendoPeloDAO = true;
    FErroMovimento = nullptr;
    try {
        if (FUltimaQuery.isEmpty())
            throw EErroBanco(QStringLiteral("Nenhuma consulta para executar."));
        RefConexao->ExecutarRepetindoLeitura(pronto, [&] { Carregar(pronto); });
        for (const QString &nome : ColunasMilhar) {
            const int coluna = FDataSet.IndiceCampo(nome);
            if (coluna >= 0)
                FDataSet.getColuna(coluna).FormatoExibicao = QStringLiteral("#,###");
        }
        // An empty sort name passes -1, meaning no sort.
        FDataSet.ConcluirCarga(campoOrdem.isEmpty() ? -1 : FDataSet.IndiceCampo(campoOrdem), ordemDesc);
    } catch (const std::exception &e) {
        // On failure the dataset is closed and the error goes to Falhar with its database code, or
        // 0 for errors that are not EErroBanco.
        FMovendoPeloDAO = false;
        LastError = mensagemDe(e);
        const auto *erroBanco = dynamic_cast<const EErroBanco *>(&e);
        FDataSet.Close();
        TDataModuleConexao::Falhar(MetodoQuery, LastError, erroBanco ? erroBanco->codigo() : 0,
                                   QStringLiteral("SQL: ") + pronto);
    }
    FMovendoPeloDAO = false;
    // An error deferred by aoMoverCursor during the load reaches the caller here, and exchange
    // clears it for the next call.
    if (FErroMovimento)
        std::rethrow_exception(std::exchange(FErroMovimento, nullptr));
    return FDataSet.RecordCount();
}

// Fetches every row of the statement's first result into the dataset and
// reads any further results so that the connection is free again.
void TDAO::Carregar(const QString &pronto)
{
    MYSQL *handle = RefConexao->AbrirParaComando();
    // Records the server's error code on the connection before throwing the error built from the
    // server's message.
    auto falhar = [this, handle] {
        const EErroBanco erro(QString::fromUtf8(mysql_error(handle)), mysql_errno(handle));
        RefConexao->RegistrarFalha(erro.codigo());
        throw erro;
    };
    const QByteArray texto = pronto.toUtf8();
    // The byte length of the UTF-8 text is passed explicitly instead of relying on a terminating
    // NUL.
    if (mysql_real_query(handle, texto.constData(), static_cast<unsigned long>(texto.size())) != 0)
        falhar();

    QList<TDataSet::TDefinicaoColuna> colunas;
    MYSQL_RES *resultado = nullptr;
    // A field count of 0 means the statement returned no result set (an UPDATE, for example), and
    // the dataset then starts with no columns.
    if (mysql_field_count(handle) > 0) {
        // mysql_use_result streams rows without buffering them, so every row must be fetched
        // before the connection can take another command.
        resultado = mysql_use_result(handle);
        if (!resultado)
            falhar();
        const unsigned int qtde = mysql_num_fields(resultado);
        const MYSQL_FIELD *campos = mysql_fetch_fields(resultado);
        for (unsigned int i = 0; i < qtde; ++i)
            colunas.append({QString::fromUtf8(campos[i].name, campos[i].name_length), tipoDoCampo(campos[i])});
    }
    FDataSet.IniciarCarga(colunas);
    if (resultado) {
        while (MYSQL_ROW linha = mysql_fetch_row(resultado))
            FDataSet.adicionarLinhaTexto(linha, mysql_fetch_lengths(resultado));
        // mysql_fetch_row returns NULL both at the end and on a failure, and only the error number
        // tells them apart.
        const EErroBanco erro(QString::fromUtf8(mysql_error(handle)), mysql_errno(handle));
        // The result is freed before any throw, so a failed fetch does not keep it alive.
        mysql_free_result(resultado);
        if (erro.codigo() != 0) {
            RefConexao->RegistrarFalha(erro.codigo());
            throw erro;
        }
    }
    // mysql_next_result returns 0 while more results follow. Extra results, such as those from a
    // procedure call, are read and discarded, and a failure among them is caught by the errno
    // check below.
    for (int proximo = mysql_next_result(handle); proximo == 0; proximo = mysql_next_result(handle))
        if (MYSQL_RES *outro = mysql_store_result(handle))
            mysql_free_result(outro);
    if (mysql_errno(handle) != 0)
        falhar();
}

void TDAO::Refresh()
{
    // A closed dataset is left closed.
    if (!FDataSet.isAberto())
        return;
    const int posicao = FDataSet.getRecNo();
    ExecutarQuery(QString());
    // The old position is clamped to the new row count: position 10 with 4 rows moves to 3, and
    // position 0 is left to wherever the reload put the cursor.
    if (posicao > 0)
        MoverCursor("TDAO.Refresh", [&] { FDataSet.irParaPosicao(qMin(posicao, FDataSet.RecordCount() - 1)); });
}

// --- cursor ----------------------------------------------------------------------

void TDAO::aoMoverCursor()
{
    if (!FDataSet.isAberto())
        return;
    try {
        // The current row is copied into the DAO's properties on every move. The selection
        // callback only runs while the dataset's controls are enabled.
        CarregarPropriedades();
        if (!FDataSet.isControlesDesabilitados() && FOnRegistroSelecionado)
            FOnRegistroSelecionado(this);
    } catch (const std::exception &e) {
        const QString mensagem = mensagemDe(e);
        objLog.AdicionarErro(mensagem, MetodoMudanca);
        const EErroBanco erro(MetodoMudanca + QStringLiteral(": ") + mensagem);
        if (FMovendoPeloDAO)
            FErroMovimento = std::make_exception_ptr(erro);
        else // a move made by a grid: nobody up the stack to catch it
            objPrompter().Erro(erro.mensagem(), QStringLiteral("Erro"));
    }
}

// Runs one cursor move under the FMovendoPeloDAO flag. An exception from the move itself is logged
// and rethrown as EErroBanco prefixed with the method name. An error deferred by aoMoverCursor is
// rethrown unchanged after the move.
template <typename F>
void TDAO::MoverCursor(const char *metodo, F mover)
{
    if (!FDataSet.isAberto())
        return;
    FMovendoPeloDAO = true;
    FErroMovimento = nullptr;
    try {
        mover();
    } catch (const std::exception &e) {
        FMovendoPeloDAO = false;
        const QString mensagem = mensagemDe(e);
        objLog.AdicionarErro(mensagem, QString::fromLatin1(metodo));
        throw EErroBanco(QString::fromLatin1(metodo) + QStringLiteral(": ") + mensagem);
    }
    FMovendoPeloDAO = false;
    if (FErroMovimento)
        std::rethrow_exception(std::exchange(FErroMovimento, nullptr));
}

// Each navigation call is a MoverCursor around the matching dataset move.
void TDAO::First() { MoverCursor("TDAO.First", [this] { FDataSet.First(); }); }
void TDAO::Prior() { MoverCursor("TDAO.Prior", [this] { FDataSet.Prior(); }); }
void TDAO::Next() { MoverCursor("TDAO.Next", [this] { FDataSet.Next(); }); }
void TDAO::Last() { MoverCursor("TDAO.Last", [this] { FDataSet.Last(); }); }

// --- statements ------------------------------------------------------------------

std::unique_ptr<TComandoDML> TDAO::getNovoComandoDML(TEnumComandoDML Tipo, const QString &Tabela) const
{
    // The caller owns the new command.
    return std::make_unique<TComandoDML>(Tipo, Tabela);
}

void TDAO::FalharDML(const EErroBanco &erro)
{
    // LastError keeps the message without the "TDAO.ExecutarComandoDML: " prefix, while the
    // rethrown error keeps it. This always throws, so the catch blocks that call it never fall
    // through.
    LastError = erro.mensagem();
    const QString prefixo = MetodoDML + QStringLiteral(": ");
    if (LastError.startsWith(prefixo))
        LastError.remove(0, prefixo.size());
    throw erro;
}

qint64 TDAO::ExecutarComandoDML(const QString &Comando)
{
    try {
        // Returns the connection's count of affected rows for the raw SQL.
        return RefConexao->ExecutarSQL(Comando, MetodoDML);
    } catch (const EErroBanco &e) {
        FalharDML(e);
    }
}

qint64 TDAO::ExecutarComandoDML(const TComandoDML &ComandoDML)
{
    try {
        return RefConexao->ExecutarComando(ComandoDML, MetodoDML);
    } catch (const EErroBanco &e) {
        FalharDML(e);
    }
}

qint64 TDAO::ExecutarComandoDML(const TComandoDML &ComandoDML, qint64 &Put_LastInsertId_IfNull)
{
    // A level of its own, also inside a transaction this DAO already holds:
    // ending it never ends the caller's level.
    TRefTransacao transacao(RefConexao);
    try {
        const qint64 afetadas = ExecutarComandoDML(ComandoDML);
        // Only a 0 asks for the generated id, and any other value is left as the caller passed it.
        // The id is read before the commit, while it still belongs to this statement.
        if (Put_LastInsertId_IfNull == 0)
            Put_LastInsertId_IfNull = getLastId();
        transacao.Commit();
        return afetadas;
    } catch (...) {
        // If Commit itself threw, this RollBack does nothing, because the level is already marked
        // as ended.
        transacao.RollBack();
        throw;
    }
}

qint64 TDAO::ExecutarComandoDML(const TComandoDML &ComandoDML, QString &Put_LastInsertId_IfNull)
{
    // An empty string maps to 0 (fill in the id) and a non-empty one to -1 (keep it). For example,
    // "" becomes "57" after an insert that generated 57.
    qint64 id = Put_LastInsertId_IfNull.isEmpty() ? 0 : -1;
    const qint64 afetadas = ExecutarComandoDML(ComandoDML, id);
    if (Put_LastInsertId_IfNull.isEmpty())
        Put_LastInsertId_IfNull = QString::number(id);
    return afetadas;
}

TRefTransacao *TDAO::StartTransaction()
{
    // While a level is open, further calls return the same object without opening another level.
    if (!RefTransacao || RefTransacao->isEncerrada())
        RefTransacao = std::make_unique<TRefTransacao>(RefConexao);
    return RefTransacao.get();
}

bool TDAO::Commit()
{
    if (!RefTransacao)
        return false;
    // Moving the transaction out clears RefTransacao even when Commit throws, so the next
    // StartTransaction opens a new level.
    const auto transacao = std::move(RefTransacao);
    return transacao->Commit();
}

void TDAO::RollBack()
{
    if (!RefTransacao)
        return;
    const auto transacao = std::move(RefTransacao);
    transacao->RollBack();
}

// --- values for hand-written SQL --------------------------------------------------

QString TDAO::getDBFmtDataHora(const QDateTime &Valor, bool Quoted, TSelecaoBanco SelecaoBanco)
{
    // The Oracle form ignores Quoted and always returns a TO_DATE expression.
    if (SelecaoBanco == sbOracle)
        return QStringLiteral("TO_DATE('") + Valor.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
            + QStringLiteral("', 'DD/MM/RRRR HH24:MI:SS')");
    const QString texto = Valor.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Other databases get "yyyy-MM-dd HH:mm:ss" text, quoted only on request.
    return Quoted ? QuotedStr(texto) : texto;
}

QString TDAO::getDBFmtDataHora(const QDateTime &Valor, bool Quoted) const
{
    return getDBFmtDataHora(Valor, Quoted, RefConexao->getSelecaoBanco());
}

namespace {
QString lista(const QStringList &itens, const char *vazio, bool EntreParenteses)
{
    // An empty list gets a placeholder, so an empty "IN ()" is never produced.
    const QString texto = itens.isEmpty() ? QString::fromLatin1(vazio) : itens.join(QStringLiteral(", "));
    return EntreParenteses ? QLatin1Char('(') + texto + QLatin1Char(')') : texto;
}
} // namespace

QString TDAO::getDBFmtInIntArray(const QList<qint64> &Valores, bool EntreParenteses)
{
    QStringList itens;
    for (qint64 v : Valores)
        itens << QString::number(v);
    // With parentheses, an empty list gives "(0)".
    return lista(itens, "0", EntreParenteses);
}

QString TDAO::getDBFmtInStrArray(const QStringList &Valores, bool EntreParenteses)
{
    QStringList itens;
    for (const QString &v : Valores)
        itens << QuotedStr(v);
    // Each value is quoted, and an empty list gives "(NULL)", which IN never matches.
    return lista(itens, "NULL", EntreParenteses);
}

QString TDAO::getDBFmtQBoolean(TQueryBoolean Valor)
{
    switch (Valor) {
    case boTrue:
        return QStringLiteral(" = 'S'");
    case boFalse:
        return QStringLiteral(" = 'N'");
    default:
        // Any value other than boTrue and boFalse gives " IS NULL". The leading space lets callers
        // append the result directly to a column name.
        return QStringLiteral(" IS NULL");
    }
}

// Everything except boTrue, including the null state, becomes "N".
QString TDAO::QBooleanToStr(TQueryBoolean Valor) { return Valor == boTrue ? QStringLiteral("S") : QStringLiteral("N"); }

TQueryBoolean TDAO::StrToQBoolean(const QString &Valor)
{
    // "S" or "s" gives boTrue, and anything else, including an empty string, gives boFalse.
    return Valor.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0 ? boTrue : boFalse;
}

QString TDAO::MontarSelecao(const QStringList &Condicoes, const QString &OrderBy, TSemFiltro SemFiltro) const
{
    QString sql = QuerySelect;
    // Each condition is appended after " AND", so QuerySelect must already end in a WHERE clause.
    for (const QString &condicao : Condicoes)
        sql += QStringLiteral(" AND ") + condicao;
    // With no conditions, TSemFiltro::Nada adds a condition that no row meets, while the other
    // choices return every row.
    if (Condicoes.isEmpty() && SemFiltro == TSemFiltro::Nada)
        sql += QStringLiteral(" AND 1 = -1");
    if (!OrderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + OrderBy;
    return sql;
}

// --- screens -----------------------------------------------------------------------

TDataSetModel *TDAO::getModel()
{
    // The model is created on first use and owned by the DAO.
    if (!FModel)
        FModel = std::make_unique<TDataSetModel>(&FDataSet);
    return FModel.get();
}

void TDAO::setDBGrid(const QString &ColumnIndexField, bool IndexDesc, bool TitleClick)
{
    // These defaults are what ExecutarQuery falls back to when the dataset has no sort column.
    DBGridColumnIndexField = ColumnIndexField;
    DBGridColumnIndexFieldDesc = IndexDesc;
    FTitleClick = TitleClick;
    getModel()->setTituloClicavel(TitleClick);
    // On a closed dataset the sort waits for the next query.
    if (FDataSet.isAberto() && !ColumnIndexField.isEmpty())
        setDBGridColumnIndex(ColumnIndexField, IndexDesc);
}

void TDAO::setDBGridColumnIndex(const QString &ColumnIndexField, bool Desc)
{
    const int coluna = FDataSet.IndiceCampo(ColumnIndexField);
    // An unknown field name is ignored.
    if (coluna < 0)
        return;
    // Sorting and returning to the first row run as one move, so an error from the resulting row
    // change reaches the caller.
    MoverCursor("TDAO.setDBGridColumnIndex", [&] {
        FDataSet.setOrdenacao(coluna, Desc);
        FDataSet.First();
    });
}

void TDAO::DBGridOnTitleClick(const QString &campo)
{
    // A name that is not a column passes the result of IndiceCampo to CliqueTitulo as is.
    MoverCursor("TDAO.DBGridOnTitleClick", [&] { FDataSet.CliqueTitulo(FDataSet.IndiceCampo(campo)); });
}
