#pragma once

#include "data/import/ParametrosImportacao.h"

#include <QGroupBox>

class QCheckBox;
class QRadioButton;
class QSpinBox;

// The treatments of an import, shown by the layout dialog (the layout's
// defaults) and by the import screen (the choices of one import): the rest
// rule by phone and by CPF/CNPJ with its days, the search for other open
// leads by phone and by CPF/CNPJ, and where the searches look: only in the
// skill of the lot being imported or in every skill.
class TFTratamentoImportacao : public QGroupBox
{
    Q_OBJECT

public:
    explicit TFTratamentoImportacao(QWidget *parent = nullptr);

    // Shows the treatments; BuscarTodosSkills picks the skill option.
    void setParamTratamento(const TRecParamTratamentoImp &Param, bool BuscarTodosSkills);
    // The treatments chosen; the searches are restricted to `idSkillLote`
    // when "only the lot's skill" is selected, else (idSkill empty) they
    // look in every skill.
    TRecParamTratamentoImp getParamTratamento(const QString &idSkillLote = {}) const;

    bool isBuscarTodosSkills() const;
    bool isBuscarApenasSkillLote() const;
    void setBuscarTodosSkills(bool Valor);
    // Neither skill option selected (a screen that starts cleared).
    void LimparOpcaoSkill();

    QCheckBox *chkDescansoTelefone;
    QCheckBox *chkDescansoCPF;
    QSpinBox *edtDiasDescanso;
    QCheckBox *chkLeadAbertoTelefone;
    QCheckBox *chkLeadAbertoCPF;
    QRadioButton *rbApenasSkillLote;
    QRadioButton *rbTodosSkills;
};
