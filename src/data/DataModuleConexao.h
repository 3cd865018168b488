#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

typedef struct st_mysql MYSQL;
class TComandoDML;

// The kind of database server. The program always runs with sbMySql; the
// other kinds only choose the SQL variants that differ.
enum TSelecaoBanco { sbOracle = 0, sbSqlServer = 1, sbMySql = 2 };

// One schema tag: "<%COMUM>", "<%DOM>" or "<%CAMP>" and the real schema name.
struct TRecSchema
{
    QString Tag; // upper case
    QString Schema;
};

// One database connection with its settings file, its schema tags and its
// nested transactions.
//
// The settings file "ConfBanco.ini" holds name=value lines (split at the first
// "="): Server (default 127.0.0.1), Port (3306), Database, User_Name,
// Password, Socket, and the schema names COMUM and DOMINIO. A plain file is
// enciphered in place on the first connect when enciphering is on; an
// enciphered one is deciphered in memory only.
//
// Failures of Conectar are logged and then shown in a message box (message
// boxes on) or raised as EErroBanco (off). Statement failures are logged and
// raised as EErroBanco whose message starts with the calling method's name.
// Passwords and keys never reach a log line or a message.
//
// One module serves one thread at a time.
class TDataModuleConexao
{
public:
    TDataModuleConexao(TSelecaoBanco pSelecaoBanco, bool pCriptografarConfBanco, bool pExibirMsgErro);
    ~TDataModuleConexao();
    TDataModuleConexao(const TDataModuleConexao &) = delete;
    TDataModuleConexao &operator=(const TDataModuleConexao &) = delete;

    // The settings file: the path set here, else the environment variable
    // BRISVANE_CONFIG, else "ConfBanco.ini" in the default folder of settings
    // (beside the executable, or the user's configuration folder when the
    // executable's folder is read-only; getPastaPadrao).
    void setArquivoConfBanco(const QString &arquivo);
    QString getArquivoConfBanco() const;

    // Connects from the settings file; non-empty arguments override the
    // file's database, account and password.
    bool Conectar();
    bool Conectar(const QString &DataBase, const QString &Usuario, const QString &Senha);
    // Connects again with the database, account and password in use.
    bool Reconectar();
    void Desconectar();
    bool isConectado() const;

    // Values of the current parameter list.
    QString getDatababse() const;
    QString getUsername() const;
    QString getPassword() const;

    // Schema tags, matched case-insensitively, kept in insertion order.
    void addSchema(const QString &tag, const QString &Schema);
    QString getSchema(const QString &tag) const;
    QList<TRecSchema> getListaSchemas() const;
    // Every tag replaced (exact text, table order, also inside literals),
    // then every backslash doubled once: the statement ready to send.
    QString ReplaceSQLSchema(const QString &SQL) const;

    // Nested transactions: only the outermost Commit or RollBack reaches the
    // database. An inner RollBack makes the whole transaction roll back at
    // the outermost end; Commit then answers false.
    void StartTransaction();
    bool Commit();
    void RollBack();
    int getTransacoesAbertas() const;
    bool isEmTransacao() const;

    // The database server's clock and the last key generated on this connection.
    QDateTime getDataHora();
    qint64 getLastId();

    TSelecaoBanco getSelecaoBanco() const;
    QString getLastError() const;
    bool isReservado() const;
    void setReservado(bool reservado);

    // The open connection, nullptr when closed.
    MYSQL *getHandle();
    // Runs a statement (tags replaced here), drains every result and
    // answers the affected rows of the last statement that changed rows.
    qint64 ExecutarSQL(const QString &sql, const QString &metodo);
    // The first column of the first row (null when there is none).
    QVariant ConsultarValor(const QString &sql, const QString &metodo);
    // As ConsultarValor for a text that already went through ReplaceSQLSchema.
    QVariant ConsultarValorPronto(const QString &sqlPronto, const QString &metodo);
    // Runs a DML command; binary values are bound as parameters.
    qint64 ExecutarComando(const TComandoDML &comando, const QString &metodo);

    // Failure of a statement: logs it (identifier prefixo + sql) and throws
    // EErroBanco(metodo + ": " + mensagem).
    [[noreturn]] static void Falhar(const QString &metodo, const QString &mensagem, unsigned int codigo,
                                    const QString &identificacao);

private:
    QString getParametro(const QString &nome) const;
    void setParametro(const QString &nome, const QString &valor);
    QStringList CarregarConfBanco();
    void Abrir();
    void ConfigurarSessao();
    qint64 Executar(const QString &pronto, const QString &identificacao, const QString &metodo,
                    QVariant *primeiroValor);
    [[noreturn]] void FalharServidor(const QString &metodo, const QString &identificacao);
    void FinalizarTransacao(const char *comando);

    TSelecaoBanco SelecaoBanco;
    bool CriptografarConfBanco;
    bool ExibirMsgErro;
    QList<TRecSchema> ListaSchemas;
    int TranssacoesAbertas = 0;
    bool TransacaoAberta = false;
    bool SomenteRollback = false;
    QString LastError;
    bool Reservado = false;

    QString ArquivoConfBanco;
    QStringList Parametros; // name=value lines of the settings in use
    MYSQL *Handle = nullptr;
};
