#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"
#include "foundation/Tipos.h"

// The categories of tabulations (<%CAMP>.Categoria): their kind decides
// whether the lead stays open; a success carries its audit kind and the
// success status it starts with. System rows are never changed here.
class TDaoCategoria : public TDAO
{
public:
    explicit TDaoCategoria(TDataModuleConexao *conexao = nullptr);

    // One category, or every one without a key.
    int Selecionar(const QString &idCategoria);
    // Non-system categories with at least one tabulation offered in one of the
    // chosen contexts.
    int Selecionar(bool IncluirVisivelImportado, bool IncluirVisivelReceptivo, bool IncluirVisivelReceptivoPesq,
                   bool IncluirVisivelRegrava);
    // Swaps the category's place with its neighbour above or below, in one transaction.
    void setOrdem(int idCategoria, TOrdemAbaixoAcima Ordem);

    bool Salvar() override;
    // Refuses a system row; removes the category's own tabulations with it,
    // all or nothing.
    bool Excluir() override;
    void CarregarPropriedades() override;

    int id_Categoria = 0;
    QString cat_Desc;
    int cat_Ordem = 0;
    TRegTipoCategoria id_TipoCategoria = TRegTipoCategoria::tcatNenhum;
    TRegTipoAuditoria id_TipoAuditoria = TRegTipoAuditoria::taudNenhum;
    TRegStatusSucesso id_StatusSucesso = TRegStatusSucesso::ssuNenhum;
    bool cat_Contatado = false;
    bool cat_Contatado_Efetivo = false;
    bool cat_Sistema = false;
    QString tcat_Desc;
    QString taud_Desc;
    QString sts_Desc;
};
