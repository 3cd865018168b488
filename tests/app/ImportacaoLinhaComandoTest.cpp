/*
 * Tests the command-line importer in two layers. A table of arguments feeds LerArgumentos directly
 * and checks either acceptance or each refusal's exact message, then one full line for every
 * parsed option. The fixture builds a database scenario with a campaign, a profile, a user bound
 * to both and an import layout. rodar runs the built executable on a CSV written to a temporary
 * folder, passing the settings file, log folder and password through the environment. The
 * end-to-end tests read the program's output and exit code and query the database for the rows it
 * wrote.
 */
#include "support/LayoutImportacaoTeste.h"

#include "app/ImportacaoLinhaComando.h"
#include "app/ImportarArquivo.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Puts the program name first, as argv[0] would be, so the items that follow are the arguments
// LerArgumentos parses.
QStringList Args(std::initializer_list<const char *> itens)
{
    QStringList r{QStringLiteral("brisvane-importar")};
    for (const char *i : itens)
        r << QString::fromUtf8(i);
    return r;
}

struct CasoArgumentos
{
    QStringList argumentos;
    const char *erro; // nullptr: accepted
};

TEST(ImportacaoLinhaComandoArgumentosTest, RecusaComMotivo)
{
    // The rules the cases pin: a layout is required and must be a number above zero, and exactly
    // one of --lote-novo and --lote is given. A new lot's description must not be blank, and the
    // separator is ";", "," or tab. Exactly one file is required, so none and two give the same
    // message.
    const CasoArgumentos casos[] = {
        {Args({"--layout", "1", "--lote-novo", "NOITE", "a.csv"}), nullptr},
        {Args({"--layout", "1", "--lote", "7", "--separador", "tab", "--liberar", "a.xlsx"}), nullptr},
        {Args({"--lote-novo", "NOITE", "a.csv"}), "Informe o layout de importação (--layout ID)."},
        {Args({"--layout", "x", "--lote-novo", "NOITE", "a.csv"}), "--layout: informe um número maior que zero."},
        {Args({"--layout", "1", "a.csv"}),
         "Escolha entre criar um novo lote (--lote-novo DESCRIÇÃO) ou complementar um lote já existente (--lote ID)."},
        {Args({"--layout", "1", "--lote-novo", "A", "--lote", "2", "a.csv"}),
         "Escolha entre criar um novo lote (--lote-novo DESCRIÇÃO) ou complementar um lote já existente (--lote ID)."},
        {Args({"--layout", "1", "--lote-novo", " ", "a.csv"}), "Campo \"Descrição\" do novo lote é obrigatório."},
        {Args({"--layout", "1", "--lote-novo", "A", "--separador", "|", "a.csv"}),
         "--separador: use \";\", \",\" ou tab."},
        {Args({"--layout", "1", "--lote-novo", "A"}), "Informe um arquivo a importar."},
        {Args({"--layout", "1", "--lote-novo", "A", "a.csv", "b.csv"}), "Informe um arquivo a importar."},
    };
    for (const CasoArgumentos &c : casos) {
        QString erro;
        // Answers an empty result and sets erro on refusal.
        const auto opcoes = ImportacaoLinhaComando::LerArgumentos(c.argumentos, erro);
        if (c.erro) {
            EXPECT_FALSE(opcoes) << c.argumentos.join(QLatin1Char(' ')).toStdString();
            EXPECT_EQ(erro.toStdString(), c.erro);
        } else {
            ASSERT_TRUE(opcoes) << erro.toStdString();
        }
    }
    QString erro;
    const auto o = ImportacaoLinhaComando::LerArgumentos(
        Args({"--layout", "3", "--lote", "7", "--separador", "tab", "--sem-cabecalho", "--liberar", "a.xlsx"}), erro);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->idLayout, 3);
    EXPECT_EQ(o->idLote, 7);
    // The word tab becomes the tab character.
    EXPECT_EQ(o->Separador, QChar(QLatin1Char('\t')));
    // --sem-cabecalho turns Cabecalho off.
    EXPECT_EQ(o->Cabecalho, false);
    EXPECT_TRUE(o->Liberar);
    EXPECT_FALSE(o->DescansoTelefone.has_value()); // the layout's default
}

// The program as a scheduled job runs it: a user of an administration
// profile, the settings file, the password in the environment.
class ImportacaoLinhaComandoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_SEM_BANCO();
        cenario = std::make_unique<TCenarioLogin>();
        idCampanha = cenario->NovaCampanha(QStringLiteral("IMPORTACAO"));
        const qint64 perfil = cenario->NovoPerfil(QStringLiteral("ADM"), false);
        // The same password that rodar puts in the environment, so the program's login succeeds.
        const qint64 usuario = cenario->NovoUsuario(QStringLiteral("agenda"), QStringLiteral("segredo1"));
        cenario->Vincular(usuario, idCampanha, perfil);
        const auto layout = NovoLayoutImportacao(
            *cenario, QStringLiteral("LAYOUT"),
            {{QStringLiteral("lay_RegraDescansoTel"), QStringLiteral("'N'")},
             {QStringLiteral("lay_RegraLeadAbertoTel"), QStringLiteral("'N'")}},
            {{2, 1}, {101, 2}});
        idSkill = layout.idSkill;
        // This id goes on every command line rodar builds.
        idLayout = layout.idLayout;
    }

    int rodar(const QStringList &argumentos, const QByteArray &conteudo, QString &saida)
    {
        // The same file name on each run; Truncate drops any earlier content.
        const QString arquivo = pasta.filePath(QStringLiteral("leads.csv"));
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(conteudo);
        f.close();
        QProcess p;
        // Starts from the current environment and adds the settings file, a log folder inside the
        // temporary folder and the password, so none of them is on the command line.
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("BRISVANE_CONFIG"), cenario->arquivoConf());
        ambiente.insert(QStringLiteral("BRISVANE_LOG_DIR"), pasta.filePath(QStringLiteral("Log")));
        ambiente.insert(QStringLiteral("BRISVANE_SENHA"), QStringLiteral("segredo1"));
        p.setProcessEnvironment(ambiente);
        // Login, campaign and layout come first, the test's arguments next and the file last,
        // giving the single file LerArgumentos requires.
        p.start(QStringLiteral(BRISVANE_BINARY_DIR "/bin/brisvane-importar"),
                QStringList{QStringLiteral("--login"), cenario->nome(QStringLiteral("agenda")),
                            QStringLiteral("--campanha"), QString::number(idCampanha), QStringLiteral("--layout"),
                            QString::number(idLayout)}
                    + argumentos + QStringList{arquivo});
        // Closes standard input, so any read from it ends at once instead of waiting.
        p.closeWriteChannel();
        // Waits at most 120 seconds; a timeout fails the test, but the exit code is still
        // returned.
        EXPECT_TRUE(p.waitForFinished(120000));
        // Standard output then standard error, joined so a failure message shows both.
        saida = QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    }

    QTemporaryDir pasta;
    std::unique_ptr<TCenarioLogin> cenario;
    qint64 idCampanha = 0, idSkill = 0, idLayout = 0;
};

TEST_F(ImportacaoLinhaComandoTest, ImportaLiberaEResume)
{
    const QString lote = cenario->nome(QStringLiteral("NOITE"));
    QString saida;
    // The process id, cut to at most five digits, keeps client names and the phone distinct
    // between runs: id 4567890 gives 67890 for the names and 7890 for the phone's end, while id
    // 123 is padded to 0123.
    const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid() % 100000);
    ASSERT_EQ(rodar({QStringLiteral("--lote-novo"), lote, QStringLiteral("--liberar")},
                    "Nome;Telefone\r\nCLI UM " + pid + ";11 98888-" + pid.right(4).rightJustified(4, '0')
                        + "\r\nCLI DOIS " + pid + ";\r\n",
                    saida),
              0)
        << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Situação: LIBERADO"))) << saida.toStdString();
    // Two rows are read; only the one with a phone is valid, and the other is counted as having no
    // phone, 1 of 2 or 50.00%, not as an inconsistency.
    EXPECT_TRUE(saida.contains(QStringLiteral("Registros: 2; válidos: 1; inconsistências: 0"))) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("SEM TELEFONE PARA DISCAR: 1 (50.00%)"))) << saida.toStdString();
    // Both rows of the new lot, found by its upper-cased description, belong to the campaign and
    // have situation 2.
    EXPECT_EQ(cenario->valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(P.id_Campanha, '/', P.id_SituacaoPlanilha)) FROM "
                                             "campanha_demo.Planilha P INNER JOIN campanha_demo.Lote L ON L.id_Lote = "
                                             "P.id_Lote WHERE L.lot_Desc = '%1'")
                                  .arg(lote.toUpper()))
                  .toString(),
              QStringLiteral("%1/2,%1/2").arg(idCampanha));
}

TEST_F(ImportacaoLinhaComandoTest, ArquivoSemDadosSaiComFalha)
{
    const QString lote = cenario->nome(QStringLiteral("VAZIO"));
    QString saida;
    // A header with no data rows ends with exit code 1 and the no-rows message.
    EXPECT_EQ(rodar({QStringLiteral("--lote-novo"), lote}, "Nome;Telefone\r\n", saida), 1) << saida.toStdString();
    EXPECT_TRUE(saida.contains(TImportarArquivo::MsgSemLinhas)) << saida.toStdString();
    // No lot is created either, although --lote-novo asked for one.
    EXPECT_EQ(cenario->valor(QStringLiteral("SELECT COUNT(*) FROM campanha_demo.Lote WHERE lot_Desc = '%1'")
                                  .arg(lote.toUpper()))
                  .toInt(),
              0);
}

} // namespace
