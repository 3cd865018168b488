#pragma once

#include "app/CamposTelefone.h"
#include "app/ServicosPlanilha.h"
#include "forms/FLancamento.h"

class QLineEdit;
class TEdicaoTelefone;

// "Novo Telefone": adds a phone typed by the operator to the open lead.
class TFNovoTelefonePlanilha : public TFLancamento
{
    Q_OBJECT

public:
    TFNovoTelefonePlanilha(const TContextoPlanilha &Contexto, QWidget *owner = nullptr);

    // Shows the dialog; true when a phone was added.
    static bool Executar(const TContextoPlanilha &Contexto, QWidget *parent);

    QLineEdit *edtDDD;
    QLineEdit *edtTelefone;

protected:
    bool ValidarPreenchimentoCampos() override;
    bool doConfirmar() override;

private:
    TContextoPlanilha FContexto;
    TCamposTelefone FCampos;
    TEdicaoTelefone *FEdicao;
};
