#pragma once

#include "data/Enumeracoes.h"

#include <QDateTime>
#include <QString>

// The choices of one lead import, as the import screen (or the command line)
// collects them and the import engine, the file record and the screens use them.

// The file to import.
struct TRecParamArquivo
{
    QString FileName; // full path
    TRegTipoArquivoLayout idTipoArquivoLayout = TRegTipoArquivoLayout::talCSV;
    QChar SeparadorCSV = QLatin1Char(';'); // ';', ',' or TAB
    bool PossuiHeader = false;             // the first line is a header
};

// A lot created by the import.
struct TRecParamNovoLote
{
    QString Descricao;
    int idSkill = 0;
    QDateTime VigenciaInicio; // 00:00:00 of the first day
    QDateTime VigenciaFim;    // 23:59:59 of the last day
    bool ConsultaListaRestritiva = true;
};

// An existing lot that receives the leads.
struct TRecParamLoteComplemento
{
    qint64 idLote = 0;
};

// The treatments that set aside duplicate, rested or already open phones and leads.
struct TRecParamTratamentoImp
{
    bool DescansoTelefone = false;
    bool DescansoCPF = false;
    int DiasDescanso = 30;
    bool LeadAbertoTelefone = false;
    bool LeadAbertoCPF = false;
    QString idSkill; // restricts the searches to this skill; empty: every skill
};

// What an import created: the file record and the lot that received its leads.
struct TRetExecutarImportacao
{
    qint64 idArquivo = 0;
    qint64 idLote = 0;
};

enum class TTipoLoteImportacao { tliNovoLote, tliComplemento };
