#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

#include "data/ConfBanco.h"
#include "data/ErroBanco.h"

typedef struct st_mysql MYSQL;
typedef struct st_mysql_stmt MYSQL_STMT;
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

// One database connection with its settings (TConfBanco, read again on every
// connect), its schema tags and its nested transactions.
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

    // The settings file: the path set here, else TConfBanco's default.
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
    // The connection for the next statement, opened again when it was lost
    // outside a transaction. Raises EErroBanco (driver text and number, not
    // logged) when there is none.
    MYSQL *AbrirParaComando();
    // A statement failed with the server's or the client library's number
    // `codigo`: when it means the connection is gone, the connection is
    // closed (and an open transaction marked lost).
    void RegistrarFalha(unsigned int codigo);
    // Runs one try of a statement (`executar` raises EErroBanco with the
    // driver's text and number). A read that failed because the open
    // connection was lost, outside a transaction, runs once more.
    template <typename F>
    auto ExecutarRepetindoLeitura(const QString &pronto, F &&executar) -> decltype(executar());
    // Statements that change nothing and may be sent again safely.
    static bool isSeguroRepetir(const QString &pronto);
    // Runs a statement (tags replaced here), drains every result and
    // answers the affected rows of the last statement that changed rows.
    qint64 ExecutarSQL(const QString &sql, const QString &metodo);
    // As ExecutarSQL for a text that already went through ReplaceSQLSchema
    // (or was built with LiteralPronto); the log shows its beginning only.
    qint64 ExecutarSQLPronto(const QString &sqlPronto, const QString &metodo);
    // The first column of the first row (null when there is none).
    QVariant ConsultarValor(const QString &sql, const QString &metodo);
    // As ConsultarValor for a text that already went through ReplaceSQLSchema.
    QVariant ConsultarValorPronto(const QString &sqlPronto, const QString &metodo);
    // Runs a DML command; binary values are bound as parameters.
    qint64 ExecutarComando(const TComandoDML &comando, const QString &metodo);
    // Fills `parte` with the next piece of a value; false when there is none.
    using TProdutorPartes = std::function<bool(QByteArray &parte)>;
    // Runs a statement (tags replaced here) whose one "?" is a blob sent to
    // the server piece by piece as `partes` makes them, so the value is
    // never whole in memory on this side.
    qint64 ExecutarComBlobEmPartes(const QString &sql, const TProdutorPartes &partes, const QString &metodo);

    // Failure of a statement: logs it (identifier prefixo + sql) and throws
    // EErroBanco(metodo + ": " + mensagem).
    [[noreturn]] static void Falhar(const QString &metodo, const QString &mensagem, unsigned int codigo,
                                    const QString &identificacao);

private:
    QString getParametro(const QString &nome) const;
    void setParametro(const QString &nome, const QString &valor);
    void Abrir();
    void ConfigurarSessao();
    // Conectar without message boxes: raises EErroBanco(LastError) after logging.
    void ConectarOuFalhar(const QString &DataBase, const QString &Usuario, const QString &Senha);
    // Opens a lost connection again, keeping its tags.
    void Religar();
    void Fechar();
    // The lost connection of a safe statement outside a transaction: logs
    // the driver's text and answers true (the statement runs again).
    bool RepetirLeitura(const EErroBanco &erro, const QString &pronto);
    qint64 Executar(const QString &pronto, const QString &identificacao, const QString &metodo,
                    QVariant *primeiroValor);
    // One try; failures raise EErroBanco with the driver's text and number.
    qint64 ExecutarUmaVez(const QString &pronto, QVariant *primeiroValor);
    // Prepares `pronto`, lets `associar` bind its parameters (false: failed)
    // and executes it; answers the affected rows.
    qint64 ExecutarPreparado(const QByteArray &pronto, const QString &identificacao, const QString &metodo,
                             const std::function<bool(MYSQL_STMT *)> &associar);
    // Raises the connection's last error (after RegistrarFalha).
    [[noreturn]] void FalharServidor();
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
    // Connected once and not closed on purpose: a lost connection is reopened.
    bool Religavel = false;

    QString ArquivoConfBanco;
    TConfBanco Parametros; // the settings in use
    MYSQL *Handle = nullptr;
};

template <typename F>
auto TDataModuleConexao::ExecutarRepetindoLeitura(const QString &pronto, F &&executar) -> decltype(executar())
{
    const bool aberta = Handle != nullptr;
    try {
        return executar();
    } catch (const EErroBanco &erro) {
        if (!aberta || !RepetirLeitura(erro, pronto))
            throw;
    }
    return executar();
}
