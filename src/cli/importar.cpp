// brisvane-importar: imports a lead file into a campaign from the command
// line (see app/ImportacaoLinhaComando.h for the arguments).

#include "app/ImportacaoLinhaComando.h"
#include "app/Inicializacao.h"
#include "app/Login.h"
#include "data/PoolDatabase.h"
#include "data/users/DaoRUsuarioCampanha.h"
#include "data/users/DaoUsuario.h"
#include "foundation/Funcoes.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTextStream>

#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {

// The password from BRISVANE_SENHA, else typed on the terminal without echo.
QString LerSenha(QTextStream &erro)
{
    const QByteArray ambiente = qgetenv("BRISVANE_SENHA");
    if (!ambiente.isEmpty())
        return QString::fromUtf8(ambiente);
    if (!isatty(STDIN_FILENO))
        return {};
    erro << "Senha: ";
    erro.flush();
    termios antes{};
    tcgetattr(STDIN_FILENO, &antes);
    termios sem = antes;
    sem.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &sem);
    char linha[512] = {};
    const bool lida = fgets(linha, sizeof linha, stdin) != nullptr;
    tcsetattr(STDIN_FILENO, TCSANOW, &antes);
    erro << '\n';
    erro.flush();
    return lida ? QString::fromUtf8(linha).chopped(QByteArray(linha).endsWith('\n') ? 1 : 0) : QString();
}

} // namespace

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
        TAmbienteLogin ambiente = TAmbienteLogin::Padrao();
        ambiente.RedefinirSenha = [&erro](qint64) {
            erro << "A senha deste usuário precisa ser redefinida: entre uma vez pelo programa.\n";
            return false;
        };
        TLoginControle login(ambiente);
        const QString conta = opcoes->Login.isEmpty() ? TFuncoes::getUsuarioLogado() : opcoes->Login;
        if (!login.BuscarUsuario(conta)) {
            erro << "Usuário \"" << conta << "\" não encontrado.\n";
        } else {
            login.doCarregarCampanhasUsuario();
            qint64 idCampanha = opcoes->idCampanha;
            TDaoRUsuarioCampanha *vinculos = login.getDaoUsuarioCampanha();
            if (idCampanha == 0 && vinculos->RecordCount() == 1) {
                vinculos->First();
                idCampanha = vinculos->FieldByName(QStringLiteral("id_Campanha")).asInteger();
            }
            if (idCampanha == 0) {
                erro << "Informe a campanha (--campanha ID).\n";
            } else if (login.doAcessarSistema(idCampanha, LerSenha(erro)) != TResultadoAcesso::Acessou) {
                erro << "Acesso recusado.\n";
            } else if (login.isUsuarioOperador()) {
                erro << "A importação de arquivos é permitida apenas a usuários administrativos.\n";
            } else {
                resultado = ImportacaoLinhaComando::Executar(*opcoes, objPoolDatabase->getConexaoDefault(), idCampanha,
                                                             int(login.getDaoUsuario()->id_Usuario), saida, erro,
                                                             isatty(STDERR_FILENO));
            }
        }
    }
    Inicializacao::encerrarBanco();
    return resultado;
}
