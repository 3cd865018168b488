/*
 * Checks TTabulacaoPlanilha::Salvar against a real database. Each test makes a lead with lead(),
 * fills a TSalvarTabulacao through dados, venda or recusa, saves it, and reads back the lead's
 * current history row, its dialer schedules, its audits and its re-record requests. SetUp inserts
 * three categories and one tabulation for each, and the builders pick those tabulation ids.
 * TPrompterTeste supplies queued answers in respostasPergunta and collects the questions in
 * mensagens, so tests can see whether Preparar asked about concluding a request. Several tests
 * check that a refused or failed save leaves the history pointer, the schedules and the
 * open-transaction count as they were.
 */
#include "support/PlanilhaTeste.h"

#include "../support/PrompterTeste.h"

#include "app/TabulacaoPlanilha.h"
#include "data/calls/DaoDerivacao.h"
#include "data/DaoApoio.h"
#include "data/leads/DaoRTelefonePlanilha.h"
#include "data/tabulation/DaoAgendaDiscador.h"
#include "data/tabulation/DaoAuditoria.h"
#include "data/tabulation/DaoHistoricoTab.h"
#include "data/tabulation/DaoRegrava.h"

namespace {

using TA = TRegTipoAgenda;
using TC = TRegTipoCategoria;

class TabulacaoPlanilhaTest : public TTesteLeads
{
protected:
    void SetUp() override
    {
        TTesteLeads::SetUp();
        // Nothing below may run once the base SetUp skipped or failed, since the inserts need its
        // dm.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The three categories get different type ids. Only the second sets id_TipoAuditoria and
        // id_StatusSucesso, and it backs idTabVenda.
        const qint64 agenda = inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Categoria (cat_Desc, id_TipoCategoria)"
                                                          " VALUES ('%1', 1)").arg(unico(QStringLiteral("AGENDA"))));
        const qint64 venda = inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Categoria (cat_Desc, id_TipoCategoria,"
                                                         " id_TipoAuditoria, id_StatusSucesso) VALUES ('%1', 11, 2, 1)")
                                              .arg(unico(QStringLiteral("VENDA"))));
        const qint64 recusa = inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Categoria (cat_Desc, id_TipoCategoria)"
                                                          " VALUES ('%1', 12)").arg(unico(QStringLiteral("RECUSA"))));
        // One tabulation is created per category, and the builders below choose among these ids.
        idTabRetornar = novaTabulacao(agenda);
        idTabVenda = novaTabulacao(venda);
        idTabRecusa = novaTabulacao(recusa);
    }

    int novaTabulacao(qint64 idCategoria)
    {
        // Returns the inserted id narrowed to int, matching the int tabulation fields it is stored
        // in.
        return int(inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Tabulacao (id_Categoria, tab_Sigla, tab_Desc)"
                                               " VALUES (%1, 'T', '%2')")
                                    .arg(idCategoria)
                                    .arg(unico(QStringLiteral("TAB")))));
    }

    // The base choice is an individual schedule two days ahead under idTabRetornar. regrasOk and
    // tempoExcedido steer Salvar between the operator path, a refusal that returns false, and the
    // automatic timeout path.
    TSalvarTabulacao dados(qint64 idPlanilha, bool regrasOk, bool tempoExcedido)
    {
        TSalvarTabulacao d;
        d.idPlanilha = idPlanilha;
        d.idUsuario = idOperador;
        d.RegrasOk = regrasOk;
        d.TempoPosChamadaExcedido = tempoExcedido;
        d.Escolha = {idTabRetornar, TC::tcatAgendamento, TA::taAgendaIndividual, emDias(2),
                     TRegTemperaturaLead::tplQuente, TRegStatusSucesso::ssuNenhum};
        return d;
    }

    TSalvarTabulacao venda(qint64 idPlanilha)
    {
        // A success tabulation with a pending success status, a group schedule one day ahead and
        // an on-screen audit by the operator himself.
        TSalvarTabulacao d = dados(idPlanilha, true, false);
        d.Escolha = {idTabVenda, TC::tcatFinalizadoSucesso, TA::taAgendaGrupo, emDias(1),
                     TRegTemperaturaLead::tplQuente, TRegStatusSucesso::ssuPendente};
        d.TipoAuditoria = TRegTipoAuditoria::taudEmTela;
        d.idUsuarioAuditor = idOperador;
        return d;
    }

    TSalvarTabulacao recusa(qint64 idPlanilha)
    {
        // A finishing refusal with no schedule kind and no date.
        TSalvarTabulacao d = dados(idPlanilha, true, false);
        d.Escolha = {idTabRecusa, TC::tcatFinalizadoRecusa, TA::taNenhum, {}, TRegTemperaturaLead::tplFrio,
                     TRegStatusSucesso::ssuNenhum};
        return d;
    }

    // A pending re-record request of the lead, sent by a supervisor.
    qint64 regravaPendente(qint64 idPlanilha)
    {
        TDaoRegrava r(dm.get());
        r.EnviarRegrava(idPlanilha, idOperador, idOperador, QStringLiteral("refazer"));
        // The request is read back by lead to learn its id_Regrava.
        r.Selecionar(QString(), QString::number(idPlanilha), boTrue);
        return r.id_Regrava;
    }

    // The history row that concluded the request, 0 while it is pending.
    qint64 concluidaCom(qint64 idRegrava)
    {
        TDaoRegrava r(dm.get());
        // The EXPECT also guards that the request exists at all before its link is returned.
        EXPECT_EQ(r.Selecionar(QString::number(idRegrava), QString(), boNenhum), 1);
        return r.id_HistoricoTab_Regrava;
    }

    int auditorias(qint64 idPlanilha)
    {
        return valor(*dm, QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.Auditoria WHERE id_Planilha = %1").arg(idPlanilha))
            .toInt();
    }

    static QDateTime emDias(int dias)
    {
        // Drops the milliseconds so that a date stored and read back compares equal to the one
        // sent; the first test checks that equality exactly.
        QDateTime d = QDateTime::currentDateTime().addDays(dias);
        return d.addMSecs(-d.time().msec());
    }

    qint64 atual(qint64 idPlanilha)
    {
        // The lead's pointer to its current history row. Tests compare it before and after a save
        // to tell whether a row was written.
        return valor(*dm, QStringLiteral("SELECT id_HistoricoTab FROM <%CAMP>.Planilha WHERE id_Planilha = %1")
                              .arg(idPlanilha))
            .toLongLong();
    }

    int agendas(qint64 idPlanilha) { return TDaoAgendaDiscador(dm.get()).Selecionar(idPlanilha); }

    TDaoHistoricoTab &linhaAtual(qint64 idPlanilha)
    {
        // The DAO is kept in historico so the returned reference stays valid after the call. The
        // next call replaces it, so a reference taken earlier must not be used after that.
        historico = std::make_unique<TDaoHistoricoTab>(dm.get());
        historico->Selecionar(QString::number(atual(idPlanilha)), {});
        return *historico;
    }

    int idTabRetornar = 0;
    int idTabVenda = 0;
    int idTabRecusa = 0;
    TPrompterTeste prompter;
    std::unique_ptr<TDaoHistoricoTab> historico;
};

TEST_F(TabulacaoPlanilhaTest, OperatorScheduleAppendsTheRowAndTheDialerSchedule)
{
    const qint64 idPlanilha = lead();
    TSalvarTabulacao d = dados(idPlanilha, true, false);
    qint64 id = 0;
    // Salvar reports the new history row's id through its second argument.
    ASSERT_TRUE(TTabulacaoPlanilha(dm.get()).Salvar(d, &id));
    EXPECT_EQ(atual(idPlanilha), id);
    const TDaoHistoricoTab &h = linhaAtual(idPlanilha);
    EXPECT_EQ(h.id_Tabulacao, idTabRetornar);
    EXPECT_EQ(h.id_TipoAgenda, TA::taAgendaIndividual);
    EXPECT_EQ(h.his_DataAgendamento, d.Escolha.DataAgendamento);
    // The origin is compared by DaoApoio::IdDe, the id of the operator origin.
    EXPECT_EQ(h.id_OrigemTabulacao, DaoApoio::IdDe(TRegOrigemTabulacao::otabUsuarioOperador));
    EXPECT_EQ(agendas(idPlanilha), 1);
}

TEST_F(TabulacaoPlanilhaTest, RulesFailedInTimeWriteNothing)
{
    const qint64 idPlanilha = lead();
    const qint64 antes = atual(idPlanilha);
    // With rules failed and time remaining, Salvar refuses by returning false instead of throwing,
    // and it writes nothing.
    EXPECT_FALSE(TTabulacaoPlanilha(dm.get()).Salvar(dados(idPlanilha, false, false)));
    EXPECT_EQ(atual(idPlanilha), antes);
    EXPECT_EQ(agendas(idPlanilha), 0);
}

TEST_F(TabulacaoPlanilhaTest, TimeOutWithoutFreePhoneFinishesTheLead)
{
    const qint64 idPlanilha = lead();
    // A first save gives the lead a dialer schedule, so the timeout save below must also remove
    // it.
    TTabulacaoPlanilha(dm.get()).Salvar(dados(idPlanilha, true, false));
    TDaoRTelefonePlanilha telefones(dm.get());
    // The lead has exactly one phone; marking it stErroCadastro leaves no free phone.
    ASSERT_EQ(telefones.Selecionar(QString(), QString::number(idPlanilha), QString(), false), 1);
    ASSERT_TRUE(telefones.setStatusTelefone(telefones.id_TelefonePlanilha, TRegStatusTelefone::stErroCadastro));

    // Timing out with failed rules takes the automatic path, which returns true even though
    // RegrasOk is false.
    ASSERT_TRUE(TTabulacaoPlanilha(dm.get()).Salvar(dados(idPlanilha, false, true)));
    const TDaoHistoricoTab &h = linhaAtual(idPlanilha);
    // The lead is finished under a fixed tabulation id rather than the operator's choice, and the
    // schedule created by the first save is gone.
    EXPECT_EQ(h.id_Tabulacao, 18);
    EXPECT_EQ(h.id_TipoAgenda, TA::taFinalizado);
    EXPECT_EQ(h.id_TemperaturaLead, TRegTemperaturaLead::tplQuente);
    EXPECT_EQ(agendas(idPlanilha), 0);
}

TEST_F(TabulacaoPlanilhaTest, TimeOutWithFreePhoneAndNoGroupSettingSchedulesADayLater)
{
    const qint64 idPlanilha = lead();
    // The reference time comes from the server through dm. The 5 s tolerance below covers the time
    // the save itself takes.
    const QDateTime agora = dm->getDataHora();
    // With a free phone and d.Conf left unset, the automatic tabulation schedules the group a day
    // later instead of finishing the lead.
    ASSERT_TRUE(TTabulacaoPlanilha(dm.get()).Salvar(dados(idPlanilha, false, true)));
    const TDaoHistoricoTab &h = linhaAtual(idPlanilha);
    EXPECT_EQ(h.id_Tabulacao, 2);
    EXPECT_EQ(h.id_TipoAgenda, TA::taAgendaGrupo);
    EXPECT_LE(qAbs(h.his_DataAgendamento.secsTo(agora.addDays(1))), 5);
    EXPECT_EQ(agendas(idPlanilha), 1);
}

TEST_F(TabulacaoPlanilhaTest, TimeOutOnASuccessFailsAndWritesNothing)
{
    const qint64 idPlanilha = lead();
    ASSERT_TRUE(TTabulacaoPlanilha(dm.get()).Salvar(venda(idPlanilha)));
    const qint64 antes = atual(idPlanilha);
    // A lead already saved as a success can't be overwritten by the automatic timeout. Salvar
    // throws ETabulacao, the pointer stays put and no transaction is left open.
    EXPECT_THROW(TTabulacaoPlanilha(dm.get()).Salvar(dados(idPlanilha, false, true)), ETabulacao);
    EXPECT_EQ(atual(idPlanilha), antes);
    EXPECT_EQ(dm->getTransacoesAbertas(), 0);
}

TEST_F(TabulacaoPlanilhaTest, SuccessKeepsItsStatusWhenTabulatedAgain)
{
    const qint64 idPlanilha = lead();
    ASSERT_TRUE(TTabulacaoPlanilha(dm.get()).Salvar(venda(idPlanilha)));
    EXPECT_EQ(linhaAtual(idPlanilha).id_StatusSucesso, TRegStatusSucesso::ssuPendente);
    // venda chooses a group schedule, yet no dialer schedule is written for a success.
    EXPECT_EQ(agendas(idPlanilha), 0);
    // Sets the stored status directly to the value that the check below reads back as ssuAprovado.
    dm->ExecutarSQL(QStringLiteral("UPDATE <%CAMP>.HistoricoTab SET id_StatusSucesso = 2 WHERE id_HistoricoTab = %1")
                        .arg(atual(idPlanilha)),
                    QStringLiteral("teste"));
    // A later operator tabulation that asks for ssuNenhum does not reset the status; the approved
    // value is carried into the new row.
    ASSERT_TRUE(TTabulacaoPlanilha(dm.get()).Salvar(dados(idPlanilha, true, false)));
    EXPECT_EQ(linhaAtual(idPlanilha).id_StatusSucesso, TRegStatusSucesso::ssuAprovado);
}

TEST_F(TabulacaoPlanilhaTest, ASchedulingTabulationConcludesTheRequestWithoutAsking)
{
    const qint64 idPlanilha = lead();
    TSalvarTabulacao d = dados(idPlanilha, true, false);
    d.idRegrava = regravaPendente(idPlanilha);
    // Preparar runs before Salvar and is where any question about the request would be asked. A
    // scheduling tabulation asks nothing and still lets the save conclude the request.
    TTabulacaoPlanilha::Preparar(d);
    qint64 id = 0;
    ASSERT_TRUE(TTabulacaoPlanilha(dm.get()).Salvar(d, &id));
    // A request counts as concluded when its id_HistoricoTab_Regrava is the new history row.
    EXPECT_EQ(concluidaCom(d.idRegrava), id);
    EXPECT_TRUE(prompter.mensagens.isEmpty());
}

TEST_F(TabulacaoPlanilhaTest, AFinishingTabulationAsksWhetherTheRequestIsConcluded)
{
    // Both answers are tried, each on a fresh lead and request, with the prompter answering the
    // single question with sim.
    for (const bool sim : {true, false}) {
        SCOPED_TRACE(sim ? "yes" : "no");
        prompter.mensagens.clear();
        prompter.respostasPergunta = {sim};
        const qint64 idPlanilha = lead();
        TSalvarTabulacao d = recusa(idPlanilha);
        d.idRegrava = regravaPendente(idPlanilha);
        TTabulacaoPlanilha::Preparar(d);
        // The question comes from Preparar. The size check after Salvar shows that the save itself
        // asks nothing more.
        ASSERT_EQ(prompter.mensagens.size(), 1) << "asked before the save";
        qint64 id = 0;
        ASSERT_TRUE(TTabulacaoPlanilha(dm.get()).Salvar(d, &id));
        ASSERT_EQ(prompter.mensagens.size(), 1);
        EXPECT_EQ(prompter.mensagens[0].texto, QStringLiteral("Deseja concluir a Regrava deste Lead?"));
        EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Concluir Regrava"));
        EXPECT_EQ(linhaAtual(idPlanilha).id_Tabulacao, idTabRecusa);
        // Only a yes links the request to the new row; a no leaves it pending at 0.
        EXPECT_EQ(concluidaCom(d.idRegrava), sim ? id : 0);
    }
}

TEST_F(TabulacaoPlanilhaTest, SavesOnceThePostCallTimeRanOutNeitherAskNorConclude)
{
    struct Caso {
        const char *nome;
        bool regrasOk;
    };
    // Rules failed: the automatic tabulation; rules passed: the operator's
    // finishing tabulation, with nobody left to answer.
    for (const Caso &caso : {Caso{"automatic", false}, Caso{"finishing", true}}) {
        SCOPED_TRACE(caso.nome);
        // A yes is queued so that a question, if one were asked, would conclude the request; no
        // question may be asked.
        prompter.respostasPergunta = {true};
        const qint64 idPlanilha = lead();
        TSalvarTabulacao d = recusa(idPlanilha);
        d.RegrasOk = caso.regrasOk;
        d.TempoPosChamadaExcedido = true;
        d.idRegrava = regravaPendente(idPlanilha);
        TTabulacaoPlanilha::Preparar(d);
        const qint64 antes = atual(idPlanilha);
        ASSERT_TRUE(TTabulacaoPlanilha(dm.get()).Salvar(d));
        // Both saves still write a new current row.
        EXPECT_NE(atual(idPlanilha), antes);
        EXPECT_EQ(concluidaCom(d.idRegrava), 0);
        EXPECT_TRUE(prompter.mensagens.isEmpty());
    }
}

TEST_F(TabulacaoPlanilhaTest, FailedRulesInTimeNeitherAskNorConclude)
{
    prompter.respostasPergunta = {true};
    const qint64 idPlanilha = lead();
    TSalvarTabulacao d = recusa(idPlanilha);
    d.RegrasOk = false;
    d.idRegrava = regravaPendente(idPlanilha);
    TTabulacaoPlanilha::Preparar(d);
    // With rules failed in time Salvar returns false, so neither the question nor the conclusion
    // happens.
    EXPECT_FALSE(TTabulacaoPlanilha(dm.get()).Salvar(d));
    EXPECT_EQ(concluidaCom(d.idRegrava), 0);
    EXPECT_TRUE(prompter.mensagens.isEmpty());
}

TEST_F(TabulacaoPlanilhaTest, ASuccessGetsTheAuditOfItsKind)
{
    // A second user, so that an auditor other than the operator can be seen.
    const int auditor = novoUsuario(*dm, unico(QStringLiteral("Auditor")));
    struct Caso {
        TRegTipoAuditoria tipo;
        TRegStatusAuditoria status;
        int auditor;   // expected; -1: the operator who saved
    };
    const Caso casos[] = {
        {TRegTipoAuditoria::taudAutomatica, TRegStatusAuditoria::saudAuditado, -1},
        {TRegTipoAuditoria::taudEmTela, TRegStatusAuditoria::saudAuditado, auditor},
        {TRegTipoAuditoria::taudBackoffice, TRegStatusAuditoria::saudPendente, 0},
    };
    for (const Caso &caso : casos) {
        // Traces each case by the numeric id of its audit type.
        SCOPED_TRACE(DaoApoio::IdDe(caso.tipo));
        const qint64 idPlanilha = lead();
        TSalvarTabulacao d = venda(idPlanilha);
        d.TipoAuditoria = caso.tipo;
        // Every case offers the same auditor. The automatic kind records the operator instead, and
        // the back-office kind records 0.
        d.idUsuarioAuditor = auditor;
        qint64 id = 0;
        ASSERT_TRUE(TTabulacaoPlanilha(dm.get()).Salvar(d, &id));
        TDaoAuditoria a(dm.get());
        // The audit is found through the id_Auditoria stored on the new history row, and each lead
        // must have exactly one audit.
        ASSERT_EQ(a.Selecionar(valor(*dm, QStringLiteral("SELECT id_Auditoria FROM <%CAMP>.HistoricoTab"
                                                         " WHERE id_HistoricoTab = %1")
                                              .arg(id))
                                   .toString(),
                               {}, {}),
                  1);
        EXPECT_EQ(a.id_HistoricoTab_Lancamento, id);
        EXPECT_EQ(a.id_TipoAuditoria, caso.tipo);
        EXPECT_EQ(a.id_StatusAuditoria, caso.status);
        EXPECT_EQ(a.id_Usuario_Auditor, caso.auditor < 0 ? idOperador : caso.auditor);
        EXPECT_EQ(auditorias(idPlanilha), 1);
    }
}

TEST_F(TabulacaoPlanilhaTest, OnlyASuccessChosenByTheOperatorIsAudited)
{
    const qint64 idPlanilha = lead();
    // A refusal gets no audit.
    ASSERT_TRUE(TTabulacaoPlanilha(dm.get()).Salvar(recusa(idPlanilha)));
    EXPECT_EQ(auditorias(idPlanilha), 0);

    // A group that tabulates a timed-out lead as a success: that automatic
    // tabulation is nobody's choice and gets no audit.
    const qint64 automatico = lead();
    TSalvarTabulacao d = venda(automatico);
    d.TipoAuditoria = TRegTipoAuditoria::taudBackoffice;
    d.RegrasOk = false;
    d.TempoPosChamadaExcedido = true;
    // d.Conf supplies the tabulation that the timeout path uses, here the success idTabVenda.
    d.Conf.Existe = true;
    d.Conf.idTabulacao = idTabVenda;
    d.Conf.TipoCategoria = TC::tcatFinalizadoSucesso;
    ASSERT_TRUE(TTabulacaoPlanilha(dm.get()).Salvar(d));
    EXPECT_EQ(linhaAtual(automatico).id_Tabulacao, idTabVenda);
    // The lead does end as a success, yet it has zero audits despite the back-office kind.
    EXPECT_EQ(auditorias(automatico), 0);
}

TEST_F(TabulacaoPlanilhaTest, OnScreenAuditWithoutAuditorUndoesTheWholeSave)
{
    const qint64 idPlanilha = lead();
    // The first save writes one history row and one dialer schedule; that is the state the failed
    // save must leave untouched.
    ASSERT_TRUE(TTabulacaoPlanilha(dm.get()).Salvar(dados(idPlanilha, true, false)));
    const qint64 antes = atual(idPlanilha);
    // A derivation for the lead, used to show that the failed save does not attach it to any row
    // either.
    const qint64 idDerivacao =
        TDaoDerivacao(dm.get()).CriarNovaDerivacao(1, idPlanilha, idOperador, QStringLiteral("pa"), QStringLiteral("ip"));

    prompter.respostasPergunta = {true};
    TSalvarTabulacao d = venda(idPlanilha);
    // An on-screen audit with auditor 0 makes the save throw. The checks below show that nothing
    // of that save remains.
    d.idUsuarioAuditor = 0;
    d.idDerivacao = idDerivacao;
    d.idRegrava = regravaPendente(idPlanilha);
    try {
        TTabulacaoPlanilha(dm.get()).Salvar(d);
        // ADD_FAILURE covers the case where Salvar returns instead of throwing.
        ADD_FAILURE() << "saved without the auditor";
    } catch (const ETabulacao &e) {
        EXPECT_EQ(e.mensagem(),
                  QStringLiteral("Erro ao salvar o lead: é necessário um usuário auditor para auditar esta tabulação."));
    }
    EXPECT_EQ(dm->getTransacoesAbertas(), 0);
    EXPECT_EQ(atual(idPlanilha), antes);
    // There are still two rows: the lead's own and the first save's. The failed save added none.
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.HistoricoTab WHERE id_Planilha = %1")
                             .arg(idPlanilha))
                  .toInt(),
              2);
    EXPECT_EQ(agendas(idPlanilha), 1);
    EXPECT_EQ(concluidaCom(d.idRegrava), 0);
    EXPECT_EQ(auditorias(idPlanilha), 0);
    TDaoDerivacao derivacao(dm.get());
    ASSERT_EQ(derivacao.Selecionar(QString::number(idDerivacao)), 1);
    // The derivation stays unlinked, at 0.
    EXPECT_EQ(derivacao.id_HistoricoTab, 0);
}

} // namespace
