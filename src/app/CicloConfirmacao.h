#pragma once

#include <QString>

#include <functional>

// The confirmation cycle of an edit dialog: status "Gravando dados...", both
// buttons disabled, validation, then the save; whatever happens (an
// exception included, which goes on to the caller) the status is cleared and
// the buttons enabled again.
class TCicloConfirmacao
{
public:
    std::function<void(const QString &)> aoMudarStatus;
    std::function<void(bool)> aoHabilitarBotoes;

    // True when validation and save both passed (the dialog then closes with OK).
    bool Executar(const std::function<bool()> &validar, const std::function<bool()> &confirmar);
};
