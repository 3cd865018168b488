/*
 * Tests TPoolDatabase against the test database. The pool owns a reserved default
 * TDataModuleConexao for the calling thread and lends further modules through getNovoFDConnection,
 * which come back through Release. Release's second argument commits or rolls back a lent
 * transaction, and its third disconnects the module, which the next loan reconnects. The pool also
 * spreads campaign schema tags to every module on ReconectarConexoes, and it creates the global
 * objSequenceNextValue, which it clears when destroyed. Each test builds a fresh pool from the
 * environment's settings file, so modules lent in one test never reach the next.
 */
#include "support/ConexaoTeste.h"

#include "data/DAO.h"
#include "data/ErroBanco.h"
#include "data/PoolDatabase.h"
#include "data/SequenceNextValue.h"
#include "support/PrompterTeste.h"

#include <gtest/gtest.h>

#include <QSet>

#include <latch>
#include <thread>

namespace {

const QString Teste = QStringLiteral("Teste");

// CONNECTION_ID is the server's session id, which tells whether two modules share one session.
qint64 idConexao(TDataModuleConexao *dm)
{
    return dm->ConsultarValor(QStringLiteral("SELECT CONNECTION_ID()"), Teste).toLongLong();
}

class PoolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_SEM_BANCO();
        // The third constructor argument decides whether a connection failure is shown through the
        // prompter, as the failure test checks.
        pool = std::make_unique<TPoolDatabase>(sbMySql, false, false, amb.arquivoConf());
        ASSERT_TRUE(pool->isTudoConectado()) << pool->getLastError().toStdString();
        padrao = pool->getDataModuleDefault();
    }

    TAmbienteConexao amb;
    std::unique_ptr<TPoolDatabase> pool;
    TDataModuleConexao *padrao = nullptr;
};

TEST_F(PoolTest, DefaultConnectionIsOpenReservedAndCarriesTheSequenceReader)
{
    EXPECT_EQ(pool->getConexaoDefault(), padrao);
    EXPECT_TRUE(padrao->isReservado());
    EXPECT_TRUE(pool->getDataHoraBanco().isValid());
    ASSERT_NE(objSequenceNextValue, nullptr);
    // The pool creates the sequence reader and logs that it did, and resetting the pool sets the
    // global back to null.
    EXPECT_TRUE(amb.lerLog().contains(QStringLiteral("Criando sequence. - TSequenceNextValue.Create")));
    pool.reset();
    EXPECT_EQ(objSequenceNextValue, nullptr);
}

TEST_F(PoolTest, FailingDefaultConnectionIsReportedOnceAndKeptInLastError)
{
    // A wrong password in the settings makes the default connection fail. The error is kept in
    // getLastError either way, and the prompter sees one message only when exibirMsg is true.
    amb.escreverConf(BancoTeste::textoConfBanco(QStringLiteral("Err4da-Pool!")));
    for (bool exibirMsg : {true, false}) {
        TPrompterTeste prompter;
        TPoolDatabase falho(sbMySql, false, exibirMsg, amb.arquivoConf());
        EXPECT_FALSE(falho.isTudoConectado());
        EXPECT_TRUE(falho.getLastError().startsWith(QStringLiteral("Conexão (") + BancoTeste::usuario() + QStringLiteral(") - ")));
        EXPECT_EQ(prompter.mensagens.size(), exibirMsg ? 1 : 0);
    }
}

TEST_F(PoolTest, WorkerStatementRunsOnItsOwnConnectionWhileTheUiThreadWorks)
{
    // A timeout of 0 takes the named lock at once, so the default connection holds it before the
    // worker asks for it.
    ASSERT_EQ(padrao->ConsultarValor(QStringLiteral("SELECT GET_LOCK('pool_teste_trava', 0)"), Teste).toInt(), 1);
    std::latch emEspera(1);
    qint64 idTrabalhador = 0;
    QVariant obtido;
    std::thread trabalhador([&] {
        TDataModuleConexao *dm = pool->getNovoFDConnection(false);
        try {
            idTrabalhador = idConexao(dm);
            // The worker counts down only after reading its session id, so the main thread
            // compares ids that are already set. It waits up to 10 seconds for the lock.
            emEspera.count_down();
            obtido = dm->ConsultarValor(QStringLiteral("SELECT GET_LOCK('pool_teste_trava', 10)"), Teste);
            dm->ConsultarValor(QStringLiteral("SELECT RELEASE_LOCK('pool_teste_trava')"), Teste);
        } catch (const EErroBanco &) {
            // A failed statement also counts down, so the main thread is never left waiting on the
            // latch.
            emEspera.count_down();
        }
        pool->Release(dm, true, true);
    });
    emEspera.wait();
    // The worker waits on the server for the lock the UI thread holds; the UI
    // thread's own connection is free meanwhile.
    EXPECT_NE(idConexao(padrao), idTrabalhador);
    // The worker is blocked on the server, yet the default connection still answers, which shows
    // the two run on separate sessions.
    EXPECT_EQ(padrao->ConsultarValor(QStringLiteral("SELECT 40 + 2"), Teste).toInt(), 42);
    // Releasing the lock lets the worker take it, so obtido becomes 1 before join returns.
    padrao->ConsultarValor(QStringLiteral("SELECT RELEASE_LOCK('pool_teste_trava')"), Teste);
    trabalhador.join();
    EXPECT_EQ(obtido.toInt(), 1);
    EXPECT_TRUE(pool->isTudoConectado());
}

TEST_F(PoolTest, TwoWorkersGetTwoModulesAndAThirdReusesTheFirst)
{
    std::latch ambos(2);
    TDataModuleConexao *dms[2] = {};
    qint64 ids[2] = {};
    std::thread trabalhadores[2];
    for (int i = 0; i < 2; ++i)
        trabalhadores[i] = std::thread([&, i] {
            dms[i] = pool->getNovoFDConnection(false);
            ids[i] = idConexao(dms[i]);
            // The latch keeps both loans open at the same time, so the pool cannot hand out one
            // module twice.
            ambos.arrive_and_wait(); // both hold a connection at once
            pool->Release(dms[i], true, true);
        });
    for (auto &t : trabalhadores)
        t.join();

    ASSERT_NE(dms[0], nullptr);
    EXPECT_NE(dms[0], dms[1]);
    EXPECT_NE(ids[0], ids[1]);
    for (TDataModuleConexao *dm : dms) {
        // Release with disconnect leaves each module free and closed but still owned by the pool.
        EXPECT_FALSE(dm->isReservado());
        EXPECT_FALSE(dm->isConectado());
        EXPECT_EQ(pool->getDataModuleConexao(dm), dm);
    }

    // The next loan reuses one of the two modules and reconnects it.
    TDataModuleConexao *terceiro = pool->getNovoFDConnection(false);
    EXPECT_TRUE(terceiro == dms[0] || terceiro == dms[1]);
    EXPECT_TRUE(terceiro->isReservado());
    EXPECT_TRUE(terceiro->isConectado());
    EXPECT_EQ(idConexao(terceiro) > 0, true);
    // Releasing without disconnect leaves the session open for the next loan.
    pool->Release(terceiro, true, false);
    EXPECT_TRUE(terceiro->isConectado());
    EXPECT_EQ(pool->getNovoFDConnection(false), terceiro); // the first free module of the list
}

TEST_F(PoolTest, ReleasingTheDefaultOrAForeignConnectionChangesNothing)
{
    TDataModuleConexao *emprestado = pool->getNovoFDConnection(false);
    auto estranho = amb.novoModulo();
    ASSERT_TRUE(estranho->Conectar());
    estranho->setReservado(true);

    // Releasing the default module, a module the pool does not own, or null changes nothing. The
    // module lent before stays reserved, and getDataModuleConexao recognises only modules the pool
    // owns.
    pool->Release(padrao, false, true);
    pool->Release(estranho.get(), false, true);
    pool->Release(nullptr, false, true);

    EXPECT_TRUE(padrao->isConectado());
    EXPECT_TRUE(padrao->isReservado());
    EXPECT_TRUE(estranho->isConectado());
    EXPECT_TRUE(estranho->isReservado());
    EXPECT_TRUE(emprestado->isReservado());
    EXPECT_EQ(pool->getDataModuleConexao(padrao), padrao);
    EXPECT_EQ(pool->getDataModuleConexao(estranho.get()), nullptr);
    EXPECT_EQ(pool->getDataModuleConexao(nullptr), nullptr);
}

TEST_F(PoolTest, LentTransactionEndsWithTheRelease)
{
    const QString tabela = criarTabelaRascunho(QStringLiteral("POOL_TX"), QStringLiteral("v INT"));
    ASSERT_FALSE(tabela.isEmpty());
    const auto contar = [&] { return padrao->ConsultarValor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela, Teste).toInt(); };
    // The rollback case runs first, so the count goes from 0 to 0 and then to 1. Until Release,
    // the lent transaction's row is invisible to the default connection.
    for (bool confirmar : {false, true}) {
        TDataModuleConexao *dm = pool->getNovoFDConnection(true);
        EXPECT_TRUE(dm->isEmTransacao());
        dm->ExecutarSQL(QStringLiteral("INSERT INTO %1 VALUES (1)").arg(tabela), Teste);
        EXPECT_EQ(contar(), 0);
        pool->Release(dm, confirmar, false);
        EXPECT_FALSE(dm->isEmTransacao());
        EXPECT_EQ(contar(), confirmar ? 1 : 0);
    }
}

TEST_F(PoolTest, RequestForAnAccountGetsOnlyAModuleOfThatAccount)
{
    ASSERT_TRUE(criarContaTeste());
    TDataModuleConexao *comum = pool->getNovoFDConnection(false);
    pool->Release(comum, true, false);

    // A loan for another account skips the free module of the usual account and opens one of its
    // own, with the same schema tags.
    TDataModuleConexao *conta = pool->getNovoFDConnection(false, ContaTeste, SenhaTeste);
    EXPECT_NE(conta, comum);
    EXPECT_TRUE(conta->isConectado());
    EXPECT_EQ(conta->getUsername(), ContaTeste);
    EXPECT_TRUE(padrao->ReplaceSQLSchema(QStringLiteral("<%DOM>")) == conta->ReplaceSQLSchema(QStringLiteral("<%DOM>")));
    pool->Release(conta, true, false);

    // Each account gets its own released module back on the next loan.
    EXPECT_EQ(pool->getNovoFDConnection(false, ContaTeste, SenhaTeste), conta);
    EXPECT_EQ(pool->getNovoFDConnection(false, BancoTeste::usuario(), {}), comum);
}

TEST_F(PoolTest, CampaignTagsReachEveryConnectionIncludingLaterOnes)
{
    TDataModuleConexao *antes = pool->getNovoFDConnection(false);
    // Released with disconnect, this module must be reconnected on its next loan, which is where
    // the new tags have to be reapplied.
    pool->Release(antes, true, true);

    // "<%COMUM>" deliberately differs from the settings file, so that a tag
    // reset by a reconnect would show.
    ASSERT_TRUE(pool->ReconectarConexoes(QStringLiteral("dominiox"), BancoTeste::usuario(), BancoTeste::senha(),
                                         QStringLiteral("campanha_demo"), QStringLiteral("dominiox"),
                                         QStringLiteral("campanha_demo")));
    TDataModuleConexao *reusado = pool->getNovoFDConnection(false); // reconnected on reuse
    ASSERT_EQ(reusado, antes);
    TDataModuleConexao *novo = pool->getNovoFDConnection(false);
    ASSERT_NE(novo, antes);

    const QString sql =
        QStringLiteral("SELECT CONCAT(COUNT(*), ' ', '<%COMUM>') FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '<%CAMP>'");
    for (TDataModuleConexao *dm : {padrao, reusado, novo}) {
        EXPECT_TRUE(dm->isConectado());
        EXPECT_EQ(dm->getSchema(QStringLiteral("<%CAMP>")), QStringLiteral("campanha_demo"));
        EXPECT_EQ(dm->ConsultarValor(sql, Teste).toString(), QStringLiteral("1 campanha_demo"));
    }
    // A later reconnect of a lent module keeps them too.
    pool->Release(novo, true, true);
    EXPECT_EQ(pool->getNovoFDConnection(false), novo);
    EXPECT_EQ(novo->getSchema(QStringLiteral("<%COMUM>")), QStringLiteral("campanha_demo"));
}

TEST_F(PoolTest, FailedSwitchKeepsTheTagsAndTellsWhy)
{
    TPrompterTeste prompter;
    // The wrong password makes the switch fail and return false. The reason stays in getLastError,
    // the default module keeps its campanha_demo tag, and the pool no longer reports everything
    // connected.
    EXPECT_FALSE(pool->ReconectarConexoes({}, BancoTeste::usuario(), QStringLiteral("Err4da-Pool!"),
                                          QStringLiteral("universal"), QStringLiteral("dominiox"),
                                          QStringLiteral("campanha_demo")));
    EXPECT_TRUE(pool->getLastError().startsWith(QStringLiteral("Conexão (")));
    EXPECT_EQ(padrao->getSchema(QStringLiteral("<%CAMP>")), QStringLiteral("campanha_demo"));
    EXPECT_FALSE(pool->isTudoConectado());
}

// ---------------------------------------------------------------- sequences

TEST_F(PoolTest, SequencesDrawDistinctNumbersOnTwoConnectionsAndNeverRollBack)
{
    TDataModuleConexao *outra = pool->getNovoFDConnection(false);
    TSequenceNextValue sequenciaOutra(outra);
    QSet<qint64> vistos;
    for (int i = 0; i < 5; ++i) {
        // Two readers on two connections take turns on one sequence, and all ten numbers must
        // differ and be at least 1000.
        for (TSequenceNextValue *s : {objSequenceNextValue, &sequenciaOutra}) {
            const qint64 v = s->getNextValue(QStringLiteral("<%DOM>.SQ_RAMAL"));
            EXPECT_GE(v, 1000);
            EXPECT_FALSE(vistos.contains(v));
            vistos.insert(v);
        }
    }

    // The draw happens inside a transaction that is rolled back, yet the next draw is still
    // higher, so sequence numbers are never given back. The lowercase name reaches the same
    // sequence.
    padrao->StartTransaction();
    const qint64 desfeito = objSequenceNextValue->getNextValue(QStringLiteral("<%DOM>.sq_ramal"));
    padrao->RollBack();
    EXPECT_GT(objSequenceNextValue->getNextValue(QStringLiteral("<%DOM>.SQ_RAMAL")), desfeito);
}

TEST_F(PoolTest, UnknownOrUnsafeSequenceNameGivesMinusOneAndOneLogLine)
{
    const struct
    {
        const char *nome;
        const char *erro;
    } casos[] = {
        {"<%DOM>.SQ_NAO_EXISTE", "Sequence não encontrada."},
        {"SQ_RAMAL') OR ('1", "Nome de sequence inválido."},
        {"", "Nome de sequence inválido."},
    };
    // Each case must return -1, set the reason in getLastError, and write exactly one log line
    // ending in CRLF for that name.
    for (const auto &caso : casos) {
        const QString nome = QString::fromUtf8(caso.nome);
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(objSequenceNextValue->getNextValue(nome), -1);
        EXPECT_EQ(objSequenceNextValue->getLastError(), QString::fromUtf8(caso.erro));
        EXPECT_EQ(amb.lerLog().count(QStringLiteral("TSequenceNextValue.getNextValue - SequenceName: ") + nome
                                     + QStringLiteral("\r\n")),
                  1);
        // A table class never stores the -1: its draw is refused with the reason.
        TDaoGenerico dao(padrao);
        try {
            dao.getNextValueSequence(nome);
            ADD_FAILURE() << "drawn without a sequence";
        } catch (const EErroBanco &e) {
            EXPECT_TRUE(e.mensagem().endsWith(QString::fromUtf8(caso.erro))) << qPrintable(e.mensagem());
        }
    }
    // None of the refused names broke the default connection.
    EXPECT_TRUE(padrao->isConectado());
}

} // namespace
