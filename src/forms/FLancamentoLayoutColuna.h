#pragma once

#include "app/CadastroImportacao.h"
#include "data/import/DaoImportacaoCampo.h"
#include "data/import/DaoLayoutColuna.h"
#include "forms/FLancamento.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class TComboLookupDAO;

// "Coluna do Layout": one column of a layout, the import field it feeds (the
// active fields, by description), its date format and its fixed value. The
// rules live in TCadastroLayoutColuna.
class TFLancamentoLayoutColuna : public TFLancamento
{
    Q_OBJECT

public:
    explicit TFLancamentoLayoutColuna(QWidget *owner = nullptr);

    // An existing column (idLayoutColuna > 0), or a new one of the layout,
    // proposed after its last column.
    int AbrirLancamento(qint64 idLayoutColuna, qint64 idLayout);
    qint64 getIdLayoutColuna() const { return Coluna.id_LayoutColuna; }

    QLineEdit *edtDescricao;
    QSpinBox *edtColuna;
    QComboBox *cmbCampoImportacao;
    QLineEdit *edtTipoCampo;
    QComboBox *cmbFormato;
    QCheckBox *chkIgnorarColuna;
    QLineEdit *edtValorFixo;

protected:
    bool ValidarPreenchimentoCampos() override;
    bool doConfirmar() override;

private:
    bool Carregar(qint64 idLayoutColuna);
    void EscolherCampo();
    void Exibir();
    void ExibirCampo();
    void LerCampos();

    TDaoLayoutColuna Coluna;
    TDaoImportacaoCampo Campos;
    TComboLookupDAO *CampoLookup;
    TCadastroLayoutColuna Cadastro;
    bool Exibindo = false;
};
