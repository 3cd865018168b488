/*
 * Checks getPastaPadrao, which the test expects to return the given program folder when it can be
 * written, and otherwise QStandardPaths::writableLocation for the requested location. The XDG
 * variables are pointed into a temporary user folder, so the fallback becomes predictable and can
 * be matched by its prefix. The test then tries a writable folder, a read-only one and a path
 * below a plain file, for both the config and the local data location.
 */
#include "foundation/PastaPadrao.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

TEST(PastaPadraoTest, DefaultFolderIsTheProgramsOwnUnlessItCannotBeWritten)
{
    QTemporaryDir usuario;
    qputenv("XDG_CONFIG_HOME", usuario.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", usuario.filePath(QStringLiteral("dados")).toLocal8Bit());
    QTemporaryDir programa;
    const QString somenteLeitura = programa.filePath(QStringLiteral("instalado"));
    ASSERT_TRUE(QDir().mkdir(somenteLeitura));
    ASSERT_TRUE(QFile::setPermissions(somenteLeitura, QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                          | QFileDevice::ReadOther | QFileDevice::ExeOther));
    QFile arquivo(programa.filePath(QStringLiteral("arquivo")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    // The superuser writes into a read-only folder all the same.
    const bool superusuario = QFileInfo(somenteLeitura).isWritable();

    // propria is true when the program folder itself is the expected answer; otherwise the
    // per-user writable location is expected.
    const struct
    {
        const char *caso;
        QString pasta;
        bool propria;
    } casos[] = {
        {"gravável", programa.path(), true},
        {"somente leitura", somenteLeitura, superusuario},
        {"abaixo de um arquivo", arquivo.fileName() + QStringLiteral("/bin"), false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        for (const auto local : {QStandardPaths::AppConfigLocation, QStandardPaths::AppLocalDataLocation}) {
            const QString pasta = getPastaPadrao(local, c.pasta);
            if (c.propria) {
                EXPECT_EQ(pasta, c.pasta);
            } else {
                EXPECT_EQ(pasta, QStandardPaths::writableLocation(local));
                // The prefix ties the fallback to the temporary XDG folders set above, config or
                // dados depending on the location.
                EXPECT_TRUE(pasta.startsWith(usuario.path() + (local == QStandardPaths::AppConfigLocation
                                                                   ? QStringLiteral("/config/")
                                                                   : QStringLiteral("/dados/"))))
                    << qPrintable(pasta);
            }
        }
    }
    // Gives the write bit back to the owner and clears both variables, so later tests in the same
    // process see the usual user folders.
    QFile::setPermissions(somenteLeitura, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
}

} // namespace
