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
#include "forms/FItemMenuConfigCadastroRelatorios.h"
#include "forms/FItemMenuRelatoriosPersonalizados.h"
#include "forms/GradeFuncoes.h"
#include "forms/FLancamentoCadastroFiltroRelatorio.h"
#include "forms/FLancamentoCadastroRelatorio.h"
#include "frames/FiltroRelatorio.h"
#include "frames/PesquisaOperacional.h"
#include "frames/FormatoFiltro.h"
#include "frames/PainelCategoria.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Each test logs in an administrator on a new campaign and writes its reports through a separate
// connection, dm.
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

    // An operational search, standard or of one campaign (idCampanha > 0).
    qint64 novaPesquisa(const QString &desc, const QString &texto, qint64 idCampanha = 0,
                        TRegAtivo ativo = TRegAtivo::atAtivo)
    {
        TDaoRelatorio rel(dm.get());
        rel.rel_Desc = desc;
        rel.rel_Operacao = true;
        rel.rel_Campanha = idCampanha > 0;
        rel.id_Ativo = ativo;
        rel.setSQL(texto);
        rel.Salvar();
        // The campaign link is made after Salvar, which sets id_Relatorio.
        if (idCampanha > 0)
            rel.setVincularCampanha(rel.id_Relatorio, idCampanha);
        return rel.id_Relatorio;
    }

    // An administrative report, with rel_Operacao left unset. Its description prefix is what the
    // window caption is checked against.
    qint64 novoRelatorio(const QString &texto)
    {
        TDaoRelatorio rel(dm.get());
        rel.rel_Desc = unico(QStringLiteral("RELATÓRIO DA TELA"));
        rel.rel_Informacao = QStringLiteral("Notas do relatório");
        rel.setSQL(texto);
        rel.Salvar();
        return rel.id_Relatorio;
    }

    // Saves one filter row of the report. The tag names the placeholder in the report's SQL that
    // the filter fills.
    void novoFiltro(qint64 relatorio, const QString &desc, TRegFormatoFiltro formato, const QString &campo,
                    TEnumOperadorDao op, const QString &tag, bool obrigatorio, const QString &combo = {},
                    TRegAtivo ativo = TRegAtivo::atAtivo)
    {
        TDaoFiltroRelatorio f(dm.get());
        f.id_Ativo = ativo;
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
        // Waits up to 5 s until the run has started or already has rows; the second condition
        // covers a run that ended before the first check. Aguardar then blocks until the run ends.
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
    // A date-time filter with combo SQL becomes a list. Its <ID_USUARIO> limits the list to the
    // logged user.
    novoFiltro(id, QStringLiteral("Usuário"), TRegFormatoFiltro::ffDataHora, QStringLiteral("U.id_Usuario"), opIgual,
               QStringLiteral("<USU>"), false,
               QStringLiteral("SELECT id_Usuario id, usu_Nome descricao FROM <%DOM>.USUARIO WHERE id_Usuario = <ID_USUARIO>"));
    novoFiltro(id, QStringLiteral("Dia"), TRegFormatoFiltro::ffData, QStringLiteral("NOW()"), opBetween,
               QStringLiteral("<DIA>"), false);
    // The required text filter that fills <NOME>.
    novoFiltro(id, QStringLiteral("Nome"), TRegFormatoFiltro::ffTexto, {}, opNulo, QStringLiteral("<NOME>"), true);

    TFExibicaoRelatorio janela(nullptr, id);
    // Opening with filters does not start a run; the run below starts only on doGerarRelatorio.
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

    // With the required "Nome" empty, no run starts and the only message names that field.
    janela.doGerarRelatorio(false);
    EXPECT_EQ(prompter.textos(), QStringList{QStringLiteral("Campo \"Nome\" é obrigatório.")});
    EXPECT_FALSE(janela.getExecucao()->isRodando());

    // '%' matches every name, and the user filter is set to the logged user, so exactly one row
    // comes back.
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
    // Replaces the file chooser with one that returns the temporary path; its three arguments are
    // ignored.
    objExportarDados().setEscolherArquivo([&](const QString &, const QString &, const QString &) { return arquivo; });
    objExportarDados().ExportarOutros(TDMExportarDados::expCSV, janela.getGrade());
    EXPECT_EQ(prompter.textos().last(), QStringLiteral("Arquivo salvo com sucesso."));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The CSV starts with the column titles, quoted and separated by semicolons, then CRLF and a
    // quoted value.
    EXPECT_TRUE(f.readAll().startsWith("\"id_Usuario\";\"Nome\"\r\n\""));
}

TEST_F(RelatoriosTelaTest, AReportWithoutFiltersRunsByItselfAndAnOpenReportKeepsItsResult)
{
    const qint64 id = novoRelatorio(QStringLiteral("SELECT 1 AS id_Planilha UNION ALL SELECT 2"));
    TFItemMenuRelatoriosPersonalizados tela;
    tela.EntrarItemMenu(true);
    tela.Selecionar(id);
    // A report without filters starts its run as soon as it is opened.
    tela.AbrirRelatorio();
    TFExibicaoRelatorio *janela = tela.getRelatorioExibido();
    ASSERT_NE(janela, nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(tela.getTextoQtde(), QStringLiteral("Foram localizados 2 registros."), 10000);
    // The worksheet id comes from the id_Planilha column of the first row.
    EXPECT_EQ(janela->getIdPlanilha(), 1);

    tela.Voltar();
    tela.Selecionar(id);
    tela.AbrirRelatorio();
    // Opening the same report again returns the same window with its count, not a new one.
    EXPECT_EQ(tela.getRelatorioExibido(), janela);
    EXPECT_EQ(tela.getTextoQtde(), QStringLiteral("Foram localizados 2 registros."));

    // "Mais Opções" offers the lead's number and, in the administration, saving the widths.
    janela->doMaisOpcoes();
    QStringList itens;
    for (QAction *a : janela->getMenuMaisOpcoes()->actions())
        itens << a->text();
    // The menu is closed after its actions are read, so it is not left open.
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
    // Opened as new and campaign-specific for the logged campaign, which the title shows.
    dialogo.CarregarNovo(false, true, QString::number(campanha));
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Cadastro de Relatórios - Administrativos - Específico da Campanha"));
    dialogo.edtDescricao->setText(unico(QStringLiteral("RELATÓRIO NOVO")));
    // An invalid keyword makes validation report a syntax error under the title "Validar SQL".
    dialogo.memSQL->setPlainText(QStringLiteral("SELEC * FROM <%DOM>.USUARIO"));

    dialogo.ValidarSql();
    ASSERT_EQ(prompter.mensagens.size(), 1);
    EXPECT_TRUE(prompter.mensagens[0].texto.startsWith(QStringLiteral("Foi identificado uma falha de sintaxe no SQL:\n\n")));
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Validar SQL"));

    // On the invalid SQL, Confirmar asks whether to go on. Answering no saves nothing, so
    // id_Relatorio stays 0.
    prompter.respostasPergunta = {false};
    EXPECT_FALSE(dialogo.Confirmar());
    EXPECT_EQ(prompter.mensagens.last().titulo, QStringLiteral("SQL"));
    EXPECT_TRUE(prompter.mensagens.last().texto.endsWith(QStringLiteral("\n\nDeseja continuar mesmo assim?")));
    EXPECT_EQ(dialogo.getDao().id_Relatorio, 0);

    dialogo.memSQL->setPlainText(QStringLiteral("SELECT * FROM <%DOM>.USUARIO WHERE id_Usuario = <ID_USUARIO>"));
    dialogo.ValidarSql();
    EXPECT_EQ(prompter.mensagens.last().texto, QStringLiteral("A sintaxe do SQL esta correta!"));
    // With valid SQL the report is saved and linked once to the campaign in R_RelatorioCampanha.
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
    // Id 0 loads a new filter for the report.
    ASSERT_TRUE(dialogo.Carregar(id, 0));
    dialogo.cmbFormato->setCurrentIndex(0);
    dialogo.edtDescricao->setText(QStringLiteral("Usuário"));
    // With a description but no tag, confirming names the "TAG" field.
    EXPECT_FALSE(dialogo.Confirmar());
    EXPECT_EQ(prompter.textos().last(), QStringLiteral("Campo \"TAG\" é obrigatório."));

    dialogo.edtTag->setText(QStringLiteral("<USU>"));
    // The list SQL must return both ID and DESCRICAO columns; one column alone is reported. The
    // alias Descricao, written in mixed case, passes.
    dialogo.memComboSQL->setPlainText(QStringLiteral("SELECT id_Usuario ID FROM <%DOM>.USUARIO"));
    dialogo.ValidarSql();
    EXPECT_EQ(prompter.textos().last(),
              QStringLiteral("Foi identificado uma falha de sintaxe no SQL:\n\nNão foi identificado os campos \"ID\" e "
                             "\"DESCRICAO\" no SQL, Verifique."));
    dialogo.memComboSQL->setPlainText(QStringLiteral("SELECT id_Usuario ID, usu_Nome Descricao FROM <%DOM>.USUARIO"));
    ASSERT_TRUE(dialogo.Confirmar());
    TDaoFiltroRelatorio lido(dm.get());
    // Reads the report's filters with no active filter applied. Exactly one was saved, with format
    // index 0 stored as ffTexto.
    ASSERT_EQ(lido.Selecionar({}, QString::number(id), TRegAtivo::atNenhum), 1);
    EXPECT_EQ(lido.fil_Tag, QStringLiteral("<USU>"));
    EXPECT_EQ(lido.id_FormatoFiltro, TRegFormatoFiltro::ffTexto);
}

// A result without rows still shows its columns: the grid's titles, and the
// title line of every export.
TEST_F(RelatoriosTelaTest, AnEmptyResultKeepsItsColumnTitles)
{
    const qint64 id = novoRelatorio(QStringLiteral(
        "SELECT U.id_Usuario, U.usu_Nome \"Nome do Usuário\" FROM <%DOM>.USUARIO U WHERE U.usu_Nome LIKE <NOME>"));
    novoFiltro(id, QStringLiteral("Nome"), TRegFormatoFiltro::ffTexto, {}, opNulo, QStringLiteral("<NOME>"), true);
    TFExibicaoRelatorio janela(nullptr, id);
    ASSERT_EQ(janela.AbrirLancamento(false), QDialog::Accepted);
    // Shown and exposed so the header has real section sizes to check.
    janela.resize(800, 600);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    auto *nome = qobject_cast<TFFormatoFiltroValor *>(janela.getFiltros()->getFrames().value(0));
    ASSERT_NE(nome, nullptr);

    // Twice: the second run replaces the grid's model under a visible grid.
    int execucoes = 0;
    // Each run is awaited through the end callback, since the second run returns no rows to wait
    // for.
    janela.OnFimGeracaoRelatorio = [&] { ++execucoes; };
    for (const QString &valor : {QStringLiteral("%"), QStringLiteral("nenhum usuário se chama assim")}) {
        nome->getEdit1()->setText(valor);
        const int antes = execucoes;
        janela.doGerarRelatorio(false);
        QTRY_COMPARE_WITH_TIMEOUT(execucoes, antes + 1, 10000);
    }
    EXPECT_EQ(janela.getTextoQtde(), QStringLiteral("Foram localizados 0 registros."));
    QTableView *grade = janela.getGrade();
    ASSERT_TRUE(grade->model());
    EXPECT_TRUE(grade->isVisible());
    EXPECT_TRUE(grade->horizontalHeader()->isVisible());
    ASSERT_EQ(grade->model()->columnCount(), 2);
    EXPECT_EQ(grade->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("id_Usuario"));
    EXPECT_EQ(grade->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome do Usuário"));
    EXPECT_GT(grade->horizontalHeader()->sectionSize(1), 0);

    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("vazio.csv"));
    objExportarDados().setEscolherArquivo([&](const QString &, const QString &, const QString &) { return arquivo; });
    objExportarDados().ExportarOutros(TDMExportarDados::expCSV, grade);
    EXPECT_EQ(prompter.textos().last(), QStringLiteral("Arquivo salvo com sucesso."));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file holds only the title line, ending in CRLF, with no data lines.
    EXPECT_EQ(f.readAll(), QByteArray("\"id_Usuario\";\"Nome do Usu\xE1rio\"\r\n"));
}

// The operator's searches: a button for each active operational search of
// the campaign and for each standard one, in their order; nothing of another
// campaign, inactive or administrative. Each search keeps its result when
// another is shown, and the chosen lead goes to whoever opens leads.
TEST_F(RelatoriosTelaTest, TheOperatorSearchesAreTheCampaignsAndEachKeepsItsResult)
{
    const qint64 campanha = getIdCampanhaLogada();
    const qint64 outra = cenario->NovaCampanha(QStringLiteral("OUTRA "));
    const QString prefixo = unico(QStringLiteral("PESQ "));
    // A campaign search with two rows, worksheets 11 and 12.
    const qint64 primeira = novaPesquisa(prefixo + QStringLiteral(" A"),
                                         QStringLiteral("SELECT 11 AS id_Planilha UNION ALL SELECT 12"), campanha);
    // A standard search whose single row has the lead number 21 in the "Nr. Lead" column.
    const qint64 segunda = novaPesquisa(prefixo + QStringLiteral(" B"), QStringLiteral("SELECT 21 AS \"Nr. Lead\""));
    // The searches of another campaign, the inactive one and the administrative one must not get
    // buttons.
    QList<qint64> criadas{primeira, segunda,
                          novaPesquisa(prefixo + QStringLiteral(" DE OUTRA"), QStringLiteral("SELECT 1"), outra),
                          novaPesquisa(prefixo + QStringLiteral(" INATIVA"), QStringLiteral("SELECT 1"), campanha,
                                       TRegAtivo::atInativo)};
    {
        // Without rel_Operacao this report is administrative.
        TDaoRelatorio adm(dm.get());
        adm.rel_Desc = prefixo + QStringLiteral(" ADMINISTRATIVO");
        adm.setSQL(QStringLiteral("SELECT 1"));
        adm.Salvar();
        criadas << adm.id_Relatorio;
    }
    // Standard searches are every campaign's: none of these stays behind.
    const auto remover = qScopeGuard([&] {
        TDaoRelatorio limpeza(dm.get());
        for (qint64 id : std::as_const(criadas)) {
            limpeza.id_Relatorio = id;
            limpeza.Excluir();
        }
    });

    TFPesquisaOperacional pesquisa(campanha);
    QList<qint64> abertas;
    int voltas = 0;
    pesquisa.OnAbrirPlanilha = [&](qint64 id) { abertas << id; };
    pesquisa.OnVoltarLivre = [&] { ++voltas; };
    pesquisa.resize(1000, 600);
    pesquisa.show();
    // Builds one button per search the campaign may use.
    pesquisa.CarregarPesquisas();

    QStringList minhas;
    int indiceB = -1;
    // Only buttons with this run's prefix are counted, because other searches may already exist.
    for (QPushButton *b : pesquisa.getBotoes())
        if (b->text().startsWith(prefixo)) {
            if (b->text().endsWith(QStringLiteral(" B")))
                indiceB = int(pesquisa.getBotoes().indexOf(b));
            minhas << b->text().mid(prefixo.size());
        }
    EXPECT_EQ(minhas.size(), 2) << minhas.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(minhas.contains(QStringLiteral(" A")) && minhas.contains(QStringLiteral(" B")));
    ASSERT_GE(indiceB, 0);
    int indiceA = -1;
    for (int i = 0; i < pesquisa.getBotoes().size(); ++i)
        if (pesquisa.getBotoes()[i]->text() == prefixo + QStringLiteral(" A"))
            indiceA = i;
    ASSERT_GE(indiceA, 0);

    // The first search opens by itself; these, without filters, run by themselves.
    ASSERT_NE(pesquisa.getPesquisaExibida(), nullptr);
    ASSERT_TRUE(pesquisa.AbrirPesquisa(indiceA));
    TFExibicaoRelatorio *a = pesquisa.getPesquisaExibida();
    EXPECT_EQ(a->getIdRelatorio(), primeira);
    EXPECT_TRUE(pesquisa.getBotoes()[indiceA]->isChecked());
    EXPECT_TRUE(a->getCaption().startsWith(QStringLiteral("Pesquisa Operacional - ")));
    QTRY_COMPARE_WITH_TIMEOUT(pesquisa.getTextoQtde(), QStringLiteral("Foram localizados 2 registros."), 10000);
    // A's data panel is visible only while A is the search shown.
    EXPECT_TRUE(a->getPanelDados()->isVisible());

    ASSERT_TRUE(pesquisa.AbrirPesquisa(indiceB));
    TFExibicaoRelatorio *b = pesquisa.getPesquisaExibida();
    EXPECT_EQ(b->getIdRelatorio(), segunda);
    EXPECT_FALSE(a->getPanelDados()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(pesquisa.getTextoQtde(), QStringLiteral("Foram localizados 1 registros."), 10000);
    // The current row's lead goes to OnAbrirPlanilha.
    pesquisa.AbrirLead();
    EXPECT_EQ(abertas, QList<qint64>{21}) << "the lead's number from the \"Nr. Lead\" column";

    // Back to the first: the same view with its result, not a new run.
    ASSERT_TRUE(pesquisa.AbrirPesquisa(indiceA));
    EXPECT_EQ(pesquisa.getPesquisaExibida(), a);
    EXPECT_EQ(pesquisa.getTextoQtde(), QStringLiteral("Foram localizados 2 registros."));
    pesquisa.AbrirLead();
    // Back on A, its first row gives worksheet 11.
    EXPECT_EQ(abertas, (QList<qint64>{21, 11}));
    // Voltar calls OnVoltarLivre exactly once.
    pesquisa.Voltar();
    EXPECT_EQ(voltas, 1);
    EXPECT_TRUE(prompter.mensagens.isEmpty()) << prompter.textos().join(QLatin1Char('|')).toStdString();
}

// The registry: the campaign's panel is closed while the campaign has no
// report of its own. The report dialog paints inactive filters, hides the
// filters with "Ver Filtros" and lets the notes be edited with "Ver Informações".
TEST_F(RelatoriosTelaTest, TheRegistryClosesAnEmptyCampaignPanelAndTheDialogMarksInactiveFilters)
{
    TFItemMenuConfigCadastroRelatoriosADM tela;
    tela.EntrarItemMenu(true);
    // The true panel holds the campaign's own reports, the false panel the general ones.
    EXPECT_FALSE(tela.getPainel(true)->isAberto()) << "the new campaign has no report of its own";
    EXPECT_TRUE(tela.getPainel(false)->isAberto());

    TDaoRelatorio rel(dm.get());
    rel.rel_Desc = unico(QStringLiteral("DA CAMPANHA"));
    rel.rel_Campanha = true;
    rel.setSQL(QStringLiteral("SELECT 1"));
    rel.Salvar();
    rel.setVincularCampanha(rel.id_Relatorio, getIdCampanhaLogada());
    // Leaving and re-entering reloads the panels, so the new campaign report opens the campaign
    // panel.
    tela.SaiuItemMenu();
    tela.EntrarItemMenu(false);
    EXPECT_TRUE(tela.getPainel(true)->isAberto());
    EXPECT_EQ(tela.getDao(true).RecordCount(), 1);

    novoFiltro(rel.id_Relatorio, QStringLiteral("Ativo"), TRegFormatoFiltro::ffTexto, {}, opNulo, QStringLiteral("<A>"),
               false);
    novoFiltro(rel.id_Relatorio, QStringLiteral("Inativo"), TRegFormatoFiltro::ffTexto, {}, opNulo,
               QStringLiteral("<I>"), false, {}, TRegAtivo::atInativo);
    TFLancamentoCadastroRelatorio dialogo;
    ASSERT_TRUE(dialogo.CarregarAlterar(rel.id_Relatorio));
    dialogo.show();
    QAbstractItemModel *modelo = dialogo.grdFiltros->model();
    ASSERT_EQ(modelo->rowCount(), 2);
    TDelegateGrade *delegate = getDelegateGrade(dialogo.grdFiltros);
    ASSERT_TRUE(delegate);
    const int descricao = getColunaGrid(dialogo.grdFiltros, QStringLiteral("fil_Desc"));
    // The inactive filter's row is found by its description, and only that row gets the "Filtro
    // Inativo" sample.
    for (int linha = 0; linha < 2; ++linha) {
        const bool inativo = modelo->index(linha, descricao).data().toString() == QStringLiteral("Inativo");
        const TAmostraCor *amostra = delegate->getAmostra(modelo->index(linha, descricao));
        EXPECT_EQ(amostra ? amostra->Caption : QString(), inativo ? QStringLiteral("Filtro Inativo") : QString());
    }

    EXPECT_TRUE(dialogo.pnlFiltros->isVisible());
    // Each click toggles the filter panel's visibility.
    dialogo.btnVerFiltros->click();
    EXPECT_FALSE(dialogo.pnlFiltros->isVisible());
    dialogo.btnVerFiltros->click();
    EXPECT_TRUE(dialogo.pnlFiltros->isVisible());

    // Empty notes leave the box disabled; "Ver Informações" enables it and makes it taller.
    EXPECT_FALSE(dialogo.memInformacao->isEnabled()) << "the report has no notes";
    const int fechada = dialogo.memInformacao->minimumHeight();
    dialogo.btnVerInformacoes->click();
    EXPECT_TRUE(dialogo.memInformacao->isEnabled());
    EXPECT_GT(dialogo.memInformacao->minimumHeight(), fechada);

    // Confirming a report that was opened for change writes that report, not a copy.
    dialogo.memInformacao->setPlainText(QStringLiteral("Notas novas"));
    ASSERT_TRUE(dialogo.Confirmar()) << prompter.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialogo.getDao().id_Relatorio, rel.id_Relatorio);
    // Exactly one report has this description, so no copy was saved.
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT COUNT(*) FROM <%DOM>.Relatorio WHERE rel_Desc = '%1'").arg(rel.rel_Desc))
                  .toInt(),
              1);
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT rel_Informacao FROM <%DOM>.Relatorio WHERE id_Relatorio = %1")
                             .arg(rel.id_Relatorio))
                  .toString(),
              QStringLiteral("Notas novas"));
    // Deletes the report made by this test.
    EXPECT_TRUE(rel.Excluir());
}
