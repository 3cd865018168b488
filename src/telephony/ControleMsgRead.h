#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One complete message taken from the byte stream.
struct TLinhaRecebida
{
    QString Comando;
    QString XML;

    bool operator==(const TLinhaRecebida &outra) const = default;
};

// Cuts the PABX's byte stream into messages. Lines end with CR LF, wherever
// the blocks happen to split them. A line that starts with "XMLData:" is not
// a message by itself: the next line is its XML text, and the message is the
// first line without that prefix. A line longer than `TamanhoMaximoLinha` is
// dropped with a log entry (with its XML line, or the message it belongs to),
// so the buffer never holds more than that.
class TControleMsgRead
{
public:
    static constexpr qsizetype TamanhoMaximoLinha = 64 * 1024;

    // Takes one block of received bytes and returns the messages it completed,
    // in order, converted from Windows-1252.
    QList<TLinhaRecebida> Ler(const QByteArray &bloco);

    bool isAguardandoXML() const { return FAguardandoXML; }
    // Bytes of an unfinished line kept for the next block.
    qsizetype getPendente() const { return FPendente.size(); }

    // Forgets any partial line (a new connection starts clean).
    void Limpar();

private:
    void TratarLinha(const QByteArray &linha, QList<TLinhaRecebida> &saida);
    void Descartar(qsizetype tamanho);

    QByteArray FPendente;
    QByteArray FComando;
    bool FAguardandoXML = false;
    // The start of an over-long line was dropped; the rest up to its CR LF goes too.
    bool FDescartando = false;
};
