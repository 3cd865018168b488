/*
 * Builds the parameter text of one PABX command. Each Add turns its value into text, text values
 * pass through Neutralizar, and Anexar joins the results with ";" while counting them. Limpar
 * resets both the text and the count so the object can be reused.
 */
#include "telephony/FormatParams.h"

QString TFormatParams::Neutralizar(const QString &valor)
{
    QString texto = valor;
    for (QChar &c : texto) {
        if (c == QLatin1Char(';'))
            c = QLatin1Char('.');
        else if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char(' ');
    }
    return texto;
}

void TFormatParams::Add(const QString &valor)
{
    Anexar(Neutralizar(valor));
}

void TFormatParams::Add(int valor)
{
    Anexar(QString::number(valor));
}

void TFormatParams::Add(qint64 valor)
{
    Anexar(QString::number(valor));
}

void TFormatParams::Add(bool valor)
{
    Anexar(valor ? QStringLiteral("1") : QStringLiteral("0"));
}

void TFormatParams::Add(const TDataHoraPabx &valor)
{
    Anexar(valor.FormatarDiaPrimeiro());
}

void TFormatParams::Limpar()
{
    FTexto.clear();
    FQuantidade = 0;
}

void TFormatParams::Anexar(const QString &valorPronto)
{
    // The separator goes before every value but the first, so Add("a") then Add(5) gives "a;5"
    // with a count of 2.
    if (FQuantidade > 0)
        FTexto += QLatin1Char(';');
    FTexto += valorPronto;
    ++FQuantidade;
}
