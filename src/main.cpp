#include "app/Inicializacao.h"
#include "forms/FLogin.h"
#include "forms/PrompterQt.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brisvane"));
    QApplication::setApplicationVersion(QStringLiteral(BRISVANE_VERSION));

    // "--verificar-conexao" only opens the database connections and answers
    // through the exit status (0 connected), with messages on standard error.
    const bool somenteVerificar = QApplication::arguments().contains(QStringLiteral("--verificar-conexao"));
    TPrompterQt prompter;
    if (!somenteVerificar)
        setPrompter(&prompter);

    Inicializacao::configurarLog();
    if (!Inicializacao::abrirBanco()) {
        Inicializacao::encerrarBanco();
        return 1;
    }

    if (somenteVerificar) {
        Inicializacao::encerrarBanco();
        return 0;
    }

    int resultado = 0;
    {
        TFLogin login;
        login.exec();
    }
    Inicializacao::encerrarBanco();
    setPrompter(nullptr);
    return resultado;
}
