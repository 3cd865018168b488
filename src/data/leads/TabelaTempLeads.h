#pragma once

#include <QString>

class TDataModuleConexao;

// The working table <%CAMP>.TB_TEMP of a mass operation on leads: one row a
// selected lead with its current history row and the row to return to when
// it is reopened (id_Planilha, id_HistoricoTab, id_HistoricoTab_Reabrir).
//
// It is a temporary table of the connection: two users running mass
// operations at the same time each work on their own, and creating or
// dropping it never commits the transaction around it. The constructor drops
// a left-over one and fills a new one from `selecao`; the destructor drops it
// whatever happened in between.
class TTabelaTempLeads
{
public:
    // `selecao`: a SELECT of the three columns, at most one row a lead.
    TTabelaTempLeads(TDataModuleConexao *conexao, const QString &selecao, const QString &metodo);
    ~TTabelaTempLeads();
    TTabelaTempLeads(const TTabelaTempLeads &) = delete;
    TTabelaTempLeads &operator=(const TTabelaTempLeads &) = delete;

    // Leads selected.
    qint64 getQtde() const { return Qtde; }

    // " <%CAMP>.TB_TEMP T INNER JOIN `tabela` `alias` ON `alias`.id_Planilha =
    // T.id_Planilha ": the rows of `tabela` of the selected leads, for the
    // table list of an UPDATE or DELETE. Driving the statement from the
    // working table reaches those rows by key; an IN (subquery) condition
    // made the server walk, and lock, every lead of the campaign.
    // Without `alias` the table goes by its own name, as the target of a
    // DELETE must: the server resolves a DELETE target's alias only on a
    // connection with a default database.
    static QString JuncaoPlanilhas(const QString &tabela, const QString &alias = {});

private:
    void Descartar(const QString &metodo);

    TDataModuleConexao *Conexao;
    QString Metodo;
    qint64 Qtde = 0;
};
