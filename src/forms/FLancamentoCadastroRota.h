/*
 * Declares the route dialog, which holds its route record and PABX list as members and exposes its
 * field widgets publicly; getIdRota reads the id straight from that record.
 */
#pragma once

#include "data/telephony/DaoPabx.h"
#include "data/telephony/DaoRota.h"
#include "forms/FLancamentoCadastro.h"

class TComboLookupDAO;

// "Cadastro de Rota": an outgoing route of a PABX.
class TFLancamentoCadastroRota : public TFLancamentoCadastro
{
    Q_OBJECT

public:
    explicit TFLancamentoCadastroRota(QWidget *owner = nullptr);

    // idRota 0: a new route.
    int AbrirLancamento(qint64 idRota);
    qint64 getIdRota() const { return Rota.id_Rota; }

    QLineEdit *edtDescricao;
    QLineEdit *edtNumero;
    QComboBox *cmbPabx;

protected:
    bool ValidarPreenchimentoCampos() override;
    bool doConfirmar() override;

private:
    bool Carregar(qint64 idRota);

    TDaoRota Rota;
    TDaoPabx Pabxs;
    TComboLookupDAO *lkpPabx;
};
