#pragma once

#include "AutenticacaoDigest.h"
#include "ContasSip.h"
#include "TransporteSip.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QObject>

#include <functional>
#include <optional>

// Where an extension can be reached: its Contact and the address that URI names.
struct TRegistroSip
{
    QString Ramal;
    QString Contato;
    TPontoSip Destino;
    QDeadlineTimer Validade;
};

// The simulator's SIP registrar. REGISTER must carry a digest that matches
// the extension's password (first a "401" challenge; "403" for a wrong
// password or an unknown extension); the answer "200" lists the binding
// with its expiry. Expires 0 (or "*") removes it; OPTIONS is answered "200".
// One binding per extension: the newest replaces the older one.
class TRegistradorSip : public QObject
{
    Q_OBJECT

public:
    // The realm is the registrar's address.
    TRegistradorSip(TTransporteSip &transporte, TSenhaRamal senhas, QObject *parent = nullptr);

    // The extension's binding, while it lasts.
    std::optional<TRegistroSip> getRegistro(const QString &ramal) const;

    // Log of registrations (never a password nor the digest).
    void setLog(std::function<void(const QString &)> log) { FLog = std::move(log); }

    static constexpr int ExpiracaoPadraoSeg = 3600;

private:
    bool Tratar(const TMensagemSip &mensagem, const TPontoSip &origem);
    void Registrar(const TMensagemSip &requisicao, const TPontoSip &origem);
    void Log(const QString &texto) const;

    TTransporteSip &FTransporte;
    TSenhaRamal FSenhas;
    TAutenticacaoDigest FDigest;
    QHash<QString, TRegistroSip> FRegistros;
    std::function<void(const QString &)> FLog;
};
