#pragma once

#include "data/import/LinhaImportacao.h"

#include <QAbstractTableModel>
#include <QCache>
#include <QColor>
#include <QSet>
#include <QStringList>

#include <vector>

class TFonteArquivoImportacao;

// The preview of a lead file through its layout, read from the file on
// demand: only the rows on screen are split, so a file of millions of lines
// costs one number a row. Column 0 is "Linha" (the data line number, empty
// for the header row); then one column per layout column, titled with the
// campaign's name of its field.
class TModeloPreviaImportacao : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TModeloPreviaImportacao(QObject *parent = nullptr);

    // The colours of ignored columns, of the line column and header row, and
    // of the rows with inconsistencies (with white text).
    void setCores(const QColor &Ignorada, const QColor &Linha, const QColor &Inconsistente);
    // Shows the file's rows; `inconsistentes` are the data lines listed in
    // the inconsistency list. The source and columns must outlive the model
    // (or the next Carregar).
    void Carregar(const TFonteArquivoImportacao *fonte, const std::vector<TColunaImportacao> *colunas,
                  const QSet<int> &inconsistentes);
    void Limpar();
    // Only the rows with inconsistencies (and the header row).
    void setApenasInconsistencias(bool apenas);
    bool isApenasInconsistencias() const { return FApenasInconsistencias; }

    // The data line of a row (0 for the header row) and the row of a line (-1 when hidden).
    int getLinha(int row) const;
    int getRow(int Linha) const;
    // Data rows shown, the header row left out.
    int getQtdeRegistrosExibidos() const;
    bool isInconsistente(int Linha) const { return FInconsistentes.contains(Linha); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void MontarLinhas();
    const QStringList &Campos(int Linha) const;

    const TFonteArquivoImportacao *Fonte = nullptr;
    const std::vector<TColunaImportacao> *Colunas = nullptr;
    QSet<int> FInconsistentes;
    std::vector<int> FLinhas; // data line of each row; 0: the header
    bool FApenasInconsistencias = false;
    mutable QCache<int, QStringList> FCache{2048};
    QColor CorIgnorada, CorLinha, CorInconsistente;
};
