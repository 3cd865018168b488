#pragma once

#include "app/CadastroPausa.h"
#include "data/pauses/DaoPausa.h"
#include "forms/FLancamento.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

// "Cadastro de Pausa": a new pause or one to change, with its default rules.
class TFLancamentoCadastroPausa : public TFLancamento
{
    Q_OBJECT

public:
    explicit TFLancamentoCadastroPausa(QWidget *owner = nullptr);

    // idPausa 0: a new pause. Cancel, after the message, when it is gone.
    int AbrirLancamento(qint64 idPausa);
    // Loads the dialog without showing it; false when the pause is gone.
    bool Preparar(qint64 idPausa);
    // The pause's id after a save.
    qint64 getIdPausa() const { return Pausa.id_Pausa; }

    QLineEdit *edtCodigo;
    QComboBox *cmbAtivo;
    QLineEdit *edtDescricao;
    QComboBox *cmbTipoPausa;
    QCheckBox *chkSomenteSupervisor;
    QCheckBox *chkOperDespausa;
    QLineEdit *edtTempoMinimo;
    QCheckBox *chkTempoMax;
    QLineEdit *edtTempoMax;
    QCheckBox *chkDecrementar;
    QCheckBox *chkDespausarAtrasado;

protected:
    bool ValidarPreenchimentoCampos() override;
    bool doConfirmar() override;

private:
    void Exibir();
    void LerCampos();

    TCadastroPausa Cadastro;
    TDaoPausa Pausa;
};
