#pragma once

#include <QString>

// What the softphone registers with: the SIP server (registrar and proxy),
// the extension and its password, and the local address it listens on.
struct TDadosRegistroSip
{
    QString Servidor;
    int Porta = 5060;
    QString Usuario;
    QString Senha;
    QString MeuIP;
};

// The SIP user agent under the softphone: one line for calls. The program
// binds it to a real SIP stack; tests use a fake.
class TSipPhone
{
public:
    virtual ~TSipPhone() = default;

    // Starts the agent listening on MeuIP with the extension's account.
    virtual bool Inicializar(const TDadosRegistroSip &Dados) = 0;
    // Sends the REGISTER; true when it was sent. The outcome arrives later.
    virtual bool Registrar(int SegExpiracao) = 0;
    // Codec, echo and noise cancellation for the calls to come.
    virtual void ConfigurarMidia() = 0;
    // Stops the agent (and its registration).
    virtual void Finalizar() = 0;
    // The local address, when none was given.
    virtual QString getMeuIP() const = 0;
    // The last failure as "number - description".
    virtual QString getUltimoErro() const = 0;
};
