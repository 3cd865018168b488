#pragma once

#include <QString>

// The start-up of the program up to the login window, in its fixed order:
// the log, then the pool of database connections with its default connection
// (which also creates the sequence reader).
namespace Inicializacao {

// The log folder: BRISVANE_LOG_DIR, else "Log" in the default folder of data
// (beside the executable, or the user's data folder when the executable's
// folder is read-only; getPastaPadrao).
QString getPastaLog();

// The process keeps the machine's time zone, named once: with TZ unset the C
// library reads the zone file again at every conversion of a date, which
// a result of a million dates turns into most of the time of an export.
// TZ set by the user is left alone.
void fixarFusoHorarioLocal();

// Switches the process-wide log on: its folder and the host name as the
// identity written into every file name.
void configurarLog();

// Creates the pool (message boxes on, the settings file enciphered on first
// use) and answers whether every connection is open. A failure has already
// been shown to the user by then.
bool abrirBanco();

// Frees the pool and the sequence reader.
void encerrarBanco();

} // namespace Inicializacao
