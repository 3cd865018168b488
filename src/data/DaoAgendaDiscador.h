#pragma once

#include "data/DAO.h"

#include <QDateTime>

// The dialer's schedule (<%CAMP>.AgendaDiscador): at most one row a lead,
// the date and time the dialer calls it again. Rows written by a tabulation
// carry no call status and no retry item; the dialer writes those of retries.
class TDaoAgendaDiscador : public TDAO
{
public:
    explicit TDaoAgendaDiscador(TDataModuleConexao *conexao = nullptr);

    int Selecionar(qint64 idPlanilha);

    // A date of zero (or none) deletes the lead's row; any other creates it or
    // moves the single row there. Status and retry item are stored empty when
    // 0 or less.
    void setDataAgendaDiscador(qint64 idPlanilha, const QDateTime &DataHora);
    void setDataAgendaDiscador(qint64 idPlanilha, const QDateTime &DataHora, int idStatusLigacao,
                               int idPerfilRenitenciaItem);

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    qint64 id_Planilha = 0;
    QDateTime agd_Data;
    int id_StatusLigacao = 0;
    int id_PerfilRenitenciaItem = 0;
};
