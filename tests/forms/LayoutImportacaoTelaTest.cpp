// The import layout screens: the layout list with the columns of the current
// layout, the layout and column dialogs with their rules in order, and the
// naming of the import fields for the campaign.
#include "support/LoginTeste.h"

#include "support/DialogoModalTeste.h"
#include "support/PrompterTeste.h"

#include "forms/FAdministrativo.h"
#include "forms/FItemMenuImportacaoCampo.h"
#include "forms/FItemMenuLayoutImportacao.h"
#include "forms/FLancamentoLayout.h"
#include "forms/FLancamentoLayoutColuna.h"
#include "forms/ListaCadastro.h"
#include "frames/TratamentoImportacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

// Fixture for the import layout screens: an administrator logged in to a fresh campaign, with a
// prompter that records messages and questions so the tests can compare their texts, titles and
// icons.
class LayoutImportacaoTelaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a database the test is skipped here, before cenario is created, and TearDown
        // then finds a null cenario and does nothing.
        SKIP_SEM_BANCO();
        cenario = std::make_unique<TCenarioLogin>();
        // The same prefix reappears in the campaign name that the field-naming screen shows in its
        // panel title.
        campanha = cenario->NovaCampanha(QStringLiteral("IMP "));
        login = EntrarComoAdministrador(*cenario, {campanha});
        ASSERT_NE(login, nullptr);
    }

    void TearDown() override
    {
        // TearDown also runs when SetUp skipped, and then there is no scenario to clean up.
        if (!cenario)
            return;
        // Matches every layout whose description ends in a space followed by the scenario's name.
        // NewLayoutAndItsColumns names its layout that way: "LAYOUT " plus nome.
        const QString layouts = QStringLiteral("SELECT id_Layout FROM campanha_demo.Layout WHERE lay_Desc LIKE '% %1'")
                                    .arg(cenario->nome(QString()));
        // Columns are deleted before layouts because the subquery finds them through their
        // layouts; removing the layouts first would leave the columns behind.
        cenario->sql(QStringLiteral("DELETE FROM campanha_demo.LayoutColuna WHERE id_Layout IN (%1)").arg(layouts));
        cenario->sql(QStringLiteral("DELETE FROM campanha_demo.Layout WHERE lay_Desc LIKE '% %1'")
                         .arg(cenario->nome(QString())));
    }

    QVariant valor(const QString &sql) { return cenario->valor(sql); }

    // Selects the entry with exactly this text. findText gives -1 when the text is missing, which
    // clears the combo and fails the assertion with the text shown. As a fatal assertion inside a
    // helper, it ends only this call, not the test.
    static void escolher(QComboBox *combo, const QString &texto)
    {
        combo->setCurrentIndex(combo->findText(texto));
        ASSERT_GE(combo->currentIndex(), 0) << texto.toStdString();
    }

    std::unique_ptr<TCenarioLogin> cenario;
    std::unique_ptr<TLoginControle> login;
    // Held by the fixture, so it lives from SetUp's login until the last check of the test.
    TPrompterTeste prompter;
    // Id of the campaign made in SetUp; the administrator is logged in to this campaign only.
    qint64 campanha = 0;
};

} // namespace

TEST_F(LayoutImportacaoTelaTest, TheConsoleOpensBothScreensFromTheImportMenu)
{
    TFAdministrativo console;
    console.setSelecaoMenuPrincipal(menuImportacao);
    for (const QString &entrada : {QStringLiteral("Layout de Importação"), QStringLiteral("Nomear Campos da Importação")}) {
        // Each entry is looked up by exact text anywhere in the menu tree and must appear once.
        const auto itens = console.trvItens->findItems(entrada, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(itens.size(), 1);
        console.doAbrirItemMenu(itens.first());
        ASSERT_NE(console.getItemMenuAtual(), nullptr);
        // Only the first screen's type can be checked inside the loop; opening the second entry
        // replaces the current item, which is checked after the loop.
        if (entrada == QStringLiteral("Layout de Importação"))
            EXPECT_NE(dynamic_cast<TFItemMenuLayoutImportacao *>(console.getItemMenuAtual()), nullptr);
    }
    EXPECT_NE(dynamic_cast<TFItemMenuImportacaoCampo *>(console.getItemMenuAtual()), nullptr);
    EXPECT_TRUE(prompter.mensagens.isEmpty()) << prompter.textos().join(QLatin1Char('|')).toStdString();
}

// A new layout: its defaults, its rules in order, then its columns: the next
// position proposed, the date format and the fixed value following their
// choices, and the column rules in order.
TEST_F(LayoutImportacaoTelaTest, NewLayoutAndItsColumns)
{
    TFItemMenuLayoutImportacao tela;
    tela.show();
    // Entering the screen loads the layout list and must raise no message.
    tela.EntrarItemMenu(true);
    ASSERT_TRUE(prompter.mensagens.isEmpty()) << prompter.textos().join(QLatin1Char('|')).toStdString();

    const QString desc = QStringLiteral("LAYOUT ") + cenario->nome(QString());
    // Registered before the click below that opens the dialog; the lambda drives the dialog while
    // it is up.
    aoAbrir<TFLancamentoLayout>([&](TFLancamentoLayout *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Layout de Importação"));
        EXPECT_EQ(d->cmbAtivo->currentText(), QStringLiteral("ATIVO"));
        EXPECT_TRUE(d->chkHeader->isChecked());
        EXPECT_EQ(d->cmbSeparador->currentIndex(), 0);
        EXPECT_EQ(d->edtDiasVigencia->value(), 90);
        TFTratamentoImportacao *t = d->frmTratamento;
        EXPECT_TRUE(t->chkDescansoTelefone->isChecked());
        EXPECT_FALSE(t->chkDescansoCPF->isChecked());
        EXPECT_EQ(t->edtDiasDescanso->value(), 30);
        EXPECT_TRUE(t->chkLeadAbertoTelefone->isChecked());
        EXPECT_FALSE(t->chkLeadAbertoCPF->isChecked());
        EXPECT_TRUE(t->rbTodosSkills->isChecked());
        EXPECT_FALSE(t->rbApenasSkillLote->isChecked());

        // All the rules are broken at once: no active state, zero validity days and zero rest
        // days. Each confirm reports only the first rule that fails, so fixing one at a time
        // yields four messages in order: Ativo, Descrição, Dias Vigência, Dias Descanso.
        d->cmbAtivo->setCurrentIndex(-1);
        d->edtDiasVigencia->setValue(0);
        t->edtDiasDescanso->setValue(0);
        confirmar(d);
        d->cmbAtivo->setCurrentIndex(0);
        confirmar(d);
        d->edtDescricao->setText(desc);
        confirmar(d);
        d->edtDiasVigencia->setValue(60);
        confirmar(d);
        t->edtDiasDescanso->setValue(15);
        // Changed along with the last fix so that the saved row shows a non-default separator and
        // the lot-skill choice. That choice is stored as N, next to 60 and 15 days and S for the
        // header.
        d->cmbSeparador->setCurrentIndex(2);
        t->rbApenasSkillLote->setChecked(true);
        confirmar(d);
    });
    tela.pnlLayout->btnNovo->click();
    EXPECT_EQ(prompter.textos(), (QStringList{QStringLiteral("Campo \"Ativo/Inativo\" é obrigatório"),
                                              QStringLiteral("Campo \"Descrição\" é obrigatório"),
                                              QStringLiteral("Campo \"Dias Vigência\" deve ser maior que 0."),
                                              QStringLiteral("Campo \"Dias Descanso\" deve ser maior que 0.")}));
    for (const auto &m : prompter.mensagens) {
        EXPECT_EQ(m.titulo, QStringLiteral("Layout"));
        EXPECT_EQ(m.icone, TIconeMsg::Informacao);
    }
    // The screen stays on the layout just saved, so the current key is the new layout's id.
    const qint64 layout = tela.pnlLayout->getChaveAtual();
    ASSERT_EQ(tela.getDaoLayout().lay_Desc, desc) << "standing on the new layout";
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT_WS('|', lay_SeparadorCSV, lay_Header, lay_DiasVigencia_NovoLote,"
                                   " lay_RegraDescansoDias, lay_RegraBuscarTodosSkills, id_Ativo)"
                                   " FROM campanha_demo.Layout WHERE id_Layout = %1")
                        .arg(layout))
                  .toString(),
              QStringLiteral("#9|S|60|15|N|1"));
    // The column panel follows the current layout: its title carries the description, and it
    // starts empty.
    EXPECT_EQ(tela.pnlColuna->title(), QStringLiteral("Campos do Layout (") + desc + QLatin1Char(')'));
    EXPECT_TRUE(tela.pnlColuna->isVazia());

    // The first column: a date field.
    prompter.mensagens.clear();
    aoAbrir<TFLancamentoLayoutColuna>([&](TFLancamentoLayoutColuna *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Coluna do Layout"));
        // With no columns yet the proposed position is 1, and the next dialog proposes 2.
        EXPECT_EQ(d->edtColuna->value(), 1);
        EXPECT_FALSE(d->edtValorFixo->isEnabled());
        EXPECT_FALSE(d->cmbFormato->isEnabled());
        // The same one-rule-per-confirm pattern applies here: empty description, position 0, no
        // import field, then a date field with its format cleared. That gives four messages in
        // all.
        confirmar(d);
        d->edtDescricao->setText(QStringLiteral("NASCIMENTO"));
        d->edtColuna->setValue(0);
        confirmar(d);
        d->edtColuna->setValue(1);
        confirmar(d);
        // Picking a date field fills the read-only kind and enables the format, with DD/MM/YYYY
        // preselected.
        escolher(d->cmbCampoImportacao, QStringLiteral("DATA 0"));
        EXPECT_EQ(d->edtTipoCampo->text(), QStringLiteral("DATA/HORA"));
        EXPECT_TRUE(d->cmbFormato->isEnabled());
        EXPECT_EQ(d->cmbFormato->currentText(), QStringLiteral("DD/MM/YYYY"));
        d->cmbFormato->setCurrentIndex(-1);
        confirmar(d);
        d->cmbFormato->setCurrentIndex(0);
        confirmar(d);
    });
    tela.pnlColuna->btnNovo->click();
    EXPECT_EQ(prompter.textos(),
              (QStringList{QStringLiteral("Campo \"Descrição\" é obrigatório."),
                           QStringLiteral("Campo \"Coluna\" deve ser maior que zero."),
                           QStringLiteral("Seleção do \"Campo Importação\" é obrigatória."),
                           QStringLiteral("É obrigatório a seleção do \"Formato\" para o campo do tipo \"Data/Hora\".")}));
    for (const auto &m : prompter.mensagens)
        EXPECT_EQ(m.titulo, QStringLiteral("Coluna do Layout"));
    // Only the last confirm saved anything, so the column dataset holds just this column.
    ASSERT_EQ(tela.getDaoLayoutColuna().RecordCount(), 1);
    EXPECT_EQ(tela.getDaoLayoutColuna().col_Formato, QStringLiteral("DD/MM/YYYY"));
    EXPECT_EQ(tela.getDaoLayoutColuna().nm_DescCampo, QStringLiteral("NASCIMENTO"));

    // The second, at the next position: a text field with a fixed value,
    // writable only while the box is checked; the format goes with the kind.
    prompter.mensagens.clear();
    aoAbrir<TFLancamentoLayoutColuna>([&](TFLancamentoLayoutColuna *d) {
        EXPECT_EQ(d->edtColuna->value(), 2);
        escolher(d->cmbCampoImportacao, QStringLiteral("DATA 1"));
        EXPECT_TRUE(d->cmbFormato->isEnabled());
        // Switching from a date field to a text field disables the format and clears it to index
        // -1, which is why NULL is stored.
        escolher(d->cmbCampoImportacao, QStringLiteral("INFO 3"));
        EXPECT_FALSE(d->cmbFormato->isEnabled());
        EXPECT_EQ(d->cmbFormato->currentIndex(), -1);
        EXPECT_EQ(d->edtTipoCampo->text(), QStringLiteral("CARACTER"));
        // The fixed value can be edited only while the box is checked. Text typed while it is
        // checked survives unchecking and rechecking, as the stored PADRAO shows.
        d->chkIgnorarColuna->setChecked(true);
        EXPECT_TRUE(d->edtValorFixo->isEnabled());
        d->edtValorFixo->setText(QStringLiteral("PADRAO"));
        d->chkIgnorarColuna->setChecked(false);
        EXPECT_FALSE(d->edtValorFixo->isEnabled());
        d->chkIgnorarColuna->setChecked(true);
        d->edtDescricao->setText(QStringLiteral("ORIGEM FIXA"));
        confirmar(d);
    });
    tela.pnlColuna->btnNovo->click();
    EXPECT_TRUE(prompter.mensagens.isEmpty()) << prompter.textos().join(QLatin1Char('|')).toStdString();
    // IFNULL turns a missing format into the literal NULL so the whole row can be compared as one
    // string.
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT_WS('|', col_Numero, IFNULL(col_Formato, 'NULL'), col_IgnorarColuna,"
                                   " col_ValorFixo) FROM campanha_demo.LayoutColuna WHERE id_Layout = %1"
                                   " AND col_Numero = 2")
                        .arg(layout))
                  .toString(),
              QStringLiteral("2|NULL|S|PADRAO"));

    // Removing the layout asks first and takes its columns along.
    prompter.mensagens.clear();
    // Answers yes to the single confirmation that the delete asks for.
    prompter.respostasPergunta = {true};
    // Puts the layout dataset back on the new layout, so the delete acts on it and not on whatever
    // row is current.
    ASSERT_TRUE(tela.getDaoLayout().Locate(QStringLiteral("id_Layout"), layout));
    tela.pnlLayout->btnExcluir->click();
    ASSERT_EQ(prompter.mensagens.size(), 1);
    EXPECT_EQ(prompter.mensagens[0].texto, QStringLiteral("Confirma a exclusão do layout?"));
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Excluir Layout"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM campanha_demo.LayoutColuna WHERE id_Layout = %1").arg(layout))
                  .toInt(),
              0);
}

TEST_F(LayoutImportacaoTelaTest, FieldNamesAskedForTheCampaign)
{
    TFItemMenuImportacaoCampo tela;
    tela.show();
    tela.EntrarItemMenu(true);
    ASSERT_TRUE(prompter.mensagens.isEmpty()) << prompter.textos().join(QLatin1Char('|')).toStdString();
    // The title names the campaign created in SetUp, built from the same "IMP " prefix.
    EXPECT_EQ(tela.pnlCampos->title(), QStringLiteral("Campos Disponíveis para Importação (")
                                           + cenario->nome(QStringLiteral("IMP ")) + QLatin1Char(')'));
    constexpr qint64 campo = 24; // INFO 4
    ASSERT_TRUE(tela.getDaoImportacaoCampo().Locate(QStringLiteral("id_ImportacaoCampo"), campo));

    // Each queued answer is used by one input prompt. The lower-case description typed here is
    // stored upper-cased.
    prompter.respostasEntrada = {QStringLiteral("renda mensal")};
    tela.btnDescricao->click();
    // Input prompts are recorded as title and label joined by '|'.
    EXPECT_EQ(prompter.entradas, QStringList{QStringLiteral("Descrição do Campo|Descrição")});
    EXPECT_EQ(tela.getDaoImportacaoCampo().nm_DescCampo, QStringLiteral("RENDA MENSAL"));

    // Two answers for two clicks. The first contains a space, so it is refused with a message and
    // nothing is stored; the second is stored as typed, keeping its case.
    prompter.respostasEntrada = {QStringLiteral("renda mensal"), QStringLiteral("rendaMensal")};
    tela.btnCampoAPI->click();
    ASSERT_EQ(prompter.mensagens.size(), 1);
    EXPECT_EQ(prompter.mensagens[0].texto, QStringLiteral("O campo de integração da API não pode conter espaços."));
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Campo API"));
    EXPECT_NE(tela.getDaoImportacaoCampo().nm_CampoAPI, QStringLiteral("renda mensal"));
    tela.btnCampoAPI->click();
    EXPECT_EQ(prompter.entradas.last(), QStringLiteral("Campo API|Campo"));
    EXPECT_EQ(tela.getDaoImportacaoCampo().id_ImportacaoCampo, campo);
    EXPECT_EQ(tela.getDaoImportacaoCampo().nm_CampoAPI, QStringLiteral("rendaMensal"));
    // Still one message, because the accepted name raised none.
    EXPECT_EQ(prompter.mensagens.size(), 1);
}
