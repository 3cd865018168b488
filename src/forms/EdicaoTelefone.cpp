/*
 * Ties an area code field and a phone field to the rules of a TCamposTelefone through one event
 * filter installed on both. Focus leaving the area code paints it, and focus entering the phone
 * strips it to digits without a mask. Focus leaving the phone either reformats it or paints it.
 * Typing a valid area code moves the focus to the phone only when the phone field is enabled.
 */
#include "forms/EdicaoTelefone.h"

#include "forms/CampoTela.h"

#include <QEvent>
#include <QLineEdit>

TEdicaoTelefone::TEdicaoTelefone(QLineEdit *edtDDD, QLineEdit *edtTelefone, const TCamposTelefone &Campos,
                                 QObject *parent)
    : QObject(parent), FDDD(edtDDD), FTelefone(edtTelefone), FCampos(Campos)
{
    FDDD->setMaxLength(2);
    FTelefone->setMaxLength(20);
    FDDD->installEventFilter(this);
    FTelefone->installEventFilter(this);
    connect(FDDD, &QLineEdit::textEdited, this, [this](const QString &texto) {
        if (FCampos.isDDDValido(texto) && FTelefone->isEnabled())
            FTelefone->setFocus();
    });
}

QString TEdicaoTelefone::getDDD() const
{
    return FDDD->text().trimmed();
}

QString TEdicaoTelefone::getTelefone() const
{
    return FTelefone->text();
}

void TEdicaoTelefone::SairDDD()
{
    TCampoTela::Pintar(FDDD, !FCampos.isDDDValido(FDDD->text()));
}

void TEdicaoTelefone::EntrarTelefone()
{
    const QString digitos = TFuncoes::getSomenteNumeros(FTelefone->text());
    // The mask is removed before the text is set, so the bare digits are not fitted into the
    // previous mask.
    FTelefone->setInputMask({});
    FTelefone->setText(digitos);
}

void TEdicaoTelefone::SairTelefone()
{
    // An invalid number is painted and left as typed; only a valid one gets its mask and formatted
    // text.
    const TRetTelefoneFmt fmt = TCamposTelefone::getTelefoneFmt(FTelefone->text());
    TCampoTela::Pintar(FTelefone, fmt.Invalido);
    if (fmt.Invalido)
        return;
    FTelefone->setInputMask(TCamposTelefone::getMascaraTelefone(fmt));
    FTelefone->setText(fmt.Telefone);
}

bool TEdicaoTelefone::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusOut && objeto == FDDD)
        SairDDD();
    else if (evento->type() == QEvent::FocusIn && objeto == FTelefone)
        EntrarTelefone();
    else if (evento->type() == QEvent::FocusOut && objeto == FTelefone)
        SairTelefone();
    // Every event is passed on, so the fields still handle their own focus changes.
    return QObject::eventFilter(objeto, evento);
}
