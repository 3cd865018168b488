/*
 * Shows and edits the dialing stock of one user group. A grid of sliders and order buttons edits
 * the share and order of each schedule kind, kept in Partes and stored through
 * TDaoFiltroTipoAgenda. Two grids and four progress bars show the stock the dialer holds, read
 * through TDaoLockPlan into two TDaoGenerico. On request, labels show the leads still available,
 * counted by four queries queued on a TDaoThread. doCarregarDados loads the shares, then
 * CarregarEstoque loads the stock, each in its own transaction. A load failure shows the error in
 * red and empties the stock view. Query results come back through AoExecutar and AoFalhar, matched
 * by the TDistribCampoDisp value used as query id.
 */
#include "frames/EstoqueDiscador.h"

#include "app/AcaoProtegida.h"
#include "app/DaoThread.h"
#include "data/DaoApoio.h"
#include "data/PoolDatabase.h"
#include "data/dialer/DaoFiltroTipoAgenda.h"
#include "data/dialer/DaoSelecaoDistribuicaoQuery.h"
#include "data/leads/DaoLockPlan.h"
#include "forms/GradeFuncoes.h"
#include "forms/MenuDebug.h"
#include "foundation/Log.h"
#include "foundation/Prompter.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using T = TRegTipoAgenda;
using D = TDistribCampoDisp;
const QString Titulo = QStringLiteral("Estoque de Discagem");
// The same three kinds twice: the set is passed to the SQL builder in SqlDisponiveis, and the list
// decides which labels a general result fills in AoExecutar and AoFalhar.
const TSetRegTipoAgendas Gerais{T::taNovo, T::taNovoDiscado, T::taAgendaGrupo};
const QList<T> TiposGerais{T::taNovo, T::taNovoDiscado, T::taAgendaGrupo};

// Returns null when no objPoolDatabase exists.
TDataModuleConexao *ConexaoPadrao() { return objPoolDatabase ? objPoolDatabase->getConexaoDefault() : nullptr; }

// Counts use Brazilian Portuguese digit grouping, so 12345 is shown as "12.345".
QString Qtde(qint64 valor) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor); }

// The four count fields split on two independent flags: isAgendados picks the scheduled column and
// query type, and isAGI picks the individual kind over the general ones.
bool isAgendados(D Campo) { return Campo == D::dcQtdeDispGeralAgendado || Campo == D::dcQtdeDispAGIAgendado; }
bool isAGI(D Campo) { return Campo == D::dcQtdeDispAGIVencido || Campo == D::dcQtdeDispAGIAgendado; }
// Key of the label in lblDisponiveis: the kind's id, plus 10 for the scheduled column. For
// example, id 3 gives 3 (Agora) and 13 (Agendados). Keys stay distinct only while every id is
// between 0 and 9.
int Chave(bool Agendados, T Tipo) { return (Agendados ? 10 : 0) + ToID(Tipo).toInt(); }

} // namespace

// The TDaoThread is a child of the page, so it goes away with it. Nothing is loaded here;
// doCarregarDados must be called.
TFEstoqueDiscador::TFEstoqueDiscador(QWidget *owner, qint64 pIdGrupoUsuario)
    : QWidget(owner), idGrupoUsuario(pIdGrupoUsuario), oDaoEstoqueLote(std::make_unique<TDaoGenerico>()),
      oDaoEstoqueAGI(std::make_unique<TDaoGenerico>()), Fila(new TDaoThread(this))
{
    // Shares and order.
    auto *grpPartes = new QGroupBox(QStringLiteral("Distribuição por Tipo de Agenda"), this);
    layoutPartes = new QGridLayout(grpPartes);
    // MontarPartes places the kind rows from row 0, and the button row below goes to row 5,
    // spanning the five columns.
    MontarPartes();
    btnAlterar = new QPushButton(QStringLiteral("Alterar"), grpPartes);
    btnGravar = new QPushButton(QStringLiteral("Gravar"), grpPartes);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), grpPartes);
    auto *botoesPartes = new QHBoxLayout;
    botoesPartes->addWidget(btnAlterar);
    botoesPartes->addWidget(btnGravar);
    botoesPartes->addWidget(btnCancelar);
    botoesPartes->addStretch();
    layoutPartes->addLayout(botoesPartes, 5, 0, 1, 5);

    // The stock the dialer holds.
    auto *grpEstoque = new QGroupBox(QStringLiteral("Estoque Carregado"), this);
    lblLimites = new QLabel(grpEstoque);
    grdLotes = new QTableView(grpEstoque);
    grdAGI = new QTableView(grpEstoque);
    MontarGradeCadastro(grdLotes, oDaoEstoqueLote.get(),
                        {{QStringLiteral("LOTE_DESC_GERAL"), QStringLiteral("Lote")},
                         {QStringLiteral("QtdeNovos"), QStringLiteral("Novos")},
                         {QStringLiteral("QtdeNVD"), QStringLiteral("Novos Discados")},
                         {QStringLiteral("QtdeAGG"), QStringLiteral("Agenda Grupo")},
                         {QStringLiteral("QtdeAGI"), QStringLiteral("Agenda Individual")},
                         {QStringLiteral("QtdeTotal"), QStringLiteral("Total")}});
    MontarGradeCadastro(grdAGI, oDaoEstoqueAGI.get(),
                        {{QStringLiteral("usu_Nome"), QStringLiteral("Operador")},
                         {QStringLiteral("QtdeAGI"), QStringLiteral("Agenda Individual")}});
    auto *barras = new QGridLayout;
    const char *const nomes[] = {"Novos", "Novos Discados", "Agenda Grupo", "Total"};
    // Pointers to the members, so the loop creates pbNovos, pbNVD, pbAGG and pbTotal. "%v" shows
    // the count instead of a percent, and the maximum is set later in ExibirEstoque.
    QProgressBar **pbs[] = {&pbNovos, &pbNVD, &pbAGG, &pbTotal};
    for (int i = 0; i < 4; ++i) {
        *pbs[i] = new QProgressBar(grpEstoque);
        (*pbs[i])->setFormat(QStringLiteral("%v"));
        barras->addWidget(new QLabel(QString::fromLatin1(nomes[i]), grpEstoque), i, 0);
        barras->addWidget(*pbs[i], i, 1);
    }
    auto *btnAtualizar = new QPushButton(QStringLiteral("Atualizar"), grpEstoque);
    auto *btnReiniciar = new QPushButton(QStringLiteral("Reiniciar Estoque"), grpEstoque);
    auto *botoesEstoque = new QHBoxLayout;
    botoesEstoque->addWidget(btnAtualizar);
    botoesEstoque->addWidget(btnReiniciar);
    botoesEstoque->addStretch();
    auto *layoutEstoque = new QVBoxLayout(grpEstoque);
    layoutEstoque->addWidget(lblLimites);
    layoutEstoque->addLayout(barras);
    layoutEstoque->addWidget(new QLabel(QStringLiteral("Por lote"), grpEstoque));
    layoutEstoque->addWidget(grdLotes, 2);
    layoutEstoque->addWidget(new QLabel(QStringLiteral("Agendas individuais por operador"), grpEstoque));
    layoutEstoque->addWidget(grdAGI, 1);
    layoutEstoque->addLayout(botoesEstoque);

    // What is still available.
    btnExibirDisponiveis = new QPushButton(QStringLiteral("Exibir Disponíveis"), this);
    pnlDisponiveis = new QGroupBox(QStringLiteral("Disponíveis"), this);
    auto *layoutDisp = new QGridLayout(pnlDisponiveis);
    layoutDisp->addWidget(new QLabel(QStringLiteral("Agora"), pnlDisponiveis), 0, 1);
    layoutDisp->addWidget(new QLabel(QStringLiteral("Agendados"), pnlDisponiveis), 0, 2);
    const QList<T> todos{T::taNovo, T::taNovoDiscado, T::taAgendaGrupo, T::taAgendaIndividual};
    const char *const rotulos[] = {"Novos", "Novos Discados", "Agenda Grupo", "Agenda Individual"};
    for (int i = 0; i < todos.size(); ++i) {
        layoutDisp->addWidget(new QLabel(QString::fromLatin1(rotulos[i]), pnlDisponiveis), i + 1, 0);
        // Each kind has a label for the counts due now (column 1) and another for the scheduled
        // counts (column 2), stored under Chave.
        for (bool agendados : {false, true}) {
            auto *l = new QLabel(pnlDisponiveis);
            lblDisponiveis.insert(Chave(agendados, todos[i]), l);
            layoutDisp->addWidget(l, i + 1, agendados ? 2 : 1);
        }
    }
    // Stays hidden until the first ExibirDisponiveis.
    pnlDisponiveis->hide();
    auto *mnuDebug = new QMenu(QStringLiteral("Debug"), this);
    const QList<QPair<const char *, D>> debug{{"getSQLDisponiveis - Geral - Disponíveis", D::dcQtdeDispGeralVencido},
                                              {"getSQLDisponiveis - Geral - Agendados", D::dcQtdeDispGeralAgendado},
                                              {"getSQLDisponiveis - AGI - Disponíveis", D::dcQtdeDispAGIVencido},
                                              {"getSQLDisponiveis - AGI - Agendados", D::dcQtdeDispAGIAgendado}};
    for (const auto &[nome, campo] : debug)
        mnuDebug->addAction(QString::fromUtf8(nome), this, [this, campo = campo] {
            ExecutarProtegido(Titulo, [&] { QApplication::clipboard()->setText(getSqlDisponiveisPronto(campo)); });
        });
    TGatilhoMenuDebug::Instalar(btnExibirDisponiveis, mnuDebug);

    lblErroCarga = new QLabel(this);
    lblErroCarga->setStyleSheet(QStringLiteral("color: #B00000; font-weight: bold"));
    lblErroCarga->setWordWrap(true);
    lblErroCarga->hide();

    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(grpPartes);
    esquerda->addWidget(btnExibirDisponiveis);
    esquerda->addWidget(pnlDisponiveis);
    esquerda->addStretch();
    auto *colunas = new QHBoxLayout;
    colunas->addLayout(esquerda);
    colunas->addWidget(grpEstoque, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblErroCarga);
    layout->addLayout(colunas, 1);

    // Atualizar is not wrapped: CarregarEstoque catches and shows its own errors.
    connect(btnAlterar, &QPushButton::clicked, this, [this] { ExecutarProtegido(Titulo, [this] { Alterar(); }); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { ExecutarProtegido(Titulo, [this] { Gravar(); }); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { ExecutarProtegido(Titulo, [this] { Cancelar(); }); });
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { CarregarEstoque(); });
    connect(btnReiniciar, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(QStringLiteral("Reiniciar Estoque"), [this] { ReiniciarEstoque(); }); });
    connect(btnExibirDisponiveis, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(QStringLiteral("Exibir Disponíveis"), [this] { ExibirDisponiveis(); }); });
    connect(Fila, &TDaoThread::OnQueryExecutada, this, &TFEstoqueDiscador::AoExecutar);
    connect(Fila, &TDaoThread::OnQueryErro, this, &TFEstoqueDiscador::AoFalhar);
    // Runs last because it touches every button and slider made above.
    setAlterando(false);
}

TFEstoqueDiscador::~TFEstoqueDiscador() = default;

void TFEstoqueDiscador::MontarPartes()
{
    // Every kind gets its own row widgets, kept in Linhas under int(tipo). ExibirPartes only moves
    // and refreshes them and never creates new ones.
    for (T tipo : {T::taNovo, T::taNovoDiscado, T::taAgendaGrupo, T::taAgendaIndividual}) {
        TLinhaTipo linha;
        QWidget *pai = layoutPartes->parentWidget();
        linha.Ordem = new QLabel(pai);
        linha.Barra = new QSlider(Qt::Horizontal, pai);
        linha.Rotulo = new QLabel(pai);
        // The label is as wide as its longest expected text, so the grid does not jump when the
        // percent changes.
        linha.Rotulo->setMinimumWidth(linha.Rotulo->fontMetrics().horizontalAdvance(QStringLiteral("Novos Discados - 100%")));
        linha.Subir = new QToolButton(pai);
        linha.Descer = new QToolButton(pai);
        linha.Subir->setArrowType(Qt::UpArrow);
        linha.Descer->setArrowType(Qt::DownArrow);
        // Individual schedules are always placed last, so they have no order buttons, and their
        // slider has only two positions.
        if (tipo == T::taAgendaIndividual) {
            linha.Barra->setRange(0, 1);
            linha.Barra->setPageStep(1);
            linha.Subir->hide();
            linha.Descer->hide();
        } else {
            linha.Barra->setRange(0, 100);
            linha.Barra->setPageStep(10);
            connect(linha.Subir, &QToolButton::clicked, this, [this, tipo] { MoverOrdem(tipo, -1); });
            connect(linha.Descer, &QToolButton::clicked, this, [this, tipo] { MoverOrdem(tipo, +1); });
        }
        // Slider moves outside edit mode are ignored. The values ExibirPartes sets are blocked by
        // QSignalBlocker, so they do not come back here.
        connect(linha.Barra, &QSlider::valueChanged, this, [this, tipo](int valor) {
            if (FAlterando)
                setPercentual(tipo, valor);
        });
        Linhas.insert(int(tipo), linha);
    }
    ExibirPartes();
}

void TFEstoqueDiscador::ExibirPartes()
{
    // The general kinds in their order, the individual schedules last.
    QList<T> ordem;
    // The row order is the order Partes keeps for the general kinds, so each move or reload places
    // the row widgets again in the new order.
    for (const auto &p : Partes.getGerais())
        ordem << p.Tipo;
    ordem << T::taAgendaIndividual;
    for (int i = 0; i < ordem.size(); ++i) {
        const TLinhaTipo &l = Linhas[int(ordem[i])];
        layoutPartes->addWidget(l.Ordem, i, 0);
        layoutPartes->addWidget(l.Barra, i, 1);
        layoutPartes->addWidget(l.Rotulo, i, 2);
        layoutPartes->addWidget(l.Subir, i, 3);
        layoutPartes->addWidget(l.Descer, i, 4);
        l.Ordem->setText(ordem[i] == T::taAgendaIndividual ? QString() : QStringLiteral("%1º").arg(i + 1));
        // Without the blocker, setValue would call setPercentual, which calls ExibirPartes again.
        const QSignalBlocker bloqueio(l.Barra);
        l.Barra->setValue(Partes.getPercentual(ordem[i]));
        l.Rotulo->setText(Partes.Rotulo(ordem[i]));
        // A general kind with 0% is painted maroon.
        l.Rotulo->setStyleSheet(ordem[i] != T::taAgendaIndividual && Partes.getPercentual(ordem[i]) == 0
                                    ? QStringLiteral("color: maroon")
                                    : QString());
    }
}

void TFEstoqueDiscador::setAlterando(bool Valor)
{
    FAlterando = Valor;
    for (const auto &l : std::as_const(Linhas)) {
        l.Barra->setEnabled(Valor);
        l.Subir->setEnabled(Valor);
        l.Descer->setEnabled(Valor);
    }
    btnAlterar->setEnabled(!Valor);
    btnGravar->setEnabled(Valor);
    btnCancelar->setEnabled(Valor);
    // Exibir Disponíveis is disabled while editing, because the counts are built from the group's
    // stored settings.
    btnExibirDisponiveis->setEnabled(!Valor);
}

void TFEstoqueDiscador::setErroCarga(const QString &Erro)
{
    // An empty text hides the label, and any other text shows it with a fixed prefix.
    lblErroCarga->setText(Erro.isEmpty() ? QString() : QStringLiteral("Não foi possível carregar o estoque: ") + Erro);
    lblErroCarga->setVisible(!Erro.isEmpty());
}

QString TFEstoqueDiscador::getTextoErroCarga() const { return lblErroCarga->isHidden() ? QString() : lblErroCarga->text(); }

void TFEstoqueDiscador::doCarregarDados()
{
    // Pending counts are stopped first, and the cached SQL builder is dropped, so the next SQL is
    // built from the settings loaded now.
    PararContagens();
    FMontagem.reset();
    try {
        TDataModuleConexao *conexao = ConexaoPadrao();
        DaoApoio::EmTransacao(conexao, QStringLiteral("TFEstoqueDiscador.doCarregarDados"), [&] {
            TDaoFiltroTipoAgenda filtros(conexao);
            filtros.Selecionar(idGrupoUsuario, {});
            Partes.Carregar(filtros);
        });
        ExibirPartes();
        setErroCarga({});
    } catch (const std::exception &e) {
        objLog.AdicionarErro(QString::fromUtf8(e.what()), QStringLiteral("TFEstoqueDiscador.doCarregarDados"));
        // On failure, default shares are shown, and the stock is cleared without reading it; the
        // early return skips CarregarEstoque.
        Partes = TPartesEstoque();
        ExibirPartes();
        setErroCarga(QString::fromUtf8(e.what()));
        ExibirEstoque(false);
        return;
    }
    // CarregarEstoque sets or clears the error label again by itself.
    CarregarEstoque();
}

void TFEstoqueDiscador::CarregarEstoque()
{
    try {
        TDataModuleConexao *conexao = ConexaoPadrao();
        DaoApoio::EmTransacao(conexao, QStringLiteral("TFEstoqueDiscador.CarregarEstoque"), [&] {
            // Limits and both stock tables are read in the same transaction.
            Estoque.LerLimites(conexao, idGrupoUsuario);
            TDaoLockPlan locks(conexao);
            locks.CarregarPorLote(*oDaoEstoqueLote, int(idGrupoUsuario));
            locks.CarregarPorUsuarioAGI(*oDaoEstoqueAGI, int(idGrupoUsuario));
        });
        ExibirEstoque(true);
        setErroCarga({});
    } catch (const std::exception &e) {
        objLog.AdicionarErro(QString::fromUtf8(e.what()), QStringLiteral("TFEstoqueDiscador.CarregarEstoque"));
        setErroCarga(QString::fromUtf8(e.what()));
        ExibirEstoque(false);
    }
}

void TFEstoqueDiscador::ExibirEstoque(bool Carregado)
{
    // The three totals are always summed again from the lot rows, never added to old values.
    Estoque.Novos = Estoque.NovosDiscados = Estoque.AgendaGrupo = 0;
    TDaoGenerico &lotes = *oDaoEstoqueLote;
    if (Carregado) {
        for (lotes.First(); !lotes.isEOF(); lotes.Next()) {
            Estoque.Novos += lotes.FieldByName(QStringLiteral("QtdeNovos")).asInteger();
            Estoque.NovosDiscados += lotes.FieldByName(QStringLiteral("QtdeNVD")).asInteger();
            Estoque.AgendaGrupo += lotes.FieldByName(QStringLiteral("QtdeAGG")).asInteger();
        }
        // After the sum, the lot DAO's cursor is set back to the first row.
        lotes.First();
    } else {
        Estoque.EstoqueMin = Estoque.EstoqueMax = 0;
        // When not loaded, both DAOs are closed and the limits zeroed, so nothing from an earlier
        // load stays on screen.
        oDaoEstoqueLote->Close();
        oDaoEstoqueAGI->Close();
    }
    lblLimites->setText(Carregado ? Estoque.Texto() : QString());
    // The maximum is at least 1: a QProgressBar whose minimum and maximum are both 0 shows a busy
    // indicator instead of a value. For example, an empty stock gives a maximum of 1 and bars at
    // 0.
    const int maximo = int(qMax<qint64>(Estoque.MaximoBarras(), 1));
    const QList<QPair<QProgressBar *, qint64>> barras{
        {pbNovos, Estoque.Novos}, {pbNVD, Estoque.NovosDiscados}, {pbAGG, Estoque.AgendaGrupo}, {pbTotal, Estoque.Total()}};
    for (const auto &[barra, valor] : barras) {
        barra->setMaximum(maximo);
        barra->setValue(int(valor));
    }
}

void TFEstoqueDiscador::Alterar()
{
    // Calling it again while already editing does nothing.
    if (!FAlterando)
        setAlterando(true);
}

void TFEstoqueDiscador::Gravar()
{
    if (!FAlterando)
        return;
    TDataModuleConexao *conexao = ConexaoPadrao();
    // If storing throws, the lines below do not run and the page stays in edit mode with the
    // values the user changed.
    DaoApoio::EmTransacao(conexao, QStringLiteral("TFEstoqueDiscador.Gravar"), [&] {
        TDaoFiltroTipoAgenda filtros(conexao);
        Partes.Gravar(filtros, idGrupoUsuario);
    });
    setAlterando(false);
    doCarregarDados();
}

void TFEstoqueDiscador::Cancelar()
{
    // Reloading discards the shares and order changed in Partes but never stored.
    setAlterando(false);
    doCarregarDados();
}

void TFEstoqueDiscador::MoverOrdem(TRegTipoAgenda Tipo, int Deslocamento)
{
    // The rows are redrawn only when Partes reports that the kind really moved.
    if (FAlterando && Partes.Mover(Tipo, Deslocamento))
        ExibirPartes();
}

void TFEstoqueDiscador::setPercentual(TRegTipoAgenda Tipo, int Valor)
{
    if (!FAlterando)
        return;
    // All rows are redrawn from Partes, so the slider shows the value Partes holds for the kind
    // after the change.
    Partes.setPercentual(Tipo, Valor);
    ExibirPartes();
}

QString TFEstoqueDiscador::getRotulo(TRegTipoAgenda Tipo) const { return Linhas.value(int(Tipo)).Rotulo->text(); }

void TFEstoqueDiscador::ReiniciarEstoque()
{
    if (!objPrompter().Pergunta(QStringLiteral("Confirma operação para reiniciar o estoque?"),
                                QStringLiteral("Reiniciar Estoque")))
        return;
    // Locks of leads with a call in progress stay.
    TDaoLockPlan(ConexaoPadrao()).LiberarPlanilhasDiscador(int(idGrupoUsuario), 0, false);
    CarregarEstoque();
}

TDaoSelecaoDistribuicaoQuery &TFEstoqueDiscador::Montagem()
{
    // Built on first use and kept until doCarregarDados or ExibirDisponiveis drops it.
    if (!FMontagem)
        FMontagem = std::make_unique<TDaoSelecaoDistribuicaoQuery>(ConexaoPadrao(), idGrupoUsuario);
    return *FMontagem;
}

QString TFEstoqueDiscador::SqlDisponiveis(TDistribCampoDisp Campo)
{
    // Agendados picks dispAgendados and otherwise dispVencidos; AGI counts only the individual
    // kind, the others count the three general kinds. For example, dcQtdeDispGeralAgendado gives
    // dispAgendados with Gerais.
    return Montagem().getQueryQtdeDisponiveis(0, isAgendados(Campo) ? TTipoDisponiveis::dispAgendados : TTipoDisponiveis::dispVencidos,
                                              true, isAGI(Campo) ? TSetRegTipoAgendas{T::taAgendaIndividual} : Gerais);
}

QString TFEstoqueDiscador::getSqlDisponiveisPronto(TDistribCampoDisp Campo)
{
    // ReplaceSQLSchema is applied only to the copy for the clipboard; ExibirDisponiveis queues the
    // SQL without it.
    return ConexaoPadrao()->ReplaceSQLSchema(SqlDisponiveis(Campo));
}

void TFEstoqueDiscador::ExibirDisponiveis()
{
    FMontagem.reset(); // the group's choices as they are now
    for (QLabel *l : std::as_const(lblDisponiveis))
        l->setText(QStringLiteral("..."));
    pnlDisponiveis->show();
    for (D campo : {D::dcQtdeDispGeralVencido, D::dcQtdeDispAGIVencido, D::dcQtdeDispGeralAgendado, D::dcQtdeDispAGIAgendado})
        Fila->addQuery(int(campo), SqlDisponiveis(campo));
}

void TFEstoqueDiscador::PararContagens()
{
    Fila->Cancelar();
    // Only labels still waiting are cleared, and counts that already arrived stay.
    for (QLabel *l : std::as_const(lblDisponiveis))
        if (l->text() == QLatin1String("..."))
            l->clear();
}

QString TFEstoqueDiscador::getTextoDisponivel(bool Agendados, TRegTipoAgenda Tipo) const
{
    QLabel *l = lblDisponiveis.value(Chave(Agendados, Tipo));
    // Returns an empty text when no label has that key.
    return l ? l->text() : QString();
}

void TFEstoqueDiscador::AoExecutar(int QueryID, TDaoGenerico *Resultado)
{
    const D campo = static_cast<D>(QueryID);
    QHash<int, qint64> porTipo;
    // Each result row gives a kind id and its count. A kind with no row is shown as 0; for
    // example, a general result with rows only for two kinds shows "0" for the third.
    for (Resultado->First(); !Resultado->isEOF(); Resultado->Next())
        porTipo.insert(int(Resultado->FieldByName(QStringLiteral("id_TipoAgenda")).asInteger()),
                       Resultado->FieldByName(QStringLiteral("QTDE")).asInteger());
    const QList<T> tipos = isAGI(campo) ? QList<T>{T::taAgendaIndividual} : TiposGerais;
    for (T tipo : tipos)
        if (QLabel *l = lblDisponiveis.value(Chave(isAgendados(campo), tipo)))
            l->setText(Qtde(porTipo.value(ToID(tipo).toInt(), 0)));
}

void TFEstoqueDiscador::AoFalhar(int QueryID, const QString &Erro)
{
    Q_UNUSED(Erro); // already in the log
    const D campo = static_cast<D>(QueryID);
    // Only the labels of the failed query are cleared, and the other counts stay.
    const QList<T> tipos = isAGI(campo) ? QList<T>{T::taAgendaIndividual} : TiposGerais;
    for (T tipo : tipos)
        if (QLabel *l = lblDisponiveis.value(Chave(isAgendados(campo), tipo)))
            l->clear();
    objPrompter().Erro(QStringLiteral("Erro ao atualizar os valores disponíveis. QueryID: ") + QString::number(QueryID),
                       QStringLiteral("Exibir Disponíveis"));
}
