/*
 * Shows one dimension of the dialing filters as a collapsible panel: a title button whose icon
 * tells how much of it is chosen, over a grid of its items with their count columns. The panel
 * runs no counts itself; it emits ContagemPedida and gets AoContar or AoFalharContagem back,
 * keeping the fields in progress in Contando so MontarColunas shows their tentative columns. Edit
 * mode turns the choice column into a check column and blocks count requests. The owner decides
 * when the choices are saved or undone.
 */
#include "frames/SelecaoDistribuicaoItem.h"

#include "data/DataSetModel.h"
#include "forms/DBGridCustom.h"
#include "forms/GradeDAO.h"
#include "forms/GradeFuncoes.h"
#include "forms/MenuDebug.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using C = TDistribCampoQtde;
namespace CD = ContagensDistribuicao;

// Virtual column holding each item's pending choice, shown as the check column while editing.
const QString CampoEscolha = QStringLiteral("sel_SelecionadoVirtual");

QString TituloQtde(TDistribCampoQtde Campo)
{
    switch (Campo) {
    case C::dcQtdeDisponiveis:
        return QStringLiteral("Disponíveis");
    case C::dcQtdeTotais:
        return QStringLiteral("Total");
    case C::dcQtdeTrabalhados:
        return QStringLiteral("Trabalhados");
    case C::dcQtdeContatados:
        return QStringLiteral("Contatados");
    case C::dcQtdeFinalizados:
        return QStringLiteral("Finalizados");
    case C::dcQtdeRecusa:
        return QStringLiteral("Recusa");
    case C::dcQtdeSucesso:
        return QStringLiteral("Sucesso");
    }
    // Reached only for a value outside the enum, giving an empty title.
    return {};
}

QIcon IconeEstado(TEstadoSelecaoDistrib Estado)
{
    switch (Estado) {
    case TEstadoSelecaoDistrib::selTudoSelecionado:
        return IconeCor(QColor(0x20, 0xA0, 0x40));
    case TEstadoSelecaoDistrib::selNenhumSelecionado:
        return IconeCor(QColor(0xC0, 0x30, 0x30));
    case TEstadoSelecaoDistrib::selMetadeSelecionado:
        return IconeCor(QColor(0xE0, 0xA0, 0x20));
    }
    return {};
}

// Indexed by field position, so its order must match CD::CampoDeIndice; the Debug menu reads one
// entry per field.
const char *const NomesDebug[] = {"getSQLDisponiveis", "getSQLTotal",      "getSQLTrabalhados", "getSQLContatados",
                                  "getSQLFinalizados", "getSQLRecusa",     "getSQLSucesso"};

} // namespace

TFSelecaoDistribuicaoItem::TFSelecaoDistribuicaoItem(QWidget *owner, const TRecDistribuicao &pDistribuicao,
                                                     qint64 pIdGrupoUsuario)
    : QFrame(owner), Distribuicao(pDistribuicao), idGrupoUsuario(pIdGrupoUsuario)
{
    setFrameShape(QFrame::StyledPanel);
    // The object name carries the dimension id, e.g. painelDistribuicao12.
    setObjectName(QStringLiteral("painelDistribuicao%1").arg(Distribuicao.idDistribuicao));

    btnTitulo = new QToolButton(this);
    btnTitulo->setText(Distribuicao.dis_Desc);
    btnTitulo->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnTitulo->setAutoRaise(true);
    btnTitulo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont fonte = btnTitulo->font();
    fonte.setBold(true);
    btnTitulo->setFont(fonte);
    // The background is filled so the white palette set in edit mode shows.
    btnTitulo->setAutoFillBackground(true);

    btnDisponiveis = new QPushButton(QStringLiteral("Disponíveis"), this);
    btnOpcoes = new QToolButton(this);
    btnOpcoes->setText(QStringLiteral("Opções"));
    btnOpcoes->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(btnOpcoes);
    menu->addAction(QStringLiteral("Atualizar Disponíveis"), this, [this] { PedirDisponiveis(); });
    menu->addAction(QStringLiteral("Atualizar Totais Gerais"), this, [this] { PedirTotaisGerais(); });
    menu->addSeparator();
    actHabilitarTodos = menu->addAction(QStringLiteral("Habilitar Todos"), this, [this] { doHabilitarTodos(true); });
    actDesabilitarTodos = menu->addAction(QStringLiteral("Desabilitar Todos"), this, [this] { doHabilitarTodos(false); });
    btnOpcoes->setMenu(menu);

    mnuDebug = new QMenu(QStringLiteral("Debug"), this);
    for (int i = 0; i < CD::QtdeCampos; ++i)
        mnuDebug->addAction(QString::fromLatin1(NomesDebug[i]), this,
                            [this, i] { emit CopiarSqlPedido(this, CD::CampoDeIndice(i)); });
    TGatilhoMenuDebug::Instalar(btnTitulo, mnuDebug);
    TGatilhoMenuDebug::Instalar(btnOpcoes, mnuDebug);

    grdItens = new TDBGridCustom(this);
    grdItens->verticalHeader()->hide();
    new TGradeDAO(grdItens, &Itens, {}, false, false);
    grdItens->viewport()->setMouseTracking(true);
    // Mouse tracking makes the viewport send moves with no button pressed, which eventFilter uses
    // for the hand cursor.
    grdItens->viewport()->installEventFilter(this);

    auto *barra = new QHBoxLayout;
    barra->setContentsMargins(0, 0, 0, 0);
    barra->addWidget(btnTitulo, 1);
    barra->addWidget(btnDisponiveis);
    barra->addWidget(btnOpcoes);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addLayout(barra);
    layout->addWidget(grdItens, 1);

    connect(btnTitulo, &QToolButton::clicked, this, [this] { setExpandido(!FExpandido); });
    connect(btnDisponiveis, &QPushButton::clicked, this, [this] { PedirDisponiveis(); });
    // Any change in the model, including a click in the choice column, refreshes the title icon.
    connect(Itens.getModel(), &QAbstractItemModel::dataChanged, this, [this] { AtualizarEstado(); });
    MontarColunas();
    setAlterando(false);
    // Every panel starts collapsed; the owner then expands the lots.
    setExpandido(false);
}

void TFSelecaoDistribuicaoItem::doCarregarDados()
{
    // Counts already shown are saved before the reload and put back after it, so reloading the
    // items keeps them.
    const auto qtdes = CD::GuardarQtdes(Itens);
    Itens.Selecionar(Distribuicao.dis_SQL, Distribuicao.dis_TabelaAlias, idGrupoUsuario, Distribuicao.idDistribuicao,
                     Distribuicao.dis_Field_CondicaoFixa, Distribuicao.dis_Field_Desc, Distribuicao.dis_Field_ChaveID);
    TDataSet *dados = Itens.getDataSet();
    for (const QString &c : TDaoSelecaoDistribuicaoItem::ColunasQtde) {
        const int i = dados->IndiceCampo(c);
        // Only count columns present in the data get a format: revenue with two decimals, the rest
        // as whole numbers.
        if (i >= 0)
            dados->getColuna(i).FormatoExibicao =
                c == CD::ColunaReceita ? QStringLiteral("#,##0.00") : QStringLiteral("#,##0");
    }
    CD::RestaurarQtdes(Itens, qtdes);
    Itens.First();
    AtualizarEstado();
    AtualizarAltura();
}

void TFSelecaoDistribuicaoItem::doSalvarAlteracoes() { Itens.AplicarAlteracoesSelecionadoVirtual(); }

void TFSelecaoDistribuicaoItem::doCancelarAlteracoes()
{
    Itens.DesfazerAlteracoesSelecionadoVirtual();
    AtualizarEstado();
}

void TFSelecaoDistribuicaoItem::doHabilitarTodos(bool Selecionado)
{
    if (!FAlterando)
        return;
    CD::SelecionarTodos(Itens, Selecionado);
    AtualizarEstado();
}

void TFSelecaoDistribuicaoItem::setExpandido(bool Valor)
{
    FExpandido = Valor;
    grdItens->setVisible(Valor);
    AtualizarAltura();
}

void TFSelecaoDistribuicaoItem::setAlterando(bool Valor)
{
    FAlterando = Valor;
    QPalette paleta = btnTitulo->palette();
    // Edit mode paints the title white; otherwise it takes the frame's own colors.
    paleta.setColor(QPalette::Button, Valor ? QColor(Qt::white) : palette().color(QPalette::Button));
    paleta.setColor(QPalette::Window, Valor ? QColor(Qt::white) : palette().color(QPalette::Window));
    btnTitulo->setPalette(paleta);
    btnDisponiveis->setEnabled(!Valor);
    actHabilitarTodos->setEnabled(Valor);
    actDesabilitarTodos->setEnabled(Valor);
    // The choice column acts as a check column, S checked and N not, only while editing.
    Itens.getModel()->setColunaMarcacao(CampoEscolha, QStringLiteral("S"), QStringLiteral("N"), Valor);
}

void TFSelecaoDistribuicaoItem::setContando(TDistribCampoQtde Campo, bool Valor)
{
    if (Valor)
        Contando.insert(int(Campo));
    else
        Contando.remove(int(Campo));
    MontarColunas();
}

void TFSelecaoDistribuicaoItem::AoContar(TDistribCampoQtde Campo, TDaoGenerico &Resultado)
{
    CD::AplicarResultado(Itens, Campo, Resultado);
    setContando(Campo, false);
}

void TFSelecaoDistribuicaoItem::AoFalharContagem(TDistribCampoQtde Campo) { setContando(Campo, false); }

void TFSelecaoDistribuicaoItem::PararContagens()
{
    // Only the marks are cleared here; the owner cancels the queued queries.
    Contando.clear();
    MontarColunas();
}

void TFSelecaoDistribuicaoItem::PedirDisponiveis()
{
    // Ignored while editing.
    if (!FAlterando)
        emit ContagemPedida(this, C::dcQtdeDisponiveis);
}

void TFSelecaoDistribuicaoItem::PedirTotaisGerais()
{
    if (FAlterando)
        return;
    // Each field from dcQtdeTotais to the last is asked for as its own query; the available count
    // before it is left out.
    for (int i = int(C::dcQtdeTotais); i < CD::QtdeCampos; ++i)
        emit ContagemPedida(this, CD::CampoDeIndice(i));
}

void TFSelecaoDistribuicaoItem::MontarColunas()
{
    // The choice and description columns come first with no header text, then one column per count
    // field, then revenue.
    QList<TDataSetModel::TColunaExibida> colunas{{CampoEscolha, QString()}, {Distribuicao.dis_Field_Desc, QString()}};
    for (int i = 0; i < CD::QtdeCampos; ++i) {
        const TDistribCampoQtde c = CD::CampoDeIndice(i);
        // While a field is counting, its tentative column is shown in its place.
        colunas.append({isContando(c) ? CD::ColunaTentativa(c) : CD::Coluna(c), TituloQtde(c)});
    }
    // Revenue follows the success count: while dcQtdeSucesso is counting, its _TRY column is
    // shown.
    colunas.append({isContando(C::dcQtdeSucesso) ? CD::ColunaReceita + QStringLiteral("_TRY") : CD::ColunaReceita,
                    QStringLiteral("Receita")});
    Itens.getModel()->setColunasExibidas(colunas);
    // Every column fits its contents except the description, which takes the spare width.
    grdItens->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    const int descricao = getColunaGrid(grdItens, Distribuicao.dis_Field_Desc);
    if (descricao >= 0)
        grdItens->horizontalHeader()->setSectionResizeMode(descricao, QHeaderView::Stretch);
}

void TFSelecaoDistribuicaoItem::AtualizarEstado()
{
    FEstadoSelecao = CD::EstadoSelecao(Itens);
    btnTitulo->setIcon(IconeEstado(FEstadoSelecao));
}

void TFSelecaoDistribuicaoItem::AtualizarAltura()
{
    const int titulo = btnTitulo->sizeHint().height() + 8;
    // The title height plus 8 is passed with the expanded state and the row count to get the
    // panel's fixed height.
    setFixedHeight(CD::AlturaPainel(FExpandido, Itens.RecordCount(), titulo));
}

bool TFSelecaoDistribuicaoItem::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only mouse moves over the grid in edit mode change the cursor; every event still goes on to
    // the base filter.
    if (objeto == grdItens->viewport() && evento->type() == QEvent::MouseMove && FAlterando)
        ExibeHandPointDBGrid(grdItens, CampoEscolha, static_cast<QMouseEvent *>(evento)->position().toPoint());
    return QFrame::eventFilter(objeto, evento);
}
