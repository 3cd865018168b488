/*
 * Builds the input frame of one report filter by kind: free text or numbers, dates with optional
 * times, or a list filled by the filter's own SQL. Criar picks the subclass, and each subclass
 * constructor creates its inputs and then calls Montar. Montar places them after the description,
 * hides the second input unless the filter is BETWEEN, and sets their enabled state from the check
 * box. getFiltro asks the subclass whether the filter is filled and only then reads its values.
 */
#include "frames/FormatoFiltro.h"

#include "data/DAO.h"
#include "data/reports/ConsultaRelatorio.h"
#include "foundation/Prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

const QString TFFormatoFiltroData::MsgHoraInvalida = QStringLiteral("Preenchimento da hora inválida, verifique.");

TFFormatoFiltro *TFFormatoFiltro::Criar(const TDefinicaoFiltro &Definicao, const QString &ComboSQL,
                                        const TContextoRelatorio &Contexto, QWidget *parent)
{
    // A non-blank combo SQL takes precedence over the format, so an INTEIRO filter with a list is
    // shown as a list.
    if (!ComboSQL.trimmed().isEmpty())
        return new TFFormatoFiltroComboBox(Definicao, ComboSQL, Contexto, parent);
    switch (Definicao.Formato) {
    case TRegFormatoFiltro::ffTexto:
    case TRegFormatoFiltro::ffInteiro:
    case TRegFormatoFiltro::ffNumerico:
        return new TFFormatoFiltroValor(Definicao, parent);
    case TRegFormatoFiltro::ffData:
    case TRegFormatoFiltro::ffDataHora:
        return new TFFormatoFiltroData(Definicao, parent);
    case TRegFormatoFiltro::ffNenhum:
        break;
    }
    return nullptr;
}

TFFormatoFiltro::TFFormatoFiltro(const TDefinicaoFiltro &Definicao, bool ComCheckBox, QWidget *parent)
    : QWidget(parent), Definicao(Definicao)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    // Obligatory filters get a plain label even when the subclass asks for a check box, so they
    // cannot be switched off and isMarcado is always true for them.
    if (ComCheckBox && !Definicao.Obrigatorio) {
        chkDescricao = new QCheckBox(Definicao.Descricao, this);
        layout->addWidget(chkDescricao);
        connect(chkDescricao, &QCheckBox::toggled, this, [this](bool marcado) { setHabilitarCampos(marcado); });
    } else {
        lblDescricao = new QLabel(Definicao.Descricao, this);
        layout->addWidget(lblDescricao);
    }
}

void TFFormatoFiltro::Montar(QWidget *primeiro, QWidget *segundo)
{
    // The static cast relies on the constructor having installed a QHBoxLayout.
    auto *layout = static_cast<QHBoxLayout *>(this->layout());
    layout->addWidget(primeiro);
    Campos << primeiro;
    // Only inputs that are shown go into Campos, so a hidden second input is never enabled or
    // disabled by the check box.
    if (Definicao.isBetween() && segundo) {
        layout->addWidget(new QLabel(QStringLiteral("a"), this));
        layout->addWidget(segundo);
        Campos << segundo;
    } else if (segundo) {
        segundo->hide();
    }
    layout->addStretch();
    // Without a check box the inputs start enabled; with one, the box starts unchecked, so the
    // inputs start disabled.
    setHabilitarCampos(isMarcado());
}

bool TFFormatoFiltro::isMarcado() const { return !chkDescricao || chkDescricao->isChecked(); }

void TFFormatoFiltro::setHabilitarCampos(bool Valor)
{
    for (QWidget *campo : Campos)
        campo->setEnabled(Valor);
}

TFiltroPreenchido TFFormatoFiltro::getFiltro() const
{
    // Values stay empty unless the filter counts as filled, so an unchecked or half-typed filter
    // reaches the SQL as not given.
    TFiltroPreenchido f{Definicao, {}};
    f.Valor.Preenchido = isFiltroPreenchido();
    if (f.Valor.Preenchido) {
        f.Valor.Valor1 = getValor1();
        f.Valor.Valor2 = getValor2();
    }
    return f;
}

// --- value ----------------------------------------------------------------------

TFFormatoFiltroValor::TFFormatoFiltroValor(const TDefinicaoFiltro &Definicao, QWidget *parent)
    : TFFormatoFiltro(Definicao, false, parent), edtValor1(new QLineEdit(this)), edtValor2(new QLineEdit(this))
{
    // Integer fields accept digits only, except with opIn, whose text is left free.
    if (Definicao.Formato == TRegFormatoFiltro::ffInteiro && Definicao.Operador != opIn) {
        static const QRegularExpression digitos(QStringLiteral("[0-9]*"));
        for (QLineEdit *edit : {edtValor1, edtValor2})
            edit->setValidator(new QRegularExpressionValidator(digitos, edit));
    }
    Montar(edtValor1, edtValor2);
}

bool TFFormatoFiltroValor::isFiltroPreenchido() const
{
    if (edtValor1->text().trimmed().isEmpty())
        return false;
    // BETWEEN needs both ends: "10" with a blank second field is not filled.
    return !Definicao.isBetween() || !edtValor2->text().trimmed().isEmpty();
}

QVariant TFFormatoFiltroValor::getValor1() const { return edtValor1->text(); }
QVariant TFFormatoFiltroValor::getValor2() const { return edtValor2->text(); }

// --- dates ----------------------------------------------------------------------

namespace {
// Leaving a time that does not read tells the user and returns there.
class TValidadorHora : public QObject
{
public:
    TValidadorHora(QLineEdit *edit, QString titulo) : QObject(edit), Edit(edit), Titulo(std::move(titulo))
    {
        edit->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *evento) override
    {
        // Only an enabled field is checked, so an unchecked date filter may hold any time.
        // Returning false lets the focus event go on as usual.
        if (evento->type() == QEvent::FocusOut && Edit->isEnabled()
            && !QTime::fromString(Edit->text(), QStringLiteral("hh:mm")).isValid()) {
            objPrompter().Aviso(TFFormatoFiltroData::MsgHoraInvalida, Titulo);
            Edit->setFocus();
        }
        return false;
    }

private:
    QLineEdit *Edit;
    QString Titulo;
};
} // namespace

TFFormatoFiltroData::TFFormatoFiltroData(const TDefinicaoFiltro &Definicao, QWidget *parent)
    : TFFormatoFiltro(Definicao, true, parent), ComHora(Definicao.Formato == TRegFormatoFiltro::ffDataHora)
{
    // The default times appear only for DATA/HORA; otherwise Celula leaves both hour pointers
    // null.
    QWidget *c1 = Celula(dtp1, edtHora1, QStringLiteral("09:00"));
    QWidget *c2 = Celula(dtp2, edtHora2, QStringLiteral("21:00"));
    Montar(c1, c2);
}

QWidget *TFFormatoFiltroData::Celula(QDateEdit *&data, QLineEdit *&hora, const QString &horaPadrao)
{
    auto *celula = new QWidget(this);
    auto *layout = new QHBoxLayout(celula);
    layout->setContentsMargins(0, 0, 0, 0);
    data = new QDateEdit(QDate::currentDate(), celula);
    data->setCalendarPopup(true);
    data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    layout->addWidget(data);
    if (ComHora) {
        hora = new QLineEdit(horaPadrao, celula);
        // The mask lets any digits through, so "25:99" can be typed; QTime parsing is what rejects
        // it.
        hora->setInputMask(QStringLiteral("99:99;_"));
        hora->setMaximumWidth(60);
        // The validator is parented to the edit and is deleted with it.
        new TValidadorHora(hora, Definicao.Descricao);
        layout->addWidget(hora);
    }
    return celula;
}

bool TFFormatoFiltroData::isFiltroPreenchido() const
{
    if (!isMarcado())
        return false;
    if (!ComHora)
        return true;
    // A null edit counts as invalid, so a bad time makes the filter not filled; for an obligatory
    // filter, that brings up the required-field message.
    auto valida = [](QLineEdit *e) { return e && QTime::fromString(e->text(), QStringLiteral("hh:mm")).isValid(); };
    return valida(edtHora1) && (!Definicao.isBetween() || valida(edtHora2));
}

QVariant TFFormatoFiltroData::Valor(QDateEdit *data, QLineEdit *hora) const
{
    if (!ComHora)
        return data->date(); // the statement takes the day from 00:00:00 (to 23:59:59 as the end)
    // For example, a date of 05/03 with "09:00" gives that day at 09:00:00.
    return QDateTime(data->date(), QTime::fromString(hora->text(), QStringLiteral("hh:mm")));
}

QVariant TFFormatoFiltroData::getValor1() const { return Valor(dtp1, edtHora1); }
QVariant TFFormatoFiltroData::getValor2() const { return Valor(dtp2, edtHora2); }

// --- list -----------------------------------------------------------------------

TFFormatoFiltroComboBox::TFFormatoFiltroComboBox(const TDefinicaoFiltro &Definicao, const QString &ComboSQL,
                                                 const TContextoRelatorio &Contexto, QWidget *parent)
    : TFFormatoFiltro(Definicao, true, parent), cbxValor(new QComboBox(this))
{
    cbxValor->setMinimumWidth(180);
    TSqlRelatorio sql;
    QString erro;
    // If the combo SQL cannot be built, the list stays empty. It goes through the same builder as
    // the report, with no filter values.
    if (FiltroRelatorioSql::Montar(ComboSQL, {}, Contexto, sql, erro)) {
        TDaoGenerico dao;
        {
            // The inner block keeps the read-only session to the query run alone.
            TSessaoSomenteLeitura somenteLeitura(*dao.getDataModuleConexao());
            dao.ExecutarQueryPronta(sql.getPronto(*dao.getDataModuleConexao()));
        }
        const TCampo id = dao.getDataSet()->FindField(QStringLiteral("ID"));
        const TCampo desc = dao.getDataSet()->FindField(QStringLiteral("DESCRICAO"));
        for (dao.First(); !dao.isEOF(); dao.Next())
            cbxValor->addItem(desc.asString(), id.asString());
    }
    // No item is selected at start, so the filter counts as not filled until the user picks one.
    cbxValor->setCurrentIndex(-1);
    Montar(cbxValor, nullptr);
    if (chkDescricao)
        connect(chkDescricao, &QCheckBox::toggled, cbxValor, [this](bool marcado) {
            // Unchecking clears the choice, so checking the box again does not bring back an old
            // value.
            if (!marcado)
                cbxValor->setCurrentIndex(-1);
        });
}

bool TFFormatoFiltroComboBox::isFiltroPreenchido() const { return isMarcado() && cbxValor->currentIndex() >= 0; }

QVariant TFFormatoFiltroComboBox::getValor1() const { return cbxValor->currentData(); }
