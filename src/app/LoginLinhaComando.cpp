/*
 * Gives command-line tools a Qt application, the program's start-up steps and a login without a
 * window. The login reuses TLoginControle with no view and a command-line environment, and every
 * refusal is written to the error stream passed to Entrar.
 */
#include "app/LoginLinhaComando.h"

#include "app/Inicializacao.h"

#include "data/users/DaoRUsuarioCampanha.h"
#include "data/users/DaoUsuario.h"
#include "foundation/Funcoes.h"

#include <QLocale>

#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {
// The pointer to a pointer lets the lambda see the stream that Entrar stores later.
TAmbienteLogin AmbienteLinhaComando(QTextStream **erro)
{
    TAmbienteLogin ambiente = TAmbienteLogin::Padrao();
    // A forced password change cannot be done here, so it is always refused with a message.
    ambiente.RedefinirSenha = [erro](qint64) {
        if (*erro)
            **erro << "A senha deste usuário precisa ser redefinida: entre uma vez pelo programa.\n";
        return false;
    };
    return ambiente;
}
} // namespace

TFerramentaLinhaComando::TFerramentaLinhaComando(int &argc, char **argv)
    : saida(stdout), erro(stderr), App(argc, argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("Brisvane"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

TFerramentaLinhaComando::~TFerramentaLinhaComando() { Inicializacao::encerrarBanco(); }

bool TFerramentaLinhaComando::AbrirBanco()
{
    // The time zone is fixed before any date is handled, and the log is set up before the database
    // so that connection failures are logged.
    Inicializacao::fixarFusoHorarioLocal();
    Inicializacao::configurarLog();
    return Inicializacao::abrirBanco();
}

// The address of the Erro member is captured; Erro stays nullptr until Entrar sets it.
TLoginLinhaComando::TLoginLinhaComando() : Login(AmbienteLinhaComando(&Erro)) {}

qint64 TLoginLinhaComando::getIdUsuario() const { return Login.getDaoUsuario()->id_Usuario; }

QString TLoginLinhaComando::LerSenha(QTextStream &erro)
{
    const QByteArray ambiente = qgetenv("BRISVANE_SENHA");
    if (!ambiente.isEmpty())
        return QString::fromUtf8(ambiente);
    // With no environment password and no terminal the password is empty, and doAcessarSistema
    // refuses it.
    if (!isatty(STDIN_FILENO))
        return {};
    erro << "Senha: ";
    erro.flush();
    termios antes{};
    tcgetattr(STDIN_FILENO, &antes);
    termios sem = antes;
    // Echo is off only while the line is typed; the old settings are restored right after the
    // read, even when the read fails.
    sem.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &sem);
    char linha[512] = {};
    const bool lida = fgets(linha, sizeof linha, stdin) != nullptr;
    tcsetattr(STDIN_FILENO, TCSANOW, &antes);
    erro << '\n';
    erro.flush();
    // The trailing newline is dropped. A line of more than 511 bytes is cut at that length.
    return lida ? QString::fromUtf8(linha).chopped(QByteArray(linha).endsWith('\n') ? 1 : 0) : QString();
}

bool TLoginLinhaComando::Entrar(const QString &LoginInformado, qint64 idCampanhaInformada, QTextStream &erro)
{
    Erro = &erro;
    const QString conta = LoginInformado.isEmpty() ? TFuncoes::getUsuarioLogado() : LoginInformado;
    if (!Login.BuscarUsuario(conta)) {
        erro << "Usuário \"" << conta << "\" não encontrado.\n";
        return false;
    }
    Login.doCarregarCampanhasUsuario();
    idCampanha = idCampanhaInformada;
    TDaoRUsuarioCampanha *vinculos = Login.getDaoUsuarioCampanha();
    // A campaign of 0 takes the user's only link when there is exactly one.
    if (idCampanha == 0 && vinculos->RecordCount() == 1) {
        vinculos->First();
        idCampanha = vinculos->FieldByName(QStringLiteral("id_Campanha")).asInteger();
    }
    if (idCampanha == 0) {
        erro << "Informe a campanha (--campanha ID).\n";
        return false;
    }
    // The password is read only once the user and the campaign are resolved.
    if (Login.doAcessarSistema(idCampanha, LerSenha(erro)) != TResultadoAcesso::Acessou) {
        erro << "Acesso recusado.\n";
        return false;
    }
    return true;
}
