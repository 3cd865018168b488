#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"

#include <QList>

// One pause offered in a menu: the link's id and the pause's name.
struct TItemMenuPausa
{
    qint64 idPausaCampanha = 0;
    QString psa_Desc;
    bool operator==(const TItemMenuPausa &) const = default;
};

// Table <%DOM>.PAUSACAMPANHA: the pauses linked to each campaign. The rule
// columns psc_SegTravarTela, psc_SegMinimoPausado, psc_SomenteSupervisor,
// psc_OperDespausa and psc_OperDespausaAtrasado are read already resolved:
// the pause's defaults when the link follows them (psc_UsarConfDefault), the
// link's own values otherwise. The maximum and the countdown flag always come
// from the pause. The "_VINC" columns hold the link's own values whichever
// rules apply.
class TDaoPausaCampanha : public TDAO
{
public:
    explicit TDaoPausaCampanha(TDataModuleConexao *conexao = nullptr);

    // The links of a campaign and/or group (0: any); Visivel boTrue also asks
    // for active pauses; SomenteSupervisor filters on the effective flag.
    int Selecionar(qint64 idCampanha, qint64 idGrupoUsuario, TQueryBoolean SomenteSupervisor,
                   TQueryBoolean Visivel);
    // By link and/or by pause, within one campaign when idCampanha > 0.
    int Selecionar(qint64 idPausaCampanha, qint64 idPausa, qint64 idCampanha);
    bool isLocalizarPausaCampanha(qint64 idPausaCampanha);
    // The rows in order, as menu items.
    QList<TItemMenuPausa> getItensMenu();
    // Links a pause to a campaign after its last link (order 0 for the first),
    // visible and following the pause's defaults.
    void VincularPausa(qint64 idPausa, qint64 idCampanha);

    void CarregarPropriedades() override;
    // Updates the link's visibility, choice of rules and own rules (the psc_
    // properties: set them to the link's own values before saving).
    bool Salvar() override;
    bool Excluir() override;

    qint64 id_PausaCampanha = 0;
    qint64 id_Pausa = 0;
    qint64 id_Campanha = 0;
    qint64 id_GrupoUsuario = 0;
    bool psc_Visivel = true;
    bool psc_UsarConfDefault = true;
    int psc_SegTravarTela = 0;
    int psc_SegMinimoPausado = 0;
    bool psc_SomenteSupervisor = false;
    bool psc_OperDespausa = true;
    bool psc_OperDespausaAtrasado = true;
    int psc_Ordem = 0;
    QString psa_Desc;
    TRegAtivo id_Ativo = TRegAtivo::atNenhum;
    TRegTipoPausa id_TipoPausa = TRegTipoPausa::tppNenhum;
    QString tpp_Desc;
    int psa_SegTempo = 0;
    bool psa_DecrementarTempo = false;
    QString camp_Desc;
    int psa_SegTravarTela_DEF = 0;
    int psa_SegMinimoPausado_DEF = 0;
    bool psa_SomenteSupervisor_DEF = false;
    bool psa_OperDespausa_DEF = true;
    bool psa_OperDespausaAtrasado_DEF = true;
    int psc_SegTravarTela_VINC = 0;
    int psc_SegMinimoPausado_VINC = 0;
    bool psc_SomenteSupervisor_VINC = false;
    bool psc_OperDespausa_VINC = true;
    bool psc_OperDespausaAtrasado_VINC = true;
};
