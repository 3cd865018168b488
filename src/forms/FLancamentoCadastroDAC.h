#pragma once

#include "data/telephony/DaoDID.h"
#include "data/telephony/DaoRota.h"
#include "forms/FLancamentoCadastro.h"

class QLabel;
class QMenu;
class TComboLookupDAO;

// "Cadastro de DAC": a number of a campaign with its dialling type and
// route. An existing number's digits and type are locked; a hidden menu
// (Ctrl+Shift+right click on them) unlocks them.
class TFLancamentoCadastroDAC : public TFLancamentoCadastro
{
    Q_OBJECT

public:
    explicit TFLancamentoCadastroDAC(QWidget *owner = nullptr);

    // A new number of that campaign.
    int AbrirLancamento_Novo(qint64 idCampanha, const QString &campDesc);
    int AbrirLancamento(qint64 idDID);
    qint64 getIdDID() const { return DID.id_DID; }

    QLabel *lblCampanha;
    QLabel *lblNumeroDID;
    QLabel *lblTipoDiscagem;
    QLineEdit *edtNumeroDID;
    QComboBox *cmbTipoDiscagem;
    QComboBox *cmbRota;
    QMenu *popHide;

protected:
    bool ValidarPreenchimentoCampos() override;
    bool doConfirmar() override;
    bool eventFilter(QObject *Objeto, QEvent *Evento) override;

private:
    void CarregarRotas();
    bool Carregar(qint64 idDID);

    TDaoDID DID;
    TDaoRota Rotas;
    TComboLookupDAO *lkpRota;
    qint64 idCampanha = 0;
};
