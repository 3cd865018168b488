#pragma once

#include <QStandardPaths>
#include <QString>

// The folder of a default file of the program (the settings file and its
// key, the log): the executable's own folder (`pastaPrograma`, empty for
// the running program's), unless the program cannot write there, as when a
// package installed it in a read-only folder; then the user's folder of the
// kind given (AppConfigLocation for settings, AppLocalDataLocation for data).
QString getPastaPadrao(QStandardPaths::StandardLocation alternativa, const QString &pastaPrograma = {});
