#pragma once

#include "data/Enumeracoes.h"

#include <QComboBox>
#include <QObject>
#include <QVariant>

#include <functional>

class TDAO;

// Delete or Backspace in the combo clears its choice.
void InstalarLimpezaPorTecla(QComboBox *combo);
// The combo takes the width its layout gives it, never that of its longest
// text (a long description does not widen the window), and its drop-down
// list opens as wide as its widest item, so that every text reads whole.
void InstalarLarguraLista(QComboBox *combo);

// A lookup combo over a DAO's rows: it shows the description column through
// the DAO's model and answers the key column of the chosen row.
class TComboLookupDAO : public QObject
{
    Q_OBJECT

public:
    // setDBLookupComboBox: 20 rows in the drop-down, Delete/Backspace clears.
    TComboLookupDAO(QComboBox *combo, TDAO *dao, const QString &FieldsDesc, const QString &FieldKey);

    // Moves the DAO's cursor to the chosen row when its key is a number above 0.
    bool SyncDBLookupComboBox();
    // The key after a successful sync: an integer / decimal text; else null / empty.
    QVariant getKeyValueDBLookupComboBox();
    QString getIdValueDBLookupComboBox();
    // Empty text: clears the combo (true). Otherwise chooses the row with that
    // key, clearing the combo when there is none (false). The click handler
    // runs in both cases.
    bool setKeyValueDBLookupComboBox(const QString &Valor);
    bool setKeyValueDBLookupComboBox(qint64 Valor);

    std::function<void()> OnClick;

private:
    qint64 chaveEscolhida() const;

    QComboBox *FCombo;
    TDAO *FDao;
    QString FFieldKey;
};

// Combos of the lookup enumerations: a drop-down list of the enumeration's
// texts in member order (or of the given members), each item carrying its
// key, nothing chosen, Delete/Backspace clears.
template <typename E>
void RegCarregarComboBox(QComboBox *combo, const QList<E> &membros = {})
{
    combo->setEditable(false);
    combo->clear();
    InstalarLimpezaPorTecla(combo);
    InstalarLarguraLista(combo);
    for (const auto &item : TabelaEnum<E>().getItensComTexto())
        if (membros.isEmpty() || membros.contains(item.Valor))
            combo->addItem(QString::fromUtf8(item.Texto), item.Id);
    combo->setCurrentIndex(-1);
}

// The member of the chosen item; the none member when nothing is chosen.
template <typename E>
E ComboBoxToReg(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? IDToReg<E>(QString()) : IDToReg<E>(combo->currentData().toString());
}

// The index of the item whose key equals the text, -1 when none.
int ComboIDObjectToIndex(const QComboBox *combo, const QString &id);

// Chooses the member's item (nothing for a member without one).
template <typename E>
void RegSelecionarComboBox(QComboBox *combo, E valor)
{
    combo->setCurrentIndex(ComboIDObjectToIndex(combo, ToID(valor)));
}

// The key of the chosen item as text, empty when nothing is chosen.
QString ComboIndexToIDObject(const QComboBox *combo);
