/*
 * Tests of program start-up against a settings file in a temporary folder. SetUp points the
 * settings file and the log folder into that folder through environment variables, which both the
 * in-process calls and the spawned program read. verificarPrograma runs the built binary with
 * --verificar-conexao and returns its exit code. The tests check that the first start enciphers a
 * plain settings file and the second start reads it unchanged. They also check that a wrong
 * password or unusable settings end in a "Conexão (" message and a failing exit code, never a
 * crash or a leaked password.
 */
#include "app/Inicializacao.h"

#include "support/BancoTeste.h"
#include "support/LogTeste.h"
#include "support/PrompterTeste.h"

#include "data/PoolDatabase.h"
#include "foundation/Log.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// A folder holding a settings file, its key and the log of one start.
class InicializacaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A child process inherits these variables, so the spawned program uses the same temporary
        // settings and log folder.
        qputenv("BRISVANE_CONFIG", arquivoConf().toLocal8Bit());
        qputenv("BRISVANE_LOG_DIR", pasta.filePath(QStringLiteral("Log")).toLocal8Bit());
        // Cleared so that a key from the outer environment cannot reach the code under test.
        qunsetenv("BRISVANE_CONFIG_KEY");
    }
    void TearDown() override
    {
        // Closes any connection opened in-process and turns the log off, so every test starts from
        // nothing.
        Inicializacao::encerrarBanco();
        objLog.setAtivo(false);
        qunsetenv("BRISVANE_CONFIG");
        qunsetenv("BRISVANE_LOG_DIR");
    }

    QString arquivoConf() const { return pasta.filePath(QStringLiteral("ConfBanco.ini")); }
    void escreverConf(const QString &texto)
    {
        QFile f(arquivoConf());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto.toUtf8());
    }
    QByteArray lerConf() const
    {
        QFile f(arquivoConf());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString lerLog() const { return lerLogTeste(pasta.filePath(QStringLiteral("Log"))); }
    // The program itself, started only to open its connections.
    int verificarPrograma(QString *saida = nullptr) const
    {
        QProcess programa;
        programa.setProcessChannelMode(QProcess::MergedChannels);
        programa.start(QStringLiteral(BRISVANE_BINARY_DIR "/bin/brisvane"), {QStringLiteral("--verificar-conexao")});
        programa.waitForFinished(60000);
        if (saida)
            *saida = QString::fromUtf8(programa.readAll());
        return programa.exitStatus() == QProcess::NormalExit ? programa.exitCode() : -1;
    }

    QTemporaryDir pasta;
};

TEST_F(InicializacaoTest, FirstStartEnciphersSettingsAndSecondStartConnectsWithThem)
{
    SKIP_SEM_BANCO();
    escreverConf(BancoTeste::textoConfBanco());

    // The first start connects with the plain file, then rewrites it: neither the key name
    // User_Name nor the password may remain.
    EXPECT_EQ(verificarPrograma(), 0);
    const QByteArray cifrado = lerConf();
    EXPECT_FALSE(cifrado.contains("User_Name")) << "the settings file is still plain";
    EXPECT_FALSE(cifrado.contains(BancoTeste::senha().toUtf8()));

    EXPECT_EQ(verificarPrograma(), 0);
    // A start that reads the enciphered file leaves its bytes exactly as they were.
    EXPECT_EQ(lerConf(), cifrado);
}

TEST_F(InicializacaoTest, WrongPasswordShowsConnectionMessageAndEndsWithFailure)
{
    SKIP_SEM_BANCO();
    const QString senhaErrada = QStringLiteral("SenhaErrada#%1").arg(12345);
    escreverConf(BancoTeste::textoConfBanco(senhaErrada));
    {
        // The prompter records the messages shown during the in-process open, and its scope ends
        // before the program is spawned.
        TPrompterTeste prompter;
        Inicializacao::configurarLog();
        EXPECT_FALSE(Inicializacao::abrirBanco());
        ASSERT_EQ(prompter.mensagens.size(), 1);
        EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Conectar Banco de Dados"));
        EXPECT_EQ(prompter.mensagens[0].icone, TIconeMsg::Erro);
        // The connection message starts with "Conexão (", the database user and " - ".
        EXPECT_TRUE(prompter.mensagens[0].texto.startsWith(QStringLiteral("Conexão (") + BancoTeste::usuario()
                                                           + QStringLiteral(") - ")));
        // Closed before the program is spawned, so the in-process attempt leaves no open
        // connection.
        Inicializacao::encerrarBanco();
    }

    QString saida;
    EXPECT_NE(verificarPrograma(&saida), 0);
    EXPECT_TRUE(saida.contains(QStringLiteral("Conexão ("))) << qPrintable(saida);

    const QString log = lerLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Conectando com o banco de dados.")));
    // Both the log and the program's output are searched for the wrong password.
    EXPECT_FALSE(log.contains(senhaErrada)) << "a password reached the log";
    EXPECT_FALSE(saida.contains(senhaErrada)) << "a password reached a message";
}

TEST_F(InicializacaoTest, BadSettingsOrDeadServerEndInMessageNotCrash)
{
    struct Caso
    {
        const char *nome;
        QByteArray conteudo; // empty: no file at all
    };
    const QList<Caso> casos = {
        {"missing file", QByteArray()},
        {"binary garbage", QByteArray("\x01\x02\xff\xfe=\x00\x13", 7)},
        {"dead server", QByteArray("Server=127.0.0.1\r\nPort=1\r\nUser_Name=x\r\nPassword=y\r\n")},
        {"enciphered without key", QByteArray("5A3F2B7C11")},
    };
    for (const Caso &caso : casos) {
        // The settings file and its key file are removed before each case, so no case sees what an
        // earlier one left. The missing-file case then writes nothing.
        QFile::remove(arquivoConf());
        QFile::remove(pasta.filePath(QStringLiteral("ConfBanco.key")));
        if (!caso.conteudo.isEmpty()) {
            QFile f(arquivoConf());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(caso.conteudo);
        }
        QString saida;
        // Exit code 1 rather than -1 means each bad setting ends in a handled failure with the
        // connection message, not a crash.
        EXPECT_EQ(verificarPrograma(&saida), 1) << caso.nome << ": " << qPrintable(saida);
        EXPECT_TRUE(saida.contains(QStringLiteral("Conexão ("))) << caso.nome << ": " << qPrintable(saida);
    }
}

} // namespace
