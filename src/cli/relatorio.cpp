// brisvane-relatorio: exports a stored report to CSV or xlsx from the
// command line (see app/RelatorioLinhaComando.h for the arguments).

#include "app/LoginLinhaComando.h"
#include "app/RelatorioLinhaComando.h"
#include "data/PoolDatabase.h"

// Parses the report options, opens the database, logs in and exports the report under a context
// built from the login, returning exit code 2 at any failing step and otherwise the export's
// result.
int main(int argc, char **argv)
{
    TFerramentaLinhaComando ferramenta(argc, argv);
    QString motivo;
    const auto opcoes = RelatorioLinhaComando::LerArgumentos(QCoreApplication::arguments(), motivo);
    if (!opcoes) {
        ferramenta.erro << motivo << "\nUso: brisvane-relatorio [--login LOGIN] [--campanha ID] --relatorio ID "
                                     "[--filtro TAG=VALOR ...] (--csv ARQUIVO [--utf8] | --xlsx ARQUIVO)\n";
        return 2;
    }
    if (!ferramenta.AbrirBanco())
        return 2;
    TLoginLinhaComando login;
    if (!login.Entrar(opcoes->Login, opcoes->idCampanha, ferramenta.erro))
        return 2;
    // Campaign, user and the operator flag come from the login result, not from the parsed
    // options.
    TContextoRelatorio contexto;
    contexto.idCampanha = login.getIdCampanha();
    contexto.idUsuario = login.getIdUsuario();
    contexto.AplicacaoOperador = login.isOperador();
    return RelatorioLinhaComando::Executar(*opcoes, objPoolDatabase->getConexaoDefault(), contexto, ferramenta.saida,
                                           ferramenta.erro);
}
