#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// One SIP message (request or response) as it travels in a UDP datagram:
// the start line, the header fields in order and the body. Header names are
// matched without case and in their compact forms ("i" is Call-ID, ...).
class TMensagemSip
{
public:
    // The message in a datagram, or none when it is not SIP.
    static std::optional<TMensagemSip> Ler(const QByteArray &datagrama);
    static TMensagemSip Requisicao(const QString &metodo, const QString &uri);
    // The answer to a request: its Via, From, To, Call-ID and CSeq, and a tag
    // of our own on To when the request had none.
    static TMensagemSip Resposta(const TMensagemSip &requisicao, int codigo, const QString &frase);

    bool isRequisicao() const { return FCodigo == 0; }
    QString getMetodo() const { return FMetodo; }
    QString getUri() const { return FUri; }
    int getCodigo() const { return FCodigo; }
    QString getFrase() const { return FFrase; }
    // CSeq's number and method.
    int getNumeroCSeq() const;
    QString getMetodoCSeq() const;

    // The first field of that name (empty when there is none).
    QString getCabecalho(const QString &nome) const;
    // Every value of that name, comma-separated lists split into their items.
    QStringList getValores(const QString &nome) const;
    void addCabecalho(const QString &nome, const QString &valor);
    // Replaces every field of that name by this one.
    void setCabecalho(const QString &nome, const QString &valor);

    QByteArray getCorpo() const { return FCorpo; }
    void setCorpo(const QByteArray &corpo, const QString &tipo);

    // The message on the wire, with its Content-Length.
    QByteArray getBytes() const;

private:
    QString FMetodo;
    QString FUri;
    int FCodigo = 0;
    QString FFrase;
    QList<QPair<QString, QString>> FCabecalhos;
    QByteArray FCorpo;
};

// ---- pieces of header values
// A parameter after ";" of a header value ("tag", "expires", "branch"), outside <...>.
QString ParametroSip(const QString &valor, const QString &nome);
// The URI of a name-addr ("Ana" <sip:1003@host>;tag=1) or addr-spec (sip:1003@host;tag=1).
QString UriSip(const QString &valor);
// The user part of a SIP URI ("1003" in sip:1003@host:5060).
QString UsuarioUriSip(const QString &uri);
// The host and port of a SIP URI (the port given, or 5060).
struct THostPortaSip
{
    QString Host;
    quint16 Porta = 5060;
};
THostPortaSip HostPortaUriSip(const QString &uri);
// One item of an authentication header (Digest a="1", b=2).
QString ParametroDigest(const QString &valor, const QString &nome);
// A fresh random token for tags, branches and Call-IDs.
QString NovoIdentificadorSip();
