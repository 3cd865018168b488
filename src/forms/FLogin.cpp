/*
 * A login dialog showing the user, that user's campaigns and a password field. Every decision
 * belongs to TLoginControle, which drives the dialog back through the view methods below. Password
 * reset, version update and restart may be left out of the environment passed in; the constructor
 * supplies defaults for them before building the controller. While the dialog is shown it polls
 * the Caps Lock light every 500 ms, and it activates the controller once the window is on screen.
 * Acessar ends the dialog accepted or rejected, as the controller answers.
 */
#include "forms/FLogin.h"

#include "app/AcaoProtegida.h"
#include "data/DataSetModel.h"
#include "forms/ComboLookup.h"
#include "forms/FPrincipalOperacional.h"
#include "forms/FRedefinirSenha.h"
#include "foundation/Funcoes.h"
#include "foundation/Prompter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

// Set by the constructor; the destructor clears it only when it still points at that instance.
TFLogin *objFLogin = nullptr;

TFLogin::TFLogin(QWidget *parent, TAmbienteLogin Ambiente)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Login"));
    // The default reset opens the password dialog for the user and reports whether it was
    // accepted.
    if (!Ambiente.RedefinirSenha)
        Ambiente.RedefinirSenha = [this](qint64 idUsuario) {
            TFRedefinirSenha dialogo(this);
            return dialogo.AbrirLancamento(idUsuario, false) == QDialog::Accepted;
        };
    if (!Ambiente.AtualizarVersao)
        Ambiente.AtualizarVersao = [this](const TRetVersaoValida &versao) {
            // Until the update window exists the user is only told which
            // version this workstation needs.
            objPrompter().Erro(QStringLiteral("Versão Atual: ") + getVersao() + QStringLiteral("\r\rVersão Disponível: ")
                                   + versao.verNumero,
                               QStringLiteral("Atualizar Versão"));
            // The default always reports that no update was made.
            return false;
        };
    if (!Ambiente.Reiniciar)
        Ambiente.Reiniciar = [] {
            // The default restart launches a fresh copy of this executable, with no arguments, and
            // quits this one.
            QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
            QCoreApplication::quit();
        };
    // The controller receives the environment only after the defaults are filled, with this dialog
    // as its view.
    Controle = std::make_unique<TLoginControle>(std::move(Ambiente), static_cast<TLoginVisao *>(this));
    objFLogin = this;

    edtUsuario = new QLineEdit(this);
    // The user box is read-only; the user changes only through Trocar or F2.
    edtUsuario->setReadOnly(true);
    edtSenha = new QLineEdit(this);
    edtSenha->setEchoMode(QLineEdit::Password);
    cmbCampanha = new QComboBox(this);
    CampanhaLookup = new TComboLookupDAO(cmbCampanha, Controle->getDaoUsuarioCampanha(), QStringLiteral("CAMP_DESC"),
                                         QStringLiteral("ID_CAMPANHA"));
    // activated fires only on a user's choice, so selecting a campaign from ExibirCampanhas does
    // not call back into the controller.
    connect(cmbCampanha, &QComboBox::activated, this, [this] {
        Proteger([this] { Controle->SelecionarCampanha(CampanhaLookup->getKeyValueDBLookupComboBox().toLongLong()); });
    });

    btnTrocarUsuario = new QPushButton(QStringLiteral("Trocar (F2)"), this);
    // Only Acessar is the default button, so Enter logs in and does not swap the user or cancel.
    btnTrocarUsuario->setAutoDefault(false);
    connect(btnTrocarUsuario, &QPushButton::clicked, this, [this] { Proteger([this] { doTrocarUsuario(); }); });
    // F2 works anywhere in the dialog, not only on the button.
    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(f2, &QShortcut::activated, this, [this] { Proteger([this] { doTrocarUsuario(); }); });

    auto *linhaUsuario = new QHBoxLayout;
    linhaUsuario->addWidget(edtUsuario, 1);
    linhaUsuario->addWidget(btnTrocarUsuario);
    auto *formulario = new QFormLayout;
    formulario->addRow(QStringLiteral("Usuário"), linhaUsuario);
    formulario->addRow(QStringLiteral("Campanha"), cmbCampanha);
    formulario->addRow(QStringLiteral("Senha"), edtSenha);

    lblCapsLock = new QLabel(QStringLiteral("CapsLock"), this);
    lblCapsLock->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lblCapsLock->hide();
    lblInfoChecaVersao = new QLabel(QStringLiteral("* Atenção: Este usuário não checa atualização de versão."), this);
    lblInfoChecaVersao->hide();

    btnAcessar = new QPushButton(QStringLiteral("Acessar"), this);
    btnAcessar->setDefault(true);
    connect(btnAcessar, &QPushButton::clicked, this, [this] { Proteger([this] { doAcessarSistema(); }); });
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setAutoDefault(false);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(lblCapsLock);
    botoes->addStretch();
    botoes->addWidget(btnAcessar);
    botoes->addWidget(btnCancelar);

    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);
    StatusBar->addWidget(new QLabel(QStringLiteral("Versão: ") + getVersao(), StatusBar));
    StatusBar->addWidget(new QLabel(QStringLiteral("Host: ") + TFuncoes::getUsuarioLogado(), StatusBar));
    lblPerfil = new QLabel(QStringLiteral("Perfil:"), StatusBar);
    StatusBar->addWidget(lblPerfil, 1);

    auto *principal = new QVBoxLayout(this);
    principal->addLayout(formulario);
    principal->addWidget(lblInfoChecaVersao);
    principal->addLayout(botoes);
    principal->addWidget(StatusBar);
    setMinimumWidth(460);

    tmrCapsLock = new QTimer(this);
    // The Caps Lock light is checked every 500 ms.
    tmrCapsLock->setInterval(500);
    connect(tmrCapsLock, &QTimer::timeout, this, &TFLogin::AtualizarCapsLock);
}

TFLogin::~TFLogin()
{
    if (objFLogin == this)
        objFLogin = nullptr;
}

// The application counts as operating while the main operational form exists.
bool TFLogin::isAplEmOperacao() const { return objFOperacional != nullptr; }

void TFLogin::Proteger(const std::function<void()> &acao) { ExecutarProtegido(windowTitle(), acao); }

void TFLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    tmrCapsLock->start();
    // Updated at once, so the label is right before the first timer tick.
    AtualizarCapsLock();
    // Activation: after the window is on screen, so that the input box of an
    // unknown account opens over it.
    QTimer::singleShot(0, this, [this] {
        // Queued with a zero delay, so it runs after the window is shown. The dialog may have been
        // closed in the meantime, so it is checked again.
        if (isVisible())
            Proteger([this] { Controle->Ativar(); });
    });
}

void TFLogin::hideEvent(QHideEvent *event)
{
    // Polling stops while the dialog is hidden.
    tmrCapsLock->stop();
    QDialog::hideEvent(event);
}

void TFLogin::doAcessarSistema()
{
    const qint64 idCampanha = CampanhaLookup->getKeyValueDBLookupComboBox().toLongLong();
    // A refused access keeps the dialog open for another try.
    switch (Controle->doAcessarSistema(idCampanha, edtSenha->text())) {
    case TResultadoAcesso::Acessou:
        accept();
        break;
    case TResultadoAcesso::Encerrar:
        reject();
        break;
    case TResultadoAcesso::Recusado:
        break;
    }
}

void TFLogin::doTrocarUsuario() { Controle->doTrocarUsuario(); }

// The name is always shown in upper case.
void TFLogin::ExibirUsuario(const QString &Nome) { edtUsuario->setText(Nome.toUpper()); }

void TFLogin::ExibirInfoChecaVersao(bool Exibir) { lblInfoChecaVersao->setVisible(Exibir); }

void TFLogin::ExibirCampanhas(TDaoRUsuarioCampanha *Vinculos, qint64 idCampanha)
{
    // The columns exist only once the links were read.
    cmbCampanha->setModelColumn(qMax(0, Vinculos->getModel()->getColunaModelo(QStringLiteral("CAMP_DESC"))));
    // A campaign key of 0 or less leaves no campaign selected.
    if (idCampanha > 0)
        CampanhaLookup->setKeyValueDBLookupComboBox(idCampanha);
    else
        cmbCampanha->setCurrentIndex(-1);
}

void TFLogin::ExibirPerfil(const QString &Texto) { lblPerfil->setText(Texto); }

void TFLogin::Focar(TFocoLogin Foco)
{
    switch (Foco) {
    case TFocoLogin::Usuario:
        edtUsuario->setFocus();
        // The whole name is selected, so typing replaces it.
        edtUsuario->selectAll();
        break;
    case TFocoLogin::Campanha:
        cmbCampanha->setFocus();
        break;
    case TFocoLogin::Senha:
        edtSenha->setFocus();
        break;
    }
}

void TFLogin::LimparSenha() { edtSenha->clear(); }

void TFLogin::AtualizarCapsLock() { lblCapsLock->setVisible(isCapsLockLigado()); }

// The keyboard's Caps Lock light, as the kernel exposes it; off when the
// system has no such light.
bool TFLogin::isCapsLockLigado()
{
    const QDir leds(QStringLiteral("/sys/class/leds"));
    for (const QString &led : leds.entryList({QStringLiteral("*capslock*")}, QDir::Dirs | QDir::System)) {
        QFile brilho(leds.filePath(led + QStringLiteral("/brightness")));
        // For example, a brightness of "1" means the light is on. An entry whose file cannot be
        // opened counts as off, and the search moves on.
        if (brilho.open(QIODevice::ReadOnly) && brilho.readAll().trimmed() != "0")
            return true;
    }
    return false;
}
