#pragma once

#include "MensagemSip.h"

#include <QHostAddress>
#include <QObject>

#include <functional>
#include <vector>

class QUdpSocket;

// Where a datagram came from, or where one goes.
struct TPontoSip
{
    QHostAddress Endereco;
    quint16 Porta = 0;
};

// The simulator's one SIP socket (UDP): it reads each datagram as a SIP
// message and hands it to the handlers in order until one takes it; a
// request nobody takes is answered "501 Not Implemented". Everything the
// simulator sends in SIP leaves from this socket, so a phone sees the
// registrar's address as the source of its calls.
class TTransporteSip : public QObject
{
    Q_OBJECT

public:
    explicit TTransporteSip(QObject *parent = nullptr);

    // Binds to the address; port 0 picks a free one.
    bool Iniciar(const QString &endereco, quint16 porta);
    QString getErro() const { return FErro; }
    QHostAddress getEndereco() const;
    quint16 getPorta() const;
    // "address:port", as it goes in Via and Contact.
    QString getEnderecoPorta() const;

    void Enviar(const TMensagemSip &mensagem, const TPontoSip &destino);
    // Answers a request where it came from.
    void Responder(const TMensagemSip &requisicao, const TPontoSip &origem, int codigo, const QString &frase);

    // True when the handler took the message.
    using TTratador = std::function<bool(const TMensagemSip &mensagem, const TPontoSip &origem)>;
    void AdicionarTratador(TTratador tratador) { FTratadores.push_back(std::move(tratador)); }

private:
    void Ler();

    QUdpSocket *FSocket = nullptr;
    QString FErro;
    std::vector<TTratador> FTratadores;
};
