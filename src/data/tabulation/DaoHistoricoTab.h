#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"

#include <QDateTime>
#include <QList>

#include <functional>

// The history of tabulations of the leads (<%CAMP>.HistoricoTab): one row a
// tabulation, never updated; the database points each lead at its newest row,
// which is the lead's current state.
class TDaoHistoricoTab : public TDAO
{
public:
    explicit TDaoHistoricoTab(TDataModuleConexao *conexao = nullptr);

    // By key and/or lead, newest event first, with tabulation (tab_Desc and
    // TAB_DESC_GERAL, sigla + " - " + description), schedule kind, user and
    // customer texts.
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

    // Mass operations. Each selects its leads into the connection's working
    // table <%CAMP>.TB_TEMP, writes one history row per lead with a single
    // INSERT ... SELECT (event and launch dated now unless said otherwise),
    // applies its further effects, all in one transaction (nested in the
    // caller's), and drops the table whatever happens. Each answers the number
    // of leads written.
    //
    // `SqlCondicoesBase` is SQL text of further conditions, each beginning with
    // " AND ", over the aliases P (lead), L (lot), HT (current history row),
    // TA (its schedule kind), TAB (its tabulation), CAT (its category) and AGD
    // (dialer schedule). It runs as it is: callers build it only from typed
    // values and QuotedStr texts, as TDaoTabulacaoAgrupada does.

    // The listed leads get a copy of their current row (origin, event date,
    // user, schedule kind, temperature, notes, audit) with the new tabulation
    // and success status, launched now by the given user.
    int IncluirNovoStatusSucesso(const QList<qint64> &ListaPlanilhas, int idUsuarioLancamento,
                                 TRegStatusSucesso idStatusSucesso_New, int idTabulacao_New);
    // Individual schedules of the old operator become group schedules with the
    // new tabulation, attributed to the launching user; the schedule date and
    // the dialer schedule stay.
    int EnviarAGIparaAGG(TRegOrigemTabulacao OrigemTabulacao, int idUsuarioLancamento, int idUsuarioAGI_Old,
                         int idTabulacao_New);
    // Individual schedules of the old operator pass to the new one, with the
    // same tabulation, kind, date and temperature.
    int TrocarOperadorAGI(TRegOrigemTabulacao OrigemTabulacao, int idUsuarioLancamento, int idUsuarioAGI_Old,
                          int idUsuarioAGI_New);
    // Open leads (category kind below 10) under the conditions, optionally of
    // one current kind and tabulation, are finished with the given tabulation
    // (kind 5, same temperature) and lose their locks; the tabulation
    // tabLeadDescontinuado also discontinues them (situation 4).
    int FinalizarLeads(const QString &SqlCondicoesBase, TRegTipoAgenda idTipoAgendaFiltro,
                       const QString &idTabulacaoFiltro, TRegOrigemTabulacao OrigemTabulacao, int idUsuarioLancamento,
                       int idTabulacaoFinalizar);
    // Finished leads (category kind 10 or above) under the conditions,
    // optionally of one current kind and tabulation and of one kind and
    // tabulation to return to, get back the tabulation and kind of the row to
    // return to (same temperature). Their dialling phones are freed first
    // (wrong numbers only with ReabrirTelErroCadastro); discontinued leads
    // become active again.
    int ReabrirLeadsTabAnterior(const QString &SqlCondicoesBase, TRegTipoAgenda idTipoAgendaOldFiltro,
                                const QString &idTabulacaoOldFiltro, TRegTipoAgenda idTipoAgendaNewFiltro,
                                const QString &idTabulacaoNewFiltro, TRegOrigemTabulacao OrigemTabulacao,
                                int idUsuarioLancamento, bool ReabrirTelErroCadastro);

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

private:
    // The mass pattern: TB_TEMP from the leads that `filtro` (SQL text after
    // "WHERE 1 = 1") selects, with the row to return to joined as aHT when
    // `comReabrir`; then `passos` when there is a lead; one transaction.
    int EmMassa(const QString &metodo, const QString &filtro, bool comReabrir, const std::function<int()> &passos);
};
