/*
 * Builds and runs the dialer settings page of one user group, whose values live in the
 * TDaoConfGrupoUsuarioPreditivo the page owns. Montar creates every widget once in the
 * constructor, but nothing is read until doCarregarDados selects the group's row, creating the
 * defaults first when the group has none, and shows it through ExibirCampos. Edit mode
 * (setAlterando) enables the group boxes gathered by Painel and flips which buttons work. Gravar
 * reads the widgets back with LerCampos, stores them and loads again, and every button runs its
 * action inside ExecutarProtegido. Each aggressiveness field and its slider follow each other, and
 * FSincronizando stops them from echoing.
 */
#include "frames/ConfiguracaoDiscador.h"

#include "app/AcaoProtegida.h"
#include "app/ConfiguracaoDiscador.h"
#include "data/dialer/DaoConfGrupoUsuarioPreditivo.h"
#include "foundation/Prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Title given to ExecutarProtegido for every button action and to the restore-defaults question.
QString Titulo() { return QStringLiteral("Configurações do Discador"); }

// The minimum is always 0, so no spin box built here accepts a negative value; for example
// spnTimeOut gets 0 to 3600 shown as "120 seg.".
QSpinBox *Faixa(const QString &Nome, int Maximo, const QString &Sufixo, QWidget *pai)
{
    auto *spin = new QSpinBox(pai);
    spin->setObjectName(Nome);
    spin->setRange(0, Maximo);
    spin->setSuffix(Sufixo);
    return spin;
}

// The setting is stored as the combo's current index (see ExibirCampos and LerCampos), so Indice0
// is what the value 0 means and Indice1 what 1 means; swapping the texts swaps the meaning.
QComboBox *Lista(const QString &Nome, const QString &Indice0, const QString &Indice1, QWidget *pai)
{
    auto *lista = new QComboBox(pai);
    lista->setObjectName(Nome);
    lista->addItems({Indice0, Indice1});
    return lista;
}

QLineEdit *CampoInteiro(const QString &Nome, QWidget *pai)
{
    auto *campo = new QLineEdit(pai);
    campo->setObjectName(Nome);
    // Only digits and at most nine of them, with no sign: the largest text, 999999999, still fits
    // in an int, so Inteiro never overflows.
    campo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), campo));
    return campo;
}

// QString::toInt gives 0 for text it cannot read, so an empty field is read as 0.
int Inteiro(const QLineEdit *Campo) { return Campo->text().toInt(); }

} // namespace

// Montar must run before setAlterando, because setAlterando works on the buttons and group boxes
// Montar creates. The page stays empty until doCarregarDados is called.
TFConfiguracaoDiscador::TFConfiguracaoDiscador(QWidget *owner, qint64 pIdGrupoUsuario)
    : QWidget(owner), idGrupoUsuario(pIdGrupoUsuario), oDaoConf(std::make_unique<TDaoConfGrupoUsuarioPreditivo>())
{
    Montar();
    setAlterando(false);
}

TFConfiguracaoDiscador::~TFConfiguracaoDiscador() = default;

// Only group boxes made here go into Paineis, and setAlterando locks exactly those, so a panel
// that must be read-only outside edit mode has to come from this method.
QGroupBox *TFConfiguracaoDiscador::Painel(const QString &Titulo)
{
    auto *painel = new QGroupBox(Titulo, this);
    Paineis << painel;
    return painel;
}

// No validator here. Installing the page as event filter is what blocks the period key
// (eventFilter), and the text is checked only when it is stored.
QLineEdit *TFConfiguracaoDiscador::CampoDecimal(const QString &Nome, QWidget *pai)
{
    auto *campo = new QLineEdit(pai);
    campo->setObjectName(Nome);
    campo->installEventFilter(this);
    return campo;
}

// The pair is returned by value, but it only holds two pointers, so the connections
// AcoplarAgressividade makes on it work on the same widgets that Montar stores in Livre and
// PosCham.
TFConfiguracaoDiscador::TAgressividade TFConfiguracaoDiscador::MontarAgressividade(const QString &Nome, QWidget *pai)
{
    TAgressividade par{CampoDecimal(QStringLiteral("edt") + Nome, pai), new QSlider(Qt::Horizontal, pai)};
    par.Barra->setObjectName(QStringLiteral("tb") + Nome);
    par.Barra->setRange(NumerosDiscador::BarraMin, NumerosDiscador::BarraMax);
    AcoplarAgressividade(par);
    return par;
}

void TFConfiguracaoDiscador::Montar()
{
    auto *conteudo = new QWidget(this);
    auto *colunas = new QVBoxLayout(conteudo);

    // Stock, collapsed at start.
    btnEstoqueAvancado = new QToolButton(conteudo);
    btnEstoqueAvancado->setObjectName(QStringLiteral("btnEstoqueAvancado"));
    btnEstoqueAvancado->setText(QStringLiteral("Controle Mínimo e Máximo do Estoque (Avançado)"));
    btnEstoqueAvancado->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnEstoqueAvancado->setArrowType(Qt::RightArrow);
    btnEstoqueAvancado->setCheckable(true);
    auto *pnlEstoque = Painel(QStringLiteral("Controle Mínimo e Máximo do Estoque (Avançado)"));
    pnlEstoque->setObjectName(QStringLiteral("pnlEstoque"));
    pnlEstoque->setVisible(false);
    // The panel starts hidden and the button unchecked, so one toggle both shows the panel and
    // turns the arrow down.
    connect(btnEstoqueAvancado, &QToolButton::toggled, this, [this, pnlEstoque](bool aberto) {
        pnlEstoque->setVisible(aberto);
        btnEstoqueAvancado->setArrowType(aberto ? Qt::DownArrow : Qt::RightArrow);
    });
    auto *formEstoque = new QFormLayout(pnlEstoque);
    edtEstoqueMin = CampoInteiro(QStringLiteral("edtEstoqueMin"), pnlEstoque);
    edtEstoqueMax = CampoInteiro(QStringLiteral("edtEstoqueMax"), pnlEstoque);
    chkEstoqueManual = new QCheckBox(QStringLiteral("Habilitar controle manual do min. e max. do estoque"), pnlEstoque);
    chkEstoqueManual->setObjectName(QStringLiteral("chkEstoqueManual"));
    // Switching the checkbox makes the minimum and maximum fields editable or read-only right
    // away.
    connect(chkEstoqueManual, &QCheckBox::toggled, this, [this] { ExibirEstoqueManual(); });
    edtMultiMin = CampoDecimal(QStringLiteral("edtMultiMin"), pnlEstoque);
    edtMultiMax = CampoDecimal(QStringLiteral("edtMultiMax"), pnlEstoque);
    edtMultiMin->setToolTip(QStringLiteral("Multiplicador do estoque mínimo"));
    edtMultiMax->setToolTip(QStringLiteral("Multiplicador do estoque máximo"));
    for (QLineEdit *multi : {edtMultiMin, edtMultiMax})
        connect(multi, &QLineEdit::editingFinished, this,
                [multi] { multi->setText(NumerosDiscador::FormatarMultiplicador(multi->text())); });
    auto *multiplicadores = new QHBoxLayout;
    multiplicadores->addWidget(new QLabel(QStringLiteral("Mult. Min."), pnlEstoque));
    multiplicadores->addWidget(edtMultiMin);
    multiplicadores->addWidget(new QLabel(QStringLiteral("Mult. Max."), pnlEstoque));
    multiplicadores->addWidget(edtMultiMax);
    formEstoque->addRow(QStringLiteral("Estoque mínimo"), edtEstoqueMin);
    formEstoque->addRow(QStringLiteral("Estoque máximo"), edtEstoqueMax);
    formEstoque->addRow(chkEstoqueManual);
    formEstoque->addRow(QStringLiteral("Multiplicador para controle automático do estoque"), multiplicadores);
    colunas->addWidget(btnEstoqueAvancado);
    colunas->addWidget(pnlEstoque);

    auto *pnlOutras = Painel(QStringLiteral("Outras Configurações"));
    pnlOutras->setObjectName(QStringLiteral("pnlOutras"));
    auto *formOutras = new QFormLayout(pnlOutras);
    spnTimeOut = Faixa(QStringLiteral("spnTimeOut"), 3600, QStringLiteral(" seg."), pnlOutras);
    spnMinVerificarAGI = Faixa(QStringLiteral("spnMinVerificarAGI"), 1440, QStringLiteral(" min."), pnlOutras);
    spnIntervaloTipoAgenda = Faixa(QStringLiteral("spnIntervaloTipoAgenda"), 100, QStringLiteral(" lig."), pnlOutras);
    formOutras->addRow(QStringLiteral("Time-Out Servidor"), spnTimeOut);
    formOutras->addRow(QStringLiteral("Checar por novas AGIs a cada"), spnMinVerificarAGI);
    formOutras->addRow(QStringLiteral("Alternar o tipo do agenda a cada"), spnIntervaloTipoAgenda);
    colunas->addWidget(pnlOutras);

    auto *pnlPosChamada = Painel(QStringLiteral("Iniciar Discagens em Pós-Chamada"));
    pnlPosChamada->setObjectName(QStringLiteral("pnlPosChamada"));
    auto *formPosChamada = new QFormLayout(pnlPosChamada);
    chkPosChamDiscar = new QCheckBox(
        QStringLiteral("Iniciar discagem inteligente quando o operador entrar em Pós-Chamada"), pnlPosChamada);
    chkPosChamDiscar->setObjectName(QStringLiteral("chkPosChamDiscar"));
    spnPosChamSegMinimo = Faixa(QStringLiteral("spnPosChamSegMinimo"), 3600, QStringLiteral(" seg."), pnlPosChamada);
    formPosChamada->addRow(chkPosChamDiscar);
    formPosChamada->addRow(QStringLiteral("Não iniciar a discagem em Pós-Chamada antes de"), spnPosChamSegMinimo);
    colunas->addWidget(pnlPosChamada);

    auto *pnlDirecao = Painel(QStringLiteral("Direção da Discagem e Prioridade dos Agendamentos"));
    pnlDirecao->setObjectName(QStringLiteral("pnlDirecao"));
    auto *formDirecao = new QFormLayout(pnlDirecao);
    cbxDiscarHorizontal = Lista(
        QStringLiteral("cbxDiscarHorizontal"),
        QStringLiteral("Discagem Vertical: na hora de discar o lead, seleciona apenas o telefone da vez"),
        QStringLiteral("Discagem Horizontal: na hora de discar o lead, tenta discar para todos os telefones"), pnlDirecao);
    cbxPriorizarAgenda = Lista(
        QStringLiteral("cbxPriorizarAgenda"),
        QStringLiteral("Prioridade nos agendamentos mais antigos: disca das agendas mais antigas às mais próximas"),
        QStringLiteral("Prioridade nos agendamentos mais próximos: disca das agendas mais próximas às mais antigas"),
        pnlDirecao);
    cbxPriorizarImportacao = Lista(
        QStringLiteral("cbxPriorizarImportacao"),
        QStringLiteral("Prioridade nas importações mais antigas: disca dos mais antigos às mais recentes"),
        QStringLiteral("Prioridade nas importações mais recentes: disca dos importados mais recentes às mais antigas"),
        pnlDirecao);
    formDirecao->addRow(QStringLiteral("Direção da discagem"), cbxDiscarHorizontal);
    formDirecao->addRow(QStringLiteral("Priorizar Agendamento"), cbxPriorizarAgenda);
    formDirecao->addRow(QStringLiteral("Prioridade Novos Leads"), cbxPriorizarImportacao);
    colunas->addWidget(pnlDirecao);

    auto *pnlAgressividade = Painel(QStringLiteral("Agressividade"));
    pnlAgressividade->setObjectName(QStringLiteral("pnlAgressividade"));
    auto *formAgressividade = new QFormLayout(pnlAgressividade);
    Livre = MontarAgressividade(QStringLiteral("AgressividadeLivre"), pnlAgressividade);
    PosCham = MontarAgressividade(QStringLiteral("AgressividadePosCham"), pnlAgressividade);
    // Each row puts the text field beside its slider, and the slider takes the spare width
    // (stretch 1).
    for (const auto &[rotulo, par] : {std::pair{QStringLiteral("Agressividade em Livres"), Livre},
                                      std::pair{QStringLiteral("Agressividade em Pós-Chamada"), PosCham}}) {
        auto *linha = new QHBoxLayout;
        linha->addWidget(par.Campo);
        linha->addWidget(par.Barra, 1);
        formAgressividade->addRow(rotulo, linha);
    }
    colunas->addWidget(pnlAgressividade);
    colunas->addStretch(1);

    auto *botoes = new QHBoxLayout;
    // Each button calls its member through ExecutarProtegido with the page title, so an exception
    // from Gravar or RestaurarPadrao ends inside it rather than in the signal. The buttons are
    // children of the page, not of a panel, so setAlterando enables them one by one.
    auto botao = [this, botoes](const QString &nome, const QString &texto, void (TFConfiguracaoDiscador::*acao)()) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nome);
        botoes->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, acao] { ExecutarProtegido(Titulo(), [this, acao] { (this->*acao)(); }); });
        return b;
    };
    btnAlterar = botao(QStringLiteral("btnAlterar"), QStringLiteral("Alterar"), &TFConfiguracaoDiscador::Alterar);
    btnGravar = botao(QStringLiteral("btnGravar"), QStringLiteral("Gravar"), &TFConfiguracaoDiscador::Gravar);
    btnCancelar = botao(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"), &TFConfiguracaoDiscador::Cancelar);
    btnRestaurarPadrao = botao(QStringLiteral("btnRestaurarPadrao"), QStringLiteral("Restaurar Padrão"),
                               &TFConfiguracaoDiscador::RestaurarPadrao);
    botoes->addStretch(1);

    // The panels scroll inside a resizable scroll area while the button row stays below it,
    // outside the scroll, so the buttons are always visible.
    auto *rolagem = new QScrollArea(this);
    rolagem->setWidgetResizable(true);
    rolagem->setWidget(conteudo);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rolagem, 1);
    layout->addLayout(botoes);
}

// Par is captured by value (two pointers), so the lambdas do not depend on the caller's copy.
void TFConfiguracaoDiscador::AcoplarAgressividade(const TAgressividade &Par)
{
    // Each side writes the other with the other's handler suspended: no echo.
    connect(Par.Campo, &QLineEdit::textChanged, this, [this, Par](const QString &texto) {
        if (FSincronizando)
            return;
        // The slider moves only when PosicaoBarra can read the text; while the user types
        // something it cannot read, the slider stays where it was.
        if (const auto posicao = NumerosDiscador::PosicaoBarra(texto)) {
            // Without the flag, setValue would emit valueChanged and the slider handler would
            // overwrite the text the user is still typing.
            FSincronizando = true;
            Par.Barra->setValue(*posicao);
            FSincronizando = false;
        }
    });
    connect(Par.Barra, &QSlider::valueChanged, this, [this, Par](int posicao) {
        if (FSincronizando)
            return;
        FSincronizando = true;
        Par.Campo->setText(NumerosDiscador::TextoBarra(posicao));
        FSincronizando = false;
    });
    // This setText fires textChanged with FSincronizando false, so the slider also moves to the
    // formatted value.
    connect(Par.Campo, &QLineEdit::editingFinished, this,
            [Par] { Par.Campo->setText(NumerosDiscador::FormatarAgressividade(Par.Campo->text())); });
}

// Only the fields made by CampoDecimal have this filter installed. Returning true drops a period
// key press before the field sees it, and every other event goes on to QWidget.
bool TFConfiguracaoDiscador::eventFilter(QObject *objeto, QEvent *evento)
{
    // The decimal fields take the locale's separator only.
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Period)
        return true;
    return QWidget::eventFilter(objeto, evento);
}

void TFConfiguracaoDiscador::doCarregarDados()
{
    setAlterando(false);
    // A result of 0 from Selecionar means the group has no row; the defaults are written and
    // selected again, so the page always has values to show.
    if (oDaoConf->Selecionar(idGrupoUsuario) == 0) {
        oDaoConf->RestaurarConfDefault(idGrupoUsuario);
        oDaoConf->Selecionar(idGrupoUsuario);
    }
    // TCamposConfDiscador::De turns the DAO's current row into the values ExibirCampos puts into
    // the widgets.
    ExibirCampos(TCamposConfDiscador::De(*oDaoConf));
}

void TFConfiguracaoDiscador::ExibirCampos(const TCamposConfDiscador &c)
{
    edtEstoqueMin->setText(QString::number(c.EstoqueMin));
    edtEstoqueMax->setText(QString::number(c.EstoqueMax));
    chkEstoqueManual->setChecked(c.EstoqueManual);
    // setChecked emits toggled only when the state changes, so when the box already had this value
    // the read-only state would not be refreshed without this explicit call.
    ExibirEstoqueManual();
    edtMultiMin->setText(c.MultiMin);
    edtMultiMax->setText(c.MultiMax);
    spnTimeOut->setValue(c.TimeOut);
    spnMinVerificarAGI->setValue(c.MinVerificarAGI);
    spnIntervaloTipoAgenda->setValue(c.IntervaloTipoAgenda);
    chkPosChamDiscar->setChecked(c.PosChamDiscar);
    spnPosChamSegMinimo->setValue(c.PosChamSegMinimo);
    cbxDiscarHorizontal->setCurrentIndex(c.DiscarHorizontal);
    cbxPriorizarAgenda->setCurrentIndex(c.PriorizarAgendaProxima);
    cbxPriorizarImportacao->setCurrentIndex(c.PriorizarImportacaoRecente);
    // While the flag is set, neither coupling handler runs, so the stored text is shown as it is.
    // The slider goes to the position read from that text, or to BarraMin when the text cannot be
    // read.
    FSincronizando = true;
    for (const auto &[par, texto] : {std::pair{Livre, c.AgressividadeLivre}, std::pair{PosCham, c.AgressividadePosCham}}) {
        par.Campo->setText(texto);
        par.Barra->setValue(NumerosDiscador::PosicaoBarra(texto).value_or(NumerosDiscador::BarraMin));
    }
    FSincronizando = false;
}

// Text fields are passed on as text; Inteiro turns an empty stock field into 0, and the combos
// give their index (0 or 1).
TCamposConfDiscador TFConfiguracaoDiscador::LerCampos() const
{
    TCamposConfDiscador c;
    c.EstoqueManual = chkEstoqueManual->isChecked();
    c.EstoqueMin = Inteiro(edtEstoqueMin);
    c.EstoqueMax = Inteiro(edtEstoqueMax);
    c.MultiMin = edtMultiMin->text();
    c.MultiMax = edtMultiMax->text();
    c.TimeOut = spnTimeOut->value();
    c.MinVerificarAGI = spnMinVerificarAGI->value();
    c.IntervaloTipoAgenda = spnIntervaloTipoAgenda->value();
    c.PosChamDiscar = chkPosChamDiscar->isChecked();
    c.PosChamSegMinimo = spnPosChamSegMinimo->value();
    c.DiscarHorizontal = cbxDiscarHorizontal->currentIndex();
    c.PriorizarAgendaProxima = cbxPriorizarAgenda->currentIndex();
    c.PriorizarImportacaoRecente = cbxPriorizarImportacao->currentIndex();
    c.AgressividadeLivre = Livre.Campo->text();
    c.AgressividadePosCham = PosCham.Campo->text();
    return c;
}

void TFConfiguracaoDiscador::ExibirEstoqueManual()
{
    const bool manual = chkEstoqueManual->isChecked();
    for (QLineEdit *campo : {edtEstoqueMin, edtEstoqueMax}) {
        campo->setReadOnly(!manual);
        QPalette cores = campo->palette();
        // Read-only fields get the page's Button color as background, so they look disabled while
        // their text can still be read and selected.
        cores.setColor(QPalette::Base, palette().color(manual ? QPalette::Base : QPalette::Button));
        campo->setPalette(cores);
    }
}

void TFConfiguracaoDiscador::setAlterando(bool Valor)
{
    FAlterando = Valor;
    // Panels can be edited only in edit mode. Alterar and Restaurar Padrão work only outside it,
    // and Gravar and Cancelar only inside it.
    for (QGroupBox *painel : std::as_const(Paineis))
        painel->setEnabled(Valor);
    btnAlterar->setEnabled(!Valor);
    btnRestaurarPadrao->setEnabled(!Valor);
    btnGravar->setEnabled(Valor);
    btnCancelar->setEnabled(Valor);
}

void TFConfiguracaoDiscador::Alterar() { setAlterando(true); }

void TFConfiguracaoDiscador::Gravar()
{
    LerCampos().Gravar(*oDaoConf, idGrupoUsuario);
    // If storing throws, this reload is skipped. After a successful store, the reload leaves edit
    // mode and shows the values as read back from the DAO.
    doCarregarDados();
}

// Reloading throws away every unsaved change and leaves edit mode.
void TFConfiguracaoDiscador::Cancelar() { doCarregarDados(); }

void TFConfiguracaoDiscador::RestaurarPadrao()
{
    // The button is enabled only outside edit mode; answering no changes nothing.
    if (!objPrompter().Pergunta(QStringLiteral("Deseja restaurar as configurações padrão?"), Titulo()))
        return;
    oDaoConf->RestaurarConfDefault(idGrupoUsuario);
    doCarregarDados();
}
