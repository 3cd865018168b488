/*
 * Tests the xlsx reading behind TArquivoCSV::CarregarArquivoExcel and the TPlanilhaXlsx helpers it
 * relies on. Small helpers build workbook packages in memory: Relacao and Relacoes write
 * relationship parts, Planilha wraps rows in a worksheet, PastaSimples assembles a one-sheet
 * workbook in the usual places, and Zipar packs the parts into a zip through QuaZip. The fixture
 * writes each package to a temporary file and loads it, so rows come back through the same
 * getLinha and blank-row queries used for CSV files. The remaining tests compare against data
 * files and call the number, date-format, serial-date, cell-reference and escape helpers directly.
 */
#include "foundation/ArquivoCSV.h"
#include "foundation/PlanilhaXlsx.h"

#include <gtest/gtest.h>

#include <quazip.h>
#include <quazipfile.h>

#include <QBuffer>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <stdexcept>
#include <vector>

namespace {

const char *const NsPrincipal = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char *const NsRelacoes = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Parts are written in QMap key order, which is alphabetical rather than the order of the literal.
// A failed open marks the test as failed but does not stop it.
QByteArray Zipar(const QMap<QString, QByteArray> &partes)
{
    QBuffer buffer;
    QuaZip zip(&buffer);
    EXPECT_TRUE(zip.open(QuaZip::mdCreate));
    for (auto it = partes.cbegin(); it != partes.cend(); ++it) {
        QuaZipFile parte(&zip);
        EXPECT_TRUE(parte.open(QIODevice::WriteOnly, QuaZipNewInfo(it.key())));
        parte.write(it.value());
        parte.close();
    }
    zip.close();
    return buffer.data();
}

QByteArray Relacoes(const QByteArray &itens)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
           itens + "</Relationships>";
}

// The Type attribute is the relationships namespace, a slash and tipo, such as worksheet or
// styles.
QByteArray Relacao(const char *id, const char *tipo, const char *destino)
{
    return QByteArray("<Relationship Id=\"") + id + "\" Type=\"" + NsRelacoes + "/" + tipo + "\" Target=\"" +
           destino + "\"/>";
}

QByteArray Planilha(const QByteArray &linhas)
{
    return QByteArray("<worksheet xmlns=\"") + NsPrincipal + "\"><sheetData>" + linhas + "</sheetData></worksheet>";
}

// A workbook in the usual places, with one sheet.
QByteArray PastaSimples(const QByteArray &planilha, const QByteArray &workbookPr = {})
{
    return Zipar({
        {"_rels/.rels", Relacoes(Relacao("rId1", "officeDocument", "xl/workbook.xml"))},
        {"xl/_rels/workbook.xml.rels", Relacoes(Relacao("rId1", "worksheet", "worksheets/sheet1.xml"))},
        {"xl/workbook.xml", QByteArray("<workbook xmlns=\"") + NsPrincipal + "\" xmlns:r=\"" + NsRelacoes + "\">" +
                                workbookPr + "<sheets><sheet name=\"A\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/worksheets/sheet1.xml", planilha},
    });
}

QString CaminhoDados(const char *nome)
{
    // The data files sit in the source tree under tests/foundation/dados; the prefix macro has to
    // be defined by the build.
    return QStringLiteral(BRISVANE_SOURCE_DIR "/tests/foundation/dados/") + QLatin1String(nome);
}

// One QStringList per row, split on ';', so whole files can be compared row by row.
std::vector<QStringList> Linhas(const TArquivoCSV &arquivo)
{
    std::vector<QStringList> linhas;
    for (int i = 0; i < arquivo.getQtdeLinhas(); ++i)
        linhas.push_back(arquivo.getLinha(i, u';'));
    return linhas;
}

class PlanilhaXlsxTest : public ::testing::Test
{
protected:
    // Loads the workbook through the reader, from a file as the import does.
    void Carregar(const QByteArray &pasta)
    {
        // Loading from a real file follows the same path as the import. Truncate lets one test
        // load several packages in turn.
        const QString caminho = Pasta.filePath(QStringLiteral("planilha.xlsx"));
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        arquivo.write(pasta);
        arquivo.close();
        // A failed ASSERT above returns from this function early, so a failed write never reaches
        // the load.
        Arquivo.CarregarArquivoExcel(caminho);
    }

    // Returns the exception text, or an empty string when the load succeeded.
    QString FalhaAoCarregar(const QByteArray &pasta)
    {
        try {
            Carregar(pasta);
        } catch (const std::runtime_error &e) {
            return QString::fromStdString(e.what());
        }
        return {};
    }

    QTemporaryDir Pasta;
    TArquivoCSV Arquivo;
};

} // namespace

TEST_F(PlanilhaXlsxTest, WorkbookGivesTheSameRowsAsTheEquivalentCsvFiles)
{
    // leads.xlsx and the two CSV files hold the same data, so equal rows show that the xlsx reader
    // matches the CSV reader for both text encodings.
    Arquivo.CarregarArquivoExcel(CaminhoDados("leads.xlsx"));
    TArquivoCSV utf8;
    utf8.CarregarArquivo(CaminhoDados("leads_utf8.csv"));
    TArquivoCSV windows1252;
    windows1252.CarregarArquivo(CaminhoDados("leads_1252.csv"));

    EXPECT_TRUE(Arquivo.isExcel());
    ASSERT_EQ(Arquivo.getQtdeLinhas(), 5);
    // Five rows with index 3 blank; the blank row still counts in getQtdeLinhas.
    EXPECT_EQ(Arquivo.getQtdeLinhasEmBranco(), 1);
    EXPECT_TRUE(Arquivo.isLinhaEmBranco(3));
    EXPECT_EQ(Linhas(Arquivo), Linhas(utf8));
    EXPECT_EQ(Linhas(Arquivo), Linhas(windows1252));
    EXPECT_EQ(Arquivo.getLinha(1, u';'),
              QStringList({QStringLiteral("José da Conceição"), "11987654321", "1234.5", "31/12/2020",
                           "04/03/2021 14:30", QStringLiteral("diz \"olá\"; até logo"), "VERDADEIRO"}));

    // Sequential reading works as for a CSV, and the separator never splits a cell.
    QStringList campos;
    // The first call moves past row 0. The second reads row 1 with a space separator and asks for
    // 9 fields, so the 7-cell row is padded to 9 and the cell with spaces and ';' stays whole.
    ASSERT_TRUE(Arquivo.getNextLinha());
    ASSERT_TRUE(Arquivo.getNextLinha(campos, u' ', 9));
    EXPECT_EQ(campos.size(), 9);
    EXPECT_EQ(campos.at(5), QStringLiteral("diz \"olá\"; até logo"));

    QFile arquivo(CaminhoDados("leads.xlsx"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // getConteudo returns the raw bytes of the file, not a CSV rendering of it.
    EXPECT_EQ(Arquivo.getConteudo(), arquivo.readAll());
}

TEST_F(PlanilhaXlsxTest, ReadsTheFirstSheetWithItsStringsStylesAndEmptyRows)
{
    // Dados is listed first but has the higher sheetId, while sheet1.xml, listed second, holds
    // "errada". The expected rows show that the reader takes the first sheet in the sheets
    // element.
    const QByteArray livro = QByteArray("<workbook xmlns=\"") + NsPrincipal + "\" xmlns:r=\"" + NsRelacoes +
                             "\"><workbookPr/><sheets><sheet name=\"Dados\" sheetId=\"2\" r:id=\"rId7\"/>"
                             "<sheet name=\"Outra\" sheetId=\"1\" r:id=\"rId2\"/></sheets></workbook>";
    // cellXfs maps the s attribute to a format: s=1 to 164 (date), s=2 to 165 (date and time with
    // seconds behind a locale tag), s=3 to built-in 14, s=4 to 49 and s=5 to built-in 20. The
    // expected values follow cellXfs, not cellStyleXfs.
    const QByteArray estilos =
        QByteArray("<styleSheet xmlns=\"") + NsPrincipal +
        "\"><numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/>"
        "<numFmt numFmtId=\"165\" formatCode=\"[$-416]dd/mm/yyyy\\ hh:mm:ss\"/></numFmts>"
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"14\"/></cellStyleXfs>"
        "<cellXfs count=\"6\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"165\"/><xf numFmtId=\"14\"/>"
        "<xf numFmtId=\"49\"/><xf numFmtId=\"20\"/></cellXfs></styleSheet>";
    // Shared strings by index: 0 is plain text; 1 is two rich-text runs plus a phonetic rPh; 2 has
    // an _x000D_ escape followed by a newline; 3 contains ';'.
    const QByteArray textos =
        QByteArray("<sst xmlns=\"") + NsPrincipal +
        "\"><si><t>C\xc3\xb3" "digo</t></si>"
        "<si><r><t xml:space=\"preserve\">Rua </t></r><r><rPr><b/></rPr><t>das Flores</t></r>"
        "<rPh sb=\"0\" eb=\"1\"><t>XX</t></rPh></si>"
        "<si><t>linha1_x000D_\nlinha2</t></si><si><t>a;b</t></si></sst>";
    // Row 2 traces the styles: 44196 with dd/mm/yyyy gives 31/12/2020, 44259.5 with format 165
    // gives 04/03/2021 12:00:00, 36162 with built-in 14 gives 02/01/1999, and 0.75 with built-in
    // 20 gives 18:00, three quarters of a day. B2 is absent and reads as empty. Row 4 has no cell
    // references, so its cells fill columns in order, and the last row has no number and follows
    // row 5.
    const QByteArray dados = Planilha(
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"inlineStr\"><is><t>Endere\xc3\xa7o</t></is></c>"
        "<c r=\"C1\" t=\"s\"><v>3</v></c></row>"
        "<row r=\"2\"><c r=\"A2\" s=\"1\"><v>44196</v></c><c r=\"C2\" s=\"2\"><v>44259.5</v></c>"
        "<c r=\"D2\" s=\"3\"><v>36162</v></c><c r=\"E2\" s=\"5\"><v>0.75</v></c></row>"
        "<row r=\"4\"><c t=\"s\"><v>1</v></c><c><v>11987654321</v></c><c t=\"b\"><v>0</v></c>"
        "<c t=\"e\"><v>#N/A</v></c><c t=\"str\"><f>A1&amp;\"x\"</f><v>C\xc3\xb3" "digox</v></c></row>"
        "<row r=\"5\"><c r=\"A5\" s=\"4\"/><c r=\"B5\"/></row>"
        "<row><c r=\"B6\" t=\"s\"><v>2</v></c><c r=\"D6\" s=\"4\"><v>7</v></c></row>");
    // The office document lives under livro/ instead of xl/. Relative targets resolve against the
    // workbook's folder, and the one starting with '/' resolves against the package root.
    Carregar(Zipar({
        {"_rels/.rels", Relacoes(Relacao("rId1", "officeDocument", "livro/pasta.xml"))},
        {"livro/_rels/pasta.xml.rels",
         Relacoes(Relacao("rId2", "worksheet", "planilhas/sheet1.xml") +
                  Relacao("rId7", "worksheet", "/livro/planilhas/dados.xml") + Relacao("rId3", "styles", "estilos.xml") +
                  Relacao("rId4", "sharedStrings", "textos.xml"))},
        {"livro/pasta.xml", livro},
        {"livro/estilos.xml", estilos},
        {"livro/textos.xml", textos},
        {"livro/planilhas/dados.xml", dados},
        {"livro/planilhas/sheet1.xml", Planilha("<row r=\"1\"><c t=\"inlineStr\"><is><t>errada</t></is></c></row>")},
    }));

    // Row 3 is missing and row 5 has only cells without values, so both come back as empty lists.
    // Rich runs join without the phonetic text, a boolean 0 shows as FALSO, and errors and cached
    // formula results show as stored.
    const std::vector<QStringList> esperadas = {
        {QStringLiteral("Código"), QStringLiteral("Endereço"), "a;b"},
        {"31/12/2020", "", "04/03/2021 12:00:00", "02/01/1999", "18:00"},
        {},
        {"Rua das Flores", "11987654321", "FALSO", "#N/A", QStringLiteral("Códigox")},
        {},
        {"", "linha1\r\nlinha2", "", "7"},
    };
    EXPECT_EQ(Linhas(Arquivo), esperadas);
    // The blank count covers the absent row 3 and the value-less row 5.
    EXPECT_EQ(Arquivo.getQtdeLinhasEmBranco(), 2);
    EXPECT_TRUE(Arquivo.isLinhaEmBranco(4));
}

TEST_F(PlanilhaXlsxTest, DatesFollowTheWorkbooksDateSystem)
{
    // Both cells use built-in format 22 through s=1, so they print date and hours:minutes.
    const QByteArray linha = "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>0</v></c><c r=\"B1\" s=\"1\"><v>366.25</v></c></row>";
    const QByteArray estilos = QByteArray("<styleSheet xmlns=\"") + NsPrincipal +
                               "\"><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"22\"/></cellXfs></styleSheet>";
    auto montar = [&](const QByteArray &workbookPr) {
        return Zipar({
            {"_rels/.rels", Relacoes(Relacao("rId1", "officeDocument", "xl/workbook.xml"))},
            {"xl/_rels/workbook.xml.rels",
             Relacoes(Relacao("rId1", "worksheet", "worksheets/sheet1.xml") + Relacao("rId2", "styles", "styles.xml"))},
            {"xl/workbook.xml", QByteArray("<workbook xmlns=\"") + NsPrincipal + "\" xmlns:r=\"" + NsRelacoes + "\">" +
                                    workbookPr + "<sheets><sheet name=\"A\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
            {"xl/styles.xml", estilos},
            {"xl/worksheets/sheet1.xml", Planilha(linha)},
        });
    };
    // In the 1904 system, serial 0 is 1 Jan 1904, and 366.25 is one leap year later at 06:00. In
    // the 1900 system, serial 0 is 31 Dec 1899 and 366 lands on 31 Dec 1900, because that system
    // counts one day more than 1900 had. The second load replaces the first.
    Carregar(montar("<workbookPr date1904=\"1\"/>"));
    EXPECT_EQ(Arquivo.getLinha(0, u';'), QStringList({"01/01/1904 00:00", "01/01/1905 06:00"}));
    Carregar(montar("<workbookPr/>"));
    EXPECT_EQ(Arquivo.getLinha(0, u';'), QStringList({"31/12/1899 00:00", "31/12/1900 06:00"}));
}

TEST_F(PlanilhaXlsxTest, DamagedOrForeignFilesRaiseAClearMessage)
{
    struct Caso
    {
        QByteArray conteudo;
        QString trecho;
    };
    // The cases are bytes that are not a zip, a zip with no workbook, a workbook whose sheet XML
    // is cut short, and a workbook with no relationship parts and an empty sheets list.
    const std::vector<Caso> casos = {
        {"isto n\xc3\xa3o \xc3\xa9 uma planilha", QStringLiteral("não é uma pasta de trabalho do Excel (.xlsx) válida")},
        {Zipar({{"leiame.txt", "nada"}}), QStringLiteral("\"xl/workbook.xml\" da pasta de trabalho não foi encontrada")},
        {PastaSimples("<worksheet><sheetData><row r=\"1\"><c t=\"s\""), QStringLiteral("está danificada")},
        {Zipar({{"xl/workbook.xml", QByteArray("<workbook xmlns=\"") + NsPrincipal + "\"><sheets/></workbook>"}}),
         QStringLiteral("não tem planilhas")},
    };
    for (const Caso &c : casos) {
        const QString msg = FalhaAoCarregar(c.conteudo);
        EXPECT_TRUE(msg.startsWith(QStringLiteral("Falha ao carregar arquivo Excel: "))) << qPrintable(msg);
        EXPECT_TRUE(msg.contains(c.trecho)) << qPrintable(msg);
        // A failed load leaves the reader with nothing loaded.
        EXPECT_FALSE(Arquivo.isArquivoCarregado());
    }
    const QString ausente = QString::fromStdString([&] {
        try {
            Arquivo.CarregarArquivoExcel(Pasta.filePath(QStringLiteral("nao_existe.xlsx")));
        } catch (const std::runtime_error &e) {
            return std::string(e.what());
        }
        return std::string();
    }());
    // A missing file fails with its own message, which ends with two CR characters and a hint that
    // another program may hold the file.
    EXPECT_TRUE(ausente.endsWith(QStringLiteral("\r\rVerifique se o arquivo não esta aberto por outro programa.")));
}

TEST(PlanilhaXlsxFormatosTest, NumbersShowAsInTheGeneralFormat)
{
    // 0.1+0.2 is slightly above 0.3 in binary and still shows as 0.3. The last case keeps 15
    // significant digits. 1e20 switches to exponent form while a 15-digit integer stays plain, and
    // negative zero shows as 0.
    const std::vector<std::pair<double, const char *>> casos = {
        {11987654321.0, "11987654321"}, {1234.5, "1234.5"}, {0.1 + 0.2, "0.3"},      {10, "10"},
        {-3.75, "-3.75"},               {0, "0"},           {-0.0, "0"},             {1e20, "1E+20"},
        {123456789012345.0, "123456789012345"},             {44259.604166666664, "44259.6041666667"},
    };
    for (const auto &[valor, texto] : casos)
        EXPECT_EQ(TPlanilhaXlsx::FormatarNumeroGeral(valor), QString::fromLatin1(texto)) << valor;
}

TEST(PlanilhaXlsxFormatosTest, DateFormatsAreRecognisedFromTheirCodes)
{
    using E = TPlanilhaXlsx::TExibicaoData;
    // A locale tag like [$-416] does not stop a date from being recognised. A colour tag, a
    // currency tag, quoted literal text, and percent or exponent codes give Nenhuma even when they
    // contain letters also used in dates.
    const std::vector<std::pair<const char *, E>> casos = {
        {"General", E::Nenhuma},          {"dd/mm/yyyy", E::Data},
        {"dd/mm/yyyy hh:mm", E::DataHora}, {"yyyy-mm-dd h:mm:ss", E::DataHoraSegundos},
        {"h:mm AM/PM", E::Hora},          {"[h]:mm:ss", E::HoraSegundos},
        {"#,##0.00", E::Nenhuma},         {"0%", E::Nenhuma},
        {"[Red]#,##0", E::Nenhuma},       {"\"dia\" 0", E::Nenhuma},
        {"[$-416]d/m/yy", E::Data},       {"mmm-yy", E::Data},
        {"0.00E+00", E::Nenhuma},         {"@", E::Nenhuma},
        {"#,##0_);[Red](#,##0)", E::Nenhuma}, {"[$R$-416] #,##0.00", E::Nenhuma},
    };
    for (const auto &[codigo, exibicao] : casos)
        EXPECT_EQ(TPlanilhaXlsx::ExibicaoDoFormato(QString::fromLatin1(codigo)), exibicao) << codigo;

    // Built-in ids are resolved without any format code: 14 is a date, 22 is date and time, and 21
    // is time with seconds; 2 and 49 are not dates.
    EXPECT_EQ(TPlanilhaXlsx::ExibicaoDoFormatoInterno(14), E::Data);
    EXPECT_EQ(TPlanilhaXlsx::ExibicaoDoFormatoInterno(22), E::DataHora);
    EXPECT_EQ(TPlanilhaXlsx::ExibicaoDoFormatoInterno(21), E::HoraSegundos);
    EXPECT_EQ(TPlanilhaXlsx::ExibicaoDoFormatoInterno(2), E::Nenhuma);
    EXPECT_EQ(TPlanilhaXlsx::ExibicaoDoFormatoInterno(49), E::Nenhuma);
}

TEST(PlanilhaXlsxFormatosTest, SerialDatesCellReferencesAndEscapes)
{
    // Serials 59 and 61 fall on consecutive days, so serials after 60 are shifted back one day to
    // match the calendar.
    EXPECT_EQ(TPlanilhaXlsx::DataHoraDoSerial(1, false).date(), QDate(1900, 1, 1));
    EXPECT_EQ(TPlanilhaXlsx::DataHoraDoSerial(59, false).date(), QDate(1900, 2, 28));
    EXPECT_EQ(TPlanilhaXlsx::DataHoraDoSerial(61, false).date(), QDate(1900, 3, 1));
    // 0.60416666666 of a day is just under 14:30, yet the result is exactly 14:30:00 UTC, so times
    // round to the nearest second.
    EXPECT_EQ(TPlanilhaXlsx::DataHoraDoSerial(44259.60416666666, false),
              QDateTime(QDate(2021, 3, 4), QTime(14, 30), Qt::UTC));
    // 23:59:59.9999 rounds to the next second, not down to 23:59:59.
    EXPECT_EQ(TPlanilhaXlsx::DataHoraDoSerial(44196.99999999, false),
              QDateTime(QDate(2021, 1, 1), QTime(0, 0), Qt::UTC));

    // Column letters count as bijective base 26 from zero: A is 0, AA is 26, and XFD in either
    // case is 16383. A reference without letters gives -1.
    EXPECT_EQ(TPlanilhaXlsx::ColunaDaReferencia(u"A1"), 0);
    EXPECT_EQ(TPlanilhaXlsx::ColunaDaReferencia(u"C5"), 2);
    EXPECT_EQ(TPlanilhaXlsx::ColunaDaReferencia(u"AA10"), 26);
    EXPECT_EQ(TPlanilhaXlsx::ColunaDaReferencia(u"xfd3"), 16383);
    EXPECT_EQ(TPlanilhaXlsx::ColunaDaReferencia(u"12"), -1);

    // _x000D_ and _x000A_ become CR and LF. _x005F_ becomes '_', so the following x stays literal.
    // _x0000_ vanishes, and _xZZ_ is kept because ZZ is not hex.
    EXPECT_EQ(TPlanilhaXlsx::DecodificarEscapes(QStringLiteral("a_x000D__x000A_b_x005F_x_x0000_c_xZZ_")),
              QStringLiteral("a\r\nb_xc_xZZ_"));
}
