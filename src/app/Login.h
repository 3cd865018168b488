#pragma once

#include "data/users/DaoCampanhaBanco.h"
#include "data/users/DaoRUsuarioCampanha.h"
#include "data/users/DaoUsuario.h"
#include "data/users/DaoVersaoSistema.h"

#include <QString>

#include <functional>
#include <memory>

// The control the login window puts the focus on.
enum class TFocoLogin { Usuario, Campanha, Senha };

// What the login window shows; the controller tells it. Every method does
// nothing by default.
class TLoginVisao
{
public:
    virtual ~TLoginVisao() = default;
    virtual void ExibirUsuario(const QString & /*Nome*/) {}
    virtual void ExibirInfoChecaVersao(bool /*Exibir*/) {}
    // The user's campaign links were (re)loaded; idCampanha is the one to
    // pre-select, 0 for none.
    virtual void ExibirCampanhas(TDaoRUsuarioCampanha * /*Vinculos*/, qint64 /*idCampanha*/) {}
    virtual void ExibirPerfil(const QString & /*Texto*/) {}
    virtual void Focar(TFocoLogin /*Foco*/) {}
    virtual void LimparSenha() {}
};

// What the login needs from outside: the account the program runs under, the
// running version, and the dialogs and actions of the window layer. Tests
// replace them.
struct TAmbienteLogin
{
    std::function<QString()> UsuarioRede;
    QString Versao;
    // The forced password change of the user; true when it was confirmed.
    std::function<bool(qint64 idUsuario)> RedefinirSenha;
    // The update of the program to the offered version; true when installed.
    std::function<bool(const TRetVersaoValida &Versao)> AtualizarVersao;
    // Starts the program again and ends this one (after an update).
    std::function<void()> Reiniciar;

    // The operating system's account, this program's version, no dialogs.
    static TAmbienteLogin Padrao();
};

enum class TResultadoAcesso {
    Recusado, // a check failed: the window stays open
    Acessou,  // logged in: the window closes with OK
    Encerrar  // an update was installed: the window closes with cancel
};

// The login: finds the user, loads the user's campaigns, checks the password
// and the version, forces a password change when due, and switches every
// pooled connection to the chosen campaign's database account. After login it
// holds the current user and campaign for the whole run (objLogin).
class TLoginControle
{
public:
    explicit TLoginControle(TAmbienteLogin Ambiente = TAmbienteLogin::Padrao(), TLoginVisao *Visao = nullptr,
                            TDataModuleConexao *Conexao = nullptr);
    ~TLoginControle();
    TLoginControle(const TLoginControle &) = delete;
    TLoginControle &operator=(const TLoginControle &) = delete;

    void setVisao(TLoginVisao *Visao);

    // The window was activated: before login, the account's login is looked
    // up, else a login is asked for.
    void Ativar();
    // Exactly one user with that login: it becomes the current user.
    bool BuscarUsuario(const QString &LoginRede);
    // Asks for a login until one is found or the answer is empty, then loads
    // the current user's campaigns.
    void doTrocarUsuario();
    void doCarregarCampanhasUsuario();
    // A campaign was chosen in the list.
    void SelecionarCampanha(qint64 idCampanha);
    // "Acessar": the checks in order, stopping at the first refusal.
    TResultadoAcesso doAcessarSistema(qint64 idCampanha, const QString &Senha);

    TDaoUsuario *getDaoUsuario() const { return oDaoUsuario.get(); }
    TDaoRUsuarioCampanha *getDaoUsuarioCampanha() const { return oDaoUsuarioCampanha.get(); }
    TDaoCampanhaBanco *getDaoCampanhaBanco() const { return oDaoCampanhaBanco.get(); }
    bool isUsuarioCarregado() const;
    bool isUsuarioLogado() const { return UsuarioLogado; }
    bool isUsuarioOperador() const;
    bool isAplAdm() const { return !isUsuarioOperador(); }
    QString getVersao() const { return Ambiente.Versao; }
    static QString getHostName();
    // The program's local data folder, created when missing.
    static QString getDiretorioTemporario();

private:
    // Skipped for users without version control. Not up to date: the update
    // is offered and `AtualizacaoInstalada` tells whether it was installed.
    bool ChecarVersaoAtualValida(bool &AtualizacaoInstalada);
    TLoginVisao &visao();

    TAmbienteLogin Ambiente;
    TLoginVisao *Visao;
    std::unique_ptr<TDaoUsuario> oDaoUsuario;
    std::unique_ptr<TDaoRUsuarioCampanha> oDaoUsuarioCampanha;
    std::unique_ptr<TDaoCampanhaBanco> oDaoCampanhaBanco;
    bool UsuarioLogado = false;
};

// The login of the run, owned by the login window; nullptr before it exists.
extern TLoginControle *objLogin;

// The campaign and the user of the run's login; 0 before login.
qint64 getIdCampanhaLogada();
qint64 getIdUsuarioLogado();
