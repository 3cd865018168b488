#pragma once

#include <QString>

#include <stdexcept>

// A failure of the recordings layer (a codec that cannot start or decode, an
// encoder or file that fails). Conversions catch it and report its text.
class EErroAudio : public std::runtime_error
{
public:
    explicit EErroAudio(const QString &mensagem) : std::runtime_error(mensagem.toStdString()), FMensagem(mensagem) {}
    const QString &mensagem() const { return FMensagem; }

private:
    QString FMensagem;
};
