#pragma once

#include <QWidget>

class QToolButton;

// A category panel: a title bar that opens and closes the panel's content.
// A panel kept open re-opens itself whenever it is closed.
class TFPainelCategoria : public QWidget
{
    Q_OBJECT

public:
    TFPainelCategoria(const QString &Titulo, QWidget *Conteudo, QWidget *parent = nullptr);

    void setSempreAberto(bool Valor);
    bool isAberto() const;
    void setAberto(bool Valor);
    QToolButton *getTitulo() const { return btnTitulo; }

private:
    QToolButton *btnTitulo = nullptr;
    QWidget *FConteudo = nullptr;
    bool FSempreAberto = false;
};
