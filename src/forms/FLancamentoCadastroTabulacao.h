#pragma once

#include "app/CadastroTabulacao.h"
#include "data/tabulation/DaoTabulacao.h"
#include "forms/FLancamentoCadastro.h"

class QCheckBox;
class QGroupBox;
class QLabel;

// "Cadastro de Tabulação": a tabulation of one category, its abbreviation,
// the schedule kind it imposes (only in a category that keeps the lead
// open) and where operators see it. System tabulations are refused on opening.
class TFLancamentoCadastroTabulacao : public TFLancamentoCadastro
{
    Q_OBJECT

public:
    explicit TFLancamentoCadastroTabulacao(QWidget *owner = nullptr);

    // A new tabulation of the category.
    int AbrirLancamento_Novo(qint64 idCategoria, bool catFinalizado, const QString &catDesc);
    int AbrirLancamento_Alterar(qint64 idTabulacao);
    // Not offered: a tabulation is opened as a new one of a category or as an existing one.
    [[noreturn]] int AbrirLancamento(qint64 idTabulacao);
    qint64 getIdTabulacao() const { return Tabulacao.id_Tabulacao; }

    static const QString MsgOpcaoIndisponivel;

    QLabel *lblCategoria;
    QLineEdit *edtSigla;
    QLineEdit *edtDescricao;
    QLabel *lblTipoAgenda;
    QComboBox *cmbTipoAgenda;
    QGroupBox *grbVisibilidade;
    QCheckBox *chkVisivelImportado;
    QCheckBox *chkVisivelReceptivo;
    QCheckBox *chkVisivelRegrava;

protected:
    bool ValidarPreenchimentoCampos() override;
    bool doConfirmar() override;

private:
    bool Carregar(qint64 idTabulacao);
    void LerCampos();
    void Exibir();

    TDaoTabulacao Tabulacao;
    TCadastroTabulacao Cadastro;
};
