#pragma once

#include <QString>

// The one quoting function for text values that reach SQL: the text between
// single quotes with inner quotes doubled. Backslashes are left alone here:
// every statement has its backslashes doubled exactly once when it is sent
// (TDataModuleConexao::ReplaceSQLSchema), which completes the escaping.
QString QuotedStr(const QString &texto);
