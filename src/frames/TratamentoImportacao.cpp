/*
 * Builds a group box of rest and open-lead check boxes, a day counter and two skill radio buttons,
 * and converts between those widgets and a TRecParamTratamentoImp. setParamTratamento fills the
 * widgets and getParamTratamento reads them back, turning the skill choice into idSkill. The two
 * radio buttons are auto-exclusive siblings in the same box, so checking one unchecks the other.
 * LimparOpcaoSkill is the only way here to leave both off.
 */
#include "frames/TratamentoImportacao.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFTratamentoImportacao::TFTratamentoImportacao(QWidget *parent)
    : QGroupBox(QStringLiteral("Tratamento da Importação"), parent)
{
    chkDescansoTelefone = new QCheckBox(QStringLiteral("Aplicar Regra de Descanso - Telefone"), this);
    chkDescansoTelefone->setObjectName(QStringLiteral("chkDescansoTelefone"));
    chkDescansoCPF = new QCheckBox(QStringLiteral("Aplicar Regra de Descanso - CPF"), this);
    chkDescansoCPF->setObjectName(QStringLiteral("chkDescansoCPF"));
    edtDiasDescanso = new QSpinBox(this);
    edtDiasDescanso->setObjectName(QStringLiteral("edtDiasDescanso"));
    // QSpinBox clamps setValue to this range, so a stored DiasDescanso above 9999 shows as 9999.
    edtDiasDescanso->setRange(0, 9999);
    chkLeadAbertoTelefone = new QCheckBox(QStringLiteral("Buscar Leads em Aberto - Telefone"), this);
    chkLeadAbertoTelefone->setObjectName(QStringLiteral("chkLeadAbertoTelefone"));
    chkLeadAbertoCPF = new QCheckBox(QStringLiteral("Buscar Leads em Aberto - CPF"), this);
    chkLeadAbertoCPF->setObjectName(QStringLiteral("chkLeadAbertoCPF"));
    rbApenasSkillLote = new QRadioButton(QStringLiteral("Buscar Apenas no Skill do Lote a Importar"), this);
    rbApenasSkillLote->setObjectName(QStringLiteral("rbApenasSkillLote"));
    rbTodosSkills = new QRadioButton(QStringLiteral("Buscar em Todos os Skills"), this);
    rbTodosSkills->setObjectName(QStringLiteral("rbTodosSkills"));

    // The counter sits in its own form layout so it gets the "Dias Descanso" label, nested between
    // the rest boxes and the lead boxes.
    auto *dias = new QFormLayout;
    dias->addRow(QStringLiteral("Dias Descanso"), edtDiasDescanso);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(chkDescansoTelefone);
    layout->addWidget(chkDescansoCPF);
    layout->addLayout(dias);
    layout->addWidget(chkLeadAbertoTelefone);
    layout->addWidget(chkLeadAbertoCPF);
    layout->addWidget(rbApenasSkillLote);
    layout->addWidget(rbTodosSkills);
}

void TFTratamentoImportacao::setParamTratamento(const TRecParamTratamentoImp &Param, bool BuscarTodosSkills)
{
    chkDescansoTelefone->setChecked(Param.DescansoTelefone);
    chkDescansoCPF->setChecked(Param.DescansoCPF);
    edtDiasDescanso->setValue(Param.DiasDescanso);
    chkLeadAbertoTelefone->setChecked(Param.LeadAbertoTelefone);
    chkLeadAbertoCPF->setChecked(Param.LeadAbertoCPF);
    // The skill option comes from the separate flag, not from Param.idSkill.
    setBuscarTodosSkills(BuscarTodosSkills);
}

TRecParamTratamentoImp TFTratamentoImportacao::getParamTratamento(const QString &idSkillLote) const
{
    TRecParamTratamentoImp param;
    param.DescansoTelefone = chkDescansoTelefone->isChecked();
    param.DescansoCPF = chkDescansoCPF->isChecked();
    param.DiasDescanso = edtDiasDescanso->value();
    param.LeadAbertoTelefone = chkLeadAbertoTelefone->isChecked();
    param.LeadAbertoCPF = chkLeadAbertoCPF->isChecked();
    // idSkill is empty both when "all skills" is checked and when neither option is checked. For
    // example, with rbApenasSkillLote checked and idSkillLote "12", idSkill is "12".
    param.idSkill = isBuscarApenasSkillLote() ? idSkillLote : QString();
    return param;
}

bool TFTratamentoImportacao::isBuscarTodosSkills() const { return rbTodosSkills->isChecked(); }

bool TFTratamentoImportacao::isBuscarApenasSkillLote() const { return rbApenasSkillLote->isChecked(); }

void TFTratamentoImportacao::setBuscarTodosSkills(bool Valor)
{
    (Valor ? rbTodosSkills : rbApenasSkillLote)->setChecked(true);
}

void TFTratamentoImportacao::LimparOpcaoSkill()
{
    // Exclusive buttons cannot all be unchecked while they are exclusive.
    for (QRadioButton *opcao : {rbApenasSkillLote, rbTodosSkills}) {
        // Exclusivity is restored right after each button is unchecked, so later clicks stay
        // exclusive.
        opcao->setAutoExclusive(false);
        opcao->setChecked(false);
        opcao->setAutoExclusive(true);
    }
}
