/*
 * Gives report text two guards. PrepararSemExecutar has the server prepare a statement and reports
 * the names of its result columns without executing it. TSessaoSomenteLeitura makes the session's
 * transactions read-only while it lives and sets them back to read-write afterwards, logging and
 * registering a lost connection if that fails.
 */
#include "data/reports/ConsultaRelatorio.h"

#include "data/DataModuleConexao.h"
#include "foundation/Log.h"

#include <mysql.h>

#include <memory>

namespace ConsultaRelatorio {

QStringList PrepararSemExecutar(TDataModuleConexao &conexao, const QString &pronto)
{
    const QString metodo = QStringLiteral("ConsultaRelatorio.PrepararSemExecutar");
    MYSQL *handle = conexao.AbrirParaComando();
    // The deleter closes the statement on every exit from the function, including when Falhar
    // raises.
    std::unique_ptr<MYSQL_STMT, decltype(&mysql_stmt_close)> stmt(mysql_stmt_init(handle), &mysql_stmt_close);
    if (!stmt)
        TDataModuleConexao::Falhar(metodo, QString::fromUtf8(mysql_error(handle)), mysql_errno(handle),
                                   QStringLiteral("SQL: ") + pronto);
    const QByteArray texto = pronto.toUtf8();
    // The length is the byte size of the UTF-8 text, not its character count.
    if (mysql_stmt_prepare(stmt.get(), texto.constData(), texto.size()) != 0) {
        const unsigned int codigo = mysql_stmt_errno(stmt.get());
        const QString mensagem = QString::fromUtf8(mysql_stmt_error(stmt.get()));
        conexao.RegistrarFalha(codigo);
        TDataModuleConexao::Falhar(metodo, mensagem, codigo, QStringLiteral("SQL: ") + pronto);
    }
    QStringList colunas;
    // A statement with no result set, such as an UPDATE, has no metadata, so an empty list comes
    // back.
    if (MYSQL_RES *meta = mysql_stmt_result_metadata(stmt.get())) {
        const unsigned int n = mysql_num_fields(meta);
        const MYSQL_FIELD *campos = mysql_fetch_fields(meta);
        for (unsigned int i = 0; i < n; ++i)
            colunas << QString::fromUtf8(campos[i].name);
        mysql_free_result(meta);
    }
    return colunas;
}

} // namespace ConsultaRelatorio

TSessaoSomenteLeitura::TSessaoSomenteLeitura(TDataModuleConexao &conexao) : Conexao(conexao)
{
    // If this fails the constructor throws, so no destructor runs and nothing needs undoing.
    Conexao.ExecutarSQL(QStringLiteral("SET SESSION TRANSACTION READ ONLY"), QStringLiteral("TSessaoSomenteLeitura"));
}

TSessaoSomenteLeitura::~TSessaoSomenteLeitura()
{
    try {
        Conexao.ExecutarSQL(QStringLiteral("SET SESSION TRANSACTION READ WRITE"),
                            QStringLiteral("TSessaoSomenteLeitura"));
    } catch (const std::exception &e) {
        // A connection that could not go back is closed: it is opened afresh,
        // read-write, by its next statement.
        objLog.AdicionarErro(QString::fromUtf8(e.what()), QStringLiteral("TSessaoSomenteLeitura"));
        Conexao.RegistrarFalha(2013); // CR_SERVER_LOST
    }
}
