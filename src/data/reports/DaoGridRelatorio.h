#pragma once

#include "data/DAO.h"

#include <QList>

// The width a report's result grid keeps for one of its columns.
struct TRecColunaGrid
{
    QString FieldName; // as the query names it
    QString Titulo;
    int Largura = 0;
    bool Visivel = true;
};

// Table <%DOM>.GridRelatorio: the saved layout of a report's result grid.
// Only the widths come back when the report runs again.
class TDaoGridRelatorio : public TDAO
{
public:
    static constexpr int LarguraMaxima = 800;
    static constexpr int LarguraRecuo = 150;

    explicit TDaoGridRelatorio(TDataModuleConexao *conexao = nullptr);

    int Selecionar(qint64 idRelatorio);
    void CarregarPropriedades() override {}
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    // Replaces the report's saved layout by these columns, in their order.
    void SalvarGrid(qint64 idRelatorio, const QList<TRecColunaGrid> &Colunas);
    // The width each column gets back: its saved width when there is one
    // (matched by upper-cased name), else its current one; any width above
    // LarguraMaxima becomes LarguraRecuo.
    QList<int> CarregarGrid(qint64 idRelatorio, const QList<TRecColunaGrid> &Colunas);
};
