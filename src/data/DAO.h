#pragma once

#include "data/ComandoDML.h"
#include "data/DataModuleConexao.h"
#include "data/DataSet.h"
#include "data/DataSetModel.h"
#include "data/ErroBanco.h"

#include <QStringList>

#include <exception>
#include <functional>
#include <memory>

// One transaction level opened by a DAO on its connection module. Ending it
// (Commit, RollBack, EndTransaction) closes that level; a handle ends once.
class TRefTransacao
{
public:
    explicit TRefTransacao(TDataModuleConexao *dmConexao);

    // False when the transaction could not commit (an inner level rolled back).
    bool Commit();
    void RollBack();
    bool EndTransaction(bool commit);

    bool isEncerrada() const { return Encerrada; }
    int getQtdeTransactions() const { return DMConexao->getTransacoesAbertas(); }
    // The module's depth right after this handle opened its level.
    int getTransactionNo() const { return TransactionNo; }

private:
    TDataModuleConexao *DMConexao;
    int TransactionNo;
    bool Encerrada = false;
};

// Base of every table class: a cursor over the result of its last SELECT,
// the typed current row (the subclass copies it into its properties on every
// move of the cursor), the executor of its INSERT/UPDATE/DELETE commands and a
// transaction handle, all on one connection module.
//
// Failures are logged, kept in getLastError() and raised as EErroBanco whose
// message starts with the operation ("TDAO.ExecutarQuery: ", ...).
//
// Subclass pattern: the constructor sets QuerySelect to the base SELECT ending
// in "WHERE 1 = 1"; each Selecionar overload builds its text with
// MontarSelecao (a call with no filter at all returns no rows) and runs it
// with ExecutarQuery; CarregarPropriedades reads the current row by name.
class TDAO
{
public:
    using TEventoDAO = std::function<void(TDAO *)>;

    // nullptr: the pool's default connection.
    explicit TDAO(TDataModuleConexao *conexao = nullptr);
    virtual ~TDAO();
    TDAO(const TDAO &) = delete;
    TDAO &operator=(const TDAO &) = delete;

    virtual void CarregarPropriedades() = 0;
    virtual bool Salvar() = 0;
    virtual bool Excluir() = 0;

    TDataModuleConexao *getFDConnection() const { return RefConexao; }
    TDataModuleConexao *getDataModuleConexao() const { return RefConexao; }
    QDateTime getDataHoraBanco();
    qint64 getLastId();
    qint64 getNextValueSequence(const QString &Sequence);
    QString getLastError() const { return LastError; }

    // Queries and cursor.
    int ExecutarQuery(const QString &SQL);
    int ExecutarUltimaQuery() { return ExecutarQuery(QString()); }
    // As ExecutarQuery for a text that already went through
    // TDataModuleConexao::ReplaceSQLSchema (values typed by a person inside it
    // are never read as tags); Refresh runs it again as it is.
    int ExecutarQueryPronta(const QString &SQLPronto);
    void First();
    void Prior();
    void Next();
    void Last();
    bool isEOF() const { return FDataSet.isEOF(); }
    bool isBOF() const { return FDataSet.isBOF(); }
    int RecordCount() const { return FDataSet.isAberto() ? FDataSet.RecordCount() : 0; }
    bool isAberto() const { return FDataSet.isAberto(); }
    // Reads the rows again (same text), keeping the sort.
    void Refresh();
    void Close() { FDataSet.Close(); }
    void DisableControls() { FDataSet.DisableControls(); }
    void EnableControls() { FDataSet.EnableControls(); }
    TDataSet *getDataSet() { return &FDataSet; }
    const TDataSet *getDataSet() const { return &FDataSet; }
    TCampo FieldByName(const QString &FieldName) { return FDataSet.FieldByName(FieldName); }
    TBookmark getBookmark() const { return FDataSet.getBookmark(); }
    bool GotoBookmark(const TBookmark &Bookmark) { return FDataSet.GotoBookmark(Bookmark); }
    bool Locate(const QString &campo, const QVariant &valor, bool ignorarCaixa = false)
    {
        return FDataSet.Locate(campo, valor, ignorarCaixa);
    }

    // Statements and transactions.
    std::unique_ptr<TComandoDML> getNovoComandoDML(TEnumComandoDML Tipo, const QString &Tabela) const;
    qint64 ExecutarComandoDML(const QString &Comando);
    qint64 ExecutarComandoDML(const TComandoDML &ComandoDML);
    // Inside its own transaction level; an empty `Put_LastInsertId_IfNull`
    // (or a key of 0) receives the key the database generated.
    qint64 ExecutarComandoDML(const TComandoDML &ComandoDML, QString &Put_LastInsertId_IfNull);
    qint64 ExecutarComandoDML(const TComandoDML &ComandoDML, qint64 &Put_LastInsertId_IfNull);
    // Returns the handle already held, or opens one level and holds it.
    TRefTransacao *StartTransaction();
    // Ends the held handle, if any; false when the commit did not happen.
    bool Commit();
    void RollBack();
    int getQtdeTransacoesAbertas() const { return RefConexao->getTransacoesAbertas(); }

    // Values for hand-written SQL.
    static QString getDBFmtDataHora(const QDateTime &Valor, bool Quoted, TSelecaoBanco SelecaoBanco);
    QString getDBFmtDataHora(const QDateTime &Valor, bool Quoted) const;
    static QString getDBFmtInIntArray(const QList<qint64> &Valores, bool EntreParenteses);
    static QString getDBFmtInStrArray(const QStringList &Valores, bool EntreParenteses);
    static QString getDBFmtQBoolean(TQueryBoolean Valor);
    static TQueryBoolean BooleanToQBoolean(bool Valor) { return Valor ? boTrue : boFalse; }
    static QString QBooleanToStr(TQueryBoolean Valor);
    static TQueryBoolean StrToQBoolean(const QString &Valor);
    static bool StrToBoolean(const QString &Valor) { return Valor == QLatin1String("S"); }

    // Screens: the model every grid and lookup combo shows, the sort a grid
    // starts with and keeps across queries, and title-click sorting.
    TDataSetModel *getModel();
    void setDBGrid(const QString &ColumnIndexField, bool IndexDesc, bool TitleClick);
    void setDBGridColumnIndex(const QString &ColumnIndexField, bool Desc);
    virtual void DBGridOnTitleClick(const QString &campo);

    // Check-box marks (integer column "Mark"), in memory only.
    bool isMark() const { return FDataSet.isMark(); }
    void setMark(bool Valor) { FDataSet.setMark(Valor); }
    void setMarkUnmark() { FDataSet.setMarkUnmark(); }
    void setMarkAll(bool Valor) { FDataSet.setMarkAll(Valor); }
    bool isMarkAll() const { return FDataSet.isMarkAll(); }
    int getQtdeMark() const { return FDataSet.getQtdeMark(); }

    // Raised after each move of the cursor, once the properties are loaded,
    // unless the controls are disabled.
    void setOnRegistroSelecionado(TEventoDAO evento) { FOnRegistroSelecionado = std::move(evento); }

protected:
    // What a call with no condition at all returns.
    enum class TSemFiltro { Nada, Todos };
    // QuerySelect + " AND " + each condition (by default " AND 1 = -1" when
    // there is none, so that an unfiltered call returns nothing) + " ORDER BY " + order.
    QString MontarSelecao(const QStringList &Condicoes, const QString &OrderBy = {},
                          TSemFiltro SemFiltro = TSemFiltro::Nada) const;

    QString QuerySelect;

private:
    void Carregar(const QString &pronto);
    void aoMoverCursor();
    template <typename F>
    void MoverCursor(const char *metodo, F mover);
    [[noreturn]] void FalharDML(const EErroBanco &erro);

    TDataModuleConexao *RefConexao;
    TDataSet FDataSet;
    std::unique_ptr<TDataSetModel> FModel;
    std::unique_ptr<TRefTransacao> RefTransacao;
    QString FUltimaQuery;
    bool FUltimaQueryPronta = false;
    QString LastError;
    QString DBGridColumnIndexField;
    bool DBGridColumnIndexFieldDesc = false;
    bool FTitleClick = false;
    bool FMovendoPeloDAO = false;
    std::exception_ptr FErroMovimento;
    TEventoDAO FOnRegistroSelecionado;
};

// A DAO for one-off queries: no properties, nothing to save or delete.
class TDaoGenerico : public TDAO
{
public:
    using TDAO::TDAO;
    void CarregarPropriedades() override {}
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }
};
