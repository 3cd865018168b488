#pragma once

#include <QString>

#include <stdexcept>

// A failure of the data layer. Its message begins with the operation's name
// ("TDAO.ExecutarQuery: ", "TDAO.ExecutarComandoDML: ", ...); the failure has
// already been logged when it is raised. Screens catch it and show the message.
//
// When the connection itself failed (lost, killed, timed out, server gone or
// unreachable) the message after the operation's name is MensagemConexaoPerdida;
// the driver's own text is in the log.
class EErroBanco : public std::runtime_error
{
public:
    explicit EErroBanco(const QString &mensagem, unsigned int codigo = 0)
        : std::runtime_error(mensagem.toStdString()), FMensagem(mensagem), FCodigo(codigo)
    {
    }
    const QString &mensagem() const { return FMensagem; }
    // The server's error number, 0 when the failure did not come from the server.
    unsigned int codigo() const { return FCodigo; }
    bool isFalhaConexao() const { return isFalhaConexao(FCodigo); }

    // The client library's and the server's numbers that mean the connection
    // is gone or cannot be reached, as opposed to a failed statement.
    static bool isFalhaConexao(unsigned int codigo)
    {
        switch (codigo) {
        case 1053: // server shutdown in progress
        case 1927: // connection killed
        case 2002: // cannot connect through the socket
        case 2003: // cannot connect to the server
        case 2006: // server has gone away
        case 2013: // lost connection during query
        case 2055: // lost connection (extended)
        case 4031: // disconnected by the server after inactivity
            return true;
        default:
            return false;
        }
    }

    static inline const QString MensagemConexaoPerdida =
        QStringLiteral("Conexão com o banco de dados perdida. Tente novamente.");

private:
    QString FMensagem;
    unsigned int FCodigo;
};
