// One predictive call from end to end: the simulator's dialer writes the call
// row and delivers it, the real console answers, locks and opens the lead in
// the real worksheet shown in its "Planilha" tab, the call ends, the operator
// tabulates and the agent is free again. Every step is checked on the wire
// and in the database.
#include "support/ConsoleTeste.h"
#include "support/PlanilhaTeste.h"
#include "support/DialogoModalTeste.h"
#include "support/SipFalso.h"

#include "app/TelefonesPlanilha.h"
#include "data/ErroBanco.h"
#include "data/leads/DaoLockPlan.h"
#include "data/leads/DaoPlanilha.h"
#include "data/reports/DaoRelatorio.h"
#include "data/PoolDatabase.h"
#include "data/tabulation/DaoHistoricoTab.h"
#include "data/users/DaoConfGrupoUsuario.h"
#include "data/users/DaoConfPosChamadaExcedido.h"
#include "DiscadorPreditivo.h"
#include "forms/FAutenticarUsuario.h"
#include "forms/FExibicaoRelatorio.h"
#include "forms/FLancamentoNovaPlanilha.h"
#include "forms/FPlanilha.h"
#include "forms/FPrincipalOperacional.h"
#include "forms/FSoftPhone.h"
#include "forms/PaginaPlanilha.h"
#include "frames/PesquisaOperacional.h"
#include "frames/PlanilhaCabecalho.h"
#include "frames/PlanilhaTelefone.h"
#include "frames/PlanilhaTelefoneItem.h"
#include "frames/SumarioOperacional.h"
#include "frames/UltimasTabulacoes.h"
#include "support/ImpressaoQt.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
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
        if (console && aberta())
            console->doFecharPlanilhaAberta();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TTesteConsole::TearDown();
        janela.reset();
        discador.reset();
        if (dm) {
            executar(*dm, QStringLiteral("DELETE FROM <%CAMP>.LockPlan WHERE id_Usuario = %1").arg(operador));
            executar(*dm, QStringLiteral("DELETE FROM <%CAMP>.ConfPosChamadaExcedido WHERE id_GrupoUsuario = %1")
                              .arg(grupo));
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

    // The worksheet on screen, and the window that shows the console.
    virtual TFPlanilha *aberta() const { return janela ? janela->planilha() : nullptr; }
    virtual void mostrarConsole() { console->setVisao(janela.get()); }

    QVariant campo(const QString &sql) { return valor(*dm, sql); }
    qint64 numero(const QString &sql) { return campo(sql).toLongLong(); }
    QString texto(const QString &sql) { return campo(sql).toString(); }

    // Logged in on the predictive DID, with the window following the console.
    void logarJanela()
    {
        logar();
        if (HasFatalFailure())
            return;
        mostrarConsole();
        novasLinhas();
    }

    // The dialer places the call of the lead; the console answers the PABX's
    // preparation, opens the worksheet and it settles (its first 50 ms).
    void receberChamada()
    {
        idLigacao = discador->Discar(Ramal);
        ASSERT_GT(idLigacao, 0);
        ASSERT_TRUE(esperar([&] { return aberta() && esperarStatus(S::suoFalando); }))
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
        const auto itens = aberta()->getTelefones()->getItens();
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
        return aberta()->getCabecalho()->findChild<T *>(QString::fromLatin1(nome));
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
        EXPECT_TRUE(aberta()->btnSalvar->isEnabled());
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

// The group's post-call offset is a callback date like any other of the
// console: an hour from now, past the campaign's closing in half an hour,
// moves on by the closed hours until the next opening (midnight).
TEST_F(UmaChamadaPreditivaTest, TheAutomaticScheduleThatCrossesTheClosingMovesToTheNextOpening)
{
    const QTime agora = c->Login.valor(QStringLiteral("SELECT CURTIME()")).toTime();
    if (agora > QTime(22, 30))
        GTEST_SKIP() << "too close to midnight";
    const QTime fechamento(agora.hour(), agora.minute());
    const QTime fim = fechamento.addSecs(30 * 60);
    c->setHorarioCampanha(QStringLiteral("00:00:00"), fim.toString(QStringLiteral("hh:mm:ss")));
    TDaoConfPosChamadaExcedido posChamada(dm.get());
    posChamada.id_GrupoUsuario = grupo;
    posChamada.cfg_AutoAgendar_DiaHoraMin.setValoresField(QStringLiteral("0;1;0"));
    posChamada.id_Tabulacao = int(idTabulacao);
    ASSERT_TRUE(posChamada.Salvar());
    ateOPosChamada();
    ASSERT_FALSE(HasFatalFailure());
    const int antes = historicos();
    relogio.Avancar(SegPosChamada * 1000);
    ASSERT_EQ(historicos(), antes + 1) << prompter.textos().join(QLatin1Char('|')).toStdString();

    const QStringList h = historicoAtual().split(QLatin1Char('|'));
    ASSERT_EQ(h.size(), 4);
    EXPECT_EQ(h[0], QString::number(idTabulacao)) << "the group's tabulation";
    EXPECT_EQ(h[1], QStringLiteral("3"));
    const qint64 fechado = fim.secsTo(QTime(23, 59, 59)) + 1;
    const qint64 segundos = numero(QStringLiteral("SELECT TIMESTAMPDIFF(SECOND, SYSDATE(), H.his_DataAgendamento) "
                                                  "FROM <%CAMP>.Planilha P JOIN <%CAMP>.HistoricoTab H "
                                                  "ON H.id_HistoricoTab = P.id_HistoricoTab WHERE P.id_Planilha = %1")
                                       .arg(lead));
    EXPECT_GE(segundos, 3600 + fechado - 120);
    EXPECT_LE(segundos, 3600 + fechado + 5);
    esperarFechamentoLivre();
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

// The operator window itself, offscreen at 1366x768, over the same console,
// session, simulator and database: its pages, its worksheet and its buttons.
class JanelaOperacionalTest : public UmaChamadaPreditivaTest
{
protected:
    void SetUp() override
    {
        UmaChamadaPreditivaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        principal = std::make_unique<TFPrincipalOperacional>(relogio);
        principal->resize(1366, 768);
        principal->show();
    }

    void TearDown() override
    {
        if (console && aberta())
            console->doFecharPlanilhaAberta();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The window lets go of the console before the console goes.
        principal.reset();
        UmaChamadaPreditivaTest::TearDown();
    }

    void ajustarAmbiente(TAmbienteConsole &ambiente) override
    {
        UmaChamadaPreditivaTest::ajustarAmbiente(ambiente);
        principal->Ligar(ambiente);
    }
    TFPlanilha *aberta() const override { return principal ? principal->getPlanilha() : nullptr; }
    void mostrarConsole() override { principal->setConsole(console.get()); }

    QTabWidget *abas() const { return principal->findChild<QTabWidget *>(QStringLiteral("pgcCanais")); }
    QWidget *pagina(const char *nome) const { return principal->findChild<QWidget *>(QString::fromLatin1(nome)); }
    bool exibida(const char *nome) const { return abas()->isTabVisible(abas()->indexOf(pagina(nome))); }
    // The pages shown, in tab order.
    QStringList exibidas() const
    {
        QStringList r;
        for (int i = 0; i < abas()->count(); ++i)
            if (abas()->isTabVisible(i))
                r << abas()->widget(i)->objectName();
        return r;
    }
    QPushButton *botao(const char *nome) const
    {
        return principal->findChild<QPushButton *>(QString::fromLatin1(nome));
    }
    // The operator clicks the tab of a page, where its tab is drawn.
    void clicarAba(const char *nome)
    {
        QTabBar *barra = abas()->tabBar();
        const QRect r = barra->tabRect(abas()->indexOf(pagina(nome)));
        if (r.isValid() && !r.isEmpty())
            QTest::mouseClick(barra, Qt::LeftButton, {}, r.center());
    }
    bool enviou(const QString &linha)
    {
        return QTest::qWaitFor([&] { return linhas().contains(linha); }, 500);
    }
    // The window's softphone over a SIP agent that only writes down what it is asked.
    TFSoftPhone *docarSoftphone()
    {
        softphone = std::make_unique<TSoftphone>(sipFalso, linhaFalsa);
        principal->setSoftphone(*softphone, audioFalso);
        return principal->getFormSoftphone();
    }

    TSipPhoneFalso sipFalso;
    TLinhaSipFalsa linhaFalsa;
    TAudioSipFalso audioFalso;
    std::unique_ptr<TSoftphone> softphone;
    std::unique_ptr<TFPrincipalOperacional> principal;
};

// The softphone docked in the window registers after the PABX login with the
// PABX's address, the operator's extension and the address the PABX saw; its
// registration failing closes the PABX connection: the operator is logged out.
TEST_F(JanelaOperacionalTest, TheSoftphoneRegistersAfterTheLoginAndItsFailureLogsTheOperatorOut)
{
    TFSoftPhone *fone = docarSoftphone();
    ASSERT_TRUE(fone);
    logarJanela();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(fone->isVisible());
    EXPECT_EQ(fone->parentWidget(), principal->findChild<QWidget *>(QStringLiteral("pnlSoftphone")));
    ASSERT_TRUE(esperar([&] { return sipFalso.chamadas.contains(QStringLiteral("Registrar 3600")); }))
        << sipFalso.chamadas.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(sipFalso.chamadas.contains(QStringLiteral("Inicializar 127.0.0.1:5060 7001 127.0.0.1")))
        << sipFalso.chamadas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(sipFalso.ultimos.Senha, QStringLiteral("r7001"));
    EXPECT_EQ(fone->pnlStatusUsuario->text(), QStringLiteral(" Registrando usuário em: 127.0.0.1"));

    softphone->AoEventoRegistro(TVaxEventoRegistro::vaxFailToRegister);
    ASSERT_TRUE(esperar([&] { return console->getModoTela() == M::mttDeslogado; }))
        << console->getTextoStatus().toStdString();
    ASSERT_TRUE(esperar([&] { return sim.getConexoes().isEmpty(); }));
    EXPECT_EQ(fone->pnlStatusUsuario->text(), QStringLiteral(" Usuário não registrado"));
}

// The softphone's settings open only for a supervisor of the campaign who
// authorises with login and password; there is no password of their own.
TEST_F(JanelaOperacionalTest, TheSoftphoneSettingsOpenOnlyAfterASupervisorAuthorises)
{
    const qint64 perfil = c->Login.NovoPerfil(QStringLiteral("SUPERV"), false, true);
    const qint64 supervisor = c->Login.NovoUsuario(QStringLiteral("supfone"), QStringLiteral("segredo1"));
    c->Login.Vincular(supervisor, c->Campanha, perfil);
    TFSoftPhone *fone = docarSoftphone();
    logarJanela();
    ASSERT_FALSE(HasFatalFailure());

    struct TCaso
    {
        QString login;
        QString senha;
        bool abre;
    };
    const TCaso casos[] = {
        {c->Login.nome(QStringLiteral("oper")).toUpper(), QStringLiteral("senha1"), false},
        {c->Login.nome(QStringLiteral("supfone")).toUpper(), QStringLiteral("errada"), false},
        {c->Login.nome(QStringLiteral("supfone")).toUpper(), QStringLiteral("segredo1"), true},
    };
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.login.toStdString() + " " + caso.senha.toStdString());
        QString titulo;
        aoAbrir<TFAutenticarUsuario>([&](TFAutenticarUsuario *d) {
            titulo = d->windowTitle();
            d->edtLogin->setText(caso.login);
            d->edtSenha->setText(caso.senha);
            confirmar(d);
        });
        fone->AlternarConfiguracoes();
        EXPECT_EQ(titulo, QStringLiteral("Abrir Configurações Softphone"));
        EXPECT_EQ(fone->pnlConfiguracoes->isVisible(), caso.abre);
    }
}

// While a worksheet is open the summary is not there to click: the 5 s
// return to free of the summary never pre-empts the operator's own
// tabulation. The other channels' tabs are hidden, their buttons being up.
TEST_F(JanelaOperacionalTest, DuringPostCallTheSummaryCannotBeReachedAndNothingFreesTheAgent)
{
    logarJanela();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(exibidas(), QStringList{QStringLiteral("tabCanalLigacao")});
    EXPECT_EQ(abas()->currentWidget(), pagina("tabCanalLigacao"));

    receberChamada();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(exibidas(), QStringList{QStringLiteral("tabPlanilha")});
    EXPECT_EQ(abas()->currentWidget(), pagina("tabPlanilha"));
    encerrarChamada();
    ASSERT_FALSE(HasFatalFailure());

    clicarAba("tabCanalLigacao");
    EXPECT_EQ(abas()->currentWidget(), pagina("tabPlanilha"));
    EXPECT_FALSE(console->isResumoVisivel());
    const int antes = historicos();
    relogio.Avancar(6000);
    EXPECT_FALSE(enviou(QStringLiteral("FinalizarClerical(7001)"))) << linhas().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(aberta());
    EXPECT_EQ(historicos(), antes) << "nothing tabulated for the operator";
}

// The summary tab shows the operator's last tabulations: the lead's row
// tabulated on the worksheet is there once the worksheet closes.
TEST_F(JanelaOperacionalTest, TheSummaryShowsTheTabulationOnceTheWorksheetCloses)
{
    logarJanela();
    ASSERT_FALSE(HasFatalFailure());
    TFSumarioOperacional *sumario = principal->getSumarioOperacional();
    ASSERT_TRUE(sumario);
    EXPECT_EQ(sumario->parentWidget(), pagina("tabCanalLigacao"));
    EXPECT_EQ(sumario->getIdUsuario(), operador);
    EXPECT_TRUE(sumario->isVisible());
    QTableView *grade = sumario->getUltimasTabulacoes()->getGrade();
    const int antes = grade->model()->rowCount();

    receberChamada();
    ASSERT_FALSE(HasFatalFailure());
    encerrarChamada();
    ASSERT_FALSE(HasFatalFailure());
    preencherTabulacao();
    ASSERT_FALSE(HasFatalFailure());
    aberta()->btnSalvar->click();
    ASSERT_TRUE(esperar([&] { return !aberta(); })) << prompter.textos().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(esperarLinha(QStringLiteral("FinalizarClerical(7001)")));
    ASSERT_TRUE(esperarStatus(S::suoLivre));

    EXPECT_EQ(abas()->currentWidget(), pagina("tabCanalLigacao"));
    ASSERT_EQ(grade->model()->rowCount(), antes + 1);
    QAbstractItemModel *modelo = grade->model();
    QStringList primeira;
    for (int visual = 0; visual < grade->horizontalHeader()->count(); ++visual) {
        const int c = grade->horizontalHeader()->logicalIndex(visual);
        if (!grade->isColumnHidden(c))
            primeira << modelo->index(0, c).data().toString();
    }
    ASSERT_EQ(primeira.size(), 5);
    EXPECT_EQ(primeira.mid(1), (QStringList{QString::number(lead), QStringLiteral("AGENDA GRUPO"),
                                            QStringLiteral("RT - ") + nomeTabulacao, nomeCliente}));
}

// The automatic save fails (the lead is a success that needs an audit): the
// console keeps the worksheet, and so does the window, where the operator
// reaches it and closes it.
TEST_F(JanelaOperacionalTest, AWorksheetTheConsoleKeepsAfterAFailedAutomaticSaveStaysReachable)
{
    ateOPosChamada();
    ASSERT_FALSE(HasFatalFailure());
    const qint64 venda = inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Categoria (cat_Desc, id_TipoCategoria, "
                                                     "id_TipoAuditoria, id_StatusSucesso) VALUES ('%1', 11, 3, 1)")
                                          .arg(unico(QStringLiteral("VENDA"))));
    const int tabVenda = int(inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Tabulacao (id_Categoria, tab_Sigla, "
                                                         "tab_Desc) VALUES (%1, 'VD', '%2')")
                                              .arg(venda)
                                              .arg(unico(QStringLiteral("VENDEU")))));
    TDaoHistoricoTab(dm.get()).IncluirNovaTabulacao(TRegOrigemTabulacao::otabUsuarioOperador, lead, int(operador),
                                                    int(operador), tabVenda, TRegTipoAgenda::taFinalizado, {},
                                                    TRegTemperaturaLead::tplNenhum, TRegStatusSucesso::ssuPendente);

    sim.EnviarLinha(Ramal, eventoUsuario(StatusUsuarioOperador::ToInt(S::suoLivre), 900));
    ASSERT_TRUE(esperarStatus(S::suoLivre));
    EXPECT_TRUE(prompter.textos().contains(
        QStringLiteral("Tempo Pós-Chamada Excedido: Lead tabulado como sucesso requer auditoria.")))
        << prompter.textos().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(console->getPlanilhaAberta());
    ASSERT_TRUE(aberta());
    EXPECT_EQ(exibidas(), QStringList{QStringLiteral("tabPlanilha")});
    EXPECT_EQ(abas()->currentWidget(), pagina("tabPlanilha"));
    EXPECT_TRUE(aberta()->isVisible());
    EXPECT_TRUE(aberta()->btnSalvar->isEnabled()) << "the operator can still tabulate it";

    // Once the worksheet closes the summary comes back.
    console->doFecharPlanilhaAberta();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(aberta());
    EXPECT_EQ(exibidas(), QStringList{QStringLiteral("tabCanalLigacao")});
    EXPECT_EQ(abas()->currentWidget(), pagina("tabCanalLigacao"));
}

// "Novo Lead": the dialog creates a lead that another operator takes before
// it opens. The action failed half-way: the agent is free again, "Novo Lead"
// up and the other buttons back.
TEST_F(JanelaOperacionalTest, ANewLeadThatCannotOpenReturnsTheWindowToFree)
{
    const int idLote = novoLote(*dm);
    executar(*dm, QStringLiteral("INSERT INTO <%CAMP>.ConfIncluirPlan (id_GrupoUsuario, id_Ativo, id_Lote, "
                                 "id_TipoAgenda, id_Tabulacao) VALUES (%1, 1, %2, 1, 1)")
                      .arg(grupo)
                      .arg(idLote));
    logarJanela();
    ASSERT_FALSE(HasFatalFailure());
    QPushButton *novo = botao("btnNovaPlan");
    ASSERT_TRUE(novo->isEnabled());

    const int outro = novoUsuario(*dm, unico(QStringLiteral("Outro")));
    qint64 criado = 0;
    // The dialog opens when the PABX reports the operator busy with a new lead.
    QTimer espera;
    int tentativas = 0;
    espera.setInterval(10);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        auto *d = qobject_cast<TFLancamentoNovaPlanilha *>(QApplication::activeModalWidget());
        if (!d) {
            if (++tentativas > 300)
                espera.stop();
            return;
        }
        espera.stop();
        d->edtNome->setText(unico(QStringLiteral("Novo")));
        d->edtDDD->setText(QStringLiteral("11"));
        d->edtTelefone->setText(QStringLiteral("987650123"));
        for (QPushButton *b : d->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Confirmar"))
                b->click();
        criado = d->getIdPlanilha();
        if (criado > 0)
            TDaoLockPlan(dm.get()).BloquearPlanilhaPA(criado, outro, int(did), 0, int(grupo));
        if (d->isVisible())
            d->reject();
    });
    espera.start();
    novo->click();
    ASSERT_TRUE(esperar([&] { return linhas().contains(QStringLiteral("SairOcupado(7001)")); }))
        << prompter.textos().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(esperarStatus(S::suoLivre));
    EXPECT_GT(criado, 0);
    EXPECT_TRUE(prompter.textos().filter(QStringLiteral("Este lead esta sendo utilizada por outro usuário")).size() == 1);
    EXPECT_FALSE(aberta());
    EXPECT_FALSE(novo->isChecked());
    EXPECT_TRUE(botao("btnLogarPreditivo")->isEnabled());
    EXPECT_EQ(exibidas(), QStringList{QStringLiteral("tabCanalLigacao")});
    executar(*dm, QStringLiteral("DELETE FROM <%CAMP>.LockPlan WHERE id_Usuario = %1").arg(outro));
    executar(*dm, QStringLiteral("DELETE FROM <%CAMP>.ConfIncluirPlan WHERE id_GrupoUsuario = %1").arg(grupo));
}

// "Pesquisar" shows the campaign's operational searches in the "Pesquisa"
// tab; "Voltar" frees the operator, and "Abrir Lead" opens the lead of the
// result by hand, from the search.
TEST_F(JanelaOperacionalTest, TheSearchTabRunsTheCampaignsSearchesAndOpensTheirLead)
{
    c->Login.sql(QStringLiteral("UPDATE dominiox.CONFGRUPOUSUARIO SET cfg_Permite_Abrir_Pesquisa = 'S' "
                                "WHERE id_GrupoUsuario = %1")
                     .arg(grupo));
    TDaoRelatorio busca(dm.get());
    busca.rel_Desc = unico(QStringLiteral("LEADS DO OPERADOR"));
    busca.rel_Operacao = true;
    busca.rel_Campanha = true;
    busca.setSQL(QStringLiteral("SELECT P.id_Planilha, C.crm_Nome \"Nome\" FROM <%CAMP>.Planilha P INNER JOIN "
                                "<%CAMP>.CRMPlanilha C ON C.id_Planilha = P.id_Planilha WHERE P.id_Planilha = %1")
                     .arg(lead));
    busca.Salvar();
    busca.setVincularCampanha(busca.id_Relatorio, c->Campanha);
    const auto remover = qScopeGuard([&] { busca.Excluir(); });

    logarJanela();
    ASSERT_FALSE(HasFatalFailure());
    TFPesquisaOperacional *pesquisa = principal->getPesquisaOperacional();
    ASSERT_TRUE(pesquisa);
    EXPECT_EQ(pesquisa->parentWidget(), pagina("tabPesquisa"));
    // The campaign's search among the operator's, opened and run by itself (it has no filters).
    const auto abrirBusca = [&] {
        ASSERT_TRUE(botao("btnPesquisar")->isEnabled());
        botao("btnPesquisar")->click();
        ASSERT_TRUE(esperar([&] { return exibida("tabPesquisa"); })) << linhas().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(abas()->currentWidget(), pagina("tabPesquisa"));
        QPushButton *botaoBusca = nullptr;
        for (QPushButton *b : pesquisa->getBotoes())
            if (b->text() == busca.rel_Desc)
                botaoBusca = b;
        ASSERT_TRUE(botaoBusca);
        ASSERT_TRUE(botaoBusca->isVisible());
        botaoBusca->click();
        ASSERT_TRUE(pesquisa->getPesquisaExibida());
        EXPECT_EQ(pesquisa->getPesquisaExibida()->getIdRelatorio(), busca.id_Relatorio);
        ASSERT_TRUE(esperar([&] { return pesquisa->getTextoQtde() == QStringLiteral("Foram localizados 1 registros."); }))
            << pesquisa->getTextoQtde().toStdString() << prompter.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(pesquisa->getPesquisaExibida()->getGrade()->isVisible());
    };
    const auto clicar = [&](const QString &texto) {
        for (QPushButton *b : pesquisa->findChildren<QPushButton *>())
            if (b->text() == texto && b->isVisible())
                return b->click();
        ADD_FAILURE() << "no button " << texto.toStdString();
    };

    abrirBusca();
    ASSERT_FALSE(HasFatalFailure());
    clicar(QStringLiteral("Voltar"));
    ASSERT_TRUE(esperarStatus(S::suoLivre));
    EXPECT_EQ(exibidas(), QStringList{QStringLiteral("tabCanalLigacao")});

    abrirBusca();
    ASSERT_FALSE(HasFatalFailure());
    clicar(QStringLiteral("Abrir Lead"));
    ASSERT_TRUE(esperar([&] { return aberta(); })) << prompter.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(aberta()->getIdPlanilha(), lead);
    EXPECT_EQ(console->getPlanilhaAberta()->getOrigemExibicaoPlan(), TOrigemExibicaoPlan::oepPesquisa);
    EXPECT_EQ(exibidas(), QStringList{QStringLiteral("tabPlanilha")});
}

// A call arrives at 1366x768: the window keeps its size, and the category
// box, however long its texts, opens a list wide enough to show them whole.
TEST_F(JanelaOperacionalTest, TheWindowKeepsItsSizeWhenTheWorksheetOpensAndTheListsShowWholeTexts)
{
    const QString longa = unico(QStringLiteral("CPR - CLIENTE PEDIU RETORNO EM OUTRO HORARIO POR ESTAR OCUPADO"));
    const qint64 categoria = inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Categoria (cat_Desc, id_TipoCategoria)"
                                                         " VALUES ('%1', 1)")
                                              .arg(longa));
    inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Tabulacao (id_Categoria, tab_Sigla, tab_Desc, "
                                "tab_Visivel_Importado) VALUES (%1, 'CPR', '%2', 'S')")
                     .arg(categoria)
                     .arg(longa));
    logarJanela();
    ASSERT_FALSE(HasFatalFailure());
    const QSize tamanho = principal->size();
    ASSERT_EQ(tamanho, QSize(1366, 768));
    receberChamada();
    ASSERT_FALSE(HasFatalFailure());
    QCoreApplication::processEvents();
    EXPECT_EQ(principal->size(), tamanho);
    EXPECT_LE(principal->minimumSizeHint().width(), 1366);

    QComboBox *cbx = filho<QComboBox>("cbxCategoria");
    ASSERT_TRUE(cbx);
    ASSERT_GE(cbx->findText(longa), 0);
    // The box itself lies wholly inside the worksheet's column: nothing of it is cut off.
    auto *coluna = aberta()->findChild<QScrollArea *>();
    ASSERT_TRUE(coluna);
    EXPECT_LE(cbx->mapTo(coluna->viewport(), QPoint(cbx->width(), 0)).x(), coluna->viewport()->width());
    cbx->showPopup();
    QAbstractItemView *lista = cbx->view();
    EXPECT_GE(lista->viewport()->width(), lista->fontMetrics().horizontalAdvance(longa))
        << "the list shows the whole text";
    cbx->hidePopup();
    EXPECT_EQ(principal->size(), tamanho);
}

} // namespace
