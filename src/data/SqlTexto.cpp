/*
 * Builds SQL text literals: QuotedStr wraps text in quotes and doubles inner quotes,
 * EscaparParaEnvio doubles backslashes and writes NUL as \0, and LiteralPronto applies both in
 * that order.
 */
#include "data/SqlTexto.h"

QString QuotedStr(const QString &texto)
{
    QString r;
    r.reserve(texto.size() + 2);
    r += QLatin1Char('\'');
    for (QChar c : texto) {
        // For example, O'Neil becomes 'O''Neil'.
        if (c == QLatin1Char('\''))
            r += QLatin1Char('\'');
        r += c;
    }
    r += QLatin1Char('\'');
    return r;
}

QString EscaparParaEnvio(const QString &sql)
{
    QString r;
    r.reserve(sql.size() + 8);
    for (QChar c : sql) {
        if (c == QLatin1Char('\\'))
            r += QLatin1String("\\\\");
        else if (c.unicode() == 0)
            r += QLatin1String("\\0");
        else
            r += c;
    }
    return r;
}

QString LiteralPronto(const QString &texto)
{
    return EscaparParaEnvio(QuotedStr(texto));
}
