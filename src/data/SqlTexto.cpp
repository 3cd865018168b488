#include "data/SqlTexto.h"

QString QuotedStr(const QString &texto)
{
    QString r;
    r.reserve(texto.size() + 2);
    r += QLatin1Char('\'');
    for (QChar c : texto) {
        if (c == QLatin1Char('\''))
            r += QLatin1Char('\'');
        r += c;
    }
    r += QLatin1Char('\'');
    return r;
}
