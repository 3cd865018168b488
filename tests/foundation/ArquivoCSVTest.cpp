/*
 * Checks the CSV reader TArquivoCSV through its public calls. SepararCampos splits one line by a
 * separator and handles quotes. CarregarTexto and CarregarArquivo load bytes and decode them, and
 * getLinha, getNextLinha and the counters read the result. Each load replaces the earlier content,
 * so one object can be reused across table cases. getNextLinha moves a read cursor that
 * ResetArquivo rewinds and FecharArquivo clears along with the content, and a failed file load
 * throws std::runtime_error.
 */
#include "foundation/ArquivoCSV.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Wraps the fields in brackets joined by a bar, so a failing comparison shows where fields start
// and end, empty ones included; {"a", ""} prints as [a|].
QString Mostrar(const QStringList &campos)
{
    return u'[' + campos.join(QStringLiteral("|")) + u']';
}

// Overwrites the file with the given bytes, and the QFile closes when it leaves scope, before the
// caller reads the file. A fatal ASSERT here only returns from this helper, not from the calling
// test.
void GravarArquivo(const QString &caminho, const QByteArray &bytes)
{
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(bytes);
}

// Runs the load and returns the text of any std::runtime_error it throws, or an empty string if it
// returns normally; other exception types reach the test.
std::string MensagemDaCarga(const std::function<void()> &carregar)
{
    try {
        carregar();
    } catch (const std::runtime_error &e) {
        return e.what();
    }
    return {};
}

} // namespace

TEST(ArquivoCSVTest, SplitsFieldsStrictlyWithQuotes)
{
    struct Caso
    {
        const char16_t *linha;
        char16_t separador;
        QStringList campos;
    };
    // In the first case the quoted b;c keeps its separator, and the trailing separator adds one
    // last empty field. Elsewhere a quote opens a quoted field only at the field's first character
    // (" \"a\"" and "ab\"c" keep their quotes), a doubled quote inside quotes yields one quote, an
    // unclosed quote runs to the end of the line, and spaces are never trimmed.
    const std::vector<Caso> casos = {
        {u"a;;\"b;c\";", u';', {"a", "", "b;c", ""}},
        {u"a", u';', {"a"}},
        {u"", u';', {}},
        {u";", u';', {"", ""}},
        {u" a ; b ", u';', {" a ", " b "}},
        {u"\"x\"\"y\";z", u';', {"x\"y", "z"}},
        {u"\"\";x", u';', {"", "x"}},
        {u"ab\"c;d", u';', {"ab\"c", "d"}},
        {u" \"a\";b", u';', {" \"a\"", "b"}},
        {u"\"abc;def", u';', {"abc;def"}},
        // Text after the closing quote stays in the field instead of moving
        // the following fields one column to the right.
        {u"\"ab\"cd;x", u';', {"abcd", "x"}},
        {u"a,b;c", u',', {"a", "b;c"}},
        {u"a\tb\t", u'\t', {"a", "b", ""}},
        {u"\"1;2\";\"3\"", u';', {"1;2", "3"}},
    };
    for (const Caso &c : casos) {
        const QString linha = QString::fromUtf16(c.linha);
        // The raw line goes into the failure message so a failing row can be found in the table.
        EXPECT_EQ(Mostrar(TArquivoCSV::SepararCampos(linha, QChar(c.separador))), Mostrar(c.campos)) << qPrintable(linha);
    }
}

TEST(ArquivoCSVTest, KeepsBlankLinesInsideTheDataAndDropsTrailingOnes)
{
    struct Caso
    {
        QByteArray conteudo;
        int linhas;
        int emBranco;
        QString primeiraEUltima; // fields of the first and of the last line
    };
    // Trailing blank lines, LF or CRLF, are dropped, but blank lines between data lines count in
    // both getQtdeLinhas and getQtdeLinhasEmBranco. In the last case a, two blanks, b, one blank,
    // c gives 6 lines with 3 blank, and the final empty line adds nothing. A lone UTF-8 mark gives
    // no lines.
    const std::vector<Caso> casos = {
        {"a\r\nb\r\n", 2, 0, "[a][b]"},
        {"a\nb", 2, 0, "[a][b]"},
        {"a\r\nb", 2, 0, "[a][b]"},
        {"a\n\nb\n", 3, 1, "[a][b]"},
        {"a\nb\n\n\n", 2, 0, "[a][b]"},
        {"a\r\n\r\nb\r\n\r\n\r\n", 3, 1, "[a][b]"},
        {"\nx", 2, 1, "[][x]"},
        {"", 0, 0, ""},
        {"\n\r\n", 0, 0, ""},
        {"\xEF\xBB\xBF", 0, 0, ""},
        {"\xEF\xBB\xBF" "a;b\n\nc", 3, 1, "[a|b][c]"},
        {"a\n\n\nb\n\nc\n\n", 6, 3, "[a][c]"},
    };
    // One object serves every case, so each CarregarTexto must replace all previous lines and
    // counters.
    TArquivoCSV arquivo;
    for (const Caso &c : casos) {
        arquivo.CarregarTexto(c.conteudo);
        SCOPED_TRACE(c.conteudo.toStdString());
        ASSERT_EQ(arquivo.getQtdeLinhas(), c.linhas);
        EXPECT_EQ(arquivo.getQtdeLinhasEmBranco(), c.emBranco);
        if (c.linhas > 0) {
            // Since trailing blanks are cut, the last counted line is never blank.
            EXPECT_FALSE(arquivo.isLinhaEmBranco(c.linhas - 1));
            EXPECT_EQ(Mostrar(arquivo.getLinha(0, u';')) + Mostrar(arquivo.getLinha(c.linhas - 1, u';')),
                      c.primeiraEUltima);
        }
    }

    arquivo.CarregarTexto("a\n\nb\n");
    EXPECT_FALSE(arquivo.isLinhaEmBranco(0));
    EXPECT_TRUE(arquivo.isLinhaEmBranco(1));
    // A blank line reads as an empty list, and so does index 3, one past the last of three lines.
    EXPECT_TRUE(arquivo.getLinha(1, u';').isEmpty());
    EXPECT_TRUE(arquivo.getLinha(3, u';').isEmpty());
    EXPECT_FALSE(arquivo.isLinhaEmBranco(-1));
}

TEST(ArquivoCSVTest, DecodesWindows1252UnlessTheFileStartsWithAUtf8Mark)
{
    TArquivoCSV arquivo;
    // Without the UTF-8 mark each byte is read as one Windows-1252 character. Here byte 0x81 comes
    // out as U+0081, unlike CodePage::deWindows1252, which gives '?'.
    arquivo.CarregarTexto("Jos\xe9;S\xe3o Jo\xe3o;\x80;x\x81y\r\n");
    EXPECT_EQ(arquivo.getLinha(0, u';'),
              QStringList({QStringLiteral("José"), QStringLiteral("São João"), QStringLiteral("€"),
                           QStringLiteral("x\u0081y")}));

    // With the mark, the rest is read as UTF-8 and the mark does not end up in the first field.
    arquivo.CarregarTexto("\xEF\xBB\xBFJos\xc3\xa9;S\xc3\xa3o Jo\xc3\xa3o;\xe2\x82\xac\r\n");
    EXPECT_EQ(arquivo.getLinha(0, u';'),
              QStringList({QStringLiteral("José"), QStringLiteral("São João"), QStringLiteral("€")}));
    EXPECT_TRUE(arquivo.getConteudo().startsWith("\xEF\xBB\xBF")); // the bytes as read

    // Without the mark, UTF-8 bytes are read as Windows-1252.
    arquivo.CarregarTexto("Jos\xc3\xa9");
    EXPECT_EQ(arquivo.getLinha(0, u';'), QStringList({QStringLiteral("JosÃ©")}));
}

TEST(ArquivoCSVTest, SequentialReadingMatchesRandomAccess)
{
    // After the trailing blank is cut, six lines remain: header, Ana, blank, Bia, a lone separator
    // and Carla. The quoted 11;2 stays one field.
    const QByteArray conteudo = "Nome;Fone\r\nAna;\"11;2\"\r\n\r\nBia\r\n;\r\nCarla;3;x\r\n\r\n";
    TArquivoCSV arquivo;
    EXPECT_FALSE(arquivo.isArquivoCarregado());
    arquivo.CarregarTexto(conteudo);
    EXPECT_TRUE(arquivo.isArquivoCarregado());
    ASSERT_EQ(arquivo.getQtdeLinhas(), 6);

    QStringList campos;
    int lidas = 0;
    // A width of -1 leaves each line as split. Every step must match getLinha at the same index,
    // and getLinhaUltimaLeitura then equals the count read so far, one past that index.
    while (arquivo.getNextLinha(campos, u';', -1)) {
        EXPECT_EQ(campos, arquivo.getLinha(lidas, u';')) << lidas;
        ++lidas;
        EXPECT_EQ(arquivo.getLinhaUltimaLeitura(), lidas);
    }
    EXPECT_EQ(lidas, 6);
    // The overload without arguments also returns false at the end.
    EXPECT_FALSE(arquivo.getNextLinha());

    // Padding applies to data lines only; a blank line stays an empty list.
    arquivo.ResetArquivo();
    EXPECT_EQ(arquivo.getLinhaUltimaLeitura(), 0);
    ASSERT_TRUE(arquivo.getNextLinha()); // the header
    // Width 3 appends empty fields until there are three, so Ana and 11;2 get an empty third
    // field.
    ASSERT_TRUE(arquivo.getNextLinha(campos, u';', 3));
    EXPECT_EQ(campos, QStringList({"Ana", "11;2", ""}));
    ASSERT_TRUE(arquivo.getNextLinha(campos, u';', 3));
    EXPECT_TRUE(campos.isEmpty());
    ASSERT_TRUE(arquivo.getNextLinha(campos, u';', 3));
    EXPECT_EQ(campos, QStringList({"Bia", "", ""}));
    ASSERT_TRUE(arquivo.getNextLinha(campos, u';', 2));
    // The lone separator already splits into two empty fields, so width 2 adds none.
    EXPECT_EQ(campos, QStringList({"", ""}));
    ASSERT_TRUE(arquivo.getNextLinha(campos, u';', 2));
    // Padding never truncates: Carla keeps three fields under width 2.
    EXPECT_EQ(campos, QStringList({"Carla", "3", "x"}));

    // FecharArquivo empties the content, count and cursor, and later reads return false.
    arquivo.FecharArquivo();
    EXPECT_FALSE(arquivo.isArquivoCarregado());
    EXPECT_EQ(arquivo.getQtdeLinhas(), 0);
    EXPECT_EQ(arquivo.getLinhaUltimaLeitura(), 0);
    EXPECT_TRUE(arquivo.getConteudo().isEmpty());
    EXPECT_FALSE(arquivo.getNextLinha(campos, u';', -1));
}

TEST(ArquivoCSVTest, ReadsTheFileOnceAndReportsWhyItCouldNotBeRead)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString caminho = pasta.filePath(QStringLiteral("leads.csv"));
    const QByteArray original = "a;b\r\nc;d\r\n";
    GravarArquivo(caminho, original);

    TArquivoCSV arquivo;
    // The whole file is read during this call, so rewriting it afterwards changes neither
    // getConteudo nor the parsed lines.
    arquivo.CarregarArquivo(caminho);
    GravarArquivo(caminho, "mudou\r\n");
    EXPECT_EQ(arquivo.getConteudo(), original);
    EXPECT_EQ(arquivo.getQtdeLinhas(), 2);
    EXPECT_EQ(arquivo.getLinha(1, u';'), QStringList({"c", "d"}));

    const QString msg = QString::fromStdString(
        MensagemDaCarga([&] { arquivo.CarregarArquivo(pasta.filePath(QStringLiteral("nao_existe.csv"))); }));
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Falha ao carregar arquivo CSV: "))) << qPrintable(msg);
    // The closing hint is 58 characters long, so this checks that some reason text sits between
    // the prefix and the two CR characters.
    EXPECT_GT(msg.size(), QStringLiteral("Falha ao carregar arquivo CSV: \r\r").size() + 58);
    EXPECT_TRUE(msg.endsWith(QStringLiteral("\r\rVerifique se o arquivo não esta aberto por outro programa.")));
    // The failed load leaves the object unloaded even though the earlier load succeeded.
    EXPECT_FALSE(arquivo.isArquivoCarregado());
}
