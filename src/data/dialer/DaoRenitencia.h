#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"

// Table <%CAMP>.Renitencia: the campaign's retry profile for each schedule
// kind group (new, covering new-dialled leads too; group schedule;
// individual schedule), as the default (no skill) or for one skill. One row
// per kind and skill. A skill of 0 or less means the default.
class TDaoRenitencia : public TDAO
{
public:
    static const QString MsgTipoAgendaInvalido;

    explicit TDaoRenitencia(TDataModuleConexao *conexao = nullptr);

    // The rows of a kind (taNenhum: any) for the skill (0: the default).
    int Selecionar(TRegTipoAgenda idTipoAgenda, qint64 idSkill);

    // Assigns the profile to (kind, skill): the row is updated when it
    // exists, else inserted. Only new, group and individual schedule kinds;
    // any other raises MsgTipoAgendaInvalido.
    void Salvar(TRegTipoAgenda idTipoAgenda, qint64 idSkill, qint64 idPerfilRenitencia);
    // The profile assigned to (kind, skill), or -1.
    qint64 getIdPerfilRenitencia(TRegTipoAgenda idTipoAgenda, qint64 idSkill);
    // Deletes every assignment of the skill (the default's are never touched).
    void Excluir(qint64 idSkill);

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    TRegTipoAgenda id_TipoAgenda = TRegTipoAgenda::taNenhum;
    qint64 id_Skill = 0; // 0: the default
    qint64 id_PerfilRenitencia = 0;
};
