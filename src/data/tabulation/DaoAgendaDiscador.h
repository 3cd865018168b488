#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"

#include <QDateTime>

#include <memory>

// How a mass rescheduling moves the schedules: to a fixed date and time, or
// by a number of days (positive postpones, negative brings forward).
enum class TTipoReagendamentoLeads { reagDataHora, reagQtdeDias };

struct TRecDadosRegendarLeads
{
    TTipoReagendamentoLeads Tipo = TTipoReagendamentoLeads::reagQtdeDias;
    QDateTime DataHora;
    int AdiarDias = 0;
};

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

    // Moves the schedules of the leads selected by SqlCondicoesBase (conditions
    // beginning with " AND " over P, L, HT, TA, TAB, CAT) and, when given, of
    // one current schedule kind and tabulation. A shift of zero days runs
    // nothing. Returns the rows changed.
    qint64 Reagendar(const QString &SqlCondicoesBase, TRegTipoAgenda idTipoAgenda, const QString &idTabulacao,
                     const TRecDadosRegendarLeads &DadosReagendar);
    QString SqlReagendar(const QString &SqlCondicoesBase, TRegTipoAgenda idTipoAgenda, const QString &idTabulacao,
                         const TRecDadosRegendarLeads &DadosReagendar) const;

    // Schedules of the selected leads counted by due day: DATA_DESC ("VENCIDO",
    // "HOJE", "D+1" ... "D+7", "D>7") and QTDE, soonest first.
    std::unique_ptr<TDaoGenerico> getDaoPosicaoAgendas(const QString &SqlCondicoesBase);

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    qint64 id_Planilha = 0;
    QDateTime agd_Data;
    int id_StatusLigacao = 0;
    int id_PerfilRenitenciaItem = 0;
};
