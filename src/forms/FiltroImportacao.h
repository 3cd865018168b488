#pragma once

#include "data/import/DaoSkill.h"
#include "forms/FItemMenuCadastro.h"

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

// A list screen of the import under that filter panel: the skills are read on
// the first visit, and every change of the panel reads the list again on its
// current row.
class TFItemMenuListaImportacao : public TFItemMenuCadastro
{
    Q_OBJECT

public:
    void EntrarItemMenu(bool PrimeiroAcesso) override;

    TFFiltroImportacao *Filtro;

protected:
    TFItemMenuListaImportacao(QWidget *owner, const QString &Caption, const QString &TextoDias,
                              const QList<int> &OpcoesDias, int DiasPadrao, bool ComAtividade);
    void MontarLista(TDefinicaoListaCadastro Definicao);
};
