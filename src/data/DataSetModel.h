#pragma once

#include "data/DataSet.h"

#include <QAbstractTableModel>

// The one adapter between a TDataSet and the views: every grid and lookup
// combo shows its rows through it. It shows the visible columns (check boxes
// a click changes first; read-only ones keep their place), the titles with
// their sort arrows, the display formats, and follows the dataset's cursor
// both ways.
class TDataSetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Header role: true for the title a grid shows in bold (the sorted one).
    static constexpr int PapelTituloDestacado = Qt::UserRole + 1;

    explicit TDataSetModel(TDataSet *dataSet, QObject *parent = nullptr);

    TDataSet *getDataSet() const { return FDataSet; }

    // A column shown as a check box: checked when its value equals `marcado`
    // (texts without regard to case); a click changes it (in memory) only
    // when `editavel`. "Mark" (1 / 0) is one from the start.
    void setColunaMarcacao(const QString &campo, const QVariant &marcado, const QVariant &desmarcado,
                           bool editavel = true);
    void removerColunaMarcacao(const QString &campo);
    // Sorted titles are bold when the grid sorts by title click.
    void setTituloClicavel(bool valor);
    // The title a column takes on every result (the name by default).
    void setTituloColuna(const QString &campo, const QString &titulo);
    // Only these columns are shown, in this order (empty: every visible
    // column, check boxes first); the others are hidden on every result.
    void setColunasExibidas(const QStringList &campos);
    // The same with each column's title.
    struct TColunaExibida
    {
        QString Campo;
        QString Titulo;
    };
    void setColunasExibidas(const QList<TColunaExibida> &colunas);

    // Model column of a field (-1 when not shown) and field of a model column.
    int getColunaModelo(const QString &campo) const;
    int getColunaDataSet(int colunaModelo) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

public slots:
    // The view chose a row: the dataset's cursor goes there.
    void setLinhaAtual(int linha);

signals:
    // The dataset's cursor moved to this row (-1: none).
    void linhaAtualAlterada(int linha);

private:
    struct TMarcacao
    {
        QString Campo;
        QVariant Marcado;
        QVariant Desmarcado;
        bool Editavel = true;
    };

    void montarColunas();
    void aplicarTitulosEColunas();
    const TMarcacao *getMarcacao(int colunaDataSet) const;
    void aoAlterarLinhas();
    void aoAlterarValor(int posicao, int coluna);
    void aoHabilitarControles();

    TDataSet *FDataSet;
    QList<TMarcacao> FMarcacoes;
    QHash<QString, QString> FTitulos; // lower-case name -> title
    QStringList FColunasExibidas;
    QList<int> FColunas; // dataset column of each model column
    bool FTituloClicavel = false;
    bool FEmReset = false;
};
