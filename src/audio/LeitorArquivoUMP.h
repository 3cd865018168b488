#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Reads a recording file record by record. The file has no header: each
// record is one length byte N (0 to 255) followed by N bytes of RTP packet.
// One file is open at a time; it is closed at the end or on destruction.
class TLeitorArquivoUMP
{
public:
    // Closes any open file and opens `Arquivo`; false when it cannot be opened.
    bool CarregarArquivo(const QString &Arquivo);

    // The next record's packet bytes. At the end of the file: sets the end
    // flag, closes the file and returns an empty array. A record cut short by
    // the end of the file comes back padded with zeros and marks the file as
    // truncated; the next call reports the end.
    QByteArray getProximoPacoteRTP2();

    bool getEOF() const { return FEOF; }
    // The last record read was shorter than its length byte said.
    bool isTruncado() const { return FTruncado; }
    qint64 getQtdePacotes() const { return FQtdePacotes; }
    QString getArquivo() const { return FArquivo; }
    bool getArquivoCarregado() const { return FArquivoUMP.isOpen(); }

private:
    void Fechar();

    QFile FArquivoUMP;
    QString FArquivo;
    bool FEOF = false;
    bool FTruncado = false;
    qint64 FQtdePacotes = 0;
};
