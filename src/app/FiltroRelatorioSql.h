#pragma once

#include "data/ComandoDML.h"
#include "data/Enumeracoes.h"

#include <QList>
#include <QString>
#include <QVariant>

class TDaoFiltroRelatorio;
class TDataModuleConexao;

// What a report's filter is: how its input reads and where its value goes.
struct TDefinicaoFiltro
{
    QString Descricao;
    TRegFormatoFiltro Formato = TRegFormatoFiltro::ffNenhum;
    QString Campo; // "Tabela.Campo": the filter gives a whole condition
    TEnumOperadorDao Operador = opNulo;
    QString Tag;
    QString Tag2; // BETWEEN without a column: the second value
    bool Obrigatorio = false;
    bool Combo = false; // a drop-down list: its value is the chosen ID

    static TDefinicaoFiltro De(const TDaoFiltroRelatorio &dao);
    bool isBetween() const { return Operador == opBetween; }
};

// What the person running the report gave: texts as typed (value filters),
// dates or date-times (date filters), the chosen ID as text (combos).
struct TValorFiltro
{
    bool Preenchido = false;
    QVariant Valor1;
    QVariant Valor2;
};

struct TFiltroPreenchido
{
    TDefinicaoFiltro Definicao;
    TValorFiltro Valor;
};

// Who runs the report: the fixed tags "<ID_CAMPANHA>", "<ID_USUARIO>" and,
// in the operator application only, "<ID_GRUPOUSUARIO>".
struct TContextoRelatorio
{
    qint64 idCampanha = 0;
    qint64 idUsuario = 0;
    qint64 idGrupoUsuario = 0;
    bool AplicacaoOperador = false;
};

// A report's statement as pieces: the report's own text (and filter
// columns), where schema tags are still to be replaced, and the values
// typed, already written as SQL literals, which are sent as they are so
// that nothing inside them is ever read as a tag.
class TSqlRelatorio
{
public:
    struct TTrecho
    {
        QString Texto;
        bool Valor = false;
    };

    void Texto(const QString &texto);
    void Valor(const QString &literal);

    // The statement as a person reads it (schema tags still in place).
    QString getTexto() const;
    // The statement ready to send on that connection: schema tags replaced
    // and backslashes doubled in the report's text, values only escaped.
    QString getPronto(const TDataModuleConexao &conexao) const;
    bool isEmpty() const { return Trechos.isEmpty(); }

private:
    QList<TTrecho> Trechos;
};

// Turns a report's text and its filters' values into the statement that
// runs. Every tag (filters' tags and second tags, the fixed tags) is
// replaced in one pass over the report's text, every occurrence, matching
// case; a value is never scanned again.
//
// Values: TEXTO quoted (the one quoting function); INTEIRO and NUMÉRICO only
// when they read as numbers (NUMÉRICO with "," read as "."); dates quoted in
// the database's format (a DATA filter from 00:00:00 of its first day to
// 23:59:59 of its last); with IN, a list separated by ";" (INTEIRO also
// ","), each item checked; a combo's ID bare when it is an integer, else
// quoted with a column, or placed between the quotes the report's text
// puts around the tag.
namespace FiltroRelatorioSql {

// The first obligatory filter left empty (-1: none).
int PrimeiroObrigatorioVazio(const QList<TFiltroPreenchido> &Filtros);

// False with the message naming the filter when a value is refused.
bool Montar(const QString &Modelo, const QList<TFiltroPreenchido> &Filtros, const TContextoRelatorio &Contexto,
            TSqlRelatorio &Sql, QString &Erro);

// The text whose syntax "Validar SQL" checks: each filter's tag as "1 = 1"
// (with a column) or '0', a BETWEEN's second tag '0', the fixed tags -1.
QString TextoVerificacao(const QString &Modelo, const QList<TDefinicaoFiltro> &Filtros);

} // namespace FiltroRelatorioSql
