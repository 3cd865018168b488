/*
 * Runs the action inside a single try block and turns anything it throws into a shown message.
 * EErroBanco is caught first, so it is only shown, with no second log entry, even if it would also
 * match a later clause.
 */
#include "app/AcaoProtegida.h"

#include "data/ErroBanco.h"
#include "foundation/Log.h"
#include "foundation/Prompter.h"

#include <exception>

namespace {

const QString MetodoAcao = QStringLiteral("ExecutarProtegido");

// Swallows any exception from the prompter, because one escaping a noexcept function ends the
// program with std::terminate.
void Exibir(const QString &texto, const QString &titulo) noexcept
{
    try {
        objPrompter().Erro(texto, titulo.isEmpty() ? QStringLiteral("Erro") : titulo);
    } catch (...) {
        // Nothing more can be done for this action: the log has it.
    }
}

} // namespace

bool ExecutarProtegido(const QString &titulo, const std::function<void()> &acao) noexcept
{
    try {
        acao();
        return true;
    } catch (const EErroBanco &e) {
        Exibir(e.mensagem(), titulo);
    } catch (const std::exception &e) {
        const QString texto = QString::fromUtf8(e.what());
        objLog.AdicionarErro(texto, MetodoAcao, titulo);
        Exibir(texto, titulo);
    } catch (...) {
        const QString texto = QStringLiteral("Erro inesperado.");
        objLog.AdicionarErro(texto, MetodoAcao, titulo);
        Exibir(texto, titulo);
    }
    return false;
}
