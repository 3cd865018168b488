/*
 * Runs TDataModuleConexao against a live MySQL server. TAmbienteConexao supplies the settings
 * file, the key file, the log and new modules. The tests cover enciphering the settings on first
 * connect, failures reported by exception or message box, the session's settings, schema tags,
 * statement errors, nested transactions where only the outermost level reaches the server,
 * deadlock retry through DaoApoio::EmTransacaoRepetivel, and lost connections that are reopened
 * for reads and reported for writes. The fixtures build on each other: ConexaoTransacaoTest adds a
 * scratch table and a second connection to ConexaoTest, and ConexaoPerdidaTest adds the means to
 * drop a connection.
 */
#include "support/ConexaoTeste.h"

#include "data/DaoApoio.h"
#include "data/PoolDatabase.h"
#include "data/ErroBanco.h"
#include "foundation/Criptografia.h"
#include "support/PrompterTeste.h"

#include <gtest/gtest.h>

#include <QThread>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <functional>
#include <thread>

namespace {

class ConexaoTest : public ::testing::Test
{
protected:
    void SetUp() override { SKIP_SEM_BANCO(); }

    // The failure text of a connect with message boxes off.
    QString falhaAoConectar(TDataModuleConexao &dm)
    {
        // With message boxes off, Conectar must throw. The exception's text must equal
        // getLastError and the module must stay disconnected. Returning normally counts as a
        // failure and yields empty text.
        try {
            dm.Conectar();
        } catch (const EErroBanco &e) {
            EXPECT_FALSE(dm.isConectado());
            EXPECT_EQ(e.mensagem(), dm.getLastError());
            return e.mensagem();
        }
        ADD_FAILURE() << "connected";
        return {};
    }

    TAmbienteConexao amb;
};

// ---------------------------------------------------------------- settings file

TEST_F(ConexaoTest, PlainSettingsAreEncipheredOnFirstConnectAndReadOnTheNext)
{
    // Each environment starts with a plain settings file.
    const QString plano = amb.lerConf();
    // The true argument turns enciphering on, as the next test shows with false.
    auto dm = amb.novoModulo(true);
    ASSERT_TRUE(dm->Conectar());

    const QString cifrado = amb.lerConf().trimmed();
    // After the first connect the file holds ciphertext with no trace of the password key. It
    // deciphers with the stored key back to the plain text.
    EXPECT_NE(cifrado, plano.trimmed());
    EXPECT_FALSE(cifrado.contains(QStringLiteral("Password")));
    const QString chave = TCriptografia::getChave(amb.arquivoConf(), false);
    // Reading without the create flag proves Conectar created the key, with its full size.
    EXPECT_EQ(chave.size(), TCriptografia::TamanhoChave);
    EXPECT_EQ(TCriptografia::Criptografia(acDescriptografar, cifrado, chave), plano.trimmed());
    EXPECT_TRUE(isSomenteDono(amb.arquivoConf()));
    EXPECT_TRUE(isSomenteDono(amb.arquivoChave()));

    auto segundo = amb.novoModulo(true);
    ASSERT_TRUE(segundo->Conectar());
    // The second connect reads the enciphered file and leaves it as it was. Account, database and
    // schema tags all come from it.
    EXPECT_EQ(amb.lerConf().trimmed(), cifrado); // not enciphered twice
    EXPECT_EQ(segundo->getUsername(), BancoTeste::usuario());
    EXPECT_EQ(segundo->getDatababse(), QStringLiteral("dominiox"));
    EXPECT_EQ(segundo->getSchema(QStringLiteral("<%COMUM>")), QStringLiteral("universal"));
    EXPECT_EQ(segundo->getSchema(QStringLiteral("<%DOM>")), QStringLiteral("dominiox"));
}

TEST_F(ConexaoTest, WithEncipheringOffThePlainFileStaysPlain)
{
    const QString plano = amb.lerConf();
    auto dm = amb.novoModulo(false);
    ASSERT_TRUE(dm->Conectar());
    EXPECT_EQ(amb.lerConf(), plano);
    EXPECT_FALSE(QFile::exists(amb.arquivoChave()));
}

TEST_F(ConexaoTest, TextTheScramblerCannotKeepStaysPlainWithALogLine)
{
    // "€" and "–" are beyond what the scrambler brings back unchanged.
    const QString plano = BancoTeste::textoConfBanco() + QStringLiteral("Descricao=Filial São Paulo – 10 €\r\n");
    amb.escreverConf(plano);
    auto dm = amb.novoModulo(true);
    ASSERT_TRUE(dm->Conectar());
    // The file stays plain, and a log line from TConfBanco.Carregar records that it was not
    // enciphered.
    EXPECT_EQ(amb.lerConf(), plano);
    const QStringList linhas = amb.lerLog().split(QStringLiteral("\r\n"));
    const auto recusa = std::find_if(linhas.begin(), linhas.end(), [](const QString &l) {
        return l.contains(QStringLiteral("Erro: ")) && l.contains(QStringLiteral("não foi cifrado"))
            && l.contains(QStringLiteral("TConfBanco.Carregar"));
    });
    EXPECT_NE(recusa, linhas.end()) << qPrintable(amb.lerLog());

    // The next connect reads the same plain file again.
    ASSERT_TRUE(amb.novoModulo(true)->Conectar());
    EXPECT_EQ(amb.lerConf(), plano);
}

TEST_F(ConexaoTest, WrongPasswordShowsOneErrorBoxWhenMessagesAreOn)
{
    amb.escreverConf(BancoTeste::textoConfBanco(QStringLiteral("Err4da-Conexao!")));
    // TPrompterTeste collects the boxes that would be shown. The second argument of novoModulo
    // turns boxes on, so Conectar returns false and shows exactly one error box.
    TPrompterTeste prompter;
    auto dm = amb.novoModulo(false, true);
    EXPECT_FALSE(dm->Conectar());
    EXPECT_FALSE(dm->isConectado());
    ASSERT_EQ(prompter.mensagens.size(), 1);
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Conectar Banco de Dados"));
    EXPECT_EQ(prompter.mensagens[0].icone, TIconeMsg::Erro);
    EXPECT_EQ(prompter.mensagens[0].texto, dm->getLastError());
    // Connection failures start with the account in the form "Conexão (account) - ".
    EXPECT_TRUE(dm->getLastError().startsWith(QStringLiteral("Conexão (") + BancoTeste::usuario() + QStringLiteral(") - ")))
        << dm->getLastError().toStdString();
    EXPECT_TRUE(amb.lerLog().contains(dm->getLastError()));
}

TEST_F(ConexaoTest, WrongPasswordRaisesWhenMessagesAreOff)
{
    amb.escreverConf(BancoTeste::textoConfBanco(QStringLiteral("Err4da-Conexao!")));
    TPrompterTeste prompter;
    // With boxes off the failure is thrown instead, and no box is collected.
    auto dm = amb.novoModulo(false, false);
    const QString falha = falhaAoConectar(*dm);
    EXPECT_TRUE(falha.startsWith(QStringLiteral("Conexão (") + BancoTeste::usuario() + QStringLiteral(") - ")));
    EXPECT_TRUE(prompter.mensagens.isEmpty());
}

TEST_F(ConexaoTest, BadSettingsFailClearlyWithoutConnecting)
{
    using TAmb = TAmbienteConexao;
    // Connects once with enciphering on, so the file is ciphertext before the case breaks it.
    const auto cifrar = [](TAmb &a) { ASSERT_TRUE(a.novoModulo(true)->Conectar()); };
    const struct
    {
        const char *nome;
        std::function<void(TAmb &)> preparar;
        QString trecho;
    } casos[] = {
        {"missing file", [](TAmb &a) { QFile::remove(a.arquivoConf()); }, QStringLiteral("Não foi possível ler")},
        {"line without =", [](TAmb &a) { a.escreverConf(QStringLiteral("Server=127.0.0.1\nlixo\n")); },
         QStringLiteral("Arquivo de configuração inválido")},
        {"empty file", [](TAmb &a) { a.escreverConf(QString()); }, QStringLiteral("Arquivo de configuração inválido")},
        {"control characters", [](TAmb &a) { a.escreverConf(QStringLiteral("Server=\x01\x02")); },
         QStringLiteral("Arquivo de configuração inválido")},
        {"enciphered without its key",
         [&](TAmb &a) {
             cifrar(a);
             QFile::remove(a.arquivoChave());
         },
         QStringLiteral("a chave não foi encontrada")},
        {"enciphered, wrong key",
         [&](TAmb &a) {
             cifrar(a);
             // getChave takes the environment key over the key file, so the wrong key is used.
             qputenv("BRISVANE_CONFIG_KEY", "0123456789ABCDEF");
         },
         QStringLiteral("(chave incorreta)")},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case gets its own environment, so a broken file never reaches another case. The
        // expected prefix names root in every case, even where the file cannot be read.
        TAmb local;
        caso.preparar(local);
        auto dm = local.novoModulo(true);
        const QString falha = falhaAoConectar(*dm);
        EXPECT_TRUE(falha.startsWith(QStringLiteral("Conexão (root) - ")) && falha.contains(caso.trecho))
            << falha.toStdString();
        // Cleared after every case, including the wrong-key case, so the next case uses its key
        // file again.
        qunsetenv("BRISVANE_CONFIG_KEY");
    }
}

TEST_F(ConexaoTest, NoPasswordOrKeyReachesTheLogOrTheMessages)
{
    ASSERT_TRUE(criarContaTeste());
    QString texto = BancoTeste::textoConfBanco(SenhaTeste);
    texto.replace(QStringLiteral("User_Name=") + BancoTeste::usuario(), QStringLiteral("User_Name=") + ContaTeste);
    amb.escreverConf(texto);

    TPrompterTeste prompter;
    auto dm = amb.novoModulo(true, true);
    ASSERT_TRUE(dm->Conectar());
    EXPECT_EQ(dm->getUsername(), ContaTeste);
    // Passing only a password reconnects with it: the wrong one fails and the right one works.
    // Removing the key then makes a connect from the enciphered file fail. Every one of these
    // outcomes goes to the log and the collected boxes.
    EXPECT_FALSE(dm->Conectar({}, {}, QStringLiteral("Err4da-Conexao!")));
    EXPECT_TRUE(dm->Conectar({}, {}, SenhaTeste));
    QFile::remove(amb.arquivoChave());
    EXPECT_FALSE(dm->Conectar());

    // Log and box texts are searched together. Only the account name may appear, never either
    // password, the word Password, or the start of the ciphertext.
    const QString log = amb.lerLog() + prompter.textos().join(QLatin1Char('\n'));
    EXPECT_TRUE(log.contains(QStringLiteral("Conexão (") + ContaTeste + QStringLiteral(") - ")));
    EXPECT_FALSE(log.contains(SenhaTeste));
    EXPECT_FALSE(log.contains(QStringLiteral("Err4da-Conexao!")));
    EXPECT_FALSE(log.contains(QStringLiteral("Password")));
    const QString chave = amb.lerConf().left(40); // nothing of the enciphered text either
    EXPECT_FALSE(log.contains(chave));
}

TEST_F(ConexaoTest, CallerAccountOverridesTheFileAndReconnectKeepsIt)
{
    ASSERT_TRUE(criarContaTeste());
    auto dm = amb.novoModulo();
    // The caller's database, account and password replace the file's, and Reconectar keeps them.
    ASSERT_TRUE(dm->Conectar(QStringLiteral("universal"), ContaTeste, SenhaTeste));
    EXPECT_EQ(dm->getUsername(), ContaTeste);
    EXPECT_EQ(dm->getPassword(), SenhaTeste);
    EXPECT_EQ(dm->ConsultarValor(QStringLiteral("SELECT DATABASE()"), QStringLiteral("Teste")).toString(),
              QStringLiteral("universal"));
    ASSERT_TRUE(dm->Reconectar());
    EXPECT_TRUE(dm->ConsultarValor(QStringLiteral("SELECT CURRENT_USER()"), QStringLiteral("Teste"))
                    .toString()
                    .startsWith(ContaTeste + QLatin1Char('@')));
    dm->Desconectar();
    EXPECT_FALSE(dm->isConectado());
    // After Desconectar the module holds no handle.
    EXPECT_EQ(dm->getHandle(), nullptr);
}

TEST_F(ConexaoTest, SessionUsesBackslashEscapesSingleQuotesUtf8mb4TheServersClockAndAutocommit)
{
    auto dm = amb.novoModulo();
    ASSERT_TRUE(dm->Conectar());
    const auto valor = [&](const char *sql) {
        return dm->ConsultarValor(QString::fromLatin1(sql), QStringLiteral("Teste")).toString();
    };
    // Without ANSI_QUOTES, double quotes stay string delimiters. Without NO_BACKSLASH_ESCAPES,
    // backslashes escape, which is why ReplaceSQLSchema doubles them.
    EXPECT_FALSE(valor("SELECT @@SESSION.sql_mode").contains(QStringLiteral("ANSI_QUOTES")));
    EXPECT_FALSE(valor("SELECT @@SESSION.sql_mode").contains(QStringLiteral("NO_BACKSLASH_ESCAPES")));
    EXPECT_EQ(valor("SELECT @@character_set_client"), QStringLiteral("utf8mb4"));
    EXPECT_EQ(valor("SELECT @@autocommit"), QStringLiteral("1"));
    // The session isolation must be READ-COMMITTED, and the session time zone must equal the
    // server's global zone.
    EXPECT_EQ(valor("SELECT @@SESSION.tx_isolation"), QStringLiteral("READ-COMMITTED"));
    EXPECT_EQ(valor("SELECT @@SESSION.time_zone"), valor("SELECT @@GLOBAL.time_zone"));
}

// Workstations in different time zones (and the outside dialer) write the
// same clock: the session never takes the workstation's offset.
TEST_F(ConexaoTest, WorkstationsInDifferentTimeZonesWriteTheSameClock)
{
    // Both the value and whether TZ was set at all are saved, so the environment can be put back
    // exactly.
    const QByteArray tzAntes = qgetenv("TZ");
    const bool tinhaTz = qEnvironmentVariableIsSet("TZ");
    QList<qint64> relogios;
    for (const char *fuso : {"Pacific/Kiritimati", "Pacific/Pago_Pago"}) { // UTC+14 and UTC-11
        qputenv("TZ", fuso);
        // tzset makes the C library take the new TZ before the module connects.
        tzset();
        auto dm = amb.novoModulo();
        ASSERT_TRUE(dm->Conectar());
        // The session's wall clock, in minutes.
        relogios << dm->ConsultarValor(QStringLiteral("SELECT TIMESTAMPDIFF(MINUTE, '2026-01-01', NOW())"),
                                       QStringLiteral("Teste"))
                        .toLongLong();
        EXPECT_EQ(dm->ConsultarValor(QStringLiteral("SELECT @@SESSION.time_zone"), QStringLiteral("Teste")).toString(),
                  dm->ConsultarValor(QStringLiteral("SELECT @@GLOBAL.time_zone"), QStringLiteral("Teste")).toString())
            << fuso;
    }
    if (tinhaTz)
        qputenv("TZ", tzAntes);
    else
        qunsetenv("TZ");
    tzset();
    ASSERT_EQ(relogios.size(), 2);
    // The two zones are 25 hours apart, yet both sessions must read the same minute count. A
    // difference of one is allowed for the minute turning between the two queries.
    EXPECT_LE(qAbs(relogios[0] - relogios[1]), 1);
}

// One zone for the whole installation, from the settings file.
TEST_F(ConexaoTest, TheSettingsFileMayNameOneTimeZoneForTheInstallation)
{
    // A TimeZone line in the settings file becomes the session's time zone.
    amb.escreverConf(BancoTeste::textoConfBanco() + QStringLiteral("TimeZone=-03:00\r\n"));
    auto dm = amb.novoModulo();
    ASSERT_TRUE(dm->Conectar());
    EXPECT_EQ(dm->ConsultarValor(QStringLiteral("SELECT @@SESSION.time_zone"), QStringLiteral("Teste")).toString(),
              QStringLiteral("-03:00"));

    // A value carrying a quote and extra text is refused when connecting, and the failure names
    // the TimeZone key.
    amb.escreverConf(BancoTeste::textoConfBanco() + QStringLiteral("TimeZone=-03:00' OR '1\r\n"));
    const QString falha = falhaAoConectar(*dm);
    EXPECT_TRUE(falha.contains(QStringLiteral("TimeZone"))) << falha.toStdString();
}

// ---------------------------------------------------------------- schema tags

TEST(ConexaoTagsTest, ReplaceSQLSchemaReplacesExactTagsThenDoublesBackslashesOnce)
{
    // No server is needed: the module is built for MySQL and never connected.
    TDataModuleConexao dm(sbMySql, false, false);
    // Tags are stored in upper case, so <%comum> is kept as <%COMUM>. <%Dom> replaces the value of
    // <%DOM>, which leaves 3 entries, and getSchema finds a tag whatever its case.
    dm.addSchema(QStringLiteral("<%comum>"), QStringLiteral("universal"));
    dm.addSchema(QStringLiteral("<%DOM>"), QStringLiteral("velho"));
    dm.addSchema(QStringLiteral("<%Dom>"), QStringLiteral("dominiox"));
    dm.addSchema(QStringLiteral("<%CAMP>"), QStringLiteral("campanha_demo"));

    ASSERT_EQ(dm.getListaSchemas().size(), 3);
    EXPECT_EQ(dm.getListaSchemas()[0].Tag, QStringLiteral("<%COMUM>"));
    EXPECT_EQ(dm.getSchema(QStringLiteral("<%dom>")), QStringLiteral("dominiox"));
    EXPECT_EQ(dm.getSchema(QStringLiteral("<%NADA>")), QString());

    const struct
    {
        const char *entrada;
        const char *saida;
    } casos[] = {
        {"SELECT * FROM <%DOM>.USUARIO u JOIN <%COMUM>.Ativo a", "SELECT * FROM dominiox.USUARIO u JOIN universal.Ativo a"},
        {"<%CAMP>.Planilha, <%CAMP>.Telefone", "campanha_demo.Planilha, campanha_demo.Telefone"},
        {"SELECT * FROM <%dom>.USUARIO", "SELECT * FROM <%dom>.USUARIO"},
        {"SELECT * FROM <%OUTRO>.X", "SELECT * FROM <%OUTRO>.X"},
        {"SELECT 'C:\\Temp'", "SELECT 'C:\\\\Temp'"},
        {"'\\\\'", "'\\\\\\\\'"},
        {"", ""},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(dm.ReplaceSQLSchema(QString::fromUtf8(caso.entrada)), QString::fromUtf8(caso.saida)) << caso.entrada;
}

TEST_F(ConexaoTest, TagsAndBackslashesReachTheServerAsWritten)
{
    auto dm = amb.novoModulo();
    ASSERT_TRUE(dm->Conectar());
    // With that doubling and backslash escapes on, the server returns the text exactly as the
    // caller wrote it.
    EXPECT_EQ(dm->ConsultarValor(QStringLiteral("SELECT 'C:\\Temp'"), QStringLiteral("Teste")).toString(),
              QStringLiteral("C:\\Temp"));
    EXPECT_EQ(dm->ConsultarValor(QStringLiteral("SELECT '<%dom>.X'"), QStringLiteral("Teste")).toString(),
              QStringLiteral("<%dom>.X"));
    EXPECT_EQ(dm->ConsultarValor(QStringLiteral("SELECT '<%DOM>.X'"), QStringLiteral("Teste")).toString(),
              QStringLiteral("dominiox.X"));
    EXPECT_GE(dm->ConsultarValor(QStringLiteral("SELECT COUNT(*) FROM <%DOM>.SEQUENCIA_PERMITIDA"), QStringLiteral("Teste"))
                  .toLongLong(),
              2);
    // The lowercase tag is not replaced, so the server rejects the schema name.
    EXPECT_THROW(dm->ExecutarSQL(QStringLiteral("SELECT * FROM <%dom>.SEQUENCIA_PERMITIDA"), QStringLiteral("Teste")),
                 EErroBanco);
}

// ---------------------------------------------------------------- statements

TEST_F(ConexaoTest, FailedStatementIsLoggedAndRaisedWithTheMethodName)
{
    auto dm = amb.novoModulo();
    // Before any connect, ExecutarSQL still throws with the method-name prefix.
    const QString sql = QStringLiteral("DELETE FROM <%DOM>.TABELA_QUE_NAO_EXISTE");
    try {
        dm->ExecutarSQL(sql, QStringLiteral("TTeste.Apagar"));
        ADD_FAILURE() << "ran without a connection";
    } catch (const EErroBanco &e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("TTeste.Apagar: "))) << e.what();
    }
    ASSERT_TRUE(dm->Conectar());
    try {
        dm->ExecutarSQL(sql, QStringLiteral("TTeste.Apagar"));
        ADD_FAILURE() << "no error";
    } catch (const EErroBanco &e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("TTeste.Apagar: "))) << e.what();
        // 1146 is the MySQL code for a missing table. The log line keeps the SQL with its tag,
        // after "method - DML: ".
        EXPECT_EQ(e.codigo(), 1146u);
    }
    EXPECT_TRUE(amb.lerLog().contains(QStringLiteral("TTeste.Apagar - DML: ") + sql));
}

TEST_F(ConexaoTest, EveryResultOfACallIsDrainedSoTheNextStatementRuns)
{
    auto dm = amb.novoModulo();
    ASSERT_TRUE(dm->Conectar());
    for (int i = 0; i < 3; ++i) {
        // A CALL can return more than one result. Each one must be read before the next statement,
        // run by ExecutarSQL or ConsultarValor, can start.
        dm->ExecutarSQL(QStringLiteral("CALL <%DOM>.nextval('DOMINIOX.SQ_RAMAL')"), QStringLiteral("Teste"));
        EXPECT_GE(dm->ConsultarValor(QStringLiteral("CALL <%DOM>.nextval('DOMINIOX.SQ_RAMAL')"), QStringLiteral("Teste"))
                      .toLongLong(),
                  1000);
    }
    EXPECT_EQ(dm->ConsultarValor(QStringLiteral("SELECT 1"), QStringLiteral("Teste")).toInt(), 1);
    EXPECT_TRUE(dm->ConsultarValor(QStringLiteral("SELECT NULL"), QStringLiteral("Teste")).isNull());
    // A query that returns no row gives a null QVariant, just as SELECT NULL does.
    EXPECT_TRUE(dm->ConsultarValor(QStringLiteral("SELECT 1 FROM DUAL WHERE 1 = 0"), QStringLiteral("Teste")).isNull());
}

// ---------------------------------------------------------------- transactions

class ConexaoTransacaoTest : public ConexaoTest
{
protected:
    void SetUp() override
    {
        ConexaoTest::SetUp();
        // When the base SetUp skipped the test, it returns before a table is made.
        if (IsSkipped())
            return;
        QString erro;
        tabela = criarTabelaRascunho(QStringLiteral("CONEXAO_TX"),
                                     QStringLiteral("id BIGINT AUTO_INCREMENT PRIMARY KEY, v VARCHAR(20)"), &erro);
        ASSERT_FALSE(tabela.isEmpty()) << erro.toStdString();
        dm = amb.novoModulo();
        // outro is a second connection, used only to count the rows other sessions can see.
        outro = amb.novoModulo();
        ASSERT_TRUE(dm->Conectar());
        ASSERT_TRUE(outro->Conectar());
    }
    void inserir(const char *v)
    {
        // The value is spliced into the SQL in quotes, so only the fixed plain letters of these
        // tests are passed.
        dm->ExecutarSQL(QStringLiteral("INSERT INTO %1 (v) VALUES ('%2')").arg(tabela, QLatin1String(v)),
                        QStringLiteral("Teste"));
    }
    // Rows that another connection sees: only committed ones.
    qint64 linhasVisiveis()
    {
        return outro->ConsultarValor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela, QStringLiteral("Teste")).toLongLong();
    }

    QString tabela;
    std::unique_ptr<TDataModuleConexao> dm, outro;
};

TEST_F(ConexaoTransacaoTest, OnlyTheOutermostCommitReachesTheDatabase)
{
    // StartTransaction only counts nested levels. Only the Commit that closes the outermost level
    // reaches the server.
    dm->StartTransaction();
    dm->StartTransaction();
    EXPECT_EQ(dm->getTransacoesAbertas(), 2);
    inserir("a");
    EXPECT_TRUE(dm->Commit());
    EXPECT_EQ(dm->getTransacoesAbertas(), 1);
    EXPECT_TRUE(dm->isEmTransacao());
    EXPECT_EQ(linhasVisiveis(), 0);
    EXPECT_TRUE(dm->Commit());
    EXPECT_FALSE(dm->isEmTransacao());
    EXPECT_EQ(dm->getTransacoesAbertas(), 0);
    EXPECT_EQ(linhasVisiveis(), 1);
    // Commit with nothing open does nothing and returns true.
    EXPECT_TRUE(dm->Commit()); // nothing open: nothing happens
}

TEST_F(ConexaoTransacaoTest, InnerRollbackMakesTheOutermostCommitRollBack)
{
    dm->StartTransaction();
    inserir("fora");
    dm->StartTransaction();
    inserir("dentro");
    // An inner RollBack marks the whole transaction. The outermost Commit then rolls back, returns
    // false and logs under TDataModuleConexao.Commit.
    dm->RollBack();
    EXPECT_TRUE(dm->isEmTransacao());
    EXPECT_FALSE(dm->Commit());
    EXPECT_FALSE(dm->isEmTransacao());
    EXPECT_EQ(linhasVisiveis(), 0);
    EXPECT_TRUE(amb.lerLog().contains(QStringLiteral("TDataModuleConexao.Commit")));

    // The mark does not outlive its transaction.
    dm->StartTransaction();
    inserir("depois");
    EXPECT_TRUE(dm->Commit());
    EXPECT_EQ(linhasVisiveis(), 1);
}

TEST_F(ConexaoTransacaoTest, OutermostRollbackUndoesEverything)
{
    dm->StartTransaction();
    dm->StartTransaction();
    inserir("a");
    EXPECT_TRUE(dm->Commit());
    // An inner Commit only closes its own level, so the outermost RollBack still undoes that
    // level's row.
    dm->RollBack();
    EXPECT_FALSE(dm->isEmTransacao());
    EXPECT_EQ(linhasVisiveis(), 0);
}

TEST_F(ConexaoTransacaoTest, LastIdInsideATransactionDoesNotCommitIt)
{
    dm->StartTransaction();
    inserir("a");
    // getLastId and getDataHora both ask the server inside the transaction, and neither may commit
    // it.
    const qint64 id = dm->getLastId();
    EXPECT_GT(id, 0);
    EXPECT_TRUE(dm->isEmTransacao());
    EXPECT_EQ(linhasVisiveis(), 0);
    EXPECT_EQ(dm->getDataHora().isValid(), true);
    EXPECT_EQ(linhasVisiveis(), 0);
    dm->RollBack();
    EXPECT_EQ(linhasVisiveis(), 0);
}

// Two writers take the same two rows in opposite orders. The rival writes
// many rows first, so the server undoes `dm`'s lighter transaction.
TEST_F(ConexaoTransacaoTest, DeadlockVictimRunsAgainOnlyWhenItOpenedTheTransaction)
{
    // The same deadlock runs twice. In the first pass EmTransacaoRepetivel opens the transaction,
    // so the victim's body runs again: vezes becomes 2 and dm's values win. In the second pass the
    // caller opened it, so the 1213 error reaches the caller after one run and the rival's values
    // stay.
    for (const bool dentroDeOutra : {false, true}) {
        SCOPED_TRACE(dentroDeOutra ? "inside a caller's transaction" : "own transaction");
        for (int i = 0; i < 22; ++i)
            inserir("v");
        const qint64 ultimo = dm->getLastId();
        // The two contested rows are the first two of the 22 just inserted, which assumes
        // consecutive ids. The rival updates the other 20 first, so its transaction is the heavier
        // one.
        const qint64 primeiro = ultimo - 21, segundo = ultimo - 20;
        const auto atualizar = [&](TDataModuleConexao &c, qint64 id, const QString &v) {
            c.ExecutarSQL(QStringLiteral("UPDATE %1 SET v = '%2' WHERE id = %3").arg(tabela, v).arg(id),
                          QStringLiteral("Teste"));
        };

        // Shared with the rival thread: the rival's connection id, which the wait loop needs, and
        // the result of its Commit.
        std::atomic<qint64> conexaoRival{0};
        std::atomic<bool> rivalOk{false};
        std::thread rival;
        int vezes = 0;
        if (dentroDeOutra)
            dm->StartTransaction();
        try {
            DaoApoio::EmTransacaoRepetivel(dm.get(), QStringLiteral("Teste"), [&] {
                ++vezes;
                atualizar(*dm, primeiro, QStringLiteral("dm"));
                if (vezes == 1) {
                    // The rival is started only on the first run of the body. The retry, if there
                    // is one, finds its locks already released.
                    rival = std::thread([&] {
                        auto c = amb.novoModulo();
                        if (!c->Conectar())
                            return;
                        conexaoRival = c->ConsultarValor(QStringLiteral("SELECT CONNECTION_ID()"),
                                                         QStringLiteral("Teste")).toLongLong();
                        c->StartTransaction();
                        for (qint64 id = ultimo - 19; id <= ultimo; ++id)
                            atualizar(*c, id, QStringLiteral("rival"));
                        atualizar(*c, segundo, QStringLiteral("rival"));
                        atualizar(*c, primeiro, QStringLiteral("rival")); // waits for dm
                        rivalOk = c->Commit();
                    });
                    // Wait until the rival holds the second row and waits for the first.
                    for (int espera = 0; espera < 200; ++espera) {
                        const QString aEspera = QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST"
                                                               " WHERE ID = %1 AND INFO LIKE '%WHERE id = %2'")
                                                    .arg(conexaoRival.load())
                                                    .arg(primeiro);
                        if (conexaoRival && outro->ConsultarValor(aEspera, QStringLiteral("Teste")).toInt() == 1)
                            break;
                        QThread::msleep(25);
                    }
                }
                // dm now asks for the second row, which the rival holds. This closes the cycle,
                // and the server chooses dm's lighter transaction as the victim.
                atualizar(*dm, segundo, QStringLiteral("dm"));
            });
            // Reached only when EmTransacaoRepetivel returns, which should happen only in the
            // own-transaction pass.
            EXPECT_FALSE(dentroDeOutra) << "the deadlock did not reach the caller";
        } catch (const EErroBanco &e) {
            EXPECT_TRUE(dentroDeOutra) << e.mensagem().toStdString();
            EXPECT_EQ(e.codigo(), 1213u) << e.mensagem().toStdString();
            // The level the caller opened must be rolled back by the caller.
            dm->RollBack();
        }
        // Joined before rivalOk is read. The rival can only commit after dm's transaction has
        // ended.
        rival.join();
        EXPECT_TRUE(rivalOk);
        EXPECT_FALSE(dm->isEmTransacao());
        EXPECT_EQ(vezes, dentroDeOutra ? 1 : 2);
        const QString esperado = dentroDeOutra ? QStringLiteral("rival") : QStringLiteral("dm");
        for (const qint64 id : {primeiro, segundo})
            EXPECT_EQ(outro->ConsultarValor(QStringLiteral("SELECT v FROM %1 WHERE id = %2").arg(tabela).arg(id),
                                            QStringLiteral("Teste")).toString(),
                      esperado);
    }
    EXPECT_TRUE(amb.lerLog().contains(QStringLiteral("deadlock")));
}

TEST_F(ConexaoTransacaoTest, ReconnectingForgetsTheOpenTransaction)
{
    dm->StartTransaction();
    inserir("a");
    // Reconectar drops the open level. The row inserted inside it was never committed.
    ASSERT_TRUE(dm->Reconectar());
    EXPECT_FALSE(dm->isEmTransacao());
    EXPECT_EQ(dm->getTransacoesAbertas(), 0);
    EXPECT_EQ(linhasVisiveis(), 0);
}

// ---------------------------------------------------------------- lost connections

// A connection that the server drops (restart, timeout, KILL) is opened again
// by the next statement, as the same account with the same schema tags; a
// transaction never survives the loss.
class ConexaoPerdidaTest : public ConexaoTransacaoTest
{
protected:
    // CONNECTION_ID identifies the server session, so it changes whenever the module opens a new
    // connection.
    static qint64 idConexao(TDataModuleConexao &c)
    {
        return c.ConsultarValor(QStringLiteral("SELECT CONNECTION_ID()"), QStringLiteral("Teste")).toLongLong();
    }
    // The server drops the connection of `c` while it sits idle.
    static void derrubar(TDataModuleConexao &c)
    {
        QString erro;
        ASSERT_TRUE(BancoTeste::derrubarConexao(idConexao(c), &erro)) << erro.toStdString();
    }
    // The failure of `passo`, which must be the clear text of a lost connection.
    static void esperarConexaoPerdida(const std::function<void()> &passo)
    {
        try {
            passo();
            ADD_FAILURE() << "no error";
        } catch (const EErroBanco &e) {
            // A lost connection is marked by isFalhaConexao. Its text is the method name, a colon,
            // and EErroBanco::MensagemConexaoPerdida.
            EXPECT_TRUE(e.isFalhaConexao()) << e.codigo();
            EXPECT_EQ(e.mensagem(), QStringLiteral("Teste: ") + EErroBanco::MensagemConexaoPerdida);
        }
    }
};

TEST_F(ConexaoPerdidaTest, AReadOnADroppedConnectionRunsAgainOnANewOneWithTheSameAccountAndTags)
{
    ASSERT_TRUE(criarContaTeste());
    // A custom account and database, plus tags added after the connect, must all survive the
    // reopen.
    ASSERT_TRUE(dm->Conectar(QStringLiteral("universal"), ContaTeste, SenhaTeste));
    dm->addSchema(QStringLiteral("<%CAMP>"), QStringLiteral("campanha_teste"));
    dm->addSchema(QStringLiteral("<%DOM>"), QStringLiteral("dominiox"));
    const qint64 antes = idConexao(*dm);

    // The DAO works on the same module, so both the direct read and the DAO read go through the
    // reopen.
    TDaoGenerico dao(dm.get());
    const struct
    {
        const char *nome;
        std::function<QString()> ler;
    } leituras[] = {
        {"single value",
         [&] { return dm->ConsultarValor(QStringLiteral("SELECT CURRENT_USER()"), QStringLiteral("Teste")).toString(); }},
        {"DAO query",
         [&] {
             dao.ExecutarQuery(QStringLiteral("SELECT CURRENT_USER() AS conta"));
             return dao.FieldByName(QStringLiteral("conta")).asString();
         }},
    };
    for (const auto &leitura : leituras) {
        SCOPED_TRACE(leitura.nome);
        derrubar(*dm);
        // The read succeeds on a new session with the same account, database and tags. Each round
        // compares against the id of the very first session.
        EXPECT_TRUE(leitura.ler().startsWith(ContaTeste + QLatin1Char('@')));
        EXPECT_NE(idConexao(*dm), antes);
        EXPECT_EQ(dm->ConsultarValor(QStringLiteral("SELECT DATABASE()"), QStringLiteral("Teste")).toString(),
                  QStringLiteral("universal"));
        EXPECT_EQ(dm->getSchema(QStringLiteral("<%CAMP>")), QStringLiteral("campanha_teste"));
        EXPECT_EQ(dm->getSchema(QStringLiteral("<%COMUM>")), QStringLiteral("universal"));
    }
    // The driver's own text is kept in the log.
    EXPECT_TRUE(amb.lerLog().contains(QStringLiteral("a leitura será repetida")));
}

TEST_F(ConexaoPerdidaTest, AWriteOnADroppedConnectionIsReportedClearlyAndTheNextOneRuns)
{
    derrubar(*dm);
    // A write is not run again. It raises, inserts nothing and leaves the module disconnected, and
    // the next write connects again.
    esperarConexaoPerdida([&] { inserir("perdida"); });
    EXPECT_EQ(linhasVisiveis(), 0);
    EXPECT_FALSE(dm->isConectado());

    inserir("depois");
    EXPECT_EQ(linhasVisiveis(), 1);
    EXPECT_TRUE(dm->isConectado());

    // The user reads Portuguese; the log keeps what the driver said.
    const QString log = amb.lerLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Teste - DML: INSERT INTO"))) << log.toStdString();
    // The driver's English text is kept in the log alongside the statement.
    EXPECT_TRUE(log.contains(QStringLiteral("connection"), Qt::CaseInsensitive)
                || log.contains(QStringLiteral("gone away"), Qt::CaseInsensitive))
        << log.toStdString();
}

TEST_F(ConexaoPerdidaTest, ATransactionLostWithItsConnectionWritesNothingAndTheNextStartsClean)
{
    dm->StartTransaction();
    dm->StartTransaction();
    inserir("a");
    inserir("b");
    derrubar(*dm);
    esperarConexaoPerdida([&] { inserir("c"); });
    // A caller that goes on inside its transaction writes nothing on a new connection.
    esperarConexaoPerdida([&] { inserir("d"); });
    EXPECT_TRUE(dm->isEmTransacao());
    EXPECT_TRUE(dm->Commit()); // the inner level
    EXPECT_FALSE(dm->Commit()); // the outermost: nothing was committed
    EXPECT_FALSE(dm->isEmTransacao());
    EXPECT_EQ(dm->getTransacoesAbertas(), 0);
    EXPECT_EQ(linhasVisiveis(), 0);

    dm->StartTransaction();
    inserir("nova");
    EXPECT_TRUE(dm->Commit());
    EXPECT_EQ(linhasVisiveis(), 1);
}

TEST_F(ConexaoPerdidaTest, AStatementKeepsItsSqlErrorText)
{
    derrubar(*dm);
    try {
        dm->ExecutarSQL(QStringLiteral("DELETE FROM <%DOM>.TABELA_QUE_NAO_EXISTE"), QStringLiteral("Teste"));
        ADD_FAILURE() << "no error";
    } catch (const EErroBanco &e) {
        // A write on the dropped connection first, then the statement's own error.
        EXPECT_TRUE(e.isFalhaConexao());
    }
    try {
        dm->ExecutarSQL(QStringLiteral("DELETE FROM <%DOM>.TABELA_QUE_NAO_EXISTE"), QStringLiteral("Teste"));
        ADD_FAILURE() << "no error";
    } catch (const EErroBanco &e) {
        EXPECT_FALSE(e.isFalhaConexao());
        EXPECT_EQ(e.codigo(), 1146u);
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("doesn't exist"))) << e.what();
    }
}

TEST_F(ConexaoPerdidaTest, TheServerOutOfReachIsReportedClearlyUntilItIsBack)
{
    {
        // While foraDoAr is in scope, the server stays out of reach. Each of the two tries gets
        // the lost-connection text. Once foraDoAr is destroyed, the next read connects again.
        BancoTeste::TServidorForaDoAr foraDoAr(amb.arquivoConf(), idConexao(*dm));
        ASSERT_TRUE(foraDoAr.isPronto());
        for (int clique = 0; clique < 2; ++clique)
            esperarConexaoPerdida([&] { dm->ConsultarValor(QStringLiteral("SELECT 1"), QStringLiteral("Teste")); });
        EXPECT_FALSE(dm->isConectado());
    }
    EXPECT_EQ(dm->ConsultarValor(QStringLiteral("SELECT 1"), QStringLiteral("Teste")).toInt(), 1);
}

TEST_F(ConexaoPerdidaTest, AClosedConnectionIsNotOpenedBehindTheCallersBack)
{
    dm->Desconectar();
    try {
        dm->ConsultarValor(QStringLiteral("SELECT 1"), QStringLiteral("Teste"));
        ADD_FAILURE() << "ran on a closed connection";
    } catch (const EErroBanco &e) {
        // After an explicit Desconectar no read opens the connection again; the caller gets the
        // no-connection text.
        EXPECT_EQ(e.mensagem(), QStringLiteral("Teste: Sem conexão com o banco de dados."));
    }
}

// After login every pooled connection carries the campaign's account and
// tags; a connection dropped later comes back with them, not with the
// installation's from the settings file.
TEST_F(ConexaoPerdidaTest, PooledConnectionsComeBackWithTheCampaignsAccountAndTags)
{
    ASSERT_TRUE(criarContaTeste());
    QString texto = BancoTeste::textoConfBanco();
    // The file names a different DOMINIO, so a reconnect that fell back to the file would show the
    // wrong tag.
    texto.replace(QStringLiteral("DOMINIO=dominiox"), QStringLiteral("DOMINIO=dominio_da_instalacao"));
    amb.escreverConf(texto);
    TPoolDatabase pool(sbMySql, false, false, amb.arquivoConf());
    // The extra connection is taken from the pool before ReconectarConexoes, so that call must
    // update it too.
    TDataModuleConexao *extra = pool.getNovoFDConnection(false);
    ASSERT_TRUE(extra && extra->isConectado());
    ASSERT_TRUE(pool.ReconectarConexoes(QStringLiteral("dominiox"), ContaTeste, SenhaTeste, QStringLiteral("universal"),
                                        QStringLiteral("dominiox"), QStringLiteral("campanha_demo")));

    for (TDataModuleConexao *c : {pool.getDataModuleDefault(), extra}) {
        derrubar(*c);
        TDaoGenerico dao(c);
        // The query uses <%DOM>, so it only succeeds if the reopened connection kept the
        // campaign's tag.
        ASSERT_EQ(dao.ExecutarQuery(QStringLiteral("SELECT CURRENT_USER() AS conta, COUNT(*) AS n "
                                                   "FROM <%DOM>.SEQUENCIA_PERMITIDA")),
                  1);
        EXPECT_TRUE(dao.FieldByName(QStringLiteral("conta")).asString().startsWith(ContaTeste + QLatin1Char('@')));
        EXPECT_EQ(c->getSchema(QStringLiteral("<%DOM>")), QStringLiteral("dominiox"));
        EXPECT_EQ(c->getSchema(QStringLiteral("<%CAMP>")), QStringLiteral("campanha_demo"));
    }
    pool.Release(extra, true, false);
}

} // namespace
