#pragma once

#include "data/DAO.h"

// Table <%DOM>.Sinonimo (read only here): the texts a lead file may carry
// for an identifier of a lookup table of <%COMUM>.Tabela. A table may carry
// the synonym "NULL", the identifier taken when a value has none.
class TDaoSinonimo : public TDAO
{
public:
    explicit TDaoSinonimo(TDataModuleConexao *conexao = nullptr);

    // The synonyms of one lookup table, or of every table (idTabela 0).
    int Selecionar(qint64 idTabela);

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    int id_Sinonimo = 0;
    int id_Tabela = 0;
    QString sin_Sinonimo;
    QString ID; // the identifier in the lookup table
    QString sin_SchemaCamp;
    QString tab_Nome;
};
