#pragma once

#include "data/DAO.h"

#include <QDateTime>
#include <QString>

// Re-record requests (<%CAMP>.Regrava): a supervisor asks an operator to work
// a finished lead again. A request is pending until a tabulation of the lead
// concludes it or it is cancelled; a lead has at most one pending request.
// The view adds both users' names, the customer's name and the tabulation
// texts of the lead's current row and of the concluding row.
class TDaoRegrava : public TDAO
{
public:
    explicit TDaoRegrava(TDataModuleConexao *conexao = nullptr);

    // By key and/or lead; pending boTrue keeps the pending requests, boFalse
    // the concluded ones. Newest first.
    int Selecionar(const QString &idRegrava, const QString &idPlanilha, TQueryBoolean RegravaPendente);
    // The requests launched in the period (either end may be empty).
    int Selecionar(const QDateTime &DataInicio, const QDateTime &DataFim);

    // Updates the lead's pending request (launch time now, notes, operator),
    // or creates one when there is none.
    bool EnviarRegrava(qint64 idPlanilha, int idUsuarioLancamento, int idUsuarioRegrava, const QString &Observacoes);
    // The tabulation that redid the lead, written now.
    void ConcluirRegrava(qint64 idRegrava, qint64 idHistoricoTab);

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    // Cancels the current request when it is still pending; false otherwise.
    bool Excluir() override;

    bool isPendente() const { return id_Regrava > 0 && id_HistoricoTab_Regrava == 0 && !reg_Cancelada; }

    qint64 id_Regrava = 0;
    qint64 id_Planilha = 0;
    int id_Usuario_Lancamento = 0;
    QDateTime reg_DataLancamento;
    QString reg_Observacoes;
    int id_Usuario_Regrava = 0;
    QDateTime reg_DataRegrava;
    qint64 id_HistoricoTab_Regrava = 0;
    bool reg_Cancelada = false;
    QString usu_NomeLancamento;
    QString usu_NomeRegrava;
    QString crm_Nome;
    QString TAB_DESC_GERAL_PLANILHA;
    QString TAB_DESC_GERAL_REGRAVA;
};
