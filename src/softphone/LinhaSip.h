#pragma once

#include <QChar>
#include <QString>

// The call line of the SIP agent (one line for calls).
class TLinhaSip
{
public:
    virtual ~TLinhaSip() = default;

    virtual bool isOcupada() const = 0;
    // Ends the call on the line; true when it ended.
    virtual bool Desconectar() = 0;
    virtual bool Aceitar(const QString &idChamada) = 0;
    // Answers an incoming call with a SIP refusal (403, ...).
    virtual void Recusar(const QString &idChamada, int CodigoSip) = 0;
    // Plays a sound file into the connected call.
    virtual bool TocarArquivo(const QString &Arquivo) = 0;
    virtual void setMudo(bool Mudo) = 0;
    // Sends one DTMF digit (RFC 2833 event).
    virtual void EnviarDTMF(QChar Digito) = 0;
    // The last failure as "number - description".
    virtual QString getUltimoErroLinha() const = 0;
};
