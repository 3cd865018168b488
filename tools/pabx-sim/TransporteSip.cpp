/*
 * Receives and sends SIP over one UDP socket. Iniciar must succeed before anything is sent or
 * read; reads then run from the socket's readyRead signal. Each datagram is parsed and offered to
 * the handlers in the order they were added.
 */
#include "TransporteSip.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

TTransporteSip::TTransporteSip(QObject *parent) : QObject(parent), FSocket(new QUdpSocket(this))
{
    connect(FSocket, &QUdpSocket::readyRead, this, &TTransporteSip::Ler);
}

bool TTransporteSip::Iniciar(const QString &endereco, quint16 porta)
{
    // A null QHostAddress means the text did not parse as an IP address, so binding is not
    // attempted.
    const QHostAddress local(endereco);
    if (local.isNull()) {
        FErro = QStringLiteral("endereço SIP inválido: %1").arg(endereco);
        return false;
    }
    if (!FSocket->bind(local, porta)) {
        FErro = FSocket->errorString();
        return false;
    }
    return true;
}

QHostAddress TTransporteSip::getEndereco() const
{
    return FSocket->localAddress();
}

quint16 TTransporteSip::getPorta() const
{
    return FSocket->localPort();
}

QString TTransporteSip::getEnderecoPorta() const
{
    return QStringLiteral("%1:%2").arg(getEndereco().toString()).arg(getPorta());
}

void TTransporteSip::Enviar(const TMensagemSip &mensagem, const TPontoSip &destino)
{
    FSocket->writeDatagram(mensagem.getBytes(), destino.Endereco, destino.Porta);
}

void TTransporteSip::Responder(const TMensagemSip &requisicao, const TPontoSip &origem, int codigo,
                               const QString &frase)
{
    Enviar(TMensagemSip::Resposta(requisicao, codigo, frase), origem);
}

void TTransporteSip::Ler()
{
    // One readyRead can stand for several queued datagrams, so all of them are drained in this one
    // call.
    while (FSocket->hasPendingDatagrams()) {
        const QNetworkDatagram datagrama = FSocket->receiveDatagram();
        // A datagram that does not parse as a SIP message is dropped without any reply.
        const auto mensagem = TMensagemSip::Ler(datagrama.data());
        if (!mensagem)
            continue;
        const TPontoSip origem{datagrama.senderAddress(), quint16(datagrama.senderPort())};
        bool tratada = false;
        // The first handler that returns true stops the search, so handlers added earlier take
        // precedence.
        for (const TTratador &tratador : FTratadores)
            if ((tratada = tratador(*mensagem, origem)))
                break;
        // ACK never gets a response in SIP, so an untaken ACK is ignored rather than answered 501.
        if (!tratada && mensagem->isRequisicao() && mensagem->getMetodo() != QLatin1String("ACK"))
            Responder(*mensagem, origem, 501, QStringLiteral("Not Implemented"));
    }
}
