#pragma once

#include "data/DAO.h"

// SIP outcomes and the call result each means, per cause and carrier
// (SipResponse, read from the connection's default schema), with the
// result's text and alternate-route configuration.
class TDaoSipResponse : public TDAO
{
public:
    explicit TDaoSipResponse(TDataModuleConexao *conexao = nullptr);

    // `SipCause` and `idPrestadora` may read "IS NULL" (any case) to ask
    // for rows without one. Ordered by number and cause.
    int Selecionar(const QString &idSipResponse, const QString &SipNumero, const QString &SipCause,
                   const QString &idPrestadora);

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    int id_SipResponse = 0;
    int SIP_NUMERO = 0;
    QString SIP_CAUSE;
    QString ID_PRESTADORA; // "" when the row is for any carrier
    int id_StatusLigacao = 0;
    QString sta_Desc;
    bool sta_Permite_RotaAlternativa = false;
    bool sta_Usar_RotaAlternativa = false;
    bool sta_Inc_TentRotaAlternativa = false;
};
