#pragma once

#include "data/dialer/DaoRenitencia.h"
#include "data/import/DaoSkill.h"
#include "forms/FItemMenu.h"

class QComboBox;
class QPushButton;
class QRadioButton;
class TComboLookupDAO;
class TFRenitencia;

// "Agendamento / Finalizador Automático": the retry profile the campaign
// uses for each schedule kind group, as its default or for one skill.
// Viewing: the default or a skill is chosen and its three profiles shown.
// Editing ("Alterar Perfis Ren."): only the three profile combos, until
// "Gravar" saves the three at once or "Cancelar" reads them again.
class TFItemMenuRenitenciaDiscador : public TFItemMenu
{
    Q_OBJECT

public:
    explicit TFItemMenuRenitenciaDiscador(QWidget *owner = nullptr);
    ~TFItemMenuRenitenciaDiscador() override;

    void EntrarItemMenu(bool PrimeiroAcesso) override;

    // The skill whose profiles are shown: 0 the default, -1 none chosen.
    qint64 getIdSkill();
    bool isEdicao() const { return Edicao; }

    QRadioButton *rdbPadrao;
    QRadioButton *rdbSkill;
    QComboBox *cmbSkill;
    TFRenitencia *pnlNovos;
    TFRenitencia *pnlAgendaGrupo;
    TFRenitencia *pnlAgendaIndividual;
    QPushButton *btnAlterar;
    QPushButton *btnGravar;
    QPushButton *btnCancelar;
    QPushButton *btnRemoverSkill;

private:
    // Each panel with the profile assigned to its kind, read in one snapshot.
    void Carregar();
    void setEdicao(bool Valor);
    void Gravar();
    void RemoverSkill();

    TDaoRenitencia Renitencia;
    TDaoSkill Skills;
    TComboLookupDAO *LookupSkill;
    bool Edicao = false;
};
