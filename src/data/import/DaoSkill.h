#pragma once

#include "data/DAO.h"

// Table <%CAMP>.Skill (read only here): the skills of the campaign's lots,
// each with the audit script of its leads.
class TDaoSkill : public TDAO
{
public:
    explicit TDaoSkill(TDataModuleConexao *conexao = nullptr);

    // One skill, or every skill (idSkill 0), by key.
    int Selecionar(qint64 idSkill);

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    int id_Skill = 0;
    QString skl_Desc;
    int id_ScriptAuditoria = 0; // 0: none
};
