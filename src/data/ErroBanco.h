#pragma once

#include <QString>

#include <stdexcept>

// A failure of the data layer. Its message begins with the operation's name
// ("TDAO.ExecutarQuery: ", "TDAO.ExecutarComandoDML: ", ...); the failure has
// already been logged when it is raised. Screens catch it and show the message.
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

private:
    QString FMensagem;
    unsigned int FCodigo;
};
