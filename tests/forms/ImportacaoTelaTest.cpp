/*
 * Drives the import screen TFItemMenuImportarArquivo from choosing a layout to the summary. SetUp
 * builds a login scenario, a layout with 90 days of validity, a campaign, an administrator login
 * and a temporary CSV of a header plus 100 leads, one with a bad priority. The test replaces the
 * screen's AbrirPreVisualizacao and AbrirResumo hooks with lambdas: first a stub to see whether
 * the preview opens, then one that runs the real preview dialog without its modal loop. It checks
 * the preview counts, the import, the summary message and the rows written.
 */
#include "support/LayoutImportacaoTeste.h"
#include "support/PrompterTeste.h"

#include "app/TrabalhoSegundoPlano.h"
#include "forms/FItemMenuImportarArquivo.h"
#include "forms/FPreVisualizarImportacao.h"
#include "forms/ModeloPreviaImportacao.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// An administrator logged in to a campaign of the demo schema, with a skill
// and a layout (name and phone; 90 days of validity) of the test's own.
class ImportacaoTelaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skips the test when no database is reachable.
        SKIP_SEM_BANCO();
        cenario = std::make_unique<TCenarioLogin>();
        const auto layout = NovoLayoutImportacao(
            *cenario, QStringLiteral("LAYOUT TELA"),
            {{QStringLiteral("lay_DiasVigencia_NovoLote"), QStringLiteral("90")},
             {QStringLiteral("lay_RegraLeadAbertoTel"), QStringLiteral("'N'")}},
            {{2, 1}, {101, 2}, {60, 3}});
        idSkill = layout.idSkill;
        idLayout = layout.idLayout;
        const qint64 campanha = cenario->NovaCampanha(QStringLiteral("TELA IMPORTACAO"));
        login = EntrarComoAdministrador(*cenario, {campanha});
        // ASSERT leaves SetUp at once if the login failed, before the file is written.
        ASSERT_TRUE(login);
        // A header and 100 leads; line 7 has a priority that is not a number.
        QByteArray csv = "Nome;Telefone;Prioridade\r\n";
        // Phones run from "11 970000001" to "11 970000100"; only lead 7 gets "sete" as priority.
        for (int i = 1; i <= 100; ++i)
            csv += "TELA " + QByteArray::number(i) + ";11 9" + QByteArray::number(70000000 + i) + ";"
                + (i == 7 ? "sete" : "1") + "\r\n";
        arquivo = pasta.filePath(QStringLiteral("leads.csv"));
        QFile f(arquivo);
        // The QFile closes when it leaves scope at the end of SetUp, so the file is complete
        // before the test reads it.
        f.open(QIODevice::WriteOnly);
        f.write(csv);
    }

    // The directory and the CSV in it are removed when the fixture is destroyed.
    QTemporaryDir pasta;
    std::unique_ptr<TCenarioLogin> cenario;
    std::unique_ptr<TLoginControle> login;
    qint64 idSkill = 0, idLayout = 0;
    QString arquivo;
};

TEST_F(ImportacaoTelaTest, DoLayoutAoResumoPassandoPelaPrevia)
{
    TPrompterTeste prompter;
    TFItemMenuImportarArquivo tela;
    tela.EscolherLayout(idLayout);
    EXPECT_TRUE(tela.chkHeader->isChecked());
    EXPECT_EQ(tela.lblVigencia->text(), QStringLiteral("90 Dias"));
    // 90 days counted from today inclusive end 89 days later.
    EXPECT_EQ(tela.dtFim->date(), QDate::currentDate().addDays(89));

    tela.EscolherArquivo(arquivo);
    EXPECT_TRUE(tela.rbCSV->isChecked());
    EXPECT_EQ(tela.cmbSeparador->currentIndex(), 0);
    // With the header box checked, only the 100 lead lines are counted.
    EXPECT_EQ(tela.lblQtdeRegistros->text(), QStringLiteral("100 Registros"));

    // Neither lot choice: the screen says so and goes no further.
    bool abriuPrevia = false;
    // Stub that only records whether the preview would open.
    tela.AbrirPreVisualizacao = [&](auto...) -> std::optional<TRetExecutarImportacao> {
        abriuPrevia = true;
        return std::nullopt;
    };
    tela.PreVisualizar();
    EXPECT_FALSE(abriuPrevia);
    ASSERT_FALSE(prompter.mensagens.isEmpty());
    EXPECT_EQ(prompter.mensagens.size(), 1) << prompter.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(prompter.mensagens.last().texto,
              QStringLiteral("Escolha entre criar um novo lote ou complementar um lote já existente"));
    EXPECT_EQ(prompter.mensagens.last().titulo, QStringLiteral("Importação"));

    tela.rbNovoLote->setChecked(true);
    const QString lote = cenario->nome(QStringLiteral("LOTE TELA"));
    tela.edtDescricaoLote->setText(lote);

    // The real preview, run to its end without the modal loop.
    TRetExecutarImportacao criado;
    // Runs the real preview: Preparar starts background work and Aguardar blocks until it
    // finishes, so the counts can be read at once.
    tela.AbrirPreVisualizacao = [&](int layout, const TRecParamArquivo &a, const TRecParamTratamentoImp &t,
                                    const TRecParamLoteComplemento &c, const TRecParamNovoLote &n,
                                    TTipoLoteImportacao tipo) -> std::optional<TRetExecutarImportacao> {
        abriuPrevia = true;
        TFPreVisualizarImportacao previa(nullptr, getIdCampanhaLogada());
        previa.setParametros(layout, a, t, c, n, tipo);
        previa.Preparar();
        previa.getTrabalho()->Aguardar();
        EXPECT_EQ(previa.getTextoExibindo(), QStringLiteral("Exibindo 100 de 100 registros."));
        EXPECT_EQ(previa.getTextoInconsistencias(), QStringLiteral("Inconsistencias: 1"));
        EXPECT_EQ(previa.getModelo()->rowCount(), 101); // the header row and the leads
        previa.getChkApenasInconsistencias()->setChecked(true);
        EXPECT_EQ(previa.getModelo()->rowCount(), 2); // the header row stays visible
        EXPECT_EQ(previa.getModelo()->getLinha(1), 7);
        EXPECT_EQ(previa.getModelo()->data(previa.getModelo()->index(1, 1)).toString(), QStringLiteral("TELA 7"));

        auto *importar = previa.findChild<QPushButton *>(QStringLiteral("btnConfirmar"));
        EXPECT_TRUE(importar && importar->isEnabled());
        if (!importar)
            return std::nullopt;
        // Confirming runs the import in the background; after waiting, the dialog is accepted and
        // its result returned to the screen.
        importar->click();
        previa.getTrabalho()->Aguardar();
        EXPECT_EQ(previa.result(), QDialog::Accepted);
        criado = previa.getRetExecutarImportacao();
        return criado;
    };
    qint64 resumido = 0;
    // Records the file id and answers false, which makes the screen warn that nothing was
    // released.
    tela.AbrirResumo = [&](qint64 idArquivo) {
        resumido = idArquivo;
        return false; // closed without releasing
    };
    tela.PreVisualizar();
    ASSERT_TRUE(abriuPrevia);
    ASSERT_GT(criado.idArquivo, 0);
    EXPECT_EQ(resumido, criado.idArquivo);
    EXPECT_EQ(prompter.mensagens.last().texto,
              QStringLiteral("O arquivo e seus respectivos leads não foram liberados para produção. Consulte a "
                             "situação da importação em \"Gestão dos Arquivos Importados\"."));
    EXPECT_TRUE(tela.edtArquivo->text().isEmpty()); // cleared for the next import
    // 99 leads with priority 1 plus the refused one adding 0 give "100/99".
    EXPECT_EQ(cenario->valor(QStringLiteral("SELECT CONCAT(COUNT(*), '/', SUM(P.plan_PrioridadeASC)) FROM "
                                             "campanha_demo.Planilha P WHERE P.id_Arquivo = %1")
                                  .arg(criado.idArquivo))
                  .toString(),
              QStringLiteral("100/99")); // the refused priority kept the column's default
}

} // namespace
