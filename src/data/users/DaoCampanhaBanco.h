#pragma once

#include "data/DAO.h"

// Table <%DOM>.CAMPANHABANCO (read only): the database account and the three
// schema names every connection switches to after a login in the campaign.
// ban_HostName is read but not used: the server comes from the settings file.
class TDaoCampanhaBanco : public TDAO
{
public:
    explicit TDaoCampanhaBanco(TDataModuleConexao *conexao = nullptr);

    // Each filter only when above 0; no filter, no rows.
    int Selecionar(qint64 idCampanhaBanco, qint64 idCampanha);

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    qint64 id_CampanhaBanco = 0;
    qint64 id_Campanha = 0;
    QString ban_HostName;
    QString ban_DataBase;
    QString ban_Usuario;
    QString ban_Senha;
    QString ban_SchemaComum;
    QString ban_SchemaDominio;
    QString ban_SchemaCamp;
};
