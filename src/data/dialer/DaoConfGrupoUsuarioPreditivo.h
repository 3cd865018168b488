#pragma once

#include "data/DAO.h"

#include <QTime>

// Table <%DOM>.ConfGrupoUsuarioPreditivo: one row per group with the settings
// the predictive dialer reads (aggressiveness, stock, ordering, time-out).
// The query also brings the group's post-call time and the campaign's
// dialling hours (invalid times when empty). The time-out is never below
// `TimeOutMinimo`, neither loaded nor stored.
class TDaoConfGrupoUsuarioPreditivo : public TDAO
{
public:
    static constexpr int TimeOutMinimo = 90;

    explicit TDaoConfGrupoUsuarioPreditivo(TDataModuleConexao *conexao = nullptr);

    // The group's row (0: every group); the row count.
    int Selecionar(qint64 idGrupoUsuario);
    // Stores the settings of this object as the group's row: updated when it
    // exists, inserted otherwise, in one statement. The stock limits and the
    // operator count are not written.
    bool Salvar(qint64 idGrupoUsuario);
    bool Salvar() override { return Salvar(id_GrupoUsuario); }
    bool Excluir() override { return false; }
    void setEstoqueMinMax(qint64 idGrupoUsuario, int EstoqueMin, int EstoqueMax);
    // Writes the default settings for the group (stock limits and operator
    // count kept) and reloads this object when it holds that group.
    void RestaurarConfDefault(qint64 idGrupoUsuario);
    // The defaults of a group without settings (set on construction too).
    void setValoresPadrao();

    void CarregarPropriedades() override;

    qint64 id_GrupoUsuario = 0;
    bool pred_Estoque_MinMax_Manual = {};
    double pred_Multi_EstoqueMin = {};
    double pred_Multi_EstoqueMax = {};
    int pred_Estoque_Min = {};
    int pred_Estoque_Max = {};
    int pred_UltimoQtdeOperLogado = {};
    double pred_Agressividade_Livre = {};
    double pred_Agressividade_PosCham = {};
    int pred_Min_VerificarAGI = {};
    bool pred_PosCham_Discar = {};
    int pred_PosCham_Seg_MinimoDiscar = {};
    int pred_Intervalo_TipoAgenda = {};
    int pred_TimeOut = {};
    bool pred_Discar_Horizontal = {};
    bool pred_Priorizar_AgendaProxima = {};
    bool pred_Priorizar_ImportacaoRecente = {};

    int cfg_SegTempo_PosChamada = 0;
    QTime camp_HrDisc_SegSex_Inicio, camp_HrDisc_SegSex_Fim;
    QTime camp_HrDisc_Sabado_Inicio, camp_HrDisc_Sabado_Fim;
    QTime camp_HrDisc_Domingo_Inicio, camp_HrDisc_Domingo_Fim;
};
