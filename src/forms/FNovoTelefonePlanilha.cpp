/*
 * Puts a DDD field and a phone field on the panel TFLancamento provides, checks them through
 * TCamposTelefone and, on confirmation, records the phone for the worksheet's lead through
 * TDaoRTelefonePlanilha.
 */
#include "forms/FNovoTelefonePlanilha.h"

#include "data/leads/DaoRTelefonePlanilha.h"
#include "forms/CampoTela.h"
#include "forms/EdicaoTelefone.h"

#include <QFormLayout>
#include <QLineEdit>

TFNovoTelefonePlanilha::TFNovoTelefonePlanilha(const TContextoPlanilha &Contexto, QWidget *owner)
    : TFLancamento(owner), FContexto(Contexto), FCampos(TCamposTelefone::Carregar(Contexto.Conexao))
{
    setWindowTitle(QStringLiteral("Novo Telefone"));
    edtDDD = new QLineEdit(pnlDados);
    edtDDD->setMaximumWidth(50);
    edtTelefone = new QLineEdit(pnlDados);
    auto *layout = new QFormLayout(pnlDados);
    layout->addRow(QStringLiteral("DDD"), edtDDD);
    layout->addRow(QStringLiteral("Telefone"), edtTelefone);
    // TEdicaoTelefone sits over the two fields; validation and saving both read the values through
    // it, not from the line edits directly.
    FEdicao = new TEdicaoTelefone(edtDDD, edtTelefone, FCampos, this);
}

bool TFNovoTelefonePlanilha::Executar(const TContextoPlanilha &Contexto, QWidget *parent)
{
    TFNovoTelefonePlanilha dialogo(Contexto, parent);
    return dialogo.exec() == QDialog::Accepted;
}

bool TFNovoTelefonePlanilha::ValidarPreenchimentoCampos()
{
    return FCampos.Validar(FEdicao->getDDD(), FEdicao->getTelefone(), windowTitle(), TCampoTela::Foco(edtDDD),
                           TCampoTela::Foco(edtTelefone));
}

bool TFNovoTelefonePlanilha::doConfirmar()
{
    // The DDD is stored as the id getIdDDD maps it to, and the phone in the form getTelefoneFmt
    // returns. Returning true is what lets the dialog close.
    TDaoRTelefonePlanilha(FContexto.Conexao)
        .NovoTelefone(FContexto.idPlanilha, FCampos.getIdDDD(FEdicao->getDDD()),
                      TCamposTelefone::getTelefoneFmt(FEdicao->getTelefone()).Telefone);
    return true;
}
