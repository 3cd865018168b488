#pragma once

#include "data/DAO.h"

#include <QDateTime>

// The block periods of leads (<%CAMP>.Log_BloqueioPlanilha): who blocked a
// lead and when, and who lifted the block and when (both empty while it lasts).
class TDaoLogBloqueioPlanilha : public TDAO
{
public:
    explicit TDaoLogBloqueioPlanilha(TDataModuleConexao *conexao = nullptr);

    int Selecionar(const QString &idLogBloqueioPlanilha, const QString &idPlanilha);
    // Blocks that started within the period (bounds after 30/12/1899 count).
    int Selecionar(const QDateTime &DataInicio, const QDateTime &DataFim);

    void IncluirBloqueio(qint64 idPlanilha, int idUsuarioBloqueio);
    // Closes the lead's open period; with none, writes a period that starts
    // and ends now, by the unblocking user.
    void IncluirDesbloqueio(qint64 idPlanilha, int idUsuarioDesbloqueio);
    // The newest open period of the lead, 0 when none.
    qint64 getUltimoIDBloqueioAberto(qint64 idPlanilha);

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    qint64 id_LogBloqueioPlanilha = 0;
    qint64 id_Planilha = 0;
    QDateTime log_DataBloqueio;
    int id_Usuario_Bloqueio = 0;
    QDateTime log_DataDesbloqueio;
    int id_Usuario_Desbloqueio = 0;
    QString usu_NomeBloqueio;
    QString usu_NomeDesbloqueio;
    QString crm_Nome;
};
