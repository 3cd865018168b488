#pragma once

#include "app/Login.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTimer;
class TComboLookupDAO;

// The login window. It lives for the whole run and is the one holder of the
// current user and campaign (through its TLoginControle, also published as
// objLogin for the layers below the windows).
class TFLogin : public QDialog, private TLoginVisao
{
    Q_OBJECT

public:
    // Dialogs left empty in `Ambiente` are the window's own.
    explicit TFLogin(QWidget *parent = nullptr, TAmbienteLogin Ambiente = TAmbienteLogin::Padrao());
    ~TFLogin() override;

    TLoginControle *getControle() const { return Controle.get(); }
    TDaoUsuario *getDaoUsuario() const { return Controle->getDaoUsuario(); }
    TDaoRUsuarioCampanha *getDaoUsuarioCampanha() const { return Controle->getDaoUsuarioCampanha(); }
    TDaoCampanhaBanco *getDaoCampanhaBanco() const { return Controle->getDaoCampanhaBanco(); }
    bool isUsuarioLogado() const { return Controle->isUsuarioLogado(); }
    bool isUsuarioOperador() const { return Controle->isUsuarioOperador(); }
    bool isAplAdm() const { return Controle->isAplAdm(); }
    // The operator main window exists.
    bool isAplEmOperacao() const;
    QString getVersao() const { return Controle->getVersao(); }
    QString getHostName() const { return TLoginControle::getHostName(); }
    QString getDiretorioTemporario() const { return TLoginControle::getDiretorioTemporario(); }

    // "Acessar" and the change of user (F2, the button).
    void doAcessarSistema();
    void doTrocarUsuario();

    QLineEdit *edtUsuario;
    QLineEdit *edtSenha;
    QComboBox *cmbCampanha;
    QPushButton *btnTrocarUsuario;
    QPushButton *btnAcessar;
    QPushButton *btnCancelar;
    QLabel *lblCapsLock;
    QLabel *lblInfoChecaVersao;
    QStatusBar *StatusBar;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // TLoginVisao
    void ExibirUsuario(const QString &Nome) override;
    void ExibirInfoChecaVersao(bool Exibir) override;
    void ExibirCampanhas(TDaoRUsuarioCampanha *Vinculos, qint64 idCampanha) override;
    void ExibirPerfil(const QString &Texto) override;
    void Focar(TFocoLogin Foco) override;
    void LimparSenha() override;

    // Every slot runs through here: a failure is shown, the window stays.
    void Proteger(const std::function<void()> &acao);
    void AtualizarCapsLock();
    static bool isCapsLockLigado();

    std::unique_ptr<TLoginControle> Controle;
    TComboLookupDAO *CampanhaLookup = nullptr;
    QLabel *lblPerfil = nullptr;
    QTimer *tmrCapsLock = nullptr;
};

// The login window of the run; nullptr before start-up creates it.
extern TFLogin *objFLogin;
