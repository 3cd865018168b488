#pragma once

#include <QString>

// The test database server started by scripts/test (its own MariaDB with the
// schemas loaded). Tests that need it call skipSemBanco() first.
namespace BancoTeste {

bool disponivel();
QString host();
int porta();
QString usuario();
QString senha();

// The lines of a plain settings file that reach the test server with the
// installation account and the shared and domain schemas.
QString textoConfBanco(const QString &senhaConta = senha());

// Runs statements as the server's administrator (root over the socket):
// fixtures that the installation account may not create. Returns false and
// fills `erro` on failure.
bool executarComoAdmin(const QString &sql, QString *erro = nullptr);

} // namespace BancoTeste

#define SKIP_SEM_BANCO()                                                              \
    do {                                                                               \
        if (!BancoTeste::disponivel())                                                 \
            GTEST_SKIP() << "no test database (run scripts/test)";                      \
    } while (0)
