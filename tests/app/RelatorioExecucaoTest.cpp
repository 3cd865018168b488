// A stored report run: off the UI thread on a pooled connection, read only,
// cancelled on the server; and from the command line into a file.
#include "support/ImpressaoQt.h"
#include "support/PlanilhaTeste.h"

#include "app/ExecucaoRelatorio.h"
#include "app/RelatorioLinhaComando.h"
#include "support/PoolTeste.h"
#include "data/reports/DaoFiltroRelatorio.h"
#include "data/reports/DaoRelatorio.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

namespace {

// Each test needs a live database. SetUp opens dm for direct reads and writes, and builds a
// TPoolTeste from amb.arquivoConf(). The second test borrows a connection from that pool to check
// that it is writable again.
class RelatorioExecucaoTest : public ::testing::Test, public TBaseLeads
{
protected:
    void SetUp() override
    {
        SKIP_SEM_BANCO();
        dm = novaConexao();
        // A fatal failure in SetUp keeps gtest from running the test body, so every test below can
        // rely on dm.
        ASSERT_TRUE(dm);
        pool = std::make_unique<TPoolTeste>(amb.arquivoConf());
    }

    TSqlRelatorio montar(const QString &modelo, const QList<TFiltroPreenchido> &filtros = {})
    {
        TSqlRelatorio sql;
        QString erro;
        // A failed Montar is only a non-fatal failure: its error text is logged and the possibly
        // incomplete sql is still returned, so the test goes on. The context {1, 12, 0, false} is
        // the same one the command-line test passes; its 12 is what <ID_USUARIO> becomes, as the
        // first test checks.
        EXPECT_TRUE(FiltroRelatorioSql::Montar(modelo, filtros, {1, 12, 0, false}, sql, erro)) << erro.toStdString();
        return sql;
    }

    // A report of the test's own with its filters.
    qint64 novoRelatorio(const QString &texto, const QList<TDefinicaoFiltro> &filtros)
    {
        // The report must be saved before its filters, because Salvar fills rel.id_Relatorio and
        // each filter row copies that id to link itself to the report.
        TDaoRelatorio rel(dm.get());
        rel.rel_Desc = unico(QStringLiteral("RELATÓRIO DE LINHA DE COMANDO"));
        rel.setSQL(texto);
        rel.Salvar();
        // One filter row is written per definition, with its fields copied one to one. Obrigatorio
        // is what makes the command line refuse a run that lacks <N>.
        for (const auto &def : filtros) {
            TDaoFiltroRelatorio f(dm.get());
            f.id_Relatorio = rel.id_Relatorio;
            f.fil_Desc = def.Descricao;
            f.id_FormatoFiltro = def.Formato;
            f.fil_Campo = def.Campo;
            f.fil_Operador = def.Operador;
            f.fil_Tag = def.Tag;
            f.fil_Tag2 = def.Tag2;
            f.fil_Obrigatorio = def.Obrigatorio;
            f.Salvar();
        }
        return rel.id_Relatorio;
    }

    std::unique_ptr<TDataModuleConexao> dm;
    std::unique_ptr<TPoolTeste> pool;
};

} // namespace

TEST_F(RelatorioExecucaoTest, TypedValuesReachTheServerExactlyAsTyped)
{
    const TDefinicaoFiltro texto{.Descricao = QStringLiteral("Texto"), .Formato = TRegFormatoFiltro::ffTexto,
                                 .Tag = QStringLiteral("<T>")};
    // The typed text holds quote escapes, backslashes, non-ASCII letters and the tag-like <%DOM>
    // and <ID_USUARIO>. The check on V expects it back unchanged, so none of these may be escaped
    // away or replaced as tags, while the template's own <ID_USUARIO> must still become 12.
    const QString digitado = QStringLiteral("a\\' <%DOM> <ID_USUARIO> \\\\ ção");
    TExecucaoRelatorio execucao;
    // The spy records each Concluido emission with its arguments. The first argument turns true on
    // cancel, as the cancel test shows, and the second carries the error text.
    QSignalSpy fim(&execucao, &TExecucaoRelatorio::Concluido);
    ASSERT_TRUE(execucao.Iniciar(montar(QStringLiteral("SELECT <T> AS V, <ID_USUARIO> AS U, COUNT(*) AS N FROM <%DOM>.USUARIO"),
                                        {{texto, {true, digitado, {}}}})));
    // Iniciar returns while the query still runs; Aguardar blocks until it ends, so the spy and
    // getResultado can be read safely afterwards.
    execucao.Aguardar();
    ASSERT_EQ(fim.count(), 1);
    EXPECT_FALSE(fim.at(0).at(0).toBool());
    EXPECT_EQ(fim.at(0).at(1).toString(), QString());
    TDaoGenerico *r = execucao.getResultado();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->FieldByName(QStringLiteral("V")).asString(), digitado);
    EXPECT_EQ(r->FieldByName(QStringLiteral("U")).asInteger(), 12);
}

TEST_F(RelatorioExecucaoTest, AWriteInTheReportFailsAndTheResultBeforeStays)
{
    const QString tabela = criarTabelaRascunho(QStringLiteral("RELATORIO_EXEC"), QStringLiteral("a INT"));
    ASSERT_FALSE(tabela.isEmpty());
    TExecucaoRelatorio execucao;
    QSignalSpy fim(&execucao, &TExecucaoRelatorio::Concluido);
    // A successful run comes first, so the test can show that its result survives the failed run
    // that follows.
    ASSERT_TRUE(execucao.Iniciar(montar(QStringLiteral("SELECT 1 AS X"))));
    execucao.Aguardar();
    // Iniciar still returns true for a write. The refusal arrives asynchronously, as the error
    // text of the second Concluido.
    ASSERT_TRUE(execucao.Iniciar(montar(QStringLiteral("INSERT INTO %1 VALUES (1)").arg(tabela))));
    execucao.Aguardar();
    ASSERT_EQ(fim.count(), 2);
    EXPECT_TRUE(fim.at(1).at(1).toString().startsWith(QStringLiteral("TDAO.ExecutarQuery: ")))
        << fim.at(1).at(1).toString().toStdString();
    // The rows are counted through dm, a different connection from the run's, so 0 means the
    // failed INSERT committed nothing.
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt(), 0);
    ASSERT_TRUE(execucao.getResultado());
    EXPECT_EQ(execucao.getResultado()->FieldByName(QStringLiteral("X")).asInteger(), 1);
    // The pooled connection went back to read-write.
    TDataModuleConexao *c = pool->getNovoFDConnection(false);
    EXPECT_NO_THROW(c->ExecutarSQL(QStringLiteral("INSERT INTO %1 VALUES (2)").arg(tabela), QStringLiteral("teste")));
    pool->Release(c, false, false);
}

TEST_F(RelatorioExecucaoTest, CancellingStopsTheStatementOnTheServer)
{
    TExecucaoRelatorio execucao;
    QSignalSpy fim(&execucao, &TExecucaoRelatorio::Concluido);
    QElapsedTimer relogio;
    relogio.start();
    // SLEEP(60) keeps the statement busy on the server. isRodando is true right after Iniciar
    // because the run continues in the background.
    ASSERT_TRUE(execucao.Iniciar(montar(QStringLiteral("SELECT SLEEP(60) AS S"))));
    EXPECT_TRUE(execucao.isRodando());
    QThread::msleep(500);
    execucao.Cancelar();
    execucao.Aguardar();
    // Ending well under 30 s of a 60 s sleep shows that Cancelar stopped the statement on the
    // server rather than waiting it out.
    EXPECT_LT(relogio.elapsed(), 30000);
    ASSERT_EQ(fim.count(), 1);
    EXPECT_TRUE(fim.at(0).at(0).toBool());
    // A cancelled run leaves no result behind.
    EXPECT_EQ(execucao.getResultado(), nullptr);
}

TEST_F(RelatorioExecucaoTest, CommandLineWritesTheFileWithTheWindowsRules)
{
    // The accented alias and a literal holding a semicolon and double quotes exercise the CSV
    // quoting. <N> is a mandatory integer filter; <F> is an optional text filter on the field 'a'
    // with the equals operator.
    const qint64 id = novoRelatorio(
        QStringLiteral("SELECT 'Olá; \"x\"' AS \"Saudação\", <N> AS N FROM DUAL WHERE <F>"),
        {{.Descricao = QStringLiteral("Número"), .Formato = TRegFormatoFiltro::ffInteiro, .Tag = QStringLiteral("<N>"),
          .Obrigatorio = true},
         {.Descricao = QStringLiteral("Filtro Livre"), .Formato = TRegFormatoFiltro::ffTexto,
          .Campo = QStringLiteral("'a'"), .Operador = opIgual, .Tag = QStringLiteral("<F>")}});
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("saida.csv"));
    // Runs the command line the way a process would, with the program name first as argv[0]. It
    // returns 2 when LerArgumentos rejects the arguments; otherwise it returns Executar's status,
    // with everything written to err captured after a flush.
    auto executar = [&](const QStringList &args, QString *mensagens = nullptr) {
        QString erro;
        auto opcoes = RelatorioLinhaComando::LerArgumentos(QStringList{QStringLiteral("brisvane-relatorio")} + args, erro);
        if (!opcoes)
            return 2;
        QString textoSaida, textoErro;
        QTextStream saida(&textoSaida), err(&textoErro);
        const int status = RelatorioLinhaComando::Executar(*opcoes, dm.get(), {1, 12, 0, false}, saida, err);
        err.flush();
        if (mensagens)
            *mensagens = textoErro;
        return status;
    };
    const QStringList base{QStringLiteral("--relatorio"), QString::number(id), QStringLiteral("--csv"), arquivo};
    QString mensagens;
    // With no --filtro the mandatory Número filter is missing, so the run ends with status 1 and
    // that filter's message.
    EXPECT_EQ(executar(base, &mensagens), 1);
    EXPECT_EQ(mensagens, QStringLiteral("Campo \"Número\" é obrigatório.\n"));
    // A value that is not a plain integer is refused by its format, also with status 1.
    EXPECT_EQ(executar(base + QStringList{QStringLiteral("--filtro"), QStringLiteral("N=1 OR 1=1")}, &mensagens), 1);
    EXPECT_EQ(mensagens, QStringLiteral("O valor informado no filtro \"Número\" não é válido para o formato INTEIRO.\n"));
    // An unknown tag gives status 2. None of the failed runs so far may have created the output
    // file.
    EXPECT_EQ(executar(base + QStringList{QStringLiteral("--filtro"), QStringLiteral("<X>=1")}), 2);
    EXPECT_FALSE(QFile::exists(arquivo));

    // Filters can be named by tag (<N>) or by a bare name (F). With N=7 and F=a, the single DUAL
    // row is kept.
    ASSERT_EQ(executar(base + QStringList{QStringLiteral("--filtro"), QStringLiteral("<N>=7"), QStringLiteral("--filtro"),
                                          QStringLiteral("F=a")},
                       &mensagens),
              0)
        << mensagens.toStdString();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // In the expected bytes every field is in double quotes, inner quotes are doubled, fields are
    // split by ';', lines end in CRLF, and each accented letter is one byte rather than a UTF-8
    // sequence.
    EXPECT_EQ(f.readAll(), QByteArray("\"Sauda\xE7\xE3o\";\"N\"\r\n\"Ol\xE1; \"\"x\"\"\";\"7\"\r\n"));
    // Without --csv the arguments are rejected with status 2.
    EXPECT_EQ(executar({QStringLiteral("--relatorio"), QString::number(id)}), 2);
}
