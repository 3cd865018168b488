/*
 * Checks TCriptografia on its own. It covers the reversible cipher that writes settings text as
 * hex pairs after a random start value, the refusal of text it could not bring back unchanged, and
 * the recognition of enciphered text by isCriptografado and isFormatoCriptografado. It also checks
 * getChave, which reads the key file kept beside the settings file, creates it only when asked, or
 * takes the key from an environment variable. SetUp and TearDown clear that variable, so every
 * test starts with only the key file in play.
 */
#include "support/ConexaoTeste.h"

#include "foundation/Criptografia.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Fixed key for the cipher cases. The key file tests use keys that getChave makes.
const QString Chave = QStringLiteral("0123456789ABCDEF0A1B2C3D4E5F");

class CriptografiaTest : public ::testing::Test
{
protected:
    void SetUp() override { qunsetenv("BRISVANE_CONFIG_KEY"); }
    void TearDown() override { qunsetenv("BRISVANE_CONFIG_KEY"); }
    // The settings path lies inside a temporary directory that is removed with the fixture. The
    // key file is written beside it.
    QString arquivoConf() const { return pasta.filePath(QStringLiteral("ConfBanco.ini")); }
    QTemporaryDir pasta;
};

TEST_F(CriptografiaTest, RoundTripKeepsEveryCharacterBelow255)
{
    const QString textos[] = {
        QStringLiteral("x"),
        QStringLiteral("DriverID=MySQL\r\nServer=127.0.0.1\r\nPassword=a=b;c\\d'e\r\n"),
        QStringLiteral("São Paulo - ação"),
        QString(QChar(1)) + QString(QChar(254)),
        QString(300, QLatin1Char('z')), // longer than the key: positions wrap
    };
    for (const QString &texto : textos) {
        const QString cifrado = TCriptografia::Criptografia(acCriptografar, texto, Chave);
        SCOPED_TRACE(texto.toStdString());
        // One hex pair holds the start value, then one pair per character. So "x" gives 4 digits
        // and 300 characters give 602.
        EXPECT_EQ(cifrado.size(), (texto.size() + 1) * 2);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^([0-9A-F]{2})+$")).match(cifrado).hasMatch());
        EXPECT_TRUE(TCriptografia::isCriptografado(cifrado, Chave));
        EXPECT_EQ(TCriptografia::Criptografia(acDescriptografar, cifrado, Chave), texto);
        // A longer key made by adding one more digit must not give the text back.
        EXPECT_NE(TCriptografia::Criptografia(acDescriptografar, cifrado, QStringLiteral("F") + Chave), texto);
    }
}

TEST_F(CriptografiaTest, TextThatWouldNotComeBackUnchangedIsNotEnciphered)
{
    const QString textos[] = {
        QStringLiteral("Password=10€"),            // beyond Latin-1
        QStringLiteral("Server=名"),
        QString(QChar(0x2013)),
        QStringLiteral("a") + QChar(0) + QStringLiteral("b"), // NUL comes back as 255
        QString(QChar(255)),                         // lost after some start values
    };
    for (const QString &texto : textos) {
        SCOPED_TRACE(texto.toStdString());
        for (int i = 0; i < 20; ++i) // every random start value gives the same answer
            EXPECT_TRUE(TCriptografia::Criptografia(acCriptografar, texto, Chave).isEmpty());
    }
    // A key that is not plain ASCII cannot be written in pairs either.
    EXPECT_TRUE(TCriptografia::Criptografia(acCriptografar, QStringLiteral("x"), QStringLiteral("€")).isEmpty());
}

TEST_F(CriptografiaTest, RandomStartValueChangesTheTextNotTheResult)
{
    const QString texto = QStringLiteral("User_Name=brisvane");
    QSet<QString> distintos;
    for (int i = 0; i < 20; ++i)
        distintos.insert(TCriptografia::Criptografia(acCriptografar, texto, Chave));
    // The random start value makes repeated encipherings of one text differ. Deciphering is
    // checked in the round-trip test.
    EXPECT_GT(distintos.size(), 1);
}

TEST_F(CriptografiaTest, MalformedOrPlainTextDeciphersToNothing)
{
    const QString casos[] = {
        QString(),
        QStringLiteral("DriverID=MySQL"),
        QStringLiteral("A1"),          // start value only
        QStringLiteral("A1B"),         // odd length
        QStringLiteral("A1G2"),        // not hexadecimal
        QStringLiteral("A1 2"),
        QStringLiteral("0x12"),
    };
    for (const QString &caso : casos) {
        SCOPED_TRACE(caso.toStdString());
        // Anything that is not a start value followed by at least one hex pair deciphers to empty,
        // and both recognisers reject it.
        EXPECT_TRUE(TCriptografia::Criptografia(acDescriptografar, caso, Chave).isEmpty());
        EXPECT_FALSE(TCriptografia::isCriptografado(caso, Chave));
        EXPECT_FALSE(TCriptografia::isFormatoCriptografado(caso));
    }
    // Enciphering an empty text, or with an empty key, also gives empty.
    EXPECT_TRUE(TCriptografia::Criptografia(acCriptografar, QString(), Chave).isEmpty());
    EXPECT_TRUE(TCriptografia::Criptografia(acCriptografar, QStringLiteral("x"), QString()).isEmpty());
}

TEST_F(CriptografiaTest, KeyFileIsCreatedOnlyWhenAskedWithRandomHexAndOwnerOnlyMode)
{
    // Without the create flag, a missing key gives empty text and no file is written.
    EXPECT_TRUE(TCriptografia::getChave(arquivoConf(), false).isEmpty());
    EXPECT_FALSE(QFile::exists(TCriptografia::getArquivoChave(arquivoConf())));

    const QString chave = TCriptografia::getChave(arquivoConf(), true);
    // A created key is 127 uppercase hex digits, and its file must pass isSomenteDono.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{127}$")).match(chave).hasMatch());
    // The key file is the settings file's name with the .key extension, in the same directory.
    QFile arquivo(pasta.filePath(QStringLiteral("ConfBanco.key")));
    ASSERT_TRUE(arquivo.exists());
    EXPECT_TRUE(isSomenteDono(arquivo.fileName()));

    // Later calls return the stored key with or without the create flag. Another directory gets a
    // key of its own.
    EXPECT_EQ(TCriptografia::getChave(arquivoConf(), false), chave);
    EXPECT_EQ(TCriptografia::getChave(arquivoConf(), true), chave);
    QTemporaryDir outra;
    EXPECT_NE(TCriptografia::getChave(outra.filePath(QStringLiteral("ConfBanco.ini")), true), chave);
}

TEST_F(CriptografiaTest, EnvironmentKeyWinsAndNoFileIsWritten)
{
    qputenv("BRISVANE_CONFIG_KEY", "ABCDEF0123");
    // The environment variable is returned even with the create flag on, and no key file appears.
    EXPECT_EQ(TCriptografia::getChave(arquivoConf(), true), QStringLiteral("ABCDEF0123"));
    EXPECT_FALSE(QFile::exists(TCriptografia::getArquivoChave(arquivoConf())));
}

} // namespace
