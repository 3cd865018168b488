#pragma once

#include "app/Selecao.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;
class TGradeDAO;

// The modal pick-from-list dialog: a search box, a grid fed by one SELECT,
// single or multiple selection, Confirm/Cancel. Descendants set QuerySelect,
// the key and description columns and the mode in their constructors.
//
// Keys: F2 in the grid goes to the search box; Enter or a double click takes
// the row (single selection); Space, a double click or a click on the "Sel."
// column toggles it and F3 toggles "Marcar Todos" (multiple selection);
// Esc cancels.
class TFSelecao : public QDialog
{
    Q_OBJECT

public:
    explicit TFSelecao(QWidget *owner = nullptr, TDataModuleConexao *conexao = nullptr);
    ~TFSelecao() override;

    void setMultiSelecao(bool Value);
    void setFieldID(const QString &Valor) { Selecao.setFieldID(Valor); }
    void setFieldDesc(const QString &Valor) { Selecao.setFieldDesc(Valor); }
    int ExecutarQuerySelecao(const QString &Sql) { return Selecao.ExecutarQuerySelecao(Sql); }
    TDataSet *getDataSet() { return Selecao.getDataSet(); }
    TCampo FieldByName(const QString &FieldName) { return Selecao.FieldByName(FieldName); }
    QString getID() { return Selecao.getID(); }
    QString getDesc() { return Selecao.getDesc(); }
    bool isSelecionado() { return Selecao.isSelecionado(); }
    bool isPossuiMultiSelecao() { return Selecao.isPossuiMultiSelecao(); }
    void Filtrar(const QString &Palavra) { Selecao.Filtrar(Palavra); }
    TSelecao &getSelecao() { return Selecao; }
    // The title of a column of the list.
    void setTituloColuna(const QString &Campo, const QString &Titulo);
    // The list as it stands (rows read on show).
    QTableView *getGrade() const { return grdSelecao; }
    QString getQuerySelect() const { return QuerySelect; }

protected:
    // Reads the rows again (the SELECT changed while shown).
    void ReexecutarQuerySelecao();
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *event) override;

    QString QuerySelect;
    QWidget *pnlFiltros;
    QLineEdit *edtFiltro;
    QWidget *pnlMarcarTodos;
    QCheckBox *chkMarcarTodos;
    QTableView *grdSelecao;
    QWidget *pnlAcoes;
    QPushButton *btnConfirmar;
    QPushButton *btnCancelar;

private:
    void Confirmar();
    void aoEscolherLinha();

    TSelecao Selecao;
    TGradeDAO *Grade = nullptr;
    bool FConsultaExecutada = false;
};
