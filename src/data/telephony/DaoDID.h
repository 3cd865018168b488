#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"

// Table <%DOM>.DID (shown to users as DAC): a campaign's entry number, bound
// to one route and one dialling type; did_Numero is the group sent to the PABX.
class TDaoDID : public TDAO
{
public:
    explicit TDaoDID(TDataModuleConexao *conexao = nullptr);

    // By whichever filter is given (0 / empty: any), ordered by dialling type and id.
    int Selecionar(qint64 idDID, qint64 idCampanha = 0, const QString &didNumero = {});

    void CarregarPropriedades() override;
    // Inserts (with the campaign; the new id is kept) or updates by id. A
    // number with a control character is refused (MsgNumeroInvalido).
    bool Salvar() override;
    static const QString MsgNumeroInvalido;
    // Refused with a message while the DID is in use.
    bool Excluir() override;

    qint64 id_DID = 0;
    qint64 id_Campanha = 0;
    QString did_Numero;
    TRegTipoDiscagem id_TipoDiscagem = TRegTipoDiscagem::tdNenhum;
    qint64 id_Rota = 0;
    QString camp_Desc;
    QString tp_Desc;
    QString tp_DescResumo;
    qint64 id_PABX = 0;
    int rot_Numero = 0;
    QString rot_Desc;
    TRegAtivo id_Ativo_Rota = TRegAtivo::atNenhum;
    QString pbx_Desc;
    QString pbx_IP;
    QString pbx_Porta;
    QString DESC_GERAL_ROTA;
    // The group that dials predictively through this DID (0 / empty: none).
    qint64 id_GrupoUsuario_Preditivo = 0;
    QString grp_Desc_Preditivo;
};
