#include "app/Inicializacao.h"
#include "forms/Aplicacao.h"
#include "forms/FAdministrativo.h"
#include "forms/FLogin.h"
#include "forms/FPrincipalOperacional.h"
#include "forms/PrompterQt.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

int main(int argc, char **argv)
{
    TAplicacao app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brisvane"));
    QApplication::setApplicationVersion(QStringLiteral(BRISVANE_VERSION));

    // The toolkit's own texts (standard buttons, input boxes) in Portuguese.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QTranslator traducaoQt;
    if (traducaoQt.load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traducaoQt);

    // "--verificar-conexao" only opens the database connections and answers
    // through the exit status (0 connected), with messages on standard error.
    const bool somenteVerificar = QApplication::arguments().contains(QStringLiteral("--verificar-conexao"));
    TPrompterQt prompter;
    if (!somenteVerificar)
        setPrompter(&prompter);

    Inicializacao::fixarFusoHorarioLocal();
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
        // The login window outlives the main window: it holds the current
        // user and campaign for the whole run (and the logout shows it again).
        TFLogin login;
        if (login.exec() == QDialog::Accepted && login.isUsuarioLogado()) {
            std::unique_ptr<QMainWindow> principal;
            if (login.isUsuarioOperador())
                principal = std::make_unique<TFPrincipalOperacional>();
            else
                principal = std::make_unique<TFAdministrativo>();
            principal->showMaximized();
            resultado = app.exec();
        }
    }
    Inicializacao::encerrarBanco();
    setPrompter(nullptr);
    return resultado;
}
