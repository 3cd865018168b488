/*
 * Builds the worksheet header's two panels and keeps them in step with a TCabecalhoPlanilha, which
 * holds the tabulation state and its rules. Each operator edit goes through Alterar: the box's
 * value is written into the logic, then AoAlterar revalidates quietly, redraws the boxes and the
 * alert, and emits TabulacaoAlterada. Redrawing runs the other way, through AtualizarEscolhas,
 * under the FAtualizando flag, so the signals a combo fires while it is being reset are not taken
 * as edits. FDigitandoAgendamento lets a half-typed date or time stay in its box while it still
 * means the logic's value. Leaving one of the watched boxes also revalidates.
 */
#include "frames/PlanilhaCabecalho.h"

#include "data/leads/DaoPlanilha.h"
#include "data/tabulation/DaoCategoria.h"
#include "data/tabulation/DaoTabulacao.h"
#include "forms/ComboLookup.h"
#include "foundation/Funcoes.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Dark red marks the info lines when the logic flags them as highlighted; green and red colour the
// alert line after a passing or a failing result.
const QColor CorFinalizada(128, 0, 0);
const QColor CorAlertaPositivo(0, 128, 0);
const QColor CorAlertaNegativo(192, 0, 0);

// The date and time boxes: every digit required, blanks shown as "_".
const QString MascaraData = QStringLiteral("99/99/9999;_");
const QString MascaraHora = QStringLiteral("99:99;_");
// These formats match the masks, so a fully typed box parses, while a box that still holds any "_"
// parses to an invalid date or time.
const QString FormatoData = QStringLiteral("dd/MM/yyyy");
const QString FormatoHora = QStringLiteral("hh:mm");

// Changes only the label's text colour, on a copy of its own palette, so the other widgets keep
// theirs.
void PintarTexto(QLabel *rotulo, const QColor &cor)
{
    QPalette p = rotulo->palette();
    p.setColor(QPalette::WindowText, cor);
    rotulo->setPalette(p);
}

// ilNovo, and any value outside the listed cases, falls back to the plain file icon.
QStyle::StandardPixmap PixmapSituacao(TIconeLead icone)
{
    switch (icone) {
    case TIconeLead::ilAgendaGrupo:
        return QStyle::SP_FileDialogListView;
    case TIconeLead::ilAgendaIndividual:
        return QStyle::SP_FileDialogDetailedView;
    case TIconeLead::ilFinalizado:
        return QStyle::SP_DialogApplyButton;
    case TIconeLead::ilNovo:
        break;
    }
    return QStyle::SP_FileIcon;
}

// The tooltip beside the situation icon; it uses the same cases as PixmapSituacao and also falls
// back to "Novo".
QString TextoSituacao(TIconeLead icone)
{
    switch (icone) {
    case TIconeLead::ilAgendaGrupo:
        return QStringLiteral("Agenda Grupo");
    case TIconeLead::ilAgendaIndividual:
        return QStringLiteral("Agenda Individual");
    case TIconeLead::ilFinalizado:
        return QStringLiteral("Finalizado");
    case TIconeLead::ilNovo:
        break;
    }
    return QStringLiteral("Novo");
}

// The picture beside the temperature radios: a coloured disc, grey for no choice.
QString EstiloTemperatura(TRegTemperaturaLead t)
{
    QString cor = QStringLiteral("#a0a0a0");
    if (t == TRegTemperaturaLead::tplFrio)
        cor = QStringLiteral("#2f6fd0");
    else if (t == TRegTemperaturaLead::tplMorno)
        cor = QStringLiteral("#e69b00");
    else if (t == TRegTemperaturaLead::tplQuente)
        cor = QStringLiteral("#d02f2f");
    // On the 16 by 16 imgTemperatura label, an 8-pixel radius draws a full circle.
    return QStringLiteral("background: %1; border-radius: 8px;").arg(cor);
}

// While the operator types in a box it keeps its text (even half typed) as
// long as it means the logic's value; any other change rewrites it.
template <typename T>
void MostrarValor(QLineEdit *caixa, const T &naCaixa, const T &valor, const QString &formato, bool Digitando)
{
    // Example: the box reads "1_:__" while the logic holds no time; both parse to an invalid
    // QTime, these compare equal, and the partial text stays while the operator types.
    if (Digitando && naCaixa == valor)
        return;
    caixa->setText(valor.toString(formato));
}

QLabel *NovaLinha(QWidget *parent, const QString &nome)
{
    // Labels for shown values only: they carry an object name and their text cannot be selected.
    auto *l = new QLabel(parent);
    l->setObjectName(nome);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

} // namespace

// The logic is created first because both panels bind their lookups to its DAOs. The tabulation
// panel takes three parts of the width and the information panel two. AtualizarLayout then shows
// the initial state.
TFPlanilhaCabecalho::TFPlanilhaCabecalho(const TContextoPlanilha &ctx, QWidget *parent)
    : QWidget(parent), FLogica(std::make_unique<TCabecalhoPlanilha>(ctx))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CriarPainelTabulacao(), 3);
    layout->addWidget(CriarPainelInformacoes(), 2);
    AtualizarLayout();
}

TFPlanilhaCabecalho::~TFPlanilhaCabecalho() = default;

QWidget *TFPlanilhaCabecalho::CriarPainelTabulacao()
{
    auto *painel = new QGroupBox(QStringLiteral("Tabulação"), this);
    painel->setObjectName(QStringLiteral("pnlTabulacao"));
    auto *grade = new QGridLayout(painel);

    cbxCategoria = new QComboBox(painel);
    cbxCategoria->setObjectName(QStringLiteral("cbxCategoria"));
    // The lookup fills the combo from the logic's own DAO, shows the description column and keys
    // each entry by its id; lkpTabulacao does the same with the tabulation DAO.
    lkpCategoria = new TComboLookupDAO(cbxCategoria, &FLogica->getDaoCategoria(), QStringLiteral("cat_Desc"),
                                       QStringLiteral("id_Categoria"));
    cbxTabulacao = new QComboBox(painel);
    cbxTabulacao->setObjectName(QStringLiteral("cbxTabulacao"));
    lkpTabulacao = new TComboLookupDAO(cbxTabulacao, &FLogica->getDaoTabulacao(), QStringLiteral("TAB_DESC_GERAL"),
                                       QStringLiteral("id_Tabulacao"));
    cbxTipoAgenda = new QComboBox(painel);
    cbxTipoAgenda->setObjectName(QStringLiteral("cbxTipoAgenda"));
    // Only the two schedule kinds are offered here.
    RegCarregarComboBox<TRegTipoAgenda>(cbxTipoAgenda,
                                        {TRegTipoAgenda::taAgendaGrupo, TRegTipoAgenda::taAgendaIndividual});

    edtData = new QLineEdit(painel);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->setInputMask(MascaraData);
    edtHora = new QLineEdit(painel);
    edtHora->setObjectName(QStringLiteral("edtHora"));
    edtHora->setInputMask(MascaraHora);
    btnCalendario = new QToolButton(painel);
    btnCalendario->setObjectName(QStringLiteral("btnCalendario"));
    btnCalendario->setText(QStringLiteral("..."));
    btnCalendario->setToolTip(QStringLiteral("Calendário"));
    auto *agendamento = new QHBoxLayout;
    agendamento->addWidget(edtData, 3);
    agendamento->addWidget(edtHora, 2);
    agendamento->addWidget(btnCalendario);

    lblAlerta = NovaLinha(painel, QStringLiteral("lblAlerta"));
    lblAlerta->setWordWrap(true);

    // Rows 0 to 2 hold the three combos, row 3 the date, time and calendar line, and row 4 the
    // alert spanning both columns.
    const QList<QPair<QString, QWidget *>> campos{{QStringLiteral("Categoria"), cbxCategoria},
                                                   {QStringLiteral("Tabulação"), cbxTabulacao},
                                                   {QStringLiteral("Tipo Agenda"), cbxTipoAgenda}};
    int linha = 0;
    for (const auto &[rotulo, campo] : campos) {
        grade->addWidget(new QLabel(rotulo, painel), linha, 0);
        grade->addWidget(campo, linha++, 1);
    }
    grade->addWidget(new QLabel(QStringLiteral("Agendamento"), painel), linha, 0);
    grade->addLayout(agendamento, linha++, 1);
    grade->addWidget(lblAlerta, linha, 0, 1, 2);
    grade->setColumnStretch(1, 1);

    connect(cbxCategoria, &QComboBox::currentIndexChanged, this, &TFPlanilhaCabecalho::AoAlterarCategoria);
    connect(cbxTabulacao, &QComboBox::currentIndexChanged, this, &TFPlanilhaCabecalho::AoAlterarTabulacao);
    connect(cbxTipoAgenda, &QComboBox::currentIndexChanged, this, &TFPlanilhaCabecalho::AoAlterarTipoAgenda);
    // textEdited fires only on the operator's typing, not on setText, so redrawing the boxes does
    // not come back in as an edit.
    connect(edtData, &QLineEdit::textEdited, this, &TFPlanilhaCabecalho::AoEditarAgendamento);
    connect(edtHora, &QLineEdit::textEdited, this, &TFPlanilhaCabecalho::AoEditarAgendamento);
    connect(btnCalendario, &QToolButton::clicked, this, &TFPlanilhaCabecalho::AbrirCalendario);
    // The filter catches focus leaving these boxes, and eventFilter then revalidates.
    for (QWidget *campo : {static_cast<QWidget *>(cbxCategoria), static_cast<QWidget *>(cbxTabulacao),
                           static_cast<QWidget *>(cbxTipoAgenda), static_cast<QWidget *>(edtData),
                           static_cast<QWidget *>(edtHora)})
        campo->installEventFilter(this);
    return painel;
}

QWidget *TFPlanilhaCabecalho::CriarPainelInformacoes()
{
    auto *painel = new QGroupBox(QStringLiteral("Informações"), this);
    painel->setObjectName(QStringLiteral("pnlInformacoes"));
    auto *layout = new QVBoxLayout(painel);

    imgSituacao = NovaLinha(painel, QStringLiteral("imgSituacao"));
    lblTabuladoComo = NovaLinha(painel, QStringLiteral("lblTabuladoComo"));
    lblTabuladoComo->setWordWrap(true);
    auto *situacao = new QHBoxLayout;
    situacao->addWidget(imgSituacao);
    situacao->addWidget(lblTabuladoComo, 1);
    layout->addLayout(situacao);

    lblAgenda = NovaLinha(painel, QStringLiteral("lblAgenda"));
    lblAgenda->setToolTip(QStringLiteral("Duplo clique copia o número do lead"));
    lblAgenda->installEventFilter(this);
    lblLote = NovaLinha(painel, QStringLiteral("lblLote"));
    lblRegrava = NovaLinha(painel, QStringLiteral("lblRegrava"));
    lblRegrava->setWordWrap(true);
    layout->addWidget(lblAgenda);
    layout->addWidget(lblLote);
    layout->addWidget(lblRegrava);

    grpTemperatura = new QButtonGroup(painel);
    rbFrio = new QRadioButton(QStringLiteral("Frio"), painel);
    rbMorno = new QRadioButton(QStringLiteral("Morno"), painel);
    rbQuente = new QRadioButton(QStringLiteral("Quente"), painel);
    imgTemperatura = NovaLinha(painel, QStringLiteral("imgTemperatura"));
    // The fixed size makes the stylesheet disc a 16-pixel circle.
    imgTemperatura->setFixedSize(16, 16);
    auto *temperatura = new QHBoxLayout;
    const QList<QPair<QRadioButton *, TRegTemperaturaLead>> radios{{rbFrio, TRegTemperaturaLead::tplFrio},
                                                                    {rbMorno, TRegTemperaturaLead::tplMorno},
                                                                    {rbQuente, TRegTemperaturaLead::tplQuente}};
    for (const auto &[radio, valor] : radios) {
        // Gives the object names rbFrio, rbMorno and rbQuente, built from the captions.
        radio->setObjectName(QStringLiteral("rb") + radio->text());
        // Each radio's group id is its temperature's numeric id, so idClicked (through IDToReg)
        // and AtualizarTemperatura (through ToID) map between radio and value without a table.
        grpTemperatura->addButton(radio, ToID(valor).toInt());
        temperatura->addWidget(radio);
    }
    temperatura->addWidget(imgTemperatura);
    temperatura->addStretch(1);
    layout->addLayout(temperatura);
    layout->addStretch(1);
    connect(grpTemperatura, &QButtonGroup::idClicked, this, &TFPlanilhaCabecalho::AoEscolherTemperatura);
    return painel;
}

void TFPlanilhaCabecalho::setFuncoesTelefones(std::function<bool()> ExisteTelefoneLivre,
                                              std::function<bool()> ExisteBotoesStatus)
{
    // The two queries are only handed to the logic; this frame never calls them itself.
    FLogica->setFuncoesTelefones(std::move(ExisteTelefoneLivre), std::move(ExisteBotoesStatus));
}

bool TFPlanilhaCabecalho::ValidarRegras(bool ExibeMsg, bool TempoPosChamadaExcedido)
{
    // The boxes and the alert are redrawn after every validation so they show its outcome; the
    // focus moves only when a failure is also shown as a message.
    const bool ok = FLogica->ValidarRegras(ExibeMsg, TempoPosChamadaExcedido);
    AtualizarEscolhas();
    AtualizarAlerta();
    if (!ok && ExibeMsg)
        FocarCampo(FLogica->getAlerta().Campo);
    return ok;
}

TSalvarTabulacao TFPlanilhaCabecalho::PrepararSalvar(bool TempoPosChamadaExcedido, qint64 idUsuarioAuditor,
                                                     const QString &idDerivacao)
{
    const TSalvarTabulacao dados = FLogica->PrepararSalvar(TempoPosChamadaExcedido, idUsuarioAuditor, idDerivacao);
    AtualizarEscolhas();
    AtualizarAlerta();
    // When the post-call time has run out, the focus is left where it is even if a rule failed.
    if (!dados.RegrasOk && !TempoPosChamadaExcedido)
        FocarCampo(FLogica->getAlerta().Campo);
    return dados;
}

void TFPlanilhaCabecalho::LimparTabulacao()
{
    // Goes through AoAlterar so that the boxes, the alert and the TabulacaoAlterada listeners all
    // see the cleared tabulation.
    FLogica->LimparTabulacao();
    AoAlterar();
}

void TFPlanilhaCabecalho::setSomenteLeitura(bool Valor)
{
    // Redraws the boxes so their enabled state follows the logic's permissions after the change.
    FLogica->setSomenteLeitura(Valor);
    AtualizarEscolhas();
}

void TFPlanilhaCabecalho::AtualizarLayout()
{
    // The info lines are redrawn only here, not after each edit, while the choices and the alert
    // are redrawn on every change.
    AtualizarLinhas();
    AtualizarEscolhas();
    AtualizarAlerta();
}

void TFPlanilhaCabecalho::AoAlterar()
{
    // A quiet validation, with no message and no exceeded time, so the alert line follows every
    // edit without interrupting the operator.
    FLogica->ValidarRegras(false, false);
    AtualizarEscolhas();
    AtualizarAlerta();
    emit TabulacaoAlterada();
}

void TFPlanilhaCabecalho::Alterar(const std::function<void()> &Edicao)
{
    // Reloading a list resets its box: those signals are not the operator's.
    if (FAtualizando)
        return;
    {
        // The flag covers only the edit itself: combo signals fired while the logic takes the
        // value are dropped by the check above. It is lowered before AoAlterar, whose redraw
        // raises it again. An edit that arrives during a redraw, even one from the calendar, is
        // dropped.
        const QScopedValueRollback<bool> atualizando(FAtualizando, true);
        Edicao();
    }
    AoAlterar();
}

void TFPlanilhaCabecalho::AoAlterarCategoria()
{
    // An id that does not convert reads as 0, which matches AtualizarEscolhas, where an id of 0 or
    // below is shown as no choice.
    Alterar([this] { FLogica->setCategoria(lkpCategoria->getIdValueDBLookupComboBox().toInt()); });
}

void TFPlanilhaCabecalho::AoAlterarTabulacao()
{
    Alterar([this] { FLogica->setTabulacao(lkpTabulacao->getIdValueDBLookupComboBox().toInt()); });
}

void TFPlanilhaCabecalho::AoAlterarTipoAgenda()
{
    Alterar([this] { FLogica->setTipoAgenda(ComboBoxToReg<TRegTipoAgenda>(cbxTipoAgenda)); });
}

void TFPlanilhaCabecalho::AoEditarAgendamento()
{
    // Both date and time are read back on each keystroke in either box, and on focus-out. The flag
    // stays up through AoAlterar's redraw, so MostrarValor keeps the operator's text as long as it
    // still parses to the logic's value.
    const QScopedValueRollback<bool> digitando(FDigitandoAgendamento, true);
    Alterar([this] {
        FLogica->setDataAgendamento(QDate::fromString(edtData->text(), FormatoData));
        FLogica->setHoraAgendamento(QTime::fromString(edtHora->text(), FormatoHora));
    });
}

void TFPlanilhaCabecalho::AoEscolherTemperatura(int id)
{
    // Bypasses Alterar: a temperature choice neither revalidates nor emits TabulacaoAlterada; only
    // the radios and the disc are redrawn.
    FLogica->setTemperatura(IDToReg<TRegTemperaturaLead>(QString::number(id)));
    AtualizarTemperatura();
}

void TFPlanilhaCabecalho::AbrirCalendario()
{
    // A popup below the button that is deleted when it closes. It opens on the scheduled date, or
    // on the lead's opening date when none is set. A click closes it and applies the date through
    // Alterar, so it revalidates like a typed date; the time box is left as it is.
    auto *calendario = new QCalendarWidget(this);
    calendario->setWindowFlag(Qt::Popup);
    calendario->setAttribute(Qt::WA_DeleteOnClose);
    const QDate atual = FLogica->getDataAgendamento();
    calendario->setSelectedDate(atual.isValid() ? atual : FLogica->getDataAbertura().date());
    connect(calendario, &QCalendarWidget::clicked, this, [this, calendario](const QDate &data) {
        calendario->close();
        Alterar([this, data] { FLogica->setDataAgendamento(data); });
    });
    calendario->move(btnCalendario->mapToGlobal(QPoint(0, btnCalendario->height())));
    calendario->show();
}

bool TFPlanilhaCabecalho::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == lblAgenda && evento->type() == QEvent::MouseButtonDblClick) {
        // The double click is consumed after copying the lead's id_Planilha, so the label does
        // nothing else with it.
        QApplication::clipboard()->setText(QString::number(FLogica->getDaoPlanilha().id_Planilha));
        return true;
    }
    // Focus moves made by the code itself, as in FocarCampo or during a redraw, happen under
    // FAtualizando and are skipped here, so they do not revalidate again.
    if (evento->type() == QEvent::FocusOut && !FAtualizando) {
        if (objeto == edtData || objeto == edtHora)
            AoEditarAgendamento();
        else
            AoAlterar();
    }
    return QWidget::eventFilter(objeto, evento);
}

void TFPlanilhaCabecalho::AtualizarLinhas()
{
    // The lot and re-record lines are hidden when empty, and all four lines turn dark red when the
    // logic marks them as highlighted.
    const TLinhasCabecalho &l = FLogica->getLinhas();
    const TIconeLead icone = l.Icone;
    imgSituacao->setPixmap(style()->standardIcon(PixmapSituacao(icone)).pixmap(16, 16));
    imgSituacao->setToolTip(TextoSituacao(icone));
    lblTabuladoComo->setText(l.TabuladoComo);
    lblAgenda->setText(l.Agenda);
    lblLote->setText(l.Lote);
    lblLote->setVisible(!l.Lote.isEmpty());
    lblRegrava->setText(l.Regrava);
    lblRegrava->setVisible(!l.Regrava.isEmpty());
    const QColor cor = l.Destacadas ? CorFinalizada : palette().color(QPalette::WindowText);
    for (QLabel *rotulo : {lblTabuladoComo, lblAgenda, lblLote, lblRegrava})
        PintarTexto(rotulo, cor);

    // Bolds the radio of getTemperaturaLead, not the checked choice from getTemperatura: when the
    // first gives Morno and the second Quente, Morno is bold while Quente is checked.
    const int presente = ToID(FLogica->getTemperaturaLead()).toInt();
    for (QAbstractButton *radio : grpTemperatura->buttons()) {
        QFont fonte = radio->font();
        fonte.setBold(grpTemperatura->id(radio) == presente);
        radio->setFont(fonte);
    }
}

void TFPlanilhaCabecalho::AtualizarEscolhas()
{
    // Raised for the whole redraw so the signals fired by the combos being reset are ignored by
    // Alterar.
    const QScopedValueRollback<bool> atualizando(FAtualizando, true);
    const TCabecalhoPlanilha &l = *FLogica;
    // A lookup is reset only when its id differs from the logic's, and an id of 0 or below clears
    // the choice.
    if (lkpCategoria->getIdValueDBLookupComboBox().toInt() != l.getIdCategoria())
        lkpCategoria->setKeyValueDBLookupComboBox(l.getIdCategoria() > 0 ? QString::number(l.getIdCategoria())
                                                                         : QString());
    if (lkpTabulacao->getIdValueDBLookupComboBox().toInt() != l.getIdTabulacao())
        lkpTabulacao->setKeyValueDBLookupComboBox(l.getIdTabulacao() > 0 ? QString::number(l.getIdTabulacao())
                                                                         : QString());
    cbxTipoAgenda->setCurrentIndex(ComboIDObjectToIndex(cbxTipoAgenda, ToID(l.getTipoAgenda())));
    MostrarValor(edtData, QDate::fromString(edtData->text(), FormatoData), l.getDataAgendamento(), FormatoData,
                 FDigitandoAgendamento);
    MostrarValor(edtHora, QTime::fromString(edtHora->text(), FormatoHora), l.getHoraAgendamento(), FormatoHora,
                 FDigitandoAgendamento);

    // Each box is then enabled by its permission; the date, time and calendar share one flag.
    const TPermissoesCabecalho p = l.getPermissoes();
    cbxCategoria->setEnabled(p.Categoria);
    cbxTabulacao->setEnabled(p.Tabulacao);
    cbxTipoAgenda->setEnabled(p.TipoAgenda);
    edtData->setEnabled(p.Agendamento);
    edtHora->setEnabled(p.Agendamento);
    btnCalendario->setEnabled(p.Agendamento);
    for (QAbstractButton *radio : grpTemperatura->buttons())
        radio->setEnabled(p.Temperatura);
    AtualizarTemperatura();
}

void TFPlanilhaCabecalho::AtualizarTemperatura()
{
    const TRegTemperaturaLead t = FLogica->getTemperatura();
    const int id = ToID(t).toInt();
    // Exclusivity is turned off while checking so all three radios can end up unchecked when no
    // temperature is chosen; an exclusive group would keep its checked button.
    grpTemperatura->setExclusive(false);
    for (QAbstractButton *radio : grpTemperatura->buttons())
        radio->setChecked(grpTemperatura->id(radio) == id);
    grpTemperatura->setExclusive(true);
    imgTemperatura->setStyleSheet(EstiloTemperatura(t));
}

void TFPlanilhaCabecalho::AtualizarAlerta()
{
    const TResultadoValidacaoTabulacao &a = FLogica->getAlerta();
    lblAlerta->setText(a.Mensagem);
    // A positive Resultado shows the message in green, any other in red.
    PintarTexto(lblAlerta, a.Resultado ? CorAlertaPositivo : CorAlertaNegativo);
}

// ctAgendamento focuses the date box, while ctStatusAtendimento and ctNenhum move nothing. A
// disabled box is not focused, and FAtualizando stops the box being left from revalidating on its
// focus-out.
void TFPlanilhaCabecalho::FocarCampo(TCampoTabulacao Campo)
{
    QWidget *campo = nullptr;
    switch (Campo) {
    case TCampoTabulacao::ctCategoria:
        campo = cbxCategoria;
        break;
    case TCampoTabulacao::ctTabulacao:
        campo = cbxTabulacao;
        break;
    case TCampoTabulacao::ctTipoAgenda:
        campo = cbxTipoAgenda;
        break;
    case TCampoTabulacao::ctAgendamento:
        campo = edtData;
        break;
    case TCampoTabulacao::ctStatusAtendimento:
    case TCampoTabulacao::ctNenhum:
        break;
    }
    if (campo && campo->isEnabled()) {
        const QScopedValueRollback<bool> atualizando(FAtualizando, true);
        campo->setFocus();
    }
}
