#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"

#include <QDateTime>

// The calls of a derivation (<%CAMP>.LigacaoDerivacao) with the attendance
// status the operator gave each one.
class TDaoLigacaoDerivacao : public TDAO
{
public:
    explicit TDaoLigacaoDerivacao(TDataModuleConexao *conexao = nullptr);

    int Selecionar(const QString &idLigacao);
    // Links the call to the derivation, not informed yet; returns idLigacao.
    qint64 CriarNovaLigacaoDerivacao(qint64 idLigacao, qint64 idDerivacao);
    // Records the operator's attendance status for the call and its lead
    // phone, counts it per kind for the phone and, when the status asks,
    // restarts the dialer's attempt count of the lead; one transaction.
    void setStatusAtendimento(qint64 idLigacao, qint64 idPlanilha, qint64 idTelefonePlanilha, int idStatusAtendimento,
                              TRegTipoStatusAtendimento idTipoStatusAtendimento, bool PriorizarTelefone,
                              bool ReiniciarTentativas);

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    qint64 id_Ligacao = 0;
    qint64 id_Derivacao = 0;
    QDateTime lder_Data;
    int id_StatusAtendimento = 0;
    QDateTime lder_DataPosChamadaInicio;
    QDateTime lder_DataPosChamadaFim;
};
