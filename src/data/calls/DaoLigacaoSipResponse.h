#pragma once

#include "data/DAO.h"

// The SIP outcome of a finished call (<%CAMP>.LigacaoSipResponse, one row a call).
class TDaoLigacaoSipResponse : public TDAO
{
public:
    explicit TDaoLigacaoSipResponse(TDataModuleConexao *conexao = nullptr);

    int Selecionar(const QString &idLigacao);
    // Records the outcome; a call that already has one gets it replaced.
    void NovoRegistro(qint64 idLigacao, int SipResponse, const QString &SipResponseText, const QString &SipCause,
                      const QString &SipCauseText);

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    qint64 id_Ligacao = 0;
    int lig_SipResponse = 0;
    QString lig_SipDesc;
    QString lig_SipCause;
    QString lig_SipCauseDesc;
};
