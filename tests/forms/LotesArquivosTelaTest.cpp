/*
 * Drives the lot and imported-file screens against the demo schema. It covers opening them from
 * the administrative console and the import summary dialog, whose buttons follow the file's
 * status. It also covers the lot list's filter, creation and deletion, the lot dialog's file grid
 * leading to the summary, and the file list's release and delete. The fixture base supplies the
 * database, lot, skill, files and leads, and SetUp adds an administrator login. Each dialog is
 * driven by a handler set with aoAbrir before the call that opens it, while the prompter records
 * messages and answers questions from respostasPergunta.
 */
#include "support/ImportacaoTeste.h"
#include "support/LoginTeste.h"

#include "support/DialogoModalTeste.h"
#include "support/PrompterTeste.h"

#include "forms/FAdministrativo.h"
#include "forms/FDetalheImportacao.h"
#include "forms/FItemMenuGestaoArquivos.h"
#include "forms/FItemMenuLotesImportados.h"
#include "forms/FLancamentoLote.h"
#include "forms/FiltroImportacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <stdexcept>

namespace {

// An administrator logged in to a campaign of the demo schema, where the
// test's own skill, lot, file and leads live.
class LotesArquivosTelaTest : public TTesteImportacao
{
protected:
    void SetUp() override
    {
        TTesteImportacao::SetUp();
        // No connection means the base setup skipped the test, so no login is attempted.
        if (!dm)
            return;
        cenario = std::make_unique<TCenarioLogin>();
        login = EntrarComoAdministrador(*cenario, {cenario->NovaCampanha(QStringLiteral("IMPORTACAO "))});
        ASSERT_NE(login, nullptr);
    }

    // Reads the fixture skill's description, which is the text the lot dialog's skill combo is
    // searched for.
    QString descricaoSkill()
    {
        return valor(*dm, QStringLiteral("SELECT skl_Desc FROM <%CAMP>.Skill WHERE id_Skill = %1").arg(idSkill()))
            .toString();
    }

    std::unique_ptr<TCenarioLogin> cenario;
    std::unique_ptr<TLoginControle> login;
    TPrompterTeste prompter;
};

} // namespace

TEST_F(LotesArquivosTelaTest, TheConsoleOpensTheLotAndFileScreensFromTheirEntries)
{
    TFAdministrativo console;
    // Uses EXPECT rather than ASSERT so that a missing entry still lets the other entry be tried.
    // value(0) gives a null pointer when nothing was found, and the dynamic_cast checks below then
    // fail.
    auto abrir = [&](TSelecaoMenuPrincipal menu, const QString &texto) {
        console.setSelecaoMenuPrincipal(menu);
        const auto itens = console.trvItens->findItems(texto, Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(itens.size(), 1) << texto.toStdString();
        console.doAbrirItemMenu(itens.value(0));
        return console.getItemMenuAtual();
    };
    auto *lotes = dynamic_cast<TFItemMenuLotesImportados *>(abrir(menuAreaTrabalho, QStringLiteral("Lotes Importados")));
    ASSERT_NE(lotes, nullptr);
    EXPECT_EQ(lotes->getCaption(), QStringLiteral("Lotes Importados"));
    auto *arquivos = dynamic_cast<TFItemMenuGestaoArquivos *>(
        abrir(menuImportacao, QStringLiteral("Gestão dos Arquivos Importados")));
    ASSERT_NE(arquivos, nullptr);
    EXPECT_EQ(arquivos->getCaption(), QStringLiteral("Gestão dos Arquivos Importados"));
    EXPECT_TRUE(prompter.mensagens.isEmpty()) << prompter.textos().join(QLatin1Char('\n')).toStdString();
}

TEST_F(LotesArquivosTelaTest, TheSummaryOffersWhatTheStatusAllowsAndClosesWithOkOnceReleased)
{
    // A file with two leads, for which the summary grid is expected to show two rows.
    const qint64 arquivo = novoArquivo();
    leadDoArquivo(arquivo);
    leadDoArquivo(arquivo, 3, 5);

    TFDetalheImportacao detalhe;
    aoAbrir<TFDetalheImportacao>([&](TFDetalheImportacao *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Resumo da Importação do Arquivo"));
        EXPECT_EQ(d->lblArquivo->text(), QStringLiteral("leads.csv"));
        EXPECT_TRUE(d->lblDataLiberacao->text().isEmpty());
        EXPECT_TRUE(d->btnLiberar->isEnabled());
        EXPECT_TRUE(d->btnExcluir->isEnabled());
        EXPECT_FALSE(d->btnDescontinuar->isEnabled());
        EXPECT_EQ(d->grdResumo->model()->rowCount(), 2);
        // Escape is swallowed, so the summary closes only through its buttons.
        QTest::keyClick(d, Qt::Key_Escape);
        EXPECT_TRUE(d->isVisible()) << "Escape does not close the summary";
        // Queued before the click so the release confirmation gets yes; the release then accepts
        // the dialog.
        prompter.respostasPergunta = {true};
        d->btnLiberar->click();
    });
    EXPECT_EQ(detalhe.AbrirLancamento(arquivo), QDialog::Accepted);
    // Status 2 is what a released file reads back; the file list test sees the same file status as
    // siLiberado.
    EXPECT_EQ(statusArquivo(arquivo), 2);
    EXPECT_EQ(prompter.textos().last(), QStringLiteral("O arquivo e os respectivos leads foram liberados para produção."));

    // A released file can no longer be released but can be discontinued, and it shows its release
    // date.
    TFDetalheImportacao liberado;
    aoAbrir<TFDetalheImportacao>([](TFDetalheImportacao *d) {
        EXPECT_FALSE(d->btnLiberar->isEnabled());
        EXPECT_TRUE(d->btnDescontinuar->isEnabled());
        EXPECT_FALSE(d->lblDataLiberacao->text().isEmpty());
        // The close button is found by its caption, and closing it this way rejects the dialog.
        for (QPushButton *b : d->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Fechar"))
                b->click();
    });
    EXPECT_EQ(liberado.AbrirLancamento(arquivo), QDialog::Rejected);

    TFDetalheImportacao ausente;
    // An id a million past the new file's is expected to be absent, and opening it throws
    // runtime_error with the message checked below.
    try {
        ausente.AbrirLancamento(arquivo + 1000000);
        ADD_FAILURE() << "a file that does not exist opened";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "ID Arquivo não encontrado");
    }
}

TEST_F(LotesArquivosTelaTest, LotsAreFilteredAddedAndDeleted)
{
    TFItemMenuLotesImportados tela;
    tela.show();
    tela.EntrarItemMenu(true);
    TFListaCadastro *lista = tela.getLista();
    // Positions the list on the fixture lot, which the default filter includes.
    lista->Carregar(idLote);
    EXPECT_EQ(lista->getChaveAtual(), idLote) << "a lot valid now is listed by default";
    // The inactive filter removes the fixture lot from the dataset.
    tela.Filtro->rdbInativos->setChecked(true);
    EXPECT_FALSE(tela.getDaoLote().Locate(QStringLiteral("id_Lote"), idLote)) << "only inactive lots";
    tela.Filtro->rdbAtivos->setChecked(true);
    EXPECT_FALSE(tela.Filtro->cmbDias->currentText().isEmpty());
    EXPECT_EQ(tela.Filtro->cmbDias->currentText(), QStringLiteral("30 Dias"));
    // Unchecking the day limit disables the days combo. It is checked again so the filter ends as
    // it began.
    tela.Filtro->chkDias->setChecked(false);
    EXPECT_FALSE(tela.Filtro->cmbDias->isEnabled());
    tela.Filtro->chkDias->setChecked(true);

    const QString descricao = unico(QStringLiteral("NOVO LOTE"));
    const QString skill = descricaoSkill();
    aoAbrir<TFLancamentoLote>([&](TFLancamentoLote *d) {
        EXPECT_FALSE(d->btnDetalhesArquivo->isEnabled()) << "a new lot has no files";
        EXPECT_TRUE(d->chkConsultaListaRestritiva->isChecked());
        EXPECT_TRUE(d->edtInicio->text().endsWith(QStringLiteral(" 00:00")));
        // With an empty description, the first confirm reports it and the dialog stays open.
        confirmar(d);
        EXPECT_TRUE(prompter.textos().value(0).contains(QStringLiteral("Descrição"))) << prompter.textos().value(0).toStdString();
        d->edtDescricao->setText(descricao);
        d->cmbSkill->setCurrentIndex(d->cmbSkill->findText(skill));
        d->edtFim->setText(QStringLiteral("31/12/2099 23:59"));
        confirmar(d);
    });
    lista->btnNovo->click();
    // Only the description message was raised, since the second confirm saved without any other.
    ASSERT_EQ(prompter.mensagens.size(), 1) << prompter.textos().join(QLatin1Char('\n')).toStdString();
    const qint64 novo = lista->getChaveAtual();
    // Descriptions are saved upper-cased.
    EXPECT_EQ(tela.getDaoLote().lot_Desc, descricao.toUpper()) << "the list stands on the saved lot";
    EXPECT_EQ(tela.getDaoLote().id_Skill, idSkill());

    prompter.respostasPergunta = {true};
    lista->btnExcluir->click();
    // The question names the lot in quotes, upper-cased as it was saved.
    EXPECT_EQ(prompter.mensagens.last().texto,
              QStringLiteral("Confirma a exclusão do lote \"") + descricao.toUpper() + QStringLiteral("\"?"));
    EXPECT_EQ(prompter.mensagens.last().titulo, QStringLiteral("Excluir Lote"));
    EXPECT_FALSE(existe(QStringLiteral("Lote"), QStringLiteral("id_Lote"), novo));
}

TEST_F(LotesArquivosTelaTest, TheLotDialogListsItsFilesAndOpensTheirSummary)
{
    const qint64 arquivo = novoArquivo();
    leadDoArquivo(arquivo);
    TFLancamentoLote dialogo;
    aoAbrir<TFLancamentoLote>([&](TFLancamentoLote *d) {
        // The lot dialog opens on the fixture lot, whose single file makes the details button
        // usable.
        EXPECT_EQ(d->edtCodigo->text(), QString::number(idLote));
        EXPECT_EQ(d->grdArquivos->model()->rowCount(), 1);
        ASSERT_TRUE(d->btnDetalhesArquivo->isEnabled());
        // Nested handler: the summary opens from inside the lot dialog's handler when the details
        // button is clicked.
        aoAbrir<TFDetalheImportacao>([&](TFDetalheImportacao *detalhe) {
            EXPECT_EQ(detalhe->lblLote->text(), valor(*dm, QStringLiteral("SELECT lot_Desc FROM <%CAMP>.Lote WHERE id_Lote = %1")
                                                                 .arg(idLote)).toString());
            prompter.respostasPergunta = {true};
            detalhe->btnExcluir->click();
        });
        d->btnDetalhesArquivo->click();
        // Once the summary returns, the lot dialog has reloaded its grid: no rows, and the details
        // button is disabled.
        EXPECT_EQ(d->grdArquivos->model()->rowCount(), 0) << "the deleted file leaves the list";
        EXPECT_FALSE(d->btnDetalhesArquivo->isEnabled());
    });
    dialogo.AbrirLancamento(idLote);
    EXPECT_FALSE(existe(QStringLiteral("Arquivo"), QStringLiteral("id_Arquivo"), arquivo));
}

TEST_F(LotesArquivosTelaTest, TheFileListReleasesAndDeletesTheCurrentFile)
{
    const qint64 arquivo = novoArquivo();
    leadDoArquivo(arquivo);
    TFItemMenuGestaoArquivos tela;
    tela.show();
    tela.EntrarItemMenu(true);
    TFListaCadastro *lista = tela.getLista();
    // A file imported today passes the default filter, so the list can stand on it.
    lista->Carregar(arquivo);
    ASSERT_EQ(lista->getChaveAtual(), arquivo) << "a file imported today is listed by default";

    prompter.respostasPergunta = {true};
    // Release asks first. With yes, the file is released, and the list is read again and stays on
    // the same file.
    tela.btnLiberar->click();
    EXPECT_EQ(statusArquivo(arquivo), 2);
    EXPECT_EQ(lista->getChaveAtual(), arquivo) << "the list is read again on the file";
    EXPECT_EQ(tela.getDaoArquivo().id_StatusImportacao, TRegStatusImportacao::siLiberado);

    prompter.respostasPergunta = {true};
    // A second release is refused because of the status, and a message is shown.
    tela.btnLiberar->click();
    EXPECT_EQ(prompter.textos().last(),
              QStringLiteral("Operação não permitida. Verifique o Status de Importação do arquivo."));

    prompter.respostasPergunta = {true};
    // Deleting through the action with yes queued removes the row, and the dataset no longer finds
    // it.
    tela.actExcluir->trigger();
    EXPECT_FALSE(existe(QStringLiteral("Arquivo"), QStringLiteral("id_Arquivo"), arquivo));
    EXPECT_FALSE(tela.getDaoArquivo().Locate(QStringLiteral("id_Arquivo"), arquivo));
}
