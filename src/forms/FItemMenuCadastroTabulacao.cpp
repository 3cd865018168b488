/*
 * Shows two registry lists on one screen: categories above and the tabulations of the current
 * category below, in heights of 1 to 2. Selecting a category record calls CarregarTabulacoes,
 * which retitles the lower list and reloads it. The lower list's Selecionar and its new-tabulation
 * dialog both read the category DAO's current record, so the tabulations follow it. Entering the
 * screen opens both lists and loads the tabulations inside one transaction.
 */
#include "forms/FItemMenuCadastroTabulacao.h"

#include "forms/FLancamentoCadastroCategoria.h"
#include "forms/FLancamentoCadastroTabulacao.h"
#include "forms/ListaCadastro.h"

#include <QVBoxLayout>

namespace {
// %1 takes the current category's description; with an empty one the title reads "Tabulações (
// )".
const QString TituloTabulacoes = QStringLiteral("Tabulações ( %1 )");
} // namespace

TFItemMenuCadastroTabulacao::TFItemMenuCadastroTabulacao(QWidget *owner)
    : TFItemMenu(owner, QStringLiteral("Cadastro de Tabulação"))
{
    TDefinicaoListaCadastro categorias;
    categorias.Titulo = QStringLiteral("Categorias");
    categorias.Dao = &Categorias;
    categorias.Colunas = {{QStringLiteral("cat_Ordem"), QStringLiteral("Ordem")},
                          {QStringLiteral("cat_Desc"), QStringLiteral("Descrição")},
                          {QStringLiteral("tcat_Desc"), QStringLiteral("Tipo Categoria")},
                          {QStringLiteral("cat_Contatado"), QStringLiteral("Contatado")},
                          {QStringLiteral("taud_Desc"), QStringLiteral("Tipo Auditoria")},
                          {QStringLiteral("sts_Desc"), QStringLiteral("Status Sucesso")}};
    categorias.CamposCheckBox = {QStringLiteral("cat_Contatado")};
    categorias.CampoChave = QStringLiteral("id_Categoria");
    categorias.CampoDescricao = QStringLiteral("cat_Desc");
    categorias.Selecionar = [this] { Categorias.Selecionar(QString()); };
    categorias.TextoNovo = QStringLiteral("Nova Categoria");
    categorias.TextoAlterar = QStringLiteral("Alterar Categoria");
    categorias.TextoExcluir = QStringLiteral("Excluir Categoria");
    categorias.Editar = [this](qint64 idCategoria) {
        TFLancamentoCadastroCategoria dialogo(this);
        return dialogo.AbrirLancamento(idCategoria) == QDialog::Accepted ? dialogo.getIdCategoria() : 0;
    };
    categorias.PerguntaExcluir = QStringLiteral("Confirma a exclusão da categoria ");
    categorias.TituloExcluir = QStringLiteral("Excluir Categoria");
    categorias.CampoSistema = QStringLiteral("cat_Sistema");
    categorias.Sistema = {QStringLiteral("Categoria Sistema"), {}, {}};
    categorias.SistemaSemDuploClique = true;
    categorias.Mover = [this](qint64 idCategoria, TOrdemAbaixoAcima Ordem) {
        Categorias.setOrdem(int(idCategoria), Ordem);
    };
    pnlCategoria = new TFListaCadastro(std::move(categorias), pnlCorpo);
    pnlCategoria->setObjectName(QStringLiteral("pnlCategoria"));

    TDefinicaoListaCadastro tabulacoes;
    tabulacoes.Titulo = TituloTabulacoes.arg(QString());
    tabulacoes.Dao = &Tabulacoes;
    tabulacoes.Colunas = {{QStringLiteral("id_Tabulacao"), QStringLiteral("Cód. Tab.")},
                          {QStringLiteral("TAB_DESC_GERAL"), QStringLiteral("Descrição")},
                          {QStringLiteral("tab_Visivel_Importado"), QStringLiteral("Visivel Importados")},
                          {QStringLiteral("tab_Visivel_Receptivo"), QStringLiteral("Visivel Receptivo")},
                          {QStringLiteral("tab_Visivel_Regrava"), QStringLiteral("Visivel Regrava")},
                          {QStringLiteral("age_Desc"), QStringLiteral("AGG / AGI (Fixo)")},
                          {QStringLiteral("at_Desc"), QStringLiteral("Status")}};
    tabulacoes.CamposCheckBox = {QStringLiteral("tab_Visivel_Importado"), QStringLiteral("tab_Visivel_Receptivo"),
                                 QStringLiteral("tab_Visivel_Regrava")};
    tabulacoes.CampoChave = QStringLiteral("id_Tabulacao");
    tabulacoes.CampoDescricao = QStringLiteral("tab_Desc");
    tabulacoes.Selecionar = [this] {
        // With no categories there is no current id_Categoria to read, so the query is made with
        // "-1" for both filters instead.
        if (Categorias.RecordCount() == 0)
            Tabulacoes.Selecionar(QStringLiteral("-1"), QStringLiteral("-1"), TRegAtivo::atNenhum);
        else
            Tabulacoes.Selecionar(QString(), QString::number(Categorias.id_Categoria), TRegAtivo::atNenhum);
    };
    tabulacoes.TextoNovo = QStringLiteral("Nova Tabulação");
    tabulacoes.TextoAlterar = QStringLiteral("Alterar Tabulação");
    tabulacoes.TextoExcluir = QStringLiteral("Excluir Tabulação");
    // A positive id edits that tabulation. Otherwise a new one is made in the current category,
    // and with no category at all no dialog opens and 0 is returned.
    tabulacoes.Editar = [this](qint64 idTabulacao) -> qint64 {
        TFLancamentoCadastroTabulacao dialogo(this);
        if (idTabulacao > 0)
            return dialogo.AbrirLancamento_Alterar(idTabulacao) == QDialog::Accepted ? dialogo.getIdTabulacao() : 0;
        if (Categorias.RecordCount() == 0)
            return 0;
        // The new tabulation gets the current category's id, the result of isCatFinalizadora for
        // its type and its description; the result is the saved id, or 0 when not accepted.
        return dialogo.AbrirLancamento_Novo(Categorias.id_Categoria, isCatFinalizadora(Categorias.id_TipoCategoria),
                                            Categorias.cat_Desc)
                       == QDialog::Accepted
                   ? dialogo.getIdTabulacao()
                   : 0;
    };
    tabulacoes.PerguntaExcluir = QStringLiteral("Confirma a exclusão da tabulação ");
    tabulacoes.TituloExcluir = QStringLiteral("Excluir Tabulação");
    tabulacoes.Inativo = {QStringLiteral("Tabulação Inativa"), {}, {}};
    tabulacoes.CampoSistema = QStringLiteral("tab_Sistema");
    tabulacoes.Sistema = {QStringLiteral("Tabulação Sistema"), {}, {}};
    tabulacoes.SistemaSemDuploClique = true;
    pnlTabulacao = new TFListaCadastro(std::move(tabulacoes), pnlCorpo);
    pnlTabulacao->setObjectName(QStringLiteral("pnlTabulacao"));

    // Each record selected in the category DAO reloads the tabulation list, which keeps the two
    // lists in step.
    Categorias.setOnRegistroSelecionado([this](TDAO *) { CarregarTabulacoes(); });

    auto *layout = new QVBoxLayout(pnlCorpo);
    layout->addWidget(pnlCategoria, 1);
    layout->addWidget(pnlTabulacao, 2);
}

void TFItemMenuCadastroTabulacao::CarregarTabulacoes()
{
    // With no categories the title shows no description.
    pnlTabulacao->setTitle(TituloTabulacoes.arg(Categorias.RecordCount() > 0 ? Categorias.cat_Desc : QString()));
    // Runs on every category change, and hands the list the key it had before the reload.
    Proteger([this] { pnlTabulacao->Carregar(pnlTabulacao->getChaveAtual()); });
}

void TFItemMenuCadastroTabulacao::EntrarItemMenu(bool PrimeiroAcesso)
{
    TFItemMenu::EntrarItemMenu(PrimeiroAcesso);
    // The categories and their tabulations are read in one snapshot.
    TDataModuleConexao *conexao = Categorias.getDataModuleConexao();
    // Proteger's result tells whether the transaction was started; only then is it committed after
    // the loads.
    const bool emTransacao = Proteger([conexao] { conexao->StartTransaction(); });
    // Categories are entered before the tabulations, since the tabulation query reads the current
    // category.
    pnlCategoria->Entrar(PrimeiroAcesso);
    pnlTabulacao->Entrar(PrimeiroAcesso);
    // Run here as well, so the title and rows match the current category once both lists are
    // entered.
    CarregarTabulacoes();
    if (emTransacao)
        Proteger([conexao] { conexao->Commit(); });
}

void TFItemMenuCadastroTabulacao::SaiuItemMenu()
{
    // Both lists are left before the base class, the reverse of the order in which they are
    // entered.
    pnlCategoria->Sair();
    pnlTabulacao->Sair();
    TFItemMenu::SaiuItemMenu();
}
