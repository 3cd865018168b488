/*
 * A side panel lists a campaign's active searches as exclusive buttons, with one report view shown
 * at a time in the area on the right. CarregarPesquisas makes a button per search and opens the
 * first. AbrirPesquisa creates each view on first use and moves its data panel into the area,
 * after DesanexarExibida has handed the previous panel back to its own view. Views are kept per
 * item and deleted by LimparListaPesquisa, which also runs on destruction. Opening a lead and
 * going back are passed to the OnAbrirPlanilha and OnVoltarLivre callbacks.
 */
#include "frames/PesquisaOperacional.h"

#include "app/AcaoProtegida.h"
#include "data/reports/DaoRelatorio.h"
#include "forms/FExibicaoRelatorio.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString CapPesquisa = QStringLiteral("Pesquisa");

// The picture of a search's button, by its name.
QStyle::StandardPixmap FiguraPesquisa(const QString &Descricao)
{
    // Names are compared trimmed and upper-cased, so " regrava " gets the reload icon; any other
    // name gets the default one.
    const QString nome = Descricao.trimmed().toUpper();
    if (nome == QStringLiteral("AGENDA INDIVIDUAL"))
        return QStyle::SP_FileDialogDetailedView;
    if (nome == QStringLiteral("REGRAVA"))
        return QStyle::SP_BrowserReload;
    return QStyle::SP_FileDialogContentsView;
}

} // namespace

TFPesquisaOperacional::TFPesquisaOperacional(qint64 idCampanha, TDataModuleConexao *Conexao, QWidget *parent)
    : QWidget(parent), FIdCampanha(idCampanha), FConexao(Conexao), grpPesquisas(new QButtonGroup(this))
{
    grpPesquisas->setExclusive(true);

    auto *lateral = new QWidget(this);
    lateral->setFixedWidth(230);
    auto *layLateral = new QVBoxLayout(lateral);
    layLateral->setContentsMargins(0, 0, 0, 0);
    pnlBotoes = new QWidget(lateral);
    pnlBotoes->setObjectName(QStringLiteral("pnlBotoesPesquisa"));
    auto *layBotoes = new QVBoxLayout(pnlBotoes);
    layBotoes->setContentsMargins(0, 0, 0, 0);
    layBotoes->setSpacing(2);
    layLateral->addWidget(pnlBotoes);
    layLateral->addStretch(1);
    btnAbrirLead = new QPushButton(QStringLiteral("Abrir Lead"), lateral);
    btnAtualizar = new QPushButton(QStringLiteral("Atualizar"), lateral);
    btnVoltar = new QPushButton(QStringLiteral("Voltar"), lateral);
    for (QPushButton *b : {btnAbrirLead, btnAtualizar, btnVoltar}) {
        b->setMinimumHeight(33);
        layLateral->addWidget(b);
    }

    auto *direita = new QWidget(this);
    auto *layDireita = new QVBoxLayout(direita);
    layDireita->setContentsMargins(0, 0, 0, 0);
    pnlAreaPesquisa = new QWidget(direita);
    pnlAreaPesquisa->setObjectName(QStringLiteral("pnlAreaPesquisa"));
    auto *layArea = new QVBoxLayout(pnlAreaPesquisa);
    layArea->setContentsMargins(0, 0, 0, 0);
    lblQtde = new QLabel(direita);
    layDireita->addWidget(pnlAreaPesquisa, 1);
    layDireita->addWidget(lblQtde);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(lateral);
    layout->addWidget(direita, 1);

    connect(btnAbrirLead, &QPushButton::clicked, this, [this] { ExecutarProtegido(CapPesquisa, [this] { AbrirLead(); }); });
    connect(btnAtualizar, &QPushButton::clicked, this, [this] {
        ExecutarProtegido(CapPesquisa, [this] {
            if (FExibicaoRelatorio_Exibindo)
                FExibicaoRelatorio_Exibindo->doGerarRelatorio(false);
        });
    });
    connect(btnVoltar, &QPushButton::clicked, this, [this] { ExecutarProtegido(CapPesquisa, [this] { Voltar(); }); });
    // No view is on show yet, so the label starts with the text for zero records.
    AtualizarQtde();
}

TFPesquisaOperacional::~TFPesquisaOperacional() { LimparListaPesquisa(); }

void TFPesquisaOperacional::LimparListaPesquisa()
{
    // The data panel goes back to its view first, so it is deleted along with that view and
    // nothing in the area points to a deleted widget.
    DesanexarExibida();
    for (const TRecItemPesquisa &item : std::as_const(FItens)) {
        delete item.FExibicaoRelatorio;
        delete item.btnPesquisa;
    }
    FItens.clear();
    AtualizarQtde();
}

void TFPesquisaOperacional::CarregarPesquisas()
{
    LimparListaPesquisa();
    TDaoRelatorio pesquisas(FConexao);
    pesquisas.Selecionar(true, boNenhum, QString::number(FIdCampanha), TRegAtivo::atAtivo);
    for (pesquisas.First(); !pesquisas.isEOF(); pesquisas.Next()) {
        TRecItemPesquisa item;
        item.idRelatorio = pesquisas.id_Relatorio;
        item.btnPesquisa = new QPushButton(style()->standardIcon(FiguraPesquisa(pesquisas.rel_Desc)),
                                           pesquisas.rel_Desc, pnlBotoes);
        item.btnPesquisa->setFlat(true);
        item.btnPesquisa->setCheckable(true);
        item.btnPesquisa->setFixedHeight(33);
        item.btnPesquisa->setStyleSheet(QStringLiteral("text-align: left; padding-left: 6px;"));
        grpPesquisas->addButton(item.btnPesquisa);
        pnlBotoes->layout()->addWidget(item.btnPesquisa);
        item.btnPesquisa->show(); // the frame may be on screen already
        // The index is captured by value before the append. It stays valid because the list is
        // only ever rebuilt whole, and the buttons holding the connections are deleted with it.
        const int indice = int(FItens.size());
        connect(item.btnPesquisa, &QPushButton::clicked, this,
                [this, indice] { ExecutarProtegido(CapPesquisa, [this, indice] { AbrirPesquisa(indice); }); });
        FItens << item;
    }
    // With no active search, index 0 is out of range and nothing opens.
    AbrirPesquisa(0);
}

bool TFPesquisaOperacional::AbrirPesquisa(int Indice)
{
    if (Indice < 0 || Indice >= FItens.size())
        return false;
    TRecItemPesquisa &item = FItens[Indice];
    item.btnPesquisa->setChecked(true);
    // Clicking the search already on show only checks its button.
    if (item.FExibicaoRelatorio && item.FExibicaoRelatorio == FExibicaoRelatorio_Exibindo)
        return true;
    DesanexarExibida();
    if (!item.FExibicaoRelatorio) {
        auto *pesquisa = new TFExibicaoRelatorio(this, item.idRelatorio);
        // A view whose launch dialog is not accepted is deleted and not kept, so the next click
        // asks again. The previous view has already been detached, which leaves the area empty.
        if (pesquisa->AbrirLancamento(false) != QDialog::Accepted) {
            delete pesquisa;
            return false;
        }
        pesquisa->OnGridDblClick = [this] { ExecutarProtegido(CapPesquisa, [this] { AbrirLead(); }); };
        pesquisa->OnFimGeracaoRelatorio = [this] { AtualizarQtde(); };
        item.FExibicaoRelatorio = pesquisa;
    }
    FExibicaoRelatorio_Exibindo = item.FExibicaoRelatorio;
    QWidget *dados = FExibicaoRelatorio_Exibindo->getPanelDados();
    pnlAreaPesquisa->layout()->addWidget(dados);
    dados->show();
    FExibicaoRelatorio_Exibindo->DistribuirFramesFiltros();
    AtualizarQtde();
    return true;
}

// The view on show gets its data panel back (hidden): another one takes the area.
void TFPesquisaOperacional::DesanexarExibida()
{
    if (!FExibicaoRelatorio_Exibindo)
        return;
    QWidget *dados = FExibicaoRelatorio_Exibindo->getPanelDados();
    dados->hide();
    // Reparenting to the view keeps the panel owned by it, so deleting the view also deletes the
    // panel.
    dados->setParent(FExibicaoRelatorio_Exibindo);
    FExibicaoRelatorio_Exibindo = nullptr;
}

// Back from a lead: the search on show runs again when it had run before.
void TFPesquisaOperacional::AtualizarPesquisaAberta()
{
    if (FExibicaoRelatorio_Exibindo)
        FExibicaoRelatorio_Exibindo->doAtualizarDados();
}

void TFPesquisaOperacional::AbrirLead()
{
    if (!FExibicaoRelatorio_Exibindo)
        return;
    // A lead opens only for a positive spreadsheet id and when a callback is set; otherwise the
    // click does nothing.
    const qint64 idPlanilha = FExibicaoRelatorio_Exibindo->getIdPlanilha();
    if (idPlanilha > 0 && OnAbrirPlanilha)
        OnAbrirPlanilha(idPlanilha);
}

void TFPesquisaOperacional::Voltar()
{
    if (OnVoltarLivre)
        OnVoltarLivre();
}

QList<QPushButton *> TFPesquisaOperacional::getBotoes() const
{
    QList<QPushButton *> botoes;
    for (const TRecItemPesquisa &item : FItens)
        botoes << item.btnPesquisa;
    return botoes;
}

QString TFPesquisaOperacional::getTextoQtde() const { return lblQtde->text(); }

void TFPesquisaOperacional::AtualizarQtde()
{
    // With no view on show, the label gives the text for zero records.
    lblQtde->setText(TFExibicaoRelatorio::TextoQtde(FExibicaoRelatorio_Exibindo ? FExibicaoRelatorio_Exibindo->getQtdeRegistros() : 0));
}
