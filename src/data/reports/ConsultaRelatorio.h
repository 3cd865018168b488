#pragma once

#include <QString>
#include <QStringList>

class TDataModuleConexao;

// How a stored report's text reaches the server. The text is the report
// author's; what runs it must not let it write: the session is read only
// while it runs (the connections never allow several statements in one
// text), and a check of its syntax prepares it without running it.
namespace ConsultaRelatorio {

// The server parses the statement (already through ReplaceSQLSchema) and
// answers the names of the columns it would return; nothing runs. A
// statement the server refuses raises EErroBanco with the server's text.
QStringList PrepararSemExecutar(TDataModuleConexao &conexao, const QString &pronto);

} // namespace ConsultaRelatorio

// While it lives, every statement of the connection runs in a read-only
// transaction: a write, a lock for update or a change of a table is refused
// by the server. The connection is put back to read-write when it goes.
class TSessaoSomenteLeitura
{
public:
    explicit TSessaoSomenteLeitura(TDataModuleConexao &conexao);
    ~TSessaoSomenteLeitura();
    TSessaoSomenteLeitura(const TSessaoSomenteLeitura &) = delete;
    TSessaoSomenteLeitura &operator=(const TSessaoSomenteLeitura &) = delete;

private:
    TDataModuleConexao &Conexao;
};
