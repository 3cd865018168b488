/*
 * Hosts the dialing-filter panels of one user group and drives their edit cycle and background
 * counts. doCarregarDados reads the active dimensions in a transaction, reuses the panels whose id
 * and SQL are unchanged, deletes the rest and lays them out in list order. A count a panel asks
 * for is built from a query builder made on first use and queued on Fila under an id that packs
 * the panel's position and the field. AoExecutar and AoFalhar unpack that id to route the outcome
 * back. Alterar, Gravar and Cancelar switch the edit flag that every panel and action follows.
 */
#include "frames/SelecaoDistribuicao.h"

#include "app/AcaoProtegida.h"
#include "app/DaoThread.h"
#include "data/DaoApoio.h"
#include "data/PoolDatabase.h"
#include "data/dialer/DaoDistribuicao.h"
#include "data/dialer/DaoSelecaoDistribuicaoQuery.h"
#include "foundation/Prompter.h"
#include "forms/MenuDebug.h"
#include "frames/SelecaoDistribuicaoItem.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

namespace CD = ContagensDistribuicao;
const QString Titulo = QStringLiteral("Filtros de Discagem");

// Yields null when the pool object is not set.
TDataModuleConexao *ConexaoPadrao() { return objPoolDatabase ? objPoolDatabase->getConexaoDefault() : nullptr; }

} // namespace

TFSelecaoDistribuicao::TFSelecaoDistribuicao(QWidget *owner, qint64 pIdGrupoUsuario)
    : QWidget(owner), idGrupoUsuario(pIdGrupoUsuario), Fila(new TDaoThread(this))
{
    btnAlterar = new QPushButton(QStringLiteral("Alterar"), this);
    btnGravar = new QPushButton(QStringLiteral("Gravar"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    auto *btnRetrair = new QPushButton(QStringLiteral("Retrair Todos"), this);
    btnOpcoes = new QToolButton(this);
    btnOpcoes->setText(QStringLiteral("Opções"));
    btnOpcoes->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(btnOpcoes);
    actHabilitarTodos = menu->addAction(QStringLiteral("Habilitar Todos Filtros"), this,
                                        [this] { HabilitarTodosFiltros(true); });
    actDesabilitarTodos = menu->addAction(QStringLiteral("Desabilitar Todos Filtros"), this,
                                          [this] { HabilitarTodosFiltros(false); });
    btnOpcoes->setMenu(menu);

    mnuDebug = new QMenu(QStringLiteral("Debug"), this);
    mnuDebug->addAction(QStringLiteral("getSQLSelecaoDistribuicao"), this,
                        [this] { Copiar([this] { return getSqlSelecaoDistribuicaoPronto(); }); });
    // One Debug action per schedule kind; action i asks for kind i+1, so "Novos" is 1 and "AGI" is
    // 4.
    const char *const tipos[] = {"Novos", "NVD", "AGG", "AGI"};
    for (int i = 0; i < 4; ++i)
        mnuDebug->addAction(QStringLiteral("getSQLDisponiveis - %1").arg(QLatin1String(tipos[i])), this,
                            [this, i] { Copiar([this, i] { return getSqlDisponiveisPronto(i + 1); }); });
    TGatilhoMenuDebug::Instalar(btnOpcoes, mnuDebug);

    auto *barra = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(btnAlterar), static_cast<QWidget *>(btnGravar),
                       static_cast<QWidget *>(btnCancelar), static_cast<QWidget *>(btnRetrair)})
        barra->addWidget(w);
    barra->addStretch();
    barra->addWidget(btnOpcoes);

    // Created without a parent; the scroll area takes ownership of it in setWidget.
    pnlPaineis = new QWidget;
    layoutPaineis = new QVBoxLayout(pnlPaineis);
    layoutPaineis->setContentsMargins(0, 0, 0, 0);
    // This stretch stays last; panels are inserted before it by index so they pack at the top.
    layoutPaineis->addStretch();
    auto *rolagem = new QScrollArea(this);
    rolagem->setWidgetResizable(true);
    rolagem->setWidget(pnlPaineis);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(rolagem, 1);

    connect(btnAlterar, &QPushButton::clicked, this, [this] { ExecutarProtegido(Titulo, [this] { Alterar(); }); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { ExecutarProtegido(Titulo, [this] { Gravar(); }); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { ExecutarProtegido(Titulo, [this] { Cancelar(); }); });
    connect(btnRetrair, &QPushButton::clicked, this, [this] { RetrairTodos(); });
    connect(Fila, &TDaoThread::OnQueryExecutada, this, &TFSelecaoDistribuicao::AoExecutar);
    connect(Fila, &TDaoThread::OnQueryErro, this, &TFSelecaoDistribuicao::AoFalhar);
    // The panel list is still empty here, so only the buttons and actions change.
    setAlterando(false);
}

TFSelecaoDistribuicao::~TFSelecaoDistribuicao() = default;

void TFSelecaoDistribuicao::doCarregarDados()
{
    // Pending choices are undone before the reload, since reused panels read their items again.
    if (FAlterando)
        Cancelar();
    // Queued ids encode panel positions that the reload may change, so pending counts are stopped
    // first; the builder is dropped and made again on next use.
    PararContagens();
    FMontagem.reset();
    TDataModuleConexao *conexao = ConexaoPadrao();
    DaoApoio::EmTransacao(conexao, QStringLiteral("TFSelecaoDistribuicao.doCarregarDados"), [&] {
        TDaoRDistribuicao distribuicoes(conexao);
        distribuicoes.Selecionar(TRegAtivo::atAtivo);
        const auto lista = distribuicoes.getDistribuicoes();
        // Panels of dimensions still used are kept (with their counts).
        QList<TFSelecaoDistribuicaoItem *> paineis;
        // For each active dimension the last panel with the same id and SQL is reused, keeping its
        // counts; a changed SQL gets a new panel.
        for (const TRecDistribuicao &d : lista) {
            TFSelecaoDistribuicaoItem *painel = nullptr;
            for (auto *p : ListaDistribItens)
                if (p->getDistribuicao().idDistribuicao == d.idDistribuicao
                    && p->getDistribuicao().dis_SQL == d.dis_SQL)
                    painel = p;
            if (!painel) {
                painel = new TFSelecaoDistribuicaoItem(pnlPaineis, d, idGrupoUsuario);
                // New lot dimensions start expanded, the others collapsed.
                painel->setExpandido(d.dis_Lote);
                connect(painel, &TFSelecaoDistribuicaoItem::ContagemPedida, this, &TFSelecaoDistribuicao::Contar);
                connect(painel, &TFSelecaoDistribuicaoItem::CopiarSqlPedido, this,
                        [this](TFSelecaoDistribuicaoItem *p, TDistribCampoQtde c) {
                            Copiar([this, p, c] { return getSqlPronto(p, c); });
                        });
            }
            paineis.append(painel);
        }
        // Panels left out of the new list are deleted; deleting a widget also takes it out of the
        // layout.
        for (auto *p : ListaDistribItens)
            if (!paineis.contains(p))
                delete p;
        ListaDistribItens = paineis;
        // insertWidget at i moves each reused panel into list order ahead of the stretch; each
        // panel then reloads its items inside the same transaction.
        for (int i = 0; i < ListaDistribItens.size(); ++i) {
            layoutPaineis->insertWidget(i, ListaDistribItens[i]);
            ListaDistribItens[i]->doCarregarDados();
        }
    });
}

void TFSelecaoDistribuicao::setAlterando(bool Valor)
{
    FAlterando = Valor;
    btnAlterar->setEnabled(!Valor);
    btnGravar->setEnabled(Valor);
    btnCancelar->setEnabled(Valor);
    actHabilitarTodos->setEnabled(Valor);
    actDesabilitarTodos->setEnabled(Valor);
    for (auto *p : ListaDistribItens)
        p->setAlterando(Valor);
}

void TFSelecaoDistribuicao::Alterar()
{
    if (FAlterando)
        return;
    // Counts stop before editing, since panels ignore count requests while editing.
    PararContagens();
    setAlterando(true);
}

void TFSelecaoDistribuicao::Gravar()
{
    if (!FAlterando)
        return;
    // Every panel writes its pending choices inside one EmTransacao call.
    DaoApoio::EmTransacao(ConexaoPadrao(), QStringLiteral("TFSelecaoDistribuicao.Gravar"), [this] {
        for (auto *p : ListaDistribItens)
            p->doSalvarAlteracoes();
    });
    FMontagem.reset(); // the counts follow the new choices
    setAlterando(false);
}

void TFSelecaoDistribuicao::Cancelar()
{
    // Also called by doCarregarDados before a reload, so it undoes each panel and leaves edit
    // mode.
    for (auto *p : ListaDistribItens)
        p->doCancelarAlteracoes();
    setAlterando(false);
}

void TFSelecaoDistribuicao::RetrairTodos()
{
    // Collapses every panel except the lots, which are expanded again.
    for (auto *p : ListaDistribItens)
        p->setExpandido(p->isLote());
}

void TFSelecaoDistribuicao::HabilitarTodosFiltros(bool Selecionado)
{
    if (!FAlterando)
        return;
    for (auto *p : ListaDistribItens)
        if (!p->isLote())
            p->doHabilitarTodos(Selecionado);
}

void TFSelecaoDistribuicao::PararContagens()
{
    // Cancels what Fila holds, then clears each panel's in-progress marks so its columns show the
    // stored counts again.
    Fila->Cancelar();
    for (auto *p : ListaDistribItens)
        p->PararContagens();
}

TDaoSelecaoDistribuicaoQuery &TFSelecaoDistribuicao::Montagem()
{
    // Kept until doCarregarDados or Gravar resets it, so every count between those uses one
    // builder.
    if (!FMontagem)
        FMontagem = std::make_unique<TDaoSelecaoDistribuicaoQuery>(ConexaoPadrao(), idGrupoUsuario);
    return *FMontagem;
}

void TFSelecaoDistribuicao::Contar(TFSelecaoDistribuicaoItem *Painel, TDistribCampoQtde Campo)
{
    ExecutarProtegido(Titulo, [&] {
        const int indice = int(ListaDistribItens.indexOf(Painel));
        // A panel no longer in the list is ignored.
        if (indice < 0)
            return;
        const QString sql = CD::Sql(Montagem(), Painel->getDistribuicao().idDistribuicao, Campo);
        Painel->setContando(Campo, true);
        // The query id packs position and field: with 7 fields, panel 2 asking for field 3 gets
        // 2*7+3 = 17, which AoExecutar splits back with / and %. setContando runs first so the
        // grid already shows the field as counting.
        Fila->addQuery(indice * CD::QtdeCampos + int(Campo), sql);
    });
}

void TFSelecaoDistribuicao::AoExecutar(int QueryID, TDaoGenerico *Resultado)
{
    // Division gives the panel position and the remainder the field; ids past the list end are
    // dropped.
    const int indice = QueryID / CD::QtdeCampos;
    if (indice < ListaDistribItens.size())
        ListaDistribItens[indice]->AoContar(CD::CampoDeIndice(QueryID % CD::QtdeCampos), *Resultado);
}

void TFSelecaoDistribuicao::AoFalhar(int QueryID, const QString &Erro)
{
    const int indice = QueryID / CD::QtdeCampos;
    if (indice >= ListaDistribItens.size())
        return;
    TFSelecaoDistribuicaoItem *painel = ListaDistribItens[indice];
    const TDistribCampoQtde campo = CD::CampoDeIndice(QueryID % CD::QtdeCampos);
    // The panel's counting mark is cleared before the message so its column returns to the stored
    // value.
    painel->AoFalharContagem(campo);
    Q_UNUSED(Erro); // already in the log
    objPrompter().Erro(QStringLiteral("Erro ao atualizar campo \"") + CD::Coluna(campo) + QStringLiteral("\" em ")
                           + painel->getDistribuicao().dis_Desc,
                       painel->getDistribuicao().dis_Desc);
}

QString TFSelecaoDistribuicao::getSqlPronto(TFSelecaoDistribuicaoItem *Painel, TDistribCampoQtde Campo)
{
    // The same statement Contar queues, with schema tags replaced for copying.
    return ConexaoPadrao()->ReplaceSQLSchema(CD::Sql(Montagem(), Painel->getDistribuicao().idDistribuicao, Campo));
}

QString TFSelecaoDistribuicao::getSqlDisponiveisPronto(int idTipoAgenda)
{
    // The schedule kind is taken from the id's string form.
    return ConexaoPadrao()->ReplaceSQLSchema(
        Montagem().getQueryDisponiveis(IDToRegTipoAgenda(QString::number(idTipoAgenda)), {}, 100));
}

QString TFSelecaoDistribuicao::getSqlSelecaoDistribuicaoPronto()
{
    return ConexaoPadrao()->ReplaceSQLSchema(Montagem().getSQLSelecaoDistribuicao());
}

void TFSelecaoDistribuicao::Copiar(const std::function<QString()> &texto)
{
    // texto is evaluated inside the protected call, so if building the statement throws, setText
    // is never reached and the clipboard keeps its text.
    ExecutarProtegido(Titulo, [&] { QApplication::clipboard()->setText(texto()); });
}
