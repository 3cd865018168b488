/*
 * Turns a report's text and its filters' values into a TSqlRelatorio, where the report's own text
 * and the literal values are kept as separate pieces. Montar registers one replacement per tag
 * (the filters' tags first, then the fixed context tags), clears the result and runs Substituir, a
 * single left-to-right scan that takes the longest tag found at each position. A filter's
 * replacement writes either a checked literal or a whole condition on its column, and a refused
 * value stops the scan with a message. TextoVerificacao runs the same scan with fixed texts for
 * every tag and returns the joined text.
 */
#include "app/FiltroRelatorioSql.h"

#include "data/DAO.h"
#include "data/SqlTexto.h"
#include "data/reports/DaoFiltroRelatorio.h"

#include <QRegularExpression>

#include <functional>
#include <optional>

TDefinicaoFiltro TDefinicaoFiltro::De(const TDaoFiltroRelatorio &dao)
{
    TDefinicaoFiltro def;
    def.Descricao = dao.fil_Desc;
    def.Formato = dao.id_FormatoFiltro;
    def.Campo = dao.fil_Campo.trimmed();
    def.Operador = dao.fil_Operador;
    def.Tag = dao.fil_Tag;
    def.Tag2 = dao.fil_Tag2;
    def.Obrigatorio = dao.fil_Obrigatorio;
    // Combo is set whenever the filter has a non-blank combo SQL, whatever its format.
    def.Combo = !dao.getComboSQL().trimmed().isEmpty();
    return def;
}

void TSqlRelatorio::Texto(const QString &texto)
{
    // Empty text pieces are dropped, such as the gap before a tag at position 0; values are kept
    // even when empty.
    if (!texto.isEmpty())
        Trechos.append({texto, false});
}

void TSqlRelatorio::Valor(const QString &literal) { Trechos.append({literal, true}); }

QString TSqlRelatorio::getTexto() const
{
    QString texto;
    for (const auto &t : Trechos)
        texto += t.Texto;
    return texto;
}

QString TSqlRelatorio::getPronto(const TDataModuleConexao &conexao) const
{
    QString pronto;
    QString modelo;
    for (const auto &t : Trechos) {
        if (!t.Valor) {
            modelo += t.Texto; // a tag split over two pieces of the text is still found
            continue;
        }
        // Each value first flushes the text gathered so far through ReplaceSQLSchema, then adds
        // its own literal through EscaparParaEnvio only, so nothing inside a typed value is ever
        // read as a schema tag.
        pronto += conexao.ReplaceSQLSchema(modelo) + EscaparParaEnvio(t.Texto);
        modelo.clear();
    }
    // The text after the last value, or the whole statement when there are no values.
    return pronto + conexao.ReplaceSQLSchema(modelo);
}

namespace FiltroRelatorioSql {
namespace {

const QString TagCampanha = QStringLiteral("<ID_CAMPANHA>");
const QString TagUsuario = QStringLiteral("<ID_USUARIO>");
const QString TagGrupoUsuario = QStringLiteral("<ID_GRUPOUSUARIO>");

// What one tag becomes: pieces of text and values; `EntreAspas` tells
// whether the report's text has a single quote right before and after it.
using TSubstituicao = std::function<bool(TSqlRelatorio &sql, bool EntreAspas, QString &erro)>;

struct TTag
{
    QString Tag;
    TSubstituicao Substituir;
};

// One pass over the text: at each position the longest tag that starts there.
bool Substituir(const QString &Modelo, const QList<TTag> &Tags, TSqlRelatorio &Sql, QString &Erro)
{
    // inicio marks where the not yet emitted text begins; i is the scan position.
    qsizetype inicio = 0;
    qsizetype i = 0;
    while (i < Modelo.size()) {
        const TTag *achada = nullptr;
        for (const auto &tag : Tags)
            if ((!achada || tag.Tag.size() > achada->Tag.size()) && QStringView(Modelo).mid(i).startsWith(tag.Tag))
                achada = &tag;
        if (!achada) {
            ++i;
            continue;
        }
        Sql.Texto(Modelo.mid(inicio, i - inicio));
        const qsizetype fim = i + achada->Tag.size();
        // True only for "'<T>'": a tag at the very start or end of the text is never between
        // quotes.
        const bool entreAspas = i > 0 && Modelo.at(i - 1) == QLatin1Char('\'') && fim < Modelo.size()
            && Modelo.at(fim) == QLatin1Char('\'');
        if (!achada->Substituir(Sql, entreAspas, Erro))
            return false;
        // The scan resumes after the tag, so the text a replacement writes is never searched for
        // tags.
        i = inicio = fim;
    }
    // The tail after the last tag; it is empty when the text ends with a tag, and Texto then drops
    // it.
    Sql.Texto(Modelo.mid(inicio));
    return true;
}

QString MsgValorInvalido(const TDefinicaoFiltro &def)
{
    return QStringLiteral("O valor informado no filtro \"%1\" não é válido para o formato %2.")
        .arg(def.Descricao, ToDesc(def.Formato));
}

bool LerInteiro(const QString &texto, QString &literal)
{
    // Only an optional sign and digits after trimming: " -12 " gives "-12", while "1.0" and "1e3"
    // are refused. The digits go on as text, so no range limit applies here.
    static const QRegularExpression inteiro(QStringLiteral("^[+-]?[0-9]+$"));
    const QString t = texto.trimmed();
    if (!inteiro.match(t).hasMatch())
        return false;
    literal = t;
    return true;
}

bool LerNumero(const QString &texto, QString &literal)
{
    static const QRegularExpression numero(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    QString t = texto.trimmed();
    // "1,5" becomes "1.5" and ".5" and "3." are accepted, but "1.234,5" becomes "1.234.5" and is
    // refused.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (!numero.match(t).hasMatch())
        return false;
    literal = t;
    return true;
}

QDateTime DataHora(const QVariant &valor, bool fimDoDia)
{
    // A QDate becomes a date-time at 00:00:00, or at 23:59:59 when fimDoDia is set. Any other
    // variant goes through toDateTime and is refused by the caller when that result is invalid.
    if (valor.typeId() == QMetaType::QDate) {
        const QDate dia = valor.toDate();
        return QDateTime(dia, fimDoDia ? QTime(23, 59, 59) : QTime(0, 0, 0));
    }
    return valor.toDateTime();
}

// One value as a piece of SQL.
bool Literal(const TDefinicaoFiltro &def, const QVariant &valor, bool segundo, bool EntreAspas, TSqlRelatorio &Sql,
             QString &Erro)
{
    QString literal;
    // Order for combos: an integer ID goes bare; otherwise it is quoted when the filter has a
    // column; otherwise it is used only when the report's text already puts quotes around the tag.
    if (def.Combo) {
        const QString id = valor.toString();
        if (LerInteiro(id, literal)) {
            Sql.Valor(literal);
            return true;
        }
        if (!def.Campo.isEmpty()) {
            Sql.Valor(QuotedStr(id));
            return true;
        }
        if (EntreAspas) {
            const QString cotado = QuotedStr(id);
            // The first and last characters of the quoted form are cut off, so the report's own
            // quotes enclose the escaped inner text.
            Sql.Valor(cotado.mid(1, cotado.size() - 2));
            return true;
        }
        Erro = QStringLiteral("O item escolhido no filtro \"%1\" não é um código numérico e o SQL do relatório não "
                              "o coloca entre aspas.")
                   .arg(def.Descricao);
        return false;
    }
    switch (def.Formato) {
    case TRegFormatoFiltro::ffTexto:
        Sql.Valor(QuotedStr(valor.toString()));
        return true;
    case TRegFormatoFiltro::ffInteiro:
    case TRegFormatoFiltro::ffNumerico: {
        const bool ok = def.Formato == TRegFormatoFiltro::ffInteiro ? LerInteiro(valor.toString(), literal)
                                                                    : LerNumero(valor.toString(), literal);
        if (!ok) {
            Erro = MsgValorInvalido(def);
            return false;
        }
        Sql.Valor(literal);
        return true;
    }
    case TRegFormatoFiltro::ffData:
    case TRegFormatoFiltro::ffDataHora: {
        // Only the second value of a DATA filter moves to 23:59:59, so a BETWEEN covers the whole
        // last day; a DATA_HORA filter keeps the time it was given.
        const QDateTime dh = DataHora(valor, segundo && def.Formato == TRegFormatoFiltro::ffData);
        if (!dh.isValid()) {
            Erro = MsgValorInvalido(def);
            return false;
        }
        Sql.Valor(TDAO::getDBFmtDataHora(dh, true, sbMySql));
        return true;
    }
    // ffNenhum, and any format not handled above, falls through to the invalid-value message.
    case TRegFormatoFiltro::ffNenhum:
        break;
    }
    Erro = MsgValorInvalido(def);
    return false;
}

// An IN list: "(a, b, c)", each item checked as a value of the filter.
bool ListaIn(const TDefinicaoFiltro &def, const QVariant &valor, TSqlRelatorio &Sql, QString &Erro)
{
    // Combos and dates are not split: the value goes as one literal, without parentheses.
    if (def.Combo || def.Formato == TRegFormatoFiltro::ffData || def.Formato == TRegFormatoFiltro::ffDataHora)
        return Literal(def, valor, false, false, Sql, Erro);
    static const QRegularExpression separadoresInteiro(QStringLiteral("[;,]"));
    // INTEIRO splits on ";" or ",", while the others split only on ";", so the NUMÉRICO list
    // "1,5;2" gives the items 1.5 and 2. Empty items are skipped, so "1;;2" gives two items.
    const QStringList itens = def.Formato == TRegFormatoFiltro::ffInteiro
        ? valor.toString().split(separadoresInteiro, Qt::SkipEmptyParts)
        : valor.toString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (itens.isEmpty()) {
        Erro = MsgValorInvalido(def);
        return false;
    }
    Sql.Texto(QStringLiteral("("));
    for (int i = 0; i < itens.size(); ++i) {
        if (i > 0)
            Sql.Texto(QStringLiteral(", "));
        // TEXTO items keep their spaces: "a; b" gives 'a' and ' b'.
        const QString item = def.Formato == TRegFormatoFiltro::ffTexto ? itens[i] : itens[i].trimmed();
        if (!Literal(def, item, false, false, Sql, Erro))
            return false;
    }
    Sql.Texto(QStringLiteral(")"));
    return true;
}

bool SubstituirTag1(const TFiltroPreenchido &f, bool EntreAspas, TSqlRelatorio &Sql, QString &Erro)
{
    const auto &def = f.Definicao;
    const bool comCampo = !def.Campo.isEmpty();
    // An unfilled filter with a column writes " 1 = 1 " so that the surrounding condition stays
    // valid; without a column it writes nothing.
    if (!f.Valor.Preenchido) {
        if (comCampo)
            Sql.Texto(QStringLiteral(" 1 = 1 "));
        return true;
    }
    // Without a column the tag is replaced by the bare value, and only here is EntreAspas passed
    // on.
    if (!comCampo)
        return Literal(def, f.Valor.Valor1, false, EntreAspas, Sql, Erro);
    Sql.Texto(def.Campo);
    if (def.isBetween()) {
        Sql.Texto(QStringLiteral(" BETWEEN "));
        if (!Literal(def, f.Valor.Valor1, false, false, Sql, Erro))
            return false;
        Sql.Texto(QStringLiteral(" AND "));
        return Literal(def, f.Valor.Valor2, true, false, Sql, Erro);
    }
    Sql.Texto(QLatin1Char(' ') + TEnumOperadorDaoHelper::ToStr(def.Operador) + QLatin1Char(' '));
    if (def.Operador == opIn)
        return ListaIn(def, f.Valor.Valor1, Sql, Erro);
    return Literal(def, f.Valor.Valor1, false, false, Sql, Erro);
}

bool SubstituirTag2(const TFiltroPreenchido &f, bool EntreAspas, TSqlRelatorio &Sql, QString &Erro)
{
    const auto &def = f.Definicao;
    // Only a filled BETWEEN without a column writes its second value here; in every other case the
    // second tag is removed and nothing is written.
    if (def.isBetween() && def.Campo.isEmpty() && f.Valor.Preenchido)
        return Literal(def, f.Valor.Valor2, true, EntreAspas, Sql, Erro);
    return true;
}

TSubstituicao Fixo(const QString &texto)
{
    return [texto](TSqlRelatorio &sql, bool, QString &) {
        sql.Texto(texto);
        return true;
    };
}

QList<TTag> TagsFixas(qint64 campanha, qint64 usuario, std::optional<qint64> grupo)
{
    QList<TTag> tags{{TagCampanha, Fixo(QString::number(campanha))}, {TagUsuario, Fixo(QString::number(usuario))}};
    // Without a group, "<ID_GRUPOUSUARIO>" stays in the text as it is, unless a filter names that
    // tag.
    if (grupo)
        tags.append({TagGrupoUsuario, Fixo(QString::number(*grupo))});
    return tags;
}

// The first filter that names a tag is the one that replaces it.
void AdicionarTag(QList<TTag> &tags, const QString &tag, TSubstituicao substituir)
{
    // An empty tag would match at every position without moving the scan forward.
    if (tag.isEmpty())
        return;
    for (const auto &t : tags)
        if (t.Tag == tag)
            return;
    tags.append({tag, std::move(substituir)});
}

} // namespace

int PrimeiroObrigatorioVazio(const QList<TFiltroPreenchido> &Filtros)
{
    for (int i = 0; i < Filtros.size(); ++i)
        if (Filtros[i].Definicao.Obrigatorio && !Filtros[i].Valor.Preenchido)
            return i;
    return -1;
}

bool Montar(const QString &Modelo, const QList<TFiltroPreenchido> &Filtros, const TContextoRelatorio &Contexto,
            TSqlRelatorio &Sql, QString &Erro)
{
    QList<TTag> tags;
    for (const auto &f : Filtros) {
        // The lambdas hold references into Filtros, which stay valid only during this call, where
        // Substituir runs.
        AdicionarTag(tags, f.Definicao.Tag, [&f](TSqlRelatorio &sql, bool aspas, QString &erro) {
            return SubstituirTag1(f, aspas, sql, erro);
        });
        AdicionarTag(tags, f.Definicao.Tag2, [&f](TSqlRelatorio &sql, bool aspas, QString &erro) {
            return SubstituirTag2(f, aspas, sql, erro);
        });
    }
    // The fixed tags are added after the filters' tags, so a filter that names "<ID_USUARIO>"
    // replaces it instead.
    for (auto &fixa : TagsFixas(Contexto.idCampanha, Contexto.idUsuario,
                                Contexto.AplicacaoOperador ? std::optional<qint64>(Contexto.idGrupoUsuario)
                                                           : std::nullopt))
        AdicionarTag(tags, fixa.Tag, fixa.Substituir);
    // Cleared first, so no pieces from an earlier call remain; on failure Sql keeps the pieces
    // written before the refused value.
    Sql = TSqlRelatorio();
    return Substituir(Modelo, tags, Sql, Erro);
}

QString TextoVerificacao(const QString &Modelo, const QList<TDefinicaoFiltro> &Filtros)
{
    QList<TTag> tags;
    for (const auto &def : Filtros) {
        // A second tag is registered only for BETWEEN filters; any other filter's Tag2 stays in
        // the text as it is.
        AdicionarTag(tags, def.Tag, Fixo(def.Campo.isEmpty() ? QStringLiteral("'0'") : QStringLiteral("1 = 1")));
        if (def.isBetween())
            AdicionarTag(tags, def.Tag2, Fixo(QStringLiteral("'0'")));
    }
    for (auto &fixa : TagsFixas(-1, -1, -1))
        AdicionarTag(tags, fixa.Tag, fixa.Substituir);
    TSqlRelatorio sql;
    QString erro;
    // The error is ignored, because a replacement made by Fixo always succeeds.
    Substituir(Modelo, tags, sql, erro);
    return sql.getTexto();
}

} // namespace FiltroRelatorioSql
