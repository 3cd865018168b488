// One predictive call from end to end: the simulator's dialer writes the call
// row and delivers it, the real console answers, locks and opens the lead in
// the real worksheet shown in its "Planilha" tab, the call ends, the operator
// tabulates and the agent is free again. Every step is checked on the wire
// and in the database.
#include "app/ConsoleTestApoio.h"
#include "data/PlanilhaTestApoio.h"

#include "DiscadorPreditivo.h"
#include "app/TelefonesPlanilha.h"
#include "data/DaoConfGrupoUsuario.h"
#include "data/DaoPlanilha.h"
#include "data/PoolDatabase.h"
#include "forms/FPlanilha.h"
#include "forms/PaginaPlanilha.h"
#include "frames/PlanilhaCabecalho.h"
#include "frames/PlanilhaTelefone.h"
#include "frames/PlanilhaTelefoneItem.h"
#include "support/ImpressaoQt.h"

#include "data/ErroBanco.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QElapsedTimer>
#include <QThread>
#include <QVBoxLayout>

#include <atomic>
#include <thread>

namespace {

using S = TStatusUsuarioOperador;

// The operator window as far as the worksheet goes: the channel tabs with
// the search and worksheet pages, the console's hooks on the worksheet page,
// and every refresh of the console passed on to the open worksheet.
class TJanelaTeste final : public TConsoleOperadorVisao
{
public:
    explicit TJanelaTeste(TRelogio &relogio)
    {
        tabPesquisa = new QWidget(&Abas);
        tabPlanilha = new QWidget(&Abas);
        new QVBoxLayout(tabPlanilha);
        Abas.addTab(new QWidget(&Abas), QStringLiteral("Resumo dos Atendimentos"));
        Abas.setTabVisible(Abas.addTab(tabPesquisa, QStringLiteral("Pesquisa")), false);
        Abas.setTabVisible(Abas.addTab(tabPlanilha, QStringLiteral("Planilha")), false);
        Pagina = std::make_unique<TPaginaPlanilha>(&Abas, tabPlanilha, tabPesquisa, &relogio);
        Abas.resize(1200, 700);
        Abas.show();
    }

    void Atualizar() override { Pagina->AcompanharAgente(); }

    TFPlanilha *planilha() const { return Pagina->getPlanilha(); }
    int indice() const { return Abas.indexOf(tabPlanilha); }

    QTabWidget Abas;
    QWidget *tabPesquisa = nullptr;
    QWidget *tabPlanilha = nullptr;
    std::unique_ptr<TPaginaPlanilha> Pagina;
};

class UmaChamadaPreditivaTest : public TTesteConsole, public TBaseLeads
{
protected:
    // Seconds of post-call work the group allows.
    static constexpr int SegPosChamada = 20;

    void SetUp() override
    {
        TTesteConsole::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        dm = novaConexao();
        dmDiscador = novaConexao();
        ASSERT_TRUE(dm && dmDiscador);
        // The console works, as in the operator window, on the pool's default
        // connection after the login switched it to the campaign.
        ASSERT_TRUE(objPoolDatabase);
        TDataModuleConexao *padrao = objPoolDatabase->getDataModuleDefault();
        ASSERT_TRUE(padrao->isConectado() || padrao->Conectar());
        padrao->addSchema(QStringLiteral("<%CAMP>"), QStringLiteral("campanha_demo"));
        // Callbacks of the group between 5 minutes and 3 days from now;
        // manual calls of a predictive lead without limit.
        c->Login.sql(QStringLiteral("INSERT INTO dominiox.CONFGRUPOUSUARIO (id_GrupoUsuario, cfg_Min_AGG_DiaHoraMin, "
                                    "cfg_Max_AGG_DiaHoraMin, cfg_SegTempo_PosChamada, cfg_LimLigAvulsaPlanPred) "
                                    "VALUES (%1, '0;0;5', '3;0;0', %2, -1)")
                         .arg(grupo)
                         .arg(SegPosChamada));
        confGrupo = true;

        // The lead of this process's campaign: the only one its dialer can pick.
        const int idLote = novoLote(*dm);
        nomeCliente = unico(QStringLiteral("Cliente"));
        lead = TDaoPlanilha(dm.get()).NovoLead(TRegOrigemPlanilha::opOperador, int(c->Campanha), idLote, int(operador),
                                               nomeCliente, TRegTipoAgenda::taNovo, 1, 11, QStringLiteral("987654321"));
        telefone = numero(QStringLiteral("SELECT id_Telefone FROM <%CAMP>.R_TelefonePlanilha WHERE id_Planilha = %1")
                              .arg(lead));

        // The catalogue: a callback category with its tabulation, and an
        // attendance status of contact with the decision maker.
        nomeCategoria = unico(QStringLiteral("AGENDAMENTO"));
        idCategoria = inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Categoria (cat_Desc, id_TipoCategoria) "
                                                  "VALUES ('%1', 1)")
                                       .arg(nomeCategoria));
        nomeTabulacao = unico(QStringLiteral("RETORNAR MAIS TARDE"));
        idTabulacao = inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Tabulacao (id_Categoria, tab_Sigla, tab_Desc, "
                                                  "tab_Visivel_Importado) VALUES (%1, 'RT', '%2', 'S')")
                                       .arg(idCategoria)
                                       .arg(nomeTabulacao));
        nomeStatus = unico(QStringLiteral("FALOU COM O TITULAR"));
        idStatus = inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.StatusAtendimento (sta_Desc, id_TipoStatusAtendimento) "
                                               "VALUES ('%1', 1)")
                                    .arg(nomeStatus));

        janela = std::make_unique<TJanelaTeste>(relogio);
        // The dialer dials only when told: its own timer never runs out in a test.
        discador = std::make_unique<TDiscadorPreditivo>(sim, *dmDiscador, 600000);
    }

    void TearDown() override
    {
        // The worksheet leaves the console before the console goes.
        if (console && janela && janela->planilha())
            console->doFecharPlanilhaAberta();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TTesteConsole::TearDown();
        janela.reset();
        discador.reset();
        if (dm) {
            executar(*dm, QStringLiteral("DELETE FROM <%CAMP>.LockPlan WHERE id_Usuario = %1").arg(operador));
            executar(*dm, QStringLiteral("UPDATE <%CAMP>.StatusAtendimento SET id_Ativo = 2 WHERE id_StatusAtendimento = %1")
                              .arg(idStatus));
        }
        if (confGrupo)
            c->Login.sql(QStringLiteral("DELETE FROM dominiox.CONFGRUPOUSUARIO WHERE id_GrupoUsuario = %1").arg(grupo));
    }

    void ajustarAmbiente(TAmbienteConsole &ambiente) override
    {
        ambiente.LerConfGrupo = [this](qint64 idGrupo) { return TDaoConfGrupoUsuario::Ler(dm.get(), idGrupo); };
        janela->Pagina->Ligar(ambiente);
    }

    QVariant campo(const QString &sql) { return valor(*dm, sql); }
    qint64 numero(const QString &sql) { return campo(sql).toLongLong(); }
    QString texto(const QString &sql) { return campo(sql).toString(); }

    // Logged in on the predictive DID, with the window following the console.
    void logarJanela()
    {
        logar();
        if (HasFatalFailure())
            return;
        console->setVisao(janela.get());
        novasLinhas();
    }

    // The dialer places the call of the lead; the console answers the PABX's
    // preparation, opens the worksheet and it settles (its first 50 ms).
    void receberChamada()
    {
        idLigacao = discador->Discar(Ramal);
        ASSERT_GT(idLigacao, 0);
        ASSERT_TRUE(esperar([&] { return janela->planilha() && esperarStatus(S::suoFalando); }))
            << prompter.textos().join(QLatin1Char('|')).toStdString();
        relogio.Avancar(50);
        idMakeCall = sim.getAgente(Ramal)->idMakeCall;
        idDerivacao = numero(QStringLiteral("SELECT MAX(id_Derivacao) FROM <%CAMP>.Derivacao WHERE id_Planilha = %1")
                                 .arg(lead));
    }

    // The PABX ends the answered call (end code 0, answered): the agent
    // enters post-call work.
    void encerrarChamada()
    {
        ASSERT_TRUE(sim.EncerrarChamada(Ramal, 0));
        ASSERT_TRUE(esperarStatus(S::suoClerical));
        ASSERT_TRUE(esperar([&] { return !campo(fimLigacao(idLigacao)).isNull(); }));
    }

    // Logged in, a delivered call answered and ended: post-call work.
    void ateOPosChamada()
    {
        logarJanela();
        if (!HasFatalFailure())
            receberChamada();
        if (!HasFatalFailure())
            encerrarChamada();
    }

    static QString fimLigacao(qint64 id)
    {
        return QStringLiteral("SELECT lig_DataFimLigacao FROM <%CAMP>.Ligacao WHERE id_Ligacao = %1").arg(id);
    }

    TFPlanilhaTelefoneItem *item() const
    {
        const auto itens = janela->planilha()->getTelefones()->getItens();
        return itens.size() == 1 ? itens.first() : nullptr;
    }

    // The attendance-status button of the fixture's status on the phone.
    QPushButton *botaoStatus() const
    {
        for (QPushButton *b : item()->getBotoesStatus())
            if (b->text().compare(nomeStatus, Qt::CaseInsensitive) == 0)
                return b;
        return nullptr;
    }

    template <typename T>
    T *filho(const char *nome) const
    {
        return janela->planilha()->getCabecalho()->findChild<T *>(QString::fromLatin1(nome));
    }

    // The operator records how the call went, then chooses the category's
    // tabulation with a group callback a day from now (the answer).
    QDateTime preencherTabulacao()
    {
        botaoStatus()->click();
        EXPECT_TRUE(item()->getBotoesStatus().isEmpty());
        EXPECT_EQ(numero(QStringLiteral("SELECT id_StatusAtendimento FROM <%CAMP>.LigacaoDerivacao WHERE id_Ligacao = %1")
                             .arg(idLigacao)),
                  idStatus);
        QComboBox *categoria = filho<QComboBox>("cbxCategoria");
        QComboBox *tabulacao = filho<QComboBox>("cbxTabulacao");
        QComboBox *tipoAgenda = filho<QComboBox>("cbxTipoAgenda");
        if (!categoria || !tabulacao || !tipoAgenda || categoria->findText(nomeCategoria) < 0) {
            ADD_FAILURE() << "the header's tabulation fields";
            return {};
        }
        categoria->setCurrentIndex(categoria->findText(nomeCategoria));
        EXPECT_EQ(tabulacao->currentText(), QStringLiteral("RT - ") + nomeTabulacao) << "the category's only tabulation";
        tipoAgenda->setCurrentIndex(tipoAgenda->findText(QStringLiteral("AGENDA GRUPO")));
        const QDateTime agora = console->getConexoes().getDataHoraBanco();
        const QDateTime quando(agora.date().addDays(1), QTime(agora.time().hour(), agora.time().minute()));
        for (const auto &[caixa, digitado] : {std::pair{filho<QLineEdit>("edtData"), quando.toString("ddMMyyyy")},
                                              std::pair{filho<QLineEdit>("edtHora"), quando.toString("hhmm")}}) {
            caixa->setFocus();
            caixa->setCursorPosition(0);
            QTest::keyClicks(caixa, digitado);
        }
        EXPECT_EQ(filho<QLabel>("lblAlerta")->text(), QStringLiteral("Tabulação preenchida corretamente."));
        EXPECT_TRUE(janela->planilha()->btnSalvar->isEnabled());
        return quando;
    }

    int historicos()
    {
        return int(numero(QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.HistoricoTab WHERE id_Planilha = %1").arg(lead)));
    }
    // The lead's current history row: tabulation|kind|schedule|user.
    QString historicoAtual()
    {
        return texto(QStringLiteral("SELECT CONCAT_WS('|', H.id_Tabulacao, H.id_TipoAgenda, "
                                    "COALESCE(DATE_FORMAT(H.his_DataAgendamento, '%d/%m/%Y %H:%i'), '-'), H.id_Usuario) "
                                    "FROM <%CAMP>.Planilha P JOIN <%CAMP>.HistoricoTab H "
                                    "ON H.id_HistoricoTab = P.id_HistoricoTab WHERE P.id_Planilha = %1")
                         .arg(lead));
    }
    // The automatic tabulation: the group's callback a day from now.
    void esperarTabulacaoAutomatica()
    {
        const QStringList h = historicoAtual().split(QLatin1Char('|'));
        ASSERT_EQ(h.size(), 4);
        EXPECT_EQ(h[0], QStringLiteral("2"));
        EXPECT_EQ(h[1], QStringLiteral("3"));
        EXPECT_EQ(h[3], QString::number(operador));
        const qint64 minutos = numero(QStringLiteral("SELECT TIMESTAMPDIFF(MINUTE, SYSDATE(), H.his_DataAgendamento) "
                                                     "FROM <%CAMP>.Planilha P JOIN <%CAMP>.HistoricoTab H "
                                                     "ON H.id_HistoricoTab = P.id_HistoricoTab WHERE P.id_Planilha = %1")
                                          .arg(lead));
        EXPECT_GE(minutos, 24 * 60 - 2);
        EXPECT_LE(minutos, 24 * 60);
    }
    qint64 detentor()
    {
        return numero(QStringLiteral("SELECT COALESCE(MAX(id_Usuario), 0) FROM <%CAMP>.LockPlan WHERE id_Planilha = %1")
                          .arg(lead));
    }

    // The worksheet was closed: tab hidden and renamed, lock released, and
    // the console told the PABX to end the post-call work, which freed the agent.
    void esperarFechamentoLivre()
    {
        ASSERT_TRUE(esperar([&] { return !janela->planilha(); }));
        EXPECT_FALSE(janela->Abas.isTabVisible(janela->indice()));
        EXPECT_EQ(janela->Abas.tabText(janela->indice()), QStringLiteral("Lead"));
        EXPECT_EQ(detentor(), 0);
        EXPECT_FALSE(console->getPlanilhaAberta());
        ASSERT_TRUE(esperarLinha(QStringLiteral("FinalizarClerical(7001)")));
        ASSERT_TRUE(esperar([&] { return sim.getAgente(Ramal)->Status == S::suoLivre; }));
        EXPECT_TRUE(esperarStatus(S::suoLivre));
    }

    std::unique_ptr<TDataModuleConexao> dm, dmDiscador;
    std::unique_ptr<TJanelaTeste> janela;
    std::unique_ptr<TDiscadorPreditivo> discador;
    bool confGrupo = false;
    qint64 lead = 0, telefone = 0, idCategoria = 0, idTabulacao = 0, idStatus = 0;
    qint64 idLigacao = 0, idDerivacao = 0;
    int idMakeCall = 0;
    QString nomeCliente, nomeCategoria, nomeTabulacao, nomeStatus;
};

TEST_F(UmaChamadaPreditivaTest, ACallIsAnsweredRecordedEndedAndTabulatedWithACallbackThenTheAgentIsFree)
{
    logarJanela();
    ASSERT_FALSE(HasFatalFailure());
    receberChamada();
    ASSERT_FALSE(HasFatalFailure());

    // Prepared: the console told the PABX it is ready for the routed call.
    EXPECT_TRUE(linhas().contains(QStringLiteral("RespPrepararReceberChamada(%1;7001;1;Operador pronto.)").arg(idMakeCall)))
        << linhas().join(QLatin1Char('\n')).toStdString();

    // Delivered: the dialer's row answered by the operator, with its derivation.
    EXPECT_EQ(texto(QStringLiteral("SELECT CONCAT_WS('|', id_Planilha, id_TipoDiscagem, id_StatusLigacao, id_Usuario, "
                                   "lig_CallID, id_Telefone) FROM <%CAMP>.Ligacao WHERE id_Ligacao = %1")
                        .arg(idLigacao)),
              QStringLiteral("%1|2|1|%2|ref-%3|%4").arg(lead).arg(operador).arg(idMakeCall).arg(telefone));
    EXPECT_EQ(texto(QStringLiteral("SELECT CONCAT_WS('|', id_Usuario, der_Host_PA) FROM <%CAMP>.Derivacao "
                                   "WHERE id_Derivacao = %1")
                        .arg(idDerivacao)),
              QStringLiteral("%1|PA01").arg(operador));
    EXPECT_EQ(numero(QStringLiteral("SELECT id_Derivacao FROM <%CAMP>.LigacaoDerivacao WHERE id_Ligacao = %1")
                         .arg(idLigacao)),
              idDerivacao);

    // The lead is locked for the operator by this call.
    EXPECT_EQ(texto(QStringLiteral("SELECT CONCAT_WS('|', id_Usuario, id_Ligacao, id_GrupoUsuario, id_DID) "
                                   "FROM <%CAMP>.LockPlan WHERE id_Planilha = %1")
                        .arg(lead)),
              QStringLiteral("%1|%2|%3|%4").arg(operador).arg(idLigacao).arg(grupo).arg(did));

    // The worksheet of that lead in the "Planilha" tab, in attendance.
    TFPlanilha *p = janela->planilha();
    EXPECT_EQ(janela->Abas.currentWidget(), janela->tabPlanilha);
    EXPECT_EQ(janela->Abas.tabText(janela->indice()), QStringLiteral("Nr. Lead: %1").arg(lead));
    EXPECT_EQ(p->getIdPlanilha(), lead);
    EXPECT_EQ(p->getIdDerivacao(), QString::number(idDerivacao));
    EXPECT_EQ(p->getTipoDiscagemOrigem(), TRegTipoDiscagem::tdPreditivo);
    EXPECT_EQ(p->getEstadoPlanilha(), TEstadoPlanilha::epAtendimento);
    EXPECT_EQ(p->getEstadoTempoPosChamada(), TEstadoTempoPosChamada::tpcIndisponivel);
    ASSERT_TRUE(item());
    EXPECT_TRUE(item()->getBtnLigar()->isHidden()) << "its own phone is in the call";
    EXPECT_TRUE(item()->getBtnDesligar()->isVisible());
    ASSERT_TRUE(botaoStatus()) << "the answered call's attendance-status buttons";

    // Recording notices: the pre-attendance part and the conversation.
    const QString gravacao = QStringLiteral("SELECT CONCAT_WS('|', gra_PastaInicial, gra_Arquivo, gra_Pre_Arquivo) "
                                            "FROM <%CAMP>.LigacaoGravacao WHERE id_Ligacao = %1")
                                 .arg(idLigacao);
    ASSERT_TRUE(esperar([&] { return texto(gravacao).split(QLatin1Char('|')).size() == 3; }));
    EXPECT_EQ(texto(gravacao), QStringLiteral("\\\\gravacoes\\|%1_%2.ump|pre_%1_%2.ump").arg(idLigacao).arg(idMakeCall));

    // End of call: closed with its final status; the worksheet counts down the post-call time.
    encerrarChamada();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(numero(QStringLiteral("SELECT id_StatusLigacao FROM <%CAMP>.Ligacao WHERE id_Ligacao = %1").arg(idLigacao)),
              1);
    EXPECT_EQ(p->getEstadoPlanilha(), TEstadoPlanilha::epPosChamada);
    EXPECT_EQ(p->getEstadoTempoPosChamada(), TEstadoTempoPosChamada::tpcContadorIniciado);
    EXPECT_FALSE(p->pnlContador->isHidden());

    // The operator records how the call went, then chooses the callback on the header.
    const QDateTime quando = preencherTabulacao();
    ASSERT_FALSE(HasFatalFailure());
    const int antes = historicos();
    novasLinhas();
    p->btnSalvar->click();

    // Saved: a history row with the callback, the dialer's schedule, and the agent free.
    EXPECT_EQ(historicos(), antes + 1) << prompter.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(historicoAtual(), QStringLiteral("%1|3|%2|%3").arg(idTabulacao).arg(quando.toString("dd/MM/yyyy hh:mm")).arg(operador));
    EXPECT_EQ(texto(QStringLiteral("SELECT DATE_FORMAT(agd_Data, '%d/%m/%Y %H:%i') FROM <%CAMP>.AgendaDiscador "
                                   "WHERE id_Planilha = %1")
                        .arg(lead)),
              quando.toString("dd/MM/yyyy hh:mm"));
    esperarFechamentoLivre();
    EXPECT_TRUE(novasLinhas().contains(QStringLiteral("FinalizarClerical(7001)")));
    EXPECT_TRUE(prompter.textos().isEmpty()) << prompter.textos().join(QLatin1Char('|')).toStdString();

    // No password of the database, the user or the extension reached the logs.
    const QString log = amb.lerLog() + c->Login.lerLog();
    EXPECT_FALSE(log.isEmpty());
    QStringList senhas{QStringLiteral("Password=") + BancoTeste::senha(), c->Login.SenhaContaBanco,
                       QStringLiteral("senha1"), QStringLiteral("r") + Ramal};
    if (BancoTeste::senha() != BancoTeste::usuario())
        senhas << BancoTeste::senha();
    for (const QString &senha : senhas)
        EXPECT_FALSE(log.contains(senha)) << senha.toStdString();
}

// The database drops the console's connection in the middle of the save:
// nothing of it stays written, the operator is told in plain words, the
// worksheet stays open, and saving again once the database is back writes
// exactly one history row.
TEST_F(UmaChamadaPreditivaTest, ASaveCutByALostConnectionWritesNothingAndSavingAgainWritesOnce)
{
    ateOPosChamada();
    ASSERT_FALSE(HasFatalFailure());
    const QDateTime quando = preencherTabulacao();
    ASSERT_FALSE(HasFatalFailure());
    TFPlanilha *p = janela->planilha();
    const int antes = historicos();
    const qint64 historicoAntes = numero(QStringLiteral("SELECT COALESCE(id_HistoricoTab, 0) FROM <%CAMP>.Planilha "
                                                        "WHERE id_Planilha = %1").arg(lead));

    // The save writes the history row and the dialer's schedule first, then
    // waits for the derivation row that another connection holds; the
    // server drops the console's connection while it waits.
    const qint64 idConsole = valor(*objPoolDatabase->getDataModuleDefault(), QStringLiteral("SELECT CONNECTION_ID()"))
                                 .toLongLong();
    auto trava = novaConexao();
    auto vigia = novaConexao();
    ASSERT_TRUE(trava && vigia && idConsole > 0);
    trava->StartTransaction();
    valor(*trava, QStringLiteral("SELECT id_Derivacao FROM <%CAMP>.Derivacao WHERE id_Derivacao = %1 FOR UPDATE")
                      .arg(idDerivacao));
    std::atomic<bool> derrubou{false};
    QString erroVigia;
    std::thread derrubar([&] {
        // The console's connection once it waits for the row the lock holds.
        const QString esperando = QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                                 "WHERE ID = %1 AND INFO LIKE 'UPDATE %DERIVACAO%'")
                                      .arg(idConsole);
        QElapsedTimer relogioVigia;
        relogioVigia.start();
        while (!derrubou && relogioVigia.elapsed() < 10000) {
            try {
                if (vigia->ConsultarValor(esperando, QStringLiteral("teste")).toInt() == 1) {
                    vigia->ExecutarSQL(QStringLiteral("KILL CONNECTION %1").arg(idConsole), QStringLiteral("teste"));
                    derrubou = true;
                    break;
                }
            } catch (const std::exception &e) {
                erroVigia = QString::fromUtf8(e.what());
            }
            QThread::msleep(20);
        }
    });
    p->btnSalvar->click();
    derrubar.join();
    trava->RollBack();
    ASSERT_TRUE(derrubou) << erroVigia.toStdString() << prompter.textos().join(QLatin1Char('|')).toStdString();

    EXPECT_EQ(historicos(), antes);
    EXPECT_EQ(numero(QStringLiteral("SELECT COALESCE(id_HistoricoTab, 0) FROM <%CAMP>.Planilha WHERE id_Planilha = %1")
                         .arg(lead)),
              historicoAntes);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.AgendaDiscador WHERE id_Planilha = %1").arg(lead)), 0);
    ASSERT_EQ(prompter.mensagens.size(), 1) << prompter.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(prompter.mensagens[0].texto.endsWith(EErroBanco::MensagemConexaoPerdida))
        << prompter.mensagens[0].texto.toStdString();
    ASSERT_EQ(janela->planilha(), p) << "the worksheet stays open";
    EXPECT_EQ(detentor(), operador);

    // The database is back: the same click saves once.
    ASSERT_TRUE(p->btnSalvar->isEnabled());
    p->btnSalvar->click();
    EXPECT_EQ(historicos(), antes + 1) << prompter.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(historicoAtual(), QStringLiteral("%1|3|%2|%3").arg(idTabulacao).arg(quando.toString("dd/MM/yyyy hh:mm")).arg(operador));
    esperarFechamentoLivre();
    EXPECT_EQ(historicos(), antes + 1);
}

// The group's post-call time runs out: the worksheet saves the automatic
// tabulation by itself and the console frees the agent.
TEST_F(UmaChamadaPreditivaTest, PostCallTimeRunningOutSavesTheAutomaticTabulation)
{
    ateOPosChamada();
    ASSERT_FALSE(HasFatalFailure());
    const int antes = historicos();
    relogio.Avancar((SegPosChamada - 1) * 1000);
    EXPECT_EQ(historicos(), antes);
    ASSERT_TRUE(janela->planilha());
    relogio.Avancar(1000);
    EXPECT_EQ(historicos(), antes + 1) << prompter.textos().join(QLatin1Char('|')).toStdString();
    esperarTabulacaoAutomatica();
    esperarFechamentoLivre();
}

// The PABX frees the agent while the call is still untabulated: the
// automatic tabulation is saved before the worksheet closes.
TEST_F(UmaChamadaPreditivaTest, TheAgentFreedWhileUntabulatedSavesBeforeClosing)
{
    ateOPosChamada();
    ASSERT_FALSE(HasFatalFailure());
    const int antes = historicos();
    sim.EnviarLinha(Ramal, eventoUsuario(StatusUsuarioOperador::ToInt(S::suoLivre), 900));
    ASSERT_TRUE(esperar([&] { return !janela->planilha(); }));
    EXPECT_EQ(historicos(), antes + 1) << prompter.textos().join(QLatin1Char('|')).toStdString();
    esperarTabulacaoAutomatica();
    EXPECT_EQ(detentor(), 0);
    EXPECT_EQ(janela->Abas.tabText(janela->indice()), QStringLiteral("Lead"));
}

// After the predictive call the operator dials the lead's phone from its item.
TEST_F(UmaChamadaPreditivaTest, TheOperatorDialsThePhoneFromItsItemAndHangsUp)
{
    ateOPosChamada();
    ASSERT_FALSE(HasFatalFailure());
    botaoStatus()->click();
    janela->planilha()->getTelefones()->AtualizarBotoes();
    ASSERT_TRUE(item()->getBtnLigar()->isVisible());
    ASSERT_TRUE(item()->getBtnLigar()->isEnabled());
    novasLinhas();
    item()->getBtnLigar()->click();

    const qint64 manual = numero(QStringLiteral("SELECT MAX(id_Ligacao) FROM <%CAMP>.Ligacao WHERE id_Planilha = %1").arg(lead));
    ASSERT_NE(manual, idLigacao) << prompter.textos().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(esperarLinha(QStringLiteral("Discar(%1;11;987654321;;7;3001;;;;;7001;;-1;-1)").arg(manual)))
        << linhas().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(texto(QStringLiteral("SELECT CONCAT_WS('|', id_TipoDiscagem, id_Usuario, id_Telefone, lig_Telefone, "
                                   "id_Ligacao_Principal, id_GrupoUsuario) FROM <%CAMP>.Ligacao WHERE id_Ligacao = %1")
                        .arg(manual)),
              QStringLiteral("1|%1|%2|11987654321|%3|%4").arg(operador).arg(telefone).arg(idLigacao).arg(grupo))
        << "a manual call of the attendance begun by the predictive call";
    ASSERT_TRUE(esperarStatus(S::suoDiscandoAvulsa));
    // Ringing: the post-call countdown waits while the phone rings.
    ASSERT_TRUE(esperar([&] { return janela->planilha()->getEstadoPlanilha() == TEstadoPlanilha::epChamando; }));
    EXPECT_EQ(janela->planilha()->getEstadoTempoPosChamada(), TEstadoTempoPosChamada::tpcContadorEmPausa);
    janela->planilha()->getTelefones()->AtualizarBotoes();
    EXPECT_TRUE(item()->getBtnLigar()->isHidden());
    ASSERT_TRUE(item()->getBtnDesligar()->isVisible());

    const int mk = sessao.getDadosLogado().UltimoEventoUsuario.idMakeCall;
    novasLinhas();
    item()->getBtnDesligar()->click();
    ASSERT_TRUE(esperarLinha(QStringLiteral("AbortarSaida(%1)").arg(mk)));
    ASSERT_TRUE(esperar([&] { return !campo(fimLigacao(manual)).isNull(); }));
    EXPECT_EQ(numero(QStringLiteral("SELECT id_StatusLigacao FROM <%CAMP>.Ligacao WHERE id_Ligacao = %1").arg(manual)), 3)
        << "an aborted dial ends as not answered";
    ASSERT_TRUE(esperarStatus(S::suoClerical));
    EXPECT_TRUE(janela->planilha()) << "the worksheet stays open for the tabulation";
}

} // namespace
