#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"

#include <QString>

// Audit scripts (<%CAMP>.ScriptAuditoria): the rich text read to the customer
// during an on-screen audit. Each skill names the script of its leads.
class TDaoScriptAuditoria : public TDAO
{
public:
    explicit TDaoScriptAuditoria(TDataModuleConexao *conexao = nullptr);

    // The script the skill names (no row when it names none).
    int Selecionar(qint64 idSkill);
    // By key (empty: all) and activity (atNenhum: any), in key order.
    int Selecionar(const QString &idScriptAuditoria, TRegAtivo idAtivo);

    void CarregarPropriedades() override;
    // Updates the script with a key, else inserts it and keeps the new key.
    bool Salvar() override;
    // False without a key; a script still named by a skill is refused.
    bool Excluir() override;

    qint64 id_ScriptAuditoria = 0;
    QString scr_Desc;
    QString scr_Script;   // rich text
    TRegAtivo id_Ativo = TRegAtivo::atAtivo;
    QString at_Desc;
};
