#pragma once

#include "app/NovaPlanilha.h"
#include "forms/FLancamento.h"

class QLineEdit;
class TEdicaoTelefone;

// "Novo Lead": the operator creates a lead by hand with a name and a phone,
// when the operator's group is configured for it.
class TFLancamentoNovaPlanilha : public TFLancamento
{
    Q_OBJECT

public:
    TFLancamentoNovaPlanilha(const TContextoPlanilha &Contexto, QWidget *owner = nullptr);

    // Shows the dialog when the group has a new-lead configuration (else
    // tells so); the new lead's number, 0 when refused or cancelled.
    static qint64 Executar(const TContextoPlanilha &Contexto, QWidget *parent);

    qint64 getIdPlanilha() const { return FidPlanilha; }

    QLineEdit *edtNome;
    QLineEdit *edtDDD;
    QLineEdit *edtTelefone;

protected:
    bool ValidarPreenchimentoCampos() override;
    bool doConfirmar() override;

private:
    TNovaPlanilha FNovaPlanilha;
    TEdicaoTelefone *FEdicao;
    qint64 FidPlanilha = 0;
};
