/*
 * Drives the retry screens of the administrative console through their widgets against a live
 * database, and checks both what the user sees and which rows land in the dominiox and
 * campanha_demo tables. SetUp logs in as administrator, maps the <%CAMP> alias to campanha_demo
 * and builds a retry scenario on that admin connection; the tests create their profiles and items
 * through that scenario. Message boxes and questions go through the fixture's prompter: tests read
 * back its recorded messages and script its answers. Modal dialogs are driven by registering an
 * aoAbrir callback before calling exec, so confirmar runs on the dialog while it is open.
 */
#include "support/PabxTeste.h"

#include "support/DialogoModalTeste.h"
#include "support/PrompterTeste.h"
#include "support/RenitenciaTeste.h"

#include "app/CadastroRenitencia.h"
#include "data/dialer/DaoPerfilRenitencia.h"
#include "forms/FAdministrativo.h"
#include "forms/FItemMenuPerfilRenitencia.h"
#include "forms/FItemMenuRenitenciaDiscador.h"
#include "forms/FLancamentoPerfilRenitencia.h"
#include "forms/FLancamentoPerfilRenitenciaItem.h"
#include "forms/ListaCadastro.h"
#include "frames/AgendaDiaHoraMin.h"
#include "frames/Renitencia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <stdexcept>

namespace {

// An administrator logged in to a campaign of the demo campaign schema, and
// the call results and profiles of a retry scenario.
class RenitenciaTelaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Runs before anything touches the database; when it stops the test, the scenario and
        // login stay null and idSkill stays 0, which is what TearDown relies on.
        SKIP_SEM_BANCO();
        c = std::make_unique<TCenarioTelefonia>();
        login = EntrarComoAdministrador(c->Login, {c->Campanha});
        // A fatal failure here stops SetUp, so the test body never runs without an administrator
        // login.
        ASSERT_NE(login, nullptr);
        // Added after the login and before the retry scenario is built on the same admin
        // connection.
        c->Login.Admin->addSchema(QStringLiteral("<%CAMP>"), QStringLiteral("campanha_demo"));
        r = std::make_unique<TCenarioRenitencia>(*c->Login.Admin);
    }
    void TearDown() override
    {
        // Drops the retry scenario before the skill row is deleted.
        r.reset();
        // Only a skill made by novoSkill is deleted; with idSkill still 0 the scenario pointer is
        // never used, so this is harmless after an early stop in SetUp.
        if (idSkill > 0)
            c->Login.sql(QStringLiteral("DELETE FROM campanha_demo.Skill WHERE id_Skill = %1").arg(idSkill));
    }

    QVariant valor(const QString &sql) { return c->Login.valor(sql); }
    // Returns the description as stored, so tests can pick the profile from a combo by its visible
    // text.
    QString descPerfil(qint64 id)
    {
        return valor(QStringLiteral("SELECT ren_Desc FROM dominiox.PerfilRenitencia WHERE id_PerfilRenitencia = %1").arg(id))
            .toString();
    }
    QString novoSkill()
    {
        // The SELECT below finds the new row by this exact description to recover its id; only the
        // latest skill's id is kept, so TearDown deletes at most one skill.
        const QString desc = c->Login.nome(QStringLiteral("SKILL REN "));
        c->Login.sql(QStringLiteral("INSERT INTO campanha_demo.Skill (skl_Desc) VALUES ('%1')").arg(desc));
        idSkill = valor(QStringLiteral("SELECT id_Skill FROM campanha_demo.Skill WHERE skl_Desc = '%1'").arg(desc)).toLongLong();
        return desc;
    }
    static void escolher(QComboBox *combo, const QString &texto)
    {
        // A missing text fails here with the text in the message, but an ASSERT only returns from
        // this helper, so the calling test carries on.
        const int i = combo->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        combo->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so it is
        // emitted by hand to mimic a user pick.
        emit combo->activated(i);
    }

    std::unique_ptr<TCenarioTelefonia> c;
    std::unique_ptr<TLoginControle> login;
    std::unique_ptr<TCenarioRenitencia> r;
    // Records every message's text, title and icon; tests feed it the answers to questions through
    // respostasPergunta.
    TPrompterTeste prompter;
    // Id of the skill made by novoSkill; 0 means there is nothing to delete in TearDown.
    qint64 idSkill = 0;
};

TEST_F(RenitenciaTelaTest, TheConsoleOpensBothRetryScreensFromTheirEntries)
{
    TFAdministrativo console;
    console.setSelecaoMenuPrincipal(menuAreaTrabalho);
    for (const QString &texto : {QStringLiteral("Perfis de Renitência"), QStringLiteral("Agendamento / Finalizador Automático")}) {
        // Each entry must appear exactly once, searched recursively through the whole menu tree.
        const auto itens = console.trvItens->findItems(texto, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(itens.size(), 1) << texto.toStdString();
        console.doAbrirItemMenu(itens.value(0));
        auto *tela = console.getItemMenuAtual();
        EXPECT_TRUE(dynamic_cast<TFItemMenuPerfilRenitencia *>(tela) || dynamic_cast<TFItemMenuRenitenciaDiscador *>(tela))
            << texto.toStdString();
    }
    // An empty prompter shows that neither opening raised a message; on failure the joined texts
    // are printed.
    EXPECT_TRUE(prompter.mensagens.isEmpty()) << prompter.textos().join(QLatin1Char('|')).toStdString();
}

// A new item: the panel of a feature the result does not allow stays
// collapsed and says so; the defaults follow the result.
TEST_F(RenitenciaTelaTest, ItemDialogShowsOnlyWhatTheResultAllows)
{
    const qint64 perfil = r->NovoPerfil(QStringLiteral("PERFIL DIALOGO"));
    struct Caso
    {
        int status;
        bool tentativas, agendamento;
        const char *prioridade;
    };
    // Each row gives the result code, whether the attempts and scheduling panels are open, and the
    // default priority text; a result without attempts starts with an empty priority combo.
    const Caso casos[] = {{r->Ambos(), true, true, "ALTA"},
                          {r->SoAgenda(), false, true, "BAIXA"},
                          {r->SoTentativas(), true, false, ""}};
    // Appended to the title of a panel whose feature is off for the result.
    const QString sufixo = QStringLiteral(" (Desativado para este Resultado da Ligação)");
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.status);
        TFLancamentoPerfilRenitenciaItem d;
        // Whatever the result, the defaults checked below are the same: ATIVO, both further delays
        // unchecked, the third disabled, cycling on and a maximum of 7.
        ASSERT_TRUE(d.Preparar_Novo(perfil, caso.status));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Configurar Renitência para o Resultado da Ligação"));
        EXPECT_TRUE(d.edtStatus->isReadOnly());
        EXPECT_EQ(d.pnlTentativasCorpo->isHidden(), !caso.tentativas);
        EXPECT_EQ(d.pnlAgendamentoCorpo->isHidden(), !caso.agendamento);
        EXPECT_EQ(d.pnlTentativas->title(),
                  QStringLiteral("Max. Tentativas do Telefone") + (caso.tentativas ? QString() : sufixo));
        EXPECT_EQ(d.pnlAgendamento->title(), QStringLiteral("Agendamento do Lead") + (caso.agendamento ? QString() : sufixo));
        EXPECT_EQ(d.cmbAtivo->currentText(), QStringLiteral("ATIVO"));
        EXPECT_EQ(d.cmbPrioridade->currentText(), QString::fromUtf8(caso.prioridade));
        EXPECT_FALSE(d.chkAgendar2->isChecked());
        EXPECT_FALSE(d.chkAgendar3->isChecked());
        EXPECT_FALSE(d.chkAgendar3->isEnabled());
        EXPECT_TRUE(d.chkCiclar->isChecked());
        EXPECT_EQ(d.edtQtdeMax->value(), 7);
    }
    // Measured on a separate dialog, destroyed before the comparison, with both panels open.
    const int alturaAmbos = [&] {
        TFLancamentoPerfilRenitenciaItem d;
        d.Preparar_Novo(perfil, r->Ambos());
        return d.sizeHint().height();
    }();
    TFLancamentoPerfilRenitenciaItem soTentativas;
    soTentativas.Preparar_Novo(perfil, r->SoTentativas());
    EXPECT_LT(soTentativas.sizeHint().height(), alturaAmbos) << "the collapsed panel's height is taken off";
    EXPECT_TRUE(prompter.mensagens.isEmpty());

    // Without a profile or an existing result there is nothing to open.
    TFLancamentoPerfilRenitenciaItem d;
    // Profile 0, result 0 and a negative item id each fail with the same error box, so exactly
    // three messages are expected.
    EXPECT_FALSE(d.Preparar_Novo(0, r->Ambos()));
    EXPECT_FALSE(d.Preparar_Novo(perfil, 0));
    EXPECT_FALSE(d.Preparar_Alterar(-5));
    ASSERT_EQ(prompter.mensagens.size(), 3);
    for (const auto &m : prompter.mensagens) {
        EXPECT_EQ(m.texto, QStringLiteral("Não foi possível localizar o ID correspondente do registro. Feche a janela e "
                                          "tente novamente."));
        EXPECT_EQ(m.titulo, QStringLiteral("Abrir Lançamento"));
        EXPECT_EQ(m.icone, TIconeMsg::Erro);
    }
    // After the failed preparations the dialog has no profile and no result, so AbrirLancamento
    // must throw; the exact text is checked, and not throwing counts as a failure.
    try {
        d.AbrirLancamento();
        ADD_FAILURE() << "opened without a profile and result";
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "AbrirLancamento: Operação não permitida.");
    }
}

// The third delay goes with the second; an unchecked second delay stores
// neither, whatever the third box held.
TEST_F(RenitenciaTelaTest, FurtherDelaysAreStoredOnlyBehindTheirBoxes)
{
    const qint64 perfil = r->NovoPerfil(QStringLiteral("PERFIL AGENDAS"));
    TFLancamentoPerfilRenitenciaItem d;
    ASSERT_TRUE(d.Preparar_Novo(perfil, r->Ambos()));
    // Both further delay editors start disabled until their boxes are checked.
    EXPECT_FALSE(d.edtAgendar2->isEnabled());
    EXPECT_FALSE(d.edtAgendar3->isEnabled());
    // Checking the third box alone is undone at once, since it depends on the second.
    d.chkAgendar3->setChecked(true);
    EXPECT_FALSE(d.chkAgendar3->isChecked()) << "not without the second";
    d.chkAgendar2->setChecked(true);
    EXPECT_TRUE(d.edtAgendar2->isEnabled());
    EXPECT_TRUE(d.chkAgendar3->isEnabled());
    d.chkAgendar3->setChecked(true);
    EXPECT_TRUE(d.edtAgendar3->isEnabled());
    // The first delay is set to 1 hour, the second to 1 day and the third to 2 days; clearing the
    // second box below discards the second and third at save.
    d.edtAgendar1->edtHora->setValue(1);
    d.edtAgendar2->edtDia->setValue(1);
    d.edtAgendar3->edtDia->setValue(2);
    d.chkAgendar2->setChecked(false);
    EXPECT_FALSE(d.chkAgendar3->isChecked());
    EXPECT_FALSE(d.chkAgendar3->isEnabled());
    EXPECT_FALSE(d.edtAgendar3->isEnabled());
    EXPECT_EQ(d.edtAgendar1->getAgenda().Hora, 1) << "a box's change leaves the typed delays alone";

    // Registered before exec because exec blocks until the dialog closes; confirmar then runs on
    // the open dialog.
    aoAbrir<TFLancamentoPerfilRenitenciaItem>([](TFLancamentoPerfilRenitenciaItem *dlg) { confirmar(dlg); });
    ASSERT_EQ(d.exec(), QDialog::Accepted) << prompter.textos().join(QLatin1Char('|')).toStdString();
    // CONCAT_WS joins the stored columns with '|' and IFNULL shows a missing delay as '-'; delays
    // are stored as day;hour;minute, so the 1-hour first delay reads 0;1;0, followed by priority,
    // cycle flag and maximum as the defaults left them.
    const QString item = QStringLiteral("SELECT CONCAT_WS('|', ren_Agendar1, IFNULL(ren_Agendar2, '-'), "
                                        "IFNULL(ren_Agendar3, '-'), id_PrioridadeAgendamento, ren_CiclaTelefone, "
                                        "ren_QtdeMax) FROM dominiox.PerfilRenitenciaItem WHERE id_PerfilRenitenciaItem = %1")
                             .arg(d.getIdPerfilRenitenciaItem());
    EXPECT_EQ(valor(item).toString(), QStringLiteral("0;1;0|-|-|2|S|7"));

    // Opened again, both further delays on: stored; the second off again: both gone.
    TFLancamentoPerfilRenitenciaItem alterar;
    // Reopening the stored item brings the second box back unchecked, since no second delay was
    // stored.
    ASSERT_TRUE(alterar.Preparar_Alterar(d.getIdPerfilRenitenciaItem()));
    EXPECT_FALSE(alterar.chkAgendar2->isChecked());
    alterar.chkAgendar2->setChecked(true);
    alterar.chkAgendar3->setChecked(true);
    alterar.edtAgendar2->edtMin->setValue(30);
    alterar.edtAgendar3->edtDia->setValue(3);
    aoAbrir<TFLancamentoPerfilRenitenciaItem>([](TFLancamentoPerfilRenitenciaItem *dlg) { confirmar(dlg); });
    ASSERT_EQ(alterar.exec(), QDialog::Accepted);
    // The 30-minute second delay reads 0;0;30 and the 3-day third delay reads 3;0;0.
    EXPECT_EQ(valor(item).toString(), QStringLiteral("0;1;0|0;0;30|3;0;0|2|S|7"));
    TFLancamentoPerfilRenitenciaItem denovo;
    ASSERT_TRUE(denovo.Preparar_Alterar(d.getIdPerfilRenitenciaItem()));
    // A stored third delay reloads with its box checked.
    EXPECT_TRUE(denovo.chkAgendar3->isChecked());
    // Clearing only the second box removes both stored delays and keeps the first.
    denovo.chkAgendar2->setChecked(false);
    aoAbrir<TFLancamentoPerfilRenitenciaItem>([](TFLancamentoPerfilRenitenciaItem *dlg) { confirmar(dlg); });
    ASSERT_EQ(denovo.exec(), QDialog::Accepted);
    EXPECT_EQ(valor(item).toString(), QStringLiteral("0;1;0|-|-|2|S|7"));
}

// The delay boxes: above the maximum gives the maximum, text gives 0.
TEST_F(RenitenciaTelaTest, DelayBoxesKeepTheirLimits)
{
    TFAgendaDiaHoraMin f;
    struct Caso
    {
        QSpinBox *edit;
        const char *digitado;
        int esperado;
    };
    // Days cap at 999, hours at 23 and minutes at 59, non-numeric text gives 0, and a value within
    // range passes as typed.
    const Caso casos[] = {{f.edtDia, "1500", 999}, {f.edtHora, "24", 23}, {f.edtMin, "75", 59},
                          {f.edtMin, "abc", 0},    {f.edtDia, "12", 12}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.digitado);
        // Each case starts from 5, so a result of 0 for text shows the typed input was read rather
        // than ignored.
        caso.edit->setValue(5);
        // Typing into the spin box's inner line edit bypasses setValue, so getAgenda sees the
        // box's own parsing and clamping.
        caso.edit->findChild<QLineEdit *>()->setText(QString::fromLatin1(caso.digitado));
        // getValoresField gives day;hour;minute, so the edited box's field is picked by position:
        // day 0, hour 1, minute 2.
        EXPECT_EQ(f.getAgenda().getValoresField().split(QLatin1Char(';'))
                      .at(caso.edit == f.edtDia ? 0 : caso.edit == f.edtHora ? 1 : 2)
                      .toInt(),
                  caso.esperado);
    }
    // The minute arrows move by 10.
    EXPECT_EQ(f.edtMin->singleStep(), 10);
}

// Validation in order, with the messages as the user reads them; a "no" to
// a confirmation keeps the dialog open and stores nothing.
TEST_F(RenitenciaTelaTest, ItemValidationStopsOrAsksInOrder)
{
    const qint64 perfil = r->NovoPerfil(QStringLiteral("PERFIL VALIDACAO"));
    // The result's description, quoted in both confirmation messages.
    const QString status = valor(QStringLiteral("SELECT sta_Desc FROM universal.StatusLigacao WHERE id_StatusLigacao = %1")
                                     .arg(r->Ambos()))
                               .toString();
    // \r\r separates the two paragraphs, and the expected texts must match character for
    // character.
    const QString semAgenda = QStringLiteral("Nenhum agendamento foi definido para o retorno da ligação \"%1\".\r\r"
                                             "Deseja continuar mesmo assim?")
                                  .arg(status);
    const QString semMaximo = QStringLiteral("Não foi definido o número máximo de tentativas para o retorno da "
                                             "ligação \"%1\".\r\rDeseja continuar mesmo assim?")
                                  .arg(status);
    struct Caso
    {
        const char *nome;
        std::function<void(TFLancamentoPerfilRenitenciaItem &)> preparar;
        QList<bool> respostas;
        QStringList mensagens;
        bool gravou;
    };
    // Each case gives a change to an otherwise valid new item, the scripted answers to the
    // questions, the messages expected in order, and whether a row gets stored.
    const QList<Caso> casos = {
        {"sem atividade", [](auto &d) { d.cmbAtivo->setCurrentIndex(-1); }, {},
         {QStringLiteral("Campo \"Ativo/Inativo\" é obrigatório.")}, false},
        {"sem prioridade", [](auto &d) { d.cmbPrioridade->setCurrentIndex(-1); }, {},
         {QStringLiteral("Campo \"Prioridade na Ligação do Agendamento\" é obrigatório.")}, false},
        {"sem agenda, nao", [](auto &d) { d.edtAgendar1->setAgenda({}); }, {false}, {semAgenda}, false},
        {"sem maximo, nao", [](auto &d) { d.edtQtdeMax->setValue(0); }, {false}, {semMaximo}, false},
        {"ambos, sim",
         [](auto &d) {
             d.edtAgendar1->setAgenda({});
             d.edtQtdeMax->setValue(0);
         },
         {true, true}, {semAgenda, semMaximo}, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The prompter is shared by the fixture, so its messages and answers are reset for each
        // case.
        prompter.mensagens.clear();
        prompter.respostasPergunta = caso.respostas;
        TFLancamentoPerfilRenitenciaItem d;
        ASSERT_TRUE(d.Preparar_Novo(perfil, r->Ambos()));
        // A 20-minute first delay makes the item valid, so only the case's own change raises
        // messages.
        d.edtAgendar1->edtMin->setValue(20);
        caso.preparar(d);
        bool abertoAposConfirmar = false;
        aoAbrir<TFLancamentoPerfilRenitenciaItem>([&](TFLancamentoPerfilRenitenciaItem *dlg) {
            confirmar(dlg);
            // Read right after confirming: still visible means validation kept the dialog open.
            abertoAposConfirmar = dlg->isVisible();
        });
        d.exec();
        EXPECT_EQ(abertoAposConfirmar, !caso.gravou);
        QStringList textos;
        for (const auto &m : prompter.mensagens) {
            textos << m.texto;
            EXPECT_EQ(m.titulo, QStringLiteral("Renitência"));
        }
        EXPECT_EQ(textos, caso.mensagens);
        // Every case uses a fresh dialog on the same profile and only the last case stores, so the
        // count is 0 until that case and 1 in it.
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM dominiox.PerfilRenitenciaItem WHERE id_PerfilRenitencia = %1")
                            .arg(perfil))
                      .toInt(),
                  caso.gravou ? 1 : 0);
    }
}

TEST_F(RenitenciaTelaTest, ProfileDialogRequiresItsFields)
{
    TFLancamentoPerfilRenitencia d;
    // Id 0 prepares a new profile.
    ASSERT_TRUE(d.Preparar(0));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Perfil Renitência"));
    EXPECT_EQ(d.cmbAtivo->currentText(), QStringLiteral("ATIVO"));
    d.cmbAtivo->setCurrentIndex(-1);
    // Three confirms within one opening: first with no status, then with a status but no
    // description, then with both; each of the first two leaves one message and only the third
    // closes the dialog.
    aoAbrir<TFLancamentoPerfilRenitencia>([&](TFLancamentoPerfilRenitencia *dlg) {
        confirmar(dlg);
        dlg->cmbAtivo->setCurrentIndex(0);
        confirmar(dlg);
        dlg->edtDescricao->setText(c->Login.nome(QStringLiteral("PERFIL TELA ")));
        confirmar(dlg);
    });
    ASSERT_EQ(d.exec(), QDialog::Accepted);
    // Handed to the retry scenario like the profiles it creates itself.
    r->Registrar(d.getIdPerfilRenitencia());
    ASSERT_EQ(prompter.mensagens.size(), 2);
    EXPECT_EQ(prompter.mensagens.at(0).texto, QStringLiteral("Campo \"Ativo/Inativo\" é obrigatório."));
    EXPECT_EQ(prompter.mensagens.at(1).texto, QStringLiteral("Campo \"Descrição\" é obrigatório."));
    for (const auto &m : prompter.mensagens)
        EXPECT_EQ(m.titulo, QStringLiteral("Perfil Renitência"));
    // Index 0 of the status combo is stored as id_Ativo 1.
    EXPECT_EQ(valor(QStringLiteral("SELECT id_Ativo FROM dominiox.PerfilRenitencia WHERE id_PerfilRenitencia = %1")
                        .arg(d.getIdPerfilRenitencia()))
                  .toInt(),
              1);
}

// The profile screen: the items follow the current profile, and a profile
// the campaign assigns is not removed.
TEST_F(RenitenciaTelaTest, ProfileScreenListsItemsAndKeepsAnAssignedProfile)
{
    const qint64 perfil = r->NovoPerfil(QStringLiteral("PERFIL LISTA"));
    r->NovoItem(perfil, r->Ambos());
    r->NovoItem(perfil, r->SoAgenda());
    novoSkill();
    // Assigns the profile to the new skill for one schedule kind, so the profile counts as
    // assigned.
    TDaoRenitencia(c->Login.Admin.get()).Salvar(TRegTipoAgenda::taAgendaIndividual, idSkill, perfil);

    TFItemMenuPerfilRenitencia tela;
    tela.show();
    tela.EntrarItemMenu(true);
    // Moves the profile dataset to this profile; the items panel title and the item dataset follow
    // the current profile.
    ASSERT_TRUE(tela.getDaoPerfil().Locate(QStringLiteral("id_PerfilRenitencia"), perfil));
    EXPECT_EQ(tela.pnlItem->title(), QStringLiteral("Itens do Perfil de Renitência (%1)").arg(descPerfil(perfil)));
    EXPECT_EQ(tela.getDaoItem().RecordCount(), 2);
    EXPECT_EQ(tela.pnlPerfil->btnExcluir->text(), QStringLiteral("Remover Perfil Ren."));
    EXPECT_EQ(tela.pnlItem->btnNovo->text(), QStringLiteral("Novo Item"));

    // Answering yes to the delete question lets the in-use check run, so its message comes second.
    prompter.respostasPergunta = {true};
    tela.pnlPerfil->btnExcluir->click();
    ASSERT_EQ(prompter.mensagens.size(), 2) << prompter.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(prompter.mensagens.at(0).texto, QStringLiteral("Confirma a exclusão do perfil de renitência?"));
    EXPECT_EQ(prompter.mensagens.at(0).titulo, QStringLiteral("Excluir Perfil"));
    EXPECT_EQ(prompter.mensagens.at(1).texto, TDaoPerfilRenitencia::MsgPerfilEmUso);
    // Both items remain, so the refused delete removed nothing.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM dominiox.PerfilRenitenciaItem WHERE id_PerfilRenitencia = %1")
                        .arg(perfil))
                  .toInt(),
              2);
}

// The assignment screen saves the three kinds of a skill at once, or none
// when a panel has no profile; removing the skill's assignments takes the
// three.
TEST_F(RenitenciaTelaTest, AssignmentScreenSavesAllThreeKindsOrNothing)
{
    const qint64 p1 = r->NovoPerfil(QStringLiteral("PERFIL TELA A"));
    const qint64 p2 = r->NovoPerfil(QStringLiteral("PERFIL TELA B"));
    r->NovoItem(p1, r->Ambos());
    const QString skill = novoSkill();
    // Rows in the campaign's Renitencia table for the test skill.
    auto linhasSkill = [&] {
        return valor(QStringLiteral("SELECT COUNT(*) FROM campanha_demo.Renitencia WHERE id_Skill = %1").arg(idSkill)).toInt();
    };

    TFItemMenuRenitenciaDiscador tela;
    tela.show();
    tela.EntrarItemMenu(true);
    // The default option starts selected and the remove button starts disabled.
    EXPECT_TRUE(tela.rdbPadrao->isChecked());
    EXPECT_FALSE(tela.btnRemoverSkill->isEnabled());
    tela.rdbSkill->setChecked(true);
    EXPECT_EQ(tela.getIdSkill(), -1) << "no skill chosen yet";
    escolher(tela.cmbSkill, skill);
    EXPECT_EQ(tela.getIdSkill(), idSkill);
    EXPECT_EQ(tela.pnlNovos->cmbPerfil->currentIndex(), -1) << "nothing assigned to the skill";

    EXPECT_FALSE(tela.pnlNovos->cmbPerfil->isEnabled());
    // Editing enables the profile combos and locks the default option, the skill choice and
    // removal.
    tela.btnAlterar->click();
    EXPECT_TRUE(tela.isEdicao());
    EXPECT_TRUE(tela.pnlNovos->cmbPerfil->isEnabled());
    EXPECT_FALSE(tela.rdbPadrao->isEnabled());
    EXPECT_FALSE(tela.cmbSkill->isEnabled());
    EXPECT_FALSE(tela.btnRemoverSkill->isEnabled());
    escolher(tela.pnlNovos->cmbPerfil, descPerfil(p1));
    EXPECT_EQ(tela.pnlNovos->getDaoItem().RecordCount(), 1) << "the chosen profile's items";
    // Only two of the three panels get a profile, so the save must refuse, store nothing and stay
    // in editing.
    escolher(tela.pnlAgendaGrupo->cmbPerfil, descPerfil(p2));
    tela.btnGravar->click();
    ASSERT_EQ(prompter.mensagens.size(), 1);
    EXPECT_EQ(prompter.mensagens.at(0).texto, QStringLiteral("Selecione o Perfil da Renitência para gravar."));
    EXPECT_EQ(prompter.mensagens.at(0).titulo, QStringLiteral("Gravar Perfil"));
    EXPECT_EQ(linhasSkill(), 0);
    EXPECT_TRUE(tela.isEdicao());

    // With the third panel filled, one save writes a row for each of the three kinds and shows no
    // new message.
    escolher(tela.pnlAgendaIndividual->cmbPerfil, descPerfil(p2));
    tela.btnGravar->click();
    EXPECT_EQ(prompter.mensagens.size(), 1);
    EXPECT_FALSE(tela.isEdicao());
    EXPECT_EQ(linhasSkill(), 3);
    TDaoRenitencia ren(c->Login.Admin.get());
    // The new-leads panel stored p1 and the individual schedule p2.
    EXPECT_EQ(ren.getIdPerfilRenitencia(TRegTipoAgenda::taNovo, idSkill), p1);
    EXPECT_EQ(ren.getIdPerfilRenitencia(TRegTipoAgenda::taAgendaIndividual, idSkill), p2);
    EXPECT_EQ(tela.pnlNovos->getIdPerfilRenitencia(), p1) << "read again after the save";

    // Removal is enabled once the skill has saved assignments.
    ASSERT_TRUE(tela.btnRemoverSkill->isEnabled());
    // The first message is the earlier refusal, so the removal question is the second.
    prompter.respostasPergunta = {true};
    tela.btnRemoverSkill->click();
    ASSERT_EQ(prompter.mensagens.size(), 2);
    EXPECT_EQ(prompter.mensagens.at(1).texto,
              QStringLiteral("Confirma a remoção das renitências para o skill \"%1\"?").arg(skill));
    EXPECT_EQ(prompter.mensagens.at(1).titulo, QStringLiteral("Remover Renitências Skill"));
    EXPECT_EQ(linhasSkill(), 0);
    // After removal the panels show no profile again.
    EXPECT_EQ(tela.pnlNovos->cmbPerfil->currentIndex(), -1);
}

} // namespace
