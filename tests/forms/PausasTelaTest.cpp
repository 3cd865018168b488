/*
 * Drives the console's pause screens against the database: the pause registry
 * (TFItemMenuConfigPausas), the campaign's pause links (TFItemMenuConfigPausaCampanha) and the
 * dialogs they open. Every test runs as an administrator logged into the scenario's campaign and
 * linked to one more. A dialog is driven by a callback registered with aoAbrir, and that callback
 * runs only when the button clicked after it opens the dialog. Messages and yes/no answers pass
 * through the fixture's prompter, whose list is cleared between steps so each check sees only its
 * own messages. Results are read both from the screens' DAOs and by direct queries on the dominiox
 * tables.
 */
#include "support/PabxTeste.h"

#include "support/DialogoModalTeste.h"
#include "support/PrompterTeste.h"

#include "forms/FAdministrativo.h"
#include "forms/FItemMenuConfigPausaCampanha.h"
#include "forms/FItemMenuConfigPausas.h"
#include "forms/FLancamentoCadastroPausa.h"
#include "forms/FLancamentoPausaCampanha.h"
#include "forms/FSelecaoPausa.h"
#include "forms/GradeFuncoes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// An administrator logged in to the scenario's campaign (and linked to one
// more), as the console's screens expect.
class PausasTelaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes before the scenario is built, so a skipped test creates no records.
        SKIP_SEM_BANCO();
        c = std::make_unique<TCenarioTelefonia>();
        // The second campaign gives the campaign combo its second entry and, in the link test,
        // holds a link of its own. That test finds it in the combo by passing the same prefix
        // through c->Login.nome, so the two strings must stay equal.
        outra = c->Login.NovaCampanha(QStringLiteral("OUTRA TEL "));
        // The login is linked to both campaigns, which is why the console test expects two entries
        // in cmbCampanha.
        login = EntrarComoAdministrador(c->Login, {c->Campanha, outra});
        // An ASSERT in SetUp keeps the test body from running with a null login.
        ASSERT_NE(login, nullptr);
    }

    // The pause the screen's grid stands on.
    static qint64 pausaAtual(TFItemMenuConfigPausas &tela) { return tela.getDaoPausa().id_Pausa; }

    // Returns the single value of a query run through the scenario's login. It is used to read
    // stored columns directly instead of through the screens.
    QVariant valor(const QString &sql) { return c->Login.valor(sql); }

    std::unique_ptr<TCenarioTelefonia> c;
    std::unique_ptr<TLoginControle> login;
    // Receives every message and question the screens raise. respostasPergunta holds, in order,
    // the answers given to the confirmation questions.
    TPrompterTeste prompter;
    // Id of the second campaign; it stays 0 until SetUp creates it.
    qint64 outra = 0;
};

TEST_F(PausasTelaTest, TheConsoleOpensBothPauseScreensFromTheirEntries)
{
    TFAdministrativo console;
    // Switches the console to the general configuration menu so that trvItens holds the pause
    // entries.
    console.setSelecaoMenuPrincipal(menuConfigGeral);
    // Finds the entry by its exact caption anywhere in the tree, expects exactly one match, opens
    // it and returns the screen now current. If nothing is found, itens.value(0) is null; the
    // EXPECT reports the caption, and the ASSERT on the cast stops the test.
    auto abrir = [&](const QString &texto) {
        const auto itens = console.trvItens->findItems(texto, Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(itens.size(), 1) << texto.toStdString();
        console.doAbrirItemMenu(itens.value(0));
        return console.getItemMenuAtual();
    };
    // The dynamic_cast checks that the entry opened the concrete screen type, not just some
    // screen.
    auto *pausas = dynamic_cast<TFItemMenuConfigPausas *>(abrir(QStringLiteral("Cadastro de Pausas")));
    ASSERT_NE(pausas, nullptr);
    EXPECT_EQ(pausas->getCaption(), QStringLiteral("Cadastro de Pausas"));
    auto *campanha = dynamic_cast<TFItemMenuConfigPausaCampanha *>(abrir(QStringLiteral("Pausas da Campanha")));
    ASSERT_NE(campanha, nullptr);
    EXPECT_EQ(campanha->getCaption(), QStringLiteral("Pausas da Campanha"));
    EXPECT_EQ(campanha->getIdCampanha(), c->Campanha) << "starts at the login campaign";
    EXPECT_EQ(campanha->cmbCampanha->count(), 2) << "the user's campaigns";
    // Opening both screens raised no message at all.
    EXPECT_TRUE(prompter.mensagens.isEmpty());
}

TEST_F(PausasTelaTest, PausesAreCreatedChangedAndDeletedOnlyWhenNoLongerLinked)
{
    TFItemMenuConfigPausas tela;
    tela.show();
    // The first entry (true) loads the grid before any button is used.
    tela.EntrarItemMenu(true);
    // The description of the new pause; it is compared with the grid and with the deletion
    // question further on.
    const QString nome = c->Login.nome(QStringLiteral("TELA "));

    // A new pause: a failed validation keeps the dialog open and usable.
    aoAbrir<TFLancamentoCadastroPausa>([&](TFLancamentoCadastroPausa *d) {
        // These are the defaults of a new pause: operator unpause on, late unpause checked but
        // locked, no maximum time, a zero minimum and status ATIVO.
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Cadastro de Pausa"));
        EXPECT_TRUE(d->chkOperDespausa->isChecked());
        EXPECT_TRUE(d->chkDespausarAtrasado->isChecked());
        EXPECT_FALSE(d->chkDespausarAtrasado->isEnabled());
        EXPECT_FALSE(d->edtTempoMax->isEnabled());
        EXPECT_EQ(d->edtTempoMinimo->text(), QStringLiteral("00:00:00"));
        EXPECT_EQ(d->cmbAtivo->currentText(), QStringLiteral("ATIVO"));
        // Confirming with an empty description must leave the dialog open, with exactly one
        // required-field message.
        confirmar(d);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(prompter.textos(), QStringList{QStringLiteral("Campo \"Descrição\" é obrigatório.")});
        // After the failed confirmation no button is left disabled, so the dialog can still be
        // used.
        for (auto *b : d->findChildren<QPushButton *>())
            EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
        d->edtDescricao->setText(nome);
        // Index 1 of the type combo is stored as id_TipoPausa 2, as checked below.
        d->cmbTipoPausa->setCurrentIndex(1);
        d->chkSomenteSupervisor->setChecked(true);
        // 00:01:30 is 1×60 + 30 = 90 seconds, the value checked in psa_SegMinimoPausado_DEF.
        d->edtTempoMinimo->setText(QStringLiteral("00:01:30"));
        confirmar(d);
    });
    // This click opens the dialog and runs the callback above, so the callback must be registered
    // first.
    tela.btnNova->click();
    // The grid is left on the new pause, so its id can be read from the screen's DAO.
    const qint64 nova = pausaAtual(tela);
    ASSERT_EQ(tela.getDaoPausa().psa_Desc, nome) << "the grid stands on the new pause";
    c->Pausas << nova;
    // Shared WHERE part for reading this pause's columns one by one.
    const QString linha = QStringLiteral("FROM dominiox.PAUSA WHERE id_Pausa = %1").arg(nova);
    // No maximum was checked, so no maximum time is stored.
    EXPECT_TRUE(valor(QStringLiteral("SELECT psa_SegTempo ") + linha).isNull());
    EXPECT_EQ(valor(QStringLiteral("SELECT psa_SegMinimoPausado_DEF ") + linha).toInt(), 90);
    EXPECT_EQ(valor(QStringLiteral("SELECT id_TipoPausa ") + linha).toInt(), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT psa_SomenteSupervisor_DEF ") + linha).toString(), QStringLiteral("S"));
    // Late unpause keeps its default 'S' even though its box was locked while editing.
    EXPECT_EQ(valor(QStringLiteral("SELECT psa_OperDespausaAtrasado_DEF ") + linha).toString(), QStringLiteral("S"));

    // Changing it: a maximum with its countdown, the late unpause refused.
    prompter.mensagens.clear();
    aoAbrir<TFLancamentoCadastroPausa>([&](TFLancamentoCadastroPausa *d) {
        // The change dialog loads the saved id and the 90-second minimum back into its fields.
        EXPECT_EQ(d->edtCodigo->text(), QString::number(nova));
        EXPECT_EQ(d->edtTempoMinimo->text(), QStringLiteral("00:01:30"));
        EXPECT_FALSE(d->chkTempoMax->isChecked());
        // Checking the maximum unlocks the maximum time, the countdown and late unpause.
        d->chkTempoMax->setChecked(true);
        EXPECT_TRUE(d->edtTempoMax->isEnabled());
        EXPECT_TRUE(d->chkDecrementar->isEnabled());
        EXPECT_TRUE(d->chkDespausarAtrasado->isEnabled());
        // With the maximum checked but empty, confirming names the "Tempo Max." field.
        confirmar(d);
        EXPECT_EQ(prompter.textos(), QStringList{QStringLiteral("Campo \"Tempo Max.\" é obrigatório.")});
        // 00:10:00 is 600 seconds, checked both in the table and in the reloaded grid.
        d->edtTempoMax->setText(QStringLiteral("00:10:00"));
        d->chkDecrementar->setChecked(true);
        d->chkDespausarAtrasado->setChecked(false);
        // With operator unpause off, late unpause is locked. A check set while it is locked is
        // still there once operator unpause is turned back on.
        d->chkOperDespausa->setChecked(false);
        EXPECT_FALSE(d->chkDespausarAtrasado->isEnabled());
        d->chkDespausarAtrasado->setChecked(true);
        d->chkOperDespausa->setChecked(true);
        EXPECT_TRUE(d->chkDespausarAtrasado->isChecked());
        // Left unchecked so that the save stores 'N' for late unpause.
        d->chkDespausarAtrasado->setChecked(false);
        confirmar(d);
    });
    tela.btnAlterar->click();
    EXPECT_EQ(pausaAtual(tela), nova);
    EXPECT_EQ(valor(QStringLiteral("SELECT psa_SegTempo ") + linha).toInt(), 600);
    EXPECT_EQ(valor(QStringLiteral("SELECT psa_DecrementarTempo ") + linha).toString(), QStringLiteral("S"));
    EXPECT_EQ(valor(QStringLiteral("SELECT psa_OperDespausaAtrasado_DEF ") + linha).toString(), QStringLiteral("N"));
    // The DAO shows the new maximum, so the grid was reloaded after the change.
    EXPECT_EQ(tela.getDaoPausa().psa_SegTempo, 600) << "the grid was read again";

    // Linked: the deletion is refused with the message and the pause stays.
    const qint64 link = c->Vincular(nova, {});
    prompter.mensagens.clear();
    // The deletion question is answered yes, and the database then refuses the delete because the
    // pause is linked. That makes two messages: the question and the error.
    prompter.respostasPergunta = {true};
    tela.btnExcluir->click();
    ASSERT_EQ(prompter.mensagens.size(), 2);
    EXPECT_EQ(prompter.mensagens[0].texto, QStringLiteral("Confirma a exclusão da pausa \"%1\"?").arg(nome));
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Excluir Pausa"));
    EXPECT_EQ(prompter.mensagens[1].texto, QStringLiteral("Não foi possível excluir esta pausa. O registro esta sendo "
                                                          "utilizado pelo sistema.\r\rDica: você pode INATIVAR o registro."));
    EXPECT_EQ(prompter.mensagens[1].icone, TIconeMsg::Erro);
    // The refused delete leaves the grid on the same pause.
    EXPECT_EQ(pausaAtual(tela), nova);

    // No answer keeps it; once unlinked it goes.
    c->Login.sql(QStringLiteral("DELETE FROM dominiox.PAUSACAMPANHA WHERE id_PausaCampanha = %1").arg(link));
    // Answering no leaves the row in place (count 1). Answering yes next removes it from both the
    // table and the grid's DAO.
    prompter.respostasPergunta = {false};
    tela.btnExcluir->click();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) ") + linha).toInt(), 1);
    prompter.respostasPergunta = {true};
    tela.btnExcluir->click();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) ") + linha).toInt(), 0);
    EXPECT_FALSE(tela.getDaoPausa().Locate(QStringLiteral("id_Pausa"), nova));
}

TEST_F(PausasTelaTest, ThePauseGridShowsFlagsAsCheckBoxesPaintsInactivePausesAndKeepsItsPlace)
{
    // The inactive pause also has operator unpause off, so the two rows differ in the flag column.
    const qint64 inativa = c->NovaPausa({.Desc = QStringLiteral("INATIVA"), .OperDespausa = false, .Ativa = false});
    const qint64 ativa = c->NovaPausa({.Desc = QStringLiteral("ATIVA")});
    TFItemMenuConfigPausas tela;
    tela.show();
    // The grid is entered after both pauses exist, so it loads them.
    tela.EntrarItemMenu(true);
    TDaoPausa &dao = tela.getDaoPausa();
    QAbstractItemModel *m = tela.grdPausas->model();
    // Locate moves the DAO onto the pause, and its record number is used as the grid row. The
    // column is found by field name, so the index matches the pause and field asked for.
    auto indice = [&](qint64 id, const char *campo) {
        EXPECT_TRUE(dao.Locate(QStringLiteral("id_Pausa"), id));
        return m->index(dao.getDataSet()->getRecNo(), getColunaGrid(tela.grdPausas, QLatin1String(campo)));
    };
    // Flags are shown through the check-state role, with empty display text.
    EXPECT_EQ(m->data(indice(inativa, "psa_OperDespausa_DEF"), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(m->data(indice(ativa, "psa_OperDespausa_DEF"), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_TRUE(m->data(indice(ativa, "psa_OperDespausa_DEF"), Qt::DisplayRole).toString().isEmpty());
    EXPECT_EQ(m->headerData(getColunaGrid(tela.grdPausas, QStringLiteral("psa_Desc")), Qt::Horizontal).toString(),
              QStringLiteral("Descrição"));
    auto *delegate = getDelegateGrade(tela.grdPausas);
    // The delegate returns the shared inactive-pause sample, compared by address, for the inactive
    // row and null for the active one.
    EXPECT_EQ(delegate->getAmostra(indice(inativa, "psa_Desc")), &TFItemMenuConfigPausas::AmostraPausaInativa());
    EXPECT_EQ(delegate->getAmostra(indice(ativa, "psa_Desc")), nullptr);
    EXPECT_FALSE(tela.findChildren<QLabel *>().isEmpty());

    // The DAO is moved to the first row and another pause is created between leaving and
    // re-entering. EntrarItemMenu(false) must still return to the pause that was current when
    // SaiuItemMenu ran.
    dao.Locate(QStringLiteral("id_Pausa"), inativa);
    tela.SaiuItemMenu();
    dao.First();
    c->NovaPausa({.Desc = QStringLiteral("NOVA")});
    tela.EntrarItemMenu(false);
    EXPECT_EQ(pausaAtual(tela), inativa) << "back on the row left";
}

TEST_F(PausasTelaTest, PausesAreLinkedInOrderUnlinkedAndGivenParametersOfTheirOwn)
{
    const QString nomeA = c->Login.nome(QStringLiteral("LIGAR A "));
    // Pause a has a 300-second maximum, which is what unlocks late unpause in the link dialog.
    const qint64 a = c->NovaPausa({.Desc = nomeA, .SegTempo = 300});
    const qint64 b = c->NovaPausa({.Desc = c->Login.nome(QStringLiteral("LIGAR B "))});
    const qint64 deOutra = c->NovaPausa({.Desc = QStringLiteral("DA OUTRA")});
    // This link belongs to the other campaign, so the current campaign starts with no links.
    c->Vincular(deOutra, {}, outra);
    TFItemMenuConfigPausaCampanha tela;
    tela.show();
    tela.EntrarItemMenu(true);
    TDaoPausaCampanha &links = tela.getDaoPausaCampanha();
    EXPECT_EQ(links.RecordCount(), 0);

    // The selection dialog's callback locates the pause in the dialog's data set and confirms it.
    // If that ASSERT fails, it returns only from the callback and the dialog is left unconfirmed.
    auto vincular = [&](qint64 pausa) {
        aoAbrir<TFSelecaoPausa>([pausa](TFSelecaoPausa *d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Selecione a Pausa"));
            ASSERT_TRUE(d->getDataSet()->Locate(QStringLiteral("id_Pausa"), pausa));
            confirmar(d);
        });
        tela.btnVincular->click();
    };
    vincular(a);
    vincular(b);
    ASSERT_EQ(links.RecordCount(), 2);
    // Links get psc_Ordem in the order they were made, starting at 0, and the grid is left on the
    // newest link.
    EXPECT_EQ(links.id_Pausa, b) << "the grid stands on the new link";
    EXPECT_EQ(links.psc_Ordem, 1);
    ASSERT_TRUE(links.Locate(QStringLiteral("id_Pausa"), a));
    EXPECT_EQ(links.psc_Ordem, 0);
    // Kept so the link's row can be read by SQL after the change.
    const qint64 linkA = links.id_PausaCampanha;

    // Parameters of its own: the dialog stays open on an invalid minimum.
    aoAbrir<TFLancamentoPausaCampanha>([&](TFLancamentoPausaCampanha *d) {
        // The label shows the pause id and its description.
        EXPECT_EQ(d->lblPausa->text(), QStringLiteral("Pausa: %1 - %2").arg(a).arg(nomeA));
        EXPECT_TRUE(d->lblCampanha->text().startsWith(QStringLiteral("Campanha: ")));
        // The dialog starts on the pause's own defaults, with the campaign-specific fields locked.
        EXPECT_TRUE(d->rbUsarPadrao->isChecked());
        EXPECT_FALSE(d->edtTempoMinimo->isEnabled());
        EXPECT_FALSE(d->chkDespausarAtrasado->isEnabled());
        d->rbParametrosProprios->setChecked(true);
        EXPECT_TRUE(d->edtTempoMinimo->isEnabled());
        EXPECT_TRUE(d->chkDespausarAtrasado->isEnabled()) << "the pause has a maximum";
        // A cleared minimum makes confirming name the "Tempo Mínimo" field and keeps the dialog
        // open.
        d->edtTempoMinimo->clear();
        confirmar(d);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(prompter.textos(), QStringList{QStringLiteral("Campo \"Tempo Mínimo\" é obrigatório.")});
        // The typed digits fill in 00:05:00, which is stored as 300 seconds and shown again in
        // CALC_MINIMOPAUSADO.
        QTest::keyClicks(d->edtTempoMinimo, QStringLiteral("000500"));
        // Turning operator unpause off both clears and locks late unpause, so 'N' is stored for
        // it.
        d->chkOperDespausa->setChecked(false);
        EXPECT_FALSE(d->chkDespausarAtrasado->isChecked());
        EXPECT_FALSE(d->chkDespausarAtrasado->isEnabled());
        d->chkSomenteSupervisor->setChecked(true);
        confirmar(d);
    });
    // Opens the link dialog on the current link, which is a's link, located above.
    tela.btnAlterar->click();
    EXPECT_EQ(links.id_PausaCampanha, linkA);
    const QString linha = QStringLiteral("FROM dominiox.PAUSACAMPANHA WHERE id_PausaCampanha = %1").arg(linkA);
    // 'N' in psc_UsarConfDefault marks that the link uses its own parameters.
    EXPECT_EQ(valor(QStringLiteral("SELECT psc_UsarConfDefault ") + linha).toString(), QStringLiteral("N"));
    EXPECT_EQ(valor(QStringLiteral("SELECT psc_SegMinimoPausado ") + linha).toInt(), 300);
    EXPECT_EQ(valor(QStringLiteral("SELECT psc_OperDespausa ") + linha).toString(), QStringLiteral("N"));
    EXPECT_EQ(valor(QStringLiteral("SELECT psc_OperDespausaAtrasado ") + linha).toString(), QStringLiteral("N"));
    EXPECT_EQ(valor(QStringLiteral("SELECT psc_SomenteSupervisor ") + linha).toString(), QStringLiteral("S"));

    // Own rules and hidden links are painted by their samples.
    QAbstractItemModel *m = tela.grdPausas->model();
    auto *delegate = getDelegateGrade(tela.grdPausas);
    // The same row-and-column lookup as in the grid test, applied to the link DAO.
    auto amostra = [&](qint64 pausa, const char *campo) {
        EXPECT_TRUE(links.Locate(QStringLiteral("id_Pausa"), pausa));
        return delegate->getAmostra(
            m->index(links.getDataSet()->getRecNo(), getColunaGrid(tela.grdPausas, QLatin1String(campo))));
    };
    // Only the minimum column of a link with its own parameters gets the specific-configuration
    // sample. The description column, and any column of a link on defaults, get none.
    EXPECT_EQ(amostra(a, "CALC_MINIMOPAUSADO"), &TFItemMenuConfigPausaCampanha::AmostraConfEspecifica());
    EXPECT_EQ(links.FieldByName(QStringLiteral("CALC_MINIMOPAUSADO")).getTextoExibicao(), QStringLiteral("00:05:00"));
    EXPECT_EQ(amostra(a, "psa_Desc"), nullptr);
    EXPECT_EQ(amostra(b, "CALC_MINIMOPAUSADO"), nullptr);
    // The link is hidden by SQL. After leaving and re-entering, the screen shows it with the
    // general-inactive sample.
    c->Login.sql(QStringLiteral("UPDATE dominiox.PAUSACAMPANHA SET psc_Visivel = 'N' WHERE id_Pausa = %1 AND "
                                "id_Campanha = %2")
                     .arg(b)
                     .arg(c->Campanha));
    tela.SaiuItemMenu();
    tela.EntrarItemMenu(false);
    EXPECT_EQ(amostra(b, "psa_Desc"), &TFItemMenuConfigPausaCampanha::AmostraPausaInativaGeral());

    // Unlinking asks first.
    ASSERT_TRUE(links.Locate(QStringLiteral("id_Pausa"), a));
    prompter.mensagens.clear();
    prompter.respostasPergunta = {true};
    tela.btnDesvincular->click();
    ASSERT_FALSE(prompter.mensagens.isEmpty());
    EXPECT_EQ(prompter.mensagens[0].texto, QStringLiteral("Confirma desvincular a pausa \"%1\"?").arg(nomeA));
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Desvincular Pausa"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) ") + linha).toInt(), 0);
    EXPECT_EQ(links.RecordCount(), 1);

    // Another campaign shows its own links.
    const int indiceOutra = tela.cmbCampanha->findText(c->Login.nome(QStringLiteral("OUTRA TEL ")));
    ASSERT_GE(indiceOutra, 0);
    tela.cmbCampanha->setCurrentIndex(indiceOutra);
    EXPECT_EQ(tela.getIdCampanha(), outra);
    ASSERT_EQ(links.RecordCount(), 1);
    EXPECT_EQ(links.id_Pausa, deOutra);
}

TEST_F(PausasTelaTest, AMissingPauseOrLinkClosesItsDialogWithTheMessage)
{
    // An id with no record makes each dialog show the not-found message and return Rejected
    // instead of opening. That gives one message per dialog, two in all.
    EXPECT_EQ(TFLancamentoCadastroPausa().AbrirLancamento(999999999), int(QDialog::Rejected));
    EXPECT_EQ(TFLancamentoPausaCampanha().AbrirLancamento(999999999), int(QDialog::Rejected));
    ASSERT_EQ(prompter.mensagens.size(), 2);
    for (const auto &m : prompter.mensagens) {
        EXPECT_EQ(m.texto, QStringLiteral("Registro solicitado não foi encontrado. Feche e tente novamente."));
        EXPECT_EQ(m.titulo, QStringLiteral("Abrir Lançcamento"));
    }
}

} // namespace
