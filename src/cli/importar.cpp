// brisvane-importar: imports a lead file into a campaign from the command
// line (see app/ImportacaoLinhaComando.h for the arguments).

#include "app/ImportacaoLinhaComando.h"
#include "app/Inicializacao.h"
#include "app/LoginLinhaComando.h"
#include "data/PoolDatabase.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTextStream>

#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Brisvane"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QTextStream saida(stdout);
    QTextStream erro(stderr);

    QString motivo;
    const auto opcoes = ImportacaoLinhaComando::LerArgumentos(QCoreApplication::arguments(), motivo);
    if (!opcoes) {
        erro << motivo << "\nUso: brisvane-importar [--login LOGIN] [--campanha ID] --layout ID "
                          "(--lote-novo DESCRIÇÃO [--skill ID] [--dias N] | --lote ID) [--liberar] ARQUIVO\n";
        return 2;
    }

    Inicializacao::configurarLog();
    if (!Inicializacao::abrirBanco()) {
        Inicializacao::encerrarBanco();
        return 2;
    }
    int resultado = 2;
    {
        TLoginLinhaComando login;
        if (login.Entrar(opcoes->Login, opcoes->idCampanha, erro)) {
            if (login.isOperador())
                erro << "A importação de arquivos é permitida apenas a usuários administrativos.\n";
            else
                resultado = ImportacaoLinhaComando::Executar(*opcoes, objPoolDatabase->getConexaoDefault(),
                                                             login.getIdCampanha(), int(login.getIdUsuario()), saida,
                                                             erro, isatty(STDERR_FILENO));
        }
    }
    Inicializacao::encerrarBanco();
    return resultado;
}
