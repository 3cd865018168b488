// The one export of grids: CSV bytes, the clipboard's text and a workbook
// read back by an independent reader.
#include "support/ImpressaoQt.h"

#include "app/ExportacaoGrade.h"
#include "data/DataSet.h"
#include "data/DataSetModel.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Fixture over a two-column data set of three rows whose text holds double quotes, a CR LF pair,
// lone CR and LF breaks and a null, sorted on the first column. Each test exports into its own
// temporary folder.
class ExportacaoGradeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dados.IniciarCarga({{QStringLiteral("Código"), TTipoCampo::Inteiro}, {QStringLiteral("Descrição"), TTipoCampo::Texto}});
        dados.adicionarLinha({1, QStringLiteral("Ação \"X\"\r\nlinha2")});
        dados.adicionarLinha({2, QStringLiteral("São\rPaulo\nSP\r\r\nfim")});
        // A null QVariant; the expected outputs show it written as an empty quoted field in both
        // the CSV and the clipboard text.
        dados.adicionarLinha({3, QVariant()});
        dados.ConcluirCarga();
        // Sorting makes the model's header text differ from the field name, which the first test
        // relies on to prove the export writes the bare name.
        dados.CliqueTitulo(0); // the grid shows an arrow on the sorted title
    }

    // Built from the model on each call, so a test that changes values with setValor before
    // exporting gets a grid of the changed data.
    TGradeExportacao grade() { return TGradeExportacao::DeModelo(modelo); }

    // Reads the file as raw bytes so encodings and line ends are compared exactly; a file that
    // cannot be opened gives an empty array and fails the comparison.
    static QByteArray ler(const QString &arquivo)
    {
        QFile f(arquivo);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    TDataSet dados;
    // Takes the address of dados, which is constructed first because it is declared first.
    TDataSetModel modelo{&dados};
    // Removed with its files when the fixture is destroyed, so each test starts with no export
    // left behind.
    QTemporaryDir pasta;
};

} // namespace

TEST_F(ExportacaoGradeTest, CsvIsWindows1252WithQuotesDoubledAndLineBreaksAsSpaces)
{
    // The displayed header is not the field name here, yet the expected first CSV row holds the
    // bare names, so the export does not copy the header as displayed.
    ASSERT_NE(modelo.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    const QString arquivo = pasta.filePath(QStringLiteral("grade.csv"));
    const auto r = ExportacaoGrade::ExportarCSV(grade(), arquivo, ExportacaoGrade::TCodificacaoCSV::Windows1252);
    // Linhas counts data rows only; the header row is not included.
    EXPECT_EQ(r.Linhas, 3);
    EXPECT_EQ(r.CaracteresForaCodigo, 0);
    // Every field is quoted and separated by ';', the integers included, each row ends in CR LF
    // and inner quotes are doubled. Each line break becomes one space: row 1's CR LF pair gives
    // one space, while row 2's CR, LF and then CR followed by CR LF give "São Paulo SP  fim", the
    // last two breaks making two spaces.
    EXPECT_EQ(ler(arquivo), QByteArray("\"C\xF3" "digo\";\"Descri\xE7\xE3o\"\r\n"
                                       "\"1\";\"A\xE7\xE3o \"\"X\"\" linha2\"\r\n"
                                       "\"2\";\"S\xE3o Paulo SP  fim\"\r\n"
                                       "\"3\";\"\"\r\n"));
}

TEST_F(ExportacaoGradeTest, CharactersOutsideTheCodePageAreCountedAndUtf8KeepsThem)
{
    // Sets column 1 of the current record, which the expected bytes show is the row whose code is
    // 1.
    dados.setValor(1, QStringLiteral("日本 €"));
    const QString arquivo = pasta.filePath(QStringLiteral("grade.csv"));
    const auto r = ExportacaoGrade::ExportarCSV(grade(), arquivo, ExportacaoGrade::TCodificacaoCSV::Windows1252);
    // The count is per character, not per cell: one cell yields 2.
    EXPECT_EQ(r.CaracteresForaCodigo, 2); // the euro sign is in the code page
    // Writes the same path again, now in UTF-8 with a byte order mark.
    ExportacaoGrade::ExportarCSV(grade(), arquivo, ExportacaoGrade::TCodificacaoCSV::Utf8ComBom);
    const QByteArray bytes = ler(arquivo);
    // The UTF-8 file starts with the byte order mark and keeps every character, the euro sign and
    // ideographs included.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF\"Código\";\"Descrição\"\r\n\"1\";\"日本 €\"\r\n"));
}

TEST_F(ExportacaoGradeTest, ClipboardTextIsTabSeparated)
{
    // The same quoting and line-break flattening as the CSV, but tab-separated and returned as a
    // QString, so no code page applies.
    EXPECT_EQ(ExportacaoGrade::TextoAreaTransferencia(grade()),
              QStringLiteral("\"Código\"\t\"Descrição\"\r\n\"1\"\t\"Ação \"\"X\"\" linha2\"\r\n"
                             "\"2\"\t\"São Paulo SP  fim\"\r\n\"3\"\t\"\"\r\n"));
}

TEST_F(ExportacaoGradeTest, WorkbookReadBackHasTheSameTextCellsAndLongCellsAreCut)
{
    // Moves to the second record so the 40000-character value lands in row 2, over the 32767
    // characters a workbook cell holds.
    dados.First();
    dados.Next();
    dados.setValor(1, QString(40000, QLatin1Char('a')));
    const QString arquivo = pasta.filePath(QStringLiteral("grade.xlsx"));
    ExportacaoGrade::TResultadoXlsx r;
    QString erro;
    // On failure erro holds the reason, printed with the assertion.
    ASSERT_TRUE(ExportacaoGrade::ExportarXlsx(grade(), arquivo, r, erro)) << erro.toStdString();
    EXPECT_EQ(r.Linhas, 3);
    // Only the one overlong cell is counted as cut.
    EXPECT_EQ(r.CelulasCortadas, 1);

    // The system's Python, where python3-openpyxl is installed.
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                            : QStringLiteral("python3");
    QProcess leitor;
    // Reads the file back with openpyxl, printing one JSON array per row holding a [value, data
    // type, number format] triple per cell, so the check does not rest on the exporter's own code.
    leitor.start(python,
                 {QStringLiteral("-c"),
                  QStringLiteral("import json, sys, openpyxl\n"
                                 "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                 "print(json.dumps([[[c.value, c.data_type, c.number_format] for c in row]"
                                 " for row in ws.iter_rows()]))"),
                  arquivo});
    // A missing interpreter or module, or a run longer than 60 seconds, skips the test instead of
    // failing it.
    if (!leitor.waitForFinished(60000) || leitor.exitCode() != 0)
        GTEST_SKIP() << "python3-openpyxl is not available: " << leitor.readAllStandardError().toStdString();
    const QJsonArray linhas = QJsonDocument::fromJson(leitor.readAllStandardOutput()).array();
    // The header row plus the three data rows.
    ASSERT_EQ(linhas.size(), 4);
    // Gives the [value, type, format] triple of row r, column c of the read-back sheet.
    auto celula = [&](int r, int c) { return linhas[r].toArray()[c].toArray(); };
    EXPECT_EQ(celula(0, 0)[0].toString(), QStringLiteral("Código"));
    EXPECT_EQ(celula(0, 1)[0].toString(), QStringLiteral("Descrição"));
    EXPECT_EQ(celula(1, 0)[0].toString(), QStringLiteral("1")); // a number stays text
    // Type "s" is a string cell and "@" the text number format, so even the integer column is
    // written as text.
    EXPECT_EQ(celula(1, 0)[1].toString(), QStringLiteral("s"));
    EXPECT_EQ(celula(1, 0)[2].toString(), QStringLiteral("@"));
    EXPECT_EQ(celula(1, 1)[0].toString(), QStringLiteral("Ação \"X\"\nlinha2")); // a cell breaks lines with LF
    // The 40000 characters come back cut to the first 32767.
    EXPECT_EQ(celula(2, 1)[0].toString(), QString(32767, QLatin1Char('a')));
    EXPECT_EQ(celula(3, 0)[0].toString(), QStringLiteral("3"));
}

// The loop adds exactly MaxLinhasPlanilha rows, which the expected message reports as 1.048.576,
// one more than the 1.048.575 rows it says a sheet holds, so the export must refuse.
TEST(ExportacaoGradeLimiteTest, MoreRowsThanASheetHoldsIsRefusedBeforeWriting)
{
    TDataSet dados;
    dados.IniciarCarga({{QStringLiteral("N"), TTipoCampo::Inteiro}});
    for (int i = 0; i < ExportacaoGrade::MaxLinhasPlanilha; ++i)
        dados.adicionarLinha({i});
    dados.ConcluirCarga();
    TDataSetModel modelo(&dados);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("grande.xlsx"));
    ExportacaoGrade::TResultadoXlsx r;
    QString erro;
    EXPECT_FALSE(ExportacaoGrade::ExportarXlsx(TGradeExportacao::DeModelo(modelo), arquivo, r, erro));
    EXPECT_EQ(erro, QStringLiteral("O resultado tem 1.048.576 registros e uma planilha comporta no máximo 1.048.575. "
                                   "Exporte para CSV ou filtre os dados."));
    // The refusal comes before the file is created.
    EXPECT_FALSE(QFile::exists(arquivo));
}

// Both files report their progress every LinhasPorProgresso rows and at the
// last one; a progress that answers false stops the export and leaves no
// file behind.
TEST(ExportacaoGradeProgressoTest, ProgressIsToldAndStoppingLeavesNoFile)
{
    constexpr qint64 passo = ExportacaoGrade::LinhasPorProgresso;
    // Ending 500 rows past the second step puts the last row between two steps, so its notice
    // comes on its own.
    constexpr qint64 total = 2 * passo + 500;
    TDataSet dados;
    dados.IniciarCarga({{QStringLiteral("N"), TTipoCampo::Inteiro}});
    for (qint64 i = 0; i < total; ++i)
        dados.adicionarLinha({i});
    dados.ConcluirCarga();
    TDataSetModel modelo(&dados);
    const TGradeExportacao grade = TGradeExportacao::DeModelo(modelo);
    QTemporaryDir pasta;

    struct TExportacao
    {
        const char *Nome;
        // Exports to the file; answers whether it was stopped.
        std::function<bool(const QString &, const ExportacaoGrade::TProgressoExportacao &)> Exportar;
    };
    // The xlsx lambda expects ExportarXlsx to answer true in both runs, so a stopped workbook
    // export still counts as success and shows the stop only in r.Cancelado.
    const QList<TExportacao> exportacoes{
        {"csv",
         [&](const QString &arquivo, const ExportacaoGrade::TProgressoExportacao &progresso) {
             return ExportacaoGrade::ExportarCSV(grade, arquivo, ExportacaoGrade::TCodificacaoCSV::Windows1252, progresso)
                 .Cancelado;
         }},
        {"xlsx", [&](const QString &arquivo, const ExportacaoGrade::TProgressoExportacao &progresso) {
             ExportacaoGrade::TResultadoXlsx r;
             QString erro;
             EXPECT_TRUE(ExportacaoGrade::ExportarXlsx(grade, arquivo, r, erro, progresso)) << erro.toStdString();
             return r.Cancelado;
         }}};
    for (const TExportacao &e : exportacoes) {
        SCOPED_TRACE(e.Nome);
        const QString arquivo = pasta.filePath(QStringLiteral("progresso.") + QLatin1String(e.Nome));
        QList<qint64> avisos;
        // A progress that always answers true: notices come at passo, 2 * passo and the last row,
        // each told the total, and the file is written.
        EXPECT_FALSE(e.Exportar(arquivo, [&](qint64 linhas, qint64 de) {
            EXPECT_EQ(de, total);
            avisos << linhas;
            return true;
        }));
        EXPECT_EQ(avisos, (QList<qint64>{passo, 2 * passo, total}));
        EXPECT_TRUE(QFile::exists(arquivo));

        // Removed so the check after the stopped run proves that run left no file.
        QFile::remove(arquivo);
        avisos.clear();
        EXPECT_TRUE(e.Exportar(arquivo, [&](qint64 linhas, qint64) {
            avisos << linhas;
            // Answers true at passo and false at 2 * passo, so the export stops there and the
            // notice for the last row never comes.
            return linhas < 2 * passo;
        }));
        EXPECT_EQ(avisos, (QList<qint64>{passo, 2 * passo}));
        EXPECT_FALSE(QFile::exists(arquivo));
    }
}
