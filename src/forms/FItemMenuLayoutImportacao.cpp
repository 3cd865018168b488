/*
 * Builds the import layout configuration screen as two list panels stacked vertically: the upper
 * one lists the active layouts and the lower one lists the columns of the layout on which the
 * layouts DAO is positioned. Moving to another layout row fires the DAO's record-selected
 * callback, and any change reported by the layout panel does the same work: both reload the column
 * panel and retitle it with the layout's description. Entering and leaving the menu item are
 * forwarded to both panels, and entering finishes by reloading the columns so the lower list
 * matches the current layout.
 */
#include "forms/FItemMenuLayoutImportacao.h"

#include "forms/FLancamentoLayout.h"
#include "forms/FLancamentoLayoutColuna.h"
#include "forms/ListaCadastro.h"

#include <QVBoxLayout>

// A function-local static, so every call returns the same object and the address the painter hands
// out stays valid for the life of the program.
const TAmostraCor &TFItemMenuLayoutImportacao::AmostraIgnorarColuna()
{
    static const TAmostraCor amostra{QStringLiteral("Ignorar Coluna"), QColor(0xFF, 0xF5, 0xCC), Qt::black};
    return amostra;
}

TFItemMenuLayoutImportacao::TFItemMenuLayoutImportacao(QWidget *owner)
    : TFItemMenu(owner, QStringLiteral("Configuração do Layout de Importação"))
{
    TDefinicaoListaCadastro layouts;
    layouts.Titulo = QStringLiteral("Layouts de Importação");
    layouts.Dao = &Layouts;
    layouts.Colunas = {{QStringLiteral("id_Layout"), QStringLiteral("Código")},
                       {QStringLiteral("lay_Desc"), QStringLiteral("Descrição")},
                       {QStringLiteral("lay_Header"), QStringLiteral("Possui Header")},
                       {QStringLiteral("skl_Desc"), QStringLiteral("Skill Padrão")},
                       {QStringLiteral("lay_DiasVigencia_NovoLote"), QStringLiteral("Dias Vigência")}};
    layouts.CamposCheckBox = {QStringLiteral("lay_Header")};
    layouts.CampoChave = QStringLiteral("id_Layout");
    // Only layouts marked active are selected, so a layout saved as inactive drops out of the list
    // on the next reload.
    layouts.Selecionar = [this] { Layouts.Selecionar(0, TRegAtivo::atAtivo); };
    layouts.TextoNovo = QStringLiteral("Novo Layout");
    layouts.TextoAlterar = QStringLiteral("Alterar Layout");
    layouts.TextoExcluir = QStringLiteral("Remover Layout");
    layouts.Editar = [this](qint64 idLayout) {
        TFLancamentoLayout dialogo(this);
        // Answers the id of the saved layout when the dialog is accepted, and 0 when it is
        // cancelled.
        return dialogo.AbrirLancamento(idLayout) == QDialog::Accepted ? dialogo.getIdLayout() : 0;
    };
    layouts.PerguntaExcluir = QStringLiteral("Confirma a exclusão do layout?");
    layouts.TituloExcluir = QStringLiteral("Excluir Layout");
    pnlLayout = new TFListaCadastro(std::move(layouts), pnlCorpo);
    pnlLayout->setObjectName(QStringLiteral("pnlLayout"));

    TDefinicaoListaCadastro colunas;
    colunas.Titulo = QStringLiteral("Campos do Layout");
    colunas.Dao = &Colunas;
    colunas.Colunas = {{QStringLiteral("col_Numero"), QStringLiteral("Coluna")},
                       {QStringLiteral("nm_DescCampo"), QStringLiteral("Descrição")},
                       {QStringLiteral("imp_Desc"), QStringLiteral("Campo Importação")},
                       {QStringLiteral("tpc_Desc"), QStringLiteral("Tipo Campo")},
                       {QStringLiteral("col_Formato"), QStringLiteral("Formato")},
                       {QStringLiteral("col_IgnorarColuna"), QStringLiteral("Ignorar Coluna")},
                       {QStringLiteral("col_ValorFixo"), QStringLiteral("Valor Fixo")}};
    colunas.CamposCheckBox = {QStringLiteral("col_IgnorarColuna")};
    colunas.CampoChave = QStringLiteral("id_LayoutColuna");
    // When the layouts DAO has no rows, its id_Layout is not read and 0 is passed as the layout
    // key instead.
    colunas.Selecionar = [this] { Colunas.Selecionar(0, Layouts.RecordCount() > 0 ? Layouts.id_Layout : 0); };
    colunas.TextoNovo = QStringLiteral("Nova Coluna");
    colunas.TextoAlterar = QStringLiteral("Alterar Coluna");
    colunas.TextoExcluir = QStringLiteral("Remover Coluna");
    colunas.Editar = [this](qint64 idLayoutColuna) -> qint64 {
        // A column belongs to a layout, so with no layout row the dialog is not opened and 0 is
        // answered.
        if (Layouts.RecordCount() == 0)
            return 0;
        TFLancamentoLayoutColuna dialogo(this);
        // The current layout's id goes along with the column id, so the dialog knows which layout
        // the column belongs to.
        return dialogo.AbrirLancamento(idLayoutColuna, Layouts.id_Layout) == QDialog::Accepted
                   ? dialogo.getIdLayoutColuna()
                   : 0;
    };
    colunas.PerguntaExcluir = QStringLiteral("Confirma a exclusão da coluna do layout?");
    colunas.TituloExcluir = QStringLiteral("Excluir Coluna do Layout");
    colunas.Legendas = {AmostraIgnorarColuna()};
    colunas.Pintor = [](const TDataSet &ds, int linha, const QString &) -> const TAmostraCor * {
        // The index is checked against -1, so a dataset without this field paints nothing. A row
        // holding "S" gets the legend sample; "N", an empty value or any other value gets nullptr
        // and is not painted.
        const int ignorar = ds.IndiceCampo(QStringLiteral("col_IgnorarColuna"));
        return ignorar >= 0 && ds.getValor(linha, ignorar).toString() == QLatin1String("S") ? &AmostraIgnorarColuna()
                                                                                              : nullptr;
    };
    pnlColuna = new TFListaCadastro(std::move(colunas), pnlCorpo);
    pnlColuna->setObjectName(QStringLiteral("pnlColuna"));

    // Moving the cursor in the layouts DAO reloads the columns for the layout it now stands on.
    Layouts.setOnRegistroSelecionado([this](TDAO *) { CarregarColunas(); });
    // The last layout removed leaves no row to move to: its columns go too.
    pnlLayout->OnAlterado = [this] { CarregarColunas(); };

    auto *layout = new QVBoxLayout(pnlCorpo);
    layout->addWidget(pnlLayout, 1);
    layout->addWidget(pnlColuna, 2);
}

void TFItemMenuLayoutImportacao::CarregarColunas()
{
    // For a layout described as "Clientes" the title becomes "Campos do Layout (Clientes)"; with
    // no layouts the bare title is shown.
    pnlColuna->setTitle(Layouts.RecordCount() > 0
                            ? QStringLiteral("Campos do Layout (") + Layouts.lay_Desc + QLatin1Char(')')
                            : QStringLiteral("Campos do Layout"));
    // Reloads the column list through Proteger, giving Carregar the key currently selected in that
    // panel.
    Proteger([this] { pnlColuna->Carregar(pnlColuna->getChaveAtual()); });
}

void TFItemMenuLayoutImportacao::EntrarItemMenu(bool PrimeiroAcesso)
{
    // The base class enters first, then the panels. CarregarColunas runs last, so the title and
    // the rows follow the layout that is current once the layout panel has entered.
    TFItemMenu::EntrarItemMenu(PrimeiroAcesso);
    pnlLayout->Entrar(PrimeiroAcesso);
    pnlColuna->Entrar(PrimeiroAcesso);
    CarregarColunas();
}

void TFItemMenuLayoutImportacao::SaiuItemMenu()
{
    // The panels are left before the base class leaves, which is the reverse of the order used on
    // entry.
    pnlLayout->Sair();
    pnlColuna->Sair();
    TFItemMenu::SaiuItemMenu();
}
