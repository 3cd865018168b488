/*
 * Edits an attendance status: an upper-case description, its kind, and the two flags for
 * prioritising the phone and restarting attempts. Cadastro sits between the controls and the
 * stored row Status. Exibir writes Cadastro into the controls and LerCampos reads them back.
 * Carregar fills Cadastro from the row, and doConfirmar applies Cadastro to Status and saves it.
 * The kind combo is editable, and read, only while Cadastro allows it.
 */
#include "forms/FLancamentoStatusAtendimento.h"

#include "forms/CampoTela.h"
#include "forms/ComboLookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

TFLancamentoStatusAtendimento::TFLancamentoStatusAtendimento(QWidget *owner)
    : TFLancamentoCadastro(owner, QStringLiteral("Status Atendimento"))
{
    edtDescricao = new QLineEdit(pnlDados);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    TCampoTela::setMaiusculas(edtDescricao);
    cmbTipoStatusAtendimento = new QComboBox(pnlDados);
    cmbTipoStatusAtendimento->setObjectName(QStringLiteral("cmbTipoStatusAtendimento"));
    RegCarregarComboBox<TRegTipoStatusAtendimento>(cmbTipoStatusAtendimento);
    chkPriorizarTelefone = new QCheckBox(QStringLiteral("Priorizar Telefone"), pnlDados);
    chkReiniciarTentativas = new QCheckBox(QStringLiteral("Reiniciar Tentativas"), pnlDados);
    Campos->addRow(QStringLiteral("Descrição"), edtDescricao);
    Campos->addRow(QStringLiteral("Tipo Status Atendimento"), cmbTipoStatusAtendimento);
    Campos->addRow(QString(), chkPriorizarTelefone);
    Campos->addRow(QString(), chkReiniciarTentativas);
}

int TFLancamentoStatusAtendimento::AbrirLancamento(qint64 idStatusAtendimento)
{
    // Cadastro and the key are reset and shown before loading, so key 0 opens a new status with
    // Cadastro's defaults.
    Cadastro = TCadastroStatusAtendimento();
    Status.id_StatusAtendimento = 0;
    Exibir();
    // Carregar is handed to the base's Abrir as the loader for the given key.
    return Abrir(idStatusAtendimento, [this](qint64 id) { return Carregar(id); });
}

bool TFLancamentoStatusAtendimento::Carregar(qint64 idStatusAtendimento)
{
    // No row found returns false and leaves Cadastro and the controls as the reset left them.
    if (Status.Selecionar(QString::number(idStatusAtendimento), boNenhum, TRegAtivo::atNenhum) == 0)
        return false;
    Cadastro.Carregar(Status);
    Exibir();
    return true;
}

void TFLancamentoStatusAtendimento::LerCampos()
{
    Cadastro.Ativo = getAtivo();
    Cadastro.Descricao = edtDescricao->text();
    // When the kind is locked, Cadastro keeps the kind it was loaded with, whatever the combo
    // shows.
    if (Cadastro.isTipoHabilitado())
        Cadastro.Tipo = ComboBoxToReg<TRegTipoStatusAtendimento>(cmbTipoStatusAtendimento);
    Cadastro.PriorizarTelefone = chkPriorizarTelefone->isChecked();
    Cadastro.ReiniciarTentativas = chkReiniciarTentativas->isChecked();
}

void TFLancamentoStatusAtendimento::Exibir()
{
    setAtivo(Cadastro.Ativo);
    edtDescricao->setText(Cadastro.Descricao);
    RegSelecionarComboBox(cmbTipoStatusAtendimento, Cadastro.Tipo);
    cmbTipoStatusAtendimento->setEnabled(Cadastro.isTipoHabilitado());
    chkPriorizarTelefone->setChecked(Cadastro.PriorizarTelefone);
    chkReiniciarTentativas->setChecked(Cadastro.ReiniciarTentativas);
}

bool TFLancamentoStatusAtendimento::ValidarPreenchimentoCampos()
{
    LerCampos();
    // Each caption pairs what Cadastro.Validar reports with the control that should receive focus.
    return ExibirObrigatorio(Cadastro.Validar(), {{QStringLiteral("Ativo"), cmbAtivo},
                                                  {QStringLiteral("Descrição"), edtDescricao},
                                                  {QStringLiteral("Tipo Status Atendimento"), cmbTipoStatusAtendimento}});
}

bool TFLancamentoStatusAtendimento::doConfirmar()
{
    // Reads the controls again, so saving does not depend on validation having read them.
    LerCampos();
    Cadastro.Aplicar(Status);
    return Status.Salvar();
}
