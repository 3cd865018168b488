#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"

// Table <%DOM>.ROTA: the outgoing routes of each PABX; rot_Numero is the
// route code sent when dialling.
class TDaoRota : public TDAO
{
public:
    explicit TDaoRota(TDataModuleConexao *conexao = nullptr);

    // By id (0: any) and activity (atNenhum: any), ordered by route number.
    int Selecionar(qint64 idRota, TRegAtivo pAtivo = TRegAtivo::atNenhum);

    void CarregarPropriedades() override;
    // Inserts (no id; the new id is kept) or updates by id.
    bool Salvar() override;
    // Refused with a message while the route is in use.
    bool Excluir() override;

    qint64 id_Rota = 0;
    qint64 id_PABX = 0;
    int rot_Numero = 0;
    QString rot_Desc;
    TRegAtivo id_Ativo = TRegAtivo::atAtivo;
    QString pbx_Desc;
    QString at_Desc;
    QString DESC_GERAL_ROTA;
};
