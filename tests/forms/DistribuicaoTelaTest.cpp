// The group's screen: "Filtros de Discagem" (panels, choices, counts off the
// UI thread) and "Estoque de Discagem" (shares and order, the loaded stock,
// what is still available), on a small campaign of the test's own.
#include "support/DistribuicaoTeste.h"
#include "support/ImpressaoQt.h"
#include "support/PrompterTeste.h"

#include "app/DaoThread.h"
#include "app/PartesEstoque.h"
#include "data/DataSetModel.h"
#include "support/PoolTeste.h"
#include "forms/FItemMenuGrupoUsuario.h"
#include "forms/GradeFuncoes.h"
#include "frames/EstoqueDiscador.h"
#include "frames/SelecaoDistribuicao.h"
#include "frames/SelecaoDistribuicaoItem.h"

#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace {

using T = TRegTipoAgenda;
using C = TDistribCampoQtde;

// Adds to the base campaign fixture a test pool and the group's menu screen, entered for idGrupo.
// SetUp stops early when the base setup was skipped or failed, so the tests then never touch a
// missing pool.
class DistribuicaoTelaTest : public TTesteDistribuicao
{
protected:
    void SetUp() override
    {
        TTesteDistribuicao::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        pool = std::make_unique<TPoolTeste>(amb.arquivoConf(), true);
        ASSERT_TRUE(pool->isConectado());
        tela = std::make_unique<TFItemMenuGrupoUsuario>(nullptr, idGrupo);
        tela->EntrarItemMenu(true);
    }
    void TearDown() override
    {
        // The screen is released before the pool it was built on.
        tela.reset();
        pool.reset();
    }

    TFSelecaoDistribuicao *filtros()
    {
        // Opens the "Filtros de Discagem" page before asking the screen for its frame.
        tela->AbrirPagina(TFItemMenuGrupoUsuario::pgFiltrosDiscagem);
        return tela->getSelecaoDistribuicao();
    }

    // The grid's text of the item's column, as the supervisor sees it.
    static QString celula(TFSelecaoDistribuicaoItem *painel, qint64 chave, const QString &campo)
    {
        // Finds the column by field name and the row by the item's key in the grid's list of IDs.
        QTableView *grade = painel->getGrade();
        const int coluna = getColunaGrid(grade, campo);
        const QStringList chaves = getListaID(grade, painel->getDistribuicao().dis_Field_ChaveID);
        const int linha = int(chaves.indexOf(QString::number(chave)));
        // Returns readable text instead of touching an invalid index, so a missing cell fails the
        // comparison with a clear value.
        if (coluna < 0 || linha < 0)
            return QStringLiteral("(sem célula)");
        return grade->model()->index(linha, coluna).data().toString();
    }

    // Changes the check state of the selection column through the model, as a click on the box
    // would. Its ASSERTs end only this helper.
    static void marcar(TFSelecaoDistribuicaoItem *painel, qint64 chave, bool valor)
    {
        QTableView *grade = painel->getGrade();
        const int coluna = getColunaGrid(grade, QStringLiteral("sel_SelecionadoVirtual"));
        const int linha = int(getListaID(grade, painel->getDistribuicao().dis_Field_ChaveID).indexOf(QString::number(chave)));
        ASSERT_GE(coluna, 0);
        ASSERT_GE(linha, 0);
        grade->model()->setData(grade->model()->index(linha, coluna), valor ? Qt::Checked : Qt::Unchecked,
                                Qt::CheckStateRole);
    }

    // Reads the saved choices for one dimension straight from the database, as key plus S or N
    // joined in key order, for example "11S,21N,31N".
    QString escolhas(qint64 dimensao)
    {
        return valor(*dm, QStringLiteral("SELECT GROUP_CONCAT(CONCAT(sel_ChaveID, sel_Selecionado) ORDER BY sel_ChaveID)"
                                         " FROM <%CAMP>.SelecaoDistribuicao WHERE id_GrupoUsuario = %1 AND id_Distribuicao = %2")
                                  .arg(idGrupo)
                                  .arg(dimensao))
            .toString();
    }

    std::unique_ptr<TPoolTeste> pool;
    std::unique_ptr<TFItemMenuGrupoUsuario> tela;
    // Collects the messages the screen raises. Test 1 expects it to stay empty.
    TPrompterTeste prompter;
};

TEST_F(DistribuicaoTelaTest, PaineisPorDimensaoComAEscolhaDoGrupo)
{
    EXPECT_EQ(tela->getPaginas()->currentIndex(), int(TFItemMenuGrupoUsuario::pgOperadoresOnline));
    EXPECT_EQ(tela->getPaginas()->tabText(TFItemMenuGrupoUsuario::pgFiltrosDiscagem), QStringLiteral("Filtros de Discagem"));
    TFSelecaoDistribuicao *f = filtros();
    ASSERT_TRUE(f);
    // Three panels in order: lots, area codes and types. Only the lots panel starts expanded.
    ASSERT_EQ(f->getPaineis().size(), 3);
    auto *lotes = f->getPaineis()[0];
    auto *ddd = f->getPaineis()[1];
    auto *tipos = f->getPaineis()[2];
    EXPECT_TRUE(lotes->isLote());
    EXPECT_TRUE(lotes->isExpandido());
    EXPECT_FALSE(ddd->isExpandido());
    EXPECT_EQ(lotes->getEstadoSelecao(), TEstadoSelecaoDistrib::selMetadeSelecionado);
    EXPECT_EQ(tipos->getEstadoSelecao(), TEstadoSelecaoDistrib::selTudoSelecionado);
    EXPECT_EQ(lotes->getItens().RecordCount(), 3);
    EXPECT_EQ(lotes->height(), 161); // 3 items: the minimum
    ddd->setExpandido(true);
    // Retracts the area-code panel, while the lots panel stays expanded.
    f->RetrairTodos();
    EXPECT_FALSE(ddd->isExpandido());
    EXPECT_TRUE(lotes->isExpandido());

    // Counts: "..." until the answer, then the values by item.
    lotes->getBotaoDisponiveis()->click();
    // Right after the request the cell shows "..." until the answer comes back.
    EXPECT_EQ(celula(lotes, L1, QStringLiteral("CALC_DISPONIVEIS_TRY")), QStringLiteral("..."));
    lotes->PedirTotaisGerais();
    // Waits for the queue that runs the counts off the UI thread, so the cells below hold final
    // values.
    f->getFila()->Aguardar();
    EXPECT_FALSE(lotes->isContando(C::dcQtdeDisponiveis));
    EXPECT_EQ(celula(lotes, L1, QStringLiteral("CALC_DISPONIVEIS")), QStringLiteral("2"));
    EXPECT_EQ(celula(lotes, L2, QStringLiteral("CALC_DISPONIVEIS")), QStringLiteral("0"));
    EXPECT_EQ(celula(lotes, L3, QStringLiteral("CALC_DISPONIVEIS")), QStringLiteral("1"));
    EXPECT_EQ(celula(lotes, L1, QStringLiteral("CALC_TOTAL")), QStringLiteral("4"));
    // Money is shown with a comma as the decimal separator.
    EXPECT_EQ(celula(lotes, L2, QStringLiteral("CALC_RECEITA")), QStringLiteral("150,50"));
    EXPECT_EQ(celula(lotes, L1, QStringLiteral("CALC_RECEITA")), QStringLiteral("0,00"));
    EXPECT_TRUE(prompter.mensagens.isEmpty());

    // The "Debug" menu copies statements ready to run: schema tags replaced.
    for (const QString &sql : {f->getSqlSelecaoDistribuicaoPronto(), f->getSqlDisponiveisPronto(4),
                               f->getSqlPronto(lotes, C::dcQtdeSucesso)}) {
        EXPECT_FALSE(sql.contains(QStringLiteral("<%"))) << sql.toStdString();
        EXPECT_TRUE(sql.contains(QStringLiteral("campanha_demo."))) << sql.toStdString();
    }
    EXPECT_EQ(f->getMenuDebug()->actions().size(), 5);

    // Reading the items again keeps the counts of the items still listed.
    f->doCarregarDados();
    // Reloading reuses the same panel object and keeps the counts for items still listed.
    ASSERT_EQ(f->getPaineis()[0], lotes);
    EXPECT_EQ(celula(lotes, L1, QStringLiteral("CALC_TOTAL")), QStringLiteral("4"));
}

TEST_F(DistribuicaoTelaTest, AlterarGravarECancelarAsEscolhas)
{
    TFSelecaoDistribuicao *f = filtros();
    auto *lotes = f->getPaineis()[0];
    auto *ddd = f->getPaineis()[1];
    auto *tipos = f->getPaineis()[2];
    // Edit mode turns off the count button.
    f->Alterar();
    EXPECT_TRUE(f->isAlterando());
    EXPECT_FALSE(lotes->getBotaoDisponiveis()->isEnabled());

    // Everything but the lots, then undone.
    f->HabilitarTodosFiltros(false);
    EXPECT_EQ(ddd->getEstadoSelecao(), TEstadoSelecaoDistrib::selNenhumSelecionado);
    EXPECT_EQ(tipos->getEstadoSelecao(), TEstadoSelecaoDistrib::selNenhumSelecionado);
    EXPECT_EQ(lotes->getEstadoSelecao(), TEstadoSelecaoDistrib::selMetadeSelecionado);
    // Cancelling restores the on-screen state, and the database never changed.
    f->Cancelar();
    EXPECT_FALSE(f->isAlterando());
    EXPECT_EQ(tipos->getEstadoSelecao(), TEstadoSelecaoDistrib::selTudoSelecionado);
    EXPECT_EQ(escolhas(9002), QStringLiteral("11S,21S,31N"));

    // Area code 21 left out, saved: b is no longer available in L1.
    f->Alterar();
    marcar(ddd, 21, false);
    EXPECT_EQ(ddd->getEstadoSelecao(), TEstadoSelecaoDistrib::selMetadeSelecionado);
    // Saving writes the change and leaves edit mode.
    f->Gravar();
    EXPECT_FALSE(f->isAlterando());
    EXPECT_EQ(escolhas(9002), QStringLiteral("11S,21N,31N"));
    // With area code 21 left out, a recount of L1 gives 1.
    lotes->PedirDisponiveis();
    f->getFila()->Aguardar();
    EXPECT_EQ(celula(lotes, L1, QStringLiteral("CALC_DISPONIVEIS")), QStringLiteral("1"));

    // Out of edit mode a click changes nothing.
    marcar(ddd, 11, false);
    EXPECT_EQ(ddd->getItens().isAberto() ? ddd->getEstadoSelecao() : TEstadoSelecaoDistrib::selNenhumSelecionado,
              TEstadoSelecaoDistrib::selMetadeSelecionado);
    // Out of edit mode the click on 11 reaches no saved choice: only 21 is N.
    EXPECT_EQ(escolhas(9002), QStringLiteral("11S,21N,31N"));
}

TEST_F(DistribuicaoTelaTest, SairDaTelaParaAsContagens)
{
    TFSelecaoDistribuicao *f = filtros();
    auto *lotes = f->getPaineis()[0];
    lotes->PedirTotaisGerais();
    // Leaves the screen while counts are still pending. After the queue drains, no field is left
    // counting and nothing is pending.
    tela->SaiuItemMenu();
    f->getFila()->Aguardar();
    // Nothing shows "..." for a count that will never answer.
    for (int i = 0; i < ContagensDistribuicao::QtdeCampos; ++i)
        EXPECT_FALSE(lotes->isContando(ContagensDistribuicao::CampoDeIndice(i)));
    EXPECT_TRUE(f->getFila()->getPendentes().isEmpty());
}

TEST_F(DistribuicaoTelaTest, EstoquePartesOrdemECarga)
{
    // Shares and orders for four agenda types, a minimum and a maximum stock of 1, two locks with
    // no call and one lock with a call (id_Ligacao set).
    executar(*dm, QStringLiteral("INSERT INTO <%DOM>.FiltroTipoAgenda VALUES (%1, 1, 60, 1), (%1, 2, 30, 2), (%1, 3, 10, 3),"
                                 " (%1, 4, 1, 999);"
                                 "INSERT INTO <%DOM>.ConfGrupoUsuarioPreditivo (id_GrupoUsuario, pred_Estoque_Min, pred_Estoque_Max)"
                                 " VALUES (%1, 1, 1);"
                                 "INSERT INTO <%CAMP>.LockPlan (id_Planilha, lck_Data, lck_Discador, id_GrupoUsuario)"
                                 " VALUES (%2, SYSDATE(), 'S', %1), (%3, SYSDATE(), 'S', %1);"
                                 "INSERT INTO <%CAMP>.LockPlan (id_Planilha, lck_Data, lck_Discador, id_GrupoUsuario, id_Ligacao)"
                                 " VALUES (%4, SYSDATE(), 'S', %1, 1)")
                          .arg(idGrupo)
                          .arg(a)
                          .arg(b)
                          .arg(f));
    tela->AbrirPagina(TFItemMenuGrupoUsuario::pgEstoqueDiscagem);
    TFEstoqueDiscador *e = tela->getEstoqueDiscador();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->getTextoErroCarga(), QString());
    // A type's label shows its share as a percentage. The individual agenda shows "Lig." while its
    // share is on and "Desl." once it is 0.
    EXPECT_EQ(e->getRotulo(T::taNovo), QStringLiteral("Novos - 60%"));
    EXPECT_EQ(e->getRotulo(T::taAgendaIndividual), QStringLiteral("Agenda Individual - Lig."));
    // Three leads held, a maximum of one: the bars are scaled to the total.
    EXPECT_EQ(e->getEstoque().Novos, 3);
    EXPECT_EQ(e->getEstoque().MaximoBarras(), 3);
    EXPECT_EQ(e->getEstoque().Texto(),
              QStringLiteral("Ao atingir o estoque mínimo (1) o estoque será recarregado até o seu máximo (1)"));

    // Orders and shares change in memory, then are saved.
    e->MoverOrdem(T::taAgendaGrupo, -1);
    EXPECT_EQ(e->getPartes().getOrdem(T::taAgendaGrupo), 3); // not editing: nothing moves
    e->Alterar();
    // Inside edit mode the group agenda moves up one place and swaps with the type above it. The
    // saved rows carry the swapped orders and the zeroed shares.
    e->MoverOrdem(T::taAgendaGrupo, -1);
    e->setPercentual(T::taNovoDiscado, 0);
    e->setPercentual(T::taAgendaIndividual, 0);
    EXPECT_EQ(e->getRotulo(T::taNovoDiscado), QStringLiteral("Novos Discados - 0%"));
    EXPECT_EQ(e->getRotulo(T::taAgendaIndividual), QStringLiteral("Agenda Individual - Desl."));
    e->Gravar();
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id_TipoAgenda, ':', fil_Ordem, ':', fil_Percentual)"
                                        " ORDER BY id_TipoAgenda) FROM <%DOM>.FiltroTipoAgenda WHERE id_GrupoUsuario = %1")
                             .arg(idGrupo))
                  .toString(),
              QStringLiteral("1:1:60,2:3:0,3:2:10,4:999:0"));

    // Available: a and b are locked now; f's lot is not chosen.
    e->ExibirDisponiveis();
    // "..." until the queue answers, as in the filters page.
    EXPECT_EQ(e->getTextoDisponivel(false, T::taNovo), QStringLiteral("..."));
    e->getFila()->Aguardar();
    EXPECT_EQ(e->getTextoDisponivel(false, T::taNovo), QStringLiteral("0"));
    EXPECT_EQ(e->getTextoDisponivel(true, T::taNovo), QStringLiteral("1")); // g
    EXPECT_EQ(e->getTextoDisponivel(false, T::taAgendaIndividual), QStringLiteral("0"));

    // Restarting releases the locks, but not the one with a call in progress.
    prompter.respostasPergunta = {true};
    e->ReiniciarEstoque();
    EXPECT_EQ(prompter.mensagens.last().texto, QStringLiteral("Confirma operação para reiniciar o estoque?"));
    // Only the lock with a call in progress is left, and the stock now counts 1 new lead.
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.LockPlan WHERE id_GrupoUsuario = %1").arg(idGrupo)).toInt(), 1);
    EXPECT_EQ(e->getEstoque().Novos, 1);
}

TEST_F(DistribuicaoTelaTest, EstoqueQueNaoCarregaDizNaAba)
{
    tela->AbrirPagina(TFItemMenuGrupoUsuario::pgEstoqueDiscagem);
    TFEstoqueDiscador *e = tela->getEstoqueDiscador();
    ASSERT_TRUE(e);
    // Points the campaign schema tag at a schema that does not exist, so loading fails. The error
    // text goes to the tab and the stock total is 0.
    pool->getConexaoDefault()->addSchema(QStringLiteral("<%CAMP>"), QStringLiteral("esquema_que_nao_existe"));
    e->CarregarEstoque();
    EXPECT_TRUE(e->getTextoErroCarga().startsWith(QStringLiteral("Não foi possível carregar o estoque: ")))
        << e->getTextoErroCarga().toStdString();
    EXPECT_EQ(e->getEstoque().Total(), 0);
    // Restoring the mapping and loading again clears the error text.
    pool->getConexaoDefault()->addSchema(QStringLiteral("<%CAMP>"), QStringLiteral("campanha_demo"));
    e->CarregarEstoque();
    EXPECT_EQ(e->getTextoErroCarga(), QString());
}

TEST(PartesEstoque, OrdemDosTiposDeAgenda)
{
    struct Caso
    {
        T tipo;
        int deslocamento;
        bool moveu;
        QList<T> ordem;
    };
    // Default order is taNovo, taNovoDiscado, taAgendaGrupo. Moving the first up or the last down
    // fails and keeps the order. taAgendaIndividual is not among the general parts, so it cannot
    // be moved.
    const Caso casos[] = {
        {T::taNovo, -1, false, {T::taNovo, T::taNovoDiscado, T::taAgendaGrupo}},
        {T::taAgendaGrupo, +1, false, {T::taNovo, T::taNovoDiscado, T::taAgendaGrupo}},
        {T::taAgendaGrupo, -1, true, {T::taNovo, T::taAgendaGrupo, T::taNovoDiscado}},
        {T::taNovo, +1, true, {T::taNovoDiscado, T::taNovo, T::taAgendaGrupo}},
        {T::taAgendaIndividual, -1, false, {T::taNovo, T::taNovoDiscado, T::taAgendaGrupo}},
    };
    for (const auto &c : casos) {
        // A fresh object for each case, so every case starts from the default order.
        TPartesEstoque partes;
        EXPECT_EQ(partes.Mover(c.tipo, c.deslocamento), c.moveu);
        QList<T> ordem;
        for (const auto &p : partes.getGerais())
            ordem << p.Tipo;
        EXPECT_EQ(ordem, c.ordem) << int(c.tipo) << " " << c.deslocamento;
    }
    // Down from 2 to 3 and back.
    TPartesEstoque partes;
    ASSERT_TRUE(partes.Mover(T::taNovoDiscado, +1));
    EXPECT_EQ(partes.getOrdem(T::taAgendaGrupo), 2);
    ASSERT_TRUE(partes.Mover(T::taNovoDiscado, -1));
    EXPECT_EQ(partes.getOrdem(T::taAgendaGrupo), 3);
    // Shares are clamped: 130 becomes 100, and 7 for the individual agenda becomes 1.
    partes.setPercentual(T::taNovo, 130);
    partes.setPercentual(T::taAgendaIndividual, 7);
    EXPECT_EQ(partes.Rotulo(T::taNovo), QStringLiteral("Novos - 100%"));
    EXPECT_EQ(partes.getPercentual(T::taAgendaIndividual), 1);
}

} // namespace
