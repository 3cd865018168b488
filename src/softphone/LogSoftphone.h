#pragma once

#include "foundation/Log.h"

// One line of the softphone's log: "SOFTPHONE - " + the text.
inline void LogSoftphone(const QString &Texto, const QString &Rotina)
{
    objLog.AdicionarInfo(QStringLiteral("SOFTPHONE - ") + Texto, Rotina);
}
