/*
 * Manages two report lists on one screen, the standard reports and those of the logged-in
 * campaign, each with its own DAO, grid, buttons and collapsible category panel. Operacao chooses
 * which family both lists hold. Every action works on the DAO of the panel it was started from and
 * then calls Carregar, which re-selects both DAOs and tries to return each grid to a report. Two
 * focus filters let only the focused grid show a selected row.
 */
#include "forms/FItemMenuConfigCadastroRelatorios.h"

#include "app/Login.h"
#include "data/reports/DaoRelatorio.h"
#include "forms/DBGridCustom.h"
#include "forms/FExibicaoRelatorio.h"
#include "forms/FLancamentoCadastroRelatorio.h"
#include "forms/GradeFuncoes.h"
#include "foundation/Prompter.h"
#include "frames/PainelCategoria.h"

#include <QEvent>
#include <QLabel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
const TAmostraCor &Inativo()
{
    // Built on first use and then shared by the grids' painter and the legend.
    static const TAmostraCor amostra = AmostraInativo(QStringLiteral("Relatório Inativo"));
    return amostra;
}

// The grid that gets the focus shows its selection again; the other one
// hides it (its current row, and so its report, stays).
class TSelecaoComFoco : public QObject
{
public:
    // Parented to the grid, so it is destroyed with it.
    TSelecaoComFoco(QTableView *grade, QTableView *outra) : QObject(grade), Grade(grade), Outra(outra)
    {
        grade->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::FocusIn) {
            Outra->clearSelection();
            const QModelIndex atual = Grade->currentIndex();
            if (atual.isValid())
                Grade->selectRow(atual.row());
        }
        // Returning false lets the grid still handle the focus event itself.
        return false;
    }

private:
    QTableView *Grade;
    QTableView *Outra;
};
} // namespace

TFItemMenuConfigCadastroRelatorios::TFItemMenuConfigCadastroRelatorios(QWidget *owner, bool Operacao)
    : TFItemMenu(owner, Operacao ? QStringLiteral("Cadastro de Pesquisa - Operacional")
                                 : QStringLiteral("Cadastro de Relatórios - Administrativos")),
      Operacao(Operacao), DaoPadrao(std::make_unique<TDaoRelatorio>()), DaoCampanha(std::make_unique<TDaoRelatorio>())
{
    auto *layout = new QVBoxLayout(pnlCorpo);
    // Run once for each panel; campanha picks the DAO and which member fields receive the new grid
    // and panel.
    auto painel = [&](bool campanha) {
        auto *caixa = new QWidget(pnlCorpo);
        auto *grade = new TDBGridCustom(caixa);
        TDaoRelatorio *dao = campanha ? DaoCampanha.get() : DaoPadrao.get();
        MontarGradeCadastro(grade, dao,
                            {{QStringLiteral("rel_Ordem"), QStringLiteral("Ordem")},
                             {QStringLiteral("id_Relatorio"), QStringLiteral("Cód. Relatório")},
                             {QStringLiteral("rel_Desc"), QStringLiteral("Descrição")},
                             {QStringLiteral("at_Desc"), QStringLiteral("Status")}});
        PintarLinhasDBGrid(grade, [](const TDataSet &dados, int linha, const QString &) -> const TAmostraCor * {
            // Rows whose id_Ativo is 2 are painted with the inactive sample, and all others keep
            // the default look.
            return dados.getValor(linha, dados.IndiceCampo(QStringLiteral("id_Ativo"))).toInt() == 2 ? &Inativo() : nullptr;
        });
        grade->AjustarHeightEx(caixa, 87);
        auto *botoes = new QHBoxLayout;
        auto botao = [&](const QString &texto, std::function<void()> acao) {
            auto *b = new QPushButton(texto, caixa);
            botoes->addWidget(b);
            // Each button runs its action through Proteger, with the panel's campanha flag bound
            // into it.
            connect(b, &QPushButton::clicked, this, [this, acao] { Proteger(acao); });
        };
        botao(QStringLiteral("Novo Relatório"), [this, campanha] { Novo(campanha); });
        botao(QStringLiteral("Alterar Relatório"), [this, campanha] { Alterar(campanha); });
        botao(QStringLiteral("Excluir Relatório"), [this, campanha] { Excluir(campanha); });
        botao(QStringLiteral("↑"), [this, campanha] { Mover(campanha, true); });
        botao(QStringLiteral("↓"), [this, campanha] { Mover(campanha, false); });
        botao(QStringLiteral("Abrir Relatório"), [this, campanha] { AbrirRelatorio(campanha); });
        botoes->addStretch();
        // Double-clicking a row changes that panel's current report.
        connect(grade, &QTableView::doubleClicked, this, [this, campanha] { Proteger([&] { Alterar(campanha); }); });
        auto *l = new QVBoxLayout(caixa);
        l->addWidget(grade);
        l->addLayout(botoes);
        auto *categoria = new TFPainelCategoria(campanha ? QStringLiteral("Relatórios Específicos da Campanha")
                                                      : QStringLiteral("Relatórios Padrão"),
                                             caixa, pnlCorpo);
        layout->addWidget(categoria);
        (campanha ? grdCampanha : grdPadrao) = grade;
        (campanha ? pnlCampanha : pnlPadrao) = categoria;
    };
    painel(false);
    painel(true);
    // Installed only after both grids exist, since each filter needs the other grid.
    new TSelecaoComFoco(grdPadrao, grdCampanha);
    new TSelecaoComFoco(grdCampanha, grdPadrao);
    layout->addWidget(Inativo().CriarLegenda(pnlCorpo), 0, Qt::AlignLeft);
    layout->addStretch();
}

TFItemMenuConfigCadastroRelatorios::~TFItemMenuConfigCadastroRelatorios() = default;

void TFItemMenuConfigCadastroRelatorios::EntrarItemMenu(bool PrimeiroAcesso)
{
    TFItemMenu::EntrarItemMenu(PrimeiroAcesso);
    Proteger([this] { Carregar(); });
}

void TFItemMenuConfigCadastroRelatorios::SaiuItemMenu()
{
    // The base is left first, then both DAOs are closed, so on the next entry Carregar finds them
    // closed and locates nothing.
    TFItemMenu::SaiuItemMenu();
    DaoPadrao->Close();
    DaoCampanha->Close();
}

void TFItemMenuConfigCadastroRelatorios::Carregar(qint64 idManter)
{
    // The ids are taken before the re-select replaces the rows. Example: idManter 0 with the
    // standard list on report 12 gives padrao 12; after Carregar(30) both lists try to locate
    // report 30.
    const qint64 padrao = idManter ? idManter : (DaoPadrao->isAberto() ? DaoPadrao->id_Relatorio : 0);
    const qint64 campanha = idManter ? idManter : (DaoCampanha->isAberto() ? DaoCampanha->id_Relatorio : 0);
    DaoPadrao->Selecionar(Operacao, boFalse, QString(), TRegAtivo::atNenhum);
    // The campaign list is limited to the logged-in campaign's id.
    DaoCampanha->Selecionar(Operacao, boTrue, QString::number(getIdCampanhaLogada()), TRegAtivo::atNenhum);
    if (padrao)
        DaoPadrao->Locate(QStringLiteral("id_Relatorio"), padrao);
    if (campanha)
        DaoCampanha->Locate(QStringLiteral("id_Relatorio"), campanha);
    // The campaign's panel is closed while the campaign has no report of its own.
    pnlCampanha->setAberto(DaoCampanha->RecordCount() > 0);
}

void TFItemMenuConfigCadastroRelatorios::Novo(bool Campanha)
{
    TFLancamentoCadastroRelatorio dialogo(this);
    // On acceptance, the new report becomes the one Carregar looks for.
    if (dialogo.AbrirLancamento_Novo(Operacao, Campanha, QString::number(getIdCampanhaLogada())) == QDialog::Accepted)
        Carregar(dialogo.getDao().id_Relatorio);
}

void TFItemMenuConfigCadastroRelatorios::Alterar(bool Campanha)
{
    TDaoRelatorio &dao = getDao(Campanha);
    // A closed or empty list has no current report, so nothing happens; Excluir, Mover and
    // AbrirRelatorio use the same guard.
    if (!dao.isAberto() || dao.RecordCount() == 0)
        return;
    TFLancamentoCadastroRelatorio dialogo(this);
    if (dialogo.AbrirLancamento_Alterar(dao.id_Relatorio) == QDialog::Accepted)
        Carregar(dao.id_Relatorio);
}

void TFItemMenuConfigCadastroRelatorios::Excluir(bool Campanha)
{
    TDaoRelatorio &dao = getDao(Campanha);
    if (!dao.isAberto() || dao.RecordCount() == 0)
        return;
    if (!objPrompter().Pergunta(QStringLiteral("Confirma a exclusão do relatório \"%1\"?").arg(dao.rel_Desc),
                                QStringLiteral("Excluir Relatório")))
        return;
    dao.Excluir();
    // Reloads with no id to keep, so each list looks for its own current record.
    Carregar();
}

void TFItemMenuConfigCadastroRelatorios::Mover(bool Campanha, bool Acima)
{
    TDaoRelatorio &dao = getDao(Campanha);
    if (!dao.isAberto() || dao.RecordCount() == 0)
        return;
    // The id is read before setOrdem and Carregar, so the moved report stays selected after the
    // reload.
    const qint64 id = dao.id_Relatorio;
    dao.setOrdem(id, Operacao, Campanha, Acima ? ordAcima : ordAbaixo);
    Carregar(id);
}

void TFItemMenuConfigCadastroRelatorios::AbrirRelatorio(bool Campanha)
{
    TDaoRelatorio &dao = getDao(Campanha);
    if (!dao.isAberto() || dao.RecordCount() == 0)
        return;
    TFExibicaoRelatorio janela(this, dao.id_Relatorio);
    janela.AbrirLancamento(true);
}
