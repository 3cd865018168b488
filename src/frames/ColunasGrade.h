#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QTableView;
class TDAO;

// One column a grid shows: the field of the DAO's rows and its title.
struct TColunaGrade
{
    QString Campo;
    QString Titulo;
};

// The columns of a grid bound to a DAO (TGradeDAO): only the listed fields,
// in the listed order, with their titles, each as wide as its texts and the
// last one filling the grid. Every load of the rows (a new query
// or a refresh) builds the columns anew, so they are laid out again each
// time. Made after the grid is bound; lives as long as the grid.
class TColunasGrade : public QObject
{
    Q_OBJECT

public:
    TColunasGrade(QTableView *grade, TDAO *dao, QList<TColunaGrade> colunas);

    // A new grid of the DAO's rows (TGradeDAO) showing these columns, one
    // text line a row, without row headers, sorted by `CampoOrdem`
    // (ascending) when one is given.
    static QTableView *NovaGrade(QWidget *pai, const QString &nome, TDAO *dao, QList<TColunaGrade> colunas,
                                 const QString &CampoOrdem = {});

private:
    void Aplicar();

    QTableView *FGrade;
    TDAO *FDao;
    QList<TColunaGrade> FColunas;
};
