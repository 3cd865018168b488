#pragma once

#include "data/DataModuleConexao.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <vector>

enum TEnumComandoDML { dmlInsert = 0, dmlUpdate = 1, dmlDelete = 2 };

enum TEnumOperadorDao {
    opNulo = 0,
    opIgual = 1,
    opIn = 2,
    opDiferente = 3,
    opMaior = 4,
    opMenor = 5,
    opMaiorIgual = 6,
    opMenorIgual = 7,
    opBetween = 8
};

enum TEnumTipoManutencao { tmNenhum = 0, tmCriado = 1, tmModificado = 2, tmExcluido = 3, tmConsulta = 4 };

// A three-state filter flag: no filter, 'S' or 'N'.
enum TQueryBoolean { boNenhum = 0, boTrue = 1, boFalse = 2 };

struct TEnumOperadorDaoHelper
{
    // "", "=", "IN", "<>", ">", "<", ">=", "<=", "BETWEEN".
    static QString ToStr(TEnumOperadorDao op);
    static QString ToStrEntreEspacos(TEnumOperadorDao op);
};
// The operator of a text (trimmed, any case); opNulo for an unknown text.
TEnumOperadorDao StrToOperadorDao(const QString &texto);

struct TQueryBooleanHelper
{
    static bool ToBoolean(TQueryBoolean valor);
    // "", "S" or "N", in single quotes when Quoted.
    static QString ToString(TQueryBoolean valor, bool Quoted);
};

// A value of a DML column or condition, rendered as SQL text.
class TValorCampoDML
{
public:
    virtual ~TValorCampoDML() = default;
    virtual bool isNull() const = 0;
    // Rendering for MySQL and SQL Server.
    virtual QString getValorFmtMySql57() const = 0;
    virtual QString getValorOracle() const { return getValorFmtMySql57(); }
    QString getValor(TSelecaoBanco SelecaoBanco) const;
    // A binary value is passed as a parameter, never as text.
    virtual bool isStream() const { return false; }

    bool ComandoDataBase = false; // the text is an SQL expression
};

// Text: empty is NULL; an expression renders in parentheses.
class TValorCampoDMLString : public TValorCampoDML
{
public:
    explicit TValorCampoDMLString(const QString &valor, bool comandoDataBase = false);
    bool isNull() const override;
    QString getValorFmtMySql57() const override;
    QString Valor;
};

// Date-time: an invalid one, or one at or before 1899-12-30 00:00, is NULL.
class TValorCampoDMLDateTime : public TValorCampoDML
{
public:
    explicit TValorCampoDMLDateTime(const QDateTime &valor) : Valor(valor) {}
    bool isNull() const override;
    QString getValorFmtMySql57() const override;
    QString getValorOracle() const override;
    QDateTime Valor;
};

// Flag: 'S' or 'N'.
class TValorCampoDMLBoolean : public TValorCampoDML
{
public:
    explicit TValorCampoDMLBoolean(bool valor) : Valor(valor) {}
    bool isNull() const override { return false; }
    QString getValorFmtMySql57() const override;
    bool Valor;
};

// Decimal: always two decimals with a point.
class TValorCampoDMLNumerico : public TValorCampoDML
{
public:
    explicit TValorCampoDMLNumerico(double valor) : Valor(valor) {}
    bool isNull() const override { return false; }
    QString getValorFmtMySql57() const override;
    double Valor;
};

// Integer (64-bit: ids are 64-bit).
class TValorCampoDMLInteger : public TValorCampoDML
{
public:
    explicit TValorCampoDMLInteger(qint64 valor) : Valor(valor) {}
    bool isNull() const override { return false; }
    QString getValorFmtMySql57() const override;
    qint64 Valor;
};

// Binary value, bound as the parameter ":V_" + column.
class TValorCampoDMLMemoryStream : public TValorCampoDML
{
public:
    explicit TValorCampoDMLMemoryStream(const QByteArray &valor) : Valor(valor) {}
    bool isNull() const override { return false; }
    QString getValorFmtMySql57() const override { return {}; }
    bool isStream() const override { return true; }
    QByteArray Valor;
};

// One column to set, or one condition.
class TCampoDML
{
public:
    TCampoDML(const QString &campo, bool whereUpdate) : Campo(campo), WhereUpdate(whereUpdate) {}

    QString Campo;
    QString Tag;
    TEnumOperadorDao OperadorWhere = opIgual;
    std::unique_ptr<TValorCampoDML> Valor; // none until a value is given
    bool WhereUpdate;
};

// A binary parameter of a rendered command: name ("V_" + column) and value.
using TParamDML = QPair<QString, QByteArray>;

// An INSERT, UPDATE or DELETE built from typed values. Text values go through
// QuotedStr; the statement's backslashes are doubled when it is sent.
//
// Rendering refuses, with EErroBanco, an UPDATE without a condition and a
// DELETE without conditions or with a condition that has no value: such a
// statement would change every row of the table.
class TComandoDML
{
public:
    TComandoDML(TEnumComandoDML pTipo, const QString &pTabela);

    TCampoDML *AddCampo(const QString &Campo, const QString &Valor, bool WhereUpdate = false,
                        bool ComandoDataBase = false, TEnumOperadorDao OperadorWhere = opIgual);
    TCampoDML *AddCampo(const QString &Campo, const char *Valor, bool WhereUpdate = false,
                        bool ComandoDataBase = false, TEnumOperadorDao OperadorWhere = opIgual);
    TCampoDML *AddCampo(const QString &Campo, const QDateTime &Valor, bool WhereUpdate = false,
                        TEnumOperadorDao OperadorWhere = opIgual);
    TCampoDML *AddCampo(const QString &Campo, bool Valor, bool WhereUpdate = false,
                        TEnumOperadorDao OperadorWhere = opIgual);
    TCampoDML *AddCampo(const QString &Campo, double Valor, bool WhereUpdate = false,
                        TEnumOperadorDao OperadorWhere = opIgual);
    TCampoDML *AddCampo(const QString &Campo, int Valor, bool WhereUpdate = false,
                        TEnumOperadorDao OperadorWhere = opIgual);
    TCampoDML *AddCampo(const QString &Campo, qint64 Valor, bool WhereUpdate = false,
                        TEnumOperadorDao OperadorWhere = opIgual);
    // A binary value; always a column to set.
    TCampoDML *AddCampo(const QString &Campo, const QByteArray &Valor);

    // Names the entry with a placeholder (creating it without value when new).
    TCampoDML *AddTag(const QString &Campo, const QString &Tag, bool WhereUpdate = false);
    // Gives the first entry with that tag (exact text) a new literal value.
    void ReplaceTagValor(const QString &Tag, const QString &NovoValor);
    void ReplaceTagValor(const QString &Tag, qint64 NovoValor);

    // The entry of that column (case-insensitive) and kind; created and
    // appended when missing and CreateIfNil, else nullptr.
    TCampoDML *getCampoDML(const QString &Campo, bool WhereUpdate, bool CreateIfNil);

    // The statement text, schema tags not yet replaced; collects the binary
    // parameters into getListaParams().
    QString getComando(TSelecaoBanco SelecaoBanco);
    // The statement ready to send on that connection (tags replaced,
    // backslashes doubled): for the client library directly, not for
    // ExecutarSQL, which prepares its text itself. Commands normally go
    // through TDataModuleConexao::ExecutarComando.
    QString getComando(const TDataModuleConexao *DMConexao);
    // The statement with "?" in place of each binary value, and the values in
    // the order of their markers.
    QString getComandoPosicional(TSelecaoBanco SelecaoBanco, QList<QByteArray> &valores) const;

    const QList<TParamDML> &getListaParams() const { return ListaParams; }
    const std::vector<std::unique_ptr<TCampoDML>> &getListaCampos() const { return ListaCampos; }
    const QString &getTabela() const { return Tabela; }
    TEnumComandoDML getTipoDML() const { return Tipo; }
    TEnumTipoManutencao getTipoModificacao() const;

private:
    TCampoDML *Atribuir(const QString &Campo, bool WhereUpdate, TEnumOperadorDao OperadorWhere,
                        std::unique_ptr<TValorCampoDML> valor);
    QString Renderizar(TSelecaoBanco SelecaoBanco, bool posicional, QList<TParamDML> &params) const;
    [[noreturn]] void Recusar(const QString &motivo) const;

    TEnumComandoDML Tipo;
    QString Tabela;
    std::vector<std::unique_ptr<TCampoDML>> ListaCampos;
    QList<TParamDML> ListaParams;
};
