/*
 * Holds a whole CSV text or the first xlsx sheet in memory and indexes where its lines start.
 * InicioLinhas has one offset per line plus a closing offset, so line i spans InicioLinhas[i] up
 * to InicioLinhas[i+1]. For text these are byte offsets into Conteudo; for Excel they are offsets
 * into Celulas, whose cells are joined by SeparadorCelula. Lines are decoded and split only on
 * request. getNextLinha walks a cursor that ResetArquivo rewinds, and load failures throw
 * std::runtime_error.
 */
#include "foundation/ArquivoCSV.h"

#include "foundation/CodePage.h"
#include "foundation/PlanilhaXlsx.h"

#include <QFile>

#include <cstring>
#include <stdexcept>

namespace {

const QString MsgVerifiqueArquivo = QStringLiteral("Verifique se o arquivo não esta aberto por outro programa.");

[[noreturn]] void FalharCarga(const QString &tipo, const QString &motivo, bool dicaArquivoAberto)
{
    QString mensagem = QStringLiteral("Falha ao carregar arquivo %1: ").arg(tipo) + motivo;
    // The open-file hint is added only for open and read failures, not for sheet parse errors.
    if (dicaArquivoAberto)
        mensagem += QStringLiteral("\r\r") + MsgVerifiqueArquivo;
    throw std::runtime_error(mensagem.toStdString());
}

} // namespace

TArquivoCSV::~TArquivoCSV()
{
    FecharArquivo();
}

QByteArray TArquivoCSV::LerArquivo(const QString &FileName, const QString &Tipo)
{
    QFile arquivo(FileName);
    if (!arquivo.open(QIODevice::ReadOnly))
        FalharCarga(Tipo, arquivo.errorString(), true);
    QByteArray conteudo = arquivo.readAll();
    if (arquivo.error() != QFileDevice::NoError)
        FalharCarga(Tipo, arquivo.errorString(), true);
    return conteudo;
}

void TArquivoCSV::CarregarArquivo(const QString &FileName)
{
    FecharArquivo();
    CarregarTexto(LerArquivo(FileName, QStringLiteral("CSV")));
}

void TArquivoCSV::CarregarTexto(const QByteArray &Bytes)
{
    // The copy is taken before FecharArquivo clears Conteudo, so passing that same buffer still
    // loads.
    QByteArray copia = Bytes;
    FecharArquivo();
    Conteudo = std::move(copia);
    // With a UTF-8 byte order mark the text is UTF-8 and its 3 bytes are skipped; otherwise it is
    // read as Windows-1252.
    const bool bom = Conteudo.startsWith("\xEF\xBB\xBF");
    Formato = bom ? TFormato::Utf8 : TFormato::Windows1252;
    IndexarTexto(bom ? 3 : 0);
}

void TArquivoCSV::CarregarArquivoExcel(const QString &FileName)
{
    FecharArquivo();
    QByteArray conteudo = LerArquivo(FileName, QStringLiteral("Excel"));
    std::vector<qint64> inicios;
    QString celulas;
    try {
        int proxima = 1;
        TPlanilhaXlsx::LerPrimeiraPlanilha(conteudo, [&](int numero, const QStringList &linha) {
            // Sheet rows come numbered from 1, and gaps become empty lines. For rows 1 and 4, rows
            // 2 and 3 each get a start offset with no cells.
            for (; proxima < numero; ++proxima)
                inicios.push_back(celulas.size()); // a row without values
            inicios.push_back(celulas.size());
            celulas += linha.join(SeparadorCelula);
            ++proxima;
        });
    } catch (const std::runtime_error &e) {
        // A parse error becomes a load failure without the hint. Nothing is assigned, so the
        // object stays closed by the FecharArquivo above.
        FalharCarga(QStringLiteral("Excel"), QString::fromStdString(e.what()), false);
    }
    Conteudo = std::move(conteudo);
    Celulas = std::move(celulas);
    InicioLinhas = std::move(inicios);
    Formato = TFormato::Excel;
    FecharIndice(Celulas.size());
}

void TArquivoCSV::IndexarTexto(qsizetype inicio)
{
    const char *dados = Conteudo.constData();
    const qsizetype tamanho = Conteudo.size();
    // Empty content, or content holding only the mark, pushes no start.
    if (inicio < tamanho)
        InicioLinhas.push_back(inicio);
    for (qsizetype p = inicio; p < tamanho;) {
        const void *achado = std::memchr(dados + p, '\n', size_t(tamanho - p));
        if (!achado)
            break;
        p = static_cast<const char *>(achado) - dados + 1;
        // A '\n' at the very end starts no new line. For "a\nb\n" the starts are 0 and 2 and the
        // end is 4: two lines.
        if (p < tamanho)
            InicioLinhas.push_back(p);
    }
    FecharIndice(tamanho);
}

void TArquivoCSV::FecharIndice(qint64 fimDados)
{
    // The closing offset ends the last line. Each trailing blank line is dropped by popping the
    // back, so its start becomes the closing offset. For "a\n\r\n", [0,2,4] becomes [0,2]: one
    // line.
    InicioLinhas.push_back(fimDados);
    while (getQtdeLinhas() > 0 && isLinhaEmBranco(getQtdeLinhas() - 1))
        InicioLinhas.pop_back();
    // A lone offset means no lines, so the index is left empty.
    if (InicioLinhas.size() == 1)
        InicioLinhas.clear();
    InicioLinhas.shrink_to_fit();
    // The blank lines still inside the file are counted once, after trailing ones are removed.
    QtdeLinhasEmBranco = 0;
    for (int i = 0; i < getQtdeLinhas(); ++i)
        QtdeLinhasEmBranco += isLinhaEmBranco(i) ? 1 : 0;
    LinhaUltimaLeitura = 0;
}

bool TArquivoCSV::isLinhaEmBranco(int indice) const
{
    if (indice < 0 || indice >= getQtdeLinhas())
        return false;
    qint64 inicio = InicioLinhas[size_t(indice)];
    qint64 fim = InicioLinhas[size_t(indice) + 1];
    if (Formato == TFormato::Excel)
        return fim == inicio;
    // A text line is blank when only its line end remains.
    if (fim > inicio && Conteudo.at(fim - 1) == '\n')
        --fim;
    if (fim > inicio && Conteudo.at(fim - 1) == '\r')
        --fim;
    return fim == inicio;
}

QString TArquivoCSV::getTextoLinha(int indice) const
{
    const qint64 inicio = InicioLinhas[size_t(indice)];
    qint64 fim = InicioLinhas[size_t(indice) + 1];
    if (Formato == TFormato::Excel)
        return Celulas.mid(inicio, fim - inicio);
    if (fim > inicio && Conteudo.at(fim - 1) == '\n') {
        --fim;
        if (fim > inicio && Conteudo.at(fim - 1) == '\r')
            --fim;
    }
    const char *dados = Conteudo.constData() + inicio;
    if (Formato == TFormato::Utf8)
        return QString::fromUtf8(dados, fim - inicio);
    return CodePage::deWindows1252SemPerda(dados, fim - inicio);
}

QStringList TArquivoCSV::getLinha(int indice, QChar Separador) const
{
    // Out-of-range and blank lines give an empty list.
    if (indice < 0 || indice >= getQtdeLinhas() || isLinhaEmBranco(indice))
        return {};
    const QString texto = getTextoLinha(indice);
    if (Formato == TFormato::Excel)
        return texto.split(SeparadorCelula);
    return SepararCampos(texto, Separador);
}

bool TArquivoCSV::getNextLinha(QStringList &DadosLinha, QChar Separador, int ForcarNumColunas)
{
    if (LinhaUltimaLeitura >= getQtdeLinhas())
        return false;
    const int indice = LinhaUltimaLeitura++;
    DadosLinha = getLinha(indice, Separador);
    // Blank lines stay empty. Other lines are padded with empty fields up to ForcarNumColunas, and
    // extra fields are kept.
    if (!isLinhaEmBranco(indice)) {
        while (DadosLinha.size() < ForcarNumColunas)
            DadosLinha.append(QString());
    }
    return true;
}

bool TArquivoCSV::getNextLinha()
{
    if (LinhaUltimaLeitura >= getQtdeLinhas())
        return false;
    // Advances the cursor without decoding the line.
    ++LinhaUltimaLeitura;
    return true;
}

void TArquivoCSV::ResetArquivo()
{
    LinhaUltimaLeitura = 0;
}

void TArquivoCSV::FecharArquivo()
{
    Formato = TFormato::Nenhum;
    Conteudo.clear();
    Celulas.clear();
    // Swapping with an empty vector releases its memory, which clear alone would keep.
    std::vector<qint64>().swap(InicioLinhas);
    QtdeLinhasEmBranco = 0;
    LinhaUltimaLeitura = 0;
}

// An empty line has no fields. "a;;b" gives three fields, and a trailing separator gives an empty
// last field. With ';', "\"x\"\"y\"z;w" gives x"yz and w. An unclosed quote runs to the end of the
// line.
QStringList TArquivoCSV::SepararCampos(QStringView Linha, QChar Separador)
{
    QStringList campos;
    const qsizetype n = Linha.size();
    if (n == 0)
        return campos;
    qsizetype i = 0;
    while (true) {
        QString campo;
        if (i < n && Linha.at(i) == u'"') {
            // Quoted: runs to the closing quote ("" is one quote); what follows
            // it up to the separator still belongs to the field.
            for (++i; i < n; ++i) {
                if (Linha.at(i) == u'"') {
                    if (i + 1 < n && Linha.at(i + 1) == u'"') {
                        campo += u'"';
                        ++i;
                    } else {
                        ++i;
                        break;
                    }
                } else {
                    campo += Linha.at(i);
                }
            }
        }
        // The search starts after any closing quote, so separators inside quotes stay in the
        // field.
        const qsizetype separador = Linha.indexOf(Separador, i);
        const qsizetype fim = separador < 0 ? n : separador;
        campo += Linha.mid(i, fim - i);
        campos.append(campo);
        if (separador < 0)
            break;
        i = separador + 1;
    }
    return campos;
}
