#pragma once

#include "app/CadastroImportacao.h"
#include "data/import/DaoLayout.h"
#include "data/import/DaoSkill.h"
#include "forms/FLancamentoCadastro.h"

class QCheckBox;
class QSpinBox;
class TComboLookupDAO;
class TFTratamentoImportacao;

// "Layout de Importação": a layout's description, activity, separator and
// header line, the defaults of a new lot (skill and days of validity) and of
// the treatments of an import. The rules live in TCadastroLayout.
class TFLancamentoLayout : public TFLancamentoCadastro
{
    Q_OBJECT

public:
    explicit TFLancamentoLayout(QWidget *owner = nullptr);

    // An existing layout (active ones only), or a new one (0).
    int AbrirLancamento(qint64 idLayout);
    qint64 getIdLayout() const { return Layout.id_Layout; }

    QLineEdit *edtDescricao;
    QComboBox *cmbSeparador;
    QCheckBox *chkHeader;
    QComboBox *cmbSkill;
    QSpinBox *edtDiasVigencia;
    TFTratamentoImportacao *frmTratamento;

protected:
    bool ValidarPreenchimentoCampos() override;
    bool doConfirmar() override;

private:
    bool Carregar(qint64 idLayout);
    void Exibir();
    void LerCampos();

    TDaoLayout Layout;
    TDaoSkill Skills;
    TComboLookupDAO *SkillLookup;
    TCadastroLayout Cadastro;
};
