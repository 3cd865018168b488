#pragma once

#include <QString>

// The one quoting function for text values that reach SQL: the text between
// single quotes with inner quotes doubled. Backslashes are left alone here:
// every statement has its backslashes doubled exactly once when it is sent
// (TDataModuleConexao::ReplaceSQLSchema), which completes the escaping.
QString QuotedStr(const QString &texto);

// A statement made ready to send by hand: every backslash doubled (the
// session keeps backslash escapes) and every NUL written as the escape \0,
// which the server reads back as that character. Schema tags are not
// touched: text that went through it may hold anything.
QString EscaparParaEnvio(const QString &sql);

// A text value as a literal ready to append to a statement that already went
// through TDataModuleConexao::ReplaceSQLSchema: QuotedStr, then
// EscaparParaEnvio. Bulk statements of file data are built this way, so a
// value that happens to look like a schema tag stays as it is.
QString LiteralPronto(const QString &texto);
