/*
 * Builds the user dialog and gathers its screen data for TCadastroUsuario, which is built on the
 * same user and campaign-link DAOs the form loads from. Carregar fills the fields from
 * oDaoUsuario, and the three schedule combos fill their lists only on first focus or when a stored
 * schedule must be shown. Campaign links live in getVinculos() and change through Vincular,
 * AlterarPerfil, Desvincular and clicks on the Principal column. Each of these is followed by
 * ExibirCampanhas to redraw the grid. Button actions run inside Proteger, and getDados packs the
 * screen into TDadosUsuario for both validation and saving.
 */
#include "forms/FLancamentoCadastroUsuario.h"

#include "app/AcaoProtegida.h"
#include "forms/CampoTela.h"
#include "forms/ComboLookup.h"
#include "forms/FLancamentoUsuarioCampanha.h"
#include "forms/FSelecaoCampanha.h"
#include "foundation/Prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// What the password box shows for a stored password: never a password itself.
const QString MarcadorSenha = QStringLiteral("**********");
} // namespace

const QString TFLancamentoCadastroUsuario::PerguntaRedefinir =
    QStringLiteral("Confirma a redefinição da senha para este usuário?");

// The function-local static is built once, on first use. Its colours mark changed rows in
// ExibirCampanhas, and its legend is shown under the grid.
const TAmostraCor &TFLancamentoCadastroUsuario::AmostraAlterado()
{
    static const TAmostraCor amostra{QStringLiteral("Novo / Alterado"), QColor(252, 247, 205), QColor(Qt::black)};
    return amostra;
}

TFLancamentoCadastroUsuario::TFLancamentoCadastroUsuario(QWidget *owner, bool UsuarioVirtual)
    : TFLancamentoCadastro(owner, QStringLiteral("Cadastro de Usuário")),
      Cadastro(oDaoUsuario, oDaoRUsuarioCampanha)
{
    // Dados Cadastrais
    auto *grpDados = new QGroupBox(QStringLiteral("Dados Cadastrais"), pnlDados);
    edtNome = new QLineEdit(grpDados);
    edtNome->setMaxLength(100);
    TCampoTela::setMaiusculas(edtNome);
    edtDataCadastro = new QLineEdit(grpDados);
    // The date is only shown, taken from the stored row, and is not part of getDados.
    edtDataCadastro->setReadOnly(true);
    edtEmail = new QLineEdit(grpDados);
    edtEmail->setMaxLength(100);
    TCampoTela::setMinusculas(edtEmail);
    chkBuscarAtualizacoes = new QCheckBox(QStringLiteral("Checar por atualizações ao entrar no sistema"), grpDados);
    chkUsuarioTeste = new QCheckBox(QStringLiteral("Usuário de Teste"), grpDados);
    auto *dados = new QFormLayout(grpDados);
    dados->addRow(QStringLiteral("Nome"), edtNome);
    dados->addRow(QStringLiteral("Data Cadastro"), edtDataCadastro);
    dados->addRow(QStringLiteral("E-mail"), edtEmail);
    dados->addRow(QString(), chkBuscarAtualizacoes);
    dados->addRow(QString(), chkUsuarioTeste);

    // Login / Senha
    auto *grpLogin = new QGroupBox(QStringLiteral("Login / Senha"), pnlDados);
    edtLogin = new QLineEdit(grpLogin);
    edtLogin->setMaxLength(50);
    TCampoTela::setMaiusculas(edtLogin);
    edtSenha = new QLineEdit(grpLogin);
    btnRedefinirSenha = new QPushButton(QStringLiteral("Redefinir Senha"), grpLogin);
    lblInfoSenha = new QLabel(QStringLiteral("* Será solicitada a alteração da senha no primeiro login."), grpLogin);
    // Stays hidden until a password is generated, or until a loaded user is flagged to redefine
    // the password.
    lblInfoSenha->setVisible(false);
    auto *linhaSenha = new QHBoxLayout;
    linhaSenha->addWidget(edtSenha, 1);
    linhaSenha->addWidget(btnRedefinirSenha);
    auto *login = new QFormLayout(grpLogin);
    login->addRow(QStringLiteral("Login"), edtLogin);
    login->addRow(QStringLiteral("Senha"), linhaSenha);
    login->addRow(QString(), lblInfoSenha);

    // Horário - Somente para Operador
    auto *grpHorario = new QGroupBox(QStringLiteral("Horário - Somente para Operador"), pnlDados);
    cmbPeriodoSegSex = new QComboBox(grpHorario);
    cmbPeriodoSabado = new QComboBox(grpHorario);
    cmbPeriodoDomingo = new QComboBox(grpHorario);
    auto *horario = new QFormLayout(grpHorario);
    horario->addRow(QStringLiteral("Segunda a Sexta"), cmbPeriodoSegSex);
    horario->addRow(QStringLiteral("Sábado"), cmbPeriodoSabado);
    horario->addRow(QStringLiteral("Domingo"), cmbPeriodoDomingo);
    const auto lookup = [](QComboBox *combo, TDaoHorarioOperador *dao) {
        return new TComboLookupDAO(combo, dao, QStringLiteral("hr_Desc"), QStringLiteral("id_Horario"));
    };
    // Each THorario ties a combo to its own DAO and lookup, plus three flags passed to Selecionar
    // in CarregarHorario; boTrue sits in the slot of the entry's own day. Carregar and doConfirmar
    // index 0, 1 and 2 as weekday, Saturday and Sunday, so this order must hold.
    Horarios = {{cmbPeriodoSegSex, &oDaoHorarioSegSex, lookup(cmbPeriodoSegSex, &oDaoHorarioSegSex), boTrue, boNenhum,
                 boNenhum},
                {cmbPeriodoSabado, &oDaoHorarioSabado, lookup(cmbPeriodoSabado, &oDaoHorarioSabado), boNenhum, boTrue,
                 boNenhum},
                {cmbPeriodoDomingo, &oDaoHorarioDomingo, lookup(cmbPeriodoDomingo, &oDaoHorarioDomingo), boNenhum,
                 boNenhum, boTrue}};
    for (const THorario &h : Horarios)
        h.Combo->installEventFilter(this);

    // Campanhas Vinculadas
    auto *grpCampanhas = new QGroupBox(QStringLiteral("Campanhas Vinculadas"), pnlDados);
    // The five columns are addressed through colIcone, colCampanha, colPrincipal and the others,
    // and the header labels follow the same order.
    grdCampanhas = new QTableWidget(0, 5, grpCampanhas);
    grdCampanhas->setObjectName(QStringLiteral("grdCampanhas"));
    grdCampanhas->setHorizontalHeaderLabels({QString(), QStringLiteral("Campanha"), QStringLiteral("Principal"),
                                             QStringLiteral("Perfil"), QStringLiteral("Supervisor")});
    grdCampanhas->verticalHeader()->hide();
    grdCampanhas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCampanhas->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid is never edited in place; links change only through the buttons, a double click, or
    // the Principal click handler.
    grdCampanhas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCampanhas->horizontalHeader()->setStretchLastSection(true);
    grdCampanhas->setColumnWidth(colIcone, 24);
    grdCampanhas->setColumnWidth(colCampanha, 220);
    grdCampanhas->setMinimumHeight(140);
    // Mouse tracking plus the viewport filter let eventFilter see MouseMove with no button held,
    // so it can switch the cursor over the Principal column.
    grdCampanhas->setMouseTracking(true);
    grdCampanhas->viewport()->installEventFilter(this);
    btnVincular = new QPushButton(QStringLiteral("Vincular Campanha"), grpCampanhas);
    btnAlterarPerfil = new QPushButton(QStringLiteral("Alterar Perfil"), grpCampanhas);
    btnDesvincular = new QPushButton(QStringLiteral("Desvincular Campanha"), grpCampanhas);
    using RegrasVinculoCampanha::TIcone;
    pnlInfoOperador = LegendaVinculo(TIcone::Operador, QStringLiteral("Operador"), grpCampanhas);
    pnlInfoPrincipal = LegendaVinculo(TIcone::RequerLiberacao, QStringLiteral("Oper. Requer Liberação"), grpCampanhas);
    pnlInfoAdm = LegendaVinculo(TIcone::Administrativo, QStringLiteral("Administrativo"), grpCampanhas);
    pnlInfoRegistroAlterado = AmostraAlterado().CriarLegenda(grpCampanhas);
    auto *acoes = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{btnVincular, btnAlterarPerfil, btnDesvincular})
        acoes->addWidget(w);
    acoes->addStretch();
    auto *legendas = new QHBoxLayout;
    for (QWidget *w : {pnlInfoOperador, pnlInfoPrincipal, pnlInfoAdm, pnlInfoRegistroAlterado})
        legendas->addWidget(w);
    legendas->addStretch();
    auto *campanhas = new QVBoxLayout(grpCampanhas);
    campanhas->addWidget(grdCampanhas, 1);
    campanhas->addLayout(legendas);
    campanhas->addLayout(acoes);

    Campos->addRow(grpDados);
    Campos->addRow(grpLogin);
    Campos->addRow(grpHorario);
    Campos->addRow(grpCampanhas);
    setMinimumWidth(720);

    connect(btnRedefinirSenha, &QPushButton::clicked, this, [this] { Proteger([this] { RedefinirSenha(true); }); });
    connect(btnVincular, &QPushButton::clicked, this, [this] { Proteger([this] { Vincular(); }); });
    connect(btnAlterarPerfil, &QPushButton::clicked, this, [this] { Proteger([this] { AlterarPerfil(); }); });
    // Double-clicking any column except Principal opens the profile editor. Principal is left to
    // the single-click handler, so a double click there does not also open it.
    connect(grdCampanhas, &QTableWidget::cellDoubleClicked, this, [this](int, int coluna) {
        if (coluna != colPrincipal)
            Proteger([this] { AlterarPerfil(); });
    });
    // A click on Principal toggles that link's principal flag outside Proteger, then redraws the
    // grid with the same row selected.
    connect(grdCampanhas, &QTableWidget::cellClicked, this, [this](int linha, int coluna) {
        if (coluna != colPrincipal)
            return;
        getVinculos().AlternarPrincipal(linha);
        ExibirCampanhas(linha);
    });
    connect(btnDesvincular, &QPushButton::clicked, this, [this] { Proteger([this] { Desvincular(); }); });

    // Runs last because setUsuarioVirtual touches the legends and the update checkbox, which must
    // already exist.
    setUsuarioVirtual(UsuarioVirtual);
}

bool TFLancamentoCadastroUsuario::Proteger(const std::function<void()> &Acao)
{
    return ExecutarProtegido(windowTitle(), Acao);
}

// A virtual user hides the three link-kind legends and must check for updates, with the box locked
// and checked. Switching back unlocks the box but leaves it checked.
void TFLancamentoCadastroUsuario::setUsuarioVirtual(bool Value)
{
    FUsuarioVirtual = Value;
    for (QWidget *w : {pnlInfoOperador, pnlInfoPrincipal, pnlInfoAdm})
        w->setVisible(!Value);
    chkBuscarAtualizacoes->setEnabled(!Value);
    if (Value)
        chkBuscarAtualizacoes->setChecked(true);
}

int TFLancamentoCadastroUsuario::AbrirLancamento(qint64 idUsuario)
{
    // The id is reset and the links cleared before Abrir, so nothing from an earlier opening of
    // the same form carries over.
    oDaoUsuario.id_Usuario = 0;
    getVinculos().Limpar();
    // Only a new user gets a temporary password without a prompt and an empty grid.
    if (idUsuario <= 0) {
        chkBuscarAtualizacoes->setChecked(true);
        RedefinirSenha(false);
        ExibirCampanhas();
    }
    return Abrir(idUsuario, [this](qint64 id) { return Carregar(id); });
}

bool TFLancamentoCadastroUsuario::Carregar(qint64 idUsuario)
{
    if (oDaoUsuario.Selecionar(idUsuario) == 0)
        return false;
    setUsuarioVirtual(oDaoUsuario.usu_Virtual);
    edtDataCadastro->setText(TFuncoes::DateTimeToStr(oDaoUsuario.usu_DataCadastro, tmeHHMM));
    setAtivo(oDaoUsuario.id_Ativo);
    // A virtual user shows the update box checked whatever is stored.
    chkBuscarAtualizacoes->setChecked(oDaoUsuario.usu_AtualizaVersao || oDaoUsuario.usu_Virtual);
    chkUsuarioTeste->setChecked(oDaoUsuario.usu_Teste);
    edtNome->setText(oDaoUsuario.usu_Nome);
    edtLogin->setText(oDaoUsuario.usu_Login);
    edtEmail->setText(oDaoUsuario.usu_Email);
    // A stored id of 0 or less is skipped, so that combo stays unloaded and getHorario returns 0
    // for it unless the combo gets focus.
    SelecionarHorario(Horarios[0], oDaoUsuario.id_Horario_SegSex);
    SelecionarHorario(Horarios[1], oDaoUsuario.id_Horario_Sabado);
    SelecionarHorario(Horarios[2], oDaoUsuario.id_Horario_Domingo);
    // The stored password is never shown: the box holds MarcadorSenha, masked and disabled, and
    // getDados sends an empty password while the box stays disabled.
    edtSenha->setEchoMode(QLineEdit::Password);
    edtSenha->setText(MarcadorSenha);
    edtSenha->setEnabled(false);
    btnRedefinirSenha->setEnabled(true);
    lblInfoSenha->setVisible(oDaoUsuario.usu_RedefinirSenha);
    getVinculos().Carregar(oDaoRUsuarioCampanha, idUsuario);
    ExibirCampanhas();
    return true;
}

void TFLancamentoCadastroUsuario::CarregarHorario(THorario &Horario)
{
    // Carregado makes each combo's query run at most once per opening of the form.
    if (Horario.Carregado)
        return;
    Horario.Dao->Selecionar(0, Horario.SegSex, Horario.Sabado, Horario.Domingo, TRegAtivo::atAtivo);
    // No item is selected after filling, so a day with no schedule shows an empty combo.
    Horario.Combo->setCurrentIndex(-1);
    Horario.Carregado = true;
}

void TFLancamentoCadastroUsuario::SelecionarHorario(THorario &Horario, qint64 idHorario)
{
    if (idHorario <= 0)
        return;
    CarregarHorario(Horario);
    Horario.Lookup->setKeyValueDBLookupComboBox(idHorario);
}

qint64 TFLancamentoCadastroUsuario::getHorario(THorario &Horario)
{
    // A combo that was never loaded gives 0.
    return Horario.Carregado ? Horario.Lookup->getKeyValueDBLookupComboBox().toLongLong() : 0;
}

void TFLancamentoCadastroUsuario::RedefinirSenha(bool Perguntar)
{
    // With Perguntar false, as for a new user, the confirmation is skipped.
    if (Perguntar && !objPrompter().Pergunta(PerguntaRedefinir, QStringLiteral("Redefinir Senha")))
        return;
    // The temporary password is shown in clear and the button is disabled until the next Carregar
    // re-enables it.
    edtSenha->setEchoMode(QLineEdit::Normal);
    edtSenha->setText(TCadastroUsuario::NovaSenhaTemporaria());
    edtSenha->setEnabled(true);
    btnRedefinirSenha->setEnabled(false);
    lblInfoSenha->setVisible(true);
}

void TFLancamentoCadastroUsuario::ExibirCampanhas(int Linha)
{
    // Grid row i is always visiveis[i]; AlterarPerfil, Desvincular and the Principal click all
    // pass grid rows on as indexes into this list.
    const QList<TVinculoCampanha> visiveis = getVinculos().Visiveis();
    grdCampanhas->setRowCount(int(visiveis.size()));
    for (int i = 0; i < visiveis.size(); ++i) {
        const TVinculoCampanha &v = visiveis.at(i);
        auto *icone = new QTableWidgetItem(
            IconeVinculo(RegrasVinculoCampanha::Icone(v.perOperador, FUsuarioVirtual, v.uscPrincipal)), QString());
        auto *principal = new QTableWidgetItem;
        principal->setCheckState(v.uscPrincipal ? Qt::Checked : Qt::Unchecked);
        const QList<QTableWidgetItem *> itens{icone, new QTableWidgetItem(v.campDesc), principal,
                                              new QTableWidgetItem(v.perDesc),
                                              new QTableWidgetItem(v.usuNomeSupervisor)};
        for (int c = 0; c < itens.size(); ++c) {
            QTableWidgetItem *item = itens.at(c);
            // No cell has ItemIsUserCheckable, so the Principal check changes only through the
            // click handler.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (v.isAlterado()) {
                item->setBackground(AmostraAlterado().Fundo);
                item->setForeground(AmostraAlterado().Fonte);
            }
            grdCampanhas->setItem(i, c, item);
        }
    }
    // The selection is clamped to the grid. For example, with 3 rows, Linha 5 selects row 2 and -1
    // selects row 0, while an empty grid selects nothing.
    if (!visiveis.isEmpty())
        grdCampanhas->selectRow(qBound(0, Linha, int(visiveis.size()) - 1));
}

bool TFLancamentoCadastroUsuario::eventFilter(QObject *objeto, QEvent *evento)
{
    // When a schedule combo gains focus, its list is loaded inside Proteger.
    if (evento->type() == QEvent::FocusIn)
        for (THorario &h : Horarios)
            if (objeto == h.Combo)
                Proteger([&] { CarregarHorario(h); });
    // The cursor becomes a pointing hand only over an existing row in the Principal column.
    if (objeto == grdCampanhas->viewport() && evento->type() == QEvent::MouseMove) {
        const QPoint posicao = static_cast<QMouseEvent *>(evento)->position().toPoint();
        const bool sobre = grdCampanhas->rowAt(posicao.y()) >= 0 && grdCampanhas->columnAt(posicao.x()) == colPrincipal;
        grdCampanhas->viewport()->setCursor(sobre ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    // Every event is passed on to the base filter, so nothing is consumed here.
    return TFLancamentoCadastro::eventFilter(objeto, evento);
}

void TFLancamentoCadastroUsuario::Vincular()
{
    // The picker is given the ids of the campaigns already in the grid.
    const auto selecao = TFSelecaoCampanha::Create_CampanhaUsuario(getVinculos().getIdsCampanhaVisiveis(), this);
    if (selecao->exec() != QDialog::Accepted)
        return;
    const qint64 idCampanha = selecao->getID().toLongLong();
    const QString campDesc = selecao->getDesc();
    TFLancamentoUsuarioCampanha dialogo(this);
    // Profile -1, principal true and no supervisor (0 and an empty name) are the new link's
    // starting values, in the same argument positions AlterarPerfil fills from an existing link.
    if (dialogo.AbrirLancamento_Virtual(edtNome->text(), campDesc, idCampanha, -1, true, 0, QString(),
                                        FUsuarioVirtual)
        != QDialog::Accepted)
        return;
    TVinculoCampanha v = dialogo.getVinculo();
    // The description comes from the picker, not from the profile dialog's result.
    v.campDesc = campDesc;
    getVinculos().Vincular(v);
    const QList<qint64> ids = getVinculos().getIdsCampanhaVisiveis();
    // The new link is found by campaign id and selected; if it is not found, indexOf gives -1,
    // which ExibirCampanhas clamps to row 0.
    ExibirCampanhas(int(ids.indexOf(idCampanha)));
}

void TFLancamentoCadastroUsuario::AlterarPerfil()
{
    const int linha = grdCampanhas->currentRow();
    const QList<TVinculoCampanha> visiveis = getVinculos().Visiveis();
    // No selection (-1) or a row outside the visible list does nothing.
    if (linha < 0 || linha >= visiveis.size())
        return;
    const TVinculoCampanha atual = visiveis.at(linha);
    TFLancamentoUsuarioCampanha dialogo(this);
    if (dialogo.AbrirLancamento_Virtual(edtNome->text(), atual.campDesc, atual.idCampanha, atual.idPerfil,
                                        atual.uscPrincipal, atual.idUsuarioSupervisor, atual.usuNomeSupervisor,
                                        FUsuarioVirtual)
        != QDialog::Accepted)
        return;
    getVinculos().Alterar(linha, dialogo.getVinculo());
    ExibirCampanhas(linha);
}

void TFLancamentoCadastroUsuario::Desvincular()
{
    const int linha = grdCampanhas->currentRow();
    const QList<TVinculoCampanha> visiveis = getVinculos().Visiveis();
    if (linha < 0 || linha >= visiveis.size())
        return;
    if (!objPrompter().Pergunta(QStringLiteral("Deseja desvincular a campanha \"") + visiveis.at(linha).campDesc
                                    + QStringLiteral("\"?"),
                                QStringLiteral("Desvincular Campanha")))
        return;
    getVinculos().Desvincular(linha);
    // The same row number is reselected and clamped to the redrawn grid by ExibirCampanhas.
    ExibirCampanhas(linha);
}

TDadosUsuario TFLancamentoCadastroUsuario::getDados() const
{
    TDadosUsuario d;
    d.idUsuario = oDaoUsuario.id_Usuario;
    d.Ativo = getAtivo();
    d.Nome = edtNome->text();
    d.Login = edtLogin->text();
    d.Email = edtEmail->text();
    d.AtualizaVersao = chkBuscarAtualizacoes->isChecked();
    d.Teste = chkUsuarioTeste->isChecked();
    d.Virtual = FUsuarioVirtual;
    // The password is sent only while the box is enabled, meaning a generated or typed one, and
    // never the marker of a loaded user.
    d.SenhaHabilitada = edtSenha->isEnabled();
    d.Senha = d.SenhaHabilitada ? edtSenha->text() : QString();
    return d;
}

bool TFLancamentoCadastroUsuario::ValidarPreenchimentoCampos()
{
    QWidget *foco = nullptr;
    // Each failure moves focus to the widget to fix: both login failures go to the login box, and
    // a campaign failure goes to the Vincular button.
    switch (Cadastro.Validar(getDados())) {
    case TCadastroUsuario::TFalha::Nenhuma:
        return true;
    case TCadastroUsuario::TFalha::Ativo:
        foco = cmbAtivo;
        break;
    case TCadastroUsuario::TFalha::Nome:
        foco = edtNome;
        break;
    case TCadastroUsuario::TFalha::Login:
    case TCadastroUsuario::TFalha::LoginExistente:
        foco = edtLogin;
        break;
    case TCadastroUsuario::TFalha::Senha:
        foco = edtSenha;
        break;
    case TCadastroUsuario::TFalha::Campanhas:
        foco = btnVincular;
        break;
    }
    TCampoTela::Foco(foco)();
    return false;
}

bool TFLancamentoCadastroUsuario::doConfirmar()
{
    TDadosUsuario d = getDados();
    // The schedules are added only here, not in getDados, so validation never sees them.
    d.idHorarioSegSex = getHorario(Horarios[0]);
    d.idHorarioSabado = getHorario(Horarios[1]);
    d.idHorarioDomingo = getHorario(Horarios[2]);
    const qint64 id = Cadastro.Salvar(d);
    // A positive id returned by Salvar is written into the code box.
    if (id > 0)
        edtCodigo->setText(QString::number(id));
    return true;
}
