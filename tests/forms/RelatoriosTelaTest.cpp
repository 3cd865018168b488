// The report window and "Personalizados": filters as inputs, the run off the
// UI thread with its count, the export of the result.
#include "support/LoginTeste.h"
#include "support/PlanilhaTeste.h"
#include "support/PrompterTeste.h"

#include "app/ExecucaoRelatorio.h"
#include "data/reports/DaoFiltroRelatorio.h"
#include "data/reports/DaoRelatorio.h"
#include "forms/ExportarDados.h"
#include "forms/FExibicaoRelatorio.h"
#include "forms/FItemMenuRelatoriosPersonalizados.h"
#include "forms/FLancamentoCadastroFiltroRelatorio.h"
#include "forms/FLancamentoCadastroRelatorio.h"
#include "frames/FiltroRelatorio.h"
#include "frames/FormatoFiltro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

class RelatoriosTelaTest : public ::testing::Test, public TBaseLeads
{
protected:
    void SetUp() override
    {
        SKIP_SEM_BANCO();
        dm = novaConexao();
        ASSERT_TRUE(dm);
        cenario = std::make_unique<TCenarioLogin>();
        login = EntrarComoAdministrador(*cenario, {cenario->NovaCampanha(QStringLiteral("RELATORIOS "))});
        ASSERT_NE(login, nullptr);
    }

    qint64 novoRelatorio(const QString &texto)
    {
        TDaoRelatorio rel(dm.get());
        rel.rel_Desc = unico(QStringLiteral("RELATÓRIO DA TELA"));
        rel.rel_Informacao = QStringLiteral("Notas do relatório");
        rel.setSQL(texto);
        rel.Salvar();
        return rel.id_Relatorio;
    }

    void novoFiltro(qint64 relatorio, const QString &desc, TRegFormatoFiltro formato, const QString &campo,
                    TEnumOperadorDao op, const QString &tag, bool obrigatorio, const QString &combo = {})
    {
        TDaoFiltroRelatorio f(dm.get());
        f.id_Relatorio = relatorio;
        f.fil_Desc = desc;
        f.id_FormatoFiltro = formato;
        f.fil_Campo = campo;
        f.fil_Operador = op;
        f.fil_Tag = tag;
        f.fil_Obrigatorio = obrigatorio;
        f.setComboSQL(combo);
        f.Salvar();
    }

    static void aguardar(TFExibicaoRelatorio &janela)
    {
        QTRY_VERIFY_WITH_TIMEOUT(janela.getExecucao()->isRodando() || janela.getQtdeRegistros() > 0, 5000);
        janela.getExecucao()->Aguardar();
    }

    std::unique_ptr<TDataModuleConexao> dm;
    std::unique_ptr<TCenarioLogin> cenario;
    std::unique_ptr<TLoginControle> login;
    TPrompterTeste prompter;
};

} // namespace

TEST_F(RelatoriosTelaTest, FiltersBecomeInputsAndTheRunShowsItsCount)
{
    const qint64 id = novoRelatorio(QStringLiteral(
        "SELECT U.id_Usuario, U.usu_Nome \"Nome\" FROM <%DOM>.USUARIO U WHERE <USU> AND <DIA> AND U.usu_Nome LIKE <NOME>"));
    novoFiltro(id, QStringLiteral("Usuário"), TRegFormatoFiltro::ffDataHora, QStringLiteral("U.id_Usuario"), opIgual,
               QStringLiteral("<USU>"), false,
               QStringLiteral("SELECT id_Usuario id, usu_Nome descricao FROM <%DOM>.USUARIO WHERE id_Usuario = <ID_USUARIO>"));
    novoFiltro(id, QStringLiteral("Dia"), TRegFormatoFiltro::ffData, QStringLiteral("NOW()"), opBetween,
               QStringLiteral("<DIA>"), false);
    novoFiltro(id, QStringLiteral("Nome"), TRegFormatoFiltro::ffTexto, {}, opNulo, QStringLiteral("<NOME>"), true);

    TFExibicaoRelatorio janela(nullptr, id);
    ASSERT_EQ(janela.AbrirLancamento(false), QDialog::Accepted);
    EXPECT_TRUE(janela.getCaption().startsWith(QStringLiteral("Relatório Administrativo - RELATÓRIO DA TELA")));
    const auto &frames = janela.getFiltros()->getFrames();
    ASSERT_EQ(frames.size(), 3);
    auto *combo = qobject_cast<TFFormatoFiltroComboBox *>(frames[0]); // DATA/HORA with combo SQL: a list
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->getCombo()->count(), 1); // <ID_USUARIO> is the logged user
    EXPECT_NE(qobject_cast<TFFormatoFiltroData *>(frames[1]), nullptr);
    auto *nome = qobject_cast<TFFormatoFiltroValor *>(frames[2]);
    ASSERT_NE(nome, nullptr);

    janela.doGerarRelatorio(false);
    EXPECT_EQ(prompter.textos(), QStringList{QStringLiteral("Campo \"Nome\" é obrigatório.")});
    EXPECT_FALSE(janela.getExecucao()->isRodando());

    nome->getEdit1()->setText(QStringLiteral("%"));
    combo->getCheckBox()->setChecked(true);
    combo->getCombo()->setCurrentIndex(0);
    janela.doGerarRelatorio(false);
    aguardar(janela);
    EXPECT_EQ(janela.getQtdeRegistros(), 1);
    EXPECT_EQ(janela.getTextoQtde(), QStringLiteral("Foram localizados 1 registros."));

    // The result goes to a CSV file through the one export.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("relatorio.csv"));
    objExportarDados().setEscolherArquivo([&](const QString &, const QString &, const QString &) { return arquivo; });
    objExportarDados().ExportarOutros(TDMExportarDados::expCSV, janela.getGrade());
    EXPECT_EQ(prompter.textos().last(), QStringLiteral("Arquivo salvo com sucesso."));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("\"id_Usuario\";\"Nome\"\r\n\""));
}

TEST_F(RelatoriosTelaTest, AReportWithoutFiltersRunsByItselfAndAnOpenReportKeepsItsResult)
{
    const qint64 id = novoRelatorio(QStringLiteral("SELECT 1 AS id_Planilha UNION ALL SELECT 2"));
    TFItemMenuRelatoriosPersonalizados tela;
    tela.EntrarItemMenu(true);
    tela.Selecionar(id);
    tela.AbrirRelatorio();
    TFExibicaoRelatorio *janela = tela.getRelatorioExibido();
    ASSERT_NE(janela, nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(tela.getTextoQtde(), QStringLiteral("Foram localizados 2 registros."), 10000);
    EXPECT_EQ(janela->getIdPlanilha(), 1);

    tela.Voltar();
    tela.Selecionar(id);
    tela.AbrirRelatorio();
    EXPECT_EQ(tela.getRelatorioExibido(), janela);
    EXPECT_EQ(tela.getTextoQtde(), QStringLiteral("Foram localizados 2 registros."));

    // "Mais Opções" offers the lead's number and, in the administration, saving the widths.
    janela->doMaisOpcoes();
    QStringList itens;
    for (QAction *a : janela->getMenuMaisOpcoes()->actions())
        itens << a->text();
    janela->getMenuMaisOpcoes()->close();
    EXPECT_TRUE(itens.contains(QStringLiteral("Copiar Nr. Lead")));
    EXPECT_TRUE(itens.contains(QStringLiteral("Salvar Tamanho das Colunas")));
}

TEST_F(RelatoriosTelaTest, AMissingReportIsTold)
{
    TFExibicaoRelatorio janela(nullptr, 999999999);
    EXPECT_EQ(janela.AbrirLancamento(false), QDialog::Rejected);
    ASSERT_EQ(prompter.mensagens.size(), 1);
    EXPECT_EQ(prompter.mensagens[0].texto, QStringLiteral("Registro solicitado não foi encontrado. Feche e tente novamente."));
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Abrir Relatório"));
}

TEST_F(RelatoriosTelaTest, TheReportDialogChecksTheTextBeforeSavingAndLinksTheCampaign)
{
    TFLancamentoCadastroRelatorio dialogo;
    const qint64 campanha = getIdCampanhaLogada();
    dialogo.CarregarNovo(false, true, QString::number(campanha));
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Cadastro de Relatórios - Administrativos - Específico da Campanha"));
    dialogo.edtDescricao->setText(unico(QStringLiteral("RELATÓRIO NOVO")));
    dialogo.memSQL->setPlainText(QStringLiteral("SELEC * FROM <%DOM>.USUARIO"));

    dialogo.ValidarSql();
    ASSERT_EQ(prompter.mensagens.size(), 1);
    EXPECT_TRUE(prompter.mensagens[0].texto.startsWith(QStringLiteral("Foi identificado uma falha de sintaxe no SQL:\n\n")));
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Validar SQL"));

    prompter.respostasPergunta = {false};
    EXPECT_FALSE(dialogo.Confirmar());
    EXPECT_EQ(prompter.mensagens.last().titulo, QStringLiteral("SQL"));
    EXPECT_TRUE(prompter.mensagens.last().texto.endsWith(QStringLiteral("\n\nDeseja continuar mesmo assim?")));
    EXPECT_EQ(dialogo.getDao().id_Relatorio, 0);

    dialogo.memSQL->setPlainText(QStringLiteral("SELECT * FROM <%DOM>.USUARIO WHERE id_Usuario = <ID_USUARIO>"));
    dialogo.ValidarSql();
    EXPECT_EQ(prompter.mensagens.last().texto, QStringLiteral("A sintaxe do SQL esta correta!"));
    ASSERT_TRUE(dialogo.Confirmar());
    const qint64 id = dialogo.getDao().id_Relatorio;
    ASSERT_GT(id, 0);
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT COUNT(*) FROM <%DOM>.R_RelatorioCampanha WHERE id_Relatorio = %1 AND"
                                        " id_Campanha = %2")
                             .arg(id)
                             .arg(campanha))
                  .toInt(),
              1);
}

TEST_F(RelatoriosTelaTest, TheFilterDialogNamesTheMissingFieldAndChecksTheList)
{
    const qint64 id = novoRelatorio(QStringLiteral("SELECT 1"));
    TFLancamentoCadastroFiltroRelatorio dialogo;
    ASSERT_TRUE(dialogo.Carregar(id, 0));
    dialogo.cmbFormato->setCurrentIndex(0);
    dialogo.edtDescricao->setText(QStringLiteral("Usuário"));
    EXPECT_FALSE(dialogo.Confirmar());
    EXPECT_EQ(prompter.textos().last(), QStringLiteral("Campo \"TAG\" é obrigatório."));

    dialogo.edtTag->setText(QStringLiteral("<USU>"));
    dialogo.memComboSQL->setPlainText(QStringLiteral("SELECT id_Usuario ID FROM <%DOM>.USUARIO"));
    dialogo.ValidarSql();
    EXPECT_EQ(prompter.textos().last(),
              QStringLiteral("Foi identificado uma falha de sintaxe no SQL:\n\nNão foi identificado os campos \"ID\" e "
                             "\"DESCRICAO\" no SQL, Verifique."));
    dialogo.memComboSQL->setPlainText(QStringLiteral("SELECT id_Usuario ID, usu_Nome Descricao FROM <%DOM>.USUARIO"));
    ASSERT_TRUE(dialogo.Confirmar());
    TDaoFiltroRelatorio lido(dm.get());
    ASSERT_EQ(lido.Selecionar({}, QString::number(id), TRegAtivo::atNenhum), 1);
    EXPECT_EQ(lido.fil_Tag, QStringLiteral("<USU>"));
    EXPECT_EQ(lido.id_FormatoFiltro, TRegFormatoFiltro::ffTexto);
}
