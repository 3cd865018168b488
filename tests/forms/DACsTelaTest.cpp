/*
 * Tests the DAC configuration screen against a database scenario. Each case builds a PABX on a
 * port of its own, with a route and a DAC, logs in as administrator on the campaign and opens the
 * screen. The DAC and route dialogs are driven by callbacks given to aoAbrir, which run on the
 * dialog that the next button click opens. Results are checked through the messages the prompter
 * recorded and through rows read back with SQL. One case creates, edits and deletes a DAC; the
 * other edits and creates routes and checks how the DAC grid shows them.
 */
#include "support/PabxTeste.h"

#include "support/DialogoModalTeste.h"
#include "support/PrompterTeste.h"

#include "data/telephony/DaoDID.h"
#include "forms/ComboLookup.h"
#include "forms/FItemMenuConfigDACs.h"
#include "forms/FLancamentoCadastroDAC.h"
#include "forms/FLancamentoCadastroRota.h"
#include "forms/GradeFuncoes.h"
#include "forms/ListaCadastro.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// An administrator logged in to a campaign with a PABX, its route and a DAC.
class DACsTelaTest : public ::testing::Test
{
protected:
    // The port is 20000 plus the process id modulo 30000, always between 20000 and 49999. For
    // example, pid 123456 gives 23456.
    const int Porta = 20000 + int(QCoreApplication::applicationPid() % 30000);

    void SetUp() override
    {
        SKIP_SEM_BANCO();
        c = std::make_unique<TCenarioTelefonia>();
        // A PABX of this process only: the cases run side by side on one
        // database, and the route lists show every PABX's routes by name.
        c->NovoPabx(Porta);
        dac = c->NovoDID(QStringLiteral("4001"), TRegTipoDiscagem::tdPreditivo);
        login = EntrarComoAdministrador(c->Login, {c->Campanha});
        // Without a login the screen cannot be opened, so the case stops here.
        ASSERT_NE(login, nullptr);
        tela = std::make_unique<TFItemMenuConfigDACs>();
        tela->show();
        tela->EntrarItemMenu(true);
    }

    QVariant valor(const QString &sql) { return c->Login.valor(sql); }
    // The text and the sample of a DAC's route cell.
    QModelIndex celulaRota(qint64 idDID)
    {
        // After Locate, the data set's current record number is used as the grid row, and the
        // column is looked up by the field name DESC_GERAL_ROTA.
        EXPECT_TRUE(tela->getDaoDID().Locate(QStringLiteral("id_DID"), idDID));
        return tela->pnlDACs->grdLista->model()->index(tela->getDaoDID().getDataSet()->getRecNo(),
                                                       getColunaGrid(tela->pnlDACs->grdLista, QStringLiteral("DESC_GERAL_ROTA")));
    }

    std::unique_ptr<TCenarioTelefonia> c;
    std::unique_ptr<TLoginControle> login;
    std::unique_ptr<TFItemMenuConfigDACs> tela;
    TPrompterTeste prompter;
    qint64 dac = 0;
};

// A new DAC is made in the logged-in campaign; a number with a line break or
// a tab is refused (it would travel on the PABX's line protocol); an existing
// DAC opens with number and type locked until the hidden menu unlocks them.
TEST_F(DACsTelaTest, NewDacsBelongToTheCampaignRefuseControlCharactersAndExistingOnesAreLocked)
{
    // At the start only the scenario's own DAC is listed.
    EXPECT_EQ(tela->getDaoDID().RecordCount(), 1);
    const QString campanha = valor(QStringLiteral("SELECT camp_Desc FROM dominiox.CAMPANHA WHERE id_Campanha = %1")
                                       .arg(c->Campanha))
                                 .toString();
    aoAbrir<TFLancamentoCadastroDAC>([&](TFLancamentoCadastroDAC *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Cadastro de DAC"));
        EXPECT_EQ(d->lblCampanha->text(), QStringLiteral("Campanha: ") + campanha);
        EXPECT_TRUE(d->edtNumeroDID->isEnabled());
        // Each confirmar below fails on the first missing or bad item. The type is checked, then
        // the route, then the number with a line break, then the one with a tab. Only "4002" gets
        // through, which gives the four messages checked after the click.
        d->edtNumeroDID->setText(QStringLiteral("40\n02"));
        confirmar(d);
        d->cmbTipoDiscagem->setCurrentIndex(ComboIDObjectToIndex(d->cmbTipoDiscagem, RegTipoDiscagemToID(TRegTipoDiscagem::tdManual)));
        confirmar(d);
        // Route items read "PABX <port> - Rota: <number> - <description>", so the port picks this
        // case's route.
        d->cmbRota->setCurrentIndex(d->cmbRota->findText(QStringLiteral("PABX %1 - Rota: 7 - ROTA").arg(Porta)));
        confirmar(d);
        EXPECT_TRUE(d->isVisible()) << "refused";
        d->edtNumeroDID->setText(QStringLiteral("40\t02"));
        confirmar(d);
        d->edtNumeroDID->setText(QStringLiteral("4002"));
        confirmar(d);
    });
    tela->pnlDACs->btnNovo->click();
    const QStringList textos = prompter.textos();
    ASSERT_EQ(textos.size(), 4) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(textos[0], QStringLiteral("Campo \"Tipo Ligação\" é obrigatório."));
    EXPECT_EQ(textos[1], QStringLiteral("Campo \"Rota\" é obrigatório."));
    EXPECT_EQ(textos[2], TDaoDID::MsgNumeroInvalido);
    EXPECT_EQ(textos[3], TDaoDID::MsgNumeroInvalido);
    const qint64 novo = tela->pnlDACs->getChaveAtual();
    ASSERT_NE(novo, dac);
    c->DIDs << novo;
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT_WS('|', id_Campanha, did_Numero, id_TipoDiscagem, id_Rota) "
                                   "FROM dominiox.DID WHERE id_DID = %1")
                        .arg(novo))
                  .toString(),
              QStringLiteral("%1|4002|%2|%3").arg(c->Campanha).arg(RegTipoDiscagemToID(TRegTipoDiscagem::tdManual)).arg(c->Rota));
    // The count label now shows the scenario's DAC plus the new one.
    EXPECT_EQ(tela->pnlDACs->lblQtdeRegistros->text(), TFListaCadastro::TextoTotal + QStringLiteral("2"));

    // The existing one: locked, unlocked by Ctrl+Shift+right click.
    prompter.mensagens.clear();
    aoAbrir<TFLancamentoCadastroDAC>([&](TFLancamentoCadastroDAC *d) {
        EXPECT_EQ(d->edtNumeroDID->text(), QStringLiteral("4002"));
        EXPECT_FALSE(d->edtNumeroDID->isEnabled());
        EXPECT_FALSE(d->cmbTipoDiscagem->isEnabled());
        // A plain right click on the number label opens nothing; only Ctrl+Shift with the right
        // button shows popHide.
        QTest::mouseClick(d->lblNumeroDID, Qt::RightButton);
        EXPECT_FALSE(d->popHide->isVisible()) << "a plain right click shows nothing";
        QTest::mouseClick(d->lblNumeroDID, Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(d->popHide->isVisible());
        // The menu is closed before its actions are triggered. The first action unlocks only the
        // number, the second the dialing type.
        d->popHide->hide();
        d->popHide->actions().at(0)->trigger();
        EXPECT_TRUE(d->edtNumeroDID->isEnabled());
        EXPECT_FALSE(d->cmbTipoDiscagem->isEnabled());
        d->popHide->actions().at(1)->trigger();
        EXPECT_TRUE(d->cmbTipoDiscagem->isEnabled());
        d->edtNumeroDID->setText(QStringLiteral("4003"));
        confirmar(d);
    });
    tela->pnlDACs->btnAlterar->click();
    EXPECT_TRUE(prompter.mensagens.isEmpty()) << prompter.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT did_Numero FROM dominiox.DID WHERE id_DID = %1").arg(novo)).toString(),
              QStringLiteral("4003"));

    // The scripted yes answers the delete confirmation, which names the DAC by its number.
    prompter.respostasPergunta = {true};
    tela->pnlDACs->btnExcluir->click();
    ASSERT_FALSE(prompter.mensagens.isEmpty());
    EXPECT_EQ(prompter.mensagens[0].texto, QStringLiteral("Confirma a exclusão do DAC \"4003\"?"));
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Excluir DAC"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM dominiox.DID WHERE id_DID = %1").arg(novo)).toInt(), 0);
}

// A route's description changed in its dialog shows at once in the DACs'
// "Rota Selecionada"; an inactive route colours that cell only.
TEST_F(DACsTelaTest, ChangingARouteRefreshesTheDacsAndAnInactiveRouteMarksOnlyTheirRouteCell)
{
    // Locate makes the scenario's route current, so btnAlterar opens it.
    ASSERT_TRUE(tela->getDaoRota().Locate(QStringLiteral("id_Rota"), c->Rota));
    const QString nova = c->Login.nome(QStringLiteral("ROTA NOVA "));
    aoAbrir<TFLancamentoCadastroRota>([&](TFLancamentoCadastroRota *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Cadastro de Rota"));
        EXPECT_EQ(d->edtNumero->text(), QStringLiteral("7"));
        d->edtDescricao->setText(nova.toUpper());
        // Setting the route inactive is what marks the DAC grid's route cell later.
        d->cmbAtivo->setCurrentText(QStringLiteral("INATIVO"));
        confirmar(d);
    });
    tela->pnlRotas->btnAlterar->click();
    EXPECT_TRUE(prompter.mensagens.isEmpty()) << prompter.textos().join(QLatin1Char('|')).toStdString();
    // After saving, the edited route is still the current one.
    EXPECT_EQ(tela->pnlRotas->getChaveAtual(), c->Rota);

    const QModelIndex rota = celulaRota(dac);
    // The DAC grid shows the new description without the screen being reopened.
    EXPECT_TRUE(rota.data().toString().contains(nova.toUpper())) << rota.data().toString().toStdString();
    const TDelegateGrade *delegate = getDelegateGrade(tela->pnlDACs->grdLista);
    // Only the route cell gets the inactive-route sample; the number cell of the same row gets
    // none.
    EXPECT_EQ(delegate->getAmostra(rota), &TFItemMenuConfigDACs::AmostraRotaInativa());
    EXPECT_EQ(delegate->getAmostra(rota.siblingAtColumn(getColunaGrid(tela->pnlDACs->grdLista, QStringLiteral("did_Numero")))),
              nullptr);

    // A new route needs its PABX, number and description, in that order.
    prompter.mensagens.clear();
    aoAbrir<TFLancamentoCadastroRota>([&](TFLancamentoCadastroRota *d) {
        EXPECT_EQ(d->cmbAtivo->currentText(), QStringLiteral("ATIVO"));
        // Confirming the empty dialog asks for the PABX first, then the number, then the
        // description, one message per try.
        confirmar(d);
        d->cmbPabx->setCurrentIndex(d->cmbPabx->findText(QStringLiteral("PABX %1").arg(Porta)));
        confirmar(d);
        // The letter is dropped and input stops at six digits: "12a34567" becomes "123456".
        QTest::keyClicks(d->edtNumero, QStringLiteral("12a34567"));
        EXPECT_EQ(d->edtNumero->text(), QStringLiteral("123456")) << "digits only, at most six";
        confirmar(d);
        d->edtDescricao->setText(QStringLiteral("SEGUNDA"));
        confirmar(d);
    });
    tela->pnlRotas->btnNovo->click();
    EXPECT_EQ(prompter.textos(), (QStringList{QStringLiteral("Campo \"PABX\" é obrigatório."),
                                              QStringLiteral("Campo \"Nr. Rota Sainte\" é obrigatório."),
                                              QStringLiteral("Campo \"Descrição\" é obrigatório.")}));
    // The new route is stored active, with id_Ativo 1, because the dialog opened with ATIVO
    // selected.
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT_WS('|', rot_Numero, rot_Desc, id_Ativo) FROM dominiox.ROTA "
                                   "WHERE id_Rota = %1")
                        .arg(tela->pnlRotas->getChaveAtual()))
                  .toString(),
              QStringLiteral("123456|SEGUNDA|1"));
}

} // namespace
