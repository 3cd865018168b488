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

// Kills one connection of the server (KILL CONNECTION, as the administrator):
// what a server restart or a timeout does to a client's connection, without
// touching anyone else's.
bool derrubarConexao(qint64 idConexao, QString *erro = nullptr);

// While it lives, the server is out of reach for the connections of one
// settings file: the connection `idConexao` was dropped and the file names
// a port nobody listens on (every connect reads it again). The file is put
// back when it goes: the server is back.
class TServidorForaDoAr
{
public:
    TServidorForaDoAr(const QString &arquivoConf, qint64 idConexao);
    ~TServidorForaDoAr();
    TServidorForaDoAr(const TServidorForaDoAr &) = delete;
    TServidorForaDoAr &operator=(const TServidorForaDoAr &) = delete;
    bool isPronto() const { return Pronto; }

private:
    QString Arquivo;
    QByteArray Original;
    bool Pronto = false;
};

} // namespace BancoTeste

#define SKIP_SEM_BANCO()                                                              \
    do {                                                                               \
        if (!BancoTeste::disponivel())                                                 \
            GTEST_SKIP() << "no test database (run scripts/test)";                      \
    } while (0)
