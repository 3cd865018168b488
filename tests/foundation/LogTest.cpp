/*
 * Checks the file logger TLog against a fixed clock. Every test starts from SetUp, which points
 * the logger at a fresh temporary folder, sets the station identifier that goes into file names,
 * turns it on and injects relogioTeste so every timestamp comes from the global relogioAtual. The
 * tests read the written files back as raw UTF-16 and compare them with the line each Adicionar
 * call returns. Together they cover the line layout, the day-folder and hour-file naming,
 * appending across logger instances, the inactive mode and the owner-only permissions of what the
 * logger creates.
 */
#include "foundation/Log.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Shared by the fixture and relogioTeste: a test assigns it to move the logger's clock, and SetUp
// resets it before each test.
QDateTime relogioAtual;
QDateTime relogioTeste() { return relogioAtual; }

// Returns the file as UTF-16 text, or an empty string when it cannot be opened. The raw bytes are
// also stored in bytes when that is given, and an odd trailing byte is dropped by the division by
// two.
QString lerUtf16(const QString &caminho, QByteArray *bytes = nullptr)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    if (bytes)
        *bytes = b;
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(b.constData()), b.size() / 2);
}

class LogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        log.setDirBase(dir.path() + QStringLiteral("/Log"));
        log.setIdentificacaoArquivo(QStringLiteral("estacao01"));
        log.setAtivo(true);
        log.setRelogio(&relogioTeste);
        // Fixed instant 2016-03-09 14:05:31.207. The expected lines print the milliseconds after a
        // colon (14:05:31:207), and the entry goes to folder 2016_03_09 and to the hour file
        // ending in _14.
        relogioAtual = QDateTime(QDate(2016, 3, 9), QTime(14, 5, 31, 207));
    }
    QTemporaryDir dir;
    TLog log;
};

TEST_F(LogTest, WritesUtf16LineWithExactLayoutInDayFolderAndHourFile)
{
    const QString linha = log.AdicionarErro(QStringLiteral("tabela não existe"), QStringLiteral("TDAO.ExecutarQuery"),
                                            QStringLiteral("SQL: select 1"));
    EXPECT_EQ(linha, QStringLiteral("2016-03-09 14:05:31:207 - Erro: tabela não existe - TDAO.ExecutarQuery - SQL: select 1"));

    // The folder is the date with underscores under the base. The file name joins Log_, the
    // identifier, the date and the hour.
    const QString arquivo = dir.path() + QStringLiteral("/Log/2016_03_09/Log_estacao01_2016_03_09_14.txt");
    QByteArray bytes;
    // In the file each entry ends with CR LF, while the returned line carries no terminator.
    EXPECT_EQ(lerUtf16(arquivo, &bytes), linha + QStringLiteral("\r\n"));
    // No byte-order mark; little-endian: the first character '2' is 0x32 0x00.
    ASSERT_GE(bytes.size(), 2);
    EXPECT_EQ(bytes.at(0), '2');
    EXPECT_EQ(bytes.at(1), '\0');
}

TEST_F(LogTest, EmptyMethodAndIdLeaveOnlyTimeAndMessage)
{
    // Info entries have no label, unlike the "Erro: " prefix of errors, and with no method or id
    // only time and message remain.
    EXPECT_EQ(log.AdicionarInfo(QStringLiteral("Conectando com o banco de dados.")),
              QStringLiteral("2016-03-09 14:05:31:207 - Conectando com o banco de dados."));
    // An empty method is skipped rather than leaving two separators, so the id follows the message
    // directly.
    EXPECT_EQ(log.AdicionarInfo(QStringLiteral("m"), {}, QStringLiteral("id")),
              QStringLiteral("2016-03-09 14:05:31:207 - m - id"));
}

TEST_F(LogTest, NewHourOpensNewFileAndSameHourAppendsAcrossRestarts)
{
    // One second before the hour changes: 14:59:59 still writes to the _14 file, and 15:00:00
    // opens the _15 file.
    relogioAtual = QDateTime(QDate(2016, 3, 9), QTime(14, 59, 59));
    log.AdicionarInfo(QStringLiteral("a"));
    relogioAtual = QDateTime(QDate(2016, 3, 9), QTime(15, 0, 0));
    log.AdicionarInfo(QStringLiteral("b"));

    const QString f14 = dir.path() + QStringLiteral("/Log/2016_03_09/Log_estacao01_2016_03_09_14.txt");
    const QString f15 = dir.path() + QStringLiteral("/Log/2016_03_09/Log_estacao01_2016_03_09_15.txt");
    EXPECT_TRUE(lerUtf16(f14).endsWith(QStringLiteral(" - a\r\n")));
    EXPECT_TRUE(lerUtf16(f15).endsWith(QStringLiteral(" - b\r\n")));

    // A second writer (a restart) appends to the same hour's file.
    TLog outro;
    outro.setDirBase(log.getDirBase());
    outro.setIdentificacaoArquivo(QStringLiteral("estacao01"));
    outro.setRelogio(&relogioTeste);
    outro.setAtivo(true);
    outro.AdicionarInfo(QStringLiteral("c"));
    // Two CR LF terminators means line b was kept and c was appended, rather than the file being
    // replaced.
    EXPECT_EQ(lerUtf16(f15).count(QStringLiteral("\r\n")), 2);
}

TEST_F(LogTest, InactiveOrUnwritableLogIsSilent)
{
    log.setAtivo(false);
    // When inactive, the call returns an empty line and does not even create the base folder.
    EXPECT_TRUE(log.AdicionarErro(QStringLiteral("x")).isEmpty());
    EXPECT_FALSE(QDir(dir.path() + QStringLiteral("/Log")).exists());

    // A base folder below a plain file cannot be created: entries are dropped.
    QFile bloqueio(dir.path() + QStringLiteral("/arquivo"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    log.setDirBase(bloqueio.fileName() + QStringLiteral("/Log"));
    log.setAtivo(true);
    // The line is still built and returned, even though no folder can be made under a plain file.
    EXPECT_FALSE(log.AdicionarErro(QStringLiteral("y")).isEmpty());
}

TEST_F(LogTest, FilesAndTheFoldersItCreatesArePrivateToTheOwner)
{
    // The base folder and its missing parent are created by the log too.
    log.setDirBase(dir.path() + QStringLiteral("/dados/Log"));
    log.AdicionarInfo(QStringLiteral("primeira"));
    // One hour later (15:05:31.207), so the second entry goes to a separate _15 file in the same
    // day folder.
    relogioAtual = relogioAtual.addSecs(3600);
    log.AdicionarErro(QStringLiteral("segunda")); // a second file in the same folder

    // Folders must keep all three owner bits and give nothing to group or others. Files need owner
    // read and write, with no execute bit for anyone.
    const auto somenteDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const auto paraOutros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    for (const char *pasta : {"/dados", "/dados/Log", "/dados/Log/2016_03_09"}) {
        SCOPED_TRACE(pasta);
        const auto p = QFile::permissions(dir.path() + QLatin1String(pasta));
        EXPECT_TRUE(p.testFlags(somenteDono));
        EXPECT_FALSE(p & paraOutros);
    }
    for (const char *hora : {"14", "15"}) {
        SCOPED_TRACE(hora);
        const auto p = QFile::permissions(dir.path() + QStringLiteral("/dados/Log/2016_03_09/Log_estacao01_2016_03_09_")
                                          + QLatin1String(hora) + QStringLiteral(".txt"));
        EXPECT_TRUE(p.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        EXPECT_FALSE(p & (paraOutros | QFileDevice::ExeOwner));
    }
}

} // namespace
