#pragma once

#include "telephony/InterfacePabx.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// The softphone's address probe: a PABX session of its own connects to the
// server's probe port, and the address the server saw in "ConexaoAceita"
// is the address the softphone advertises ("Meu IP"). A server that cannot
// be reached, drops the connection, or accepts it and never answers within
// the time limit ends the probe as a failure.
class TCapturaMeuIP : public QObject
{
    Q_OBJECT

public:
    static constexpr int PortaCaptura = 22000;
    static constexpr int MsLimitePadrao = 10000;

    explicit TCapturaMeuIP(QObject *parent = nullptr);

    void setMsLimite(int Ms) { FLimite.setInterval(Ms); }
    // Starts a probe (a probe in progress is given up).
    void Iniciar(const QString &Servidor, int Porta = PortaCaptura);
    bool isCapturando() const { return FLimite.isActive(); }

    std::function<void(const QString &MeuIP)> OnCapturado;
    std::function<void()> OnFalha;

private:
    void Concluir(const QString &MeuIP, bool Sucesso);

    TInterfacePabx FSessao;
    QTimer FLimite;
};
