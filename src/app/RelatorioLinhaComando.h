#pragma once

#include "app/FiltroRelatorioSql.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>

class TDataModuleConexao;

// The export of a stored report from the command line, for scheduled jobs:
// the same filters, checks and messages as the report window, the same
// export as the grids.
//
//   brisvane-relatorio [--login LOGIN] [--campanha ID] --relatorio ID
//       [--filtro TAG=VALOR ...] (--csv ARQUIVO [--utf8] | --xlsx ARQUIVO)
//
// TAG with or without its "<" ">"; BETWEEN takes "VALOR1..VALOR2"; dates
// "dd/mm/aaaa" or "aaaa-mm-dd", with " hh:mm" for DATA/HORA; a list takes
// its item's ID. The password comes from BRISVANE_SENHA or, on a terminal,
// is asked for. Exit status: 0 written, 1 refused (a filter, the report's
// text, the file), 2 bad arguments or login.
struct TOpcoesRelatorio
{
    QString Login;
    qint64 idCampanha = 0;
    qint64 idRelatorio = 0;
    QList<QPair<QString, QString>> Filtros; // tag, value as typed
    QString Arquivo;
    bool Xlsx = false;
    bool Utf8 = false;
};

namespace RelatorioLinhaComando {

std::optional<TOpcoesRelatorio> LerArgumentos(const QStringList &argumentos, QString &erro);

// Runs the report on `conexao` (read only) for the logged-in context and
// writes the file. Answers the exit status.
int Executar(const TOpcoesRelatorio &opcoes, TDataModuleConexao *conexao, const TContextoRelatorio &Contexto,
             QTextStream &saida, QTextStream &erro);

} // namespace RelatorioLinhaComando
