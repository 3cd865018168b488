/*
 * Google Test suite for the lead header shown above a call sheet. The first tests call
 * TApresentacaoCabecalho's static helpers directly: lead-number formatting, the lot line, the
 * icon, and the permission table. The fixture tests open a TCabecalhoPlanilha over a lead of the
 * test database prepared through TTesteCabecalho (lead(), tabular(), emDias(), conf, dm and the
 * category and tabulation ids). They change the operator's choices through setters, check the
 * resulting lines, permissions and validation alerts, and read the stored row back after Salvar.
 * TPrompterTeste records every message the header shows and supplies the answers to its questions.
 */
#include "support/CabecalhoPlanilhaTeste.h"

#include "app/CabecalhoPlanilha.h"
#include "data/tabulation/DaoCategoria.h"
#include "data/tabulation/DaoRegrava.h"
#include "data/tabulation/DaoTabulacao.h"
#include "foundation/Funcoes.h"

#include "support/ImpressaoQt.h"
#include "support/PrompterTeste.h"

namespace {

using TA = TRegTipoAgenda;
using TC = TRegTipoCategoria;

// ---------------------------------------------------------------------------
// Texts and permissions from plain values

TEST(ApresentacaoCabecalho, NumeroDoLeadComMilhares)
{
    // Digits are grouped by three with "." as separator: 999 has none, and the 13-digit value
    // splits into five groups, which also checks that qint64 values beyond the int range format
    // correctly.
    const QList<QPair<qint64, QString>> casos{{7, "7"},
                                              {999, "999"},
                                              {1234, "1.234"},
                                              {1234567, "1.234.567"},
                                              {9000000000001, "9.000.000.000.001"}};
    // The number is streamed into the failure message so a failing case can be identified.
    for (const auto &[numero, texto] : casos)
        EXPECT_EQ(TApresentacaoCabecalho::NumeroLead(numero), texto) << numero;
}

TEST(ApresentacaoCabecalho, LinhaDoLote)
{
    struct Caso
    {
        bool lote, skill;
        QString texto;
    };
    // The lot flag contributes the second text and the skill flag the first; with both they are
    // joined by " - ", and with neither the line is blank.
    const QList<Caso> casos{{true, true, "Lote: VENDAS - MARÇO"},
                            {true, false, "Lote: MARÇO"},
                            {false, true, "Lote: VENDAS"},
                            {false, false, ""}};
    for (const Caso &c : casos)
        EXPECT_EQ(TApresentacaoCabecalho::LinhaLote(c.lote, c.skill, "VENDAS", "MARÇO"), c.texto)
            << c.lote << c.skill;
}

// The finished flag outranks the schedule kind, and a new lead that has already been dialled still
// shows the new-lead icon.
TEST(ApresentacaoCabecalho, IconeDaSituacao)
{
    EXPECT_EQ(TApresentacaoCabecalho::Icone(false, TA::taNovo), TIconeLead::ilNovo);
    EXPECT_EQ(TApresentacaoCabecalho::Icone(false, TA::taNovoDiscado), TIconeLead::ilNovo);
    EXPECT_EQ(TApresentacaoCabecalho::Icone(false, TA::taAgendaGrupo), TIconeLead::ilAgendaGrupo);
    EXPECT_EQ(TApresentacaoCabecalho::Icone(false, TA::taAgendaIndividual), TIconeLead::ilAgendaIndividual);
    EXPECT_EQ(TApresentacaoCabecalho::Icone(true, TA::taAgendaGrupo), TIconeLead::ilFinalizado);
}

TEST(ApresentacaoCabecalho, Permissoes)
{
    struct Caso
    {
        const char *nome;
        TSituacaoPermissoes situacao;
        // category, tabulation, kind, date/time/calendar, temperature
        bool cat, tab, tipo, agenda, temp;
    };
    // Reading the table: a finishing category locks kind and schedule but leaves temperature; a
    // tabulation imposing the kind locks only the kind; a finished lead locks everything unless a
    // regrava is pending; read-only overrides even a pending regrava.
    const QList<Caso> casos{
        {"lead aberto, nada escolhido", {}, true, true, true, true, true},
        {"categoria de agendamento", {.CategoriaEscolhida = TC::tcatAgendamento}, true, true, true, true, true},
        {"categoria finalizadora", {.CategoriaEscolhida = TC::tcatFinalizadoRecusa}, true, true, false, false, true},
        {"tabulação impõe o tipo", {.CategoriaEscolhida = TC::tcatAgendamento, .TabulacaoImpoeTipoAgenda = true},
         true, true, false, true, true},
        {"finalizado sem regrava",
         {.PlanFinalizada = true, .CategoriaEscolhida = TC::tcatAgendamento},
         false, false, false, false, false},
        {"finalizado com regrava",
         {.PlanFinalizada = true, .RegravaPendente = true, .CategoriaEscolhida = TC::tcatAgendamento},
         true, true, true, true, true},
        {"somente leitura", {.SomenteLeitura = true}, false, false, false, false, false},
        {"regrava bloqueada", {.PlanFinalizada = true, .RegravaPendente = true, .SomenteLeitura = true},
         false, false, false, false, false},
    };
    for (const Caso &c : casos) {
        const TPermissoesCabecalho p = TApresentacaoCabecalho::Permissoes(c.situacao);
        EXPECT_EQ(p.Categoria, c.cat) << c.nome;
        EXPECT_EQ(p.Tabulacao, c.tab) << c.nome;
        EXPECT_EQ(p.TipoAgenda, c.tipo) << c.nome;
        EXPECT_EQ(p.Agendamento, c.agenda) << c.nome;
        EXPECT_EQ(p.Temperatura, c.temp) << c.nome;
    }
}

// ---------------------------------------------------------------------------
// The header over a lead of the test database

class CabecalhoPlanilhaTest : public TTesteCabecalho
{
protected:
    // Defaults describe a delivered predictive call, the case most tests below need.
    std::unique_ptr<TCabecalhoPlanilha> abrir(qint64 idPlanilha,
                                              TOrigemExibicaoPlan origem = TOrigemExibicaoPlan::oepDerivacao,
                                              TRegTipoDiscagem discagem = TRegTipoDiscagem::tdPreditivo)
    {
        return std::make_unique<TCabecalhoPlanilha>(contexto(idPlanilha, origem, discagem));
    }

    // True when the DAO has a row whose field equals the id.
    static bool temLinha(TDAO &dao, const QString &campo, int id) { return dao.Locate(campo, id); }

    // The lead's current row after a save.
    std::unique_ptr<TDaoPlanilha> lerLead(qint64 idPlanilha)
    {
        // A separate DAO per call selects the lead by its id given as text.
        auto p = std::make_unique<TDaoPlanilha>(dm.get());
        p->Selecionar(QString::number(idPlanilha));
        return p;
    }

    // Collects the texts and titles the header shows and hands out the answers queued in
    // respostasPergunta.
    TPrompterTeste prompter;
};

TEST_F(CabecalhoPlanilhaTest, LinhasDeUmLeadNovo)
{
    const qint64 id = lead();
    // Set before abrir so the lot line is built; a lead with no tabulation makes the alert ask for
    // the category first.
    conf.VerLotePlanilha = true;
    auto c = abrir(id);
    const TLinhasCabecalho &l = c->getLinhas();
    EXPECT_EQ(l.Agenda, QStringLiteral("Nr. Lead: ") + TApresentacaoCabecalho::NumeroLead(id) + " - NOVOS");
    EXPECT_EQ(l.TabuladoComo, QStringLiteral("Tabulado Como: NÃO TABULADO >> NT - NÃO TABULADO"));
    EXPECT_TRUE(l.Lote.startsWith(QStringLiteral("Lote: LOTE_"))) << l.Lote.toStdString();
    EXPECT_TRUE(l.Regrava.isEmpty());
    EXPECT_FALSE(l.Destacadas);
    EXPECT_EQ(l.Icone, TIconeLead::ilNovo);
    EXPECT_FALSE(c->isPlanFinalizada());
    EXPECT_GT(c->getIdSkill(), 0);
    EXPECT_EQ(c->getDadosTabulacao().idTabulacao, 0);
    EXPECT_EQ(c->getAlerta().Mensagem, TFuncoes::getMsgCampoObrigatorio(QStringLiteral("Categoria")));
}

TEST_F(CabecalhoPlanilhaTest, LinhaDaAgendaDeUmLeadAgendado)
{
    const qint64 id = lead();
    const QDateTime agenda = emDias(2);
    // The lead is given an individual schedule in the database before the header is opened.
    tabular(id, tabAGI, TA::taAgendaIndividual, agenda);
    auto c = abrir(id);
    EXPECT_EQ(c->getLinhas().Agenda, QStringLiteral("Nr. Lead: %1 - AGENDA INDIVIDUAL - %2 às %3 hrs")
                                         .arg(TApresentacaoCabecalho::NumeroLead(id),
                                              agenda.date().toString("dd/MM/yyyy"), agenda.time().toString("hh:mm")));
    EXPECT_EQ(c->getLinhas().Icone, TIconeLead::ilAgendaIndividual);
    // Opened for a delivered call the panel starts empty.
    EXPECT_EQ(c->getIdCategoria(), 0);
    EXPECT_EQ(c->getTipoAgenda(), TA::taNenhum);
    EXPECT_FALSE(c->getDataAgendamento().isValid());
}

TEST_F(CabecalhoPlanilhaTest, LeadAbertoDaPesquisaTrazSuaAgenda)
{
    const qint64 id = lead();
    const QDateTime agenda = emDias(3);
    tabular(id, tabRetornar, TA::taAgendaIndividual, agenda, TRegTemperaturaLead::tplMorno);
    // Both origins preload the stored choices, including temperature, and the alert already passes
    // with them.
    for (TOrigemExibicaoPlan origem : {TOrigemExibicaoPlan::oepPesquisa, TOrigemExibicaoPlan::oepNovaPlan}) {
        auto c = abrir(id, origem);
        EXPECT_EQ(c->getIdCategoria(), catAgenda);
        EXPECT_EQ(c->getIdTabulacao(), tabRetornar);
        EXPECT_EQ(c->getTipoAgenda(), TA::taAgendaIndividual);
        EXPECT_EQ(c->getDataHoraAgendamento(), agenda);
        EXPECT_EQ(c->getTemperatura(), TRegTemperaturaLead::tplMorno);
        EXPECT_EQ(c->getTemperaturaLead(), TRegTemperaturaLead::tplMorno);
        const TPermissoesCabecalho p = c->getPermissoes();
        EXPECT_TRUE(p.Categoria && p.Tabulacao && p.TipoAgenda && p.Agendamento);
        EXPECT_TRUE(c->getAlerta().Resultado) << c->getAlerta().Mensagem.toStdString();
    }
}

TEST_F(CabecalhoPlanilhaTest, LeadFinalizadoPreSelecionadoESomenteLeitura)
{
    const qint64 id = lead();
    tabular(id, tabRecusa, TA::taFinalizado);
    // For a finished lead the stored choices are preselected and everything is locked, whatever
    // the origin.
    for (TOrigemExibicaoPlan origem : {TOrigemExibicaoPlan::oepPesquisa, TOrigemExibicaoPlan::oepDerivacao}) {
        auto c = abrir(id, origem);
        EXPECT_TRUE(c->isPlanFinalizada());
        EXPECT_FALSE(c->isPlanRegrava());
        EXPECT_EQ(c->getIdCategoria(), catRecusa);
        EXPECT_EQ(c->getIdTabulacao(), tabRecusa);
        EXPECT_EQ(c->getTipoAgenda(), TA::taNenhum);
        const TPermissoesCabecalho p = c->getPermissoes();
        EXPECT_FALSE(p.Categoria || p.Tabulacao || p.TipoAgenda || p.Agendamento || p.Temperatura);

        const TLinhasCabecalho &l = c->getLinhas();
        EXPECT_TRUE(l.Destacadas);
        EXPECT_EQ(l.Icone, TIconeLead::ilFinalizado);
        // The agenda line of a finished lead shows the event date read back from the stored row,
        // not a schedule date.
        const auto evento = lerLead(id)->his_DataEvento;
        EXPECT_EQ(l.Agenda, QStringLiteral("Nr. Lead: %1 - FINALIZADO - %2 às %3 hrs")
                                .arg(TApresentacaoCabecalho::NumeroLead(id), evento.date().toString("dd/MM/yyyy"),
                                     evento.time().toString("hh:mm")));
        EXPECT_TRUE(l.TabuladoComo.startsWith(QStringLiteral("Tabulado Como: RECUSA_"))) << l.TabuladoComo.toStdString();
    }
}

TEST_F(CabecalhoPlanilhaTest, LeadFinalizadoComRegravaPendenteEEditavel)
{
    const qint64 id = lead();
    tabular(id, tabRecusa, TA::taFinalizado);
    // A pending regrava on a finished lead reopens editing.
    TDaoRegrava(dm.get()).EnviarRegrava(id, idOperador, idOperador, QStringLiteral("Confirmar o endereço"));
    auto c = abrir(id, TOrigemExibicaoPlan::oepPesquisa);
    EXPECT_TRUE(c->isPlanRegrava());
    EXPECT_EQ(c->getLinhas().Regrava, QStringLiteral("Regrava: Confirmar o endereço"));
    const TPermissoesCabecalho p = c->getPermissoes();
    EXPECT_TRUE(p.Categoria && p.Tabulacao && p.Temperatura);
    // The preselected category still finishes the lead: no schedule to give.
    EXPECT_FALSE(p.TipoAgenda || p.Agendamento);
    // Read-only set after opening takes effect on the next getPermissoes call.
    c->setSomenteLeitura(true);
    EXPECT_FALSE(c->getPermissoes().Categoria);
}

TEST_F(CabecalhoPlanilhaTest, CategoriasPeloTipoDeDiscagem)
{
    const qint64 id = lead();
    struct Caso
    {
        TRegTipoDiscagem discagem;
        bool agenda, unica;
        int tabulacoesUnica;
    };
    // The receptive kind hides catAgenda, and catUnica then auto-selects a different tabulation
    // (tabUnicaReceptivo instead of tabUnica).
    const QList<Caso> casos{{TRegTipoDiscagem::tdPreditivo, true, true, 1},
                            {TRegTipoDiscagem::tdManual, true, true, 1},
                            {TRegTipoDiscagem::tdReceptivo, false, true, 1}};
    for (const Caso &caso : casos) {
        auto c = abrir(id, TOrigemExibicaoPlan::oepDerivacao, caso.discagem);
        // No category is chosen yet, so the tabulation list starts empty.
        EXPECT_EQ(c->getDaoTabulacao().RecordCount(), 0);
        EXPECT_EQ(temLinha(c->getDaoCategoria(), "id_Categoria", catAgenda), caso.agenda) << int(caso.discagem);
        EXPECT_EQ(temLinha(c->getDaoCategoria(), "id_Categoria", catUnica), caso.unica) << int(caso.discagem);
        c->setCategoria(catUnica);
        EXPECT_EQ(c->getDaoTabulacao().RecordCount(), caso.tabulacoesUnica);
        const int esperada =
            caso.discagem == TRegTipoDiscagem::tdReceptivo ? tabUnicaReceptivo : tabUnica;
        EXPECT_EQ(c->getIdTabulacao(), esperada) << int(caso.discagem);
    }
}

TEST_F(CabecalhoPlanilhaTest, CategoriaComUmaTabulacaoEscolheEla)
{
    auto c = abrir(lead());
    // A category with exactly one tabulation selects it, and that tabulation's schedule kind is
    // applied and locked.
    c->setCategoria(catUnica);
    EXPECT_EQ(c->getIdTabulacao(), tabUnica);
    EXPECT_EQ(c->getTipoAgenda(), TA::taAgendaGrupo);
    EXPECT_FALSE(c->getPermissoes().TipoAgenda);

    c->setCategoria(catAgenda);
    // With two tabulations none is chosen and the kind is unlocked again.
    EXPECT_EQ(c->getDaoTabulacao().RecordCount(), 2);
    EXPECT_EQ(c->getIdTabulacao(), 0);
    EXPECT_TRUE(c->getPermissoes().TipoAgenda);

    // Category 0 clears the choice and empties the tabulation list.
    c->setCategoria(0);
    EXPECT_EQ(c->getDaoTabulacao().RecordCount(), 0);
    EXPECT_EQ(c->getIdCategoria(), 0);
}

TEST_F(CabecalhoPlanilhaTest, TabulacaoQueImpoeAgendaIndividual)
{
    auto c = abrir(lead());
    c->setCategoria(catAgenda);
    c->setTipoAgenda(TA::taAgendaGrupo);
    // tabAGI imposes the individual kind over the group kind chosen just before.
    c->setTabulacao(tabAGI);
    EXPECT_EQ(c->getTipoAgenda(), TA::taAgendaIndividual);
    const TPermissoesCabecalho p = c->getPermissoes();
    EXPECT_FALSE(p.TipoAgenda);
    EXPECT_TRUE(p.Agendamento);

    // Switching to a tabulation that imposes nothing keeps the kind already set but unlocks it.
    c->setTabulacao(tabRetornar);
    EXPECT_EQ(c->getTipoAgenda(), TA::taAgendaIndividual);
    EXPECT_TRUE(c->getPermissoes().TipoAgenda);
}

TEST_F(CabecalhoPlanilhaTest, CategoriaFinalizadoraLimpaEBloqueiaAAgenda)
{
    auto c = abrir(lead());
    c->setCategoria(catAgenda);
    c->setTabulacao(tabRetornar);
    c->setTipoAgenda(TA::taAgendaGrupo);
    c->setDataAgendamento(emDias(1).date());
    c->setHoraAgendamento(QTime(10, 30));
    ASSERT_TRUE(c->getDataHoraAgendamento().isValid());

    // Moving to a finishing category picks its single tabulation and clears every schedule field
    // set above.
    c->setCategoria(catRecusa);
    EXPECT_EQ(c->getIdTabulacao(), tabRecusa);
    EXPECT_EQ(c->getTipoAgenda(), TA::taNenhum);
    EXPECT_FALSE(c->getDataAgendamento().isValid());
    EXPECT_FALSE(c->getHoraAgendamento().isValid());
    const TPermissoesCabecalho p = c->getPermissoes();
    EXPECT_FALSE(p.TipoAgenda || p.Agendamento);
    EXPECT_TRUE(p.Categoria && p.Tabulacao);

    const TRecDadosTabulacao d = c->getDadosTabulacao();
    EXPECT_EQ(d.idCategoria, catRecusa);
    EXPECT_EQ(d.idTabulacao, tabRecusa);
    EXPECT_EQ(d.idTipoCategoria, TC::tcatFinalizadoRecusa);
    EXPECT_EQ(d.idTipoAgenda, TA::taNenhum);
    // ValidarRegras(false, ...) only fills the alert; the prompter is not used.
    EXPECT_TRUE(c->ValidarRegras(false, false)) << c->getAlerta().Mensagem.toStdString();
    EXPECT_EQ(c->getAlerta().Mensagem, QStringLiteral("Tabulação preenchida corretamente."));

    // LimparTabulacao resets both the editable choice and the data returned by getDadosTabulacao.
    c->LimparTabulacao();
    EXPECT_EQ(c->getIdCategoria(), 0);
    EXPECT_EQ(c->getDadosTabulacao().idCategoria, 0);
    EXPECT_EQ(c->getDaoTabulacao().RecordCount(), 0);
}

TEST_F(CabecalhoPlanilhaTest, RegrasComTelefonesEGrupo)
{
    const qint64 id = lead();
    // With a limit of 2, one individual schedule passes and two fail.
    conf.LimiteAGIOperador = 2;
    auto c = abrir(id);
    bool livre = true;
    bool botoes = false;
    // The lambdas capture livre and botoes by reference, so each case below changes what the
    // header sees without reopening it.
    c->setFuncoesTelefones([&] { return livre; }, [&] { return botoes; });
    c->setCategoria(catAgenda);
    c->setTabulacao(tabRetornar);
    c->setTipoAgenda(TA::taAgendaIndividual);
    c->setDataAgendamento(emDias(1).date());
    c->setHoraAgendamento(QTime(11, 0));

    struct Caso
    {
        const char *nome;
        bool livre, botoes;
        int agis;
        bool tempoExcedido;
        QString mensagem;
    };
    const QString ok = QStringLiteral("Tabulação preenchida corretamente.");
    const QList<Caso> casos{
        {"tudo certo", true, false, 1, false, ok},
        {"telefone sem status", true, true, 1, false, TFuncoes::getMsgCampoObrigatorio("Status Atendimento")},
        {"sem status mas tempo excedido", true, true, 1, true, ok},
        {"sem telefone livre", false, false, 1, false, "Nenhum telefone disponível. O Lead deve ser finalizado."},
        {"limite de AGI", true, false, 2, false, "Máximo de Agendas Individuais atingidas."},
    };
    // The same header is revalidated per case; only the phone state and schedule count change
    // between cases.
    for (const Caso &caso : casos) {
        livre = caso.livre;
        botoes = caso.botoes;
        c->setQtdeAGIOperador(caso.agis);
        // The second argument is the time-exceeded flag: it lifts the missing attendance-status
        // rule, as the third case shows.
        EXPECT_EQ(c->ValidarRegras(false, caso.tempoExcedido), caso.mensagem == ok) << caso.nome;
        EXPECT_EQ(c->getAlerta().Mensagem, caso.mensagem) << caso.nome;
    }
    EXPECT_TRUE(prompter.mensagens.isEmpty());
    c->setQtdeAGIOperador(2);
    // Passing true as the first argument makes the failing alert reach the prompter, while every
    // call above left it empty.
    EXPECT_FALSE(c->ValidarRegras(true, false));
    ASSERT_EQ(prompter.mensagens.size(), 1);
    EXPECT_EQ(prompter.mensagens[0].texto, QStringLiteral("Máximo de Agendas Individuais atingidas."));
}

TEST_F(CabecalhoPlanilhaTest, AgendaForaDaJanelaVaiParaABorda)
{
    // Makes the opening time itself fall before the earliest allowed group schedule.
    conf.MinAGG.setValoresField(QStringLiteral("1;0;0"));
    auto c = abrir(lead());
    c->setCategoria(catUnica);
    ASSERT_EQ(c->getTipoAgenda(), TA::taAgendaGrupo);
    c->setDataAgendamento(c->getDataAbertura().date());
    c->setHoraAgendamento(c->getDataAbertura().time());
    // The failing validation also moves the date and time to one day after opening, so the second
    // call passes without further setters.
    EXPECT_FALSE(c->ValidarRegras(false, false));
    EXPECT_TRUE(c->getAlerta().Mensagem.startsWith(QStringLiteral("Data mínima para agendamento: ")));
    const QDateTime minimo = c->getDataAbertura().addDays(1);
    EXPECT_EQ(c->getDataAgendamento(), minimo.date());
    EXPECT_EQ(c->getHoraAgendamento(), minimo.time());
    EXPECT_TRUE(c->ValidarRegras(false, false)) << c->getAlerta().Mensagem.toStdString();
}

TEST_F(CabecalhoPlanilhaTest, SalvarGravaAEscolhaDoOperador)
{
    const qint64 id = lead();
    auto c = abrir(id);
    c->setCategoria(catAgenda);
    c->setTabulacao(tabRetornar);
    c->setTipoAgenda(TA::taAgendaGrupo);
    const QDateTime agenda = emDias(2);
    c->setDataAgendamento(agenda.date());
    c->setHoraAgendamento(agenda.time());
    c->setTemperatura(TRegTemperaturaLead::tplQuente);
    // The first argument is the same flag TempoExcedidoGravaSemPerguntar passes as true; here it
    // is false, so the full rules apply.
    ASSERT_TRUE(c->Salvar(false, 0, QString()));

    const auto p = lerLead(id);
    EXPECT_EQ(p->id_Tabulacao, tabRetornar);
    EXPECT_EQ(p->id_TipoAgenda, TA::taAgendaGrupo);
    EXPECT_EQ(p->his_DataAgendamento, agenda);
    EXPECT_EQ(p->id_TemperaturaLead, TRegTemperaturaLead::tplQuente);
    EXPECT_EQ(p->id_Usuario, idOperador);
    EXPECT_TRUE(prompter.mensagens.isEmpty());
}

TEST_F(CabecalhoPlanilhaTest, SalvarComRegrasFalhandoNaoGrava)
{
    const qint64 id = lead();
    // The history id read before the save proves afterwards that nothing was written.
    const qint64 antes = lerLead(id)->id_HistoricoTab;
    auto c = abrir(id);
    c->setCategoria(catAgenda);
    // Category without tabulation fails: the alert is shown once and its Campo points at the
    // tabulation field.
    EXPECT_FALSE(c->Salvar(false, 0, QString()));
    EXPECT_EQ(lerLead(id)->id_HistoricoTab, antes);
    ASSERT_EQ(prompter.mensagens.size(), 1);
    EXPECT_EQ(prompter.mensagens[0].texto, TFuncoes::getMsgCampoObrigatorio(QStringLiteral("Tabulação")));
    EXPECT_EQ(c->getAlerta().Campo, TCampoTabulacao::ctTabulacao);
}

TEST_F(CabecalhoPlanilhaTest, TempoExcedidoGravaSemPerguntar)
{
    const qint64 id = lead();
    auto c = abrir(id);
    // With the time-exceeded flag the lead is saved even though nothing was chosen, and no message
    // is shown.
    ASSERT_TRUE(c->Salvar(true, 0, QString()));
    EXPECT_TRUE(prompter.mensagens.isEmpty());
    EXPECT_EQ(lerLead(id)->id_Tabulacao, 2);
}

TEST_F(CabecalhoPlanilhaTest, RegravaComTabulacaoFinalizadoraPerguntaEConcluiConformeResposta)
{
    // Each answer gets a fresh lead and a cleared prompter, so the counts below belong to that run
    // only.
    for (const bool resposta : {false, true}) {
        SCOPED_TRACE(resposta ? "sim" : "não");
        prompter.mensagens.clear();
        const qint64 id = lead();
        tabular(id, tabRecusa, TA::taFinalizado);
        TDaoRegrava(dm.get()).EnviarRegrava(id, idOperador, idOperador, QStringLiteral("Refazer"));
        auto c = abrir(id, TOrigemExibicaoPlan::oepPesquisa);
        ASSERT_EQ(c->getIdTabulacao(), tabRecusa);
        prompter.respostasPergunta = {resposta};
        // Salvar succeeds with either answer; the answer only decides whether the regrava is
        // concluded.
        ASSERT_TRUE(c->Salvar(false, 0, QString()));
        ASSERT_EQ(prompter.mensagens.size(), 1);
        EXPECT_EQ(prompter.mensagens[0].texto, QStringLiteral("Deseja concluir a Regrava deste Lead?"));
        EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Concluir Regrava"));
        TDaoRegrava pendente(dm.get());
        // The count of pending regravas for the lead is 0 after "yes" and 1 after "no".
        EXPECT_EQ(pendente.Selecionar(QString(), QString::number(id), TQueryBoolean::boTrue), resposta ? 0 : 1);
    }
}

TEST_F(CabecalhoPlanilhaTest, RegravaComTabulacaoDeAgendaConcluiSemPerguntar)
{
    const qint64 id = lead();
    tabular(id, tabRecusa, TA::taFinalizado);
    TDaoRegrava(dm.get()).EnviarRegrava(id, idOperador, idOperador, QStringLiteral("Refazer"));
    auto c = abrir(id, TOrigemExibicaoPlan::oepPesquisa);
    ASSERT_TRUE(c->isPlanRegrava());
    // Replacing the finishing tabulation with a schedule concludes the regrava without asking.
    c->setCategoria(catAgenda);
    c->setTabulacao(tabRetornar);
    c->setTipoAgenda(TA::taAgendaGrupo);
    c->setDataAgendamento(emDias(1).date());
    c->setHoraAgendamento(QTime(10, 30));
    ASSERT_TRUE(c->Salvar(false, 0, QString())) << c->getAlerta().Mensagem.toStdString();
    EXPECT_TRUE(prompter.mensagens.isEmpty());
    TDaoRegrava pendente(dm.get());
    EXPECT_EQ(pendente.Selecionar(QString(), QString::number(id), TQueryBoolean::boTrue), 0);
}

} // namespace
