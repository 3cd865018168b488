#include "data/ExclusaoEmUso.h"

#include "data/DAO.h"

namespace {
// The server's "row is referenced" errors (with and without the key's name).
constexpr unsigned int ErroLinhaReferenciada = 1451;
constexpr unsigned int ErroLinhaReferenciadaAntigo = 1217;
} // namespace

void ExcluirRegistroEmUso(TDAO &dao, const TComandoDML &comando, const QString &mensagemEmUso)
{
    try {
        dao.ExecutarComandoDML(comando);
    } catch (const EErroBanco &e) {
        if (e.codigo() == ErroLinhaReferenciada || e.codigo() == ErroLinhaReferenciadaAntigo)
            throw EErroBanco(mensagemEmUso, e.codigo());
        throw;
    }
}
