/*
 * Reads length-prefixed records one at a time from the open file, tracking the end, truncation and
 * how many records were returned.
 */
#include "audio/LeitorArquivoUMP.h"

bool TLeitorArquivoUMP::CarregarArquivo(const QString &Arquivo)
{
    // Resets the end and truncation state, so one reader can be reused for another file.
    Fechar();
    FEOF = false;
    FTruncado = false;
    FQtdePacotes = 0;
    FArquivo = Arquivo;
    FArquivoUMP.setFileName(Arquivo);
    return FArquivoUMP.open(QIODevice::ReadOnly);
}

QByteArray TLeitorArquivoUMP::getProximoPacoteRTP2()
{
    char tamanho = 0;
    if (FTruncado || !FArquivoUMP.isOpen() || !FArquivoUMP.getChar(&tamanho)) {
        FEOF = true;
        Fechar();
        return {};
    }
    // The length byte is read as unsigned, giving 0 to 255 bytes. A zero length gives an empty
    // array that is not the end, so callers must check getEOF.
    QByteArray pacote(static_cast<uchar>(tamanho), '\0');
    // A short read, including a failed read that returns -1, marks the record truncated.
    const qint64 lidos = FArquivoUMP.read(pacote.data(), pacote.size());
    if (lidos < pacote.size()) {
        // The zeros of the missing bytes stay in place.
        FTruncado = true;
    }
    ++FQtdePacotes;
    return pacote;
}

void TLeitorArquivoUMP::Fechar()
{
    if (FArquivoUMP.isOpen())
        FArquivoUMP.close();
}
