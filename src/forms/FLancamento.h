#pragma once

#include "app/CicloConfirmacao.h"

#include <QDialog>

class QPushButton;
class QStatusBar;
class QWidget;

// The modal edit dialog: a data area for the descendant's fields, a status
// line, and Confirm/Cancel wired to a validate-then-save cycle. Descendants
// add their fields to pnlDados, their checks (ValidarPreenchimentoCampos),
// their save (doConfirmar) and an AbrirLancamento that loads the record and
// ends with exec().
class TFLancamento : public QDialog
{
    Q_OBJECT

public:
    explicit TFLancamento(QWidget *owner = nullptr);

    void setAutoTextoStatusBar(bool Valor) { AutoTextoStatusBar = Valor; }
    void setEscapeToCancel(bool Valor) { EscapeToCancel = Valor; }
    // Shows the text in the status line (when automatic) and, when asked, in
    // an information box captioned "Confirmar".
    void setMsgInformacao(const QString &msg, bool ExibirMessageBox);
    // Tells the user the record is gone; AbrirLancamento returns the result
    // (cancel) without showing the form.
    int EncerrarRegistroNaoEncontrado();
    // The end of every AbrirLancamento: shows the dialog modally when its
    // record was loaded, else tells the user it is gone.
    int ExibirSeCarregado(bool Carregado);

protected:
    virtual bool ValidarPreenchimentoCampos() { return true; }
    // A rule that failed: its message (information icon, the rules' caption)
    // and the focus on its control. Returns false.
    static bool ExibirFalhaValidacao(const QString &Mensagem, const QString &Titulo, QWidget *Controle);
    virtual bool doConfirmar() = 0;
    virtual void doCancelar() { reject(); }

    void keyPressEvent(QKeyEvent *event) override;

    QWidget *pnlDados;
    QWidget *pnlAcoes;
    QPushButton *btnConfirmar;
    QPushButton *btnCancelar;
    QStatusBar *StatusBar;

private:
    void Confirmar();

    bool EscapeToCancel = true;
    bool AutoTextoStatusBar = true;
    TCicloConfirmacao Ciclo;
};
