#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the code page of lead files, CSV exports and the PABX wire.
// Characters that the code page cannot hold become "?".
namespace CodePage {

QByteArray paraWindows1252(const QString &texto);
QString deWindows1252(const QByteArray &bytes);

// Decodes for reading files, without loss and without a conversion call per
// piece: the bytes that the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) keep their value as the control characters U+0081 ... U+009D.
QString deWindows1252SemPerda(const char *dados, qsizetype tamanho);

} // namespace CodePage
