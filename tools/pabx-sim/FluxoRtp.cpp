/*
 * Sends recorded A-law speech to a phone as RTP. The constructor seeds the stream identifiers and
 * ties a precise timer to Pulsar. Abrir binds the UDP socket, and Iniciar sends the first packet
 * and starts the timer. Pulsar then sends the packets due by the elapsed clock. Incoming datagrams
 * are read and dropped.
 */
#include "FluxoRtp.h"

#include <QNetworkDatagram>
#include <QRandomGenerator>
#include <QTimer>
#include <QUdpSocket>
#include <QtEndian>

namespace {
// Packets sent at once at most when the timer came late; older ones are skipped.
constexpr qint64 AtrasoMaximoPacotes = 5;
} // namespace

TFluxoRtp::TFluxoRtp(QByteArray pcma, QObject *parent)
    : QObject(parent), FPcma(std::move(pcma)), FSocket(new QUdpSocket(this)), FTimer(new QTimer(this))
{
    FTimer->setTimerType(Qt::PreciseTimer);
    FTimer->setInterval(MsPorPacote);
    connect(FTimer, &QTimer::timeout, this, &TFluxoRtp::Pulsar);
    connect(FSocket, &QUdpSocket::readyRead, this, [this] {
        // Each pending datagram is read with a maximum size of 0 and thrown away, so nothing piles
        // up on the socket.
        while (FSocket->hasPendingDatagrams())
            FSocket->receiveDatagram(0);
    });
    auto *gerador = QRandomGenerator::global();
    // Random starting values for the identifier, the sequence and the timestamp.
    FSsrc = gerador->generate();
    FSequencia = quint16(gerador->bounded(0x10000));
    FTimestamp = gerador->generate();
}

bool TFluxoRtp::Abrir(const QHostAddress &endereco)
{
    return FSocket->bind(endereco, 0);
}

quint16 TFluxoRtp::getPortaLocal() const
{
    return FSocket->localPort();
}

void TFluxoRtp::Iniciar(const TPontoSip &destino)
{
    FDestino = destino;
    // The destination is stored even when nothing starts. No audio, no port, or a stream already
    // running leaves the timer as it is.
    if (FPcma.isEmpty() || destino.Porta == 0 || FTimer->isActive())
        return;
    FEnviados = 0;
    FRelogio.start();
    EnviarPacote();
    FTimer->start();
}

void TFluxoRtp::Parar()
{
    FTimer->stop();
}

bool TFluxoRtp::isAtivo() const
{
    return FTimer->isActive();
}

// Sends every packet due by the clock since the stream started.
void TFluxoRtp::Pulsar()
{
    // The packet sent at start counts as due: after 65 ms, 65/20 + 1 = 4 packets are due.
    const qint64 devidos = FRelogio.elapsed() / MsPorPacote + 1;
    // When more than five packets behind, the extra ones are skipped. For example, with 12 due and
    // 3 sent, 4 are skipped, so the sequence moves by 4 and the timestamp by 640, and 5 are sent
    // now.
    if (devidos - FEnviados > AtrasoMaximoPacotes) {
        const qint64 pulados = devidos - FEnviados - AtrasoMaximoPacotes;
        FEnviados += pulados;
        FSequencia = quint16(FSequencia + pulados);
        FTimestamp += quint32(pulados * BytesPorPacote);
    }
    while (FEnviados < devidos)
        EnviarPacote();
}

void TFluxoRtp::EnviarPacote()
{
    QByteArray pacote(12, '\0');
    pacote[0] = char(0x80);
    // The marker bit is set only on the first packet after each Iniciar, which resets the count to
    // 0.
    pacote[1] = char(TipoPcma | (FEnviados == 0 ? 0x80 : 0));
    qToBigEndian<quint16>(FSequencia++, pacote.data() + 2);
    qToBigEndian<quint32>(FTimestamp, pacote.data() + 4);
    qToBigEndian<quint32>(FSsrc, pacote.data() + 8);
    FTimestamp += BytesPorPacote;
    for (int i = 0; i < BytesPorPacote; ++i) {
        // The position wraps at the end of the speech, so it plays in a loop. The audio is never
        // empty here, because Iniciar refuses empty audio.
        pacote.append(FPcma.at(FPosicao));
        FPosicao = (FPosicao + 1) % FPcma.size();
    }
    FSocket->writeDatagram(pacote, FDestino.Endereco, FDestino.Porta);
    ++FEnviados;
}
