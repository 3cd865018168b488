#include "forms/ComboLookup.h"

#include "data/DAO.h"

#include <QKeyEvent>

namespace {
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
    if (combo->property(Instalada).toBool())
        return;
    combo->setProperty(Instalada, true);
    combo->installEventFilter(new TLimpezaPorTecla(combo));
}

int ComboIDObjectToIndex(const QComboBox *combo, const QString &id)
{
    bool ok = false;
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
    return combo->currentIndex() < 0 ? QString() : QString::number(combo->currentData().toLongLong());
}

TComboLookupDAO::TComboLookupDAO(QComboBox *combo, TDAO *dao, const QString &FieldsDesc, const QString &FieldKey)
    : QObject(combo), FCombo(combo), FDao(dao), FFieldKey(FieldKey)
{
    TDataSetModel *modelo = dao->getModel();
    combo->setEditable(false);
    combo->setModel(modelo);
    combo->setModelColumn(qMax(0, modelo->getColunaModelo(FieldsDesc)));
    combo->setMaxVisibleItems(20);
    combo->setCurrentIndex(-1);
    InstalarLimpezaPorTecla(combo);
}

qint64 TComboLookupDAO::chaveEscolhida() const
{
    const TDataSet *ds = FDao->getDataSet();
    return ds->getValor(FCombo->currentIndex(), ds->IndiceCampo(FFieldKey)).toLongLong();
}

bool TComboLookupDAO::SyncDBLookupComboBox()
{
    const qint64 chave = FCombo->currentIndex() < 0 ? 0 : chaveEscolhida();
    return chave > 0 && FDao->Locate(FFieldKey, chave);
}

QVariant TComboLookupDAO::getKeyValueDBLookupComboBox()
{
    return SyncDBLookupComboBox() ? QVariant(FDao->FieldByName(FFieldKey).asInteger()) : QVariant();
}

QString TComboLookupDAO::getIdValueDBLookupComboBox()
{
    return SyncDBLookupComboBox() ? QString::number(FDao->FieldByName(FFieldKey).asInteger()) : QString();
}

bool TComboLookupDAO::setKeyValueDBLookupComboBox(const QString &Valor)
{
    bool achou = true;
    if (Valor.trimmed().isEmpty()) {
        FCombo->setCurrentIndex(-1);
    } else {
        bool ok = false;
        const qint64 chave = Valor.trimmed().toLongLong(&ok);
        achou = ok && FDao->Locate(FFieldKey, chave);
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
