/*
 * Checks that CodePage converts text to Windows-1252 bytes and back, that characters outside the
 * code page become '?' when encoding, and that an undefined byte becomes '?' when decoding.
 */
#include "foundation/CodePage.h"

#include <gtest/gtest.h>

TEST(CodePageTest, AccentedTextRoundTripsAndForeignCharactersBecomeQuestionMarks)
{
    const QString texto = QStringLiteral("Ligação São João – “ok” €");
    const QByteArray bytes = CodePage::paraWindows1252(texto);
    EXPECT_EQ(bytes, QByteArray("Liga\xe7\xe3o S\xe3o Jo\xe3o \x96 \x93ok\x94 \x80"));
    EXPECT_EQ(CodePage::deWindows1252(bytes), texto);

    EXPECT_EQ(CodePage::paraWindows1252(QStringLiteral("a日b😀c")), QByteArray("a?b?c"));
    // 0x81 is not defined in Windows-1252.
    EXPECT_EQ(CodePage::deWindows1252(QByteArray("x\x81y")), QStringLiteral("x?y"));
    EXPECT_TRUE(CodePage::paraWindows1252(QString()).isEmpty());
}
