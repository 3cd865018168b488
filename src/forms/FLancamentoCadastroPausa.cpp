/*
 * Edits a pause and its rules. The dialog builds its own code, active and layout widgets on top of
 * TFLancamento. The rule state lives in a TCadastroPausa named Cadastro. Three check boxes
 * (maximum time, operator may unpause, may unpause late) change Cadastro through its setters, and
 * Exibir then redraws them from Cadastro, so the rules decide what is ticked and what is enabled.
 * Preparar loads a pause into Cadastro and the widgets. ValidarPreenchimentoCampos copies the
 * remaining widgets in through LerCampos before Cadastro validates, and doConfirmar applies
 * Cadastro to the TDaoPausa and saves.
 */
#include "forms/FLancamentoCadastroPausa.h"

#include "forms/CampoTela.h"
#include "forms/ComboLookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>


TFLancamentoCadastroPausa::TFLancamentoCadastroPausa(QWidget *owner) : TFLancamento(owner)
{
    setWindowTitle(QStringLiteral("Cadastro de Pausa"));
    edtCodigo = new QLineEdit(pnlDados);
    edtCodigo->setReadOnly(true);
    edtCodigo->setMaximumWidth(90);
    cmbAtivo = new QComboBox(pnlDados);
    RegCarregarComboBox<TRegAtivo>(cmbAtivo);
    edtDescricao = new QLineEdit(pnlDados);
    edtDescricao->setMaxLength(100);
    cmbTipoPausa = new QComboBox(pnlDados);
    RegCarregarComboBox<TRegTipoPausa>(cmbTipoPausa);
    chkSomenteSupervisor = new QCheckBox(QStringLiteral("Somente Supervisor pode Pausar"), pnlDados);
    chkOperDespausa = new QCheckBox(QStringLiteral("Operador Pode Despausar"), pnlDados);
    edtTempoMinimo = TCampoTela::NovoCampoHora(pnlDados, true);
    chkTempoMax = new QCheckBox(QStringLiteral("Tempo Max."), pnlDados);
    edtTempoMax = TCampoTela::NovoCampoHora(pnlDados, true);
    chkDecrementar = new QCheckBox(QStringLiteral("Decrementar Tempo"), pnlDados);
    chkDespausarAtrasado = new QCheckBox(QStringLiteral("Pode Despausar Atrasado"), pnlDados);

    auto *linhaCodigo = new QHBoxLayout;
    linhaCodigo->addWidget(edtCodigo);
    linhaCodigo->addStretch();
    linhaCodigo->addWidget(cmbAtivo);
    auto *linhaMaximo = new QHBoxLayout;
    linhaMaximo->addWidget(chkTempoMax);
    linhaMaximo->addWidget(edtTempoMax);
    linhaMaximo->addWidget(chkDecrementar);
    linhaMaximo->addStretch();
    auto *form = new QFormLayout(pnlDados);
    form->addRow(QStringLiteral("Código"), linhaCodigo);
    form->addRow(QStringLiteral("Descrição"), edtDescricao);
    form->addRow(QStringLiteral("Tipo Pausa"), cmbTipoPausa);
    form->addRow(QString(), chkSomenteSupervisor);
    form->addRow(QString(), chkOperDespausa);
    form->addRow(QStringLiteral("Tempo Mínimo"), edtTempoMinimo);
    form->addRow(QString(), linhaMaximo);
    form->addRow(QString(), chkDespausarAtrasado);
    setMinimumWidth(460);

    // Each check box goes through the rules and the dialog shows their outcome.
    connect(chkTempoMax, &QCheckBox::toggled, this, [this](bool v) {
        Cadastro.setTempoMax(v);
        Exibir();
    });
    connect(chkOperDespausa, &QCheckBox::toggled, this, [this](bool v) {
        Cadastro.setOperDespausa(v);
        Exibir();
    });
    connect(chkDespausarAtrasado, &QCheckBox::toggled, this, [this](bool v) {
        Cadastro.setDespausarAtrasado(v);
        Exibir();
    });
    // Shows the enabled state of the default rules before any pause is loaded.
    Exibir();
}

bool TFLancamentoCadastroPausa::Preparar(qint64 idPausa)
{
    // Starts from defaults on every open, so a new pause inherits nothing from one prepared
    // earlier.
    Cadastro = TCadastroPausa();
    if (idPausa > 0) {
        if (Pausa.Selecionar(idPausa) == 0)
            return false;
        Cadastro.Carregar(Pausa);
    }
    // A new pause shows an empty code.
    edtCodigo->setText(idPausa > 0 ? QString::number(idPausa) : QString());
    cmbAtivo->setCurrentIndex(ComboIDObjectToIndex(cmbAtivo, RegAtivoToID(Cadastro.Ativo)));
    edtDescricao->setText(Cadastro.Descricao);
    cmbTipoPausa->setCurrentIndex(ComboIDObjectToIndex(cmbTipoPausa, RegTipoPausaToID(Cadastro.Tipo)));
    edtTempoMinimo->setText(Cadastro.TempoMinimo);
    edtTempoMax->setText(Cadastro.TempoMaximo);
    // Signals are held back while the two plain check boxes are set from Cadastro. The three
    // rule-driven boxes are not set here; Exibir sets them.
    const QSignalBlocker b1(chkSomenteSupervisor), b2(chkDecrementar);
    chkSomenteSupervisor->setChecked(Cadastro.SomenteSupervisor);
    chkDecrementar->setChecked(Cadastro.Decrementar);
    Exibir();
    return true;
}

int TFLancamentoCadastroPausa::AbrirLancamento(qint64 idPausa)
{
    // Preparar runs before the dialog is shown, and its result decides whether it is shown.
    return ExibirSeCarregado(Preparar(idPausa));
}

void TFLancamentoCadastroPausa::Exibir()
{
    // Without the blockers, a setChecked that changed a box would emit toggled, whose handler
    // calls a setter and then Exibir again.
    const QSignalBlocker b1(chkTempoMax), b2(chkOperDespausa), b3(chkDespausarAtrasado);
    chkTempoMax->setChecked(Cadastro.isTempoMax());
    chkOperDespausa->setChecked(Cadastro.isOperDespausa());
    chkDespausarAtrasado->setChecked(Cadastro.isDespausarAtrasado());
    // The maximum time and its decrement option are usable only while the maximum-time rule is on.
    edtTempoMax->setEnabled(Cadastro.isTempoMax());
    chkDecrementar->setEnabled(Cadastro.isTempoMax());
    chkDespausarAtrasado->setEnabled(Cadastro.isDespausarAtrasadoHabilitado());
}

// The three rule-driven boxes are not read here, because their state already reached Cadastro
// through the setters.
void TFLancamentoCadastroPausa::LerCampos()
{
    Cadastro.Ativo = ComboBoxToReg<TRegAtivo>(cmbAtivo);
    Cadastro.Descricao = edtDescricao->text();
    Cadastro.Tipo = ComboBoxToReg<TRegTipoPausa>(cmbTipoPausa);
    Cadastro.SomenteSupervisor = chkSomenteSupervisor->isChecked();
    Cadastro.TempoMinimo = edtTempoMinimo->text();
    Cadastro.TempoMaximo = edtTempoMax->text();
    Cadastro.Decrementar = chkDecrementar->isChecked();
}

bool TFLancamentoCadastroPausa::ValidarPreenchimentoCampos()
{
    LerCampos();
    // Validar returns the name of the first invalid field, or an empty string when everything is
    // valid.
    const QString campo = Cadastro.Validar();
    if (campo.isEmpty())
        return true;
    const QHash<QString, QWidget *> controles{{QStringLiteral("Ativo"), cmbAtivo},
                                              {QStringLiteral("Descrição"), edtDescricao},
                                              {QStringLiteral("Tipo Pausa"), cmbTipoPausa},
                                              {QStringLiteral("Tempo Mínimo"), edtTempoMinimo},
                                              {QStringLiteral("Tempo Max."), edtTempoMax}};
    // QHash::value returns nullptr for a name that is not in the map.
    return TFuncoes::ExibirMsgCampoObrigatorio(campo, TCampoTela::Foco(controles.value(campo)));
}

bool TFLancamentoCadastroPausa::doConfirmar()
{
    // Cadastro holds the whole form at this point, because validation has already run LerCampos.
    Cadastro.Aplicar(Pausa);
    return Pausa.Salvar();
}
