// The simulator's predictive dialer against the test database: a free agent
// receives a call for a lead of its group, written as the outside dialer does.
#include "data/calls/DaoLigacao.h"
#include "data/DataModuleConexao.h"
#include "DiscadorPreditivo.h"
#include "SimuladorPabx.h"
#include "telephony/InterfacePabx.h"

#include "support/BancoTeste.h"
#include "support/DistribuicaoTeste.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Campaign 9301 on the demo campaign schema: group 9301 with operator 9301
// (extension "9301") and DID "9301"; user 9302 belongs to no group. Lead
// 930101 is the only one to dial: 930102 is locked, 930103 is blocked,
// 930104 has only a blocked phone.
const char *const SqlLimpar = R"(
DELETE FROM campanha_demo.AgendaDiscador WHERE id_Planilha BETWEEN 930101 AND 930199;
UPDATE campanha_demo.Planilha SET id_HistoricoTab = NULL WHERE id_Planilha BETWEEN 930101 AND 930199;
DELETE FROM campanha_demo.HistoricoTab WHERE id_Planilha BETWEEN 930101 AND 930199;
DELETE FROM campanha_demo.Renitencia WHERE id_Skill = 9301 OR id_PerfilRenitencia = 9301;
DELETE FROM dominiox.PerfilRenitenciaItem WHERE id_PerfilRenitencia = 9301;
DELETE FROM dominiox.PerfilRenitencia WHERE id_PerfilRenitencia = 9301;
DELETE FROM dominiox.ConfStatusLigacao WHERE id_StatusLigacao = 9301;
DELETE FROM campanha_demo.SelecaoDistribuicao WHERE id_GrupoUsuario = 9301;
DELETE FROM dominiox.FiltroTipoAgenda WHERE id_GrupoUsuario = 9301;
DELETE FROM campanha_demo.LigacaoSipResponse WHERE id_Ligacao IN
  (SELECT id_Ligacao FROM campanha_demo.Ligacao WHERE id_Planilha BETWEEN 930101 AND 930199);
DELETE FROM campanha_demo.Ligacao WHERE id_Planilha BETWEEN 930101 AND 930199;
DELETE FROM campanha_demo.LockPlan WHERE id_Planilha BETWEEN 930101 AND 930199;
DELETE FROM campanha_demo.R_TelefonePlanilha WHERE id_Planilha BETWEEN 930101 AND 930199;
DELETE FROM campanha_demo.Planilha WHERE id_Planilha BETWEEN 930101 AND 930199;
DELETE FROM campanha_demo.Lote WHERE id_Lote IN (9301, 9302, 9303);
DELETE FROM campanha_demo.Skill WHERE id_Skill = 9301;
DELETE FROM dominiox.R_GRUPOUSUARIODID WHERE id_GrupoUsuario = 9301;
DELETE FROM dominiox.DID WHERE id_DID = 9301;
DELETE FROM dominiox.ROTA WHERE id_Rota = 9301;
DELETE FROM dominiox.PABX WHERE id_PABX = 9301;
DELETE FROM dominiox.R_USUARIOGRUPO WHERE id_GrupoUsuario = 9301;
DELETE FROM dominiox.GRUPOUSUARIO WHERE id_GrupoUsuario = 9301;
DELETE FROM dominiox.CAMPANHABANCO WHERE id_CampanhaBanco = 9301;
DELETE FROM dominiox.USUARIO WHERE id_Usuario IN (9301, 9302);
DELETE FROM dominiox.CAMPANHA WHERE id_Campanha = 9301;
DELETE FROM universal.StatusLigacao WHERE id_StatusLigacao = 9301;
)";

// Assumes SqlLimpar has just run, since every row here has a fixed id. Each of the four leads gets
// a single phone created through novoTelefone.
const char *const SqlCriar = R"(
INSERT INTO dominiox.CAMPANHA (id_Campanha, camp_Desc) VALUES (9301, 'CAMPANHA DISCADOR');
INSERT INTO dominiox.USUARIO (id_Usuario, usu_Nome, usu_Login, usu_Ramal) VALUES
  (9301, 'OPERADOR DISCADOR', 'DISC9301', '9301'), (9302, 'SEM GRUPO', 'DISC9302', '9302');
INSERT INTO dominiox.CAMPANHABANCO (id_CampanhaBanco, id_Campanha, ban_HostName, ban_DataBase, ban_Usuario, ban_Senha,
  ban_SchemaComum, ban_SchemaDominio, ban_SchemaCamp)
  VALUES (9301, 9301, '127.0.0.1', 'dominiox', 'x', 'x', 'universal', 'dominiox', 'campanha_demo');
INSERT INTO dominiox.GRUPOUSUARIO (id_GrupoUsuario, id_Campanha, grp_Desc) VALUES (9301, 9301, 'GRUPO DISCADOR');
INSERT INTO dominiox.R_USUARIOGRUPO (id_Usuario, id_GrupoUsuario) VALUES (9301, 9301);
INSERT INTO dominiox.PABX (id_PABX, pbx_Desc, pbx_IP, pbx_Porta) VALUES (9301, 'PABX DISCADOR', '127.0.0.1', '1');
INSERT INTO dominiox.ROTA (id_Rota, id_PABX, rot_Numero, rot_Desc, id_Ativo) VALUES (9301, 9301, 1, 'ROTA DISCADOR', 1);
INSERT INTO dominiox.DID (id_DID, id_Campanha, did_Numero, id_TipoDiscagem, id_Rota) VALUES (9301, 9301, '9301', 2, 9301);
INSERT INTO dominiox.R_GRUPOUSUARIODID (id_GrupoUsuario, id_DID, grpd_Ordem, id_Ativo) VALUES (9301, 9301, 0, 1);
INSERT INTO campanha_demo.Skill (id_Skill, skl_Desc) VALUES (9301, 'SKILL DISCADOR');
INSERT INTO campanha_demo.Lote (id_Lote, id_Skill, lot_Data, lot_Desc, lot_Inicio, lot_Fim)
  VALUES (9301, 9301, SYSDATE(), 'LOTE DISCADOR', SYSDATE(), SYSDATE());
INSERT INTO campanha_demo.Planilha (id_Planilha, id_Campanha, id_Lote, id_OrigemPlanilha, id_SituacaoPlanilha,
  id_Usuario_SituacaoPlanilha, plan_DataSituacaoPlanilha, plan_DataImportacao) VALUES
  (930101, 9301, 9301, 1, 2, 1, SYSDATE(), SYSDATE()), (930102, 9301, 9301, 1, 2, 1, SYSDATE(), SYSDATE()),
  (930103, 9301, 9301, 1, 3, 1, SYSDATE(), SYSDATE()), (930104, 9301, 9301, 1, 2, 1, SYSDATE(), SYSDATE());
INSERT INTO campanha_demo.R_TelefonePlanilha (id_Planilha, id_Telefone, id_StatusTelefone) VALUES
  (930101, dominiox.novoTelefone(11, '993010001', NULL), 1), (930102, dominiox.novoTelefone(11, '993010002', NULL), 1),
  (930103, dominiox.novoTelefone(11, '993010003', NULL), 1), (930104, dominiox.novoTelefone(11, '993010004', NULL), 3);
INSERT INTO campanha_demo.LockPlan (id_Planilha, lck_Data, id_Usuario) VALUES (930102, SYSDATE(), 1);
)";

// The group chose what it dials: lot 9302 (lead 930105) and not lot 9303
// (lead 930106), both valid, every area code and phone kind, only new leads.
const char *const SqlDistribuicao = R"(
UPDATE dominiox.CAMPANHA SET camp_HrDisc_SegSex_Inicio = '00:00:00', camp_HrDisc_SegSex_Fim = '23:59:59',
  camp_HrDisc_Sabado_Inicio = '00:00:00', camp_HrDisc_Sabado_Fim = '23:59:59',
  camp_HrDisc_Domingo_Inicio = '00:00:00', camp_HrDisc_Domingo_Fim = '23:59:59' WHERE id_Campanha = 9301;
INSERT INTO campanha_demo.Lote (id_Lote, id_Skill, lot_Data, lot_Desc, lot_Inicio, lot_Fim) VALUES
  (9302, 9301, SYSDATE(), 'LOTE ESCOLHIDO', SYSDATE() - INTERVAL 1 DAY, SYSDATE() + INTERVAL 1 DAY),
  (9303, 9301, SYSDATE(), 'LOTE DEIXADO', SYSDATE() - INTERVAL 1 DAY, SYSDATE() + INTERVAL 1 DAY);
INSERT INTO campanha_demo.Planilha (id_Planilha, id_Campanha, id_Lote, id_OrigemPlanilha, id_SituacaoPlanilha,
  id_Usuario_SituacaoPlanilha, plan_DataSituacaoPlanilha, plan_DataImportacao) VALUES
  (930105, 9301, 9302, 1, 2, 1, SYSDATE(), SYSDATE()), (930106, 9301, 9303, 1, 2, 1, SYSDATE(), SYSDATE());
INSERT INTO campanha_demo.R_TelefonePlanilha (id_Planilha, id_Telefone, id_StatusTelefone) VALUES
  (930105, dominiox.novoTelefone(11, '993010005', NULL), 1), (930106, dominiox.novoTelefone(11, '993010006', NULL), 1);
INSERT INTO campanha_demo.HistoricoTab (id_Planilha, id_OrigemTabulacao, his_DataEvento, his_DataLancamento,
  id_Usuario_Lancamento, id_Usuario, id_Tabulacao, id_TipoAgenda, his_TabInicial) VALUES
  (930105, 1, SYSDATE(), SYSDATE(), 9301, 9301, 1, 1, 'S'), (930106, 1, SYSDATE(), SYSDATE(), 9301, 9301, 1, 1, 'S');
INSERT INTO campanha_demo.SelecaoDistribuicao (id_Distribuicao, id_GrupoUsuario, sel_ChaveID, sel_Selecionado) VALUES
  (9001, 9301, 9302, 'S'), (9001, 9301, 9303, 'N'), (9002, 9301, 11, 'S'), (9003, 9301, 1, 'S'), (9003, 9301, 2, 'S');
INSERT INTO dominiox.FiltroTipoAgenda (id_GrupoUsuario, id_TipoAgenda, fil_Percentual, fil_Ordem) VALUES (9301, 1, 100, 1);
)";

// Fixture giving each test a clean campaign, a running PABX simulator, a dialer on its own
// connection, and a second connection holding the cross-process lock.
class DiscadorPreditivo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With no test database the whole test is skipped before anything is written.
        SKIP_SEM_BANCO();
        // The connections read their settings from a file, so the test configuration is written
        // into the temporary directory first.
        QFile conf(pasta.filePath(QStringLiteral("ConfBanco.ini")));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write(BancoTeste::textoConfBanco().toUtf8());
        conf.close();
        // The fixture's rows have fixed ids: test programs running side by
        // side take turns through a named lock of the server, held until
        // TearDown closes the connection.
        trava.setArquivoConfBanco(conf.fileName());
        ASSERT_TRUE(trava.Conectar());
        // GET_LOCK gives 1 once the lock is taken within 300 seconds; a timeout or an error gives
        // something else and fails setup.
        ASSERT_EQ(trava.ConsultarValor(QStringLiteral("SELECT GET_LOCK('brisvane_teste_discador', 300)"),
                                       QStringLiteral("teste")).toInt(),
                  1);
        QString erro;
        // Clean and create run in one admin batch, so leftovers of a failed earlier run are
        // removed before the fixed ids are reused.
        ASSERT_TRUE(BancoTeste::executarComoAdmin(QString::fromLatin1(SqlLimpar) + QString::fromLatin1(SqlCriar), &erro))
            << erro.toStdString();
        conexao.setArquivoConfBanco(conf.fileName());
        ASSERT_TRUE(conexao.Conectar());
        // The dialer is built only after the simulator has started; it shares the simulator and
        // the fixture's connection.
        ASSERT_TRUE(sim.Iniciar());
        discador = std::make_unique<TDiscadorPreditivo>(sim, conexao, 0);
    }

    void TearDown() override
    {
        // Cleans only when the database is reachable, then disconnects the lock connection so the
        // next program can proceed.
        if (BancoTeste::disponivel())
            BancoTeste::executarComoAdmin(QString::fromLatin1(SqlLimpar));
        trava.Desconectar();
    }

    // Logs the extension in on a session that accepts every routed call.
    void Logar(TInterfacePabx &sessao, const QString &ramal)
    {
        // Accepts every prepare request at once and counts it, so a test can tell whether the
        // dialer routed a call to this agent.
        sessao.OnPrepararReceberChamada = [this, ramal](TInterfacePabx &s, const TRecPrepararReceberChamada &r) {
            ++preparadas;
            s.RespPrepararReceberChamada(r.idMakeCall, ramal, true, QStringLiteral("Operador pronto."));
        };
        sessao.Conectar(1, QStringLiteral("127.0.0.1"), sim.getPorta());
        // Each wait is bounded at 3 seconds and keeps the event loop running, so the simulator's
        // replies arrive meanwhile.
        ASSERT_TRUE(QTest::qWaitFor([&] { return sessao.isConectado(); }, 3000));
        sessao.Logar(ramal, "senha", "9301", "pa", "Operador", "1", "2", 9301, "Preditivo", true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return sessao.getDadosLogado().Logado; }, 3000));
    }

    QTemporaryDir pasta;
    TDataModuleConexao trava{sbMySql, false, false};
    TDataModuleConexao conexao{sbMySql, false, false};
    TSimuladorPabx sim;
    // Declared after sim and conexao, so the dialer is destroyed before the two objects it uses.
    std::unique_ptr<TDiscadorPreditivo> discador;
    int preparadas = 0;
};

// Logging in alone is enough for the free agent to receive a call.
TEST_F(DiscadorPreditivo, AgenteLivreRecebeLeadDoGrupo)
{
    TInterfacePabx sessao;
    TRecAtendimentoDerivacao recebida;
    sessao.OnAtendimentoDerivacao = [&](TInterfacePabx &, const TRecAtendimentoDerivacao &r) { recebida = r; };
    Logar(sessao, QStringLiteral("9301"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recebida.idDiscagem.isEmpty(); }, 3000));

    // Exactly one prepare request: the agent was offered one call.
    EXPECT_EQ(preparadas, 1);
    TDaoLigacao dao(&conexao);
    // Selecionar answers the number of rows found; exactly one call row must match the received
    // id.
    ASSERT_EQ(dao.Selecionar(recebida.idDiscagem, {}, {}), 1);
    EXPECT_EQ(dao.id_Planilha, 930101);
    EXPECT_EQ(dao.id_Usuario, 9301);
    EXPECT_EQ(dao.id_GrupoUsuario, 9301);
    EXPECT_EQ(dao.id_DID, 9301);
    EXPECT_EQ(dao.id_Rota, 9301);
    EXPECT_EQ(dao.id_Pabx, 9301);
    EXPECT_EQ(dao.id_TipoDiscagem, TRegTipoDiscagem::tdPreditivo);
    // The number is stored with its area code in front: 11 followed by 993010001.
    EXPECT_EQ(dao.lig_Telefone, QStringLiteral("11993010001"));
    EXPECT_EQ(recebida.RefTelefone, QStringLiteral("11993010001"));

    // The agent is busy now, and the one lead left to dial has a call open.
    EXPECT_EQ(discador->Discar(QStringLiteral("9301")), 0);
}

// The database server dropped the dialer's connection (a restart, a
// timeout): the next free agent still gets its call, on a new connection.
TEST_F(DiscadorPreditivo, AposQuedaDaConexaoOAgenteLivreAindaRecebeChamada)
{
    // Reads the server-side id of the dialer's connection, so that exact session can be killed.
    const qint64 idConexao =
        conexao.ConsultarValor(QStringLiteral("SELECT CONNECTION_ID()"), QStringLiteral("teste")).toLongLong();
    QString erro;
    ASSERT_TRUE(BancoTeste::derrubarConexao(idConexao, &erro)) << erro.toStdString();
    QStringList registros;
    // The dialer's log is collected and printed only if the wait below fails.
    discador->setLog([&](const QString &texto) { registros << texto; });

    TInterfacePabx sessao;
    TRecAtendimentoDerivacao recebida;
    sessao.OnAtendimentoDerivacao = [&](TInterfacePabx &, const TRecAtendimentoDerivacao &r) { recebida = r; };
    Logar(sessao, QStringLiteral("9301"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recebida.idDiscagem.isEmpty(); }, 3000))
        << registros.join(QLatin1Char('\n')).toStdString();
    // A different server id shows the dialer opened a new session.
    EXPECT_NE(conexao.ConsultarValor(QStringLiteral("SELECT CONNECTION_ID()"), QStringLiteral("teste")).toLongLong(),
              idConexao);
    TDaoLigacao dao(&conexao);
    ASSERT_EQ(dao.Selecionar(recebida.idDiscagem, {}, {}), 1);
    EXPECT_EQ(dao.id_Planilha, 930101);
}

TEST_F(DiscadorPreditivo, SemChamadaParaQuemNaoEDoGrupo)
{
    TInterfacePabx sessao;
    bool recebeu = false;
    sessao.OnAtendimentoDerivacao = [&](TInterfacePabx &, const TRecAtendimentoDerivacao &) { recebeu = true; };
    Logar(sessao, QStringLiteral("9302"));
    // The agent is logged in and free, so only its lack of a group can explain why nothing is
    // dialled.
    ASSERT_EQ(sim.getAgente(QStringLiteral("9302"))->Status, TStatusUsuarioOperador::suoLivre);
    EXPECT_EQ(discador->Discar(QStringLiteral("9302")), 0);
    // Gives any late event time to arrive before checking that none did.
    QTest::qWait(100);
    EXPECT_FALSE(recebeu);
    EXPECT_EQ(preparadas, 0);
}

// An agent logged in through a manual DID of its group dials by hand: the
// dialer writes no call for it.
TEST_F(DiscadorPreditivo, SemChamadaParaQuemLogouNumDIDManual)
{
    QString erro;
    // Switches the group's only DID to manual dialling before the agent logs in.
    ASSERT_TRUE(BancoTeste::executarComoAdmin(
        QStringLiteral("UPDATE dominiox.DID SET id_TipoDiscagem = 1 WHERE id_DID = 9301"), &erro))
        << erro.toStdString();
    TInterfacePabx sessao;
    Logar(sessao, QStringLiteral("9301"));
    ASSERT_EQ(sim.getAgente(QStringLiteral("9301"))->Status, TStatusUsuarioOperador::suoLivre);
    EXPECT_EQ(discador->Discar(QStringLiteral("9301")), 0);
    QTest::qWait(100);
    EXPECT_EQ(preparadas, 0);
    // No call row exists for any lead of the fixture.
    EXPECT_EQ(conexao
                  .ConsultarValor(QStringLiteral("SELECT COUNT(*) FROM campanha_demo.Ligacao WHERE id_Planilha "
                                                 "BETWEEN 930101 AND 930199"),
                                  QStringLiteral("teste"))
                  .toInt(),
              0);
}

// A group that chose its lots is dialled from them only, and a supervisor's
// change shows in the next choice.
TEST_F(DiscadorPreditivo, AEscolhaDoGrupoDecideOQueEDiscado)
{
    QString erro;
    // Dimensoes runs first in the same batch, followed by the group's choices.
    ASSERT_TRUE(BancoTeste::executarComoAdmin(QString::fromLatin1(Dimensoes) + QLatin1Char(';')
                                                  + QString::fromLatin1(SqlDistribuicao),
                                              &erro))
        << erro.toStdString();
    TInterfacePabx sessao;
    TRecAtendimentoDerivacao recebida;
    sessao.OnAtendimentoDerivacao = [&](TInterfacePabx &, const TRecAtendimentoDerivacao &r) { recebida = r; };
    Logar(sessao, QStringLiteral("9301"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recebida.idDiscagem.isEmpty(); }, 3000));
    TDaoLigacao dao(&conexao);
    ASSERT_EQ(dao.Selecionar(recebida.idDiscagem, {}, {}), 1);
    // Lead 930105 comes from the selected lot; 930101, in lot 9301 which the group did not choose,
    // is passed over.
    EXPECT_EQ(dao.id_Planilha, 930105);
    EXPECT_EQ(recebida.RefTelefone, QStringLiteral("11993010005"));

    // 930105 has its call open; the lot left out is not dialled.
    TEscolhaLead escolha(conexao);
    // No lead remains: 930105 has its call open, and the other candidates lie in lots the group
    // did not select.
    EXPECT_FALSE(escolha.Escolher(*sim.getAgente(QStringLiteral("9301"))));
    // Simulates the supervisor selecting lot 9303; the same TEscolhaLead object sees the change
    // without being rebuilt.
    ASSERT_TRUE(BancoTeste::executarComoAdmin(QStringLiteral("UPDATE campanha_demo.SelecaoDistribuicao SET sel_Selecionado = 'S'"
                                                             " WHERE id_GrupoUsuario = 9301 AND sel_ChaveID = 9303"),
                                              &erro))
        << erro.toStdString();
    const auto proxima = escolha.Escolher(*sim.getAgente(QStringLiteral("9301")));
    ASSERT_TRUE(proxima);
    EXPECT_EQ(proxima->idPlanilha, 930106);
    EXPECT_EQ(proxima->idTipoAgenda, TRegTipoAgenda::taNovo);
}

// Result 9301 reschedules in 30 minutes, then in 2 hours, and closes the
// phone at the third in a row; the profile is the one the campaign assigns to
// new leads of the lot's skill.
const char *const SqlRenitencia = R"(
INSERT INTO universal.StatusLigacao (id_StatusLigacao, sta_Desc) VALUES (9301, 'OCUPADO DISCADOR');
INSERT INTO dominiox.ConfStatusLigacao (id_StatusLigacao, sta_Permite_Tentativas, sta_Permite_Agendamento)
  VALUES (9301, 'S', 'S');
INSERT INTO dominiox.PerfilRenitencia (id_PerfilRenitencia, ren_Desc) VALUES (9301, 'PERFIL DISCADOR');
INSERT INTO dominiox.PerfilRenitenciaItem (id_PerfilRenitenciaItem, id_PerfilRenitencia, id_StatusLigacao,
  ren_Agendar1, ren_Agendar2, ren_QtdeMax) VALUES (930101, 9301, 9301, '0;0;30', '0;2;0', 3);
INSERT INTO campanha_demo.Renitencia (id_TipoAgenda, id_Skill, id_PerfilRenitencia) VALUES (1, 9301, 9301);
)";

// Unanswered calls follow the retry profile: the lead is rescheduled with
// the item's delays in turn, and when the maximum of results in a row is
// reached its only phone is closed and the lead finalised for excess of
// attempts. The agent stays free throughout.
TEST_F(DiscadorPreditivo, ChamadaNaoAtendidaSegueARenitencia)
{
    // Loads the retry profile used for new leads of skill 9301.
    QString erro;
    ASSERT_TRUE(BancoTeste::executarComoAdmin(QString::fromLatin1(SqlRenitencia), &erro)) << erro.toStdString();
    // Dials only when asked.
    discador.reset();
    discador = std::make_unique<TDiscadorPreditivo>(sim, conexao, 3600000);
    // The draw is fixed at 0.1, below the 0.2 share, so every call here ends unanswered with
    // result 9301 instead of being delivered.
    discador->setTaxaNaoAtendidas(0.2);
    discador->setSorteio([] { return 0.1; });
    discador->setResultadosNaoAtendidas({9301});
    TInterfacePabx sessao;
    Logar(sessao, QStringLiteral("9301"));
    auto valor = [&](const QString &sql) { return conexao.ConsultarValor(sql, QStringLiteral("teste")); };
    const QString agenda = QStringLiteral("SELECT %1 FROM campanha_demo.AgendaDiscador WHERE id_Planilha = 930101");

    struct Passo
    {
        int minutosAgenda; // -1: no schedule left
        const char *statusTelefone;
    };
    // The first two results reschedule after 30 and 120 minutes, matching the item's first and
    // second delays. The third reaches the maximum of 3, so no schedule is left and the phone
    // status changes.
    const Passo passos[] = {{30, "1"}, {120, "1"}, {-1, "2"}};
    for (const Passo &passo : passos) {
        SCOPED_TRACE(passo.minutosAgenda);
        // 0 means no call was delivered to the agent.
        EXPECT_EQ(discador->Discar(QStringLiteral("9301")), 0);
        EXPECT_EQ(sim.getAgente(QStringLiteral("9301"))->Status, TStatusUsuarioOperador::suoLivre);
        // Every call of the lead has ended, and each ended with result 9301.
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM campanha_demo.Ligacao WHERE id_Planilha = 930101 "
                                       "AND (id_StatusLigacao <> 9301 OR lig_DataFimLigacao IS NULL)"))
                      .toInt(),
                  0);
        if (passo.minutosAgenda < 0) {
            EXPECT_TRUE(valor(agenda.arg(QStringLiteral("id_Planilha"))).isNull());
        } else {
            const int minutos =
                valor(agenda.arg(QStringLiteral("ROUND(TIMESTAMPDIFF(SECOND, SYSDATE(), agd_Data) / 60)"))).toInt();
            EXPECT_NEAR(minutos, passo.minutosAgenda, 1);
            EXPECT_EQ(valor(agenda.arg(QStringLiteral("id_StatusLigacao"))).toInt(), 9301);
            EXPECT_EQ(valor(agenda.arg(QStringLiteral("id_PerfilRenitenciaItem"))).toInt(), 930101);
        }
        EXPECT_EQ(valor(QStringLiteral("SELECT id_StatusTelefone FROM campanha_demo.R_TelefonePlanilha "
                                       "WHERE id_Planilha = 930101"))
                      .toString(),
                  QString::fromLatin1(passo.statusTelefone));
    }
    // The lead's current tabulation must have the expected tabulation, schedule type and origin
    // once attempts are exhausted.
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT(HT.id_Tabulacao, '/', HT.id_TipoAgenda, '/', HT.id_OrigemTabulacao) "
                                   "FROM campanha_demo.Planilha P JOIN campanha_demo.HistoricoTab HT "
                                   "ON HT.id_HistoricoTab = P.id_HistoricoTab WHERE P.id_Planilha = 930101"))
                  .toString(),
              QStringLiteral("10/5/3"));
    // One call row per step, three in all.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM campanha_demo.Ligacao WHERE id_Planilha = 930101")).toInt(), 3);

    // Above the share the call is delivered as before.
    discador->setSorteio([] { return 0.5; });
    // 930101 is closed, so the blocked phone of 930104 is reopened to leave something to dial.
    // With the draw at 0.5, above the 0.2 share, the call reaches the agent and Discar answers
    // more than 0.
    ASSERT_TRUE(BancoTeste::executarComoAdmin(
        QStringLiteral("UPDATE campanha_demo.R_TelefonePlanilha SET id_StatusTelefone = 1 WHERE id_Planilha = 930104"),
        &erro))
        << erro.toStdString();
    EXPECT_GT(discador->Discar(QStringLiteral("9301")), 0);
}

} // namespace
