/*
 * Reads the first worksheet of an .xlsx workbook held in memory and hands each row with content to
 * a callback as display texts. TLeitor works in a fixed order. The package relationships locate
 * the workbook part, and the workbook gives the first sheet's relationship id and the 1904 flag.
 * Styles and shared strings are then loaded before the sheet is streamed, since cell texts depend
 * on both. A bad zip, a missing part or an XML error raises std::runtime_error with a Portuguese
 * message.
 */
#include "foundation/PlanilhaXlsx.h"

#include <quazip.h>
#include <quazipfile.h>

#include <QBuffer>
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

const QString MsgNaoEhPasta = QStringLiteral("o arquivo não é uma pasta de trabalho do Excel (.xlsx) válida.");

// Every failure becomes std::runtime_error, with the message converted to UTF-8 by toStdString.
[[noreturn]] void Falhar(const QString &motivo)
{
    throw std::runtime_error(motivo.toStdString());
}

// The value of the attribute whose local name is `nome`, whatever its prefix.
QString Atributo(const QXmlStreamReader &xml, QStringView nome)
{
    // Matches the local name only, so the prefixed "r:id" on a sheet element is found as "id". The
    // first match wins.
    for (const QXmlStreamAttribute &a : xml.attributes()) {
        if (a.name() == nome)
            return a.value().toString();
    }
    return {};
}

// The parts of the zip package that makes a workbook.
class TPacote
{
public:
    // Zip is built on Buffer, which is declared first and so constructed first; the member order
    // must stay. The data is set before open because QuaZip reads the buffer when it opens.
    explicit TPacote(const QByteArray &conteudo) : Zip(&Buffer)
    {
        Buffer.setData(conteudo);
        if (!Zip.open(QuaZip::mdUnzip))
            Falhar(MsgNaoEhPasta);
    }

    // Besides testing, this makes the part the zip's current file, which Abrir relies on. Names
    // are compared case-insensitively.
    bool Existe(const QString &parte) { return Zip.setCurrentFile(parte, QuaZip::csInsensitive); }

    // The part opened for reading, or a failure naming it.
    std::unique_ptr<QuaZipFile> Abrir(const QString &parte)
    {
        if (!Existe(parte))
            Falhar(QStringLiteral("a parte \"%1\" da pasta de trabalho não foi encontrada.").arg(parte));
        // QuaZipFile opens whichever file Existe made current. Parts are read one after another,
        // and each reader is released at the end of its function before the next Abrir.
        auto arquivo = std::make_unique<QuaZipFile>(&Zip);
        if (!arquivo->open(QIODevice::ReadOnly))
            Falhar(QStringLiteral("a parte \"%1\" da pasta de trabalho está danificada.").arg(parte));
        return arquivo;
    }

private:
    QBuffer Buffer;
    QuaZip Zip;
};

void VerificarXml(const QXmlStreamReader &xml, const QString &parte)
{
    // Called after the loop because atEnd is also true after an error, so an error and a normal
    // end look alike until checked here.
    if (xml.hasError())
        Falhar(QStringLiteral("a parte \"%1\" da pasta de trabalho está danificada (%2).").arg(parte, xml.errorString()));
}

struct TRelacao
{
    QString Tipo;
    QString Destino; // path inside the package
};

// The relationships of a part ("xl/workbook.xml" -> "xl/_rels/workbook.xml.rels"),
// with targets resolved against the part's folder.
QHash<QString, TRelacao> LerRelacoes(TPacote &pacote, const QString &parte)
{
    const int barra = parte.lastIndexOf(u'/');
    const QString pasta = barra < 0 ? QString() : parte.left(barra + 1);
    // For "xl/workbook.xml", barra is 2 and the rels file is "xl/_rels/workbook.xml.rels". For the
    // empty part (the package), barra is -1 and it is "_rels/.rels".
    const QString arquivoRels = pasta + QStringLiteral("_rels/") + parte.mid(barra + 1) + QStringLiteral(".rels");
    QHash<QString, TRelacao> relacoes;
    // A part without relationships yields an empty table, not a failure.
    if (!pacote.Existe(arquivoRels))
        return relacoes;
    auto dispositivo = pacote.Abrir(arquivoRels);
    QXmlStreamReader xml(dispositivo.get());
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Relationship") {
            const QString destino = Atributo(xml, u"Target");
            // An absolute target drops its leading slash; a relative one joins the part's folder.
            // cleanPath folds "..", so "worksheets/sheet1.xml" from "xl/workbook.xml" becomes
            // "xl/worksheets/sheet1.xml".
            const QString caminho = destino.startsWith(u'/') ? destino.mid(1) : pasta + destino;
            // A duplicate id keeps the last relationship read.
            relacoes.insert(Atributo(xml, u"Id"), {Atributo(xml, u"Type"), QDir::cleanPath(caminho)});
        }
    }
    VerificarXml(xml, arquivoRels);
    return relacoes;
}

QString DestinoDoTipo(const QHash<QString, TRelacao> &relacoes, QStringView finalTipo)
{
    for (const TRelacao &r : relacoes) {
        // Matches on the tail of the type URI. With several relationships of one type, which one
        // wins follows QHash's iteration order.
        if (r.Tipo.endsWith(finalTipo))
            return r.Destino;
    }
    return {};
}

// The text of a shared or inline string (<si>, <is>): its runs, without the
// phonetic hints.
QString LerTextoRico(QXmlStreamReader &xml)
{
    // Entered on the opening si or is element. The loop stops at its matching end tag and leaves
    // the reader there. fonetica counts nesting into rPh so that the t elements of phonetic runs
    // are skipped.
    const QString fim = xml.name().toString();
    QString texto;
    int fonetica = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == u"rPh")
                ++fonetica;
            else if (xml.name() == u"t" && fonetica == 0)
                texto += xml.readElementText();
        } else if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == u"rPh")
                --fonetica;
            else if (xml.name() == fim)
                break;
        }
    }
    return TPlanilhaXlsx::DecodificarEscapes(texto);
}

class TLeitor
{
public:
    explicit TLeitor(const QByteArray &conteudo) : Pacote(conteudo) {}

    void Ler(const TPlanilhaXlsx::TReceberLinha &receber)
    {
        // The root relationships name the main document. Without one, the usual path is assumed.
        QString pasta = DestinoDoTipo(LerRelacoes(Pacote, QString()), u"/officeDocument");
        if (pasta.isEmpty())
            pasta = QStringLiteral("xl/workbook.xml");
        const QHash<QString, TRelacao> relacoes = LerRelacoes(Pacote, pasta);
        const QString idPlanilha = LerPastaDeTrabalho(pasta);
        // value() of a missing id gives an empty TRelacao, so a workbook without sheets, or with
        // an unknown id, fails here.
        const QString planilha = relacoes.value(idPlanilha).Destino;
        if (planilha.isEmpty())
            Falhar(QStringLiteral("a pasta de trabalho não tem planilhas."));
        // Styles and shared strings must be loaded before LerPlanilha, which looks them up. Both
        // are optional, and an absent part leaves its table empty.
        const QString estilos = DestinoDoTipo(relacoes, u"/styles");
        if (!estilos.isEmpty() && Pacote.Existe(estilos))
            LerEstilos(estilos);
        const QString textos = DestinoDoTipo(relacoes, u"/sharedStrings");
        if (!textos.isEmpty() && Pacote.Existe(textos))
            LerTextosCompartilhados(textos);
        LerPlanilha(planilha, receber);
    }

private:
    // The relationship id of the first sheet, and the date system.
    QString LerPastaDeTrabalho(const QString &parte)
    {
        auto dispositivo = Pacote.Abrir(parte);
        QXmlStreamReader xml(dispositivo.get());
        QString primeira;
        // Reading stops at the first sheet element, so workbookPr is honoured only when it
        // precedes the sheets.
        while (!xml.atEnd() && primeira.isEmpty()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"workbookPr") {
                const QString d = Atributo(xml, u"date1904");
                // Only "1" and "true" select the 1904 system. Any other value, or no attribute,
                // keeps the 1900 system.
                Data1904 = d == u"1" || d.compare(u"true", Qt::CaseInsensitive) == 0;
            } else if (xml.name() == u"sheet") {
                primeira = Atributo(xml, u"id");
            }
        }
        VerificarXml(xml, parte);
        return primeira;
    }

    void LerEstilos(const QString &parte)
    {
        auto dispositivo = Pacote.Abrir(parte);
        QXmlStreamReader xml(dispositivo.get());
        QHash<int, TPlanilhaXlsx::TExibicaoData> formatos;
        bool emCellXfs = false;
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                // Custom formats precede cellXfs in the styles part, so the map is complete by the
                // time the xf entries are read.
                if (xml.name() == u"numFmt")
                    formatos.insert(Atributo(xml, u"numFmtId").toInt(),
                                    TPlanilhaXlsx::ExibicaoDoFormato(Atributo(xml, u"formatCode")));
                else if (xml.name() == u"cellXfs")
                    emCellXfs = true;
                else if (emCellXfs && xml.name() == u"xf") {
                    const int id = Atributo(xml, u"numFmtId").toInt();
                    // The vector position is the xf index that a cell's "s" attribute names. A
                    // custom id takes precedence over the built-in meaning of that id.
                    ExibicaoEstilo.push_back(formatos.contains(id) ? formatos.value(id)
                                                                   : TPlanilhaXlsx::ExibicaoDoFormatoInterno(id));
                }
            } else if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs") {
                emCellXfs = false;
            }
        }
        VerificarXml(xml, parte);
    }

    void LerTextosCompartilhados(const QString &parte)
    {
        auto dispositivo = Pacote.Abrir(parte);
        QXmlStreamReader xml(dispositivo.get());
        while (!xml.atEnd()) {
            // Appended in document order, so the vector index is the shared-string index that "s"
            // cells hold.
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
                Compartilhados.push_back(LerTextoRico(xml));
        }
        VerificarXml(xml, parte);
    }

    void LerPlanilha(const QString &parte, const TPlanilhaXlsx::TReceberLinha &receber)
    {
        auto dispositivo = Pacote.Abrir(parte);
        QXmlStreamReader xml(dispositivo.get());
        int numeroLinha = 0;
        QStringList celulas;
        int coluna = -1;
        QString tipo;
        int estilo = 0;
        QString valor;
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                if (xml.name() == u"row") {
                    const int r = Atributo(xml, u"r").toInt();
                    // A missing or non-positive r continues one past the previous row.
                    numeroLinha = r > 0 ? r : numeroLinha + 1;
                    celulas.clear();
                    coluna = -1;
                } else if (xml.name() == u"c") {
                    const int c = TPlanilhaXlsx::ColunaDaReferencia(Atributo(xml, u"r"));
                    // A cell without a usable reference takes the next column. A cell at B
                    // followed by one without r lands at indexes 1 and 2.
                    coluna = c >= 0 ? c : coluna + 1;
                    // Bounds the padding below. A reference such as "ZZZZ" (index 475253) would
                    // otherwise grow the row's list to that size.
                    if (coluna >= MaxColunas)
                        Falhar(QStringLiteral("a planilha tem uma referência de célula inválida."));
                    tipo = Atributo(xml, u"t");
                    estilo = Atributo(xml, u"s").toInt();
                    // Per-cell state is reset at each c element, so a cell without v yields an
                    // empty text instead of the previous value.
                    valor.clear();
                } else if (xml.name() == u"v") {
                    // readElementText leaves the reader on the v end tag, which none of the
                    // end-tag branches handles.
                    valor = xml.readElementText();
                } else if (xml.name() == u"is") {
                    valor = LerTextoRico(xml);
                }
            } else if (token == QXmlStreamReader::EndElement) {
                if (xml.name() == u"c") {
                    const QString texto = TextoCelula(tipo, estilo, valor);
                    // Empty texts are not stored. The list is padded with empty strings up to the
                    // column, so a row with only A and C gives "a", "", "c".
                    if (!texto.isEmpty()) {
                        while (celulas.size() <= coluna)
                            celulas.append(QString());
                        celulas[coluna] = texto;
                    }
                } else if (xml.name() == u"row" && !celulas.isEmpty()) {
                    receber(numeroLinha, celulas);
                }
            }
        }
        VerificarXml(xml, parte);
    }

    QString TextoCelula(const QString &tipo, int estilo, const QString &valor) const
    {
        if (tipo == u"s") {
            bool ok = false;
            const qsizetype i = valor.toLongLong(&ok);
            // An invalid or out-of-range index gives an empty text rather than a failure.
            return ok && i >= 0 && i < qsizetype(Compartilhados.size()) ? Compartilhados[size_t(i)] : QString();
        }
        if (tipo == u"b")
            return valor.isEmpty() ? QString()
                                   : (valor == u"1" || valor == u"true" ? QStringLiteral("VERDADEIRO")
                                                                        : QStringLiteral("FALSO"));
        if (tipo == u"d")
            return TextoData(estilo, valor);
        if (!tipo.isEmpty() && tipo != u"n")
            return valor; // inlineStr, str (text of a formula), e (error)
        if (valor.isEmpty())
            return valor;
        bool ok = false;
        const double numero = valor.toDouble(&ok);
        // Text that does not parse as a number is passed through unchanged.
        if (!ok)
            return valor;
        const TPlanilhaXlsx::TExibicaoData exibicao = Exibicao(estilo);
        if (exibicao == TPlanilhaXlsx::TExibicaoData::Nenhuma)
            return TPlanilhaXlsx::FormatarNumeroGeral(numero);
        // A date style turns the serial into a date. With a Hora style, serial 0.75 gives "18:00".
        return TPlanilhaXlsx::FormatarDataHora(TPlanilhaXlsx::DataHoraDoSerial(numero, Data1904), exibicao);
    }

    // A cell holding an ISO 8601 date.
    QString TextoData(int estilo, const QString &valor) const
    {
        // First tries a full date-time with optional milliseconds, then a date alone at midnight.
        // Unparseable text is returned as written.
        QDateTime dataHora = QDateTime::fromString(valor, Qt::ISODateWithMs);
        if (!dataHora.isValid())
            dataHora = QDateTime(QDate::fromString(valor, Qt::ISODate), QTime(0, 0));
        if (!dataHora.isValid())
            return valor;
        TPlanilhaXlsx::TExibicaoData exibicao = Exibicao(estilo);
        if (exibicao == TPlanilhaXlsx::TExibicaoData::Nenhuma)
            exibicao = dataHora.time() == QTime(0, 0) ? TPlanilhaXlsx::TExibicaoData::Data
                                                      : TPlanilhaXlsx::TExibicaoData::DataHoraSegundos;
        return TPlanilhaXlsx::FormatarDataHora(dataHora, exibicao);
    }

    TPlanilhaXlsx::TExibicaoData Exibicao(int estilo) const
    {
        // An index beyond the styles read, including every index when no styles part exists, means
        // Nenhuma.
        return estilo >= 0 && estilo < int(ExibicaoEstilo.size()) ? ExibicaoEstilo[size_t(estilo)]
                                                                  : TPlanilhaXlsx::TExibicaoData::Nenhuma;
    }

    static constexpr int MaxColunas = 16384; // XFD

    TPacote Pacote;
    bool Data1904 = false;
    std::vector<TPlanilhaXlsx::TExibicaoData> ExibicaoEstilo;
    std::vector<QString> Compartilhados;
};

} // namespace

void TPlanilhaXlsx::LerPrimeiraPlanilha(const QByteArray &Conteudo, const TReceberLinha &ReceberLinha)
{
    TLeitor leitor(Conteudo);
    leitor.Ler(ReceberLinha);
}

TPlanilhaXlsx::TExibicaoData TPlanilhaXlsx::ExibicaoDoFormato(const QString &Codigo)
{
    if (Codigo.compare(u"General", Qt::CaseInsensitive) == 0)
        return TExibicaoData::Nenhuma;
    // The letters that matter, from the first section only, without quoted
    // texts, escaped characters, colours and locales.
    QString letras;
    for (qsizetype i = 0; i < Codigo.size(); ++i) {
        const QChar c = Codigo.at(i);
        if (c == u';')
            break;
        if (c == u'"') {
            const qsizetype fim = Codigo.indexOf(u'"', i + 1);
            // An unclosed quote ends the scan.
            i = fim < 0 ? Codigo.size() : fim;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            // Skips the following character: a backslash escapes it, and "_" and "*" are followed
            // by a padding or fill character.
            ++i;
        } else if (c == u'[') {
            const qsizetype fim = Codigo.indexOf(u']', i + 1);
            const QString dentro = Codigo.mid(i + 1, fim < 0 ? -1 : fim - i - 1).toLower();
            // Elapsed time ([h], [mm], [ss]) counts; colours and locales do not.
            if (!dentro.isEmpty() && (dentro.at(0) == u'h' || dentro.at(0) == u'm' || dentro.at(0) == u's'))
                letras += dentro;
            i = fim < 0 ? Codigo.size() : fim;
        } else {
            letras += c.toLower();
        }
    }
    // "dd/mm/yyyy;@" reduces to "dd/mm/yyyy" and gives Data. "[Red]0.00" keeps "0.00" and gives
    // Nenhuma. "[h]:mm:ss" gives "h:mm:ss" and so HoraSegundos.
    const bool data = letras.contains(u'd') || letras.contains(u'y');
    const bool hora = letras.contains(u'h');
    const bool segundos = letras.contains(u's');
    if (data)
        return segundos ? TExibicaoData::DataHoraSegundos : hora ? TExibicaoData::DataHora : TExibicaoData::Data;
    if (hora || segundos)
        return segundos ? TExibicaoData::HoraSegundos : TExibicaoData::Hora;
    // An "m" with no day, year, hour or second is read as months, so a format of "mmm" is shown as
    // a full date.
    return letras.contains(u'm') ? TExibicaoData::Data : TExibicaoData::Nenhuma; // months alone
}

TPlanilhaXlsx::TExibicaoData TPlanilhaXlsx::ExibicaoDoFormatoInterno(int idFormato)
{
    // Only ids that the styles part did not define reach here. Any id outside these lists, such as
    // 0, gives Nenhuma.
    if ((idFormato >= 14 && idFormato <= 17) || (idFormato >= 27 && idFormato <= 36) ||
        (idFormato >= 50 && idFormato <= 58))
        return TExibicaoData::Data;
    switch (idFormato) {
    case 18:
    case 20:
        return TExibicaoData::Hora;
    case 19:
    case 21:
    case 45:
    case 46:
    case 47:
        return TExibicaoData::HoraSegundos;
    case 22:
        return TExibicaoData::DataHora;
    default:
        return TExibicaoData::Nenhuma;
    }
}

QString TPlanilhaXlsx::FormatarNumeroGeral(double Valor)
{
    // This test also catches -0.0, which would otherwise print as "-0".
    if (Valor == 0)
        return QStringLiteral("0");
    // Fifteen significant digits, as the workbook's program keeps and shows them;
    // the exponent form only from 1E+15 on and below 1E-04.
    return QString::number(Valor, 'g', 15).toUpper();
}

QDateTime TPlanilhaXlsx::DataHoraDoSerial(double Serial, bool Data1904)
{
    // The serial is rounded to whole seconds first, so 0.99999999 of a day becomes the next
    // midnight instead of 23:59:59.
    const qint64 segundos = qRound64(Serial * 86400.0);
    qint64 dias = segundos / 86400;
    qint64 resto = segundos % 86400;
    // Integer division truncates toward zero, so a negative remainder is moved into 0 to 86399 and
    // a day is borrowed. Serial -0.25 gives day -1 at 18:00.
    if (resto < 0) {
        resto += 86400;
        --dias;
    }
    // The 1900 system counts a 29 February 1900 that never was: serials before
    // it start one day later.
    const QDate epoca = Data1904 ? QDate(1904, 1, 1) : Serial < 60 ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
    // Built in UTC so that no time-zone or daylight-saving shift alters the clock time. resto is
    // below 86400, so int() cannot overflow.
    return QDateTime(epoca.addDays(dias), QTime(0, 0).addSecs(int(resto)), Qt::UTC);
}

QString TPlanilhaXlsx::FormatarDataHora(const QDateTime &DataHora, TExibicaoData Exibicao)
{
    switch (Exibicao) {
    case TExibicaoData::Data:
        return DataHora.toString(QStringLiteral("dd/MM/yyyy"));
    case TExibicaoData::DataHora:
        return DataHora.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    case TExibicaoData::DataHoraSegundos:
        return DataHora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case TExibicaoData::Hora:
        return DataHora.toString(QStringLiteral("hh:mm"));
    case TExibicaoData::HoraSegundos:
        return DataHora.toString(QStringLiteral("hh:mm:ss"));
    case TExibicaoData::Nenhuma:
        break;
    }
    // Nenhuma yields an empty text.
    return {};
}

QString TPlanilhaXlsx::DecodificarEscapes(const QString &Texto)
{
    // Text without "_x" is returned as is, skipping the regular expression.
    if (!Texto.contains(QStringLiteral("_x")))
        return Texto;
    // Static, so the pattern is compiled once.
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString resultado;
    qsizetype inicio = 0;
    for (QRegularExpressionMatchIterator it = escape.globalMatch(Texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        resultado += QStringView(Texto).mid(inicio, m.capturedStart() - inicio);
        const ushort codigo = m.captured(1).toUShort(nullptr, 16);
        // "_x0000_" is dropped instead of inserting a NUL. "A_x000D_B" becomes A, a carriage
        // return, then B.
        if (codigo != 0)
            resultado += QChar(codigo);
        inicio = m.capturedEnd();
    }
    // The text after the last escape is kept.
    resultado += QStringView(Texto).mid(inicio);
    return resultado;
}

int TPlanilhaXlsx::ColunaDaReferencia(QStringView Referencia)
{
    int coluna = 0;
    qsizetype i = 0;
    // At most four letters are read, stopping at the first non-letter, so the row digits are
    // ignored. "AB12" gives 1×26+2 = 28, returned zero-based as 27.
    for (; i < Referencia.size() && i < 4; ++i) {
        const QChar c = Referencia.at(i).toUpper();
        if (c < u'A' || c > u'Z')
            break;
        coluna = coluna * 26 + (c.unicode() - u'A' + 1);
    }
    // A reference without a leading letter gives -1, which LerPlanilha treats as the next column.
    return i == 0 ? -1 : coluna - 1;
}
