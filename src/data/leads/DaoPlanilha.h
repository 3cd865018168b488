#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"

#include <QDateTime>
#include <QList>

#include <memory>

// The filters of the operator's and supervisor's lead search. Each one that
// is given adds one condition; with none at all the search finds nothing.
struct TFiltroPesquisaLead
{
    QString idPlanilha;
    QString crmCodigo;
    QString crmCpfCnpj;
    QString crmNome; // starts with
    QString idLote;
    QString ContemDDD;      // a phone of the lead still in dialling with this area code
    QString ContemTelefone; // ... and/or this number
    QDateTime TabPeriodoIni, TabPeriodoFim; // a tabulation of the lead in this period
    QString TabIdUsuario;                   // ... by this user
    QDateTime ImpPeriodoIni, ImpPeriodoFim; // created in this period
    TRegOrigemPlanilha idOrigemPlanilha = TRegOrigemPlanilha::opNenhum;
};

// A lead of the campaign (<%CAMP>.Planilha) seen through the lead view: its
// lot and skill, customer name and document, situation, origin, the current
// history row with its tabulation, category and user, the dialer schedule
// and the audit of the current tabulation. Only active and blocked leads are
// ever loaded, and a lead lacking any of the inner-joined rows is not found.
class TDaoPlanilha : public TDAO
{
public:
    explicit TDaoPlanilha(TDataModuleConexao *conexao = nullptr);

    // One lead (an empty or non-numeric id finds nothing).
    int Selecionar(const QString &idPlanilha);
    QString SqlSelecionar(const QString &idPlanilha) const;
    int Selecionar(const TFiltroPesquisaLead &Filtro);
    // Leads whose current schedule kind is `idTipoAgenda`; optionally only
    // those of active lots within their period, and only those whose current
    // row is attributed to one user (`idUsuario`; empty: anyone's).
    int Selecionar(TRegTipoAgenda idTipoAgenda, bool SomenteLotesDisponiveis, const QString &idUsuario = {});
    // Success backlog: by lead, period of the current tabulation, success
    // status, tabulation, lot and category kinds.
    int Selecionar(const QString &idPlanilha, const TSetRegTiposCategoria &TiposCategoria,
                   const QDateTime &PeriodoTabInicio, const QDateTime &PeriodoTabFim,
                   TRegStatusSucesso idStatusSucesso, const QString &idTabulacao, const QString &idLote);
    int Selecionar_Situacao(TRegSituacaoPlanilha idSituacaoPlanilha, const QDateTime &DataInicioSituacao,
                            const QDateTime &DataFimSituacao, bool SomenteLotesDisponiveis);

    // Individual callbacks (current kind 4) of active and blocked leads in
    // active lots within their period, of one operator (`idUsuario`; empty:
    // every operator). The caller owns the result.
    // Per operator: id_Usuario, usu_Nome, usc_Principal (the link to the
    // lead's campaign, of active users only) and QTDE_AGI, by name.
    std::unique_ptr<TDaoGenerico> getDaoOperadorAGITotal(const QString &idUsuario);
    // Per lot, schedule kind and tabulation: id_Lote, LOTE_DESC_GERAL,
    // age_Desc, TAB_DESC_GERAL and QTDE; kind, newest lot, category order and
    // tabulation text first.
    std::unique_ptr<TDaoGenerico> getDaoResumoLeadsAGI(const QString &idUsuario);

    // Creates a lead by hand, with its customer row, empty address, initial
    // history row and one phone, in one transaction; returns its number.
    qint64 NovoLead(TRegOrigemPlanilha idOrigemPlanilha, int idCampanha, int idLote, int idUsuario, const QString &Nome,
                    TRegTipoAgenda idTipoAgenda, int idTabulacao, int idDDD, const QString &Telefone);

    // Block (situation 2 -> 3) and unblock (3 -> 2), each with its log row.
    // A lead whose situation forbids the change is refused with a message in
    // msgErro (emptied first) and nothing is written.
    bool setBloquearLead(qint64 idPlanilha, int idUsuarioLancamento, QString &msgErro);
    bool setDesbloquearLead(qint64 idPlanilha, int idUsuarioLancamento, QString &msgErro);

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    // The current row.
    qint64 id_Planilha = 0;
    int id_Campanha = 0;
    int id_Lote = 0;
    TRegOrigemPlanilha id_OrigemPlanilha = TRegOrigemPlanilha::opNenhum;
    TRegSituacaoPlanilha id_SituacaoPlanilha = TRegSituacaoPlanilha::stpNenhum;
    int id_Usuario_SituacaoPlanilha = 0;
    QDateTime plan_DataSituacaoPlanilha;
    QDateTime plan_DataImportacao;
    QDateTime plan_DataInicioDiscar;
    QDateTime plan_DataLimite;
    int plan_PrioridadeASC = 0;
    int plan_PrioridadeDESC = 0;
    int plan_QtdeRetorno = 0;
    qint64 id_HistoricoTab = 0;
    bool plan_TrabalhadoOper = false;
    bool plan_TrabalhadoDisc = false;
    QString lot_Desc;
    QString LOTE_DESC_GERAL;
    bool LOTE_VENCIDO = false;
    int id_Skill = 0;
    QString skl_Desc;
    QString crm_Nome;
    QString crm_CpfCnpj;
    QString sit_Desc;
    QString usu_NomeSituacaoPlanilha;
    QString ori_Desc;
    QDateTime his_DataEvento;
    QDateTime his_DataLancamento;
    int id_Usuario = 0;
    QString usu_Nome;
    int id_Tabulacao = 0;
    QString TAB_DESC_GERAL;
    int id_Categoria = 0;
    QString cat_Desc;
    TRegTipoCategoria id_TipoCategoria = TRegTipoCategoria::tcatNenhum;
    TRegTipoAgenda id_TipoAgenda = TRegTipoAgenda::taNenhum;
    QString age_Desc;
    QDateTime his_DataAgendamento;
    TRegTemperaturaLead id_TemperaturaLead = TRegTemperaturaLead::tplNenhum;
    TRegStatusSucesso id_StatusSucesso = TRegStatusSucesso::ssuNenhum;
    QString sts_Desc;
    QDateTime agd_Data;

private:
    bool MudarSituacao(qint64 idPlanilha, int idUsuarioLancamento, TRegSituacaoPlanilha de, TRegSituacaoPlanilha para,
                       QString &msgErro);
    QString CondicaoLotesDisponiveis() const;
    QString SqlAgendasIndividuais(const QString &idUsuario) const;
};
