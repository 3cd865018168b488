#pragma once

#include "data/DAO.h"

// Telephone carriers (<%DOM>.Prestadora) and the numeric code the PABX
// reports for each.
class TDaoPrestadora : public TDAO
{
public:
    explicit TDaoPrestadora(TDataModuleConexao *conexao = nullptr);

    // The carrier of a PABX code; "1" (not informed) for an empty,
    // non-numeric or unknown code.
    QString getIdPrestadora(const QString &CodIntegracaoPABX);

    void CarregarPropriedades() override {}
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }
};
