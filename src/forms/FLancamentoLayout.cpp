/*
 * Builds the import-layout edit form on top of TFLancamentoCadastro and moves values between its
 * widgets and a TCadastroLayout that holds the rules. Carregar reads an active layout into
 * Cadastro, Exibir copies Cadastro onto the widgets, and LerCampos copies the widgets back.
 * Validation and confirmation both start with LerCampos, so they always judge and save what is on
 * screen. A validation failure comes back as a field tag that is mapped to the widget to focus,
 * and saving applies Cadastro onto the Layout DAO before calling its Salvar.
 */
#include "forms/FLancamentoLayout.h"

#include "forms/CampoTela.h"
#include "forms/ComboLookup.h"
#include "foundation/Prompter.h"
#include "foundation/Tipos.h"
#include "frames/TratamentoImportacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

TFLancamentoLayout::TFLancamentoLayout(QWidget *owner)
    : TFLancamentoCadastro(owner, QStringLiteral("Layout de Importação"))
{
    edtDescricao = new QLineEdit(pnlDados);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    cmbSeparador = new QComboBox(pnlDados);
    cmbSeparador->setObjectName(QStringLiteral("cmbSeparador"));
    cmbSeparador->addItems({QStringLiteral("Separado por Ponto e Vírgula ;"), QStringLiteral("Separado por Vírgula ,"),
                            QStringLiteral("Separado por Tabulação")});
    chkHeader = new QCheckBox(QStringLiteral("Layout Possui Header"), pnlDados);
    chkHeader->setObjectName(QStringLiteral("chkHeader"));

    auto *grbNovoLote = new QGroupBox(QStringLiteral("Definições para Novo Lote *"), pnlDados);
    cmbSkill = new QComboBox(grbNovoLote);
    cmbSkill->setObjectName(QStringLiteral("cmbSkill"));
    // SkillLookup shows skl_Desc in cmbSkill and keys each entry by id_Skill of the Skills DAO, so
    // the combo and Cadastro.idSkillNovoLote share the same id.
    SkillLookup = new TComboLookupDAO(cmbSkill, &Skills, QStringLiteral("skl_Desc"), QStringLiteral("id_Skill"));
    edtDiasVigencia = new QSpinBox(grbNovoLote);
    edtDiasVigencia->setObjectName(QStringLiteral("edtDiasVigencia"));
    edtDiasVigencia->setRange(0, 9999);
    auto *novoLote = new QFormLayout(grbNovoLote);
    novoLote->addRow(QStringLiteral("Skill Padrão"), cmbSkill);
    novoLote->addRow(QStringLiteral("Dias Vigencia"), edtDiasVigencia);

    auto *nota = new QLabel(QStringLiteral("As opções de tratamento podem ser alteradas no momento da importação."),
                            pnlDados);
    nota->setWordWrap(true);
    frmTratamento = new TFTratamentoImportacao(pnlDados);

    Campos->addRow(QStringLiteral("Descrição"), edtDescricao);
    Campos->addRow(QStringLiteral("Separador"), cmbSeparador);
    Campos->addRow(chkHeader);
    Campos->addRow(grbNovoLote);
    Campos->addRow(nota);
    Campos->addRow(frmTratamento);

    // The skill rows behind SkillLookup are selected here in the constructor, not in
    // AbrirLancamento.
    Skills.Selecionar(0);
}

int TFLancamentoLayout::AbrirLancamento(qint64 idLayout)
{
    // A non-positive id resets Cadastro to its defaults and zeroes the DAO key, so the widgets
    // show a blank record before Abrir runs with Carregar as the loader.
    if (idLayout <= 0) {
        Cadastro = TCadastroLayout();
        Layout.id_Layout = 0;
        Exibir();
    }
    return Abrir(idLayout, [this](qint64 id) { return Carregar(id); });
}

bool TFLancamentoLayout::Carregar(qint64 idLayout)
{
    // Only an active layout is loaded; a missing or inactive one returns false and leaves Cadastro
    // and the widgets as they were.
    if (Layout.Selecionar(idLayout, TRegAtivo::atAtivo) == 0)
        return false;
    Cadastro.Carregar(Layout);
    Exibir();
    return true;
}

void TFLancamentoLayout::Exibir()
{
    setAtivo(Cadastro.Ativo);
    edtDescricao->setText(Cadastro.Descricao);
    cmbSeparador->setCurrentIndex(SeparadorCSVToIndex(Cadastro.SeparadorCSV));
    chkHeader->setChecked(Cadastro.Header);
    // An idSkillNovoLote of 0 or less passes an empty key, so no skill is selected.
    SkillLookup->setKeyValueDBLookupComboBox(Cadastro.idSkillNovoLote > 0 ? QString::number(Cadastro.idSkillNovoLote)
                                                                           : QString());
    edtDiasVigencia->setValue(Cadastro.DiasVigencia);
    frmTratamento->setParamTratamento(Cadastro.Tratamento, Cadastro.BuscarTodosSkills);
}

void TFLancamentoLayout::LerCampos()
{
    Cadastro.Ativo = getAtivo();
    Cadastro.Descricao = edtDescricao->text();
    Cadastro.SeparadorCSV = IndexToSeparadorCSV(cmbSeparador->currentIndex());
    Cadastro.Header = chkHeader->isChecked();
    // An empty key text becomes 0 through toInt, the same 'no skill' value that Exibir turns back
    // into an empty key.
    Cadastro.idSkillNovoLote = SkillLookup->getIdValueDBLookupComboBox().toInt();
    Cadastro.DiasVigencia = edtDiasVigencia->value();
    Cadastro.Tratamento = frmTratamento->getParamTratamento();
    Cadastro.BuscarTodosSkills = frmTratamento->isBuscarTodosSkills();
}

bool TFLancamentoLayout::ValidarPreenchimentoCampos()
{
    LerCampos();
    const TCadastroLayout::TFalha falha = Cadastro.Validar();
    if (falha.isValido())
        return true;
    QWidget *controle = nullptr;
    // Each failing field is mapped to the widget that holds it, so ExibirFalhaValidacao can put
    // the focus there.
    switch (falha.Campo) {
    case TCadastroLayout::TCampo::Ativo: controle = cmbAtivo; break;
    case TCadastroLayout::TCampo::Descricao: controle = edtDescricao; break;
    case TCadastroLayout::TCampo::DiasVigencia: controle = edtDiasVigencia; break;
    case TCadastroLayout::TCampo::DiasDescanso: controle = frmTratamento->edtDiasDescanso; break;
    // Nenhum leaves controle null, so the message is shown with no widget to focus.
    case TCadastroLayout::TCampo::Nenhum: break;
    }
    return ExibirFalhaValidacao(falha.Mensagem, TCadastroLayout::Titulo, controle);
}

bool TFLancamentoLayout::doConfirmar()
{
    // The fields are read again here, so the save does not depend on validation having run first.
    LerCampos();
    Cadastro.Aplicar(Layout);
    return Layout.Salvar();
}
