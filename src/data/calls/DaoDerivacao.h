#pragma once

#include "data/DAO.h"

#include <QDateTime>

// An operator's handling of a connected lead (<%CAMP>.Derivacao): it spans
// every call delivered while the lead stays open, and the tabulation that
// closes the lead closes it too.
class TDaoDerivacao : public TDAO
{
public:
    explicit TDaoDerivacao(TDataModuleConexao *conexao = nullptr);

    int Selecionar(const QString &idDerivacao);
    // Creates it now, with the operator's supervisor in the campaign at this
    // moment; returns its number.
    qint64 CriarNovaDerivacao(int idCampanha, qint64 idPlanilha, int idUsuario, const QString &derHostPA,
                              const QString &derEnderecoIPPA);
    void AtualizarHistoricoTab(qint64 idDerivacao, qint64 idHistoricoTab);

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    qint64 id_Derivacao = 0;
    QDateTime der_Data;
    qint64 id_Planilha = 0;
    int id_Usuario = 0;
    QString der_Host_PA;
    QString der_EnderecoIP_PA;
    int id_Usuario_Supervisor = 0;
    qint64 id_HistoricoTab = 0;
};
