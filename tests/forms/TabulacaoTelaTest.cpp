/*
 * Drives the administrative screens for categories, tabulations and attendance statuses offscreen
 * against the database, logged in as an administrator of a campaign each test creates. Each test
 * arms aoAbrir with a lambda before the click that opens a modal editor; the lambda fills the
 * fields and calls confirmar, and each refused confirmation leaves one message in the prompter, so
 * the order of textos() follows the order of the failed attempts. Results are then checked three
 * ways: the screen's current key and painted sample, the prompter's messages, and the stored row
 * read back with SQL. TearDown removes what the tests created, matched by the suffix in their
 * descriptions.
 */
#include "support/LoginTeste.h"

#include "support/DialogoModalTeste.h"
#include "support/PrompterTeste.h"

#include "forms/ComboLookup.h"
#include "forms/FAdministrativo.h"
#include "forms/FItemMenuCadastroStatusAtendimento.h"
#include "forms/FItemMenuCadastroTabulacao.h"
#include "forms/FLancamentoCadastroCategoria.h"
#include "forms/FLancamentoCadastroTabulacao.h"
#include "forms/FLancamentoStatusAtendimento.h"
#include "forms/GradeFuncoes.h"
#include "forms/ListaCadastro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

namespace {

// An administrator logged in to a campaign; the rows a test creates carry
// the process's suffix and are removed at the end.
class TabulacaoTelaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // When SKIP_SEM_BANCO leaves SetUp early, cenario stays null, which is how TearDown knows
        // there is nothing to remove.
        SKIP_SEM_BANCO();
        cenario = std::make_unique<TCenarioLogin>();
        campanha = cenario->NovaCampanha(QStringLiteral("TAB "));
        // The administrator is tied to the new campaign, whose description the statuses test later
        // expects in the list title.
        login = EntrarComoAdministrador(*cenario, {campanha});
        ASSERT_NE(login, nullptr);
    }

    void TearDown() override
    {
        if (!cenario)
            return;
        // Upper-cased as unico upper-cases every description, so the LIKE patterns below, a space
        // followed by the suffix at the end, match the rows these tests created.
        const QString sufixo = cenario->nome(QString()).toUpper();
        // Tabulations go first, found through the category they belong to, because the category
        // rows this join needs are deleted on the next line.
        cenario->sql(QStringLiteral("DELETE T FROM campanha_demo.Tabulacao T INNER JOIN campanha_demo.Categoria C ON "
                                    "C.id_Categoria = T.id_Categoria WHERE C.cat_Desc LIKE '% %1'")
                         .arg(sufixo));
        cenario->sql(QStringLiteral("DELETE FROM campanha_demo.Categoria WHERE cat_Desc LIKE '% %1'").arg(sufixo));
        // Statuses do not depend on categories and are matched the same way.
        cenario->sql(QStringLiteral("DELETE FROM campanha_demo.StatusAtendimento WHERE sta_Desc LIKE '% %1'").arg(sufixo));
    }

    QVariant valor(const QString &sql) { return cenario->valor(sql); }
    QString unico(const QString &base) const { return cenario->nome(base).toUpper(); }

    static void escolher(QComboBox *combo, const QString &texto)
    {
        // findText gives -1 for an absent text, which clears the combo; the ASSERT then fails
        // naming the text and returns from this helper only.
        combo->setCurrentIndex(combo->findText(texto));
        ASSERT_GE(combo->currentIndex(), 0) << texto.toStdString();
    }

    // The sample that paints the current row of a list.
    static const TAmostraCor *amostraAtual(TFListaCadastro *lista, TDAO &dao)
    {
        // The data set's current record number is taken as the model row, in column 1, so the
        // sample is the one the grid delegate paints for the record the screen stands on.
        const QModelIndex celula = lista->grdLista->model()->index(dao.getDataSet()->getRecNo(), 1);
        return getDelegateGrade(lista->grdLista)->getAmostra(celula);
    }

    std::unique_ptr<TCenarioLogin> cenario;
    std::unique_ptr<TLoginControle> login;
    // Collects each message as texto and titulo, with textos() giving just the texts, and answers
    // questions from respostasPergunta.
    TPrompterTeste prompter;
    // The id NovaCampanha returned, used to look up the campaign's description.
    qint64 campanha = 0;
};

TEST_F(TabulacaoTelaTest, TheConsoleOpensBothScreensFromTheirEntries)
{
    TFAdministrativo console;
    // The console must be on this main-menu selection for both entries to be found in trvItens.
    console.setSelecaoMenuPrincipal(menuConfigGeral);
    for (const QString &entrada : {QStringLiteral("Cadastro de Tabulação"), QStringLiteral("Status de Atendimento")}) {
        // MatchRecursive searches the whole tree; exactly one item per caption is required, so a
        // duplicate entry fails here instead of opening the wrong screen.
        const auto itens = console.trvItens->findItems(entrada, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(itens.size(), 1);
        console.doAbrirItemMenu(itens.first());
        ASSERT_NE(console.getItemMenuAtual(), nullptr);
        EXPECT_EQ(console.getItemMenuAtual()->getCaption(), entrada);
    }
    // After the loop the current item is the one opened last, the status screen, and its type is
    // checked as well as its caption.
    EXPECT_NE(dynamic_cast<TFItemMenuCadastroStatusAtendimento *>(console.getItemMenuAtual()), nullptr);
    // Opening both screens must not raise any message; the streamed join shows them if it does.
    EXPECT_TRUE(prompter.mensagens.isEmpty()) << prompter.textos().join(QLatin1Char('|')).toStdString();
}

// Categories and their tabulations: the dialog's kind rules, the tabulation
// panel following the current category, the order buttons, the special and
// system categories, and deletion with its questions.
TEST_F(TabulacaoTelaTest, CategoriesAndTheirTabulations)
{
    TFItemMenuCadastroTabulacao tela;
    tela.show();
    tela.EntrarItemMenu(true);
    // After entering, no message may have been shown and the category list must hold rows, since
    // categories 1, 2 and 3 are located later.
    ASSERT_TRUE(prompter.mensagens.isEmpty()) << prompter.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_GT(tela.getDaoCategoria().RecordCount(), 0);

    const QString desc = unico(QStringLiteral("CAT "));
    // Four confirmations are tried: the first three are refused in turn for the description, the
    // audit kind and the success status, and only the last, after switching kind, saves.
    aoAbrir<TFLancamentoCadastroCategoria>([&](TFLancamentoCadastroCategoria *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Cadastro de Categoria"));
        EXPECT_FALSE(d->cmbAtivo->isVisible());
        EXPECT_TRUE(d->cmbTipoCategoria->isEnabled());
        confirmar(d);
        // Typed in lower case; the field is expected to hold the upper-case text.
        QTest::keyClicks(d->edtDescricao, desc.toLower());
        EXPECT_EQ(d->edtDescricao->text(), desc);
        // This kind turns on the audit kind and success status, and forces Contatado on and
        // locked.
        escolher(d->cmbTipoCategoria, QStringLiteral("FINALIZADO - SUCESSO"));
        EXPECT_TRUE(d->cmbTipoAuditoria->isEnabled() && d->lblStatusSucesso->isEnabled());
        EXPECT_TRUE(d->chkContatado->isChecked());
        EXPECT_FALSE(d->chkContatado->isEnabled());
        confirmar(d);
        d->cmbTipoAuditoria->setCurrentIndex(0);
        confirmar(d);
        d->cmbStatusSucesso->setCurrentIndex(0);
        // Changed its mind: the audit kind and success status go away.
        escolher(d->cmbTipoCategoria, QStringLiteral("FINALIZADO - OUTROS"));
        // Switching away clears both combos to -1, so the saved row stores NULL for them.
        EXPECT_EQ(d->cmbTipoAuditoria->currentIndex(), -1);
        EXPECT_EQ(d->cmbStatusSucesso->currentIndex(), -1);
        EXPECT_FALSE(d->cmbTipoAuditoria->isEnabled() || d->lblTipoAuditoria->isEnabled());
        // Contatado is unlocked again and then unchecked, which the stored row reads back as N.
        EXPECT_TRUE(d->chkContatado->isEnabled());
        d->chkContatado->setChecked(false);
        confirmar(d);
    });
    // The click opens the dialog armed above; when it returns, the three refusals are in the
    // prompter and the screen stands on the saved category.
    tela.pnlCategoria->btnNovo->click();
    EXPECT_EQ(prompter.textos(), (QStringList{QStringLiteral("Campo \"Descrição\" é obrigatório."),
                                              QStringLiteral("Campo \"Tipo Auditoria\" é obrigatório."),
                                              QStringLiteral("Campo \"Status Sucesso\" é obrigatório.")}));
    const qint64 categoria = tela.pnlCategoria->getChaveAtual();
    ASSERT_EQ(tela.getDaoCategoria().cat_Desc, desc) << "standing on the new category";
    // Reads the saved category as one pipe-joined string, with IFNULL making the empty audit and
    // success columns visible as NULL.
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT_WS('|', id_TipoCategoria, IFNULL(id_TipoAuditoria, 'NULL'), "
                                   "IFNULL(id_StatusSucesso, 'NULL'), cat_Contatado, cat_Contatado_Efetivo, cat_Sistema) "
                                   "FROM campanha_demo.Categoria WHERE id_Categoria = %1")
                        .arg(categoria))
                  .toString(),
              QStringLiteral("10|NULL|NULL|N|N|N"));
    // The tabulation panel follows the current category: its title names it and its list is empty.
    EXPECT_EQ(tela.pnlTabulacao->title(), QStringLiteral("Tabulações ( ") + desc + QStringLiteral(" )"));
    EXPECT_TRUE(tela.pnlTabulacao->isVazia());

    // A tabulation of this finishing category: no schedule kind.
    prompter.mensagens.clear();
    // Two refused confirmations, for the sigla and the description, then a save with Regrava
    // unchecked.
    aoAbrir<TFLancamentoCadastroTabulacao>([&](TFLancamentoCadastroTabulacao *d) {
        EXPECT_EQ(d->lblCategoria->text(), QStringLiteral("Categoria: ") + desc);
        EXPECT_EQ(d->cmbAtivo->currentText(), QStringLiteral("ATIVO"));
        EXPECT_FALSE(d->cmbTipoAgenda->isEnabled());
        // The schedule kind is locked for this category, though the combo still holds 2 entries.
        EXPECT_EQ(d->cmbTipoAgenda->count(), 2);
        EXPECT_TRUE(d->chkVisivelImportado->isChecked() && d->chkVisivelReceptivo->isChecked()
                    && d->chkVisivelRegrava->isChecked());
        confirmar(d);
        // Eight letters typed, six kept and upper-cased: the sigla takes at most six characters.
        QTest::keyClicks(d->edtSigla, QStringLiteral("abcdefgh"));
        EXPECT_EQ(d->edtSigla->text(), QStringLiteral("ABCDEF"));
        confirmar(d);
        d->edtDescricao->setText(QStringLiteral("NAO QUER"));
        d->chkVisivelRegrava->setChecked(false);
        confirmar(d);
    });
    tela.pnlTabulacao->btnNovo->click();
    EXPECT_EQ(prompter.textos(), (QStringList{QStringLiteral("Campo \"Sigla\" é obrigatório."),
                                              QStringLiteral("Campo \"Descrição\" é obrigatório.")}));
    const qint64 tabulacao = tela.pnlTabulacao->getChaveAtual();
    ASSERT_GT(tabulacao, 0);
    // Importado and Receptivo stay S as left checked, Regrava is N as unchecked, ReceptivoPesq has
    // no checkbox in this dialog and reads N, and the locked schedule kind is stored as NULL.
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT_WS('|', id_Categoria, tab_Sigla, tab_Desc, tab_Visivel_Importado, "
                                   "tab_Visivel_Receptivo, tab_Visivel_ReceptivoPesq, tab_Visivel_Regrava, "
                                   "IFNULL(id_TipoAgenda, 'NULL'), id_Ativo) FROM campanha_demo.Tabulacao "
                                   "WHERE id_Tabulacao = %1")
                        .arg(tabulacao))
                  .toString(),
              QStringLiteral("%1|ABCDEF|NAO QUER|S|S|N|N|NULL|1").arg(categoria));
    // The panel's counter shows the total of the one new tabulation.
    EXPECT_EQ(tela.pnlTabulacao->lblQtdeRegistros->text(), TFListaCadastro::TextoTotal + QStringLiteral("1"));

    // Up: one order lower, still on the moved category.
    const int ordem = tela.getDaoCategoria().cat_Ordem;
    // btnAcima lowers cat_Ordem by one and keeps the moved category current; btnAbaixo raises it
    // back, so the order ends where it started.
    tela.pnlCategoria->btnAcima->click();
    EXPECT_EQ(tela.pnlCategoria->getChaveAtual(), categoria);
    EXPECT_EQ(tela.getDaoCategoria().cat_Ordem, ordem - 1);
    tela.pnlCategoria->btnAbaixo->click();
    EXPECT_EQ(tela.getDaoCategoria().cat_Ordem, ordem);

    // The system category: painted, a double click does nothing, Alter is refused.
    prompter.mensagens.clear();
    // Locate moves the data set, and the screen with it, onto category 1.
    ASSERT_TRUE(tela.getDaoCategoria().Locate(QStringLiteral("id_Categoria"), 1));
    EXPECT_EQ(amostraAtual(tela.pnlCategoria, tela.getDaoCategoria())->Caption, QStringLiteral("Categoria Sistema"));
    // The sample gives both a caption and a background colour for this row.
    EXPECT_EQ(amostraAtual(tela.pnlCategoria, tela.getDaoCategoria())->Fundo, QColor(234, 255, 250));
    // The grid's doubleClicked signal is emitted for the current row, as a user's double click
    // would be; it must neither open the editor nor show a message.
    emit tela.pnlCategoria->grdLista->doubleClicked(
        tela.pnlCategoria->grdLista->model()->index(tela.getDaoCategoria().getDataSet()->getRecNo(), 1));
    EXPECT_TRUE(prompter.mensagens.isEmpty());
    tela.pnlCategoria->btnAlterar->click();
    // The Alter button, unlike the double click, explains its refusal.
    EXPECT_EQ(prompter.textos(), QStringList{QStringLiteral("Alterar Categoria: a categoria de sistema não pode ser alterada.")});

    // The category of the import's finished leads takes no new tabulation.
    prompter.mensagens.clear();
    ASSERT_TRUE(tela.getDaoCategoria().Locate(QStringLiteral("id_Categoria"), 2));
    // No dialog is armed: the click is expected to stop at the refusal message.
    tela.pnlTabulacao->btnNovo->click();
    EXPECT_EQ(prompter.textos(),
              QStringList{QStringLiteral("Cadastro Tabulação: não é possível incluir novas tabulações para esta categoria.")});

    // Back on ours; leaving and entering again keeps both rows.
    ASSERT_TRUE(tela.getDaoCategoria().Locate(QStringLiteral("id_Categoria"), categoria));
    // Locating the category brings the tabulation panel back to the tabulation created for it.
    EXPECT_EQ(tela.pnlTabulacao->getChaveAtual(), tabulacao);
    // Leaving and re-entering with false keeps both panels on the same keys.
    tela.SaiuItemMenu();
    tela.EntrarItemMenu(false);
    EXPECT_EQ(tela.pnlCategoria->getChaveAtual(), categoria);
    EXPECT_EQ(tela.pnlTabulacao->getChaveAtual(), tabulacao);

    // Deleting the tabulation, then the category.
    prompter.mensagens.clear();
    // Two yes answers, one per deletion question; the tabulation is deleted first, so the category
    // has none left when its turn comes.
    prompter.respostasPergunta = {true, true};
    tela.pnlTabulacao->btnExcluir->click();
    tela.pnlCategoria->btnExcluir->click();
    // Exactly two messages, the two questions, with no error from either deletion.
    ASSERT_EQ(prompter.mensagens.size(), 2) << prompter.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(prompter.mensagens[0].texto, QStringLiteral("Confirma a exclusão da tabulação \"NAO QUER\"?"));
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Excluir Tabulação"));
    EXPECT_EQ(prompter.mensagens[1].texto, QStringLiteral("Confirma a exclusão da categoria \"") + desc + QStringLiteral("\"?"));
    EXPECT_EQ(prompter.mensagens[1].titulo, QStringLiteral("Excluir Categoria"));
    // The category row is gone from the database, not only from the screen.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM campanha_demo.Categoria WHERE id_Categoria = %1").arg(categoria))
                  .toInt(),
              0);
}

// Existing tabulations: a category that keeps the lead open offers the
// schedule kinds; the dialer's category makes them invisible; a system
// tabulation is refused.
TEST_F(TabulacaoTelaTest, TabulationsOfSpecialAndSchedulingCategories)
{
    const QString desc = unico(QStringLiteral("AGENDA "));
    // Inserted by SQL rather than through the dialog, so the test starts from a category whose
    // kind offers schedule kinds, with cat_Ordem and the flags given explicitly.
    cenario->sql(QStringLiteral("INSERT INTO campanha_demo.Categoria (cat_Desc, cat_Ordem, id_TipoCategoria, cat_Contatado, "
                                "cat_Contatado_Efetivo, cat_Sistema) VALUES ('%1', 0, 1, 'S', 'N', 'N')")
                     .arg(desc));
    const qint64 categoria =
        valor(QStringLiteral("SELECT id_Categoria FROM campanha_demo.Categoria WHERE cat_Desc = '%1'").arg(desc)).toLongLong();
    TFItemMenuCadastroTabulacao tela;
    tela.show();
    tela.EntrarItemMenu(true);
    ASSERT_TRUE(tela.getDaoCategoria().Locate(QStringLiteral("id_Categoria"), categoria));
    // Saved inactive with an individual schedule kind, in one confirmation.
    aoAbrir<TFLancamentoCadastroTabulacao>([&](TFLancamentoCadastroTabulacao *d) {
        EXPECT_TRUE(d->cmbTipoAgenda->isEnabled());
        d->edtSigla->setText(QStringLiteral("RET"));
        d->edtDescricao->setText(QStringLiteral("RETORNO"));
        escolher(d->cmbTipoAgenda, QStringLiteral("AGENDA INDIVIDUAL"));
        d->cmbAtivo->setCurrentText(QStringLiteral("INATIVO"));
        confirmar(d);
    });
    tela.pnlTabulacao->btnNovo->click();
    const qint64 tabulacao = tela.pnlTabulacao->getChaveAtual();
    // An inactive tabulation gets its own sample caption.
    EXPECT_EQ(amostraAtual(tela.pnlTabulacao, tela.getDaoTabulacao())->Caption, QStringLiteral("Tabulação Inativa"));
    // Armed for the double click below: the editor opens on the saved row with its stored values,
    // and the test switches it back to active.
    aoAbrir<TFLancamentoCadastroTabulacao>([&](TFLancamentoCadastroTabulacao *d) {
        EXPECT_EQ(d->edtCodigo->text(), QString::number(tabulacao));
        EXPECT_EQ(d->cmbTipoAgenda->currentText(), QStringLiteral("AGENDA INDIVIDUAL"));
        EXPECT_EQ(d->cmbAtivo->currentText(), QStringLiteral("INATIVO"));
        d->cmbAtivo->setCurrentText(QStringLiteral("ATIVO"));
        confirmar(d);
    });
    emit tela.pnlTabulacao->grdLista->doubleClicked(
        tela.pnlTabulacao->grdLista->model()->index(tela.getDaoTabulacao().getDataSet()->getRecNo(), 1));
    // The stored schedule kind and active flag after the edit, read as one pipe-joined string.
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT_WS('|', id_TipoAgenda, id_Ativo) FROM campanha_demo.Tabulacao "
                                   "WHERE id_Tabulacao = %1")
                        .arg(tabulacao))
                  .toString(),
              QStringLiteral("4|1"));
    // Nothing in this test so far, neither the saves nor the double click, may have produced a
    // message.
    EXPECT_TRUE(prompter.mensagens.isEmpty()) << prompter.textos().join(QLatin1Char('|')).toStdString();

    // The dialer's category: a new tabulation is visible nowhere.
    ASSERT_TRUE(tela.getDaoCategoria().Locate(QStringLiteral("id_Categoria"), 3));
    // For category 3 every visibility checkbox starts unchecked and locked; the lambda only
    // inspects them and confirms nothing.
    aoAbrir<TFLancamentoCadastroTabulacao>([&](TFLancamentoCadastroTabulacao *d) {
        for (QCheckBox *c : {d->chkVisivelImportado, d->chkVisivelReceptivo, d->chkVisivelRegrava}) {
            EXPECT_FALSE(c->isChecked());
            EXPECT_FALSE(c->isEnabled());
        }
    });
    tela.pnlTabulacao->btnNovo->click();

    // A system tabulation (of the system category 1).
    ASSERT_TRUE(tela.getDaoCategoria().Locate(QStringLiteral("id_Categoria"), 1));
    // Tabulation 1 of category 1 is located to reach a system row, whose Alter is refused with a
    // message.
    ASSERT_TRUE(tela.getDaoTabulacao().Locate(QStringLiteral("id_Tabulacao"), 1));
    EXPECT_EQ(amostraAtual(tela.pnlTabulacao, tela.getDaoTabulacao())->Caption, QStringLiteral("Tabulação Sistema"));
    tela.pnlTabulacao->btnAlterar->click();
    EXPECT_EQ(prompter.textos(), QStringList{QStringLiteral("Alterar Tabulação: a tabulação de sistema não pode ser alterada.")});

    // A dialog built alone, outside the screen, is expected to throw std::runtime_error when asked
    // to open the tabulation created above.
    TFLancamentoCadastroTabulacao dialogo;
    EXPECT_THROW(dialogo.AbrirLancamento(tabulacao), std::runtime_error);
}

// The attendance statuses: the campaign in the title, the dialog's
// validation and fixed kind, the order buttons, system rows refused also on
// a double click, deletion.
TEST_F(TabulacaoTelaTest, AttendanceStatuses)
{
    TFItemMenuCadastroStatusAtendimento tela;
    tela.show();
    tela.EntrarItemMenu(true);
    // The campaign's description is read from the database so the expected title uses the same
    // text.
    const QString campanhaDesc =
        valor(QStringLiteral("SELECT camp_Desc FROM dominiox.CAMPANHA WHERE id_Campanha = %1").arg(campanha)).toString();
    EXPECT_EQ(tela.getLista()->title(),
              QStringLiteral("Lista de Status de Atendimento Diponíveis (") + campanhaDesc + QStringLiteral(")"));

    const QString desc = unico(QStringLiteral("STATUS "));
    // Three refused confirmations, for Ativo cleared to -1, the description and the status kind,
    // in that order, then a save with ReiniciarTentativas checked.
    aoAbrir<TFLancamentoStatusAtendimento>([&](TFLancamentoStatusAtendimento *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Status Atendimento"));
        EXPECT_EQ(d->cmbAtivo->currentText(), QStringLiteral("ATIVO"));
        d->cmbAtivo->setCurrentIndex(-1);
        confirmar(d);
        d->cmbAtivo->setCurrentText(QStringLiteral("ATIVO"));
        confirmar(d);
        QTest::keyClicks(d->edtDescricao, desc.toLower());
        confirmar(d);
        d->cmbTipoStatusAtendimento->setCurrentIndex(0);
        d->chkReiniciarTentativas->setChecked(true);
        confirmar(d);
    });
    tela.getLista()->btnNovo->click();
    EXPECT_EQ(prompter.textos(), (QStringList{QStringLiteral("Campo \"Ativo\" é obrigatório."),
                                              QStringLiteral("Campo \"Descrição\" é obrigatório."),
                                              QStringLiteral("Campo \"Tipo Status Atendimento\" é obrigatório.")}));
    TDaoStatusAtendimento &status = tela.getDaoStatusAtendimento();
    const qint64 id = tela.getLista()->getChaveAtual();
    ASSERT_EQ(status.sta_Desc, desc);
    // Only ReiniciarTentativas was checked, so the three flags concatenate as N, S and N.
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT(sta_PriorizarTelefone, sta_ReiniciarTentativas, sta_Sistema) FROM "
                                   "campanha_demo.StatusAtendimento WHERE id_StatusAtendimento = %1")
                        .arg(id))
                  .toString(),
              QStringLiteral("NSN"));

    const int ordem = status.sta_Ordem;
    // btnAbaixo raises sta_Ordem by one, the opposite of btnAcima, and stays on the same status.
    tela.getLista()->btnAbaixo->click();
    EXPECT_EQ(tela.getLista()->getChaveAtual(), id);
    EXPECT_EQ(status.sta_Ordem, ordem + 1);
    tela.getLista()->btnAcima->click();
    EXPECT_EQ(status.sta_Ordem, ordem);

    prompter.mensagens.clear();
    // On an existing status the kind is locked and the checkbox shows what was saved; setting it
    // inactive must save with no message.
    aoAbrir<TFLancamentoStatusAtendimento>([&](TFLancamentoStatusAtendimento *d) {
        EXPECT_FALSE(d->cmbTipoStatusAtendimento->isEnabled());
        EXPECT_TRUE(d->chkReiniciarTentativas->isChecked());
        d->cmbAtivo->setCurrentText(QStringLiteral("INATIVO"));
        confirmar(d);
    });
    tela.getLista()->btnAlterar->click();
    EXPECT_TRUE(prompter.mensagens.isEmpty()) << prompter.textos().join(QLatin1Char('|')).toStdString();
    // The inactive status is painted with its own caption.
    EXPECT_EQ(amostraAtual(tela.getLista(), status)->Caption, QStringLiteral("Status Inativo"));

    // The system status: painted, and refused on a double click.
    ASSERT_TRUE(status.Locate(QStringLiteral("id_StatusAtendimento"), 1));
    EXPECT_EQ(amostraAtual(tela.getLista(), status)->Caption, QStringLiteral("Status Sistema"));
    // Unlike the category list, a double click on a system status is refused with a message.
    emit tela.getLista()->grdLista->doubleClicked(tela.getLista()->grdLista->model()->index(status.getDataSet()->getRecNo(), 1));
    EXPECT_EQ(prompter.textos(),
              QStringList{QStringLiteral("Alterar Status Atendimento: o registro de sistema não pode ser alterado.")});

    prompter.mensagens.clear();
    ASSERT_TRUE(status.Locate(QStringLiteral("id_StatusAtendimento"), id));
    // One yes answer for the single deletion question.
    prompter.respostasPergunta = {true};
    tela.getLista()->btnExcluir->click();
    ASSERT_FALSE(prompter.mensagens.isEmpty());
    EXPECT_EQ(prompter.mensagens[0].texto,
              QStringLiteral("Confirma a exclusão do status de atendimento \"") + desc + QStringLiteral("\"?"));
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Excluir Status Atendimento"));
    // The row is gone from the database after the confirmed deletion.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM campanha_demo.StatusAtendimento WHERE id_StatusAtendimento = %1")
                        .arg(id))
                  .toInt(),
              0);
}

} // namespace
