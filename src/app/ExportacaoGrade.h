#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TDataSet;
class TDataSetModel;

// What a grid shows, as the export reads it: the rows of its dataset in the
// grid's order, and its columns (dataset columns, in the grid's order) with
// their titles without the sort arrows.
struct TGradeExportacao
{
    TDataSet *DataSet = nullptr;
    QList<int> Colunas;
    QStringList Titulos;

    // Every column of the model, or those columns of the model in that order.
    static TGradeExportacao DeModelo(TDataSetModel &modelo, const QList<int> &colunasModelo = {});
    bool isDisponivel() const;
};

// The one export of grids: CSV files, the clipboard's text and xlsx
// workbooks. Every cell is the text the grid shows.
namespace ExportacaoGrade {

// CSV and clipboard: each value between double quotes (inner ones doubled),
// CR LF, CR and LF inside a value each one space, lines ended by CR LF.
enum class TCodificacaoCSV { Windows1252, Utf8ComBom };

// Told now and then how many rows of the grid (of Total) were written;
// answering false stops the export, and the unfinished file is removed.
using TProgressoExportacao = std::function<bool(qint64 Linhas, qint64 Total)>;
// Rows written between two reports of progress.
constexpr qint64 LinhasPorProgresso = 1000;

struct TResultadoCSV
{
    qint64 Linhas = 0;
    bool Cancelado = false;
    // Characters the code page has no place for (written as "?"); the caller
    // offers UTF-8 then.
    qint64 CaracteresForaCodigo = 0;
};

// Writes the grid to the file (";"-separated); raises std::runtime_error
// with the reason when the file cannot be written.
TResultadoCSV ExportarCSV(const TGradeExportacao &grade, const QString &arquivo, TCodificacaoCSV codificacao,
                          const TProgressoExportacao &progresso = {});

// The grid as TAB-separated text.
QString TextoAreaTransferencia(const TGradeExportacao &grade);

// xlsx: the titles in row 1 and one row per grid row, every cell text.
constexpr qint64 MaxLinhasPlanilha = 1048576; // rows of a sheet, the titles' included
constexpr int MaxCaracteresCelula = 32767;

struct TResultadoXlsx
{
    qint64 Linhas = 0;
    bool Cancelado = false;
    qint64 CelulasCortadas = 0; // longer than a cell holds: cut to MaxCaracteresCelula
};

// False with the message when the grid has more rows than a sheet holds
// (nothing is written). Written in constant memory: each row goes to disk
// as it is read. Raises std::runtime_error when the file cannot be written.
bool ExportarXlsx(const TGradeExportacao &grade, const QString &arquivo, TResultadoXlsx &resultado, QString &erro,
                  const TProgressoExportacao &progresso = {});

// The message of a grid that does not fit in a sheet.
QString MsgLinhasDemais(qint64 linhas);

} // namespace ExportacaoGrade
