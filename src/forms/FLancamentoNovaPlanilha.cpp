/*
 * Dialog for a hand-made lead: name, DDD and phone edits whose values go to a TNovaPlanilha built
 * from the context. A TEdicaoTelefone handles the DDD and phone edits. Executar checks the
 * configuration before showing anything and returns the new lead's id.
 */
#include "forms/FLancamentoNovaPlanilha.h"

#include "forms/CampoTela.h"
#include "forms/EdicaoTelefone.h"

#include <QFormLayout>
#include <QLineEdit>

TFLancamentoNovaPlanilha::TFLancamentoNovaPlanilha(const TContextoPlanilha &Contexto, QWidget *owner)
    : TFLancamento(owner), FNovaPlanilha(Contexto)
{
    setWindowTitle(TNovaPlanilha::Caption);
    edtNome = new QLineEdit(pnlDados);
    edtNome->setMaxLength(200);
    edtDDD = new QLineEdit(pnlDados);
    edtDDD->setMaximumWidth(50);
    edtTelefone = new QLineEdit(pnlDados);
    auto *layout = new QFormLayout(pnlDados);
    layout->addRow(QStringLiteral("Nome"), edtNome);
    layout->addRow(QStringLiteral("DDD"), edtDDD);
    layout->addRow(QStringLiteral("Telefone"), edtTelefone);
    // TEdicaoTelefone receives both phone edits and the campos of FNovaPlanilha; the values that
    // are validated and saved are read back through it.
    FEdicao = new TEdicaoTelefone(edtDDD, edtTelefone, FNovaPlanilha.getCampos(), this);
}

qint64 TFLancamentoNovaPlanilha::Executar(const TContextoPlanilha &Contexto, QWidget *parent)
{
    TFLancamentoNovaPlanilha dialogo(Contexto, parent);
    // When CarregarConfiguracao fails, the dialog is never shown and the result is 0.
    if (!dialogo.FNovaPlanilha.CarregarConfiguracao())
        return 0;
    // A cancelled dialog also returns 0; otherwise the id set by doConfirmar is returned.
    return dialogo.exec() == QDialog::Accepted ? dialogo.getIdPlanilha() : 0;
}

bool TFLancamentoNovaPlanilha::ValidarPreenchimentoCampos()
{
    // The DDD and phone go through FEdicao rather than the raw edits, and each field has a focus
    // action Validar can use to point at it.
    return FNovaPlanilha.Validar(edtNome->text(), FEdicao->getDDD(), FEdicao->getTelefone(), TCampoTela::Foco(edtNome),
                                 TCampoTela::Foco(edtDDD), TCampoTela::Foco(edtTelefone));
}

bool TFLancamentoNovaPlanilha::doConfirmar()
{
    // The id returned by Gravar is kept for getIdPlanilha and Executar.
    FidPlanilha = FNovaPlanilha.Gravar(edtNome->text(), FEdicao->getDDD(), FEdicao->getTelefone());
    return true;
}
