#pragma once

#include "TransporteSip.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>

class QTimer;
class QUdpSocket;

// The audio of one call towards the phone: RTP packets of PCMA (payload
// type 8), 20 ms of audio (160 bytes) each, paced by the clock, taken from
// the recorded speech and starting over at its end while the call lasts.
// What the phone sends back is read and dropped.
class TFluxoRtp : public QObject
{
    Q_OBJECT

public:
    explicit TFluxoRtp(QByteArray pcma, QObject *parent = nullptr);

    // Binds the media port (a free one) on that address: false when it cannot.
    bool Abrir(const QHostAddress &endereco);
    quint16 getPortaLocal() const;

    void Iniciar(const TPontoSip &destino);
    void Parar();
    bool isAtivo() const;
    qint64 getPacotesEnviados() const { return FEnviados; }

    static constexpr int BytesPorPacote = 160;
    static constexpr int MsPorPacote = 20;
    static constexpr int TipoPcma = 8;

private:
    void Pulsar();
    void EnviarPacote();

    QByteArray FPcma;
    QUdpSocket *FSocket = nullptr;
    QTimer *FTimer = nullptr;
    QElapsedTimer FRelogio;
    TPontoSip FDestino;
    qint64 FEnviados = 0;
    qsizetype FPosicao = 0;
    quint16 FSequencia = 0;
    quint32 FTimestamp = 0;
    quint32 FSsrc = 0;
};
