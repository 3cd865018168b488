/*
 * Builds the route dialog and moves one route between its fields and a TDaoRota record, with the
 * PABX combo fed from the Pabxs DAO through lkpPabx. AbrirLancamento resets the record and
 * refreshes the PABX list, then hands Carregar to Abrir as the loader for an existing id.
 * ValidarPreenchimentoCampos checks the four required fields, and doConfirmar copies them back
 * into the record and saves.
 */
#include "forms/FLancamentoCadastroRota.h"

#include "forms/CampoTela.h"
#include "forms/ComboLookup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>

TFLancamentoCadastroRota::TFLancamentoCadastroRota(QWidget *owner)
    : TFLancamentoCadastro(owner, QStringLiteral("Cadastro de Rota"))
{
    edtDescricao = new QLineEdit(pnlDados);
    edtDescricao->setMaxLength(100);
    TCampoTela::setMaiusculas(edtDescricao);
    edtNumero = new QLineEdit(pnlDados);
    // Only 0 to 6 digits get in, so toInt in doConfirmar always fits; for example "000123" is
    // stored as 123. An empty box passes the validator and is caught as missing in
    // ValidarPreenchimentoCampos.
    edtNumero->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), edtNumero));
    edtNumero->setMaximumWidth(90);
    cmbPabx = new QComboBox(pnlDados);
    lkpPabx = new TComboLookupDAO(cmbPabx, &Pabxs, QStringLiteral("pbx_Desc"), QStringLiteral("id_Pabx"));
    Campos->addRow(QStringLiteral("Descrição"), edtDescricao);
    Campos->addRow(QStringLiteral("Nr. Rota Sainte"), edtNumero);
    Campos->addRow(QStringLiteral("PABX"), cmbPabx);
}

int TFLancamentoCadastroRota::AbrirLancamento(qint64 idRota)
{
    // Cleared first so getIdRota reports 0 when no route gets loaded.
    Rota.id_Rota = 0;
    Pabxs.Selecionar();
    // An empty key leaves no PABX chosen, so a new route starts with the combo blank.
    lkpPabx->setKeyValueDBLookupComboBox(QString());
    return Abrir(idRota, [this](qint64 id) { return Carregar(id); });
}

bool TFLancamentoCadastroRota::Carregar(qint64 idRota)
{
    // No row for the id returns false before any field is touched.
    if (Rota.Selecionar(idRota) == 0)
        return false;
    setAtivo(Rota.id_Ativo);
    edtNumero->setText(QString::number(Rota.rot_Numero));
    edtDescricao->setText(Rota.rot_Desc);
    lkpPabx->setKeyValueDBLookupComboBox(Rota.id_PABX);
    return true;
}

bool TFLancamentoCadastroRota::ValidarPreenchimentoCampos()
{
    return ValidarObrigatorios({{QStringLiteral("Status"), getAtivo() != TRegAtivo::atNenhum, cmbAtivo},
                                {QStringLiteral("PABX"), lkpPabx->SyncDBLookupComboBox(), cmbPabx},
                                {QStringLiteral("Nr. Rota Sainte"), !edtNumero->text().trimmed().isEmpty(), edtNumero},
                                {QStringLiteral("Descrição"), !edtDescricao->text().trimmed().isEmpty(), edtDescricao}});
}

bool TFLancamentoCadastroRota::doConfirmar()
{
    Rota.id_Ativo = getAtivo();
    Rota.id_PABX = lkpPabx->getKeyValueDBLookupComboBox().toLongLong();
    Rota.rot_Numero = edtNumero->text().toInt();
    Rota.rot_Desc = edtDescricao->text().trimmed();
    return Rota.Salvar();
}
