#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"

// Table <%DOM>.PerfilRenitencia: a named retry profile, the list of its items
// (one per call result) kept in <%DOM>.PerfilRenitenciaItem.
class TDaoPerfilRenitencia : public TDAO
{
public:
    static const QString MsgPerfilEmUso;

    explicit TDaoPerfilRenitencia(TDataModuleConexao *conexao = nullptr);

    // One profile (id above 0) or every one, of the given activity (atNenhum: any).
    int Selecionar(qint64 idPerfilRenitencia, TRegAtivo pAtivo = TRegAtivo::atNenhum);

    void CarregarPropriedades() override;
    // Inserts (id 0; the new id is kept) or updates by id, in a transaction.
    bool Salvar() override;
    // Deletes the profile with its items in one transaction. Refused with
    // MsgPerfilEmUso while the campaign of this connection assigns it.
    bool Excluir() override;

    qint64 id_PerfilRenitencia = 0;
    QString ren_Desc;
    TRegAtivo id_Ativo = TRegAtivo::atAtivo;
};
