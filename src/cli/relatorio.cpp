// brisvane-relatorio: exports a stored report to CSV or xlsx from the
// command line (see app/RelatorioLinhaComando.h for the arguments).

#include "app/Inicializacao.h"
#include "app/LoginLinhaComando.h"
#include "app/RelatorioLinhaComando.h"
#include "data/PoolDatabase.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Brisvane"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QTextStream saida(stdout);
    QTextStream erro(stderr);

    QString motivo;
    const auto opcoes = RelatorioLinhaComando::LerArgumentos(QCoreApplication::arguments(), motivo);
    if (!opcoes) {
        erro << motivo << "\nUso: brisvane-relatorio [--login LOGIN] [--campanha ID] --relatorio ID "
                          "[--filtro TAG=VALOR ...] (--csv ARQUIVO [--utf8] | --xlsx ARQUIVO)\n";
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
            TContextoRelatorio contexto;
            contexto.idCampanha = login.getIdCampanha();
            contexto.idUsuario = login.getIdUsuario();
            contexto.AplicacaoOperador = login.isOperador();
            resultado = RelatorioLinhaComando::Executar(*opcoes, objPoolDatabase->getConexaoDefault(), contexto, saida, erro);
        }
    }
    Inicializacao::encerrarBanco();
    return resultado;
}
