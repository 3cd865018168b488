#pragma once

#include "data/DAO.h"

// The leads of an imported file or of a lot counted by schedule kind,
// category and tabulation of their history rows (Qtde), each count with its
// share of the total in percent (Perc, computed after the query).
class TDaoResumoLote : public TDAO
{
public:
    explicit TDaoResumoLote(TDataModuleConexao *conexao = nullptr);

    // The rows of the file's and/or the lot's leads (0: not given); with
    // TabulacaoInicial only their initial rows (how the import left them).
    int Selecionar(qint64 idArquivo, qint64 idLote, bool TabulacaoInicial);

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    int id_TipoAgenda = 0;
    int id_Categoria = 0;
    QString cat_Desc;
    int id_Tabulacao = 0;
    QString tab_Desc;
    qint64 Qtde = 0;
    double Perc = 0;

private:
    void CalcularPercentuais();
};
