#pragma once

#include "data/DAO.h"

// The items of one distribution dimension with one group's choice
// (<%CAMP>.SelecaoDistribuicao), in the order the dimension's query lists
// them, with empty count columns (CALC_DISPONIVEIS ... CALC_RECEITA) for the
// screen to fill and, beside each, the column of the same name ending in
// "_TRY" that shows "..." while its count runs.
//
// The choice being edited lives in sel_SelecionadoVirtual until it is
// applied (written and copied into sel_Selecionado) or undone.
class TDaoSelecaoDistribuicaoItem : public TDAO
{
public:
    explicit TDaoSelecaoDistribuicaoItem(TDataModuleConexao *conexao = nullptr);

    // -1 (nothing run) without the item query, alias, key or description
    // field, or without a dimension or group above 0.
    int Selecionar(const QString &sql, const QString &TabelaAlias, qint64 idGrupoUsuario, qint64 idDistribuicao,
                   const QString &FieldCondicaoFixa, const QString &FieldDesc, const QString &FieldChaveID);

    // The pending choice of the current item.
    void setSelecionadoVirtual(bool Valor);
    bool isSelecionadoVirtual();
    bool isSelecionado();
    // Writes every pending choice that differs from the stored one (one row
    // per group, dimension and item: an existing row is updated) and keeps
    // the current item. Run inside the caller's transaction. An item whose
    // key is not an integer is not written and is logged.
    void AplicarAlteracoesSelecionadoVirtual();
    void DesfazerAlteracoesSelecionadoVirtual();

    QString getVlrChaveID();
    QString getVlrDescricao();
    QString getVlrCondicaoFixa();

    void CarregarPropriedades() override {}
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    static const QStringList ColunasQtde; // CALC_DISPONIVEIS ... CALC_RECEITA

private:
    qint64 idGrupoUsuario = 0;
    qint64 idDistribuicao = 0;
    QString FieldChaveID;
    QString FieldDesc;
    QString FieldCondicaoFixa;
};
