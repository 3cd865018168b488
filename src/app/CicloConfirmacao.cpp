/*
 * Sets a saving status and disables the buttons, then runs validation and save; a guard's
 * destructor clears the status and enables the buttons again on return or on an exception.
 */
#include "app/CicloConfirmacao.h"

namespace {
// Runs on every way out of the cycle.
struct TRestaurar
{
    const TCicloConfirmacao &ciclo;
    ~TRestaurar()
    {
        if (ciclo.aoMudarStatus)
            ciclo.aoMudarStatus(QString());
        if (ciclo.aoHabilitarBotoes)
            ciclo.aoHabilitarBotoes(true);
    }
};
} // namespace

bool TCicloConfirmacao::Executar(const std::function<bool()> &validar, const std::function<bool()> &confirmar)
{
    if (aoMudarStatus)
        aoMudarStatus(QStringLiteral("Gravando dados..."));
    if (aoHabilitarBotoes)
        aoHabilitarBotoes(false);
    const TRestaurar restaurar{*this};
    // The save runs only when validation returned true.
    return validar() && confirmar();
}
