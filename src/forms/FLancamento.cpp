/*
 * Implements the base edit dialog: a data area, a Confirm/Cancel row and a status line. Confirm
 * runs a TCicloConfirmacao with the descendant's ValidarPreenchimentoCampos and doConfirmar, and
 * the dialog closes only when that cycle returns true. The cycle writes to the status bar and
 * enables or disables both buttons through the two callbacks set in the constructor. Descendants
 * end their opening code with ExibirSeCarregado, so a record that is not found returns Rejected
 * without exec.
 */
#include "forms/FLancamento.h"

#include "app/AcaoProtegida.h"
#include "forms/CampoTela.h"
#include "foundation/Prompter.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

TFLancamento::TFLancamento(QWidget *owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Lançamento"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    pnlDados = new QWidget(this);
    pnlAcoes = new QWidget(this);
    btnConfirmar = new QPushButton(QStringLiteral("Confirmar"), pnlAcoes);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), pnlAcoes);
    // Without auto-default, pressing Enter in a field does not press either button.
    btnConfirmar->setAutoDefault(false);
    btnCancelar->setAutoDefault(false);
    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);

    auto *acoes = new QHBoxLayout(pnlAcoes);
    acoes->addStretch();
    acoes->addWidget(btnConfirmar);
    acoes->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlDados, 1);
    layout->addWidget(pnlAcoes);
    layout->addWidget(StatusBar);

    Ciclo.aoMudarStatus = [this](const QString &texto) { StatusBar->showMessage(texto); };
    Ciclo.aoHabilitarBotoes = [this](bool habilitar) {
        btnConfirmar->setEnabled(habilitar);
        btnCancelar->setEnabled(habilitar);
    };
    connect(btnConfirmar, &QPushButton::clicked, this, &TFLancamento::Confirmar);
    connect(btnCancelar, &QPushButton::clicked, this, [this] { doCancelar(); });
}

void TFLancamento::Confirmar()
{
    // On a failure the dialog stays open; the failure goes to the user as any other.
    bool confirmado = false;
    ExecutarProtegido(windowTitle(), [&] {
        confirmado = Ciclo.Executar([this] { return ValidarPreenchimentoCampos(); }, [this] { return doConfirmar(); });
    });
    if (confirmado)
        accept();
}

void TFLancamento::setMsgInformacao(const QString &msg, bool ExibirMessageBox)
{
    // When AutoTextoStatusBar is off, the status line is left to the descendant.
    if (AutoTextoStatusBar)
        StatusBar->showMessage(msg);
    if (ExibirMessageBox)
        objPrompter().Informacao(msg, QStringLiteral("Confirmar"));
}

bool TFLancamento::ExibirFalhaValidacao(const QString &Mensagem, const QString &Titulo, QWidget *Controle)
{
    objPrompter().Informacao(Mensagem, Titulo);
    // Foco returns a callable, which is invoked here at once to move the focus.
    TCampoTela::Foco(Controle)();
    return false;
}

int TFLancamento::EncerrarRegistroNaoEncontrado()
{
    objPrompter().Erro(QStringLiteral("Registro solicitado não foi encontrado. Feche e tente novamente."),
                       QStringLiteral("Abrir Lançcamento"));
    // Records Rejected as the dialog's result, as a cancel would, because exec never ran.
    setResult(QDialog::Rejected);
    return QDialog::Rejected;
}

int TFLancamento::ExibirSeCarregado(bool Carregado)
{
    return Carregado ? exec() : EncerrarRegistroNaoEncontrado();
}

void TFLancamento::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape is consumed in both cases. When EscapeToCancel is off, nothing happens instead of
        // QDialog's reject. When it is on, Escape goes through doCancelar, so any override of it
        // applies.
        if (EscapeToCancel)
            doCancelar();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
