// brisvane-importar: imports a lead file into a campaign from the command
// line (see app/ImportacaoLinhaComando.h for the arguments).

#include "app/ImportacaoLinhaComando.h"
#include "app/LoginLinhaComando.h"
#include "data/PoolDatabase.h"

#include <unistd.h>

// Parses the import options, opens the database, logs in and runs the import on the default
// connection, returning exit code 2 at the first step that fails; otherwise the import's own
// result becomes the exit code.
int main(int argc, char **argv)
{
    TFerramentaLinhaComando ferramenta(argc, argv);
    QString motivo;
    const auto opcoes = ImportacaoLinhaComando::LerArgumentos(QCoreApplication::arguments(), motivo);
    if (!opcoes) {
        ferramenta.erro << motivo << "\nUso: brisvane-importar [--login LOGIN] [--campanha ID] --layout ID "
                                     "(--lote-novo DESCRIÇÃO [--skill ID] [--dias N] | --lote ID) [--liberar] ARQUIVO\n";
        return 2;
    }
    if (!ferramenta.AbrirBanco())
        return 2;
    TLoginLinhaComando login;
    if (!login.Entrar(opcoes->Login, opcoes->idCampanha, ferramenta.erro))
        return 2;
    // The operator check runs only after a successful login, so operator logins are refused before
    // any file is read.
    if (login.isOperador()) {
        ferramenta.erro << "A importação de arquivos é permitida apenas a usuários administrativos.\n";
        return 2;
    }
    // The last argument tells the import whether standard error is a terminal.
    return ImportacaoLinhaComando::Executar(*opcoes, objPoolDatabase->getConexaoDefault(), login.getIdCampanha(),
                                            int(login.getIdUsuario()), ferramenta.saida, ferramenta.erro,
                                            isatty(STDERR_FILENO));
}
