#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// A lead file held in memory: a delimited text file (CSV) or the first sheet of
// an Excel workbook (.xlsx). The file is read once at load; afterwards every
// line is reached by its index, at random or in sequence, and split on demand.
//
// Lines keep the numbers they have in the file: a blank line inside the data is
// kept (and reported as blank), blank lines after the last data line are
// dropped. Text files are Windows-1252 unless they start with a UTF-8 byte-order
// mark; lines end in CR LF or LF.
//
// Failures to load raise std::runtime_error with a message for the user.
class TArquivoCSV
{
public:
    TArquivoCSV() = default;
    ~TArquivoCSV();
    TArquivoCSV(const TArquivoCSV &) = delete;
    TArquivoCSV &operator=(const TArquivoCSV &) = delete;

    void CarregarArquivo(const QString &FileName);
    void CarregarArquivoExcel(const QString &FileName);
    // Loads text already read (what CarregarArquivo does after reading the file).
    void CarregarTexto(const QByteArray &Bytes);

    // The next line since the last rewind, split at Separador (ignored for a
    // workbook) and padded with empty fields up to ForcarNumColunas when that is
    // above zero. A blank line answers true with an empty list. False at the end.
    bool getNextLinha(QStringList &DadosLinha, QChar Separador, int ForcarNumColunas = -1);
    // Skips one line (a header); false at the end.
    bool getNextLinha();
    void ResetArquivo();
    void FecharArquivo();

    // Lines up to the last non-blank one, blank ones inside included.
    int getQtdeLinhas() const { return int(InicioLinhas.empty() ? 0 : InicioLinhas.size() - 1); }
    int getQtdeLinhasEmBranco() const { return QtdeLinhasEmBranco; }
    int getLinhaUltimaLeitura() const { return LinhaUltimaLeitura; }
    bool isArquivoCarregado() const { return Formato != TFormato::Nenhum; }
    bool isExcel() const { return Formato == TFormato::Excel; }

    // Line `indice` (0-based, as in the file) split at Separador; empty when blank.
    QStringList getLinha(int indice, QChar Separador) const;
    bool isLinhaEmBranco(int indice) const;
    // The bytes read at load (the workbook's own bytes for Excel).
    const QByteArray &getConteudo() const { return Conteudo; }

    // The split of one text line: blanks are kept, a field that starts with a
    // double quote runs to its closing quote ("" inside stands for one quote, the
    // quotes are removed), a separator at the end gives a final empty field.
    static QStringList SepararCampos(QStringView Linha, QChar Separador);

    // Separates the cells of the rows kept for a workbook; a cell's text never
    // holds it (XML cannot carry it).
    static constexpr QChar SeparadorCelula = QChar(u'\0');

private:
    enum class TFormato { Nenhum, Windows1252, Utf8, Excel };

    static QByteArray LerArquivo(const QString &FileName, const QString &Tipo);
    void IndexarTexto(qsizetype inicio);
    void FecharIndice(qint64 fimDados);
    QString getTextoLinha(int indice) const;

    TFormato Formato = TFormato::Nenhum;
    QByteArray Conteudo;
    // Workbook rows one after another, their cells apart by SeparadorCelula.
    QString Celulas;
    // Start of each line in Conteudo (text) or Celulas (workbook), then the end
    // of the data.
    std::vector<qint64> InicioLinhas;
    int QtdeLinhasEmBranco = 0;
    int LinhaUltimaLeitura = 0;
};
