#pragma once

#include "data/import/LinhaImportacao.h"

#include <QBuffer>
#include <QByteArray>
#include <QSet>
#include <QXmlStreamWriter>

#include <vector>

class TFonteArquivoImportacao;

// The preview of an imported file as it is stored with the file: an XML
// data packet with one row per data line (its number, its values by layout
// column, and "Inconsist" = "S" on a line with an entry in the
// inconsistency list). It is made in pieces of about a megabyte, so a large
// file is never held whole as XML.
class TConteudoXMLImportacao
{
public:
    TConteudoXMLImportacao(const std::vector<TColunaImportacao> &colunas, const TFonteArquivoImportacao &fonte,
                           const QList<int> &linhasInconsistentes);

    // The next piece in `parte`; false when the packet is complete.
    bool Proxima(QByteArray &parte);
    // The size of the whole packet, made once and thrown away.
    static qint64 Tamanho(const std::vector<TColunaImportacao> &colunas, const TFonteArquivoImportacao &fonte,
                          const QList<int> &linhasInconsistentes);

private:
    void Inicio();
    void Linha(int numero, const QStringList &campos);
    void Fim();

    const std::vector<TColunaImportacao> &Colunas;
    const TFonteArquivoImportacao &Fonte;
    QSet<int> Inconsistentes;
    QByteArray FDados;
    QBuffer FSaida;
    QXmlStreamWriter FEscritor;
    int FProxima = -1; // -1: not started; past the last line: complete
};
