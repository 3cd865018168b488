/*
 * Edits a DAC number of a campaign: its number, call kind and route, with the route chosen from
 * the active routes in a lookup combo. A new record is opened with AbrirLancamento_Novo and the
 * caller's campaign. An existing record is opened with AbrirLancamento, which loads it and locks
 * the number and the kind. A popup menu, opened by a mouse press on their labels or on the number
 * box, unlocks them through eventFilter. doConfirmar copies the boxes onto the DID row and saves
 * it.
 */
#include "forms/FLancamentoCadastroDAC.h"

#include "forms/ComboLookup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

TFLancamentoCadastroDAC::TFLancamentoCadastroDAC(QWidget *owner)
    : TFLancamentoCadastro(owner, QStringLiteral("Cadastro de DAC"))
{
    // The inherited activity combo is hidden and never read here.
    cmbAtivo->hide();
    lblCampanha = new QLabel(pnlDados);
    edtNumeroDID = new QLineEdit(pnlDados);
    edtNumeroDID->setMaxLength(30);
    cmbTipoDiscagem = new QComboBox(pnlDados);
    RegCarregarComboBox<TRegTipoDiscagem>(cmbTipoDiscagem);
    cmbRota = new QComboBox(pnlDados);
    // The combo shows DESC_GERAL_ROTA and keeps id_Rota as the key of each route read into Rotas.
    lkpRota = new TComboLookupDAO(cmbRota, &Rotas, QStringLiteral("DESC_GERAL_ROTA"), QStringLiteral("id_Rota"));
    lblNumeroDID = new QLabel(QStringLiteral("Número DAC"), pnlDados);
    lblTipoDiscagem = new QLabel(QStringLiteral("Tipo Ligação"), pnlDados);
    Campos->insertRow(0, lblCampanha);
    Campos->addRow(lblNumeroDID, edtNumeroDID);
    Campos->addRow(lblTipoDiscagem, cmbTipoDiscagem);
    Campos->addRow(QStringLiteral("Rota"), cmbRota);

    popHide = new QMenu(this);
    popHide->addAction(QStringLiteral("Alterar Numero DAC"), this, [this] { edtNumeroDID->setEnabled(true); });
    popHide->addAction(QStringLiteral("Alterar Tipo Ligação"), this, [this] { cmbTipoDiscagem->setEnabled(true); });
    // The kind combo has no filter of its own; its menu is reached from its label.
    for (QWidget *w : {static_cast<QWidget *>(lblNumeroDID), static_cast<QWidget *>(lblTipoDiscagem),
                       static_cast<QWidget *>(edtNumeroDID)})
        w->installEventFilter(this);
}

bool TFLancamentoCadastroDAC::eventFilter(QObject *Objeto, QEvent *Evento)
{
    if (Evento->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(Evento);
        // Only presses that MouseDownShowMenuHide accepts open the menu, and that press is
        // consumed; every other event goes to the base filter.
        if (TFuncoes::MouseDownShowMenuHide(mouse->button(), mouse->modifiers())) {
            popHide->popup(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return TFLancamentoCadastro::eventFilter(Objeto, Evento);
}

void TFLancamentoCadastroDAC::CarregarRotas()
{
    // Each opening reads the active routes again and clears the selection, so a route from an
    // earlier record is not kept.
    Rotas.Selecionar(0, TRegAtivo::atAtivo);
    lkpRota->setKeyValueDBLookupComboBox(QString());
}

int TFLancamentoCadastroDAC::AbrirLancamento_Novo(qint64 idCampanha, const QString &campDesc)
{
    CarregarRotas();
    DID.id_DID = 0;
    // No row is read for a new DAC, so the campaign is taken from the caller and kept for
    // doConfirmar.
    this->idCampanha = idCampanha;
    lblCampanha->setText(QStringLiteral("Campanha: ") + campDesc);
    // Calls exec directly rather than Abrir, so the code box is not touched.
    return exec();
}

int TFLancamentoCadastroDAC::AbrirLancamento(qint64 idDID)
{
    CarregarRotas();
    return Abrir(idDID, [this](qint64 id) { return Carregar(id); });
}

bool TFLancamentoCadastroDAC::Carregar(qint64 idDID)
{
    if (DID.Selecionar(idDID) == 0)
        return false;
    // The campaign comes from the loaded row, so the save keeps the same campaign.
    idCampanha = DID.id_Campanha;
    lblCampanha->setText(QStringLiteral("Campanha: ") + DID.camp_Desc);
    edtNumeroDID->setText(DID.did_Numero);
    cmbTipoDiscagem->setCurrentIndex(ComboIDObjectToIndex(cmbTipoDiscagem, RegTipoDiscagemToID(DID.id_TipoDiscagem)));
    lkpRota->setKeyValueDBLookupComboBox(DID.id_Rota);
    // The loaded number and kind are locked until the popup menu enables them again.
    edtNumeroDID->setEnabled(false);
    cmbTipoDiscagem->setEnabled(false);
    return true;
}

bool TFLancamentoCadastroDAC::ValidarPreenchimentoCampos()
{
    // All three flags are evaluated when the list is built, so SyncDBLookupComboBox runs even when
    // the number is missing; only the report stops at the first unfilled field, in this order.
    return ValidarObrigatorios(
        {{QStringLiteral("Número DAC"), !edtNumeroDID->text().trimmed().isEmpty(), edtNumeroDID},
         {QStringLiteral("Tipo Ligação"), ComboBoxToReg<TRegTipoDiscagem>(cmbTipoDiscagem) != TRegTipoDiscagem::tdNenhum,
          cmbTipoDiscagem},
         {QStringLiteral("Rota"), lkpRota->SyncDBLookupComboBox(), cmbRota}});
}

bool TFLancamentoCadastroDAC::doConfirmar()
{
    DID.id_Campanha = idCampanha;
    // Trimmed as in the validation, so surrounding spaces are not saved.
    DID.did_Numero = edtNumeroDID->text().trimmed();
    DID.id_TipoDiscagem = ComboBoxToReg<TRegTipoDiscagem>(cmbTipoDiscagem);
    // The route key is read from the lookup and converted to a number for the row.
    DID.id_Rota = lkpRota->getKeyValueDBLookupComboBox().toLongLong();
    return DID.Salvar();
}
