#pragma once

#include "app/FiltroRelatorioSql.h"
#include "foundation/Tipos.h"

class TDataModuleConexao;

// The rules of the report and filter registry. The checks of a report's
// text and of a list's text ask the server to parse the statement
// (prepared, never run).
namespace CadastroRelatorio {

inline const QString MsgSintaxeCorreta = QStringLiteral("A sintaxe do SQL esta correta!");
inline const QString MsgSemIdDescricao =
    QStringLiteral("Não foi identificado os campos \"ID\" e \"DESCRICAO\" no SQL, Verifique.");

// The report's text with neutral values in place of its filters' tags and
// of the fixed tags: true when the server parses it (an empty text passes),
// else false with the server's message.
TRetornoMsg VerificarSql(TDataModuleConexao &conexao, const QString &Sql, const QList<TDefinicaoFiltro> &Filtros);
// A list's text must parse and give the columns ID and DESCRICAO (any case).
TRetornoMsg VerificarComboSql(TDataModuleConexao &conexao, const QString &Sql);

// "Validar SQL": the answer to show for a check.
QString MsgValidarSql(const TRetornoMsg &Resultado);
// The question of a confirmation whose check failed.
QString PerguntaFalhaSintaxe(const QString &Mensagem);

// The fields of the filter dialog, in the order they are checked.
struct TCamposFiltro
{
    bool AtivoEscolhido = true;
    bool FormatoEscolhido = false;
    QString Descricao;
    QString Tag;
    QString Tag2;
    QString Campo;
    TEnumOperadorDao Operador = opNulo;
};
// The name of the first field left empty that the filter needs (empty: none).
QString CampoFiltroFaltando(const TCamposFiltro &Campos);

} // namespace CadastroRelatorio
