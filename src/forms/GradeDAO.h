#pragma once

#include <QHeaderView>
#include <QObject>

class QTableView;
class TDAO;

// Binds a grid to a DAO's rows: the DAO's model, whole-row selection, no
// editing, the grid's row and the DAO's cursor following each other, and,
// when asked, title-click sorting with the sorted title in bold.
class TGradeDAO : public QObject
{
    Q_OBJECT

public:
    TGradeDAO(QTableView *grade, TDAO *dao, const QString &ColumnIndexField = {}, bool IndexDesc = false,
              bool TitleClick = true);

    QTableView *getGrade() const { return FGrade; }

private:
    void aoMudarLinhaDoCursor(int linha);

    QTableView *FGrade;
    TDAO *FDao;
};

// A header that paints the title the model marks as sorted in bold.
class TCabecalhoGrade : public QHeaderView
{
    Q_OBJECT

public:
    explicit TCabecalhoGrade(QWidget *parent = nullptr) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};
