#pragma once

#include "foundation/Tipos.h"

#include <QWidget>

class QSpinBox;

// The editor of a relative delay: days (0-999), hours (0-23) and minutes
// (0-59, in steps of 10). A number above a box's maximum becomes the
// maximum when the box is left; text that is not a number becomes 0.
class TFAgendaDiaHoraMin : public QWidget
{
    Q_OBJECT

public:
    explicit TFAgendaDiaHoraMin(QWidget *parent = nullptr);

    // A null delay shows zeros.
    void setAgenda(const TAgendaDiaHoraMin &Agenda);
    // Never null: the three numbers shown.
    TAgendaDiaHoraMin getAgenda() const;

    QSpinBox *edtDia;
    QSpinBox *edtHora;
    QSpinBox *edtMin;
};
