/*
 * Tests the worksheet form TFPlanilha against a database. The fixture creates a lead, a category
 * with a tabulation, fake services and a manual clock; each test opens the form, drives its
 * header, buttons or countdown, and checks the HistoricoTab rows, the schedule and how many closes
 * the fake services saw. The services' close hook releases the fixture's pointer and defers the
 * deletion, so after a save or cancel `planilha` is null while the form still lives until deferred
 * deletes are flushed. Time moves only when a test advances `relogio`, in milliseconds.
 */
#include "support/ServicosPlanilhaFalsos.h"
#include "support/PlanilhaTeste.h"
#include "../support/PrompterTeste.h"

#include "app/CabecalhoPlanilha.h"
#include "app/RelogioManual.h"
#include "data/tabulation/DaoAgendaDiscador.h"
#include "data/tabulation/DaoHistoricoTab.h"
#include "data/tabulation/DaoRegrava.h"
#include "forms/FPlanilha.h"
#include "foundation/Funcoes.h"
#include "frames/BlocoPlanilha.h"
#include "frames/PlanilhaCabecalho.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace {

using T = TEstadoTempoPosChamada;
using S = TStatusUsuarioOperador;

class FPlanilhaTest : public TTesteLeads
{
protected:
    void SetUp() override
    {
        TTesteLeads::SetUp();
        // The base SetUp may skip (no database) or fail; inserting afterwards would run against a
        // connection that is not there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The id from lead() is the worksheet every test opens, and the one linhas() and
        // linhaAtual() query.
        idPlanilha = lead();
        // The category and the 'RL' tabulation made here are the ones escolherRetorno picks, so
        // each run schedules against its own rows.
        const qint64 categoria = inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Categoria (cat_Desc, id_TipoCategoria)"
                                                             " VALUES ('%1', 1)")
                                                  .arg(unico(QStringLiteral("RETORNO"))));
        idCategoria = int(categoria);
        idTabulacao = int(inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Tabulacao (id_Categoria, tab_Sigla, tab_Desc,"
                                                      " tab_Visivel_Importado) VALUES (%1, 'RL', '%2', 'S')")
                                           .arg(categoria)
                                           .arg(unico(QStringLiteral("RETORNAR")))));
        // A non-empty call id keeps Cancelar disabled while the lead can be saved;
        // CancelWritesNothing clears it to get the button enabled.
        servicos.Status = S::suoClerical;
        servicos.UltimoAtt.idLigacao = QStringLiteral("501");
        // The window frees a closed worksheet once its handlers have returned.
        servicos.AoFechar = [this] { planilha.release()->deleteLater(); };
    }

    void TearDown() override
    {
        // A form still open is destroyed here. One already released by AoFechar is deleted only
        // when the DeferredDelete events are flushed, which must happen before the base TearDown.
        planilha.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TTesteLeads::TearDown();
    }

    // The form gets no parent and the manual clock. Advancing 50 ms after construction lets clock
    // work scheduled at construction run before a test inspects the form.
    void abrir(TOrigemExibicaoPlan origem = TOrigemExibicaoPlan::oepDerivacao)
    {
        TContextoPlanilha ctx;
        ctx.Conexao = dm.get();
        ctx.Servicos = &servicos;
        ctx.idPlanilha = idPlanilha;
        ctx.Origem = origem;
        ctx.TipoDiscagemOrigem = TRegTipoDiscagem::tdPreditivo;
        ctx.idUsuario = idOperador;
        ctx.idCampanha = 1;
        ctx.Conf = servicos.Conf;
        planilha = std::make_unique<TFPlanilha>(ctx, QString(), nullptr, &relogio);
        planilha->setIdDerivacao(QString());
        relogio.Avancar(50);
    }

    // Fills the header as an operator would (category, tabulation, group schedule, date and time),
    // refreshes its layout, then emits TabulacaoAlterada so the form reacts to the change.
    void escolherRetorno(const QDateTime &quando)
    {
        TCabecalhoPlanilha &c = planilha->getCabecalho()->getLogica();
        c.setCategoria(idCategoria);
        c.setTabulacao(idTabulacao);
        c.setTipoAgenda(TRegTipoAgenda::taAgendaGrupo);
        c.setDataAgendamento(quando.date());
        c.setHoraAgendamento(quando.time());
        planilha->getCabecalho()->AtualizarLayout();
        emit planilha->getCabecalho()->TabulacaoAlterada();
    }

    // Follows Planilha.id_HistoricoTab to the current history row. The DAO is kept in a member so
    // the returned reference outlives the call; a later call replaces it and invalidates earlier
    // references.
    TDaoHistoricoTab &linhaAtual()
    {
        const QString id =
            valor(*dm, QStringLiteral("SELECT id_HistoricoTab FROM <%CAMP>.Planilha WHERE id_Planilha = %1").arg(idPlanilha))
                .toString();
        historico = std::make_unique<TDaoHistoricoTab>(dm.get());
        historico->Selecionar(id, {});
        return *historico;
    }

    // Row count of HistoricoTab for this worksheet; tests compare it before and after an action.
    int linhas()
    {
        return valor(*dm, QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.HistoricoTab WHERE id_Planilha = %1").arg(idPlanilha))
            .toInt();
    }

    // Drops seconds and milliseconds, so the value set through the header compares equal to
    // his_DataAgendamento.
    static QDateTime amanha()
    {
        const QDateTime d = QDateTime::currentDateTime().addDays(1);
        return QDateTime(d.date(), QTime(d.time().hour(), d.time().minute()));
    }

    qint64 idPlanilha = 0;
    int idCategoria = 0;
    int idTabulacao = 0;
    TRelogioManual relogio;
    TServicosPlanilhaFalsos servicos;
    TPrompterTeste prompter;
    std::unique_ptr<TFPlanilha> planilha;
    std::unique_ptr<TDaoHistoricoTab> historico;
};

TEST_F(FPlanilhaTest, OpensWithItsPartsAndFollowsTheAgentIntoPostCall)
{
    abrir();
    ASSERT_TRUE(planilha->getCabecalho());
    ASSERT_TRUE(planilha->getTelefones());
    EXPECT_EQ(planilha->getDaoPlanilha()->id_Planilha, idPlanilha);
    // Both pointers are the same object, so the form and its header share one loaded lead.
    EXPECT_EQ(planilha->getDaoPlanilha(), &planilha->getCabecalho()->getLogica().getDaoPlanilha())
        << "the lead is loaded once, by the header";
    EXPECT_EQ(planilha->lblQtdeAGI->text(), QStringLiteral("AGIs: 0 de 50"));
    for (TFBlocoPlanilha *b : planilha->getBlocos())
        EXPECT_EQ(b->getContexto().idPlanilha, idPlanilha);
    // The form registers at least one event with the services while open; reset at the end checks
    // it removes them on destruction.
    EXPECT_EQ(servicos.Eventos.size() >= 1, true);
    EXPECT_EQ(planilha->getEstadoPlanilha(), TEstadoPlanilha::epPosChamada);
    EXPECT_EQ(planilha->getEstadoTempoPosChamada(), T::tpcContadorIniciado);
    EXPECT_FALSE(planilha->pnlContador->isHidden());
    // A call of the attendance keeps "Cancelar" off while the lead can be saved.
    EXPECT_TRUE(planilha->btnSalvar->isEnabled());
    EXPECT_FALSE(planilha->btnCancelar->isEnabled());
    EXPECT_TRUE(planilha->btnConfAuditoria->isHidden());

    planilha.reset();
    EXPECT_TRUE(servicos.Eventos.isEmpty());
}

TEST_F(FPlanilhaTest, SavingAScheduleWritesHistoryAndScheduleAndAsksTheConsoleToClose)
{
    abrir();
    const QDateTime quando = amanha();
    escolherRetorno(quando);
    planilha->btnSalvar->click();
    EXPECT_EQ(servicos.Fechamentos, 1) << prompter.textos().join(QLatin1Char('\n')).toStdString();
    // AoFechar released the pointer during the click, so the form is no longer owned by the
    // fixture.
    EXPECT_FALSE(planilha);
    const TDaoHistoricoTab &h = linhaAtual();
    EXPECT_EQ(h.id_Tabulacao, idTabulacao);
    EXPECT_EQ(h.id_TipoAgenda, TRegTipoAgenda::taAgendaGrupo);
    EXPECT_EQ(h.his_DataAgendamento, quando);
    TDaoAgendaDiscador agenda(dm.get());
    // Selecionar returns the number of schedule rows found for the worksheet: exactly one.
    ASSERT_EQ(agenda.Selecionar(idPlanilha), 1);
}

// The rules' message and the re-record question come before the save opens
// its transaction: nothing is held in the database while the operator reads.
TEST_F(FPlanilhaTest, MessagesAndQuestionsOfASaveComeBeforeItsTransaction)
{
    QList<bool> emTransacao;
    // Each time the prompter shows something, this records whether the connection is inside a
    // transaction.
    prompter.AoMostrar = [&] { emTransacao << dm->isEmTransacao(); };

    abrir();
    // No category chosen yet, so the save stops with the required-field message before any
    // transaction.
    planilha->btnSalvar->click();
    ASSERT_EQ(prompter.mensagens.size(), 1);
    EXPECT_EQ(prompter.mensagens[0].texto, TFuncoes::getMsgCampoObrigatorio(QStringLiteral("Categoria")));
    EXPECT_EQ(emTransacao, QList<bool>{false});
    planilha.reset();

    // A finished lead with a pending re-record request, saved again finished: the question.
    const qint64 recusa = inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Categoria (cat_Desc, id_TipoCategoria)"
                                                      " VALUES ('%1', 12)")
                                           .arg(unico(QStringLiteral("RECUSA"))));
    const int tabRecusa = int(inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Tabulacao (id_Categoria, tab_Sigla, "
                                                          "tab_Desc, tab_Visivel_Importado) VALUES (%1, 'RC', '%2', 'S')")
                                               .arg(recusa)
                                               .arg(unico(QStringLiteral("RECUSOU")))));
    // Leaves the lead finished with a refusal tabulation (category type 12) plus a pending
    // re-record request, so reopening it shows that tabulation.
    TDaoHistoricoTab(dm.get()).IncluirNovaTabulacao(TRegOrigemTabulacao::otabUsuarioOperador, idPlanilha, idOperador,
                                                    idOperador, tabRecusa, TRegTipoAgenda::taFinalizado, {},
                                                    TRegTemperaturaLead::tplNenhum, TRegStatusSucesso::ssuNenhum);
    TDaoRegrava(dm.get()).EnviarRegrava(idPlanilha, idOperador, idOperador, QStringLiteral("Refazer"));
    prompter.mensagens.clear();
    emTransacao.clear();
    // The re-record question is answered yes.
    prompter.respostasPergunta = {true};
    abrir(TOrigemExibicaoPlan::oepPesquisa);
    ASSERT_EQ(planilha->getCabecalho()->getLogica().getIdTabulacao(), tabRecusa);
    const int antes = linhas();
    planilha->btnSalvar->click();
    ASSERT_EQ(prompter.mensagens.size(), 1) << prompter.textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(prompter.mensagens[0].texto, QStringLiteral("Deseja concluir a Regrava deste Lead?"));
    EXPECT_EQ(emTransacao, QList<bool>{false});
    EXPECT_EQ(linhas(), antes + 1);
    TDaoRegrava pendente(dm.get());
    // After the yes, no pending re-record request is left for the worksheet.
    EXPECT_EQ(pendente.Selecionar(QString(), QString::number(idPlanilha), TQueryBoolean::boTrue), 0);
}

TEST_F(FPlanilhaTest, CancelWritesNothing)
{
    servicos.UltimoAtt.idLigacao.clear();
    abrir();
    const int antes = linhas();
    ASSERT_TRUE(planilha->btnCancelar->isEnabled());
    planilha->btnCancelar->click();
    EXPECT_EQ(servicos.Fechamentos, 1);
    EXPECT_EQ(linhas(), antes);
}

TEST_F(FPlanilhaTest, TimeoutSavesTheAutomaticTabulation)
{
    // Countdown of 3 s: after 2000 ms the label shows 3 - 2 = 1 second left and nothing is
    // written; the next 1000 ms end it, save one row and close.
    servicos.Conf.SegTempoPosChamada = 3;
    abrir();
    planilha->setIdDerivacao(QString());
    const int antes = linhas();
    relogio.Avancar(2000);
    EXPECT_EQ(linhas(), antes);
    EXPECT_EQ(planilha->lblContador->text(), TFuncoes::FormatarSegundos(1, false));
    relogio.Avancar(1000);
    EXPECT_EQ(servicos.Fechamentos, 1) << prompter.textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(linhas(), antes + 1);
    // The timed-out row carries tabulation id 2, not the fixture's tabulation.
    EXPECT_EQ(linhaAtual().id_Tabulacao, 2);
}

TEST_F(FPlanilhaTest, TimeoutClosesAnOpenDialogFirstAndSavesOnTheNextTick)
{
    // With a 2 s countdown the first expiry only rejects the open modal dialog and leaves the
    // header read-only; the save and close come one tick (1000 ms) later.
    servicos.Conf.SegTempoPosChamada = 2;
    abrir();
    const int antes = linhas();
    QDialog dialogo;
    dialogo.setWindowModality(Qt::ApplicationModal);
    dialogo.show();
    relogio.Avancar(2000);
    EXPECT_FALSE(dialogo.isVisible());
    EXPECT_EQ(dialogo.result(), QDialog::Rejected);
    EXPECT_EQ(linhas(), antes);
    ASSERT_TRUE(planilha);
    EXPECT_TRUE(planilha->getCabecalho()->getLogica().isSomenteLeitura());
    relogio.Avancar(1000);
    EXPECT_EQ(linhas(), antes + 1);
    EXPECT_EQ(servicos.Fechamentos, 1);
}

} // namespace
