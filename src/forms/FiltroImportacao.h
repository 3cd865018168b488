#pragma once

#include "data/import/DaoSkill.h"

#include <QGroupBox>

#include <functional>

class QCheckBox;
class QComboBox;
class QRadioButton;
class TComboLookupDAO;

// The filter panel of the lot and file lists: the skill (none: every skill),
// a check box that limits the list to a number of days chosen in its combo
// (enabled only while checked), and, for lots, active or inactive ones.
// Every change calls OnAlterado.
class TFFiltroImportacao : public QGroupBox
{
    Q_OBJECT

public:
    TFFiltroImportacao(const QString &TextoDias, const QList<int> &OpcoesDias, int DiasPadrao, bool ComAtividade,
                       QWidget *parent);

    // Reads the skills of the combo (on the screen's first visit).
    void CarregarSkills();

    int getIdSkill() const;
    bool isDiasMarcado() const;
    int getDias() const;
    // "Exibir apenas Ativos" (also without the activity choice).
    bool isAtivos() const;

    std::function<void()> OnAlterado;

    QComboBox *cmbSkill;
    QCheckBox *chkDias;
    QComboBox *cmbDias;
    QRadioButton *rdbAtivos = nullptr;
    QRadioButton *rdbInativos = nullptr;

private:
    void Alterado();

    TDaoSkill Skills;
    TComboLookupDAO *lkpSkill;
    bool Carregando = false;
};
