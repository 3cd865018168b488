#pragma once

#include "data/DAO.h"

#include <QString>

// The rows of a pick-from-list dialog and what the user does with them: one
// SELECT into a TDaoGenerico, an in-memory search over the text columns,
// single or multiple selection. Multiple selection uses the query's text
// column "SELECAO" ("S" selected, "N" not), changed in memory only.
class TSelecao
{
public:
    // nullptr: the pool's default connection.
    explicit TSelecao(TDataModuleConexao *conexao = nullptr);

    TDaoGenerico &getDao() { return FDao; }
    TDataSet *getDataSet() { return FDao.getDataSet(); }

    void setMultiSelecao(bool Value);
    bool isMultiSelecao() const { return FMultiSelecao; }
    void setFieldID(const QString &Valor) { FieldID = Valor; }
    void setFieldDesc(const QString &Valor) { FieldDesc = Valor; }

    // Runs the SELECT; -1 for an empty text.
    int ExecutarQuerySelecao(const QString &Sql);
    TCampo FieldByName(const QString &FieldName) { return FDao.FieldByName(FieldName); }
    QString getID() { return valorTexto(FieldID); }
    QString getDesc() { return valorTexto(FieldDesc); }
    bool isSelecionado();
    // Any row marked (the current row is kept).
    bool isPossuiMultiSelecao();

    // Keeps the rows whose text columns contain the word, in any case;
    // an empty word shows every row again.
    void Filtrar(const QString &Palavra);

    // Multiple selection: the current row's mark toggled, or every row set.
    void AlternarSelecao();
    void MarcarTodos(bool Valor);

    // Confirm: false (cancel) without rows; in multiple selection with no
    // row marked, the current row is marked first.
    bool Confirmar();

    static const QString CampoSelecao; // "SELECAO"

private:
    QString valorTexto(const QString &campo);
    int colunaSelecao() const;
    void aplicarColunaSelecao();

    TDaoGenerico FDao;
    QString FieldID;
    QString FieldDesc;
    bool FMultiSelecao = false;
};
