/*
 * Builds the lead worksheet and acts as the TPartesPlanilha that TControlePlanilha drives: the
 * controller decides and this widget shows and forwards. Construction order matters. The widgets
 * come first, then the controller, then Carregar, which creates the header and phone panels in one
 * transaction. The data blocks load later, when a timer calls AposExibir. The save hooks pass to
 * every data block (before and after the write) and to the header (prepare and write). Changes
 * reported by the header, the phones or the controller come back through Atualizar, which redraws
 * the buttons and the post-call counter.
 */
#include "forms/FPlanilha.h"

#include "app/AcaoProtegida.h"
#include "data/DaoApoio.h"
#include "data/leads/DaoPlanilha.h"
#include "data/PoolDatabase.h"
#include "data/users/DaoUsuario.h"
#include "forms/FAutenticarUsuario.h"
#include "frames/BlocoPlanilha.h"
#include "frames/CarregadorBlocosPlanilha.h"
#include "frames/PlanilhaAuditoria.h"
#include "frames/PlanilhaCabecalho.h"
#include "frames/PlanilhaTelefone.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>


namespace {

// The worksheet finishes its set-up once it is on screen.
constexpr int MsAposExibir = 50;
// Gap in pixels between the header and each data block stacked in the column.
constexpr int EspacoBlocos = 10;
// Width of the column of the header and the data panels.
constexpr int LarguraMinimaColuna = 560;

} // namespace

TFPlanilha::TFPlanilha(const TContextoPlanilha &ctx, const QString &idDerivacao, QWidget *parent, TRelogio *Relogio)
    : QWidget(parent), FContexto(ctx)
{
    // With no connection in the context, the pool's default one is used; if there is no pool
    // either, Conexao stays null.
    if (!FContexto.Conexao && objPoolDatabase)
        FContexto.Conexao = objPoolDatabase->getDataModuleDefault();
    // With no clock passed in, the worksheet owns a TRelogioQt. FRelogioProprio is declared before
    // Controle and tmrAposExibir, so it is destroyed after both.
    if (!Relogio) {
        FRelogioProprio = std::make_unique<TRelogioQt>();
        Relogio = FRelogioProprio.get();
    }
    // Must run before Carregar, which writes to lblQtdeAGI, layBlocos and tabDadosLead's layout.
    CriarTela();
    Controle = std::make_unique<TControlePlanilha>(static_cast<TPartesPlanilha &>(*this), *Relogio, FContexto,
                                                   idDerivacao);
    // An exception from Carregar leaves the constructor, so the timer below is never created.
    Carregar();
    // AposExibir runs MsAposExibir (50 ms) later, so the window can appear before the header lays
    // out and the blocks load.
    tmrAposExibir = Relogio->CriarTemporizador(false);
    tmrAposExibir->OnDisparo = [this] { AposExibir(); };
    tmrAposExibir->Iniciar(MsAposExibir);
}

TFPlanilha::~TFPlanilha()
{
    // Encerrar may already have run from the owner; it checks tmrAposExibir and Controle before
    // touching them.
    Encerrar();
}

void TFPlanilha::Encerrar()
{
    if (tmrAposExibir)
        tmrAposExibir->Parar();
    if (Controle) {
        // The counter is forced to tpcIndisponivel so it stops showing a countdown for a worksheet
        // that is closing.
        Controle->DesasociarEventosCTI();
        Controle->getContador().setEstado(TEstadoTempoPosChamada::tpcIndisponivel);
    }
}

void TFPlanilha::CriarTela()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pgcPlanilha = new QTabWidget(this);

    tabDadosLead = new QWidget(pgcPlanilha);
    auto *layDados = new QHBoxLayout(tabDadosLead);
    auto *rolagem = new QScrollArea(tabDadosLead);
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    // The header and the panels scroll up and down, never sideways: the column
    // keeps the width they need.
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setMinimumWidth(LarguraMinimaColuna);
    auto *coluna = new QWidget(rolagem);
    // The column ends in a stretch. The header goes in at index 0 and each block goes in at
    // count() - 1, just before the stretch, so the content stays packed at the top.
    layBlocos = new QVBoxLayout(coluna);
    layBlocos->setSpacing(EspacoBlocos);
    layBlocos->addStretch(1);
    rolagem->setWidget(coluna);
    // Stretch 3 here against 2 for the phone panel (added in Carregar): the data column gets three
    // fifths of the spare width.
    layDados->addWidget(rolagem, 3);
    pgcPlanilha->addTab(tabDadosLead, QStringLiteral("Dados do Lead"));

    tabAuditoria = new QWidget(pgcPlanilha);
    auto *layAuditoria = new QVBoxLayout(tabAuditoria);
    FPlanAuditoria = new TFPlanilhaAuditoria(FContexto.Conexao, tabAuditoria);
    layAuditoria->addWidget(FPlanAuditoria);
    // The audit tab exists from the start but stays hidden until ExibirAuditoria(true).
    pgcPlanilha->setTabVisible(pgcPlanilha->addTab(tabAuditoria, QStringLiteral("Script de Auditoria")), false);

    layout->addWidget(pgcPlanilha, 1);
    layout->addWidget(CriarBarraBotoes());
}

QWidget *TFPlanilha::CriarBarraBotoes()
{
    auto *barra = new QWidget(this);
    auto *layout = new QHBoxLayout(barra);

    pnlContador = new QFrame(barra);
    pnlContador->setObjectName(QStringLiteral("pnlContador"));
    pnlContador->setToolTip(QStringLiteral("Tempo pós-chamada (duplo clique reinicia)"));
    auto *layContador = new QHBoxLayout(pnlContador);
    layContador->setContentsMargins(0, 0, 0, 0);
    pbContador = new QProgressBar(pnlContador);
    pbContador->setTextVisible(false);
    pbContador->setMinimumWidth(180);
    lblContador = new QLabel(pnlContador);
    lblContador->setMinimumWidth(110);
    layContador->addWidget(pbContador);
    layContador->addWidget(lblContador);
    // All three parts of the counter share the filter, so a double-click anywhere on it reaches
    // eventFilter.
    pnlContador->installEventFilter(this);
    pbContador->installEventFilter(this);
    lblContador->installEventFilter(this);
    // Hidden until AtualizarContador shows it according to isPainelVisivel.
    pnlContador->setVisible(false);
    layout->addWidget(pnlContador);

    lblQtdeAGI = new QLabel(barra);
    layout->addWidget(lblQtdeAGI);
    layout->addStretch(1);

    btnSalvar = new QPushButton(QStringLiteral("Salvar"), barra);
    btnAuditoria = new QPushButton(QStringLiteral("Auditoria"), barra);
    btnConfAuditoria = new QPushButton(QStringLiteral("Conf. Auditoria"), barra);
    btnCancelarAuditoria = new QPushButton(QStringLiteral("Cancelar Audi."), barra);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), barra);
    for (QPushButton *b : {btnSalvar, btnAuditoria, btnConfAuditoria, btnCancelarAuditoria, btnCancelar}) {
        b->setMinimumSize(110, 36);
        layout->addWidget(b);
    }
    // The audit pair starts hidden; Atualizar swaps the pairs while an audit is open.
    btnConfAuditoria->setVisible(false);
    btnCancelarAuditoria->setVisible(false);

    connect(btnSalvar, &QPushButton::clicked, this, [this] { Controle->doSalvar(false); });
    connect(btnAuditoria, &QPushButton::clicked, this, [this] { Controle->doSalvar(false); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { Controle->doCancelar(); });
    connect(btnConfAuditoria, &QPushButton::clicked, this, [this] { Controle->ConfirmarAuditoria(); });
    connect(btnCancelarAuditoria, &QPushButton::clicked, this, [this] { Controle->CancelarAuditoria(); });
    return barra;
}

void TFPlanilha::Carregar()
{
    // The AGI count, the creation of the header and phones, and the CTI hookup all run inside one
    // DaoApoio::EmTransacao.
    DaoApoio::EmTransacao(FContexto.Conexao, QStringLiteral("TFPlanilha.Carregar"), [&] {
        // The header loads the lead (and refuses one that is not there): the
        // worksheet reads the same row.
        QtdeAGIOperador = TDaoUsuario(FContexto.Conexao).getQtdeAGI(FContexto.idUsuario);
        // For example, 3 schedules with a limit of 10 reads "AGIs: 3 de 10".
        lblQtdeAGI->setText(QStringLiteral("AGIs: ") + QString::number(QtdeAGIOperador) + QStringLiteral(" de ") +
                            QString::number(FContexto.Conf.LimiteAGIOperador));

        // The phone panel is created before the header because the header's callbacks below call
        // FPlanTelefones.
        FPlanTelefones = new TFPlanilhaTelefone(FContexto, tabDadosLead);
        FPlanCabecalho = new TFPlanilhaCabecalho(FContexto, tabDadosLead);
        FPlanCabecalho->setQtdeAGIOperador(QtdeAGIOperador);
        // The header asks the phone panel, through these two callbacks, whether a free phone or
        // status buttons exist.
        FPlanCabecalho->setFuncoesTelefones([this] { return FPlanTelefones->isExisteTelefoneLivre(); },
                                            [this] { return FPlanTelefones->isExisteBotoesStatus(); });
        layBlocos->insertWidget(0, FPlanCabecalho);
        // The cast relies on tabDadosLead's layout being the QHBoxLayout made in CriarTela.
        static_cast<QHBoxLayout *>(tabDadosLead->layout())->addWidget(FPlanTelefones, 2);
        connect(FPlanCabecalho, &TFPlanilhaCabecalho::TabulacaoAlterada, this, [this] { Atualizar(); });
        // A phone change re-runs the header's rules before the buttons are redrawn.
        connect(FPlanTelefones, &TFPlanilhaTelefone::Alterado, this, [this] {
            FPlanCabecalho->ValidarRegras(false, false);
            Atualizar();
        });
        // The worksheet joins the console's CTI events only when the context carries Servicos.
        if (FContexto.Servicos)
            Controle->AssociarEventosCTI();
        Controle->getContador().setEstado(TEstadoTempoPosChamada::tpcIndisponivel);
    });
    // Read from the header after loading. A finished worksheet that is not a re-record gets
    // read-only blocks: finalizada true and regrava false gives true.
    BlocosSomenteLeitura = isPlanFinalizada() && !isPlanRegrava();
}

void TFPlanilha::AposExibir()
{
    FPlanCabecalho->AtualizarLayout();
    Controle->AtualizarEstadoDoAgente();
    Atualizar();
    // The blocks load last, after the header layout and the first redraw.
    CarregarBlocos();
}

void TFPlanilha::CarregarBlocos()
{
    ExecutarProtegido(QStringLiteral("Carregar Lead"), [this] {
        // Blocks open read-only when the worksheet is finished and not a re-record, or is locked.
        // Each block is appended to ListaBlocos and inserted just before the trailing stretch.
        TCarregadorBlocosPlanilha::Carregar(FContexto.Conexao, FContexto.idPlanilha, BlocosSomenteLeitura || FBloqueada,
                                            this, [this](TFBlocoPlanilha *bloco) {
                                                ListaBlocos.append(bloco);
                                                layBlocos->insertWidget(layBlocos->count() - 1, bloco);
                                            });
    });
}

const TDaoPlanilha *TFPlanilha::getDaoPlanilha() const
{
    // Null only while no header exists.
    return FPlanCabecalho ? &FPlanCabecalho->getLogica().getDaoPlanilha() : nullptr;
}

bool TFPlanilha::isPlanFinalizada() const
{
    return FPlanCabecalho && FPlanCabecalho->isPlanFinalizada();
}

bool TFPlanilha::isPlanRegrava() const
{
    return FPlanCabecalho && FPlanCabecalho->isPlanRegrava();
}

TRecDadosTabulacao TFPlanilha::getDadosTabulacao() const
{
    return FPlanCabecalho->getDadosTabulacao();
}

// Closes one modal window opened over the worksheet. It returns false when there is none, or when
// the modal is this worksheet's own window or contains it.
bool TFPlanilha::FecharJanelaModal()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || modal == window() || modal->isAncestorOf(this))
        return false;
    // A QDialog is ended with Rejected so its exec() returns; processEvents then lets that return
    // happen before the caller goes on.
    if (auto *dialogo = qobject_cast<QDialog *>(modal))
        dialogo->done(QDialog::Rejected);
    else
        modal->close();
    QCoreApplication::processEvents();
    return true;
}

// Unlocking does not free blocks that load made read-only. With Valor false and
// BlocosSomenteLeitura true, each block stays read-only.
void TFPlanilha::setBloqueada(bool Valor)
{
    FBloqueada = Valor;
    FPlanCabecalho->setSomenteLeitura(Valor);
    FPlanTelefones->setSomenteLeitura(Valor);
    for (TFBlocoPlanilha *b : ListaBlocos)
        b->doSomenteLeitura(Valor || BlocosSomenteLeitura);
}

void TFPlanilha::LimparTabulacao()
{
    FPlanCabecalho->LimparTabulacao();
}

bool TFPlanilha::ExecutaAntesGravar(const TRecDadosTabulacao &Dados, bool TempoPosChamadaExcedido)
{
    // Stops at the first block that refuses; later blocks are not asked and the save is refused.
    for (TFBlocoPlanilha *b : ListaBlocos)
        if (!b->ExecutaAntesGravarPlanilha(Dados, TempoPosChamadaExcedido))
            return false;
    return true;
}

TSalvarTabulacao TFPlanilha::PrepararTabulacao(bool TempoPosChamadaExcedido, qint64 idUsuarioAuditor,
                                               const QString &idDerivacao)
{
    return FPlanCabecalho->PrepararSalvar(TempoPosChamadaExcedido, idUsuarioAuditor, idDerivacao);
}

bool TFPlanilha::SalvarTabulacao(const TSalvarTabulacao &Dados)
{
    return FPlanCabecalho->Gravar(Dados);
}

void TFPlanilha::ExecutaAposGravar(const TRecDadosTabulacao &Dados, bool TempoPosChamadaExcedido)
{
    // Every block runs, with no early exit.
    for (TFBlocoPlanilha *b : ListaBlocos)
        b->ExecutaAposGravarPlanilha(Dados, TempoPosChamadaExcedido);
}

void TFPlanilha::ExibirAuditoria(bool Valor)
{
    // The audit script is reloaded for the header's skill each time the tab is shown, and the
    // current tab follows the mode.
    if (Valor)
        FPlanAuditoria->Carregar(FPlanCabecalho->getIdSkill());
    pgcPlanilha->setTabVisible(pgcPlanilha->indexOf(tabAuditoria), Valor);
    pgcPlanilha->setCurrentWidget(Valor ? tabAuditoria : tabDadosLead);
}

qint64 TFPlanilha::Autenticar(const TSetTipoAutenticacao &Tipos, const QString &Titulo)
{
    TFAutenticarUsuario dialogo(Tipos, FContexto.idCampanha, this);
    dialogo.setWindowTitle(Titulo);
    // A cancelled authentication returns -1; otherwise the id of the user who authenticated.
    if (dialogo.exec() != QDialog::Accepted)
        return -1;
    return dialogo.getIdUsuarioAutenticacao();
}

void TFPlanilha::FecharAdministrativo()
{
    // The host dialog is rejected only when window() is a QDialog other than this widget; the
    // signal is emitted in either case.
    if (auto *dialogo = qobject_cast<QDialog *>(window()); dialogo && dialogo != static_cast<QWidget *>(this))
        dialogo->reject();
    emit FechadaAdministrativo();
}

void TFPlanilha::Atualizar()
{
    // Called from signals too; Controle and the header may not exist yet.
    if (!Controle || !FPlanCabecalho)
        return;
    // While an audit is open only the confirm/cancel-audit pair shows; enabling follows getBotoes.
    const bool auditoria = Controle->isAuditoriaAberta();
    const TBotoesPlanilha b = Controle->getBotoes();
    btnSalvar->setVisible(!auditoria);
    btnAuditoria->setVisible(!auditoria);
    btnConfAuditoria->setVisible(auditoria);
    btnCancelarAuditoria->setVisible(auditoria);
    btnSalvar->setEnabled(b.Salvar);
    btnAuditoria->setEnabled(b.Auditoria);
    btnCancelar->setEnabled(b.Cancelar);
    AtualizarContador();
}

void TFPlanilha::AtualizarContador()
{
    const TContadorPosChamada &c = Controle->getContador();
    pnlContador->setVisible(c.isPainelVisivel());
    // qMax keeps the range non-empty: a limit of 0 gives range 0..1 instead of 0..0.
    pbContador->setRange(0, qMax(1, c.getSegLimite()));
    pbContador->setValue(c.getRestante());
    lblContador->setText(c.getTextoRestante());
    // A paused bar is drawn greyed.
    pbContador->setEnabled(!c.isPausado());
}

void TFPlanilha::AcompanharAgente()
{
    Controle->AcompanharAgente();
    Atualizar();
}

bool TFPlanilha::eventFilter(QObject *objeto, QEvent *evento)
{
    // A double-click on the panel, bar or label restarts the counter and is consumed; other events
    // pass on.
    if (evento->type() == QEvent::MouseButtonDblClick &&
        (objeto == pnlContador || objeto == pbContador || objeto == lblContador)) {
        Controle->ReiniciarContador();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}
