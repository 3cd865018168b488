#pragma once

#include "data/DAO.h"

// Table <%DOM>.PABX (read-only): the telephony servers, each with the address
// and TCP port of its line protocol.
class TDaoPabx : public TDAO
{
public:
    explicit TDaoPabx(TDataModuleConexao *conexao = nullptr);

    // One PABX, or all of them (idPabx 0), ordered by id.
    int Selecionar(qint64 idPabx = 0);

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    qint64 id_PABX = 0;
    QString pbx_Desc;
    QString pbx_IP;
    QString pbx_Porta;
};
