#pragma once

#include "app/CamposTelefone.h"

#include <QObject>

class QLineEdit;

// The behaviour of an area code field and a phone field on a dialog:
// typing a known area code moves on to the phone; leaving the area code
// paints it by whether it is known; entering the phone shows its bare
// digits; leaving it formats a valid number with its mask and paints an
// invalid one light red.
class TEdicaoTelefone : public QObject
{
    Q_OBJECT

public:
    // The fields stay owned by their dialog; the rules are those of `Campos`,
    // kept as a copy: the fields lose their focus while the dialog is being
    // destroyed, after the dialog's own members are gone.
    TEdicaoTelefone(QLineEdit *edtDDD, QLineEdit *edtTelefone, const TCamposTelefone &Campos, QObject *parent);

    QString getDDD() const;
    // What was typed in the phone field (mask included).
    QString getTelefone() const;

    void SairDDD();
    void EntrarTelefone();
    void SairTelefone();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QLineEdit *FDDD;
    QLineEdit *FTelefone;
    const TCamposTelefone FCampos;
};
