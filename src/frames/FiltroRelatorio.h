#pragma once

#include "app/FiltroRelatorioSql.h"

#include <QWidget>

class QGridLayout;
class TFFormatoFiltro;

// The filters of one report as input frames, laid out in a grid whose cells
// all take the widest frame's width; it turns what was typed into the
// report's statement.
class TFFiltroRelatorio : public QWidget
{
    Q_OBJECT
public:
    TFFiltroRelatorio(qint64 idRelatorio, const TContextoRelatorio &Contexto, QWidget *parent = nullptr);

    // Reads the report's active filters and makes one frame for each.
    void doCarregarDados();
    // The first frame opens a row; each further one adds a column while the
    // columns take at most half the container's width, else a new row.
    void DistribuirFramesFiltros();
    // False at the first obligatory filter left empty; with ExibirMsg the
    // required-field message names it.
    bool isObrigatoriosPreenchidos(bool ExibirMsg) const;
    // The statement of the report's text with the values given. False with
    // the message when a value is refused.
    bool getSqlFiltro(const QString &SqlBase, TSqlRelatorio &Sql, QString &Erro) const;
    bool isEmpty() const { return Frames.isEmpty(); }
    const QList<TFFormatoFiltro *> &getFrames() const { return Frames; }

private:
    qint64 idRelatorio;
    TContextoRelatorio Contexto;
    QGridLayout *Grade;
    QList<TFFormatoFiltro *> Frames;
};
