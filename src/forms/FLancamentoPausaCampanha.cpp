/*
 * Dialog for one campaign-pause link: whether it follows the pause defaults, and its own minimum
 * time and despause rules, held in a TParametrosPausaCampanha loaded from the TDaoPausaCampanha
 * row. Each widget signal writes into Parametros at once. Toggles that can change other widgets
 * call Exibir, which redraws everything from Parametros with signals blocked so the redraw does
 * not feed back. Preparar must run before the dialog is shown, and AbrirLancamento calls it for
 * that.
 */
#include "forms/FLancamentoPausaCampanha.h"

#include "forms/CampoTela.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TFLancamentoPausaCampanha::TFLancamentoPausaCampanha(QWidget *owner) : TFLancamento(owner)
{
    setWindowTitle(QStringLiteral("Parâmetros Específicos - Pausa da Campanha"));
    lblCampanha = new QLabel(pnlDados);
    lblPausa = new QLabel(pnlDados);
    rbUsarPadrao = new QRadioButton(QStringLiteral("Usar Configuração Padrão"), pnlDados);
    rbParametrosProprios = new QRadioButton(QStringLiteral("Alterar Parâmetros - Somente desta Campanha"), pnlDados);
    auto *grupo = new QGroupBox(pnlDados);
    edtTempoMinimo = TCampoTela::NovoCampoHora(grupo, true);
    chkOperDespausa = new QCheckBox(QStringLiteral("Operador Pode Despausar"), grupo);
    chkSomenteSupervisor = new QCheckBox(QStringLiteral("Somente Supervisor pode Pausar"), grupo);
    chkDespausarAtrasado = new QCheckBox(QStringLiteral("Pode Despausar Atrasado"), grupo);

    auto *campos = new QFormLayout(grupo);
    campos->addRow(QStringLiteral("Tempo Mínimo"), edtTempoMinimo);
    campos->addRow(QString(), chkOperDespausa);
    campos->addRow(QString(), chkSomenteSupervisor);
    campos->addRow(QString(), chkDespausarAtrasado);
    auto *layout = new QVBoxLayout(pnlDados);
    layout->addWidget(lblCampanha);
    layout->addWidget(lblPausa);
    layout->addWidget(rbUsarPadrao);
    layout->addWidget(rbParametrosProprios);
    layout->addWidget(grupo);
    setMinimumWidth(420);

    // Only rbUsarPadrao is connected. Both radio buttons share pnlDados as parent and are
    // auto-exclusive, so checking either one toggles rbUsarPadrao.
    connect(rbUsarPadrao, &QRadioButton::toggled, this, [this](bool v) {
        Parametros.setUsarPadrao(v);
        Exibir();
    });
    // textEdited fires only on user typing, not on setText, and no redraw follows, so typing is
    // not interrupted.
    connect(edtTempoMinimo, &QLineEdit::textEdited, this, [this](const QString &v) { Parametros.setTempoMinimo(v); });
    connect(chkOperDespausa, &QCheckBox::toggled, this, [this](bool v) {
        Parametros.setOperDespausa(v);
        Exibir();
    });
    // This option has no enabling effect on other widgets, so no redraw is needed.
    connect(chkSomenteSupervisor, &QCheckBox::toggled, this, [this](bool v) { Parametros.setSomenteSupervisor(v); });
    connect(chkDespausarAtrasado, &QCheckBox::toggled, this, [this](bool v) {
        Parametros.setDespausarAtrasado(v);
        Exibir();
    });
}

bool TFLancamentoPausaCampanha::Preparar(qint64 idPausaCampanha)
{
    // A non-positive id fails before any query, and a missing link fails after it; both leave
    // Parametros untouched.
    if (idPausaCampanha <= 0 || Link.Selecionar(idPausaCampanha, 0, 0) == 0)
        return false;
    // Parametros is reset before loading, so values from an earlier link do not remain.
    Parametros = TParametrosPausaCampanha();
    Parametros.Carregar(Link);
    lblCampanha->setText(Parametros.Campanha);
    lblPausa->setText(Parametros.Pausa);
    Exibir();
    return true;
}

int TFLancamentoPausaCampanha::AbrirLancamento(qint64 idPausaCampanha)
{
    return ExibirSeCarregado(Preparar(idPausaCampanha));
}

void TFLancamentoPausaCampanha::Exibir()
{
    // The blockers last until the method returns, so the setChecked and setText calls below do not
    // run the handlers that would call Exibir again.
    const QSignalBlocker b1(rbUsarPadrao), b2(rbParametrosProprios), b3(edtTempoMinimo), b4(chkOperDespausa),
        b5(chkSomenteSupervisor), b6(chkDespausarAtrasado);
    rbUsarPadrao->setChecked(Parametros.isUsarPadrao());
    rbParametrosProprios->setChecked(!Parametros.isUsarPadrao());
    // The values shown come from getExibidos, not directly from the stored fields.
    const auto valores = Parametros.getExibidos();
    edtTempoMinimo->setText(valores.TempoMinimo);
    chkOperDespausa->setChecked(valores.OperDespausa);
    chkSomenteSupervisor->setChecked(valores.SomenteSupervisor);
    chkDespausarAtrasado->setChecked(valores.DespausarAtrasado);
    const bool habilitados = Parametros.isCamposHabilitados();
    edtTempoMinimo->setEnabled(habilitados);
    chkOperDespausa->setEnabled(habilitados);
    chkSomenteSupervisor->setEnabled(habilitados);
    // DespausarAtrasado has its own enabling rule, separate from the other three fields.
    chkDespausarAtrasado->setEnabled(Parametros.isDespausarAtrasadoHabilitado());
}

bool TFLancamentoPausaCampanha::ValidarPreenchimentoCampos()
{
    // The current text is copied again, so Validar judges exactly what is on screen.
    Parametros.setTempoMinimo(edtTempoMinimo->text());
    const QString campo = Parametros.Validar();
    // An empty field name means valid; otherwise the required-field message is shown with the
    // focus on edtTempoMinimo, and its result is returned.
    return campo.isEmpty() || TFuncoes::ExibirMsgCampoObrigatorio(campo, TCampoTela::Foco(edtTempoMinimo));
}

bool TFLancamentoPausaCampanha::doConfirmar()
{
    // Parametros is applied onto the link DAO, and the save result decides whether the dialog
    // confirms.
    Parametros.Aplicar(Link);
    return Link.Salvar();
}
