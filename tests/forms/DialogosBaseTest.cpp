/*
 * Tests the reusable selection, confirmation and entry-dialog pieces against data loaded by hand
 * into a connection that is never opened, so no database is needed. `TSelecao` is driven directly
 * for filtering and for single and multiple choice. `TCicloConfirmacao` is checked through its two
 * callbacks. `TFLancamento` and `TFSelecao` are subclassed only to reach their protected widgets
 * and to script validation, saving and cancelling. `TPrompterTeste` collects the messages a dialog
 * raises so the tests can inspect them.
 */
#include "support/PrompterTeste.h"

#include "app/CicloConfirmacao.h"
#include "app/Selecao.h"
#include "forms/FLancamento.h"
#include "forms/FSelecao.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A connection that is never opened: the rows are loaded by hand.
TDataModuleConexao &conexaoFechada()
{
    // A function-local static, so every test shares the one connection, built on the first call.
    static TDataModuleConexao conexao(sbMySql, false, false);
    return conexao;
}

// Loads three users through IniciarCarga, adicionarLinha and ConcluirCarga, in that order. With
// comSelecao a text column "SELECAO" goes first and each row gets "N" in front, so every value
// still lines up with its column.
void carregarUsuarios(TDataSet *ds, bool comSelecao)
{
    QList<TDataSet::TDefinicaoColuna> colunas{{"id_Usuario", TTipoCampo::InteiroLongo},
                                              {"usu_Nome", TTipoCampo::Texto},
                                              {"usu_Login", TTipoCampo::Texto}};
    if (comSelecao)
        colunas.prepend({"SELECAO", TTipoCampo::Texto});
    ds->IniciarCarga(colunas);
    const QList<QVariantList> linhas{{123, "Ana Silva", "ana"}, {7, "Bruno", "silvab"}, {8, "Carla", "carla123"}};
    for (QVariantList linha : linhas) {
        if (comSelecao)
            linha.prepend("N");
        ds->adicionarLinha(linha);
    }
    ds->ConcluirCarga();
}

// Collects id_Usuario from every record the dataset now holds, by position, so the result reflects
// the filter in force.
QStringList ids(TSelecao &s)
{
    QStringList lista;
    TDataSet *ds = s.getDataSet();
    for (int pos = 0; pos < ds->RecordCount(); ++pos)
        lista << ds->getValor(pos, ds->IndiceCampo("id_Usuario")).toString();
    return lista;
}

TEST(Selecao, BuscaSoNasColunasDeTextoSemCaixa)
{
    TSelecao s(&conexaoFechada());
    carregarUsuarios(s.getDataSet(), false);
    struct Caso
    {
        const char *palavra;
        QStringList esperado;
    };
    // "silva" matches the name "Ana Silva" and the login "silvab", giving 123 and 7. "123" matches
    // only the login "carla123", giving 8. An empty word brings all three rows back, so each call
    // replaces the previous filter on the same selection.
    const Caso casos[] = {
        {"silva", {"123", "7"}}, {"SILVA", {"123", "7"}}, {"123", {"8"}}, // ids are not searched
        {"O'Neil", {}},          {"", {"123", "7", "8"}},
    };
    for (const auto &caso : casos) {
        // Labels any failure with the word being tested, since all cases run in one test.
        SCOPED_TRACE(caso.palavra);
        s.Filtrar(QString::fromUtf8(caso.palavra));
        EXPECT_EQ(ids(s), caso.esperado);
    }
}

TEST(Selecao, SelecaoSimplesEMultipla)
{
    TSelecao simples(&conexaoFechada());
    simples.setFieldID("id_Usuario");
    simples.setFieldDesc("usu_Nome");
    // The connection is never opened, so running the query gives -1.
    EXPECT_EQ(simples.ExecutarQuerySelecao(QString()), -1);
    EXPECT_FALSE(simples.Confirmar()); // nothing to take
    carregarUsuarios(simples.getDataSet(), false);
    // Moves from the first row to the second (7, Bruno), which Confirmar then takes as the ID and
    // description.
    simples.getDataSet()->Next();
    EXPECT_TRUE(simples.Confirmar());
    EXPECT_EQ(simples.getID(), QStringLiteral("7"));
    EXPECT_EQ(simples.getDesc(), QStringLiteral("Bruno"));

    TSelecao multipla(&conexaoFechada());
    carregarUsuarios(multipla.getDataSet(), true);
    multipla.setMultiSelecao(true);
    // The "SELECAO" column is the model's first column and gets the header "Sel." once multiple
    // selection is on.
    EXPECT_EQ(multipla.getDao().getModel()->getColunaModelo("SELECAO"), 0);
    EXPECT_EQ(multipla.getDao().getModel()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Sel."));
    multipla.getDataSet()->Last();
    EXPECT_FALSE(multipla.isPossuiMultiSelecao());
    EXPECT_TRUE(multipla.Confirmar()); // nothing marked: the current row is the choice
    EXPECT_TRUE(multipla.isSelecionado());
    EXPECT_TRUE(multipla.isPossuiMultiSelecao());

    multipla.getDataSet()->First();
    // Each call flips the mark on the current row: marked, then unmarked.
    multipla.AlternarSelecao();
    EXPECT_TRUE(multipla.isSelecionado());
    multipla.AlternarSelecao();
    EXPECT_FALSE(multipla.isSelecionado());

    multipla.getDataSet()->Next();
    multipla.MarcarTodos(true);
    EXPECT_EQ(multipla.getDataSet()->getRecNo(), 1); // position kept
    QStringList marcados;
    // Walks every row from the first to EOF and keeps the IDs of the marked ones. All three count,
    // so MarcarTodos(true) reached every row, not only those after the cursor.
    for (multipla.getDataSet()->First(); !multipla.getDataSet()->isEOF(); multipla.getDataSet()->Next())
        if (multipla.isSelecionado())
            marcados << multipla.getID();
    EXPECT_EQ(marcados.size(), 3);
    multipla.MarcarTodos(false);
    EXPECT_FALSE(multipla.isPossuiMultiSelecao());
}

TEST(CicloConfirmacao, RestauraBotoesEStatusEmQualquerSaida)
{
    TCicloConfirmacao ciclo;
    QStringList status;
    QList<bool> botoes;
    ciclo.aoMudarStatus = [&](const QString &t) { status << t; };
    ciclo.aoHabilitarBotoes = [&](bool h) { botoes << h; };
    int salvos = 0;
    // Always returns true and counts its calls, so salvos shows whether the save step ran.
    auto salvar = [&] { return ++salvos > 0; };

    // Validation fails, so the save never runs. The status still goes to "Gravando dados..." and
    // back to empty, and the buttons go off and back on.
    EXPECT_FALSE(ciclo.Executar([] { return false; }, salvar));
    EXPECT_EQ(salvos, 0);
    EXPECT_EQ(status, (QStringList{"Gravando dados...", ""}));
    EXPECT_EQ(botoes, (QList<bool>{false, true}));

    botoes.clear();
    // The exception from the save step reaches the caller, yet the buttons are still enabled again
    // afterwards.
    EXPECT_THROW(ciclo.Executar([] { return true; }, []() -> bool { throw std::runtime_error("falhou"); }),
                 std::runtime_error);
    EXPECT_EQ(botoes, (QList<bool>{false, true}));

    EXPECT_TRUE(ciclo.Executar([] { return true; }, salvar));
    EXPECT_EQ(salvos, 1);
}

// Reaches the dialog's protected buttons and status bar. Its three flags script validation, a
// failing save and cancelling.
class TFLancamentoTeste : public TFLancamento
{
public:
    bool valido = true;
    bool falhar = false;
    bool cancelado = false;
    QPushButton *confirmar() const { return btnConfirmar; }
    QPushButton *cancelar() const { return btnCancelar; }
    QStatusBar *status() const { return StatusBar; }

protected:
    bool ValidarPreenchimentoCampos() override { return valido; }
    bool doConfirmar() override
    {
        // Throws as a failed database command would, so the dialog's error path runs.
        if (falhar)
            throw std::runtime_error("TDAO.ExecutarComandoDML: chave duplicada");
        return true;
    }
    void doCancelar() override
    {
        cancelado = true;
        // Keeps the base behaviour, which closes the dialog as rejected.
        TFLancamento::doCancelar();
    }
};

TEST(FLancamento, ConfirmaValidaEFicaAbertoNasFalhas)
{
    TPrompterTeste prompter;
    TFLancamentoTeste dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Lançamento"));
    dlg.show();

    dlg.valido = false;
    // Failed validation: the dialog stays open, both buttons are usable and no status message is
    // left behind.
    QTest::mouseClick(dlg.confirmar(), Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.confirmar()->isEnabled() && dlg.cancelar()->isEnabled());
    EXPECT_TRUE(dlg.status()->currentMessage().isEmpty());

    dlg.valido = true;
    dlg.falhar = true;
    QTest::mouseClick(dlg.confirmar(), Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.confirmar()->isEnabled() && dlg.cancelar()->isEnabled());
    // The thrown error reaches the user as exactly one message with the error icon, and the dialog
    // stays open.
    ASSERT_EQ(prompter.mensagens.size(), 1);
    EXPECT_EQ(prompter.mensagens[0].icone, TIconeMsg::Erro);

    dlg.falhar = false;
    QTest::mouseClick(dlg.confirmar(), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_FALSE(dlg.isVisible());
}

TEST(FLancamento, EscCancelaSoQuandoPedido)
{
    TFLancamentoTeste dlg;
    dlg.show();
    // With Esc turned off, the key neither closes the dialog nor reaches doCancelar.
    dlg.setEscapeToCancel(false);
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(dlg.cancelado);
    dlg.setEscapeToCancel(true);
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_TRUE(dlg.cancelado);
    EXPECT_EQ(dlg.result(), int(QDialog::Rejected));
}

TEST(FLancamento, MensagensDoLancamento)
{
    TPrompterTeste prompter;
    TFLancamentoTeste dlg;
    // With true, the text shows in the status bar and also raises an information message titled
    // "Confirmar", which is message 0.
    dlg.setMsgInformacao(QStringLiteral("Salvo."), true);
    EXPECT_EQ(dlg.status()->currentMessage(), QStringLiteral("Salvo."));
    EXPECT_EQ(dlg.EncerrarRegistroNaoEncontrado(), int(QDialog::Rejected));
    ASSERT_EQ(prompter.mensagens.size(), 2);
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Confirmar"));
    EXPECT_EQ(prompter.mensagens[0].icone, TIconeMsg::Informacao);
    EXPECT_EQ(prompter.mensagens[1].texto,
              QStringLiteral("Registro solicitado não foi encontrado. Feche e tente novamente."));
    EXPECT_EQ(prompter.mensagens[1].titulo, QStringLiteral("Abrir Lançcamento"));
    EXPECT_EQ(prompter.mensagens[1].icone, TIconeMsg::Erro);
}

class TFSelecaoTeste : public TFSelecao
{
public:
    // No parent, and the shared closed connection.
    TFSelecaoTeste() : TFSelecao(nullptr, &conexaoFechada()) {}
    QTableView *grade() const { return grdSelecao; }
    QLineEdit *filtro() const { return edtFiltro; }
};

TEST(FSelecao, TeclasDaGrade)
{
    TFSelecaoTeste vazia;
    EXPECT_EQ(vazia.windowTitle(), QStringLiteral("Seleção"));
    vazia.show();
    QTest::keyClick(vazia.grade(), Qt::Key_Return);
    // Return on a grid with no rows closes the dialog as rejected.
    EXPECT_EQ(vazia.result(), int(QDialog::Rejected)); // empty list: cancel

    TFSelecaoTeste dlg;
    carregarUsuarios(dlg.getDataSet(), true);
    dlg.setMultiSelecao(true);
    dlg.show();
    dlg.grade()->setFocus();
    QTest::keyClick(dlg.grade(), Qt::Key_Down);
    EXPECT_EQ(dlg.getDataSet()->getRecNo(), 1); // the grid moves the cursor
    QTest::keyClick(dlg.grade(), Qt::Key_Space);
    EXPECT_TRUE(dlg.isSelecionado());
    // F3 leaves the cursor on row 1, and afterwards the first row is marked as well.
    QTest::keyClick(dlg.grade(), Qt::Key_F3);
    EXPECT_EQ(dlg.getDataSet()->getRecNo(), 1);
    dlg.getDataSet()->First();
    EXPECT_TRUE(dlg.isSelecionado());
    QTest::keyClick(dlg.grade(), Qt::Key_F2);
    // F2 sends focus to the filter field. The check also passes when the window is not active,
    // where focus cannot be observed.
    EXPECT_TRUE(dlg.filtro()->hasFocus() || !dlg.isActiveWindow());
    // Setting the text is enough to filter: "SILVA" leaves 2 rows with no further call.
    dlg.filtro()->setText(QStringLiteral("SILVA"));
    EXPECT_EQ(dlg.getDataSet()->RecordCount(), 2);
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_EQ(dlg.result(), int(QDialog::Rejected));
}

} // namespace
