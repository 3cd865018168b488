#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"

#include <QDateTime>

// The history of tabulations of the leads (<%CAMP>.HistoricoTab): one row a
// tabulation, never updated; the database points each lead at its newest row,
// which is the lead's current state.
class TDaoHistoricoTab : public TDAO
{
public:
    explicit TDaoHistoricoTab(TDataModuleConexao *conexao = nullptr);

    // By key and/or lead, newest event first, with tabulation, schedule kind,
    // user and customer texts.
    int Selecionar(const QString &idHistoricoTab, const QString &idPlanilha);

    // An operator's tabulations written in the last minutes, optionally only
    // successes (category kind 11).
    int Selecionar(const QString &idUsuario, int UltimosMinutos, bool SomenteSucesso);

    // Appends a row (nested in the caller's transaction when there is one)
    // and sets the lead's dialer schedule to DataAgendamento: a date creates
    // or moves it, none deletes it. Returns the new row's key.
    qint64 IncluirNovaTabulacao(TRegOrigemTabulacao OrigemTabulacao, qint64 idPlanilha, int idUsuarioLancamento,
                                int idUsuario, int idTabulacao, TRegTipoAgenda idTipoAgenda,
                                const QDateTime &DataAgendamento, TRegTemperaturaLead idTemperaturaLead,
                                TRegStatusSucesso idStatusSucesso);

    // Reopens a finished lead: frees its phones (escalating until one is free)
    // and appends the given row; raises when no phone can be freed.
    void ReabrirLead(TRegOrigemTabulacao OrigemTabulacao, qint64 idPlanilha, int idUsuarioLancamento, int idUsuario,
                     int idTabulacao, TRegTipoAgenda idTipoAgenda, const QDateTime &DataAgendamento,
                     TRegTemperaturaLead idTemperaturaLead);

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    qint64 id_HistoricoTab = 0;
    qint64 id_Planilha = 0;
    int id_OrigemTabulacao = 0;
    QDateTime his_DataEvento;
    QDateTime his_DataLancamento;
    int id_Usuario_Lancamento = 0;
    int id_Usuario = 0;
    int id_Tabulacao = 0;
    TRegTipoAgenda id_TipoAgenda = TRegTipoAgenda::taNenhum;
    QDateTime his_DataAgendamento;
    TRegTemperaturaLead id_TemperaturaLead = TRegTemperaturaLead::tplNenhum;
    TRegStatusSucesso id_StatusSucesso = TRegStatusSucesso::ssuNenhum;
    bool his_TabInicial = false;
    QString tab_Desc;
    QString age_Desc;
    QString usu_Nome;
    QString crm_Nome;
};
