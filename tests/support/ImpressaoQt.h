/*
 * Gives GoogleTest readable Qt values in failure messages: strings are shown in quotes, and
 * invalid dates and times get a placeholder instead of an empty string.
 */
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <ostream>

// Readable values of Qt types in GoogleTest failure messages.

inline void PrintTo(const QString &valor, std::ostream *os)
{
    *os << '"' << valor.toStdString() << '"';
}

// The bytes are written as they are, without escaping.
inline void PrintTo(const QByteArray &valor, std::ostream *os)
{
    *os << '"' << valor.toStdString() << '"';
}

inline void PrintTo(const QDate &valor, std::ostream *os)
{
    *os << (valor.isValid() ? valor.toString(Qt::ISODate).toStdString() : std::string("(data inválida)"));
}

// Milliseconds are kept, so times that differ by less than a second still print differently.
inline void PrintTo(const QTime &valor, std::ostream *os)
{
    *os << (valor.isValid() ? valor.toString(QStringLiteral("HH:mm:ss.zzz")).toStdString()
                            : std::string("(hora inválida)"));
}

inline void PrintTo(const QDateTime &valor, std::ostream *os)
{
    *os << (valor.isValid() ? valor.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString()
                            : std::string("(data-hora inválida)"));
}
