/*
 * Builds the XML preview of an imported file in pieces. The constructor points a QXmlStreamWriter
 * at a QBuffer over FDados, so everything written lands in that array. Each Proxima call writes
 * the header on the first call, then data lines until the array reaches a megabyte, then the
 * closing tags after the last line, and hands back and clears what was written. Tamanho runs the
 * same sequence on a fresh object only to add up the piece sizes, so it costs a full pass over the
 * file. FProxima carries the position between calls.
 */
#include "app/ConteudoXMLImportacao.h"

#include "app/FonteArquivoImportacao.h"

namespace {

// The size is checked only between lines, so a piece can pass this by the size of its last row.
constexpr qsizetype TamanhoParte = 1024 * 1024;

// What XML 1.0 cannot carry (control characters other than TAB, LF and CR)
// becomes U+FFFD in the stored preview; the leads keep the file's values.
QString TextoXML(const QString &texto)
{
    // Only code units below 0x20 other than TAB, LF and CR change: a value holding U+0001 is
    // stored with U+FFFD there, while a TAB stays.
    QString r = texto;
    for (QChar &c : r)
        if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            c = QChar(QChar::ReplacementCharacter);
    return r;
}

} // namespace

TConteudoXMLImportacao::TConteudoXMLImportacao(const std::vector<TColunaImportacao> &colunas,
                                               const TFonteArquivoImportacao &fonte,
                                               const QList<int> &linhasInconsistentes)
    : Colunas(colunas), Fonte(fonte), Inconsistentes(linhasInconsistentes.cbegin(), linhasInconsistentes.cend()),
      FSaida(&FDados), FEscritor(&FSaida)
{
    // Opened before any write, since the writer writes only through this buffer.
    FSaida.open(QIODevice::WriteOnly);
}

qint64 TConteudoXMLImportacao::Tamanho(const std::vector<TColunaImportacao> &colunas,
                                       const TFonteArquivoImportacao &fonte, const QList<int> &linhasInconsistentes)
{
    TConteudoXMLImportacao conteudo(colunas, fonte, linhasInconsistentes);
    qint64 tamanho = 0;
    QByteArray parte;
    while (conteudo.Proxima(parte))
        tamanho += parte.size();
    return tamanho;
}

bool TConteudoXMLImportacao::Proxima(QByteArray &parte)
{
    const int ultima = Fonte.getQtdeLinhas();
    // After Fim, FProxima is the last line plus two. With zero lines, the first call writes header
    // and footer and returns true; the second call ends here with false.
    if (FProxima > ultima + 1)
        return false;
    if (FProxima < 0) {
        Inicio();
        FProxima = 1;
    }
    // Blank lines are skipped but still counted, so each row's number stays its line number in the
    // file.
    for (; FProxima <= ultima && FDados.size() < TamanhoParte; ++FProxima)
        if (!Fonte.isEmBranco(FProxima))
            Linha(FProxima, Fonte.getCampos(FProxima));
    if (FProxima > ultima) {
        Fim();
        ++FProxima;
    }
    parte = FDados;
    FDados.clear();
    // Rewinds to offset zero of the emptied array, so the next piece does not start at the old
    // write position.
    FSaida.seek(0);
    return true;
}

void TConteudoXMLImportacao::Inicio()
{
    FEscritor.writeStartDocument();
    FEscritor.writeStartElement(QStringLiteral("DATAPACKET"));
    FEscritor.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    FEscritor.writeStartElement(QStringLiteral("METADATA"));
    FEscritor.writeStartElement(QStringLiteral("FIELDS"));
    auto campo = [&](const QString &nome, const QString &tipo, int largura) {
        FEscritor.writeEmptyElement(QStringLiteral("FIELD"));
        FEscritor.writeAttribute(QStringLiteral("attrname"), TextoXML(nome));
        FEscritor.writeAttribute(QStringLiteral("fieldtype"), tipo);
        if (largura > 0)
            FEscritor.writeAttribute(QStringLiteral("WIDTH"), QString::number(largura));
    };
    // The line number is declared without WIDTH; the layout columns get 255, matching the cut made
    // in Linha.
    campo(QStringLiteral("Linha"), QStringLiteral("i4"), 0);
    for (const TColunaImportacao &c : Colunas)
        campo(c.ColunaDesc, QStringLiteral("string"), 255);
    campo(QStringLiteral("Inconsist"), QStringLiteral("string"), 1);
    FEscritor.writeEndElement(); // FIELDS
    FEscritor.writeEndElement(); // METADATA
    FEscritor.writeStartElement(QStringLiteral("ROWDATA"));
    // The header line is written as row 0, which gets no Linha attribute.
    if (Fonte.isPossuiHeader())
        Linha(0, Fonte.getCabecalho());
}

// Each row names its values by field position: C1 is the first layout column.
void TConteudoXMLImportacao::Linha(int numero, const QStringList &campos)
{
    FEscritor.writeEmptyElement(QStringLiteral("ROW"));
    if (numero > 0)
        FEscritor.writeAttribute(QStringLiteral("Linha"), QString::number(numero));
    for (size_t i = 0; i < Colunas.size(); ++i)
        FEscritor.writeAttribute(QStringLiteral("C") + QString::number(i + 1),
                                 TextoXML(Colunas[i].ValorDe(campos).left(255)));
    if (Inconsistentes.contains(numero))
        FEscritor.writeAttribute(QStringLiteral("Inconsist"), QStringLiteral("S"));
}

void TConteudoXMLImportacao::Fim()
{
    FEscritor.writeEndElement(); // ROWDATA
    FEscritor.writeEndElement(); // DATAPACKET
    FEscritor.writeEndDocument();
}
