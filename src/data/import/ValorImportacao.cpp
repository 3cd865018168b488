/*
 * Turns one trimmed cell of a lead file into the SQL literal for its import field, or into a
 * refusal with the log entry that explains it. Converter picks the rule by the field's kind. The
 * integer, decimal and date rules first parse the value with LerInteiro, LerNumerico or
 * LerDataHora, then check the size or validity. The text rule cuts a long value instead of
 * refusing it. Results are built only through Aceito and Recusado, so a refusal keeps an empty
 * literal.
 */
#include "data/import/ValorImportacao.h"

#include "data/ComandoDML.h"
#include "data/SqlTexto.h"

#include <QDate>
#include <QRegularExpression>

#include <cmath>

namespace ValorImportacao {

namespace {

const QString FormatoPadrao = QStringLiteral("DD/MM/YYYY");

QString Aspas(const QString &texto)
{
    return QLatin1Char('"') + texto + QLatin1Char('"');
}

TResultadoValorImportacao Aceito(const QString &literal)
{
    TResultadoValorImportacao r;
    r.Literal = literal;
    return r;
}

TResultadoValorImportacao Recusado(const QString &tipoLog, const QString &mensagem)
{
    TResultadoValorImportacao r;
    r.Recusado = true;
    r.TipoLog = tipoLog;
    r.Mensagem = mensagem;
    return r;
}

TResultadoValorImportacao RecusadoPorTamanho(const QString &tipoLog, const QString &valor, qint64 maximo)
{
    return Recusado(tipoLog, QStringLiteral("O conteúdo do campo a importar é maior que o suportado. Valor=")
                                 + Aspas(valor) + QStringLiteral(", Tamanho Máximo=") + Aspas(QString::number(maximo)));
}

// The maximum is rounded to a whole count of characters, and 0 or less sets no limit. With 10.4, a
// 12-character value keeps its first 10 and is accepted with an alert.
TResultadoValorImportacao Texto(const QString &valor, double tamanhoMax)
{
    const qint64 maximo = std::llround(tamanhoMax);
    if (maximo > 0 && valor.size() > maximo) {
        auto r = Aceito(LiteralPronto(valor.left(maximo)));
        r.TipoLog = QStringLiteral("Alerta Tamanho Campo");
        r.Mensagem = QStringLiteral("O conteúdo do campo a importar é maior que o suportado. O conteúdo será "
                                    "cortado. Tamanho Máximo=")
            + Aspas(QString::number(maximo));
        return r;
    }
    return Aceito(LiteralPronto(valor));
}

TResultadoValorImportacao Inteiro(const QString &valor, double tamanhoMax)
{
    qint64 numero = 0;
    if (!LerInteiro(valor, numero))
        return Recusado(QStringLiteral("Falha Conversão Inteiro"),
                        QStringLiteral("Não foi possível converter o campo para inteiro. Valor=") + Aspas(valor));
    // The length measured is that of the rewritten number, so a '+' and leading zeros do not count
    // but a minus does: with a maximum of 2, '+007' passes as '7' and '-12' is refused.
    const QString texto = QString::number(numero);
    if (texto.size() > std::trunc(tamanhoMax))
        return RecusadoPorTamanho(QStringLiteral("Falha Tamanho Campo Inteiro"), valor, std::llround(tamanhoMax));
    return Aceito(texto);
}

TResultadoValorImportacao Numerico(const QString &valor, double tamanhoMax)
{
    double numero = 0;
    if (!LerNumerico(valor, numero))
        return Recusado(QStringLiteral("Falha Conversão Numérico"),
                        QStringLiteral("Não foi possível converter o campo para numérico. Valor=") + Aspas(valor));
    // Only the integer part is measured, truncated toward zero: with a maximum of 4, '1234.56'
    // passes and '12345' is refused.
    const QString parteInteira = QString::number(static_cast<qint64>(std::trunc(numero)));
    if (parteInteira.size() > std::trunc(tamanhoMax))
        return RecusadoPorTamanho(QStringLiteral("Falha Tamanho Campo Numérico"), valor, std::llround(tamanhoMax));
    return Aceito(TValorCampoDMLNumerico(numero).getValorFmtMySql57());
}

TResultadoValorImportacao DataHora(const QString &valor, const QString &formato)
{
    const QDateTime data = LerDataHora(valor, formato);
    const TValorCampoDMLDateTime literal(data);
    // Refusal hinges on the literal built from the parsed date being null; the message names both
    // the value and the format.
    if (literal.isNull())
        return Recusado(QStringLiteral("Falha Conversão Data"),
                        QStringLiteral("Não foi possível converter o campo para Data/Hora. Valor=") + Aspas(valor)
                            + QStringLiteral(", Formato=") + Aspas(formato));
    return Aceito(literal.getValorFmtMySql57());
}

// A year of one or two digits lands within fifty years of the current one.
int AnoCompleto(int ano, int digitos)
{
    if (digitos > 2)
        return ano;
    const int atual = QDate::currentDate().year();
    // The digits are placed in the current century, then moved by one century so the year lands
    // more than 50 years back and at most 50 ahead. Read in a year ending in 30, '95' is first 65
    // years ahead and drops a century, while '05' stays. Three or more digits are kept as written,
    // so '024' is year 24.
    int completo = (atual / 100) * 100 + ano;
    if (completo > atual + 50)
        completo -= 100;
    else if (completo <= atual - 50)
        completo += 100;
    return completo;
}

} // namespace

bool LerInteiro(const QString &valor, qint64 &resultado)
{
    // At most 18 digits are allowed, so every match fits in qint64. Spaces, separators and
    // decimals fail the pattern.
    static const QRegularExpression inteiro(QStringLiteral("^[+-]?[0-9]{1,18}$"));
    if (!inteiro.match(valor).hasMatch())
        return false;
    bool ok = false;
    resultado = valor.toLongLong(&ok);
    return ok;
}

bool LerNumerico(const QString &valor, double &resultado)
{
    QString texto = valor;
    // Only the first '.' becomes a comma, so '1.5' and '1,5' both read as 1.5. '1.000,50' (two
    // commas) and '1.000.5' (a dot left) fail, as do '5,' written without digits after a lone
    // comma only when there are no digits at all.
    const qsizetype ponto = texto.indexOf(QLatin1Char('.'));
    if (ponto >= 0)
        texto[ponto] = QLatin1Char(',');
    static const QRegularExpression numero(QStringLiteral("^[+-]?([0-9]+(,[0-9]*)?|,[0-9]+)$"));
    if (!numero.match(texto).hasMatch())
        return false;
    texto.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    resultado = texto.toDouble(&ok); // QString::toDouble always reads the C locale
    return ok && std::isfinite(resultado);
}

QDateTime LerDataHora(const QString &valor, const QString &formato)
{
    const QString fmt = (formato.trimmed().isEmpty() ? FormatoPadrao : formato).toUpper();
    // The order of day, month and year as the format writes them.
    struct Parte { qsizetype posicao; char nome; };
    QList<Parte> partes;
    for (const auto &[marca, nome] : {std::pair{QStringLiteral("D"), 'D'}, {QStringLiteral("M"), 'M'},
                                      {QStringLiteral("Y"), 'Y'}}) {
        // The format is upper-cased first, and a blank one takes the default. Only the first D, M
        // and Y count, and the format's separators are ignored. A format lacking any of the three
        // reads no date. 'MM/DD/YY' gives the order M, D, Y.
        const qsizetype pos = fmt.indexOf(marca);
        if (pos < 0)
            return {};
        partes.append({pos, nome});
    }
    std::sort(partes.begin(), partes.end(), [](const Parte &a, const Parte &b) { return a.posicao < b.posicao; });

    // The value itself must use '/' between parts of 1 to 4 digits, with an optional time after
    // one or more spaces.
    static const QRegularExpression forma(QStringLiteral(
        "^([0-9]{1,4})/([0-9]{1,4})/([0-9]{1,4})(?: +([0-9]{1,2}):([0-9]{1,2})(?::([0-9]{1,2}))?)?$"));
    const auto m = forma.match(valor);
    if (!m.hasMatch())
        return {};
    int dia = 0, mes = 0, ano = 0;
    for (int i = 0; i < 3; ++i) {
        const QString texto = m.captured(i + 1);
        switch (partes[i].nome) {
        case 'D': dia = texto.toInt(); break;
        case 'M': mes = texto.toInt(); break;
        // Only the year goes through AnoCompleto, with its digit count: '12/31/99' under
        // 'MM/DD/YY' gives month 12, day 31 and the two-digit year 99.
        default: ano = AnoCompleto(texto.toInt(), int(texto.size())); break;
        }
    }
    const QDate data(ano, mes, dia);
    // Missing seconds capture as empty and read as 0. Without a time, the moment is midnight.
    const QTime hora = m.capturedLength(4) > 0 ? QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt())
                                               : QTime(0, 0);
    // Out-of-range parts, such as 31/02 or hour 25, make the whole value unreadable.
    if (!data.isValid() || !hora.isValid())
        return {};
    return QDateTime(data, hora);
}

TResultadoValorImportacao Converter(TRegTipoCampo tipo, const QString &valor, double tamanhoMax,
                                    const QString &formato)
{
    // An empty value leaves the column as a new row has it: NULL, or the
    // column's default where it has one (a NOT NULL column refuses NULL,
    // which would undo the whole import for one empty cell).
    if (valor.isEmpty())
        return Aceito(QStringLiteral("DEFAULT"));
    switch (tipo) {
    case TRegTipoCampo::tcInteiro:
        return Inteiro(valor, tamanhoMax);
    case TRegTipoCampo::tcValor:
        return Numerico(valor, tamanhoMax);
    case TRegTipoCampo::tcDataHora:
        return DataHora(valor, formato);
    default:
        return Texto(valor, tamanhoMax);
    }
}

} // namespace ValorImportacao
