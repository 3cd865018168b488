/*
 * Wraps one MySQL client connection. It connects from the settings file, configures the session,
 * runs plain and prepared statements, counts nested transactions and reopens a lost connection.
 * ConectarOuFalhar reloads TConfBanco, overrides it with non-empty arguments, opens the handle
 * through Abrir and ConfigurarSessao, and sets the schema tags that ReplaceSQLSchema puts into
 * statement texts. Every statement first passes through AbrirParaComando, which reopens a
 * connection lost outside a transaction by calling Religar. Failures go through RegistrarFalha,
 * which closes the handle on connection errors and marks an open transaction rollback-only. The
 * flags TranssacoesAbertas, TransacaoAberta and SomenteRollback are shared by the transaction
 * methods, Fechar and RegistrarFalha.
 */
#include "data/DataModuleConexao.h"

#include "data/ComandoDML.h"
#include "data/ErroBanco.h"
#include "data/SqlTexto.h"
#include "foundation/Log.h"
#include "foundation/Prompter.h"

#include <QCoreApplication>

#include <errmsg.h>
#include <mysql.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace {

const QString MetodoConectar = QStringLiteral("TDataModuleConexao.Conectar");

// The client library's per-thread state: set up on a thread's first
// database call, released when the thread ends.
struct TThreadBanco
{
    TThreadBanco() { mysql_thread_init(); }
    ~TThreadBanco() { mysql_thread_end(); }
};

// Makes the client library usable on the calling thread. The library is initialised once per
// process, and the thread_local object runs mysql_thread_init the first time a given thread gets
// here. Abrir, getHandle and AbrirParaComando call this before touching Handle.
void PrepararThread()
{
    static std::once_flag biblioteca;
    // std::call_once makes concurrent first calls from several threads wait for a single
    // mysql_library_init.
    std::call_once(biblioteca, [] { mysql_library_init(0, nullptr, nullptr); });
    // Only its construction matters here; its destructor, at thread exit, releases that thread's
    // library state.
    thread_local TThreadBanco thread;
    (void)thread;
}

// Deleter that lets TResultado free a stored result on every exit path, including when
// FalharServidor throws while results are being drained.
struct TLiberarResultado
{
    void operator()(MYSQL_RES *r) const { mysql_free_result(r); }
};
using TResultado = std::unique_ptr<MYSQL_RES, TLiberarResultado>;

// Deleter for prepared statements; ExecutarPreparado resets the pointer before RegistrarFalha, so
// the statement closes before its connection may.
struct TFecharStmt
{
    void operator()(MYSQL_STMT *s) const { mysql_stmt_close(s); }
};

const QString MetodoReconectar = QStringLiteral("TDataModuleConexao.Reconectar");

// A time-zone name or offset as the server knows them ("-03:00",
// "America/Sao_Paulo", "SYSTEM"); anything else in the settings is refused.
bool isFusoValido(const QString &fuso)
{
    // Accepts only ASCII letters and digits plus + - : / _, which keeps the value harmless inside
    // a quoted SET literal; "-03:00" passes, while a quote, a space or an accented letter fails at
    // that character.
    for (QChar c : fuso)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && !QStringLiteral("+-:/_").contains(c))
            return false;
    // An empty text passes the loop but is refused here.
    return !fuso.isEmpty();
}

// Converts one cell of the text protocol by the column's declared type. A null pointer is SQL NULL
// and becomes an invalid QVariant, while an empty cell stays a value. Types not listed fall
// through to UTF-8 text.
QVariant ValorCampo(const MYSQL_FIELD &campo, const char *dado, unsigned long tamanho)
{
    if (!dado)
        return {};
    // The explicit length from mysql_fetch_lengths keeps cells that contain zero bytes whole.
    const QByteArray bytes(dado, static_cast<qsizetype>(tamanho));
    switch (campo.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_YEAR:
        return bytes.toLongLong();
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        return bytes.toDouble();
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        // The server sends "YYYY-MM-DD hh:mm:ss[.fff]"; replacing the space with 'T' turns it into
        // ISO text that ISODateWithMs parses.
        return QDateTime::fromString(QString::fromLatin1(bytes).replace(QLatin1Char(' '), QLatin1Char('T')),
                                     Qt::ISODateWithMs);
    case MYSQL_TYPE_DATE:
        return QDate::fromString(QString::fromLatin1(bytes), Qt::ISODate);
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
        if (campo.charsetnr == 63) // binary
            return bytes;
        return QString::fromUtf8(bytes);
    default:
        return QString::fromUtf8(bytes);
    }
}

// Reads only the next row's first column from a stored result. When there is no row or no column,
// it answers an invalid QVariant.
QVariant PrimeiroValor(MYSQL_RES *resultado)
{
    MYSQL_ROW linha = mysql_fetch_row(resultado);
    if (!linha || mysql_num_fields(resultado) == 0)
        return {};
    const unsigned long *tamanhos = mysql_fetch_lengths(resultado);
    return ValorCampo(*mysql_fetch_field_direct(resultado, 0), linha[0], tamanhos[0]);
}

} // namespace

// Only stores the options; nothing connects until Conectar.
TDataModuleConexao::TDataModuleConexao(TSelecaoBanco pSelecaoBanco, bool pCriptografarConfBanco, bool pExibirMsgErro)
    : SelecaoBanco(pSelecaoBanco), CriptografarConfBanco(pCriptografarConfBanco), ExibirMsgErro(pExibirMsgErro)
{
}

TDataModuleConexao::~TDataModuleConexao()
{
    ListaSchemas.clear();
    Desconectar();
}

// ---------------------------------------------------------------- settings

void TDataModuleConexao::setArquivoConfBanco(const QString &arquivo)
{
    ArquivoConfBanco = arquivo;
}

QString TDataModuleConexao::getArquivoConfBanco() const
{
    // An empty path means TConfBanco's default file, so setting an empty path restores the
    // default.
    return ArquivoConfBanco.isEmpty() ? TConfBanco::getArquivoPadrao() : ArquivoConfBanco;
}

QString TDataModuleConexao::getParametro(const QString &nome) const
{
    return Parametros.get(nome);
}

void TDataModuleConexao::setParametro(const QString &nome, const QString &valor)
{
    Parametros.set(nome, valor);
}

QString TDataModuleConexao::getDatababse() const
{
    return getParametro(QStringLiteral("Database"));
}

QString TDataModuleConexao::getUsername() const
{
    return getParametro(QStringLiteral("User_Name"));
}

QString TDataModuleConexao::getPassword() const
{
    return getParametro(QStringLiteral("Password"));
}

// ---------------------------------------------------------------- connection

bool TDataModuleConexao::Conectar()
{
    // Empty arguments keep the file's database, account and password.
    return Conectar({}, {}, {});
}

bool TDataModuleConexao::Reconectar()
{
    // Passes the current values explicitly, because ConectarOuFalhar reloads the file first and
    // would otherwise drop values given to an earlier Conectar call.
    return Conectar(getDatababse(), getUsername(), getPassword());
}

// With message boxes off, the EErroBanco from ConectarOuFalhar reaches the caller. With them on,
// the exception is swallowed, LastError is shown and false is answered.
bool TDataModuleConexao::Conectar(const QString &DataBase, const QString &Usuario, const QString &Senha)
{
    try {
        ConectarOuFalhar(DataBase, Usuario, Senha);
        return true;
    } catch (const EErroBanco &) {
        if (!ExibirMsgErro)
            throw;
    }
    objPrompter().Mensagem(LastError, QStringLiteral("Conectar Banco de Dados"), TIconeMsg::Erro);
    return false;
}

// Both EErroBanco and other exceptions, such as one from TConfBanco::Carregar, end in LastError, a
// log line, a closed handle and a new EErroBanco. Only EErroBanco supplies a nonzero error number.
void TDataModuleConexao::ConectarOuFalhar(const QString &DataBase, const QString &Usuario, const QString &Senha)
{
    objLog.AdicionarInfo(QStringLiteral("Conectando com o banco de dados."), MetodoConectar);
    unsigned int codigo = 0;
    try {
        // Fechar also clears the transaction flags, so any earlier transaction state is discarded
        // whether or not the new connection opens.
        Fechar();
        Parametros = TConfBanco::Carregar(getArquivoConfBanco(), CriptografarConfBanco);
        if (!DataBase.isEmpty())
            setParametro(QStringLiteral("Database"), DataBase);
        if (!Usuario.isEmpty())
            setParametro(QStringLiteral("User_Name"), Usuario);
        if (!Senha.isEmpty())
            setParametro(QStringLiteral("Password"), Senha);
        Abrir();
        // Set only after a successful open; AbrirParaComando reopens a lost connection only while
        // this is true.
        Religavel = true;
        objLog.AdicionarInfo(QStringLiteral("Conexão efetuada com sucesso."), MetodoConectar);
        // Tags come again from the COMUM and DOMINIO settings on each connect; addSchema updates
        // existing entries in place.
        addSchema(QStringLiteral("<%COMUM>"), getParametro(QStringLiteral("COMUM")));
        addSchema(QStringLiteral("<%DOM>"), getParametro(QStringLiteral("DOMINIO")));
        return;
    } catch (const EErroBanco &e) {
        codigo = e.codigo();
        // Only the account name goes into the message, never the password.
        LastError = QStringLiteral("Conexão (") + getUsername() + QStringLiteral(") - ") + e.mensagem();
    } catch (const std::exception &e) {
        LastError = QStringLiteral("Conexão (") + getUsername() + QStringLiteral(") - ") + QString::fromUtf8(e.what());
    }
    Fechar();
    objLog.AdicionarErro(LastError, MetodoConectar);
    throw EErroBanco(LastError, codigo);
}

// The connection was lost: it opens again as the same account on the same
// database, and keeps the tags it had (after login, the campaign's).
void TDataModuleConexao::Religar()
{
    objLog.AdicionarInfo(QStringLiteral("Conexão com o banco de dados perdida; conectando novamente."), MetodoReconectar);
    // The copy is taken before ConectarOuFalhar rewrites the tags from the file, and it is
    // restored whether the reopen succeeds or fails.
    const QList<TRecSchema> schemas = ListaSchemas;
    try {
        ConectarOuFalhar(getDatababse(), getUsername(), getPassword());
    } catch (const EErroBanco &e) {
        ListaSchemas = schemas;
        // Whatever kept it from opening, the connection is still lost.
        throw EErroBanco(e.mensagem(), e.isFalhaConexao() ? e.codigo() : unsigned(CR_SERVER_LOST));
    }
    ListaSchemas = schemas;
}

void TDataModuleConexao::Abrir()
{
    // The library and the current thread must be initialised before mysql_init.
    PrepararThread();
    Handle = mysql_init(nullptr);
    if (!Handle)
        throw EErroBanco(QStringLiteral("Não foi possivel conectar."));

    // Ten seconds for establishing the connection; no limit is set here on the statements
    // themselves.
    const unsigned int tempoLimite = 10;
    const my_bool religar = 0;
    // utf8mb4 matches the toUtf8 conversion applied to every statement text and bound value.
    mysql_options(Handle, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    mysql_options(Handle, MYSQL_OPT_CONNECT_TIMEOUT, &tempoLimite);
    // Automatic reconnection stays off so that a dropped connection surfaces as an error.
    // RegistrarFalha can then mark the transaction lost, rather than the library quietly opening a
    // session without ConfigurarSessao's settings.
    mysql_options(Handle, MYSQL_OPT_RECONNECT, &religar);

    const QByteArray soquete = getParametro(QStringLiteral("Socket")).toUtf8();
    QByteArray servidor = getParametro(QStringLiteral("Server")).toUtf8();
    // With a socket, the host must be "localhost", the name for which the client library uses the
    // socket; with neither setting, the local TCP address is used.
    if (!soquete.isEmpty())
        servidor = "localhost";
    else if (servidor.isEmpty())
        servidor = "127.0.0.1";
    const QString textoPorta = getParametro(QStringLiteral("Port"));
    // 3306 is the server's usual port; a Port that is not a number gives 0 through toUInt.
    const unsigned int porta = textoPorta.isEmpty() ? 3306 : textoPorta.toUInt();
    const QByteArray usuario = getUsername().toUtf8();
    const QByteArray senha = getPassword().toUtf8();
    const QByteArray banco = getDatababse().toUtf8();

    // An empty database is passed as nullptr, so no default schema is selected.
    // CLIENT_MULTI_RESULTS lets a CALL answer several result sets, which ExecutarUmaVez drains.
    if (!mysql_real_connect(Handle, servidor.constData(), usuario.constData(), senha.constData(),
                            banco.isEmpty() ? nullptr : banco.constData(), porta,
                            soquete.isEmpty() ? nullptr : soquete.constData(), CLIENT_MULTI_RESULTS))
        throw EErroBanco(QString::fromUtf8(mysql_error(Handle)), mysql_errno(Handle));
    // A session setting that fails makes the whole connect fail, and ConectarOuFalhar then closes
    // the handle.
    ConfigurarSessao();
}

// Rules every statement of the program relies on: backslash escapes in
// literals, single quotes for text, the server's clock (or the installation's
// one zone from the settings), autocommit outside
// transactions, and read-committed transactions. Operators write single
// leads while supervisors' mass operations read and write whole lots: with
// read-committed reads those never take shared or gap locks on the rows
// they only look at, so the two neither block nor deadlock each other.
void TDataModuleConexao::ConfigurarSessao()
{
    // Removes ANSI_QUOTES and NO_BACKSLASH_ESCAPES from whatever mode the server gives and keeps
    // the rest. The list is wrapped in commas so each name matches whole:
    // ",STRICT_TRANS_TABLES,ANSI_QUOTES," becomes ",STRICT_TRANS_TABLES,", and TRIM leaves
    // STRICT_TRANS_TABLES.
    QString modo = QStringLiteral(
        "SET SESSION sql_mode = TRIM(BOTH ',' FROM REPLACE(REPLACE(CONCAT(',', @@SESSION.sql_mode, ','), "
        "',ANSI_QUOTES,', ','), ',NO_BACKSLASH_ESCAPES,', ','))");
    const QString fuso = getParametro(QStringLiteral("TimeZone"));
    if (!fuso.isEmpty()) {
        // The value is checked before it is quoted into the statement; a bad setting fails the
        // connect rather than being sent.
        if (!isFusoValido(fuso))
            throw EErroBanco(QStringLiteral("Fuso horário inválido no arquivo de configuração (TimeZone)."));
        // Appended to the same SET, so the mode and the zone travel in one statement.
        modo += QStringLiteral(", SESSION time_zone = ") + QuotedStr(fuso);
    }
    // These are session settings, so they are sent again on every new connection, including each
    // reopen by Religar.
    for (const QString &sql : {modo, QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED")}) {
        const QByteArray texto = sql.toUtf8();
        if (mysql_real_query(Handle, texto.constData(), texto.size()) != 0)
            throw EErroBanco(QString::fromUtf8(mysql_error(Handle)), mysql_errno(Handle));
    }
    // Autocommit is forced on, whatever the server default, so each statement outside
    // StartTransaction commits by itself.
    if (mysql_autocommit(Handle, 1) != 0)
        throw EErroBanco(QString::fromUtf8(mysql_error(Handle)), mysql_errno(Handle));
}

void TDataModuleConexao::Desconectar()
{
    // Clearing Religavel first stops AbrirParaComando from reopening a connection closed on
    // purpose.
    Religavel = false;
    Fechar();
}

// Closing forgets the transaction state, since the server undoes an open transaction when its
// session ends.
void TDataModuleConexao::Fechar()
{
    if (Handle) {
        mysql_close(Handle);
        Handle = nullptr;
    }
    TranssacoesAbertas = 0;
    TransacaoAberta = false;
    SomenteRollback = false;
}

bool TDataModuleConexao::isConectado() const
{
    return Handle != nullptr;
}

// Unlike AbrirParaComando, this never reopens a lost connection; it answers nullptr instead.
MYSQL *TDataModuleConexao::getHandle()
{
    if (Handle)
        PrepararThread();
    return Handle;
}

// The order of checks matters. An open handle is used as it is. A lost one inside a transaction is
// refused with CR_SERVER_LOST, because a fresh session would run the rest of the statements
// outside it. Only then is Religavel checked and the connection reopened.
MYSQL *TDataModuleConexao::AbrirParaComando()
{
    if (Handle) {
        PrepararThread();
        return Handle;
    }
    if (TransacaoAberta)
        throw EErroBanco(QStringLiteral("A conexão caiu durante a transação, que o servidor desfez."), CR_SERVER_LOST);
    if (!Religavel)
        throw EErroBanco(QStringLiteral("Sem conexão com o banco de dados."));
    Religar();
    return Handle;
}

// Only numbers that EErroBanco::isFalhaConexao accepts close the handle; any other error leaves
// the connection open for the next statement.
void TDataModuleConexao::RegistrarFalha(unsigned int codigo)
{
    if (!Handle || !EErroBanco::isFalhaConexao(codigo))
        return;
    mysql_close(Handle);
    Handle = nullptr;
    if (TransacaoAberta) {
        // The server undid it; what the caller still runs in it must fail.
        SomenteRollback = true;
        objLog.AdicionarErro(QStringLiteral("A conexão caiu durante uma transação; nada dela foi gravado."),
                             MetodoReconectar);
    }
}

// All four conditions must hold: a connection failure, no open transaction, a reopenable
// connection and a statement that isSeguroRepetir accepts. The second try reopens the connection
// through AbrirParaComando.
bool TDataModuleConexao::RepetirLeitura(const EErroBanco &erro, const QString &pronto)
{
    if (!erro.isFalhaConexao() || TransacaoAberta || !Religavel || !isSeguroRepetir(pronto))
        return false;
    objLog.AdicionarInfo(QStringLiteral("Conexão perdida (") + erro.mensagem() + QStringLiteral("); a leitura será repetida."),
                         MetodoReconectar);
    return true;
}

// Judges the first word after leading spaces and opening parentheses, case-insensitively. "
// (select ..." is accepted, while "INSERT ... SELECT" is refused because its first word is INSERT.
bool TDataModuleConexao::isSeguroRepetir(const QString &pronto)
{
    QStringView texto = QStringView(pronto).trimmed();
    while (texto.startsWith(QLatin1Char('(')))
        texto = texto.mid(1).trimmed();
    // START TRANSACTION matches only as the whole text. StartTransaction sends it before setting
    // TransacaoAberta, so a lost connection at that moment can still be retried.
    if (texto.compare(QLatin1String("START TRANSACTION"), Qt::CaseInsensitive) == 0)
        return true;
    qsizetype fim = 0;
    // The word ends at the first non-letter, so "SELECT*" gives SELECT.
    while (fim < texto.size() && texto[fim].isLetter())
        ++fim;
    const QStringView palavra = texto.left(fim);
    for (const char *leitura : {"SELECT", "SHOW", "DESCRIBE", "EXPLAIN", "WITH"})
        if (palavra.compare(QLatin1String(leitura), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// ---------------------------------------------------------------- schema tags

void TDataModuleConexao::addSchema(const QString &tag, const QString &Schema)
{
    // A tag already present, in any case, only gets its schema replaced and keeps its place; a new
    // tag is stored upper case.
    for (TRecSchema &rec : ListaSchemas)
        if (rec.Tag.compare(tag, Qt::CaseInsensitive) == 0) {
            rec.Schema = Schema;
            return;
        }
    ListaSchemas.append({tag.toUpper(), Schema});
}

// An unknown tag answers an empty string.
QString TDataModuleConexao::getSchema(const QString &tag) const
{
    for (const TRecSchema &rec : ListaSchemas)
        if (rec.Tag.compare(tag, Qt::CaseInsensitive) == 0)
            return rec.Schema;
    return {};
}

QList<TRecSchema> TDataModuleConexao::getListaSchemas() const
{
    return ListaSchemas;
}

// Replacement is case-sensitive against the stored upper-case tags, so "<%comum>" in the SQL is
// left as it is. Tags are replaced in table order, and the schema names go in before
// EscaparParaEnvio, so a backslash inside a schema name is also doubled.
QString TDataModuleConexao::ReplaceSQLSchema(const QString &SQL) const
{
    QString pronto = SQL;
    for (const TRecSchema &rec : ListaSchemas)
        pronto.replace(rec.Tag, rec.Schema, Qt::CaseSensitive);
    return EscaparParaEnvio(pronto);
}

// ---------------------------------------------------------------- statements

void TDataModuleConexao::Falhar(const QString &metodo, const QString &mensagem, unsigned int codigo,
                                const QString &identificacao)
{
    // The log line carries the identification, such as "DML: " followed by the statement, so it
    // shows which statement failed.
    objLog.AdicionarErro(mensagem, metodo, identificacao);
    // The driver's text stays in the log; the user reads what happened.
    const QString texto = EErroBanco::isFalhaConexao(codigo) ? EErroBanco::MensagemConexaoPerdida : mensagem;
    throw EErroBanco(metodo + QStringLiteral(": ") + texto, codigo);
}

// The error is read from Handle before RegistrarFalha may close it, and the number travels in the
// exception so ExecutarRepetindoLeitura can decide on a retry.
void TDataModuleConexao::FalharServidor()
{
    const EErroBanco erro(QString::fromUtf8(mysql_error(Handle)), mysql_errno(Handle));
    RegistrarFalha(erro.codigo());
    throw erro;
}

// Falhar is noreturn, so the catch never falls through. Errors from either try, including
// AbrirParaComando's refusals, are logged here and raised again with metodo as prefix.
qint64 TDataModuleConexao::Executar(const QString &pronto, const QString &identificacao, const QString &metodo,
                                    QVariant *primeiroValor)
{
    try {
        // On a retry the lambda runs again with the same pronto, and primeiroValor is written
        // afresh from the new result.
        return ExecutarRepetindoLeitura(pronto, [&] { return ExecutarUmaVez(pronto, primeiroValor); });
    } catch (const EErroBanco &e) {
        Falhar(metodo, e.mensagem(), e.codigo(), identificacao);
    }
}

qint64 TDataModuleConexao::ExecutarUmaVez(const QString &pronto, QVariant *primeiroValor)
{
    // Reopens a lost connection or throws before anything is sent.
    AbrirParaComando();
    const QByteArray texto = pronto.toUtf8();
    if (mysql_real_query(Handle, texto.constData(), texto.size()) != 0)
        FalharServidor();

    // A CALL answers several results; all of them are read so that the
    // connection is free for the next statement.
    qint64 afetadas = 0;
    // Only the first result set feeds primeiroValor, for example a procedure's first SELECT.
    bool primeiroConjunto = true;
    for (;;) {
        // A positive field count means a result set to read. Zero means a statement without one,
        // whose affected rows overwrite afetadas, so the last such statement's count is answered.
        if (mysql_field_count(Handle) > 0) {
            // mysql_store_result reads every row into memory and frees the connection; TResultado
            // releases the rows at the end of each pass.
            TResultado resultado(mysql_store_result(Handle));
            if (!resultado)
                FalharServidor();
            if (primeiroValor && primeiroConjunto)
                *primeiroValor = PrimeiroValor(resultado.get());
            primeiroConjunto = false;
        } else {
            afetadas = static_cast<qint64>(mysql_affected_rows(Handle));
        }
        // mysql_next_result answers -1 when no result remains, 0 when another follows and a
        // positive value when a later statement failed.
        const int proximo = mysql_next_result(Handle);
        if (proximo < 0)
            break;
        if (proximo > 0)
            FalharServidor();
    }
    return afetadas;
}

// The log identification uses the SQL with its tags, before replacement.
qint64 TDataModuleConexao::ExecutarSQL(const QString &sql, const QString &metodo)
{
    return Executar(ReplaceSQLSchema(sql), QStringLiteral("DML: ") + sql, metodo, nullptr);
}

qint64 TDataModuleConexao::ExecutarSQLPronto(const QString &sqlPronto, const QString &metodo)
{
    // Only the first 2000 characters go into the identification.
    return Executar(sqlPronto, QStringLiteral("DML: ") + sqlPronto.left(2000), metodo, nullptr);
}

QVariant TDataModuleConexao::ConsultarValor(const QString &sql, const QString &metodo)
{
    QVariant valor;
    // The affected count is ignored; the first result set's value is the answer, invalid when
    // there is no row.
    Executar(ReplaceSQLSchema(sql), QStringLiteral("SQL: ") + sql, metodo, &valor);
    return valor;
}

QVariant TDataModuleConexao::ConsultarValorPronto(const QString &sqlPronto, const QString &metodo)
{
    QVariant valor;
    Executar(sqlPronto, QStringLiteral("SQL: ") + sqlPronto, metodo, &valor);
    return valor;
}

// When getComandoPosicional leaves valores empty, the text runs as plain SQL without preparing.
qint64 TDataModuleConexao::ExecutarComando(const TComandoDML &comando, const QString &metodo)
{
    QList<QByteArray> valores;
    const QString texto = comando.getComandoPosicional(SelecaoBanco, valores);
    if (valores.isEmpty())
        return ExecutarSQL(texto, metodo);

    // binds and tamanhos are indexed alike and point into valores' own buffers; all three are
    // locals of this call, so they outlive ExecutarPreparado.
    std::vector<MYSQL_BIND> binds(static_cast<size_t>(valores.size()));
    std::vector<unsigned long> tamanhos(binds.size());
    for (size_t i = 0; i < binds.size(); ++i) {
        QByteArray &valor = valores[static_cast<qsizetype>(i)];
        tamanhos[i] = static_cast<unsigned long>(valor.size());
        binds[i] = MYSQL_BIND{};
        // Each value is bound as bytes with an explicit length, so zero bytes inside a value
        // survive.
        binds[i].buffer_type = MYSQL_TYPE_LONG_BLOB;
        binds[i].buffer = valor.data();
        binds[i].buffer_length = tamanhos[i];
        binds[i].length = &tamanhos[i];
    }
    return ExecutarPreparado(ReplaceSQLSchema(texto).toUtf8(), QStringLiteral("DML: ") + texto, metodo,
                             [&](MYSQL_STMT *stmt) { return mysql_stmt_bind_param(stmt, binds.data()) == 0; });
}

// The single parameter is bound without a buffer; its content comes entirely from the
// mysql_stmt_send_long_data calls made before execution, each appending one piece.
qint64 TDataModuleConexao::ExecutarComBlobEmPartes(const QString &sql, const TProdutorPartes &partes,
                                                   const QString &metodo)
{
    return ExecutarPreparado(ReplaceSQLSchema(sql).toUtf8(), QStringLiteral("DML: ") + sql, metodo,
                             [&](MYSQL_STMT *stmt) {
                                 MYSQL_BIND bind{};
                                 bind.buffer_type = MYSQL_TYPE_LONG_BLOB;
                                 if (mysql_stmt_bind_param(stmt, &bind) != 0)
                                     return false;
                                 // Without any piece the bound value, empty, is sent.
                                 QByteArray parte;
                                 // Empty pieces are skipped instead of sent, and the same buffer
                                 // is cleared and refilled for each piece.
                                 while (partes(parte)) {
                                     if (!parte.isEmpty()
                                         && mysql_stmt_send_long_data(stmt, 0, parte.constData(),
                                                                      static_cast<unsigned long>(parte.size()))
                                             != 0)
                                         return false;
                                     parte.clear();
                                 }
                                 return true;
                             });
}

// Every error path ends in Falhar. Only falharStmt calls RegistrarFalha, and it passes the
// statement's own error number.
qint64 TDataModuleConexao::ExecutarPreparado(const QByteArray &pronto, const QString &identificacao,
                                             const QString &metodo, const std::function<bool(MYSQL_STMT *)> &associar)
{
    try {
        AbrirParaComando();
    } catch (const EErroBanco &e) {
        Falhar(metodo, e.mensagem(), e.codigo(), identificacao);
    }
    std::unique_ptr<MYSQL_STMT, TFecharStmt> stmt(mysql_stmt_init(Handle));
    // mysql_stmt_init fails on the connection, so its error is read from Handle.
    if (!stmt)
        Falhar(metodo, QString::fromUtf8(mysql_error(Handle)), mysql_errno(Handle), identificacao);
    // The text and number are copied before stmt.reset closes the statement, which happens before
    // RegistrarFalha may close the connection it belongs to.
    auto falharStmt = [&] {
        const QString mensagem = QString::fromUtf8(mysql_stmt_error(stmt.get()));
        const unsigned int codigo = mysql_stmt_errno(stmt.get());
        stmt.reset();
        RegistrarFalha(codigo);
        Falhar(metodo, mensagem, codigo, identificacao);
    };
    if (mysql_stmt_prepare(stmt.get(), pronto.constData(), static_cast<unsigned long>(pronto.size())) != 0)
        falharStmt();
    // A false answer from associar, such as a failed piece, is reported with the statement's
    // error, like a failed execute.
    if (!associar(stmt.get()) || mysql_stmt_execute(stmt.get()) != 0)
        falharStmt();
    return static_cast<qint64>(mysql_stmt_affected_rows(stmt.get()));
}

// ---------------------------------------------------------------- transactions

void TDataModuleConexao::StartTransaction()
{
    // Only the outermost call sends START TRANSACTION; two nested calls leave TranssacoesAbertas
    // at 2 after one statement. TransacaoAberta is set only after the statement succeeds, so a
    // failed START leaves the module outside any transaction.
    if (!TransacaoAberta) {
        TranssacoesAbertas = 0;
        ExecutarSQL(QStringLiteral("START TRANSACTION"), QStringLiteral("TDataModuleConexao.StartTransaction"));
        TransacaoAberta = true;
        SomenteRollback = false;
    }
    ++TranssacoesAbertas;
}

void TDataModuleConexao::FinalizarTransacao(const char *comando)
{
    // The flags are cleared before the statement, so even when COMMIT or ROLLBACK throws, the
    // module is no longer in a transaction.
    TransacaoAberta = false;
    SomenteRollback = false;
    if (!Handle) // lost with its connection: the server already undid it
        return;
    ExecutarSQL(QString::fromLatin1(comando), QStringLiteral("TDataModuleConexao.") + QString::fromLatin1(comando));
}

// With two levels open, the inner Commit only lowers the counter to 1 and answers true, and the
// outer one sends COMMIT. When SomenteRollback was set by an inner RollBack or a lost connection,
// the outer Commit rolls back instead and answers false.
bool TDataModuleConexao::Commit()
{
    if (TranssacoesAbertas > 1) {
        --TranssacoesAbertas;
        return true;
    }
    TranssacoesAbertas = 0;
    // A Commit with no transaction open does nothing and answers true.
    if (!TransacaoAberta)
        return true;
    if (SomenteRollback) {
        // The message tells the two causes apart: an open handle means an inner RollBack, none
        // means the connection dropped.
        objLog.AdicionarErro(Handle ? QStringLiteral("Transação desfeita: um nível interno foi desfeito antes do Commit.")
                                    : QStringLiteral("Transação desfeita: a conexão caiu antes do Commit."),
                             QStringLiteral("TDataModuleConexao.Commit"));
        FinalizarTransacao("ROLLBACK");
        return false;
    }
    FinalizarTransacao("COMMIT");
    return true;
}

// The outermost RollBack sends ROLLBACK, which FinalizarTransacao skips when the connection is
// already gone.
void TDataModuleConexao::RollBack()
{
    if (TranssacoesAbertas > 1) {
        --TranssacoesAbertas;
        SomenteRollback = true;
        return;
    }
    TranssacoesAbertas = 0;
    if (TransacaoAberta)
        FinalizarTransacao("ROLLBACK");
}

int TDataModuleConexao::getTransacoesAbertas() const
{
    return TranssacoesAbertas;
}

bool TDataModuleConexao::isEmTransacao() const
{
    return TransacaoAberta;
}

// ---------------------------------------------------------------- clock and keys

QDateTime TDataModuleConexao::getDataHora()
{
    // Indexed by SelecaoBanco (sbOracle 0, sbSqlServer 1, sbMySql 2), so the array's order must
    // follow the enum.
    static const char *const consultas[] = {"Select SYSDATE FROM DUAL", "Select getDate() as SYSDATE",
                                            "Select SYSDATE() as SYSDATE"};
    return ConsultarValor(QString::fromLatin1(consultas[SelecaoBanco]), QStringLiteral("TDataModuleConexao.getDataHora"))
        .toDateTime();
}

qint64 TDataModuleConexao::getLastId()
{
    // LAST_INSERT_ID belongs to the session, so after a reopen it no longer reflects inserts from
    // the earlier session.
    return ConsultarValor(QStringLiteral("SELECT LAST_INSERT_ID() id"), QStringLiteral("TDataModuleConexao.getLastId"))
        .toLongLong();
}

TSelecaoBanco TDataModuleConexao::getSelecaoBanco() const
{
    return SelecaoBanco;
}

QString TDataModuleConexao::getLastError() const
{
    return LastError;
}

bool TDataModuleConexao::isReservado() const
{
    return Reservado;
}

void TDataModuleConexao::setReservado(bool reservado)
{
    Reservado = reservado;
}
