/*
 * Creates, fills and drops a temporary working table of selected leads on one connection. The
 * constructor drops any left-over table, creates it with id_Planilha as the primary key, then
 * inserts the rows of the caller's SELECT and keeps the count for getQtde. The destructor drops
 * the table again and swallows database errors. JuncaoPlanilhas builds the join text that later
 * statements use to reach the selected rows.
 */
#include "data/leads/TabelaTempLeads.h"

#include "data/DataModuleConexao.h"
#include "data/ErroBanco.h"

TTabelaTempLeads::TTabelaTempLeads(TDataModuleConexao *conexao, const QString &selecao, const QString &metodo)
    : Conexao(conexao), Metodo(metodo)
{
    // A table left on this connection by an earlier run would make the CREATE below fail.
    Descartar(metodo);
    Conexao->ExecutarSQL(QStringLiteral(" CREATE TEMPORARY TABLE <%CAMP>.TB_TEMP ("
                                        " id_Planilha BIGINT NOT NULL PRIMARY KEY,"
                                        " id_HistoricoTab BIGINT NOT NULL,"
                                        " id_HistoricoTab_Reabrir BIGINT NULL) ENGINE=InnoDB"),
                         metodo);
    try {
        // Qtde takes what ExecutarSQL returns for the INSERT. A SELECT that gives the same lead
        // twice fails on the primary key.
        Qtde = Conexao->ExecutarSQL(
            QStringLiteral(" INSERT INTO <%CAMP>.TB_TEMP (id_Planilha, id_HistoricoTab, id_HistoricoTab_Reabrir) ")
                + selecao,
            metodo);
    } catch (...) {
        // A constructor that throws never reaches the destructor, so the table is dropped here
        // before the original exception is rethrown.
        Descartar(metodo);
        throw;
    }
}

TTabelaTempLeads::~TTabelaTempLeads()
{
    try {
        Descartar(Metodo);
    } catch (const EErroBanco &) {
        // Already logged; the table goes with the connection at the latest.
    }
}

QString TTabelaTempLeads::JuncaoPlanilhas(const QString &tabela, const QString &alias)
{
    // Example: ("<%DOM>.Lead", "L") gives " <%CAMP>.TB_TEMP T INNER JOIN <%DOM>.Lead L ON
    // L.id_Planilha = T.id_Planilha ". With an empty alias the ON clause uses the table name
    // instead.
    const QString nome = alias.isEmpty() ? tabela : alias;
    return QStringLiteral(" <%CAMP>.TB_TEMP T INNER JOIN ") + tabela + QLatin1Char(' ') + alias + QStringLiteral(" ON ")
        + nome + QStringLiteral(".id_Planilha = T.id_Planilha ");
}

void TTabelaTempLeads::Descartar(const QString &metodo)
{
    Conexao->ExecutarSQL(QStringLiteral(" DROP TEMPORARY TABLE IF EXISTS <%CAMP>.TB_TEMP"), metodo);
}
