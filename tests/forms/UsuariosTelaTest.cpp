/*
 * Drives the user registration screens through their widgets against the database: the console
 * entries, the user list search, deleting, creating and editing users with their campaign links
 * and passwords, virtual users, and the campaign users screen. Each test builds its rows through
 * the fixture's scenario, works a screen or dialog, then checks both the widgets and the stored
 * rows with SQL. Modal dialogs are driven by quandoAbrir, which must be scheduled before the click
 * or call that opens the dialog. A nested dialog is scheduled from inside the outer dialog's
 * steps, before the confirm that opens it. Messages shown and answers to questions pass through
 * the fixture's prompter.
 */
#include "support/LoginTeste.h"

#include "support/DialogoModalTeste.h"
#include "support/PrompterTeste.h"

#include "data/SqlTexto.h"
#include "data/users/DaoPerfil.h"
#include "data/users/DaoUsuario.h"
#include "forms/FAdministrativo.h"
#include "forms/FItemMenuConfigCadastroUsuario.h"
#include "forms/FItemMenuUsuariosCampanha.h"
#include "forms/FLancamentoCadastroUsuario.h"
#include "forms/FLancamentoUsuarioCampanha.h"
#include "forms/FSelecaoCampanha.h"
#include "forms/FSelecaoUsuarioCampanha.h"
#include "forms/GradeFuncoes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// Runs `passos` on the next modal dialog of that class, waiting (bounded)
// while another one is still closing.
template <typename TDialogo, typename F>
void quandoAbrir(F passos, int tentativas = 200)
{
    // The first attempt runs as soon as the event loop turns, which, when the dialog is opened
    // right after scheduling, is inside that dialog's own loop; retries wait 10 ms each, so the
    // wait is bounded near 200 × 10 ms, about 2 seconds.
    QTimer::singleShot(tentativas == 200 ? 0 : 10, [passos, tentativas] {
        // qobject_cast yields null both when no modal is open and when the active modal is of
        // another class, such as the previous dialog still closing; both cases retry.
        auto *dialogo = qobject_cast<TDialogo *>(QApplication::activeModalWidget());
        if (!dialogo) {
            if (tentativas > 0)
                return quandoAbrir<TDialogo>(passos, tentativas - 1);
            // Reached only after every retry is spent; the failure is recorded and no steps run.
            ADD_FAILURE() << "the dialog did not open";
            return;
        }
        // The steps run inside the dialog's event loop, so clicks and confirms in them act while
        // the opening call is still blocked.
        passos(dialogo);
        // Steps that confirmed the dialog leave it hidden; one still open, after a failed ASSERT
        // inside passos or a refused confirm, is rejected so the blocked call returns and the test
        // goes on.
        if (dialogo->isVisible())
            dialogo->reject();
    });
}

// An administrator logged in to a campaign of this process; users, profiles
// and campaigns of this process only.
class UsuariosTelaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_SEM_BANCO();
        cenario = std::make_unique<TCenarioLogin>();
        campanha = cenario->NovaCampanha(QStringLiteral("USUT "));
        // Only campanha is passed to the login below; outraCampanha serves as a second campaign to
        // link users to.
        outraCampanha = cenario->NovaCampanha(QStringLiteral("USUT OUTRA "), false);
        login = EntrarComoAdministrador(*cenario, {campanha});
        // A fatal failure in SetUp keeps the test body from running, so the tests use login
        // without checking it.
        ASSERT_NE(login, nullptr);
        // perfilOper is the operator profile and perfilAdm the administrative one, as the
        // profile-kind checks in the tests rely on.
        perfilOper = cenario->NovoPerfil(QStringLiteral("USUT OPER"), true);
        perfilAdm = cenario->NovoPerfil(QStringLiteral("USUT ADM"), false, true);
    }

    QVariant valor(const QString &sql) { return cenario->valor(sql); }
    // Creates a user with password antiga1 and renames it to nome plus the scenario's suffix, so
    // JOANA D'AVILA becomes "JOANA D'AVILA <suffix>"; a search that includes the suffix reaches
    // only this process's users. QuotedStr quotes the name, which may hold a quote.
    qint64 usuario(const QString &base, const QString &nome)
    {
        const qint64 id = cenario->NovoUsuario(base, QStringLiteral("antiga1"));
        cenario->sql(QStringLiteral("UPDATE dominiox.USUARIO SET usu_Nome = %1 WHERE id_Usuario = %2")
                         .arg(QuotedStr(nome + QLatin1Char(' ') + cenario->nome(QString())))
                         .arg(id));
        return id;
    }
    QString linhaUsuario(qint64 id)
    {
        // CONCAT_WS joins name, stored password and reset flag with '|', for example "MARIA
        // NOVA|<digest>|S", so one string comparison checks all three; it skips NULL columns
        // instead of leaving an empty field.
        return valor(QStringLiteral("SELECT CONCAT_WS('|', usu_Nome, usu_Senha, usu_RedefinirSenha) FROM "
                                    "dominiox.USUARIO WHERE id_Usuario = %1")
                         .arg(id))
            .toString();
    }
    QString principal(qint64 id, qint64 camp)
    {
        // The link's principal flag, compared with S or N by the tests.
        return valor(QStringLiteral("SELECT usc_Principal FROM dominiox.R_USUARIOCAMPANHA WHERE id_Usuario = %1 AND "
                                    "id_Campanha = %2")
                         .arg(id)
                         .arg(camp))
            .toString();
    }
    // The keys of a table object's rows, in order.
    static QList<qint64> chaves(TDAO &dao, const QString &campo)
    {
        QList<qint64> lista;
        // Walks from First to EOF, so the table object's cursor ends past the last row.
        for (dao.First(); !dao.isEOF(); dao.Next())
            lista << dao.FieldByName(campo).asInteger();
        // Sorted ascending, so expected lists are written in key order, not in the screen's order.
        std::sort(lista.begin(), lista.end());
        return lista;
    }
    // The row of that key in a selection list, confirmed; then, in the profile
    // dialog that follows, `passos` and the profile chosen, confirmed.
    template <typename TSelecao>
    static void selecionarEDefinirPerfil(const QString &campo, qint64 chave, qint64 perfil,
                                         const std::function<void(TFLancamentoUsuarioCampanha *)> &passos = {})
    {
        // The selection's steps run first; the profile dialog is scheduled inside them, before
        // confirmar(s), the confirm that opens it.
        quandoAbrir<TSelecao>([=](TSelecao *s) {
            // A failed Locate leaves this lambda before the inner schedule; quandoAbrir then
            // rejects the selection and no profile dialog opens.
            ASSERT_TRUE(s->getDataSet()->Locate(campo, chave));
            quandoAbrir<TFLancamentoUsuarioCampanha>([=](TFLancamentoUsuarioCampanha *p) {
                p->getDaoPerfil().Locate(QStringLiteral("id_Perfil"), perfil);
                // Relies on the combo listing the profile rows in the table object's order, so the
                // located row's record number is the combo index.
                p->cmbPerfil->setCurrentIndex(p->getDaoPerfil().getDataSet()->getRecNo());
                if (passos)
                    passos(p);
                // passos may confirm and fill fields itself; this confirm is then the last one,
                // and if it is refused the dialog is left for quandoAbrir to reject.
                confirmar(p);
            });
            confirmar(s);
        });
    }
    // Links a campaign in the user dialog, through the two dialogs.
    void vincularNoDialogo(TFLancamentoCadastroUsuario *d, qint64 camp, qint64 perfil,
                           const std::function<void(TFLancamentoUsuarioCampanha *)> &passos = {})
    {
        // Scheduled first because the click below opens the selection modally and blocks until
        // both dialogs close.
        selecionarEDefinirPerfil<TFSelecaoCampanha>(QStringLiteral("id_Campanha"), camp, perfil, passos);
        d->btnVincular->click();
    }

    std::unique_ptr<TCenarioLogin> cenario;
    std::unique_ptr<TLoginControle> login;
    // Records each message shown, with text and title, and answers questions from
    // respostasPergunta in turn.
    TPrompterTeste prompter;
    qint64 campanha = 0, outraCampanha = 0, perfilOper = 0, perfilAdm = 0;
};

TEST_F(UsuariosTelaTest, TheConsoleOpensBothUserScreensFromTheirEntries)
{
    TFAdministrativo console;
    // Each entry: the main menu section, the exact tree text, and the caption of the screen that
    // entry opens.
    const QList<std::tuple<TSelecaoMenuPrincipal, QString, QString>> entradas{
        {menuConfigGeral, QStringLiteral("Cadastro de Usuários"), QStringLiteral("Cadastro de Usuários")},
        {menuAreaTrabalho, QStringLiteral("Usuários Habilitados"),
         QStringLiteral("Lista de Usuários Habilitados da Campanha")}};
    for (const auto &[menu, texto, titulo] : entradas) {
        console.setSelecaoMenuPrincipal(menu);
        // MatchRecursive searches child items too; requiring exactly one match keeps the entry
        // unambiguous.
        const auto itens = console.trvItens->findItems(texto, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(itens.size(), 1) << texto.toStdString();
        console.doAbrirItemMenu(itens.first());
        ASSERT_NE(console.getItemMenuAtual(), nullptr);
        // Either screen class is accepted for each entry; the caption check tells the two apart.
        EXPECT_TRUE(dynamic_cast<TFItemMenuConfigCadastroUsuario *>(console.getItemMenuAtual())
                    || dynamic_cast<TFItemMenuUsuariosCampanha *>(console.getItemMenuAtual()))
            << texto.toStdString();
        EXPECT_EQ(console.getItemMenuAtual()->getCaption(), titulo);
    }
    // Opening the screens must show no message; on failure the texts joined with '|' are printed.
    EXPECT_TRUE(prompter.mensagens.isEmpty()) << prompter.textos().join(QLatin1Char('|')).toStdString();
}

// Nothing is listed before "Buscar"; the typed texts are values to look
// for: a quote finds the name that has it, or nothing, never an error.
TEST_F(UsuariosTelaTest, TheUserListLoadsOnSearchAndTypedQuotesAreOnlySearchedFor)
{
    const qint64 davila = usuario(QStringLiteral("usut_davila"), QStringLiteral("JOANA D'AVILA"));
    cenario->Vincular(davila, campanha, perfilOper);
    const qint64 semLink = usuario(QStringLiteral("usut_semlink"), QStringLiteral("PEDRO SEM LINK"));
    TFItemMenuConfigCadastroUsuario tela;
    tela.show();
    tela.EntrarItemMenu(true);
    TFListaCadastro *lista = tela.getLista();
    EXPECT_EQ(tela.getDaoUsuario().RecordCount(), 0);
    EXPECT_EQ(lista->lblQtdeRegistros->text(), QStringLiteral("Total de Registros: 0"));
    // Both profile kinds start checked.
    EXPECT_TRUE(tela.chkPerfilOperador->isChecked() && tela.chkPerfilAdm->isChecked());

    struct Caso
    {
        QString nome, login;
        bool operador, adm;
        QList<qint64> esperados;
    };
    // The suffix alone, the common end of every name made by usuario, so each case sees only this
    // process's users.
    const QString sufixo = cenario->nome(QString());
    // Case 1: lowercase d'avila finds JOANA D'AVILA, so a part of the name matches regardless of
    // case and the quote is plain text. Cases 5 and 6: with Operador unchecked davila, linked as
    // operator, drops out while semLink, with no link, stays; with Adm unchecked nobody drops out,
    // as neither user has an administrative link.
    const QList<Caso> casos{
        {QStringLiteral("d'avila ") + sufixo, {}, true, true, {davila}},
        {QStringLiteral("O'BRIEN ") + sufixo, {}, true, true, {}},
        {QStringLiteral("\\' OR 1=1 -- ") + sufixo, {}, true, true, {}},
        {sufixo, QStringLiteral("usut_"), true, true, {davila, semLink}},
        {sufixo, QStringLiteral("usut_"), false, true, {semLink}},
        {sufixo, QStringLiteral("usut_"), true, false, {davila, semLink}},
        {sufixo, QStringLiteral("usut_sem'"), true, true, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome.toStdString() + " / " + c.login.toStdString());
        tela.edtNome->setText(c.nome);
        tela.edtLogin->setText(c.login);
        tela.chkPerfilOperador->setChecked(c.operador);
        tela.chkPerfilAdm->setChecked(c.adm);
        // Cleared per case so any message is charged to the case that raised it.
        prompter.mensagens.clear();
        tela.btnAtualizar->click();
        EXPECT_TRUE(prompter.mensagens.isEmpty()) << prompter.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(chaves(tela.getDaoUsuario(), QStringLiteral("id_Usuario")), c.esperados);
        // The count label must follow the rows loaded, e.g. "Total de Registros: 2" for the login
        // case with both kinds.
        EXPECT_EQ(lista->lblQtdeRegistros->text(), QStringLiteral("Total de Registros: %1").arg(c.esperados.size()));
    }

    // The campaign combo reads the active campaigns when it first gets the focus.
    EXPECT_EQ(tela.cmbCampanha->count(), 0);
    // A FocusIn sent straight to the combo triggers the same loading as the user entering it.
    QFocusEvent foco(QEvent::FocusIn);
    QCoreApplication::sendEvent(tela.cmbCampanha, &foco);
    ASSERT_GT(tela.cmbCampanha->count(), 0);
    // findText gives -1 when no campaign has that name, which clears the selection and makes the
    // check below fail.
    tela.cmbCampanha->setCurrentIndex(tela.cmbCampanha->findText(cenario->nome(QStringLiteral("USUT "))));
    tela.edtNome->clear();
    tela.edtLogin->setText(QStringLiteral("usut_"));
    tela.chkPerfilOperador->setChecked(true);
    tela.chkPerfilAdm->setChecked(true);
    tela.btnAtualizar->click();
    // Filtering by campaign drops semLink, which has no link, and keeps davila.
    EXPECT_EQ(chaves(tela.getDaoUsuario(), QStringLiteral("id_Usuario")), QList<qint64>{davila});
}

// A user that another user's link names as supervisor cannot go: the
// table class's message, and the user with his own links stays whole.
TEST_F(UsuariosTelaTest, DeletingAUserThatOtherRowsUseIsRefusedAndWritesNothing)
{
    const qint64 chefe = usuario(QStringLiteral("usut_chefe"), QStringLiteral("CHEFE"));
    cenario->Vincular(chefe, campanha, perfilAdm);
    const qint64 oper = usuario(QStringLiteral("usut_oper"), QStringLiteral("OPER"));
    cenario->Vincular(oper, campanha, perfilOper);
    // Makes chefe the supervisor of oper's link, so another row refers to chefe.
    cenario->sql(QStringLiteral("UPDATE dominiox.R_USUARIOCAMPANHA SET id_Usuario_Supervisor = %1 WHERE id_Usuario = %2")
                     .arg(chefe)
                     .arg(oper));
    TFItemMenuConfigCadastroUsuario tela;
    tela.show();
    tela.EntrarItemMenu(true);
    // Filtering by code lists only chefe, which makes him the current row.
    tela.edtCodigo->setText(QString::number(chefe));
    tela.btnAtualizar->click();
    ASSERT_EQ(tela.getLista()->getChaveAtual(), chefe);
    // The confirmation is answered yes, so the refusal must come from the table class.
    prompter.respostasPergunta = {true};
    tela.getLista()->btnExcluir->click();
    // Two messages: the confirmation question, then the refusal.
    ASSERT_EQ(prompter.mensagens.size(), 2);
    EXPECT_EQ(prompter.mensagens.at(0).texto,
              QStringLiteral("Confirma a exclusão do usuário \"CHEFE %1\"?").arg(cenario->nome(QString())));
    EXPECT_EQ(prompter.mensagens.at(0).titulo, QStringLiteral("Excluir Usuário"));
    EXPECT_EQ(prompter.mensagens.at(1).texto, TDaoUsuario::MsgExcluir);
    // chefe's own link survives, so nothing was deleted in part.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM dominiox.R_USUARIOCAMPANHA WHERE id_Usuario = %1").arg(chefe))
                  .toInt(),
              1);
    EXPECT_EQ(tela.getDaoUsuario().RecordCount(), 1);
}

// A new user: the temporary password in clear, the campaign check after
// the required fields, a link made through the two dialogs, and the save.
TEST_F(UsuariosTelaTest, ANewUserIsSavedOnlyWithACampaignAndKeepsTheShownPasswordAsADigest)
{
    TFItemMenuConfigCadastroUsuario tela;
    tela.show();
    tela.EntrarItemMenu(true);
    const QString loginNovo = cenario->nome(QStringLiteral("usut_novo"));
    QString senhaMostrada;
    // Scheduled before btnNovo, whose click opens this dialog modally.
    quandoAbrir<TFLancamentoCadastroUsuario>([&](TFLancamentoCadastroUsuario *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Cadastro de Usuário"));
        EXPECT_EQ(d->cmbAtivo->currentText(), QStringLiteral("ATIVO"));
        EXPECT_TRUE(d->chkBuscarAtualizacoes->isChecked());
        EXPECT_TRUE(d->edtSenha->isEnabled());
        EXPECT_EQ(d->edtSenha->echoMode(), QLineEdit::Normal);
        // The temporary password is generated with at least 10 characters and shown in clear.
        EXPECT_GE(d->edtSenha->text().size(), 10);
        EXPECT_FALSE(d->btnRedefinirSenha->isEnabled());
        EXPECT_FALSE(d->lblInfoSenha->isHidden());
        senhaMostrada = d->edtSenha->text();
        // First confirm with empty fields: refused with the Nome message, the dialog stays open.
        confirmar(d);
        QTest::keyClicks(d->edtNome, QStringLiteral("maria nova"));
        QTest::keyClicks(d->edtLogin, loginNovo.toLower());
        // The login is turned to upper case as it is typed.
        EXPECT_EQ(d->edtLogin->text(), loginNovo.toUpper());
        // The second confirm passes the required fields but there is no campaign yet: refused with
        // MsgSemCampanha.
        confirmar(d);
        EXPECT_TRUE(d->isVisible());
        vincularNoDialogo(d, campanha, perfilAdm);
        ASSERT_EQ(d->grdCampanhas->rowCount(), 1);
        EXPECT_EQ(d->grdCampanhas->item(0, TFLancamentoCadastroUsuario::colPerfil)->text(),
                  cenario->nome(QStringLiteral("USUT ADM")));
        // A link not yet saved is painted with the changed-row background.
        EXPECT_EQ(d->grdCampanhas->item(0, TFLancamentoCadastroUsuario::colCampanha)->background().color(),
                  TFLancamentoCadastroUsuario::AmostraAlterado().Fundo);
        confirmar(d);
        // With a campaign linked the confirm saves and closes; otherwise the messages are printed.
        EXPECT_FALSE(d->isVisible()) << prompter.textos().join(QLatin1Char('|')).toStdString();
    });
    tela.getLista()->btnNovo->click();
    // Exactly these two messages, in this order, across the whole dialog.
    EXPECT_EQ(prompter.textos(), (QStringList{QStringLiteral("Campo \"Nome\" é obrigatório."),
                                              TCadastroUsuario::MsgSemCampanha}));
    // The login is stored in upper case, so the lookup uses that form.
    const qint64 id =
        valor(QStringLiteral("SELECT id_Usuario FROM dominiox.USUARIO WHERE usu_Login = '%1'").arg(loginNovo.toUpper()))
            .toLongLong();
    ASSERT_GT(id, 0);
    cenario->AdotarUsuario(id);
    // The name stored in upper case, the digest of the shown password in place of the password,
    // and reset flag S.
    EXPECT_EQ(linhaUsuario(id), QStringLiteral("MARIA NOVA|%1|S").arg(TDaoUsuario::getDigestSenha(senhaMostrada)));
    // The only link becomes the principal one.
    EXPECT_EQ(principal(id, campanha), QStringLiteral("S"));
    // The clear password must not reach the scenario's log.
    EXPECT_FALSE(cenario->lerLog().contains(senhaMostrada));
}

// An existing user: the placeholder is never saved, a click on Principal
// changes only that link, a reset asks first and stores the new password.
TEST_F(UsuariosTelaTest, AnExistingUserKeepsHisPasswordAndAPrincipalClickChangesOnlyThatLink)
{
    const qint64 id = usuario(QStringLiteral("usut_exist"), QStringLiteral("EXISTENTE"));
    cenario->Vincular(id, campanha, perfilOper);
    cenario->Vincular(id, outraCampanha, perfilAdm);
    // Snapshot of name, stored password and reset flag before editing.
    const QString antes = linhaUsuario(id);
    TFLancamentoCadastroUsuario dialogo;
    quandoAbrir<TFLancamentoCadastroUsuario>([&](TFLancamentoCadastroUsuario *d) {
        EXPECT_EQ(d->edtCodigo->text(), QString::number(id));
        EXPECT_FALSE(d->edtSenha->isEnabled());
        EXPECT_EQ(d->edtSenha->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(d->btnRedefinirSenha->isEnabled());
        ASSERT_EQ(d->grdCampanhas->rowCount(), 2);
        // The grid's row order is not assumed; campanha's row is found by its campaign name.
        const int linha = d->grdCampanhas->item(0, TFLancamentoCadastroUsuario::colCampanha)->text()
                == cenario->nome(QStringLiteral("USUT "))
            ? 0
            : 1;
        // Emitting cellClicked runs the grid's click handler without needing cell geometry.
        emit d->grdCampanhas->cellClicked(linha, TFLancamentoCadastroUsuario::colPrincipal);
        EXPECT_EQ(d->grdCampanhas->item(linha, TFLancamentoCadastroUsuario::colPrincipal)->checkState(), Qt::Checked);
        // The changed marker also lands on the profile column of that row.
        EXPECT_EQ(d->grdCampanhas->item(linha, TFLancamentoCadastroUsuario::colPerfil)->background().color(),
                  TFLancamentoCadastroUsuario::AmostraAlterado().Fundo);
        confirmar(d);
    });
    ASSERT_EQ(dialogo.AbrirLancamento(id), QDialog::Accepted);
    // The masked placeholder was not saved: the row matches the snapshot.
    EXPECT_EQ(linhaUsuario(id), antes);
    // After the click campanha's link is principal and outraCampanha's is not.
    EXPECT_EQ(principal(id, campanha), QStringLiteral("S"));
    EXPECT_EQ(principal(id, outraCampanha), QStringLiteral("N"));

    // The reset: asked first; "no" leaves the box closed.
    TFLancamentoCadastroUsuario outro;
    QString nova;
    quandoAbrir<TFLancamentoCadastroUsuario>([&](TFLancamentoCadastroUsuario *d) {
        // The first reset question is answered no, the second yes.
        prompter.respostasPergunta = {false, true};
        d->btnRedefinirSenha->click();
        EXPECT_FALSE(d->edtSenha->isEnabled());
        d->btnRedefinirSenha->click();
        // After yes a new password is generated in the box and the reset button turns off.
        EXPECT_TRUE(d->edtSenha->isEnabled());
        EXPECT_FALSE(d->btnRedefinirSenha->isEnabled());
        nova = d->edtSenha->text();
        EXPECT_GE(nova.size(), 10);
        confirmar(d);
    });
    // Cleared before opening so message 0 is the first reset question; value(0) gives an empty
    // message rather than failing if none was shown.
    prompter.mensagens.clear();
    ASSERT_EQ(outro.AbrirLancamento(id), QDialog::Accepted);
    EXPECT_EQ(prompter.mensagens.value(0).texto, TFLancamentoCadastroUsuario::PerguntaRedefinir);
    EXPECT_EQ(prompter.mensagens.value(0).titulo, QStringLiteral("Redefinir Senha"));
    // The digest of the new password is stored with reset flag S; the name keeps its suffix.
    EXPECT_EQ(linhaUsuario(id),
              QStringLiteral("EXISTENTE %1|%2|S").arg(cenario->nome(QString()), TDaoUsuario::getDigestSenha(nova)));
}

TEST_F(UsuariosTelaTest, AVirtualUserIsOfferedOperatorProfilesOnlyAndAlwaysChecksForUpdates)
{
    const qint64 id = usuario(QStringLiteral("usut_virt"), QStringLiteral("ROBO"));
    cenario->Vincular(id, campanha, perfilOper);
    // Marks the user virtual with updates turned off, so the dialog must force the update check
    // on.
    cenario->sql(QStringLiteral("UPDATE dominiox.USUARIO SET usu_Virtual = 'S', usu_AtualizaVersao = 'N' WHERE "
                                "id_Usuario = %1")
                     .arg(id));
    // Start values that fail the checks below if the profile steps never run: -1 profiles offered,
    // and true for an administrative one offered.
    int perfisOferecidos = -1;
    bool algumAdm = true;
    TFLancamentoCadastroUsuario dialogo;
    quandoAbrir<TFLancamentoCadastroUsuario>([&](TFLancamentoCadastroUsuario *d) {
        EXPECT_TRUE(d->chkBuscarAtualizacoes->isChecked());
        EXPECT_FALSE(d->chkBuscarAtualizacoes->isEnabled());
        EXPECT_TRUE(d->pnlInfoAdm->isHidden());
        vincularNoDialogo(d, outraCampanha, perfilOper, [&](TFLancamentoUsuarioCampanha *p) {
            TDaoPerfil &perfis = p->getDaoPerfil();
            // Counts the profiles the dialog offers and notes whether any is not an operator
            // profile.
            perfisOferecidos = perfis.RecordCount();
            algumAdm = false;
            for (perfis.First(); !perfis.isEOF(); perfis.Next())
                algumAdm = algumAdm || !perfis.per_Operador;
            EXPECT_TRUE(p->rdbSempreLiberada->isEnabled()) << "an operator profile chosen";
        });
        // The operator profile needs a supervisor: the dialog stayed open and was closed.
        EXPECT_EQ(d->grdCampanhas->rowCount(), 1);
    });
    // The result is not checked: these steps confirm nothing, so quandoAbrir rejects the dialog.
    dialogo.AbrirLancamento(id);
    EXPECT_GT(perfisOferecidos, 0);
    EXPECT_FALSE(algumAdm);
    // The refused profile confirm showed the supervisor rule's message.
    EXPECT_TRUE(prompter.textos().contains(RegrasVinculoCampanha::MsgSupervisor));
}

// The campaign users screen: the kind and the typed part of the name filter
// the rows in memory; a quote is only a character to look for.
TEST_F(UsuariosTelaTest, TheCampaignUsersScreenFiltersByKindAndTypedName)
{
    const qint64 silva = usuario(QStringLiteral("usut_silva"), QStringLiteral("JOSE SILVA"));
    const qint64 souza = usuario(QStringLiteral("usut_souza"), QStringLiteral("ANA SOUZA"));
    const qint64 silvana = usuario(QStringLiteral("usut_silvana"), QStringLiteral("SILVANA ADM"));
    cenario->Vincular(silva, campanha, perfilOper);
    cenario->Vincular(souza, campanha, perfilOper);
    // silva and souza are operators and silvana administrative, so "sil" matches one user of each
    // kind and the kind filter can be told apart from the name filter.
    cenario->Vincular(silvana, campanha, perfilAdm);
    TFItemMenuUsuariosCampanha tela;
    tela.show();
    tela.EntrarItemMenu(true);
    const QTableView *grade = tela.grdListaUsuarios;
    // Reads the sorted keys of the screen's table object at each call, so it reflects the latest
    // filter.
    const auto ids = [&] { return chaves(tela.getDaoRUsuarioCampanha(), QStringLiteral("id_Usuario")); };
    EXPECT_TRUE(tela.rdbListarOperadores->isChecked());
    EXPECT_EQ(ids(), (QList<qint64>{silva, souza}));
    // The hr_Desc_Sabado column shows for operators and is hidden for administrators.
    EXPECT_FALSE(grade->isColumnHidden(getColunaGrid(grade, QStringLiteral("hr_Desc_Sabado"))));
    QTest::keyClicks(tela.edtUsuario, QStringLiteral("sil"));
    // Typed text is turned to upper case before filtering.
    EXPECT_EQ(tela.edtUsuario->text(), QStringLiteral("SIL"));
    EXPECT_EQ(ids(), QList<qint64>{silva});
    tela.rdbListarAdministrativos->click();
    EXPECT_EQ(ids(), QList<qint64>{silvana}) << "the logged-in administrator's name has no SIL";
    EXPECT_TRUE(grade->isColumnHidden(getColunaGrid(grade, QStringLiteral("hr_Desc_Sabado"))));
    // setText filters just as typing does; the quoted text matches no name.
    tela.edtUsuario->setText(QStringLiteral("' OR '1'='1"));
    EXPECT_EQ(ids(), QList<qint64>{});
    EXPECT_TRUE(prompter.mensagens.isEmpty()) << prompter.textos().join(QLatin1Char('|')).toStdString();
}

// Linking a user through the selection and the profile dialog, then unlinking.
TEST_F(UsuariosTelaTest, TheCampaignUsersScreenLinksAndUnlinksAUser)
{
    const qint64 chefe = usuario(QStringLiteral("usut_sup"), QStringLiteral("SUPERVISORA"));
    cenario->Vincular(chefe, campanha, perfilAdm);
    const qint64 novo = usuario(QStringLiteral("usut_vinc"), QStringLiteral("NOVO OPERADOR"));
    TFItemMenuUsuariosCampanha tela;
    tela.show();
    tela.EntrarItemMenu(true);
    // The administrative kind is shown first, so the switch to operators after linking is visible.
    tela.rdbListarAdministrativos->click();
    // Picks novo in the user selection and perfilOper in the profile dialog.
    selecionarEDefinirPerfil<TFSelecaoUsuarioCampanha>(
        QStringLiteral("id_Usuario"), novo, perfilOper, [chefe](TFLancamentoUsuarioCampanha *p) {
            EXPECT_TRUE(p->rdbSempreLiberada->isChecked());
            EXPECT_TRUE(p->btnBuscarSupervisor->isEnabled());
            // With release required, the confirm is refused while no supervisor is given, and the
            // dialog stays open.
            p->rdbRequerLiberacao->setChecked(true);
            confirmar(p);
            EXPECT_TRUE(p->isVisible()) << "an operator needs a supervisor";
            // The supervisor code is filled here; selecionarEDefinirPerfil's own confirm then
            // saves the link.
            p->edtCodUsuarioSupervisor->setText(QString::number(chefe));
        });
    // This click opens the user selection scheduled above.
    tela.btnVincular->click();
    EXPECT_TRUE(tela.rdbListarOperadores->isChecked()) << "the list shows the chosen profile's kind";
    // The new link is the current row after saving.
    EXPECT_EQ(tela.getDaoRUsuarioCampanha().id_Usuario, novo);
    // Stored as N:<profile>:<supervisor>: not principal, the operator profile, chefe as
    // supervisor.
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT_WS(':', usc_Principal, id_Perfil, id_Usuario_Supervisor) FROM "
                                   "dominiox.R_USUARIOCAMPANHA WHERE id_Usuario = %1 AND id_Campanha = %2")
                        .arg(novo)
                        .arg(campanha))
                  .toString(),
              QStringLiteral("N:%1:%2").arg(perfilOper).arg(chefe));

    // The unlink question is answered yes.
    prompter.respostasPergunta = {true};
    tela.btnDesvincular->click();
    EXPECT_EQ(prompter.mensagens.last().texto, QStringLiteral("Deseja desvincular o usuário desta campanha?"));
    // No link of novo remains.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM dominiox.R_USUARIOCAMPANHA WHERE id_Usuario = %1").arg(novo))
                  .toInt(),
              0);
}

} // namespace
