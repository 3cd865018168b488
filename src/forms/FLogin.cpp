#include "forms/FLogin.h"

#include "foundation/Funcoes.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

TFLogin::TFLogin(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowTitleHint)
    , Versao(TFuncoes::getVersaoExe())
{
    setWindowTitle(QStringLiteral("Login"));

    auto *edtUsuario = new QLineEdit(this);
    edtUsuario->setReadOnly(true);
    auto *edtSenha = new QLineEdit(this);
    edtSenha->setEchoMode(QLineEdit::Password);
    auto *cmbCampanha = new QComboBox(this);

    auto *formulario = new QFormLayout;
    formulario->addRow(QStringLiteral("Usuário"), edtUsuario);
    formulario->addRow(QStringLiteral("Campanha"), cmbCampanha);
    formulario->addRow(QStringLiteral("Senha"), edtSenha);

    auto *btnAcessar = new QPushButton(QStringLiteral("Acessar"), this);
    btnAcessar->setDefault(true);
    auto *btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnAcessar);
    botoes->addWidget(btnCancelar);

    stbStatus = new QStatusBar(this);
    stbStatus->setSizeGripEnabled(false);
    stbStatus->addWidget(new QLabel(QStringLiteral("Versão: ") + Versao, stbStatus));
    stbStatus->addWidget(new QLabel(QStringLiteral("Host: ") + TFuncoes::getUsuarioLogado(), stbStatus));
    stbStatus->addWidget(new QLabel(QStringLiteral("Perfil:"), stbStatus), 1);

    auto *principal = new QVBoxLayout(this);
    principal->addLayout(formulario);
    principal->addLayout(botoes);
    principal->addWidget(stbStatus);
    setMinimumWidth(420);
}
