#pragma once

#include "app/CadastroPausa.h"
#include "data/pauses/DaoPausaCampanha.h"
#include "forms/FLancamento.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// "Parâmetros Específicos - Pausa da Campanha": whether a campaign's pause
// follows the pause's defaults or rules of its own, and those rules.
class TFLancamentoPausaCampanha : public TFLancamento
{
    Q_OBJECT

public:
    explicit TFLancamentoPausaCampanha(QWidget *owner = nullptr);

    // Cancel, after the message, when the link is gone.
    int AbrirLancamento(qint64 idPausaCampanha);
    // Loads the dialog without showing it; false when the link is gone.
    bool Preparar(qint64 idPausaCampanha);

    QLabel *lblCampanha;
    QLabel *lblPausa;
    QRadioButton *rbUsarPadrao;
    QRadioButton *rbParametrosProprios;
    QLineEdit *edtTempoMinimo;
    QCheckBox *chkOperDespausa;
    QCheckBox *chkSomenteSupervisor;
    QCheckBox *chkDespausarAtrasado;

protected:
    bool ValidarPreenchimentoCampos() override;
    bool doConfirmar() override;

private:
    void Exibir();

    TParametrosPausaCampanha Parametros;
    TDaoPausaCampanha Link;
};
