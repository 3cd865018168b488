#pragma once

#include <QDialog>

// Placeholder of the summary dialog of an imported file until its screen lands.
class TFDetalheImportacao : public QDialog
{
    Q_OBJECT
public:
    explicit TFDetalheImportacao(QWidget *owner = nullptr) : QDialog(owner) {}
    int AbrirLancamento(qint64) { return exec(); }
};
