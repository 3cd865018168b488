/*
 * Runs one address probe. Iniciar starts the time limit and connects the private session. The
 * first of an accepted connection, a socket error, a disconnect or a timeout ends the probe
 * through Concluir, which stops the timer, disconnects, and fires OnCapturado or OnFalha.
 */
#include "softphone/CapturaMeuIP.h"

#include "softphone/LogSoftphone.h"

TCapturaMeuIP::TCapturaMeuIP(QObject *parent) : QObject(parent)
{
    FLimite.setSingleShot(true);
    FLimite.setInterval(MsLimitePadrao);
    connect(&FLimite, &QTimer::timeout, this, [this] {
        LogSoftphone(QStringLiteral("Sem resposta do servidor ao capturar Meu IP."), QStringLiteral("CapturarMeuIP"));
        Concluir({}, false);
    });
    FSessao.OnConexaoAceita = [this](TInterfacePabx &, const QString &PeerIP) {
        // isCapturando is the running timer, so any event after Concluir is ignored, including the
        // disconnect that Concluir itself causes.
        if (isCapturando())
            Concluir(PeerIP, !PeerIP.trimmed().isEmpty());
    };
    FSessao.OnSocketError = [this](TInterfacePabx &) {
        if (isCapturando())
            Concluir({}, false);
    };
    FSessao.OnSocketDisconnect = FSessao.OnSocketError;
}

void TCapturaMeuIP::Iniciar(const QString &Servidor, int Porta)
{
    FLimite.start();
    FSessao.Conectar(1, Servidor, Porta);
}

void TCapturaMeuIP::Concluir(const QString &MeuIP, bool Sucesso)
{
    // The timer stops before Desconectar so the disconnect handler sees no probe running and does
    // not conclude a second time.
    FLimite.stop();
    FSessao.Desconectar();
    if (Sucesso) {
        if (OnCapturado)
            OnCapturado(MeuIP.trimmed());
    } else if (OnFalha) {
        OnFalha();
    }
}
