#pragma once

#include "app/CadastroTabulacao.h"
#include "data/tabulation/DaoStatusAtendimento.h"
#include "forms/FLancamentoCadastro.h"

class QCheckBox;

// "Status Atendimento": an attendance status operators give a phone, its
// kind (chosen when it is created) and its effects on the phone. System
// statuses are refused on opening.
class TFLancamentoStatusAtendimento : public TFLancamentoCadastro
{
    Q_OBJECT

public:
    explicit TFLancamentoStatusAtendimento(QWidget *owner = nullptr);

    // 0: a new status.
    int AbrirLancamento(qint64 idStatusAtendimento);
    qint64 getIdStatusAtendimento() const { return Status.id_StatusAtendimento; }

    QLineEdit *edtDescricao;
    QComboBox *cmbTipoStatusAtendimento;
    QCheckBox *chkPriorizarTelefone;
    QCheckBox *chkReiniciarTentativas;

protected:
    bool ValidarPreenchimentoCampos() override;
    bool doConfirmar() override;

private:
    bool Carregar(qint64 idStatusAtendimento);
    void LerCampos();
    void Exibir();

    TDaoStatusAtendimento Status;
    TCadastroStatusAtendimento Cadastro;
};
