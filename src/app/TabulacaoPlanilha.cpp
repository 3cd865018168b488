/*
 * Saves an operator's tabulation of a lead. Preparar runs outside any transaction because
 * DecidirConcluirRegrava may ask the operator a question. Salvar then does everything in one
 * transaction on the lead's connection: it reads the lead's state, lets TTabulacaoValores choose
 * the values, inserts the history row, links the derivation, and may conclude the re-record
 * request and write the audit. Both steps use isRegrasOk, so their view of the rules agrees.
 */
#include "app/TabulacaoPlanilha.h"

#include "data/calls/DaoDerivacao.h"
#include "data/DaoApoio.h"
#include "data/leads/DaoRTelefonePlanilha.h"
#include "data/tabulation/DaoAuditoria.h"
#include "data/tabulation/DaoHistoricoTab.h"
#include "data/tabulation/DaoRegrava.h"
#include "foundation/Prompter.h"

TTabulacaoPlanilha::TTabulacaoPlanilha(TDataModuleConexao *conexao) : FConexao(conexao) {}

TEstadoLeadTabulacao TTabulacaoPlanilha::LerEstadoLead(qint64 idPlanilha)
{
    // Joins the lead's current history row to its tabulation and category. A lead without such a
    // row returns no rows.
    const auto atual = DaoApoio::Consultar(
        FConexao, QStringLiteral(" SELECT HT.id_Tabulacao, CAT.id_TipoCategoria, HT.id_TipoAgenda, HT.id_TemperaturaLead, "
                                 " HT.id_StatusSucesso FROM <%CAMP>.Planilha P "
                                 " INNER JOIN <%CAMP>.HistoricoTab HT ON HT.id_HistoricoTab = P.id_HistoricoTab "
                                 " INNER JOIN <%CAMP>.Tabulacao TAB ON TAB.id_Tabulacao = HT.id_Tabulacao "
                                 " INNER JOIN <%CAMP>.Categoria CAT ON CAT.id_Categoria = TAB.id_Categoria "
                                 " WHERE P.id_Planilha = ")
                      + QString::number(idPlanilha));
    TEstadoLeadTabulacao lead;
    // With no row, the fields keep TEstadoLeadTabulacao's defaults.
    if (atual->RecordCount() > 0) {
        atual->First();
        lead.idTabulacao = int(atual->FieldByName(QStringLiteral("id_Tabulacao")).asInteger());
        lead.TipoCategoria = IDToRegTipoCategoria(atual->FieldByName(QStringLiteral("id_TipoCategoria")).asString());
        lead.TipoAgenda = IDToRegTipoAgenda(atual->FieldByName(QStringLiteral("id_TipoAgenda")).asString());
        lead.Temperatura = IDToRegTemperaturaLead(atual->FieldByName(QStringLiteral("id_TemperaturaLead")).asString());
        lead.StatusSucesso = IDToRegStatusSucesso(atual->FieldByName(QStringLiteral("id_StatusSucesso")).asString());
    }
    // Free phones are counted whether or not a history row was found.
    lead.ExisteTelefoneLivre =
        TDaoRTelefonePlanilha(FConexao).getQtdeTelefones(idPlanilha, TRegStatusTelefone::stLivre) > 0;
    return lead;
}

namespace {

// Once the post-call time has run out nobody is left to name the auditor
// that an on-screen audit needs: the tabulation is then chosen for the operator.
bool isRegrasOk(const TSalvarTabulacao &Dados)
{
    // Example: rules passed and the post-call time ran out, with an on-screen audit and no
    // auditor, gives false, so the values are chosen as for failed rules.
    return Dados.RegrasOk &&
           !(Dados.TempoPosChamadaExcedido && Dados.TipoAuditoria == TRegTipoAuditoria::taudEmTela &&
             Dados.idUsuarioAuditor <= 0);
}

} // namespace

void TTabulacaoPlanilha::Preparar(TSalvarTabulacao &Dados)
{
    Dados.ConcluirRegrava = DecidirConcluirRegrava(Dados, isRegrasOk(Dados));
}

bool TTabulacaoPlanilha::Salvar(const TSalvarTabulacao &Dados, qint64 *idHistoricoTab)
{
    const bool regrasOk = isRegrasOk(Dados);
    // Concluding needs all three: Preparar's decision, rules that still hold, and an existing
    // request.
    const bool concluirRegrava = Dados.ConcluirRegrava && regrasOk && Dados.idRegrava > 0;
    return DaoApoio::EmTransacao(FConexao, QStringLiteral("TTabulacaoPlanilha.Salvar"), [&] {
        // The current time comes from the connection and is passed in, so the choice does not read
        // the local clock.
        const TValoresTabulacao v = TTabulacaoValores::Escolher(regrasOk, Dados.TempoPosChamadaExcedido, Dados.Escolha,
                                                                LerEstadoLead(Dados.idPlanilha), Dados.Conf,
                                                                Dados.DataAutoAgendar, FConexao->getDataHora());
        // When the chosen values say nothing is written, the lambda answers false before any
        // insert.
        if (!v.Gravar)
            return false;
        const qint64 id = TDaoHistoricoTab(FConexao).IncluirNovaTabulacao(
            TRegOrigemTabulacao::otabUsuarioOperador, Dados.idPlanilha, Dados.idUsuario, Dados.idUsuario, v.idTabulacao,
            v.TipoAgenda, v.DataAgendamento, v.Temperatura, v.StatusSucesso);
        if (Dados.idDerivacao > 0)
            TDaoDerivacao(FConexao).AtualizarHistoricoTab(Dados.idDerivacao, id);
        // Automatic values skip both concluding the request and auditing.
        if (!v.Automatica) {
            if (concluirRegrava)
                TDaoRegrava(FConexao).ConcluirRegrava(Dados.idRegrava, id);
            // Only a tabulation in the successful-finish category gets an audit row.
            if (v.TipoCategoria == TRegTipoCategoria::tcatFinalizadoSucesso)
                Auditar(Dados, id);
        }
        // The optional output id is written only after every step above has succeeded.
        if (idHistoricoTab)
            *idHistoricoTab = id;
        return true;
    });
}

bool TTabulacaoPlanilha::DecidirConcluirRegrava(const TSalvarTabulacao &Dados, bool RegrasOk)
{
    // Example: a category that isCatFinalizadora rejects answers true without asking. A finishing
    // one after the time ran out answers false. Otherwise the operator is asked.
    if (Dados.idRegrava <= 0 || !RegrasOk)
        return false;
    if (!isCatFinalizadora(Dados.Escolha.TipoCategoria))
        return true;
    if (Dados.TempoPosChamadaExcedido)
        return false;
    return objPrompter().Pergunta(QStringLiteral("Deseja concluir a Regrava deste Lead?"),
                                  QStringLiteral("Concluir Regrava"));
}

void TTabulacaoPlanilha::Auditar(const TSalvarTabulacao &Dados, qint64 idHistoricoTab)
{
    TDaoAuditoria auditoria(FConexao);
    switch (Dados.TipoAuditoria) {
    // Automatic audit rows are recorded as audited, with the operator as auditor.
    case TRegTipoAuditoria::taudAutomatica:
        auditoria.IncluirAuditoriaAuditada(Dados.idPlanilha, idHistoricoTab, Dados.TipoAuditoria, Dados.idUsuario);
        break;
    case TRegTipoAuditoria::taudEmTela:
        // Reached only when the post-call time has not run out, since isRegrasOk otherwise makes
        // the values automatic. The exception is raised inside Salvar's transaction.
        if (Dados.idUsuarioAuditor <= 0)
            throw ETabulacao(
                QStringLiteral("Erro ao salvar o lead: é necessário um usuário auditor para auditar esta tabulação."));
        auditoria.IncluirAuditoriaAuditada(Dados.idPlanilha, idHistoricoTab, Dados.TipoAuditoria,
                                           Dados.idUsuarioAuditor);
        break;
    case TRegTipoAuditoria::taudBackoffice:
        // Backoffice audits are written as pending, with no auditor yet.
        auditoria.IncluirAuditoriaPendente(Dados.idPlanilha, idHistoricoTab, Dados.TipoAuditoria);
        break;
    case TRegTipoAuditoria::taudNenhum:
        break;
    }
}
