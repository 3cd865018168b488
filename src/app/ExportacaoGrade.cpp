/*
 * Exports what a grid shows to CSV, to the clipboard as tab-separated text and to an xlsx
 * workbook. TGradeExportacao picks the dataset columns behind the grid's columns, with their
 * titles. PercorrerLinhas builds each quoted line from the dataset's display text and serves both
 * CSV and clipboard, while the workbook path writes cells itself through libxlsxwriter loaded at
 * run time. Progress is asked every LinhasPorProgresso rows and at the last row, and a false
 * answer cancels and removes the partial file. Write failures throw std::runtime_error naming the
 * file.
 */
#include "app/ExportacaoGrade.h"

#include "data/DataSet.h"
#include "data/DataSetModel.h"
#include "foundation/CodePage.h"

#include <QFile>
#include <QLocale>
#include <QStringConverter>

#include <xlsxwriter.h>

#include <dlfcn.h>

#include <algorithm>
#include <stdexcept>

TGradeExportacao TGradeExportacao::DeModelo(TDataSetModel &modelo, const QList<int> &colunasModelo)
{
    TGradeExportacao grade;
    grade.DataSet = modelo.getDataSet();
    QList<int> colunas = colunasModelo;
    // An empty column list means every model column in order. Model columns with no dataset column
    // (a negative answer) are dropped, so Colunas and Titulos stay the same length.
    if (colunas.isEmpty())
        for (int c = 0; c < modelo.columnCount(); ++c)
            colunas << c;
    for (int c : colunas) {
        const int coluna = modelo.getColunaDataSet(c);
        if (coluna < 0)
            continue;
        grade.Colunas << coluna;
        grade.Titulos << grade.DataSet->getColuna(coluna).Titulo;
    }
    return grade;
}

// A grid with no dataset, or with a closed one, has nothing to export.
bool TGradeExportacao::isDisponivel() const { return DataSet && DataSet->isAberto(); }

namespace ExportacaoGrade {
namespace {

// One value between quotes: inner quotes doubled, each line break a space.
void AcrescentarValor(QString &linha, const QString &valor)
{
    linha += QLatin1Char('"');
    // Every value is quoted, numbers included. CR LF collapses to one space, so "a\r\nb" becomes
    // "a b", and "x"y" becomes "x""y".
    for (qsizetype i = 0; i < valor.size(); ++i) {
        const QChar c = valor.at(i);
        if (c == QLatin1Char('"'))
            linha += QLatin1String("\"\"");
        else if (c == QLatin1Char('\r')) {
            linha += QLatin1Char(' ');
            if (i + 1 < valor.size() && valor.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n'))
            linha += QLatin1Char(' ');
        else
            linha += c;
    }
    linha += QLatin1Char('"');
}

// Whether the export goes on after row `linha` (1-based) of `total`.
bool Prosseguir(const TProgressoExportacao &progresso, qint64 linha, qint64 total)
{
    // Without a callback nothing stops. Otherwise the callback is asked only when the row number
    // is a multiple of LinhasPorProgresso or is the last row, so rows worth two and a half steps
    // are asked after the first step, after the second, and at the end.
    return !progresso || (linha % LinhasPorProgresso != 0 && linha != total) || progresso(linha, total);
}

// Every line of the grid, titles first, each given to `escrever` with its
// CR LF; -1 when the progress stopped it.
template <typename F>
qint64 PercorrerLinhas(const TGradeExportacao &grade, QChar separador, F &&escrever,
                       const TProgressoExportacao &progresso = {})
{
    QString linha;
    // The title line uses the same quoting and separator as the data lines. It is written even
    // when the dataset has no rows, and the function then answers 0.
    for (int c = 0; c < grade.Titulos.size(); ++c) {
        if (c > 0)
            linha += separador;
        AcrescentarValor(linha, grade.Titulos[c]);
    }
    linha += QLatin1String("\r\n");
    escrever(linha);
    const int n = grade.DataSet->RecordCount();
    for (int r = 0; r < n; ++r) {
        linha.clear();
        for (int c = 0; c < grade.Colunas.size(); ++c) {
            if (c > 0)
                linha += separador;
            AcrescentarValor(linha, grade.DataSet->getTextoExibicao(r, grade.Colunas[c]));
        }
        linha += QLatin1String("\r\n");
        escrever(linha);
        // Each line is handed on before progress is asked, so the cancelling row is already
        // written. The CSV caller removes the file afterwards.
        if (!Prosseguir(progresso, r + 1, n))
            return -1;
    }
    return n;
}

// Only characters above U+00FF that the Windows-1252 conversion turns into '?' are counted. A
// literal '?' in the text is never counted.
qint64 ForaDoCodigo(const QString &texto)
{
    qint64 n = 0;
    for (const QChar c : texto)
        if (c.unicode() > 0xFF && CodePage::paraWindows1252(QString(c)) == "?")
            ++n;
    return n;
}

// A cell breaks its lines with LF alone (CR LF and CR become LF); other
// control characters but TAB have no place in the XML of a workbook: they
// become spaces.
QByteArray TextoCelula(QString texto, bool &cortado)
{
    // Line breaks are normalised before the length check, so a CR LF counts as one character
    // toward MaxCaracteresCelula.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    cortado = texto.size() > MaxCaracteresCelula;
    if (cortado)
        texto.truncate(MaxCaracteresCelula);
    // Control characters are replaced after truncation; the replacement keeps the length
    // unchanged.
    for (QChar &c : texto)
        if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return texto.toUtf8();
}

// libxlsxwriter, loaded with its own zip library first in its lookup
// scope: QuaZip (the import's reader of workbooks) exports zip functions of
// the same names with another layout, and a plain link would have the
// writer call those.
struct TBibliotecaXlsx
{
    decltype(&workbook_new_opt) NovoLivro = nullptr;
    decltype(&workbook_add_worksheet) NovaFolha = nullptr;
    decltype(&workbook_add_format) NovoFormato = nullptr;
    decltype(&format_set_num_format) FormatoNumero = nullptr;
    decltype(&format_set_bold) FormatoNegrito = nullptr;
    decltype(&worksheet_write_string) EscreverTexto = nullptr;
    decltype(&worksheet_set_column) Coluna = nullptr;
    decltype(&workbook_close) FecharLivro = nullptr;
    decltype(&lxw_strerror) TextoErro = nullptr;

    static const TBibliotecaXlsx &Carregar()
    {
        // The library is loaded once, on first use, through a static whose initialisation the
        // language makes thread-safe. A missing library leaves every pointer null, and every call
        // to Carregar then throws the same message.
        static const TBibliotecaXlsx biblioteca = [] {
            TBibliotecaXlsx b;
            void *h = nullptr;
            // The versioned soname is tried first, then the plain development name.
            for (const char *nome : {"libxlsxwriter.so.4", "libxlsxwriter.so"})
                if ((h = dlopen(nome, RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND)))
                    break;
            if (!h)
                return b;
            // Each pointer keeps its declared type through decltype. A symbol missing from the
            // library leaves that pointer null and makes isCompleta false.
            auto simbolo = [h](auto &ponteiro, const char *nome) {
                ponteiro = reinterpret_cast<std::remove_reference_t<decltype(ponteiro)>>(dlsym(h, nome));
            };
            simbolo(b.NovoLivro, "workbook_new_opt");
            simbolo(b.NovaFolha, "workbook_add_worksheet");
            simbolo(b.NovoFormato, "workbook_add_format");
            simbolo(b.FormatoNumero, "format_set_num_format");
            simbolo(b.FormatoNegrito, "format_set_bold");
            simbolo(b.EscreverTexto, "worksheet_write_string");
            simbolo(b.Coluna, "worksheet_set_column");
            simbolo(b.FecharLivro, "workbook_close");
            simbolo(b.TextoErro, "lxw_strerror");
            return b;
        }();
        if (!biblioteca.isCompleta())
            throw std::runtime_error("A biblioteca libxlsxwriter não está instalada: não é possível exportar para Excel.");
        return biblioteca;
    }

    bool isCompleta() const
    {
        return NovoLivro && NovaFolha && NovoFormato && FormatoNumero && FormatoNegrito && EscreverTexto && Coluna
            && FecharLivro && TextoErro;
    }
};

[[noreturn]] void FalharXlsx(const TBibliotecaXlsx &xlsx, lxw_error erro, const QString &arquivo)
{
    // The error text comes from the library's own lxw_strerror, so this is only reached once the
    // library is loaded.
    throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                                 .arg(arquivo, QString::fromUtf8(xlsx.TextoErro(erro)))
                                 .toStdString());
}

} // namespace

TResultadoCSV ExportarCSV(const TGradeExportacao &grade, const QString &arquivo, TCodificacaoCSV codificacao,
                          const TProgressoExportacao &progresso)
{
    QFile f(arquivo);
    // Truncate overwrites any existing file of that name.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                                     .arg(arquivo, f.errorString())
                                     .toStdString());
    TResultadoCSV resultado;
    const bool utf8 = codificacao == TCodificacaoCSV::Utf8ComBom;
    QByteArray bloco;
    // UTF-8 output starts with a byte order mark; Windows-1252 output has none.
    if (utf8)
        bloco = QByteArrayLiteral("\xEF\xBB\xBF");
    // Bytes are buffered and written about once per megabyte. A short write throws with the file's
    // error text.
    auto gravar = [&] {
        if (f.write(bloco) != bloco.size())
            throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                                         .arg(arquivo, f.errorString())
                                         .toStdString());
        bloco.clear();
    };
    resultado.Linhas = PercorrerLinhas(grade, QLatin1Char(';'), [&](const QString &linha) {
        if (utf8)
            bloco += linha.toUtf8();
        else {
            const QByteArray bytes = CodePage::paraWindows1252(linha);
            // ForaDoCodigo runs only when the converted line holds a '?', so lines that convert
            // cleanly are not scanned twice.
            if (bytes.contains('?'))
                resultado.CaracteresForaCodigo += ForaDoCodigo(linha);
            bloco += bytes;
        }
        if (bloco.size() >= (1 << 20))
            gravar();
    }, progresso);
    // A cancelled export closes and deletes the file and answers only Cancelado, with zero counts.
    if (resultado.Linhas < 0) {
        f.close();
        f.remove();
        TResultadoCSV cancelado;
        cancelado.Cancelado = true;
        return cancelado;
    }
    // The last partial buffer is written and the file flushed; a flush error throws with the
    // file's message.
    gravar();
    if (!f.flush())
        throw std::runtime_error(f.errorString().toStdString());
    return resultado;
}

QString TextoAreaTransferencia(const TGradeExportacao &grade)
{
    QString texto;
    // The clipboard text uses TAB as the separator and the same quoting, with no progress callback
    // and no encoding step.
    PercorrerLinhas(grade, QLatin1Char('\t'), [&](const QString &linha) { texto += linha; });
    return texto;
}

QString MsgLinhasDemais(qint64 linhas)
{
    // Numbers use Brazilian digit grouping. The maximum shown is MaxLinhasPlanilha minus the title
    // row.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return QStringLiteral("O resultado tem %1 registros e uma planilha comporta no máximo %2. "
                          "Exporte para CSV ou filtre os dados.")
        .arg(br.toString(linhas), br.toString(MaxLinhasPlanilha - 1));
}

bool ExportarXlsx(const TGradeExportacao &grade, const QString &arquivo, TResultadoXlsx &resultado, QString &erro,
                  const TProgressoExportacao &progresso)
{
    resultado = {};
    const qint64 linhas = grade.DataSet->RecordCount();
    // The title row takes one of the sheet's rows, so the limit is checked for linhas + 1 before
    // the library is loaded or any file is created.
    if (linhas + 1 > MaxLinhasPlanilha) {
        erro = MsgLinhasDemais(linhas);
        return false;
    }
    const TBibliotecaXlsx &xlsx = TBibliotecaXlsx::Carregar();
    lxw_workbook_options opcoes{};
    // constant_memory writes each row to the file as it goes, which needs rows written in
    // increasing order; both loops below keep that order.
    opcoes.constant_memory = LXW_TRUE;
    const QByteArray nome = QFile::encodeName(arquivo);
    lxw_workbook *livro = xlsx.NovoLivro(nome.constData(), &opcoes);
    if (!livro)
        FalharXlsx(xlsx, LXW_ERROR_CREATING_XLSX_FILE, arquivo);
    lxw_worksheet *folha = xlsx.NovaFolha(livro, nullptr);
    lxw_format *texto = xlsx.NovoFormato(livro);
    // Every cell, titles included, uses the text number format '@', so values such as codes with
    // leading zeros stay text. Titles are also bold.
    xlsx.FormatoNumero(texto, "@");
    lxw_format *titulo = xlsx.NovoFormato(livro);
    xlsx.FormatoNumero(titulo, "@");
    xlsx.FormatoNegrito(titulo);

    // Widths in characters: the longest text of each column, within bounds.
    QList<int> larguras(grade.Colunas.size(), 0);
    // Each cell counts any truncation and widens its column's estimate, capped at 60 characters.
    // On a write error it closes the workbook before throwing.
    auto escrever = [&](lxw_row_t r, int c, const QString &valor, lxw_format *formato) {
        bool cortado = false;
        const QByteArray bytes = TextoCelula(valor, cortado);
        if (cortado)
            ++resultado.CelulasCortadas;
        // The width uses the length of the original text, taken before line breaks are normalised
        // or the text is cut.
        larguras[c] = std::max(larguras[c], int(std::min<qsizetype>(valor.size(), 60)));
        const lxw_error e = xlsx.EscreverTexto(folha, r, lxw_col_t(c), bytes.constData(), formato);
        if (e != LXW_NO_ERROR) {
            xlsx.FecharLivro(livro);
            FalharXlsx(xlsx, e, arquivo);
        }
    };
    for (int c = 0; c < grade.Titulos.size(); ++c)
        escrever(0, c, grade.Titulos[c], titulo);
    // Data rows start at row 1, under the titles. The row index is narrowed to int to read the
    // display text.
    for (qint64 r = 0; r < linhas; ++r) {
        for (int c = 0; c < grade.Colunas.size(); ++c)
            escrever(lxw_row_t(r + 1), c, grade.DataSet->getTextoExibicao(int(r), grade.Colunas[c]), texto);
        // A cancel closes the workbook, removes the file and answers true with only Cancelado set.
        // True alone therefore does not mean that a file was written.
        if (!Prosseguir(progresso, r + 1, linhas)) {
            xlsx.FecharLivro(livro);
            QFile::remove(arquivo);
            resultado = {};
            resultado.Cancelado = true;
            return true;
        }
    }
    // Each column gets its widest text plus 2 characters, never under 8. A longest value of 3
    // characters gives 8, and one of 60 or more gives 62.
    for (int c = 0; c < larguras.size(); ++c)
        xlsx.Coluna(folha, lxw_col_t(c), lxw_col_t(c), std::max(8, larguras[c] + 2), nullptr);
    // Closing the workbook completes the file, so its error is the last point of failure.
    const lxw_error e = xlsx.FecharLivro(livro);
    if (e != LXW_NO_ERROR)
        FalharXlsx(xlsx, e, arquivo);
    resultado.Linhas = linhas;
    return true;
}

} // namespace ExportacaoGrade
