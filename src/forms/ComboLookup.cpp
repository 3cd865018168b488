/*
 * Helpers for QComboBox: a key filter that clears the choice, a drop-down list that fits its
 * items, and conversion between the index and an integer id kept in item data. TComboLookupDAO
 * shows a DAO's model in a combo and relies on the combo's index being the dataset's record
 * number.
 */
#include "forms/ComboLookup.h"

#include "data/DAO.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QScrollBar>

namespace {

// Characters a combo shows at least, whatever its texts.
constexpr int MinimoCaracteresCombo = 12;
// Room beside an item's text in the drop-down list (item margins and frame).
constexpr int FolgaItemLista = 24;

// The drop-down list of the combo fits its widest item.
void AjustarLarguraLista(QComboBox *combo)
{
    QAbstractItemView *lista = combo->view();
    const QFontMetrics fm = lista->fontMetrics();
    int largura = 0;
    for (int i = 0; i < combo->count(); ++i)
        largura = qMax(largura, fm.horizontalAdvance(combo->itemText(i)));
    // The width is the widest text plus 24, the frame on both sides and the scrollbar: with 150,
    // frame 1 and scrollbar 16, 150+24+2+16 = 192.
    lista->setMinimumWidth(largura + FolgaItemLista + 2 * lista->frameWidth()
                           + lista->verticalScrollBar()->sizeHint().width());
}

class TLimpezaPorTecla : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            if (tecla == Qt::Key_Delete || tecla == Qt::Key_Backspace) {
                // Delete or Backspace clears the choice (index -1) and consumes the key, so the
                // combo does not handle it.
                static_cast<QComboBox *>(objeto)->setCurrentIndex(-1);
                return true;
            }
        }
        return QObject::eventFilter(objeto, evento);
    }
};
} // namespace

void InstalarLimpezaPorTecla(QComboBox *combo)
{
    static const char *const Instalada = "brisvaneLimpezaPorTecla";
    // The property marks an installed combo, so repeated calls add no second filter.
    if (combo->property(Instalada).toBool())
        return;
    combo->setProperty(Instalada, true);
    // The filter is parented to the combo and is deleted along with it.
    combo->installEventFilter(new TLimpezaPorTecla(combo));
}

void InstalarLarguraLista(QComboBox *combo)
{
    static const char *const Instalada = "brisvaneLarguraLista";
    if (combo->property(Instalada).toBool())
        return;
    combo->setProperty(Instalada, true);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(MinimoCaracteresCombo);
    const auto ajustar = [combo] { AjustarLarguraLista(combo); };
    QAbstractItemModel *modelo = combo->model();
    // These connections follow the model present now, so the combo's model must already be set;
    // TComboLookupDAO sets it before calling this.
    QObject::connect(modelo, &QAbstractItemModel::modelReset, combo, ajustar);
    QObject::connect(modelo, &QAbstractItemModel::rowsInserted, combo, ajustar);
    QObject::connect(modelo, &QAbstractItemModel::rowsRemoved, combo, ajustar);
    QObject::connect(modelo, &QAbstractItemModel::dataChanged, combo, ajustar);
    QObject::connect(modelo, &QAbstractItemModel::layoutChanged, combo, ajustar);
    ajustar();
}

int ComboIDObjectToIndex(const QComboBox *combo, const QString &id)
{
    bool ok = false;
    // Text that is not an integer gives -1; otherwise the first item whose data equals the number
    // is returned.
    const qint64 chave = id.trimmed().toLongLong(&ok);
    if (!ok)
        return -1;
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i).toLongLong() == chave)
            return i;
    return -1;
}

QString ComboIndexToIDObject(const QComboBox *combo)
{
    // With no choice the result is an empty string, not "0".
    return combo->currentIndex() < 0 ? QString() : QString::number(combo->currentData().toLongLong());
}

TComboLookupDAO::TComboLookupDAO(QComboBox *combo, TDAO *dao, const QString &FieldsDesc, const QString &FieldKey)
    : QObject(combo), FCombo(combo), FDao(dao), FFieldKey(FieldKey)
{
    TDataSetModel *modelo = dao->getModel();
    combo->setEditable(false);
    combo->setModel(modelo);
    // The description's column is known once the DAO has read its rows.
    auto mostrarDescricao = [combo, modelo, FieldsDesc] {
        // A negative column, for a name the model does not know, falls back to column 0.
        combo->setModelColumn(qMax(0, modelo->getColunaModelo(FieldsDesc)));
    };
    mostrarDescricao();
    connect(modelo, &QAbstractItemModel::modelReset, combo, mostrarDescricao);
    combo->setMaxVisibleItems(20);
    combo->setCurrentIndex(-1);
    InstalarLimpezaPorTecla(combo);
    InstalarLarguraLista(combo);
}

qint64 TComboLookupDAO::chaveEscolhida() const
{
    const TDataSet *ds = FDao->getDataSet();
    // The combo row is read as the dataset row, which holds because the combo shows the DAO's own
    // model.
    return ds->getValor(FCombo->currentIndex(), ds->IndiceCampo(FFieldKey)).toLongLong();
}

bool TComboLookupDAO::SyncDBLookupComboBox()
{
    const qint64 chave = FCombo->currentIndex() < 0 ? 0 : chaveEscolhida();
    // No choice, or a key of zero or less, gives false. Otherwise Locate moves the DAO's cursor to
    // that record so FieldByName reads it.
    return chave > 0 && FDao->Locate(FFieldKey, chave);
}

QVariant TComboLookupDAO::getKeyValueDBLookupComboBox()
{
    // The key is reread from the located record; an empty QVariant means nothing is chosen.
    return SyncDBLookupComboBox() ? QVariant(FDao->FieldByName(FFieldKey).asInteger()) : QVariant();
}

QString TComboLookupDAO::getIdValueDBLookupComboBox()
{
    return SyncDBLookupComboBox() ? QString::number(FDao->FieldByName(FFieldKey).asInteger()) : QString();
}

bool TComboLookupDAO::setKeyValueDBLookupComboBox(const QString &Valor)
{
    bool achou = true;
    // A blank value clears the combo and still counts as found. A key that does not parse or is
    // not in the DAO clears it and returns false, and OnClick runs in every case.
    if (Valor.trimmed().isEmpty()) {
        FCombo->setCurrentIndex(-1);
    } else {
        bool ok = false;
        const qint64 chave = Valor.trimmed().toLongLong(&ok);
        achou = ok && FDao->Locate(FFieldKey, chave);
        // After Locate, getRecNo is the row that was found, which is used as the combo index.
        FCombo->setCurrentIndex(achou ? FDao->getDataSet()->getRecNo() : -1);
    }
    if (OnClick)
        OnClick();
    return achou;
}

bool TComboLookupDAO::setKeyValueDBLookupComboBox(qint64 Valor)
{
    return setKeyValueDBLookupComboBox(QString::number(Valor));
}
