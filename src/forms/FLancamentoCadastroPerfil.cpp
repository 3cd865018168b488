/*
 * Edits an access profile: its upper-cased description, its active state, one of two modules
 * chosen through exclusive radio buttons, and two password-permission flags. Carregar fills the
 * widgets from the TDaoPerfil record, validation requires a description and a module, and
 * doConfirmar writes the widgets back and saves.
 */
#include "forms/FLancamentoCadastroPerfil.h"

#include "forms/CampoTela.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

TFLancamentoCadastroPerfil::TFLancamentoCadastroPerfil(QWidget *owner)
    : TFLancamentoCadastro(owner, QStringLiteral("Cadastro de Perfil"))
{
    edtDescricao = new QLineEdit(pnlDados);
    edtDescricao->setMaxLength(100);
    // Descriptions are entered in capitals.
    TCampoTela::setMaiusculas(edtDescricao);
    rdbModuloOperador = new QRadioButton(QStringLiteral("Acesso ao Módulo Operacional"), pnlDados);
    rdbModuloAdm = new QRadioButton(QStringLiteral("Acesso ao Módulo Administrativo"), pnlDados);
    // Neither module is chosen in a new profile.
    auto *modulos = new QButtonGroup(this);
    modulos->addButton(rdbModuloOperador);
    modulos->addButton(rdbModuloAdm);
    chkSenhaSupervisor = new QCheckBox(QStringLiteral("Senha com Permissão de Supervisor"), pnlDados);
    chkSenhaAuditor = new QCheckBox(QStringLiteral("Senha com Permissão de Auditor"), pnlDados);
    Campos->addRow(QStringLiteral("Descrição"), edtDescricao);
    Campos->addRow(QString(), rdbModuloOperador);
    Campos->addRow(QString(), rdbModuloAdm);
    Campos->addRow(QString(), chkSenhaSupervisor);
    Campos->addRow(QString(), chkSenhaAuditor);
}

int TFLancamentoCadastroPerfil::AbrirLancamento(qint64 idPerfil)
{
    // Clears the id so that a new profile does not keep the id of one loaded or saved earlier,
    // which getIdPerfil would report.
    Perfil.id_Perfil = 0;
    return Abrir(idPerfil, [this](qint64 id) { return Carregar(id); });
}

bool TFLancamentoCadastroPerfil::Carregar(qint64 idPerfil)
{
    if (Perfil.Selecionar(idPerfil) == 0)
        return false;
    edtDescricao->setText(Perfil.per_Desc);
    setAtivo(Perfil.id_Ativo);
    (Perfil.per_Operador ? rdbModuloOperador : rdbModuloAdm)->setChecked(true);
    chkSenhaSupervisor->setChecked(Perfil.per_SenhaSupervisor);
    chkSenhaAuditor->setChecked(Perfil.per_SenhaAuditor);
    return true;
}

bool TFLancamentoCadastroPerfil::ValidarPreenchimentoCampos()
{
    return ValidarObrigatorios({{QStringLiteral("Ativo"), getAtivo() != TRegAtivo::atNenhum, cmbAtivo},
                                {QStringLiteral("Descrição"), !edtDescricao->text().trimmed().isEmpty(), edtDescricao},
                                {QStringLiteral("Módulo"), rdbModuloOperador->isChecked() || rdbModuloAdm->isChecked(),
                                 rdbModuloAdm}});
}

bool TFLancamentoCadastroPerfil::doConfirmar()
{
    Perfil.per_Desc = edtDescricao->text().trimmed();
    Perfil.id_Ativo = getAtivo();
    // Only a single flag is stored, so administration is recorded simply as per_Operador being
    // false.
    Perfil.per_Operador = rdbModuloOperador->isChecked();
    Perfil.per_SenhaSupervisor = chkSenhaSupervisor->isChecked();
    Perfil.per_SenhaAuditor = chkSenhaAuditor->isChecked();
    return Perfil.Salvar();
}
