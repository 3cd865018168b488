/*
 * Edits a user's link to one campaign: the profile, whether entry is always allowed or needs
 * release, and the supervisor. AbrirLancamento reads the stored link, or starts from the passed
 * names when none exists, and on confirmation writes it through RegrasVinculoCampanha.
 * AbrirLancamento_Virtual fills the dialog from the given values and writes nothing; the caller
 * takes the result from getVinculo. Both modes fill the controls through Preencher. Every profile
 * change runs AtualizarPerfil, which lets the rules adjust the link and enables the entry and
 * supervisor controls only for operator profiles. A supervisor is picked in a selection dialog,
 * through the button or F2 in either supervisor box.
 */
#include "forms/FLancamentoUsuarioCampanha.h"

#include "app/AcaoProtegida.h"
#include "app/CadastroUsuario.h"
#include "forms/CampoTela.h"
#include "forms/ComboLookup.h"
#include "forms/FSelecaoUsuarioGenerico.h"
#include "forms/GradeFuncoes.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {
// The same text serves as the button's tooltip and as the status-bar hint while a supervisor box
// has focus.
const QString TextoF2 = QStringLiteral("F2 - Pesquisar Supervisor");
}

// Each link mark gets a plain icon of its own colour, used in lists and in the legend.
QIcon IconeVinculo(RegrasVinculoCampanha::TIcone Icone)
{
    using RegrasVinculoCampanha::TIcone;
    QColor cor;
    switch (Icone) {
    case TIcone::Administrativo:
        cor = QColor(0x30, 0x60, 0xC0);
        break;
    case TIcone::OperadorVirtual:
        cor = QColor(0x80, 0x40, 0xC0);
        break;
    case TIcone::Operador:
        cor = QColor(0x20, 0xA0, 0x40);
        break;
    case TIcone::RequerLiberacao:
        cor = QColor(0xE0, 0x90, 0x10);
        break;
    }
    return IconeCor(cor);
}

QWidget *LegendaVinculo(RegrasVinculoCampanha::TIcone Icone, const QString &Caption, QWidget *pai)
{
    // A legend entry is the mark's coloured icon next to its caption.
    return CriarLegendaIcone(IconeVinculo(Icone), Caption, pai);
}

TFLancamentoUsuarioCampanha::TFLancamentoUsuarioCampanha(QWidget *owner) : TFLancamento(owner)
{
    setWindowTitle(QStringLiteral("Dados do Usuário na Campanha"));
    lblUsuario = new QLabel(QStringLiteral("Usuário: "), pnlDados);
    lblCampanha = new QLabel(QStringLiteral("Campanha: "), pnlDados);
    cmbPerfil = new QComboBox(pnlDados);
    cmbPerfil->setObjectName(QStringLiteral("cmbPerfil"));
    PerfilLookup = new TComboLookupDAO(cmbPerfil, &oDaoPerfil, QStringLiteral("per_Desc"), QStringLiteral("id_Perfil"));
    rdbSempreLiberada = new QRadioButton(QStringLiteral("Campanha Sempre Liberada"), pnlDados);
    rdbRequerLiberacao = new QRadioButton(QStringLiteral("Requer Liberação para Entrar"), pnlDados);
    // The group makes the two entry options exclusive. "Sempre Liberada" is the starting choice
    // until Preencher sets the real one.
    auto *entrada = new QButtonGroup(this);
    entrada->addButton(rdbSempreLiberada);
    entrada->addButton(rdbRequerLiberacao);
    rdbSempreLiberada->setChecked(true);
    lblUsuarioSupervisor = new QLabel(QStringLiteral("Usuário Supervisor"), pnlDados);
    edtCodUsuarioSupervisor = new QLineEdit(pnlDados);
    edtCodUsuarioSupervisor->setReadOnly(true);
    edtCodUsuarioSupervisor->setMaximumWidth(80);
    edtNomeUsuarioSupervisor = new QLineEdit(pnlDados);
    edtNomeUsuarioSupervisor->setReadOnly(true);
    btnBuscarSupervisor = new QPushButton(QStringLiteral("..."), pnlDados);
    btnBuscarSupervisor->setToolTip(TextoF2);
    // Both read-only supervisor boxes are watched by eventFilter, for the F2 key and the status
    // hint.
    for (QLineEdit *e : {edtCodUsuarioSupervisor, edtNomeUsuarioSupervisor})
        e->installEventFilter(this);

    auto *supervisor = new QHBoxLayout;
    supervisor->addWidget(edtCodUsuarioSupervisor);
    supervisor->addWidget(edtNomeUsuarioSupervisor, 1);
    supervisor->addWidget(btnBuscarSupervisor);
    auto *layout = new QVBoxLayout(pnlDados);
    layout->addWidget(lblUsuario);
    layout->addWidget(lblCampanha);
    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Perfil"), cmbPerfil);
    campos->addRow(QString(), rdbSempreLiberada);
    campos->addRow(QString(), rdbRequerLiberacao);
    campos->addRow(lblUsuarioSupervisor, supervisor);
    layout->addLayout(campos);
    setMinimumWidth(460);

    // Both handlers run inside ExecutarProtegido under the window title.
    connect(cmbPerfil, &QComboBox::currentIndexChanged, this, [this] { ExecutarProtegido(windowTitle(), [this] { AtualizarPerfil(); }); });
    connect(btnBuscarSupervisor, &QPushButton::clicked, this, [this] { ExecutarProtegido(windowTitle(), [this] { BuscarSupervisor(); }); });
}

void TFLancamentoUsuarioCampanha::CarregarPerfis(bool SomentePerfilOperador)
{
    // Profiles are reloaded on each open, with the rules' filter. That filter depends on whether
    // only operator profiles may be offered.
    oDaoPerfil.Selecionar(0, RegrasVinculoCampanha::FiltroPerfil(SomentePerfilOperador));
}

int TFLancamentoUsuarioCampanha::AbrirLancamento(qint64 idUsuario_, const QString &usuNome, qint64 idCampanha_,
                                                 const QString &campDesc, bool SomentePerfilOperador)
{
    // The mode is set on every open, since the same dialog may be reused in either mode.
    LancamentoVirtual = false;
    idUsuario = idUsuario_;
    idCampanha = idCampanha_;
    CarregarPerfis(SomentePerfilOperador);
    // A count above zero means a stored link exists; its names, profile, entry and supervisor
    // replace the values passed in.
    if (oDaoRUsuarioCampanha.Selecionar(idUsuario, idCampanha) > 0)
        Preencher(oDaoRUsuarioCampanha.usu_Nome, oDaoRUsuarioCampanha.Camp_Desc, oDaoRUsuarioCampanha.id_Perfil,
                  oDaoRUsuarioCampanha.usc_Principal, oDaoRUsuarioCampanha.id_Usuario_Supervisor,
                  oDaoRUsuarioCampanha.usu_Nome_Supervisor);
    else
        Preencher(usuNome, campDesc, -1, true, 0, QString());
    return exec();
}

int TFLancamentoUsuarioCampanha::AbrirLancamento_Virtual(const QString &usuNome, const QString &campDesc,
                                                         qint64 idCampanha_, qint64 idPerfil, bool Principal,
                                                         qint64 idUsuarioSupervisor, const QString &usuNomeSupervisor,
                                                         bool SomentePerfilOperador)
{
    LancamentoVirtual = true;
    // In collecting mode there is no user key; doConfirmar returns before it would be used.
    idUsuario = 0;
    idCampanha = idCampanha_;
    CarregarPerfis(SomentePerfilOperador);
    Preencher(usuNome, campDesc, idPerfil, Principal, idUsuarioSupervisor, usuNomeSupervisor);
    return exec();
}

void TFLancamentoUsuarioCampanha::Preencher(const QString &usuNome, const QString &campDesc, qint64 idPerfil,
                                            bool Principal, qint64 idUsuarioSupervisor,
                                            const QString &usuNomeSupervisor)
{
    lblUsuario->setText(QStringLiteral("Usuário: ") + usuNome);
    lblCampanha->setText(QStringLiteral("Campanha: ") + campDesc);
    (Principal ? rdbSempreLiberada : rdbRequerLiberacao)->setChecked(true);
    // A supervisor key of 0 or less shows an empty code box.
    edtCodUsuarioSupervisor->setText(idUsuarioSupervisor > 0 ? QString::number(idUsuarioSupervisor) : QString());
    edtNomeUsuarioSupervisor->setText(usuNomeSupervisor);
    // A profile key of 0 or less, such as -1 for "not chosen", clears the combo selection.
    if (idPerfil > 0)
        PerfilLookup->setKeyValueDBLookupComboBox(idPerfil);
    else
        cmbPerfil->setCurrentIndex(-1);
    // Called explicitly because setting the combo to an unchanged index emits no signal. Every
    // other control is already filled, so the rules read final values.
    AtualizarPerfil();
}

qint64 TFLancamentoUsuarioCampanha::getIdPerfil()
{
    // An empty or non-numeric key converts to 0, which is the "no profile" value.
    return PerfilLookup->getKeyValueDBLookupComboBox().toLongLong();
}

QString TFLancamentoUsuarioCampanha::getPerfilDesc()
{
    // oDaoPerfil's description is read only when the lookup reports that it synced to the selected
    // row.
    return PerfilLookup->SyncDBLookupComboBox() ? oDaoPerfil.per_Desc : QString();
}

bool TFLancamentoUsuarioCampanha::isPerfilOperador()
{
    return PerfilLookup->SyncDBLookupComboBox() && oDaoPerfil.per_Operador;
}

void TFLancamentoUsuarioCampanha::AtualizarPerfil()
{
    // The link is built from the controls as they stand, and AjustarPerfil may change it. The
    // adjusted entry choice is then written back to the radio buttons.
    TVinculoCampanha v;
    v.perOperador = isPerfilOperador();
    v.uscPrincipal = rdbSempreLiberada->isChecked();
    v.usuNomeSupervisor = edtNomeUsuarioSupervisor->text();
    v.idUsuarioSupervisor = RegrasVinculoCampanha::LerCodigo(edtCodUsuarioSupervisor->text());
    RegrasVinculoCampanha::AjustarPerfil(v);
    // The entry and supervisor controls are enabled only for an operator profile.
    for (QWidget *w : std::initializer_list<QWidget *>{rdbSempreLiberada, rdbRequerLiberacao, lblUsuarioSupervisor,
                                                       edtCodUsuarioSupervisor, edtNomeUsuarioSupervisor,
                                                       btnBuscarSupervisor})
        w->setEnabled(v.perOperador);
    (v.uscPrincipal ? rdbSempreLiberada : rdbRequerLiberacao)->setChecked(true);
    // A non-operator profile keeps no supervisor, so both boxes are emptied.
    if (!v.perOperador) {
        edtCodUsuarioSupervisor->clear();
        edtNomeUsuarioSupervisor->clear();
    }
}

void TFLancamentoUsuarioCampanha::BuscarSupervisor()
{
    // The selection is limited by this dialog's campaign key.
    const auto selecao = TFSelecaoUsuarioGenerico::Create_SelecaoSupervisor(idCampanha, this);
    // Cancelling the selection leaves the current supervisor untouched.
    if (selecao->exec() != QDialog::Accepted)
        return;
    edtCodUsuarioSupervisor->setText(selecao->getID());
    edtNomeUsuarioSupervisor->setText(selecao->FieldByName(QStringLiteral("usu_Nome")).asString());
}

bool TFLancamentoUsuarioCampanha::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only the two supervisor boxes are handled. F2 opens the search and is consumed by returning
    // true; every other event goes on to the base filter.
    if (objeto == edtCodUsuarioSupervisor || objeto == edtNomeUsuarioSupervisor) {
        if (evento->type() == QEvent::FocusIn)
            StatusBar->showMessage(TextoF2);
        else if (evento->type() == QEvent::FocusOut)
            StatusBar->clearMessage();
        else if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F2) {
            ExecutarProtegido(windowTitle(), [this] { BuscarSupervisor(); });
            return true;
        }
    }
    return TFLancamento::eventFilter(objeto, evento);
}

bool TFLancamentoUsuarioCampanha::ValidarPreenchimentoCampos()
{
    // A profile failure focuses the profile combo and a supervisor failure focuses the search
    // button; either way the confirmation stops.
    switch (RegrasVinculoCampanha::Validar(getIdPerfil(), isPerfilOperador(), edtCodUsuarioSupervisor->text())) {
    case RegrasVinculoCampanha::TFalha::Perfil:
        TCampoTela::Foco(cmbPerfil)();
        return false;
    case RegrasVinculoCampanha::TFalha::Supervisor:
        TCampoTela::Foco(btnBuscarSupervisor)();
        return false;
    case RegrasVinculoCampanha::TFalha::Nenhuma:
        break;
    }
    return true;
}

bool TFLancamentoUsuarioCampanha::doConfirmar()
{
    // Collecting mode writes nothing; the caller reads the values through getVinculo.
    if (LancamentoVirtual)
        return true;
    // The link is written with the user key set at opening, and confirmation then always succeeds.
    RegrasVinculoCampanha::Gravar(oDaoRUsuarioCampanha, idUsuario, getVinculo());
    return true;
}

TVinculoCampanha TFLancamentoUsuarioCampanha::getVinculo()
{
    TVinculoCampanha v;
    v.idCampanha = idCampanha;
    v.idPerfil = getIdPerfil();
    v.perDesc = getPerfilDesc();
    v.perOperador = isPerfilOperador();
    v.uscPrincipal = rdbSempreLiberada->isChecked();
    // The supervisor code is taken from the text box through the rules' own parser.
    v.idUsuarioSupervisor = RegrasVinculoCampanha::LerCodigo(edtCodUsuarioSupervisor->text());
    v.usuNomeSupervisor = edtNomeUsuarioSupervisor->text();
    return v;
}
