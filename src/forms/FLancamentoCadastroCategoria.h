#pragma once

#include "app/CadastroTabulacao.h"
#include "data/tabulation/DaoCategoria.h"
#include "forms/FLancamentoCadastro.h"

class QCheckBox;
class QLabel;

// "Cadastro de Categoria": a category of tabulations with its kind (chosen
// when it is created), "Contatado", and for a success its audit kind and
// success status. System categories are refused on opening.
class TFLancamentoCadastroCategoria : public TFLancamentoCadastro
{
    Q_OBJECT

public:
    explicit TFLancamentoCadastroCategoria(QWidget *owner = nullptr);

    // 0: a new category.
    int AbrirLancamento(qint64 idCategoria);
    qint64 getIdCategoria() const { return Categoria.id_Categoria; }

    QLineEdit *edtDescricao;
    QComboBox *cmbTipoCategoria;
    QCheckBox *chkContatado;
    QLabel *lblTipoAuditoria;
    QComboBox *cmbTipoAuditoria;
    QLabel *lblStatusSucesso;
    QComboBox *cmbStatusSucesso;

protected:
    bool ValidarPreenchimentoCampos() override;
    bool doConfirmar() override;

private:
    bool Carregar(qint64 idCategoria);
    void LerCampos();
    void Exibir();

    TDaoCategoria Categoria;
    TCadastroCategoria Cadastro;
    bool FExibindo = false;
};
