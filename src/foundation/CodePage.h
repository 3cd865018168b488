#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the code page of lead files, CSV exports and the PABX wire.
// Characters that the code page cannot hold become "?".
namespace CodePage {

QByteArray paraWindows1252(const QString &texto);
QString deWindows1252(const QByteArray &bytes);

} // namespace CodePage
