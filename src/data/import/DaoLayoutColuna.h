#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"

// Table <%CAMP>.LayoutColuna: one column of an import layout, the import
// field it feeds and how its value is read. The select brings along the
// field's catalogue rules (target table and column, kind, maximum size,
// synonyms) and the campaign's name of the field, which is what the import
// reads. Columns come in the order of their position in the line, which is
// also the order in which the import applies their values.
class TDaoLayoutColuna : public TDAO
{
public:
    explicit TDaoLayoutColuna(TDataModuleConexao *conexao = nullptr);

    // One column and/or the columns of one layout (0: not given), by layout
    // and position.
    int Selecionar(qint64 idLayoutColuna, qint64 idLayout);

    void CarregarPropriedades() override;
    // Inserts (id_LayoutColuna 0; the new key is kept) or updates by key.
    bool Salvar() override;
    // Deletes by key; false when no column is loaded.
    bool Excluir() override;

    // The position a new column of the layout is proposed at: one after the
    // highest, 1 for a layout without columns.
    int getNextColunaNumero(qint64 idLayout);

    qint64 id_LayoutColuna = 0;
    qint64 id_Layout = 0;
    int id_ImportacaoCampo = 0;
    int col_Numero = 0;          // 1-based position in a line of the file
    QString col_Formato;         // date format of a date-time field ("DD/MM/YYYY")
    bool col_IgnorarColuna = false;
    QString col_ValorFixo;       // used when ignored, or when the line is shorter

    // Read only: the layout, the field and its rules.
    QString nm_DescCampo;
    QString lay_Desc;
    QString imp_Desc;
    QString imp_Tabela;          // "<%CAMP>.CRMPLANILHA", ...
    QString imp_Coluna;
    TRegTipoCampo id_TipoCampo = TRegTipoCampo::tcNenhum;
    bool imp_Direta = false;
    double imp_TamanhoMax = 0;
    bool imp_UsaSinonimo = false;
    QString tpc_Desc;
    QString Tab_Nome_Sinonimo;
};
