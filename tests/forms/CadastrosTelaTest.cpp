/*
 * Exercises the administrative console's registry screens as an administrator logged into a new
 * campaign. It covers the access-profile list and its edit dialog, working periods, the read-only
 * call-result and SIP lists, and the campaign's hours. Each test drives the real widgets and
 * answers their modal dialogs through aoAbrir and confirmar. TPrompterTeste records every message.
 * Each test checks what the screen shows and, where it writes, what reached the database, through
 * direct SELECTs. The database is shared with other processes, so the tests create uniquely named
 * rows, look for their own rows in lists, and several remove what they add.
 */
#include "support/LoginTeste.h"

#include "support/DialogoModalTeste.h"
#include "support/PrompterTeste.h"

#include "data/users/DaoPerfil.h"
#include "forms/FAdministrativo.h"
#include "forms/FItemMenuConfigCadastroHorarios.h"
#include "forms/FItemMenuConfigPerfisAcesso.h"
#include "forms/FItemMenuConfigSipResponse.h"
#include "forms/FItemMenuConfigStatusLigacoes.h"
#include "forms/FItemMenuHorarioCampanha.h"
#include "forms/FLancamentoCadastroHorario.h"
#include "forms/FLancamentoCadastroPerfil.h"
#include "forms/GradeFuncoes.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

namespace {

// An administrator logged in, as the console's registry screens expect.
class CadastrosTelaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // SKIP_SEM_BANCO skips the test when there is no database. Otherwise the administrator
        // login must succeed, since every screen below expects it.
        SKIP_SEM_BANCO();
        cenario = std::make_unique<TCenarioLogin>();
        campanha = cenario->NovaCampanha(QStringLiteral("CAD "));
        login = EntrarComoAdministrador(*cenario, {campanha});
        ASSERT_NE(login, nullptr);
    }

    QVariant valor(const QString &sql) { return cenario->valor(sql); }

    // The texts of one column of the grid, top to bottom.
    static QStringList coluna(const QTableView *grade, const QString &campo)
    {
        QStringList textos;
        const int c = getColunaGrid(grade, campo);
        for (int linha = 0; linha < grade->model()->rowCount(); ++linha)
            textos << grade->model()->index(linha, c).data().toString();
        return textos;
    }

    // Declared before `login`, so members are destroyed in reverse order: the login goes first and
    // the scenario last.
    std::unique_ptr<TCenarioLogin> cenario;
    std::unique_ptr<TLoginControle> login;
    // A fixture member, so it records every message from before SetUp until the fixture is
    // destroyed.
    TPrompterTeste prompter;
    qint64 campanha = 0;
};

TEST_F(CadastrosTelaTest, TheConsoleOpensTheProfilesRegistryFromItsEntry)
{
    TFAdministrativo console;
    console.setSelecaoMenuPrincipal(menuConfigGeral);
    // Searches the general configuration menu's tree recursively for the exact entry text. The
    // entry must appear exactly once.
    const auto itens = console.trvItens->findItems(QStringLiteral("Perfis de Acesso"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(itens.size(), 1);
    console.doAbrirItemMenu(itens.first());
    // The opened item must be the profiles screen; a null result means another screen or none was
    // opened.
    auto *tela = dynamic_cast<TFItemMenuConfigPerfisAcesso *>(console.getItemMenuAtual());
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(tela->getCaption(), QStringLiteral("Perfis de Acesso"));
    EXPECT_GT(tela->getDaoPerfil().RecordCount(), 0) << "every profile is listed on entering";
    EXPECT_TRUE(prompter.mensagens.isEmpty());
}

// The registry pattern in depth, through the access profiles: the count, new
// and change through the dialog with its validation in order, the inactive
// legend, the title sort cycle, the row kept between visits, and deletion
// with its question and the database's refusal.
TEST_F(CadastrosTelaTest, TheRegistryListCountsCreatesChangesSortsKeepsItsRowAndDeletes)
{
    // Another profile of this process, to see the sort order between the two
    // (other processes create profiles of their own meanwhile).
    const QString ultimo = cenario->nome(QStringLiteral("ZZ TELA "));
    // `ultimo` is expected to be the name this call gives its profile. Its ZZ prefix sorts it
    // after the TELA PERFIL profile created below.
    cenario->NovoPerfil(QStringLiteral("ZZ TELA "), true);
    TFItemMenuConfigPerfisAcesso tela;
    tela.show();
    // The first entry passes true. Later re-entries pass false, which is what brings back the row
    // the list stood on.
    tela.EntrarItemMenu(true);
    TFListaCadastro *lista = tela.getLista();
    TDaoPerfil &perfis = tela.getDaoPerfil();
    // Re-read on each call, because the count changes as profiles are created and deleted.
    auto total = [&] { return TFListaCadastro::TextoTotal + QString::number(perfis.RecordCount()); };
    EXPECT_EQ(lista->lblQtdeRegistros->text(), total());
    EXPECT_EQ(lista->title(), QStringLiteral("Lista de Perfis Disponíveis (Geral)"));
    EXPECT_EQ(lista->btnExcluir->text(), QStringLiteral("Excluir Pefil"));

    // A new profile: the description first, then the module.
    const QString nome = cenario->nome(QStringLiteral("TELA PERFIL "));
    // The handler must be registered before the click that opens the dialog. It then runs against
    // the dialog while it is open.
    aoAbrir<TFLancamentoCadastroPerfil>([&](TFLancamentoCadastroPerfil *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Cadastro de Perfil"));
        EXPECT_EQ(d->cmbAtivo->currentText(), QStringLiteral("ATIVO"));
        EXPECT_FALSE(d->rdbModuloOperador->isChecked() || d->rdbModuloAdm->isChecked());
        // Confirmed first with everything empty, then with only the description. This yields the
        // two prompts checked below in that order, description before module, and the dialog stays
        // open after each refusal.
        confirmar(d);
        QTest::keyClicks(d->edtDescricao, nome.toLower());
        // Typed in lower case, the description is shown in upper case. The upper-case form is what
        // the list and the database hold.
        EXPECT_EQ(d->edtDescricao->text(), nome.toUpper()) << "typed in upper case";
        confirmar(d);
        EXPECT_TRUE(d->isVisible());
        d->rdbModuloOperador->setChecked(true);
        d->chkSenhaSupervisor->setChecked(true);
        confirmar(d);
    });
    lista->btnNovo->click();
    EXPECT_EQ(prompter.textos(), (QStringList{QStringLiteral("Campo \"Descrição\" é obrigatório."),
                                              QStringLiteral("Campo \"Módulo\" é obrigatório.")}));
    const qint64 novo = lista->getChaveAtual();
    ASSERT_GT(novo, 0);
    cenario->AdotarPerfil(novo);
    EXPECT_EQ(perfis.per_Desc, nome.toUpper()) << "the list stands on the new profile";
    EXPECT_EQ(lista->lblQtdeRegistros->text(), total());
    const QString linha = QStringLiteral(" FROM dominiox.PERFIL WHERE id_Perfil = %1").arg(novo);
    // SSN1 traces the choices made: operator module S, supervisor password S, auditor password N,
    // and id_Ativo 1 from ATIVO.
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT(per_Operador, per_SenhaSupervisor, per_SenhaAuditor, id_Ativo)") + linha)
                  .toString(),
              QStringLiteral("SSN1"));

    // Changed to inactive (double click): painted with the legend's colours.
    prompter.mensagens.clear();
    aoAbrir<TFLancamentoCadastroPerfil>([&](TFLancamentoCadastroPerfil *d) {
        EXPECT_EQ(d->edtCodigo->text(), QString::number(novo));
        EXPECT_TRUE(d->rdbModuloOperador->isChecked());
        EXPECT_TRUE(d->chkSenhaSupervisor->isChecked());
        d->cmbAtivo->setCurrentText(QStringLiteral("INATIVO"));
        d->rdbModuloAdm->setChecked(true);
        confirmar(d);
    });
    // A double click on the current row opens the edit dialog for it, as the Alterar flow does.
    emit lista->grdLista->doubleClicked(lista->grdLista->currentIndex());
    EXPECT_TRUE(prompter.mensagens.isEmpty()) << prompter.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lista->getChaveAtual(), novo);
    // After choosing the administration module and INATIVO, the row reads operator N and id_Ativo
    // 2.
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT(per_Operador, id_Ativo)") + linha).toString(), QStringLiteral("N2"));
    // The grid delegate's colour sample for the current row gives its legend caption and
    // background.
    const TAmostraCor *amostra = getDelegateGrade(lista->grdLista)->getAmostra(lista->grdLista->currentIndex());
    ASSERT_NE(amostra, nullptr);
    EXPECT_EQ(amostra->Caption, QStringLiteral("Perfil Inativo"));
    EXPECT_EQ(amostra->Fundo, TFListaCadastro::CorInativo);

    // A title click sorts ascending, a second one descending; the row stays.
    QHeaderView *titulos = lista->grdLista->horizontalHeader();
    const int colDesc = getColunaGrid(lista->grdLista, QStringLiteral("per_Desc"));
    // Emitting sectionClicked stands in for a click on the header. The first emit sorts ascending
    // and the second descending.
    emit titulos->sectionClicked(colDesc);
    const QStringList crescente = coluna(lista->grdLista, QStringLiteral("per_Desc"));
    // Ascending puts the new profile before the ZZ one. The GE check makes sure the new profile
    // was found at all.
    EXPECT_LT(crescente.indexOf(nome.toUpper()), crescente.indexOf(ultimo));
    EXPECT_GE(crescente.indexOf(nome.toUpper()), 0);
    emit titulos->sectionClicked(colDesc);
    const QStringList decrescente = coluna(lista->grdLista, QStringLiteral("per_Desc"));
    EXPECT_GT(decrescente.indexOf(nome.toUpper()), decrescente.indexOf(ultimo));
    EXPECT_GE(decrescente.indexOf(ultimo), 0);
    // Two sorts later the list still stands on the new profile.
    EXPECT_EQ(lista->getChaveAtual(), novo);

    // Leaving and coming back: the same row.
    tela.SaiuItemMenu();
    // Leaving the screen closes the dataset. Re-entering with false reopens it and restores the
    // same row.
    EXPECT_FALSE(perfis.isAberto());
    tela.EntrarItemMenu(false);
    EXPECT_EQ(lista->getChaveAtual(), novo);

    // In use by a campaign link: refused with the table's message, nothing changes.
    const qint64 usuario = cenario->NovoUsuario(QStringLiteral("usaperfil"), QStringLiteral("segredo1"));
    // Linking the profile to the campaign through a user puts it in use, which the database
    // refuses to delete.
    cenario->Vincular(usuario, campanha, novo);
    prompter.mensagens.clear();
    // Queued answers to questions: true is Yes to the delete confirmation.
    prompter.respostasPergunta = {true};
    lista->btnExcluir->click();
    // Two messages: the confirmation question, then the refusal with TDaoPerfil::MsgExcluir.
    ASSERT_EQ(prompter.mensagens.size(), 2) << prompter.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(prompter.mensagens[0].texto, QStringLiteral("Confirma a exclusão do perfil \"%1\"?").arg(nome.toUpper()));
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Excluir Perfil"));
    EXPECT_EQ(prompter.mensagens[1].texto, TDaoPerfil::MsgExcluir);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*)") + linha).toInt(), 1);
    EXPECT_EQ(lista->getChaveAtual(), novo);

    // Answering No writes nothing; once unlinked, Yes deletes it.
    cenario->sql(QStringLiteral("DELETE FROM dominiox.R_USUARIOCAMPANHA WHERE id_Perfil = %1").arg(novo));
    prompter.mensagens.clear();
    prompter.respostasPergunta = {false};
    // Answering No writes nothing, so the row count stays at 1.
    lista->btnExcluir->click();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*)") + linha).toInt(), 1);
    prompter.respostasPergunta = {true};
    lista->btnExcluir->click();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*)") + linha).toInt(), 0);
    // Once deleted, the list moves to another row, and the total shows the lower count.
    EXPECT_NE(lista->getChaveAtual(), novo);
    EXPECT_EQ(lista->lblQtdeRegistros->text(), total());
}

// Working periods: a period across midnight is taken as typed, its
// description follows the times, the days are required; a change keeps the
// early-login seconds and always stores the 30 s retry; a period in use is
// not deleted.
TEST_F(CadastrosTelaTest, WorkingPeriodsFollowTheirTimesKeepTheirSecondsAndStayWhileInUse)
{
    TFItemMenuConfigCadastroHorarios tela;
    tela.show();
    tela.EntrarItemMenu(true);
    TFListaCadastro *lista = tela.getLista();
    EXPECT_EQ(lista->title(), QStringLiteral("Lista de Horários Disponíveis (Geral)"));

    aoAbrir<TFLancamentoCadastroHorario>([&](TFLancamentoCadastroHorario *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Cadastro de Horário"));
        EXPECT_EQ(d->edtSegLoginAdiantado->value(), 0);
        // Typing 2200 and 0600 into the time boxes gives 22:00 and 06:00, as the stored values
        // below show.
        QTest::keyClicks(d->edtHoraInicio, QStringLiteral("2200"));
        QTest::keyClicks(d->edtHoraFim, QStringLiteral("0600"));
        // Moving focus and emitting editingFinished makes the dialog rebuild the description from
        // both times.
        d->edtHoraInicio->setFocus();
        emit d->edtHoraFim->editingFinished();
        EXPECT_EQ(d->edtDescricao->text(), QStringLiteral("22:00hrs até 06:00hrs"));
        // The first confirm is refused for having no weekday. The dialog stays open for the
        // Saturday tick and the 120 seconds.
        confirmar(d);
        EXPECT_TRUE(d->isVisible());
        d->chkSabado->setChecked(true);
        d->edtSegLoginAdiantado->setValue(120);
        confirmar(d);
    });
    lista->btnNovo->click();
    EXPECT_EQ(prompter.textos(), QStringList{QStringLiteral("Campo \"Dias da Semana\" é obrigatório.")});
    const qint64 novo = lista->getChaveAtual();
    ASSERT_GT(novo, 0);
    const QString linha = QStringLiteral(" FROM dominiox.HORARIOOPERADOR WHERE id_Horario = %1").arg(novo);
    // Deletes the period when the test ends, including when a later ASSERT returns early.
    auto removerAoFim = qScopeGuard([&] { cenario->sql(QStringLiteral("DELETE") + linha); });
    // The period across midnight is stored as typed: 22:00 to 06:00. Weekdays N, Saturday S,
    // Sunday N, 120 early-login seconds, and a retry of 30 that was never typed.
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT_WS('|', hr_Desc, hr_Inicio, hr_Fim, hr_SegSex, hr_Sabado, hr_Domingo, "
                                   "hr_Seg_LogarAntecipado, hr_Seg_TentForaHorario, id_Ativo)")
                    + linha)
                  .toString(),
              QStringLiteral("22:00hrs até 06:00hrs|22:00|06:00|N|S|N|120|30|1"));

    // Changed elsewhere, then here without touching the seconds.
    cenario->sql(QStringLiteral("UPDATE dominiox.HORARIOOPERADOR SET hr_Seg_TentForaHorario = 99, "
                                "hr_Seg_LogarAntecipado = 300 WHERE id_Horario = %1")
                     .arg(novo));
    prompter.mensagens.clear();
    aoAbrir<TFLancamentoCadastroHorario>([&](TFLancamentoCadastroHorario *d) {
        EXPECT_EQ(d->edtHoraInicio->text(), QStringLiteral("22:00"));
        // The dialog shows the 300 stored elsewhere, not the 120 typed earlier.
        EXPECT_EQ(d->edtSegLoginAdiantado->value(), 300);
        d->edtHoraFim->setText(QStringLiteral("07:30"));
        emit d->edtHoraFim->editingFinished();
        confirmar(d);
    });
    lista->btnAlterar->click();
    EXPECT_TRUE(prompter.mensagens.isEmpty()) << prompter.textos().join(QLatin1Char('|')).toStdString();
    // The new end time rewrites the description. The 300 early-login seconds are kept, while the
    // retry goes back from 99 to 30.
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT_WS('|', hr_Desc, hr_Fim, hr_Seg_LogarAntecipado, hr_Seg_TentForaHorario)")
                    + linha)
                  .toString(),
              QStringLiteral("22:00hrs até 07:30hrs|07:30|300|30"));

    // Given to a user: not deleted.
    const qint64 usuario = cenario->NovoUsuario(QStringLiteral("usahorario"), QStringLiteral("segredo1"));
    // Setting the period as a user's Saturday period puts it in use.
    cenario->sql(QStringLiteral("UPDATE dominiox.USUARIO SET id_Horario_Sabado = %1 WHERE id_Usuario = %2").arg(novo).arg(usuario));
    prompter.respostasPergunta = {true};
    lista->btnExcluir->click();
    // The question, then the refusal with TDaoHorarioOperador::MsgExcluir; the row remains.
    ASSERT_EQ(prompter.mensagens.size(), 2);
    EXPECT_EQ(prompter.mensagens[0].texto, QStringLiteral("Confirma a exclusão do horário \"22:00hrs até 07:30hrs\"?"));
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Excluir Horário"));
    EXPECT_EQ(prompter.mensagens[1].texto, TDaoHorarioOperador::MsgExcluir);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*)") + linha).toInt(), 1);
    // Releases the user's reference so the guard's DELETE at the end can remove the period.
    cenario->sql(QStringLiteral("UPDATE dominiox.USUARIO SET id_Horario_Sabado = NULL WHERE id_Usuario = %1").arg(usuario));
}

// The telecom lists show every call result and SIP response, read only: a
// result without the domain's configuration has its configuration cells in
// the "Não Configurado" colour, unticked; one with it, in "Conf. Geral".
TEST_F(CadastrosTelaTest, TheCallResultAndSipListsShowEveryRowAndTheConfigurationColours)
{
    // Two ids per process, for example pid 12345 gives 724690 and 724691. Processes whose pids
    // differ modulo 100000 get separate pairs.
    const qint64 base = 700000 + 2 * (QCoreApplication::applicationPid() % 100000);
    const qint64 semConf = base, comConf = base + 1;
    // Deletes the SIP and configuration rows before the call-result rows that they name.
    auto limpar = [&] {
        cenario->sql(QStringLiteral("DELETE FROM dominiox.SipResponse WHERE id_StatusLigacao IN (%1, %2)").arg(semConf).arg(comConf));
        cenario->sql(QStringLiteral("DELETE FROM dominiox.ConfStatusLigacao WHERE id_StatusLigacao = %1").arg(comConf));
        cenario->sql(QStringLiteral("DELETE FROM universal.StatusLigacao WHERE id_StatusLigacao IN (%1, %2)").arg(semConf).arg(comConf));
    };
    // Runs once before inserting, to clear anything an earlier run with the same pid left behind.
    // The guard runs it again at the end.
    limpar();
    auto limparAoFim = qScopeGuard(limpar);
    cenario->sql(QStringLiteral("INSERT INTO universal.StatusLigacao (id_StatusLigacao, sta_Desc, sta_Prestadora) VALUES "
                                "(%1, 'SEM CONF', 'S'), (%2, 'COM CONF', 'N')")
                     .arg(semConf)
                     .arg(comConf));
    // Only comConf gets the domain's configuration. semConf has none, which is the case painted as
    // "Não Configurado".
    cenario->sql(QStringLiteral("INSERT INTO dominiox.ConfStatusLigacao (id_StatusLigacao, sta_Permite_Tentativas, "
                                "sta_Permite_Agendamento, sta_ExibirRelatorio) VALUES (%1, 'S', 'N', 'S')")
                     .arg(comConf));
    // SIP response 699 points at comConf, so the SIP list can show that call result's description.
    cenario->sql(QStringLiteral("INSERT INTO dominiox.SipResponse (SIP_NUMERO, SIP_DESC, SIP_CAUSE, id_StatusLigacao) "
                                "VALUES (699, 'Teste', NULL, %1)")
                     .arg(comConf));

    TFItemMenuConfigStatusLigacoes status;
    status.show();
    status.EntrarItemMenu(true);
    TFListaCadastro *lista = status.getLista();
    // A read-only list has no New button.
    EXPECT_EQ(lista->btnNovo, nullptr) << "read only";
    EXPECT_EQ(lista->lblQtdeRegistros->text(),
              TFListaCadastro::TextoTotal + QString::number(status.getDaoStatusLigacao().RecordCount()));
    // Locate moves the dataset to the id. Its record number is then used as the grid row for the
    // cell.
    auto celula = [&](qint64 id, const char *campo) {
        EXPECT_TRUE(status.getDaoStatusLigacao().Locate(QStringLiteral("id_StatusLigacao"), id));
        const int linha = status.getDaoStatusLigacao().getDataSet()->getRecNo();
        return lista->grdLista->model()->index(linha, getColunaGrid(lista->grdLista, QLatin1String(campo)));
    };
    const TDelegateGrade *delegate = getDelegateGrade(lista->grdLista);
    for (const char *campo : {"sta_Permite_Tentativas", "sta_Permite_Agendamento", "sta_ExibirRelatorio"}) {
        SCOPED_TRACE(campo);
        // The shared colour samples are compared by address: one for unconfigured cells and one
        // for general configuration.
        EXPECT_EQ(delegate->getAmostra(celula(semConf, campo)), &TFItemMenuConfigStatusLigacoes::AmostraNaoConfigurado());
        EXPECT_EQ(delegate->getAmostra(celula(comConf, campo)), &TFItemMenuConfigStatusLigacoes::AmostraConfGeral());
        // A call result without configuration shows its configuration cells unticked.
        EXPECT_EQ(celula(semConf, campo).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    }
    EXPECT_EQ(celula(comConf, "sta_Permite_Tentativas").data(Qt::CheckStateRole).toInt(), Qt::Checked);
    // sta_Prestadora was inserted as 'S', so it shows ticked even without configuration.
    EXPECT_EQ(celula(semConf, "sta_Prestadora").data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(delegate->getAmostra(celula(comConf, "sta_Desc")), nullptr) << "only the configuration is coloured";

    // The row stays across visits.
    status.getDaoStatusLigacao().Locate(QStringLiteral("id_StatusLigacao"), comConf);
    status.SaiuItemMenu();
    status.EntrarItemMenu(false);
    EXPECT_EQ(lista->getChaveAtual(), comConf);

    TFItemMenuConfigSipResponse sip;
    sip.show();
    sip.EntrarItemMenu(true);
    // Every SIP response is listed, each joined to the description of its call result.
    EXPECT_TRUE(sip.getDaoSipResponse().Locate(QStringLiteral("sip_Numero"), 699)) << "every SIP response is listed";
    EXPECT_EQ(sip.getDaoSipResponse().FieldByName(QStringLiteral("sta_Desc")).asString(), QStringLiteral("COM CONF"));
    EXPECT_TRUE(prompter.mensagens.isEmpty()) << prompter.textos().join(QLatin1Char('|')).toStdString();
}

// The campaign's hours: read only until "Alterar Dados"; "Gravar" stores each
// valid time as hh:mm:ss and an empty box as NULL; "Cancelar" and leaving the
// screen discard what was typed.
TEST_F(CadastrosTelaTest, CampaignHoursAreEditedOnlyAfterAlterAndAnEmptyBoxIsStoredAsNull)
{
    // Seeds two of the hours, so the boxes start with known values.
    cenario->sql(QStringLiteral("UPDATE dominiox.CAMPANHA SET camp_Hr_SegSex_Inicio = '07:00:00', "
                                "camp_Hr_Domingo_Fim = '12:00:00' WHERE id_Campanha = %1")
                     .arg(campanha));
    TFItemMenuHorarioCampanha tela;
    tela.show();
    tela.EntrarItemMenu(true);
    EXPECT_EQ(tela.edtCodigo->text(), QString::number(campanha));
    // Twelve time boxes. Box 0 is the weekday login start, box 5 the Sunday end, and box 6 the
    // weekday dialing start, as the columns checked below show.
    ASSERT_EQ(tela.edtHoras.size(), 12);
    EXPECT_EQ(tela.edtHoras[0]->text(), QStringLiteral("07:00"));
    EXPECT_EQ(tela.edtHoras[5]->text(), QStringLiteral("12:00"));
    // Until Alterar is clicked, the panel and the save button are disabled.
    EXPECT_FALSE(tela.pnlHorarioLogin->isEnabled());
    EXPECT_FALSE(tela.btnGravar->isEnabled());

    // %1 takes the column and %2 the campaign.
    const QString coluna = QStringLiteral("SELECT %1 FROM dominiox.CAMPANHA WHERE id_Campanha = %2");
    // Typed, then cancelled: nothing changes.
    tela.btnAlterar->click();
    EXPECT_TRUE(tela.pnlHorarioLogin->isEnabled());
    tela.edtHoras[0]->setText(QStringLiteral("09:00"));
    // Cancelar restores the stored 07:00 and ends the editing.
    tela.btnCancelar->click();
    EXPECT_EQ(tela.edtHoras[0]->text(), QStringLiteral("07:00"));
    EXPECT_FALSE(tela.isAlterando());

    // Typed, then the screen left: nothing changes either.
    tela.btnAlterar->click();
    tela.edtHoras[0]->setText(QStringLiteral("09:00"));
    // Leaving the screen while editing also discards the typed 09:00.
    tela.SaiuItemMenu();
    tela.EntrarItemMenu(false);
    EXPECT_EQ(tela.edtHoras[0]->text(), QStringLiteral("07:00"));

    tela.btnAlterar->click();
    tela.edtHoras[0]->setText(QStringLiteral("08:30"));
    // A cleared box is stored as NULL rather than as an empty time.
    tela.edtHoras[5]->clear();
    tela.edtHoras[6]->setText(QStringLiteral("09:00"));
    tela.btnGravar->click();
    EXPECT_TRUE(prompter.mensagens.isEmpty()) << prompter.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(tela.isAlterando());
    // Times are stored as hh:mm:ss: the typed 08:30 becomes 08:30:00.
    EXPECT_EQ(valor(coluna.arg(QStringLiteral("camp_Hr_SegSex_Inicio")).arg(campanha)).toString(), QStringLiteral("08:30:00"));
    EXPECT_TRUE(valor(coluna.arg(QStringLiteral("camp_Hr_Domingo_Fim")).arg(campanha)).isNull());
    EXPECT_EQ(valor(coluna.arg(QStringLiteral("camp_HrDisc_SegSex_Inicio")).arg(campanha)).toString(), QStringLiteral("09:00:00"));
}

} // namespace
