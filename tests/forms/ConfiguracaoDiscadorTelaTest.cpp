// "Configurações do Discador" of the group's screen: loading (defaults for a
// group without settings), edit mode, the coupled aggressiveness fields,
// "Gravar" and "Restaurar Padrão".
#include "support/ConfPreditivoTeste.h"
#include "support/PrompterTeste.h"

#include "support/PoolTeste.h"
#include "forms/FItemMenuGrupoUsuario.h"
#include "frames/ConfiguracaoDiscador.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

namespace {

// Each case opens the group's user-menu screen on its dialer-settings page over a test connection
// pool, while TPrompterTeste records the messages and answers the questions.
class ConfiguracaoDiscadorTelaTest : public TTesteConfPreditivo
{
protected:
    void SetUp() override
    {
        TTesteConfPreditivo::SetUp();
        // If the base setup skipped or failed, no pool or screen is built; TearDown then only
        // resets empty pointers.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The pool is created before the screen, and TearDown destroys them in the reverse order.
        pool = std::make_unique<TPoolTeste>(amb.arquivoConf(), true);
        ASSERT_TRUE(pool->isConectado());
        tela = std::make_unique<TFItemMenuGrupoUsuario>(nullptr, idGrupo);
        tela->EntrarItemMenu(true);
        // Opening the page loads its data, so the group's settings row already exists when each
        // case starts.
        tela->AbrirPagina(TFItemMenuGrupoUsuario::pgConfiguracaoDiscador);
        pagina = tela->getConfiguracaoDiscador();
        ASSERT_TRUE(pagina);
        tela->show();
    }
    void TearDown() override
    {
        tela.reset();
        pool.reset();
        TTesteConfPreditivo::TearDown();
    }

    template <typename W>
    W *campo(const char *nome)
    {
        // A missing name records a failure that carries the name, and the helper then returns
        // null.
        auto *w = pagina->findChild<W *>(QString::fromLatin1(nome));
        EXPECT_TRUE(w) << nome;
        return w;
    }
    void clicar(const char *botao) { campo<QPushButton>(botao)->click(); }
    // Types into a field as the supervisor does, then leaves it.
    void digitar(const char *nome, const QString &texto, bool sair = true)
    {
        QLineEdit *edt = campo<QLineEdit>(nome);
        edt->setFocus();
        edt->selectAll();
        // selectAll first, so the typed keys replace the whole text rather than adding to it.
        QTest::keyClicks(edt, texto);
        // With sair false the field is left without editingFinished, so a case can look at the raw
        // text before the page reformats it.
        if (sair)
            emit edt->editingFinished();
    }

    std::unique_ptr<TPoolTeste> pool;
    std::unique_ptr<TFItemMenuGrupoUsuario> tela;
    TFConfiguracaoDiscador *pagina = nullptr;
    TPrompterTeste prompter;
};

TEST_F(ConfiguracaoDiscadorTelaTest, AGroupWithoutSettingsGetsAndShowsTheDefaults)
{
    // The group had no settings, so loading wrote exactly one row of defaults.
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(tela->getPaginas()->currentWidget(), pagina);
    // Decimal fields show a comma and one decimal place.
    EXPECT_EQ(campo<QLineEdit>("edtMultiMin")->text(), QStringLiteral("2,5"));
    EXPECT_EQ(campo<QLineEdit>("edtMultiMax")->text(), QStringLiteral("7,5"));
    EXPECT_EQ(campo<QLineEdit>("edtAgressividadeLivre")->text(), QStringLiteral("3,0"));
    // Each aggressiveness bar holds ten times its field: 3,0 is 30 and 2,0 is 20.
    EXPECT_EQ(campo<QSlider>("tbAgressividadeLivre")->value(), 30);
    EXPECT_EQ(campo<QSlider>("tbAgressividadePosCham")->value(), 20);
    EXPECT_EQ(campo<QSpinBox>("spnTimeOut")->value(), 90);
    EXPECT_EQ(campo<QSpinBox>("spnMinVerificarAGI")->value(), 5);
    EXPECT_EQ(campo<QSpinBox>("spnPosChamSegMinimo")->value(), 10);
    EXPECT_EQ(campo<QSpinBox>("spnIntervaloTipoAgenda")->value(), 3);
    EXPECT_TRUE(campo<QCheckBox>("chkPosChamDiscar")->isChecked());
    EXPECT_EQ(campo<QComboBox>("cbxDiscarHorizontal")->currentIndex(), 1);
    EXPECT_EQ(campo<QComboBox>("cbxPriorizarAgenda")->currentIndex(), 0);
    EXPECT_FALSE(campo<QCheckBox>("chkEstoqueManual")->isChecked());
    EXPECT_TRUE(campo<QLineEdit>("edtEstoqueMin")->isReadOnly());
    // The advanced stock panel starts collapsed.
    EXPECT_FALSE(campo<QGroupBox>("pnlEstoque")->isVisible());
    pagina->findChild<QAbstractButton *>(QStringLiteral("btnEstoqueAvancado"))->click();
    EXPECT_TRUE(campo<QGroupBox>("pnlEstoque")->isVisible());

    // A stored time-out below the floor loads as the floor, on each show.
    gravarColuna(QStringLiteral("pred_TimeOut"), QStringLiteral("30"));
    // Switching to another page and back reuses the same page object and reloads it from the
    // database.
    tela->AbrirPagina(TFItemMenuGrupoUsuario::pgOperadoresOnline);
    tela->AbrirPagina(TFItemMenuGrupoUsuario::pgConfiguracaoDiscador);
    EXPECT_EQ(tela->getConfiguracaoDiscador(), pagina);
    // The stored 30 is below the floor, so it loads as 90.
    EXPECT_EQ(campo<QSpinBox>("spnTimeOut")->value(), 90);
}

TEST_F(ConfiguracaoDiscadorTelaTest, EditModeEnablesPanelsAndCancelReloads)
{
    // These are the five panels that btnAlterar enables and that Gravar or Cancelar disable again.
    const char *const paineis[] = {"pnlEstoque", "pnlOutras", "pnlPosChamada", "pnlDirecao", "pnlAgressividade"};
    auto estado = [&](bool editando) {
        for (const char *painel : paineis)
            EXPECT_EQ(campo<QGroupBox>(painel)->isEnabled(), editando) << painel;
        EXPECT_EQ(campo<QPushButton>("btnAlterar")->isEnabled(), !editando);
        EXPECT_EQ(campo<QPushButton>("btnRestaurarPadrao")->isEnabled(), !editando);
        EXPECT_EQ(campo<QPushButton>("btnGravar")->isEnabled(), editando);
        EXPECT_EQ(campo<QPushButton>("btnCancelar")->isEnabled(), editando);
        EXPECT_EQ(pagina->isAlterando(), editando);
    };
    estado(false);
    clicar("btnAlterar");
    estado(true);
    // Manual stock control makes the limits editable.
    campo<QCheckBox>("chkEstoqueManual")->setChecked(true);
    EXPECT_FALSE(campo<QLineEdit>("edtEstoqueMin")->isReadOnly());
    campo<QSpinBox>("spnMinVerificarAGI")->setValue(60);
    // Cancelar throws the edits away and reloads: 60 goes back to 5, manual stock goes off and the
    // stock limit is read-only again. The column still holds 5.
    clicar("btnCancelar");
    estado(false);
    EXPECT_EQ(campo<QSpinBox>("spnMinVerificarAGI")->value(), 5);
    EXPECT_FALSE(campo<QCheckBox>("chkEstoqueManual")->isChecked());
    EXPECT_TRUE(campo<QLineEdit>("edtEstoqueMin")->isReadOnly());
    EXPECT_EQ(coluna(QStringLiteral("pred_Min_VerificarAGI")), QStringLiteral("5"));
}

TEST_F(ConfiguracaoDiscadorTelaTest, AggressivenessFieldAndBarFollowEachOtherWithoutEcho)
{
    clicar("btnAlterar");
    QSlider *barra = campo<QSlider>("tbAgressividadeLivre");
    // Typing 7 moves the bar at once, but the bar stops at 50. The field keeps "7" until
    // editingFinished, and then it is rewritten as "5".
    digitar("edtAgressividadeLivre", QStringLiteral("7"), false);
    EXPECT_EQ(barra->value(), 50);
    EXPECT_EQ(campo<QLineEdit>("edtAgressividadeLivre")->text(), QStringLiteral("7"));
    emit campo<QLineEdit>("edtAgressividadeLivre")->editingFinished();
    EXPECT_EQ(campo<QLineEdit>("edtAgressividadeLivre")->text(), QStringLiteral("5"));

    // The "." key is ignored in the decimal fields.
    digitar("edtAgressividadeLivre", QStringLiteral("0.3"), false);
    // The dot is dropped, so typing "0.3" leaves "03".
    EXPECT_EQ(campo<QLineEdit>("edtAgressividadeLivre")->text(), QStringLiteral("03"));
    digitar("edtAgressividadeLivre", QStringLiteral("0,3"));
    // The bar only goes down to 5 here, yet the field keeps "0,3". A bar change caused by the
    // field does not write back into the field.
    EXPECT_EQ(barra->value(), 5);
    EXPECT_EQ(campo<QLineEdit>("edtAgressividadeLivre")->text(), QStringLiteral("0,3"));

    // Setting the bar to 42 writes "4,2" into the free field only. The post-call field keeps
    // "2,0".
    barra->setValue(42);
    EXPECT_EQ(campo<QLineEdit>("edtAgressividadeLivre")->text(), QStringLiteral("4,2"));
    EXPECT_EQ(campo<QLineEdit>("edtAgressividadePosCham")->text(), QStringLiteral("2,0"));

    digitar("edtAgressividadePosCham", QStringLiteral("0,3"));
    digitar("edtMultiMin", QStringLiteral("1,26"));
    // Values are rounded to one decimal on leaving the field: 1,26 becomes 1,3.
    EXPECT_EQ(campo<QLineEdit>("edtMultiMin")->text(), QStringLiteral("1,3"));
    clicar("btnGravar");
    EXPECT_FALSE(pagina->isAlterando());
    EXPECT_TRUE(prompter.mensagens.isEmpty());
    // Values are stored with a point and without trailing zeros, so the default 3,0 is stored as
    // "3" in a later case.
    EXPECT_EQ(coluna(QStringLiteral("pred_Agressividade_Livre")), QStringLiteral("4.2"));
    EXPECT_EQ(coluna(QStringLiteral("pred_Agressividade_PosCham")), QStringLiteral("0.3"));
    EXPECT_EQ(coluna(QStringLiteral("pred_Multi_EstoqueMin")), QStringLiteral("1.3"));
    // After Gravar the page reloads. The stored 0.3 comes back as "0,3", while its bar still shows
    // 5.
    EXPECT_EQ(campo<QLineEdit>("edtAgressividadePosCham")->text(), QStringLiteral("0,3"));
    EXPECT_EQ(campo<QSlider>("tbAgressividadePosCham")->value(), 5);
}

TEST_F(ConfiguracaoDiscadorTelaTest, GravarStoresTheFieldsAndStockOnlyUnderManualControl)
{
    // The stock limits are written straight to the row, then the page is reloaded to show them.
    gravarColuna(QStringLiteral("pred_Estoque_Min"), QStringLiteral("8"));
    gravarColuna(QStringLiteral("pred_Estoque_Max"), QStringLiteral("20"));
    pagina->doCarregarDados();
    EXPECT_EQ(campo<QLineEdit>("edtEstoqueMin")->text(), QStringLiteral("8"));
    clicar("btnAlterar");
    campo<QLineEdit>("edtEstoqueMin")->setText(QStringLiteral("3"));
    campo<QSpinBox>("spnTimeOut")->setValue(45);
    campo<QComboBox>("cbxDiscarHorizontal")->setCurrentIndex(0);
    campo<QComboBox>("cbxPriorizarImportacao")->setCurrentIndex(1);
    campo<QCheckBox>("chkPosChamDiscar")->setChecked(false);
    clicar("btnGravar");
    EXPECT_FALSE(pagina->isAlterando());
    // Manual stock control is off, so the edited minimum 3 is not stored, and the reload shows 8
    // again.
    EXPECT_EQ(coluna(QStringLiteral("pred_Estoque_Min")), QStringLiteral("8"));
    EXPECT_EQ(coluna(QStringLiteral("pred_Estoque_Max")), QStringLiteral("20"));
    // The 45 typed into the spin box is below the floor, so 90 is stored.
    EXPECT_EQ(coluna(QStringLiteral("pred_TimeOut")), QStringLiteral("90"));
    // Combo choices and check boxes are stored as "S"/"N" flags.
    EXPECT_EQ(coluna(QStringLiteral("pred_Discar_Horizontal")), QStringLiteral("N"));
    EXPECT_EQ(coluna(QStringLiteral("pred_Priorizar_ImportacaoRecente")), QStringLiteral("S"));
    EXPECT_EQ(coluna(QStringLiteral("pred_PosCham_Discar")), QStringLiteral("N"));
    EXPECT_EQ(campo<QSpinBox>("spnTimeOut")->value(), 90);
    EXPECT_EQ(campo<QLineEdit>("edtEstoqueMin")->text(), QStringLiteral("8"));

    clicar("btnAlterar");
    campo<QCheckBox>("chkEstoqueManual")->setChecked(true);
    campo<QLineEdit>("edtEstoqueMin")->setText(QStringLiteral("3"));
    clicar("btnGravar");
    // With manual control on, the minimum 3 is stored; the maximum was not edited and stays 20.
    EXPECT_EQ(coluna(QStringLiteral("pred_Estoque_MinMax_Manual")), QStringLiteral("S"));
    EXPECT_EQ(coluna(QStringLiteral("pred_Estoque_Min")), QStringLiteral("3"));
    EXPECT_EQ(coluna(QStringLiteral("pred_Estoque_Max")), QStringLiteral("20"));
}

TEST_F(ConfiguracaoDiscadorTelaTest, GravarOfADecimalFieldThatIsNotANumberStaysInEditModeAndStoresNothing)
{
    // Each decimal field is tried in turn. Reloading first drops the edit mode and pending text
    // left by the previous round.
    for (const char *nome : {"edtMultiMin", "edtMultiMax", "edtAgressividadeLivre", "edtAgressividadePosCham"}) {
        pagina->doCarregarDados();
        prompter.mensagens.clear();
        clicar("btnAlterar");
        // 77 is a marker: if Gravar had stored anything, pred_Intervalo_TipoAgenda would no longer
        // be "3".
        campo<QSpinBox>("spnIntervaloTipoAgenda")->setValue(77);
        campo<QLineEdit>(nome)->setText(QStringLiteral("abc"));
        clicar("btnGravar");
        EXPECT_TRUE(pagina->isAlterando()) << nome;
        EXPECT_EQ(coluna(QStringLiteral("pred_Intervalo_TipoAgenda")), QStringLiteral("3")) << nome;
        ASSERT_EQ(prompter.mensagens.size(), 1) << nome;
        EXPECT_EQ(prompter.mensagens[0].icone, TIconeMsg::Erro);
        // Exactly one error is shown, and it quotes the rejected text.
        EXPECT_TRUE(prompter.mensagens[0].texto.contains(QStringLiteral("'abc'"))) << prompter.mensagens[0].texto.toStdString();
    }
}

TEST_F(ConfiguracaoDiscadorTelaTest, RestaurarPadraoAsksThenWritesTheDefaultsKeepingStock)
{
    gravarColuna(QStringLiteral("pred_Agressividade_Livre"), QStringLiteral("4.5"));
    gravarColuna(QStringLiteral("pred_Estoque_Min"), QStringLiteral("6"));
    gravarColuna(QStringLiteral("pred_UltimoQtdeOperLogado"), QStringLiteral("11"));
    pagina->doCarregarDados();

    // Answering no to the confirmation leaves both the stored 4.5 and the field as they were.
    prompter.respostasPergunta = {false};
    clicar("btnRestaurarPadrao");
    ASSERT_EQ(prompter.mensagens.size(), 1);
    EXPECT_EQ(prompter.mensagens[0].texto, QStringLiteral("Deseja restaurar as configurações padrão?"));
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Configurações do Discador"));
    EXPECT_EQ(coluna(QStringLiteral("pred_Agressividade_Livre")), QStringLiteral("4.5"));
    EXPECT_EQ(campo<QLineEdit>("edtAgressividadeLivre")->text(), QStringLiteral("4,5"));

    prompter.respostasPergunta = {true};
    clicar("btnRestaurarPadrao");
    // Answering yes writes the defaults (4.5 becomes 3) but keeps the stock minimum and
    // pred_UltimoQtdeOperLogado. The page then reloads out of edit mode.
    EXPECT_EQ(coluna(QStringLiteral("pred_Agressividade_Livre")), QStringLiteral("3"));
    EXPECT_EQ(coluna(QStringLiteral("pred_Estoque_Min")), QStringLiteral("6"));
    EXPECT_EQ(coluna(QStringLiteral("pred_UltimoQtdeOperLogado")), QStringLiteral("11"));
    EXPECT_EQ(campo<QLineEdit>("edtAgressividadeLivre")->text(), QStringLiteral("3,0"));
    EXPECT_EQ(campo<QSlider>("tbAgressividadeLivre")->value(), 30);
    EXPECT_FALSE(pagina->isAlterando());
}

} // namespace
