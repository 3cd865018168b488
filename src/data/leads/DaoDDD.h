#pragma once

#include "data/DAO.h"

// Area codes (<%COMUM>.DDD) with their state (<%COMUM>.UF). Read only.
class TDaoDDD : public TDAO
{
public:
    explicit TDaoDDD(TDataModuleConexao *conexao = nullptr);

    // Filters by the ids given (as numbers); with none, every area code.
    // Ordered by id_DDD.
    int Selecionar(const QString &idDDD = {}, const QString &idUF = {});

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    qint64 id_DDD = 0;
    QString ddd_Desc;
    QString ddd_Numero;
    qint64 id_UF = 0;
    QString uf_Desc;
    QString uf_Abreviado;
};
