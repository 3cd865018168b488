/*
 * Drives the login window. The controller holds three DAOs on one connection: the user, the user's
 * campaign links and the campaign's database account. It reaches the window only through
 * TLoginVisao. Ativar or doTrocarUsuario find the user, doCarregarCampanhasUsuario loads and
 * pre-selects campaigns, and doAcessarSistema runs the checks before switching the pool to the
 * campaign's account. The most recently constructed controller is published in objLogin, which the
 * free functions read.
 */
#include "app/Login.h"

#include "data/ErroBanco.h"
#include "data/PoolDatabase.h"
#include "foundation/Funcoes.h"
#include "foundation/Prompter.h"

#include <QDir>
#include <QStandardPaths>

// Set by each constructor; cleared only by the destructor of that same instance.
TLoginControle *objLogin = nullptr;

namespace {
const QString CaptionLogin = QStringLiteral("Login");
const QString CaptionUsuario = QStringLiteral("Usuário");
} // namespace

TAmbienteLogin TAmbienteLogin::Padrao()
{
    TAmbienteLogin ambiente;
    ambiente.UsuarioRede = [] { return TFuncoes::getUsuarioLogado(); };
    ambiente.Versao = TFuncoes::getVersaoExe();
    return ambiente;
}

TLoginControle::TLoginControle(TAmbienteLogin pAmbiente, TLoginVisao *pVisao, TDataModuleConexao *Conexao)
    : Ambiente(std::move(pAmbiente)),
      Visao(pVisao),
      oDaoUsuario(std::make_unique<TDaoUsuario>(Conexao)),
      oDaoUsuarioCampanha(std::make_unique<TDaoRUsuarioCampanha>(Conexao)),
      oDaoCampanhaBanco(std::make_unique<TDaoCampanhaBanco>(Conexao))
{
    objLogin = this;
}

TLoginControle::~TLoginControle()
{
    // This guard keeps the destruction of an older controller from clearing a newer one's
    // registration.
    if (objLogin == this)
        objLogin = nullptr;
}

void TLoginControle::setVisao(TLoginVisao *pVisao) { Visao = pVisao; }

TLoginVisao &TLoginControle::visao()
{
    // A static view whose methods do nothing, so the controller also works without a window.
    static TLoginVisao nenhuma;
    return Visao ? *Visao : nenhuma;
}

bool TLoginControle::isUsuarioCarregado() const
{
    // A user counts as loaded only when the DAO is open on exactly one row.
    return oDaoUsuario->isAberto() && oDaoUsuario->RecordCount() == 1;
}

bool TLoginControle::isUsuarioOperador() const
{
    // per_Operador is read from the current campaign link row; the result is false before login.
    return UsuarioLogado && oDaoUsuarioCampanha->per_Operador;
}

void TLoginControle::Ativar()
{
    if (UsuarioLogado)
        return;
    // Without an account provider the account is empty, and a login is asked for instead.
    const QString conta = Ambiente.UsuarioRede ? Ambiente.UsuarioRede() : QString();
    if (!conta.isEmpty() && BuscarUsuario(conta))
        doCarregarCampanhasUsuario();
    else
        doTrocarUsuario();
}

bool TLoginControle::BuscarUsuario(const QString &LoginRede)
{
    // Looked up apart, so that a login not found leaves the current user alone.
    TDaoUsuario busca(oDaoUsuario->getDataModuleConexao());
    // The search runs on a separate DAO: zero matches and several matches both fail without
    // touching oDaoUsuario.
    if (LoginRede.isEmpty() || busca.Selecionar(0, LoginRede) != 1)
        return false;
    // The main DAO is reloaded by id so that it holds only this user.
    oDaoUsuario->Selecionar(busca.id_Usuario);
    visao().ExibirUsuario(oDaoUsuario->usu_Nome);
    return true;
}

void TLoginControle::doTrocarUsuario()
{
    for (;;) {
        QString login;
        // Cancelling or giving a blank answer ends the loop and keeps the current user. The load
        // below then returns at once when no user is loaded.
        if (!objPrompter().Entrada(CaptionUsuario, QStringLiteral("Login"), login) || login.trimmed().isEmpty())
            break;
        if (BuscarUsuario(login.trimmed()))
            break;
        objPrompter().Informacao(QStringLiteral("Usuário não localizado."), CaptionUsuario);
    }
    doCarregarCampanhasUsuario();
}

void TLoginControle::doCarregarCampanhasUsuario()
{
    if (!isUsuarioCarregado())
        return;
    visao().ExibirInfoChecaVersao(!oDaoUsuario->usu_AtualizaVersao);
    const int qtde = oDaoUsuarioCampanha->Selecionar(oDaoUsuario->id_Usuario, 0);
    // A campaign is pre-selected only when the user has exactly one link; otherwise 0 is passed.
    visao().ExibirCampanhas(oDaoUsuarioCampanha.get(), qtde == 1 ? oDaoUsuarioCampanha->id_Campanha : 0);
    if (qtde == 1) {
        SelecionarCampanha(oDaoUsuarioCampanha->id_Campanha);
        visao().Focar(TFocoLogin::Senha);
    } else if (qtde > 1) {
        visao().Focar(TFocoLogin::Campanha);
    } else {
        objPrompter().Aviso(QStringLiteral("Nenhuma campanha associada para este usuário. Verifique."),
                            QStringLiteral("Usuário Sem Campanha"));
        visao().Focar(TFocoLogin::Usuario);
    }
}

void TLoginControle::SelecionarCampanha(qint64 idCampanha)
{
    // Locate moves the links' current row onto this campaign. Later reads of id_Campanha and
    // per_Operador use that row.
    if (idCampanha > 0 && oDaoUsuarioCampanha->Locate(QStringLiteral("id_Campanha"), idCampanha))
        visao().ExibirPerfil(QStringLiteral("Perfil: ") + oDaoUsuarioCampanha->Per_Desc);
}

TResultadoAcesso TLoginControle::doAcessarSistema(qint64 idCampanha, const QString &Senha)
{
    if (!isUsuarioCarregado()) {
        objPrompter().Informacao(QStringLiteral("Selecione o usuário."), CaptionLogin);
        doTrocarUsuario();
        return TResultadoAcesso::Recusado;
    }
    // This Locate also makes the chosen campaign current for the version check and for
    // getIdCampanhaLogada.
    if (idCampanha <= 0 || !oDaoUsuarioCampanha->isAberto()
        || !oDaoUsuarioCampanha->Locate(QStringLiteral("id_Campanha"), idCampanha)) {
        objPrompter().Informacao(QStringLiteral("Selecione a campanha."), CaptionLogin);
        visao().Focar(TFocoLogin::Campanha);
        return TResultadoAcesso::Recusado;
    }
    if (Senha.isEmpty() || !oDaoUsuario->isSenhaValida(Senha)) {
        objPrompter().Informacao(QStringLiteral("Senha inválida."), CaptionLogin);
        visao().Focar(TFocoLogin::Senha);
        return TResultadoAcesso::Recusado;
    }
    if (oDaoUsuario->usu_RedefinirSenha) {
        const qint64 idUsuario = oDaoUsuario->id_Usuario;
        // With no handler, or an unconfirmed change, access is refused. After a confirmed change
        // the user is reloaded, so the DAO holds the user as stored after the change.
        if (!Ambiente.RedefinirSenha || !Ambiente.RedefinirSenha(idUsuario))
            return TResultadoAcesso::Recusado;
        oDaoUsuario->Selecionar(idUsuario);
    }
    bool atualizacaoInstalada = false;
    // An installed update restarts the program and closes the window with Encerrar; an update not
    // installed only refuses.
    if (!ChecarVersaoAtualValida(atualizacaoInstalada)) {
        if (!atualizacaoInstalada)
            return TResultadoAcesso::Recusado;
        if (Ambiente.Reiniciar)
            Ambiente.Reiniciar();
        return TResultadoAcesso::Encerrar;
    }
    if (oDaoCampanhaBanco->Selecionar(0, idCampanha) == 0) {
        objPrompter().Erro(QStringLiteral("Verifique os dados de conexão com o banco (login banco) para esta campanha."),
                           CaptionLogin);
        return TResultadoAcesso::Recusado;
    }
    const TDaoCampanhaBanco &banco = *oDaoCampanhaBanco;
    // A missing pool counts as a failure. UsuarioLogado stays false, so Ativar keeps trying.
    UsuarioLogado = objPoolDatabase
        && objPoolDatabase->ReconectarConexoes(banco.ban_DataBase, banco.ban_Usuario, banco.ban_Senha,
                                               banco.ban_SchemaComum, banco.ban_SchemaDominio, banco.ban_SchemaCamp);
    if (!UsuarioLogado)
        return TResultadoAcesso::Recusado;
    visao().LimparSenha();
    return TResultadoAcesso::Acessou;
}

bool TLoginControle::ChecarVersaoAtualValida(bool &AtualizacaoInstalada)
{
    AtualizacaoInstalada = false;
    if (!oDaoUsuario->usu_AtualizaVersao)
        return true;
    TDaoVersaoSistema versoes(oDaoUsuario->getDataModuleConexao());
    // The last argument is true for non-operators.
    const TRetVersaoValida ret = versoes.isVersaoValida(Ambiente.Versao, oDaoUsuarioCampanha->id_Campanha,
                                                        !oDaoUsuarioCampanha->per_Operador);
    if (ret.VersaoAtualizada)
        return true;
    // The result is false when there is no update handler.
    AtualizacaoInstalada = Ambiente.AtualizarVersao && Ambiente.AtualizarVersao(ret);
    return false;
}

QString TLoginControle::getHostName() { return TFuncoes::getNomeComputador(); }

QString TLoginControle::getDiretorioTemporario()
{
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // Creates the folder and its parents when missing; a folder that already exists is kept.
    QDir().mkpath(pasta);
    return pasta;
}

qint64 getIdCampanhaLogada()
{
    // The result is 0 while no controller exists.
    return objLogin && objLogin->getDaoUsuarioCampanha() ? objLogin->getDaoUsuarioCampanha()->id_Campanha : 0;
}

qint64 getIdUsuarioLogado()
{
    return objLogin && objLogin->getDaoUsuario() ? objLogin->getDaoUsuario()->id_Usuario : 0;
}
