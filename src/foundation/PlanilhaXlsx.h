#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

// Reads the first sheet of an Excel workbook (.xlsx) held in memory, showing
// each cell as a person sees it: texts (shared or inline), numbers in the
// General format (11987654321 stays 11987654321), booleans, and dates and times
// of date-formatted cells as dd/MM/yyyy [hh:mm[:ss]].
class TPlanilhaXlsx
{
public:
    // Receives each row that has a value, in order: its number in the sheet
    // (from 1) and its cells by column from A, missing cells empty, the empty
    // ones after the last value left out.
    using TReceberLinha = std::function<void(int NumeroLinha, const QStringList &Celulas)>;

    // Raises std::runtime_error saying what is wrong when Conteudo is not a
    // readable workbook.
    static void LerPrimeiraPlanilha(const QByteArray &Conteudo, const TReceberLinha &ReceberLinha);

    // What a date-time number format shows.
    enum class TExibicaoData { Nenhuma, Data, DataHora, DataHoraSegundos, Hora, HoraSegundos };

    // The display of a number format code ("dd/mm/yyyy hh:mm", "#,##0.00" ...).
    static TExibicaoData ExibicaoDoFormato(const QString &Codigo);
    // The display of one of the workbook's built-in formats (by its id).
    static TExibicaoData ExibicaoDoFormatoInterno(int idFormato);
    // A number in the General format.
    static QString FormatarNumeroGeral(double Valor);
    // The date and time of a serial date number (days since the workbook's epoch).
    static QDateTime DataHoraDoSerial(double Serial, bool Data1904);
    static QString FormatarDataHora(const QDateTime &DataHora, TExibicaoData Exibicao);
    // Decodes the _xHHHH_ escapes with which workbooks store control characters.
    static QString DecodificarEscapes(const QString &Texto);
    // Column index (0 for A) of a cell reference such as "C5"; -1 when it has no letters.
    static int ColunaDaReferencia(QStringView Referencia);
};
