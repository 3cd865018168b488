#include "frames/AgendaDiaHoraMin.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// A box whose text is read when it is left: above the maximum gives the
// maximum, anything that is not a number gives 0.
class TSpinLimitado : public QSpinBox
{
public:
    TSpinLimitado(int maximo, int passo, QWidget *parent) : QSpinBox(parent)
    {
        setRange(0, maximo);
        setSingleStep(passo);
        setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
        setKeyboardTracking(false);
    }

protected:
    // Anything may be typed; only a number within the range is final.
    QValidator::State validate(QString &texto, int &) const override
    {
        bool numero = false;
        const qlonglong valor = texto.trimmed().toLongLong(&numero);
        return numero && valor >= 0 && valor <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
    }
    void fixup(QString &texto) const override
    {
        bool numero = false;
        const qlonglong valor = texto.trimmed().toLongLong(&numero);
        texto = QString::number(!numero || valor < 0 ? 0 : qMin<qlonglong>(valor, maximum()));
    }
    int valueFromText(const QString &texto) const override
    {
        QString t = texto;
        fixup(t);
        return t.toInt();
    }
};

} // namespace

TFAgendaDiaHoraMin::TFAgendaDiaHoraMin(QWidget *parent) : QWidget(parent)
{
    edtDia = new TSpinLimitado(999, 1, this);
    edtHora = new TSpinLimitado(23, 1, this);
    edtMin = new TSpinLimitado(59, 10, this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edtDia);
    layout->addWidget(new QLabel(QStringLiteral("Dia(s)"), this));
    layout->addWidget(edtHora);
    layout->addWidget(new QLabel(QStringLiteral("Hora(s)"), this));
    layout->addWidget(edtMin);
    layout->addWidget(new QLabel(QStringLiteral("Minuto(s)"), this));
    layout->addStretch();
}

void TFAgendaDiaHoraMin::setAgenda(const TAgendaDiaHoraMin &Agenda)
{
    edtDia->setValue(Agenda.Nulo ? 0 : Agenda.Dia);
    edtHora->setValue(Agenda.Nulo ? 0 : Agenda.Hora);
    edtMin->setValue(Agenda.Nulo ? 0 : Agenda.Min);
}

TAgendaDiaHoraMin TFAgendaDiaHoraMin::getAgenda() const
{
    // A text still being typed counts as it will when the box is left.
    for (QSpinBox *edit : {edtDia, edtHora, edtMin})
        edit->interpretText();
    TAgendaDiaHoraMin agenda;
    agenda.Nulo = false;
    agenda.Dia = edtDia->value();
    agenda.Hora = edtHora->value();
    agenda.Min = edtMin->value();
    return agenda;
}
