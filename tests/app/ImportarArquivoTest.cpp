/*
 * Tests for importing lead files into a new lot, checked against the database. SetUp adds a
 * seven-column layout on the skill of the fixture's lot. preparar builds a TImportarArquivo and
 * prepares the file, which reads it and fills the log and lead count. ExecutarImportacao then
 * writes the lot, the file and its leads, and returns their ids. leads and textoLog turn the
 * stored leads and the import log into text lines, so whole results can be compared at once.
 */
#include "support/PlanilhaTeste.h"

#include "app/ImportarArquivo.h"
#include "data/ErroBanco.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Built from the source-tree macro, so the fixture files are read in place and the tests never
// copy them.
const QString Dados = QStringLiteral(BRISVANE_SOURCE_DIR "/tests/foundation/dados/");

class ImportarArquivoTest : public TTesteLeads
{
protected:
    void SetUp() override
    {
        // The base fixture may skip when there is no database, and every query below needs one, so
        // SetUp returns early in that case.
        TTesteLeads::SetUp();
        if (IsSkipped())
            return;
        // The new lots take the skill of the lot that the base fixture created.
        idSkill = valor(*dm, QStringLiteral("SELECT id_Skill FROM <%CAMP>.Lote WHERE id_Lote = %1").arg(idLote)).toInt();
        // The columns of the reader's fixture files: name, phone, value,
        // birth date, contact (date and time), notes, active.
        idLayout = inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Layout (lay_Desc) VALUES ('%1')")
                                     .arg(unico(QStringLiteral("LAYOUT"))));
        // Each pair is an id_ImportacaoCampo and the 1-based column it reads, one to seven in file
        // order. Only fields 4 and 40 get the DD/MM/YYYY format, and the others store NULL.
        const QList<QPair<int, int>> colunas{{2, 1}, {101, 2}, {30, 3}, {4, 4}, {40, 5}, {11, 6}, {20, 7}};
        for (const auto &[campo, numero] : colunas)
            executar(*dm, QStringLiteral("INSERT INTO <%CAMP>.LayoutColuna (id_Layout, id_ImportacaoCampo, col_Numero, "
                                         "col_Formato) VALUES (%1, %2, %3, %4)")
                              .arg(idLayout)
                              .arg(campo)
                              .arg(numero)
                              .arg(campo == 4 || campo == 40 ? QStringLiteral("'DD/MM/YYYY'") : QStringLiteral("NULL")));
    }

    // The file type follows only the extension: ".xlsx" gives talExcel and every other name gives
    // talCSV. Each file gets a semicolon separator and a header line.
    TRecParamArquivo arquivo(const QString &caminho) const
    {
        TRecParamArquivo p;
        p.FileName = caminho;
        p.idTipoArquivoLayout = caminho.endsWith(QLatin1String(".xlsx")) ? TRegTipoArquivoLayout::talExcel
                                                                         : TRegTipoArquivoLayout::talCSV;
        p.SeparadorCSV = QLatin1Char(';');
        p.PossuiHeader = true;
        return p;
    }

    // Start is today at 13:14 and end is today plus dias - 1 at 08:00. With the default of 90 the
    // end is today + 89, which the stored-lot test expects as 90 whole days.
    TRecParamNovoLote novoLote(const QString &descricao, int dias = 90) const
    {
        TRecParamNovoLote p;
        p.Descricao = descricao;
        p.idSkill = idSkill;
        p.VigenciaInicio = QDateTime(QDate::currentDate(), QTime(13, 14));
        p.VigenciaFim = QDateTime(QDate::currentDate().addDays(dias - 1), QTime(8, 0));
        return p;
    }

    // Preparation runs here, so a test can inspect the log or the count before ExecutarImportacao,
    // or change the file in between.
    std::unique_ptr<TImportarArquivo> preparar(const QString &caminho, const QString &lote)
    {
        auto importar = std::make_unique<TImportarArquivo>(dm.get(), 1);
        importar->PrepararImportacaoNovoLote(int(idLayout), arquivo(caminho), {}, novoLote(lote));
        return importar;
    }

    // The leads of a file as text, one line each, in file order.
    QStringList leads(qint64 idArquivo)
    {
        // Each lead becomes name|value|birth date|date|notes|info with its phones last. The phones
        // are the DDD joined to the number, separated by commas, and a NULL shows as "-". Ordering
        // by id_Planilha follows insertion order.
        TDaoGenerico dao(dm.get());
        dao.ExecutarQuery(QStringLiteral(
            "SELECT CONCAT_WS('|', C.crm_Nome, IFNULL(C.crm_Valor0, '-'), IFNULL(C.crm_DataNascimento, '-'), "
            "IFNULL(C.crm_Data0, '-'), IFNULL(C.crm_Obs, '-'), IFNULL(C.crm_Info0, '-'), "
            "IFNULL((SELECT GROUP_CONCAT(CONCAT(D.ddd_Numero, T.tel_Telefone)) FROM <%CAMP>.R_TelefonePlanilha TP "
            "INNER JOIN <%DOM>.Telefone T ON T.id_Telefone = TP.id_Telefone INNER JOIN <%COMUM>.DDD D ON D.id_DDD = "
            "T.id_DDD WHERE TP.id_Planilha = P.id_Planilha), '-')) AS L FROM <%CAMP>.Planilha P INNER JOIN "
            "<%CAMP>.CRMPlanilha C ON C.id_Planilha = P.id_Planilha WHERE P.id_Arquivo = %1 ORDER BY P.id_Planilha")
                              .arg(idArquivo));
        QStringList linhas;
        for (dao.First(); !dao.isEOF(); dao.Next())
            linhas << dao.FieldByName(QStringLiteral("L")).asString();
        return linhas;
    }

    // Each record becomes "line type message", so logs from two readers compare equal only if line
    // numbers match too.
    static QStringList textoLog(const TImportarArquivo &i)
    {
        QStringList linhas;
        for (const TRegLogImportacao &r : *i.getDtaSetLog())
            linhas << QStringLiteral("%1 %2 %3").arg(r.Linha).arg(r.TipoLog, r.Mensagem);
        return linhas;
    }

    int idSkill = 0;
    qint64 idLayout = 0;
};

// A workbook imports exactly like the same data saved as CSV.
TEST_F(ImportarArquivoTest, PlanilhaECsvDaoOsMesmosLeads)
{
    // Both files are prepared before either is executed, and the count of 3 comes from preparation
    // alone.
    auto csv = preparar(Dados + QStringLiteral("leads_1252.csv"), unico(QStringLiteral("CSV")));
    auto xlsx = preparar(Dados + QStringLiteral("leads.xlsx"), unico(QStringLiteral("XLSX")));
    EXPECT_EQ(csv->getQtdeLeads(), 3);
    // Equal logs mean the workbook reader gives the same line numbers and messages as the CSV
    // reader.
    EXPECT_EQ(textoLog(*csv), textoLog(*xlsx));
    const auto retCsv = csv->ExecutarImportacao();
    const auto retXlsx = xlsx->ExecutarImportacao();
    // Names are stored upper case, and values and DD/MM dates are converted. The quoted notes
    // field keeps its quotes and the semicolon inside it. Missing cells read back as "-".
    const QStringList esperado{
        QStringLiteral("JOSÉ DA CONCEIÇÃO|1234.50|2020-12-31 00:00:00|2021-03-04 14:30:00|diz \"olá\"; até "
                       "logo|VERDADEIRO|11987654321"),
        QStringLiteral("MARIA ANTÔNIA|10.00|1999-01-02 00:00:00|-|-|FALSO|1133334444"),
        QStringLiteral("ÂNGELA|0.25|-|2022-11-05 08:05:00|011|-|-"),
    };
    EXPECT_EQ(leads(retCsv.idArquivo), esperado);
    EXPECT_EQ(leads(retXlsx.idArquivo), esperado);
    // The blank line keeps its number: Ângela is data line 4.
    EXPECT_TRUE(textoLog(*csv).contains(QStringLiteral("3 Linha em Branco Linha em branco no meio do arquivo. A linha "
                                                       "foi ignorada.")));
    // The three parts are total, valid and the stored file type: three leads read and two counted
    // valid.
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT CONCAT(arq_QtdeTotal, '/', arq_QtdeValidos, '/', id_TipoArquivoLayout) "
                                         "FROM <%CAMP>.Arquivo WHERE id_Arquivo = %1")
                             .arg(retXlsx.idArquivo))
                  .toString(),
              QStringLiteral("3/2/1")); // Ângela has no phone: finalised at import
}

// The stored file is the one read at preparation, the new lot covers whole
// days, and the counts are those of the file.
TEST_F(ImportarArquivoTest, GravaOArquivoLidoELoteDeDiasInteiros)
{
    // The fixture is copied into a temporary folder so the test can overwrite the copy and leave
    // the original alone.
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("leads.csv"));
    QFile::copy(Dados + QStringLiteral("leads_1252.csv"), caminho);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray original = f.readAll();
    f.close();

    const QString descricao = unico(QStringLiteral("GRAVADO"));
    auto importar = preparar(caminho, descricao);
    // Someone changes the file after the preview.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("Nome\r\nOutro\r\n");
    f.close();
    // Execution runs after the file on disk has been replaced by two short lines.
    const auto ret = importar->ExecutarImportacao();

    // The stored bytes equal those read before the change, so execution uses the content held
    // since preparation.
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT arq_ArquivoFisico FROM <%CAMP>.Arquivo WHERE id_Arquivo = %1")
                             .arg(ret.idArquivo))
                  .toByteArray(),
              original);
    const QByteArray xml = valor(*dm, QStringLiteral("SELECT arq_ConteudoArquivoXML FROM <%CAMP>.Arquivo WHERE "
                                                      "id_Arquivo = %1")
                                          .arg(ret.idArquivo))
                               .toByteArray();
    // The XML keeps the text as in the file, not upper case, and numbers Ângela's row 4, counting
    // the blank line.
    EXPECT_TRUE(xml.contains("<ROW Linha=\"4\" C1=\"Ângela\""));
    // Expected: description in upper case, start at 00:00:00 and end at 23:59:59 rather than 13:14
    // and 08:00, and the inclusive span 89 + 1 = 90 days.
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT CONCAT(lot_Desc, '|', lot_Inicio, '|', lot_Fim, '|', "
                                         "DATEDIFF(lot_Fim, lot_Inicio) + 1) FROM <%CAMP>.Lote WHERE id_Lote = %1")
                             .arg(ret.idLote))
                  .toString(),
              QStringLiteral("%1|%2 00:00:00|%3 23:59:59|90")
                  .arg(descricao.toUpper(), QDate::currentDate().toString(Qt::ISODate),
                       QDate::currentDate().addDays(89).toString(Qt::ISODate)));
}

// A failure at the very last step undoes the lot, the file and the leads.
TEST_F(ImportarArquivoTest, FalhaNoUltimoPassoNaoDeixaNada)
{
    const QString descricao = unico(QStringLiteral("DESFEITO"));
    auto importar = preparar(Dados + QStringLiteral("leads_1252.csv"), descricao);
    // The step callback sets the flag once the final counting step is announced. From then on the
    // cancel callback answers true, so the next cancellation check throws inside that last step.
    bool ultimoPasso = false;
    importar->setOnStep([&](qint64, qint64, const QString &texto) {
        if (texto == QStringLiteral("Calculando quantidade de registros válidos"))
            ultimoPasso = true;
    });
    importar->setCancelado([&] { return ultimoPasso; });
    EXPECT_THROW(importar->ExecutarImportacao(), ECancelamentoImportacao);
    EXPECT_TRUE(ultimoPasso);
    // The lot, the layout's files and any open transaction all have to be gone after the throw.
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.Lote WHERE lot_Desc = '%1'").arg(descricao.toUpper()))
                  .toInt(),
              0);
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.Arquivo WHERE id_Layout = %1").arg(idLayout))
                  .toInt(),
              0);
    EXPECT_EQ(dm->getTransacoesAbertas(), 0);
}

// A file with no data lines is refused before anything is written.
TEST_F(ImportarArquivoTest, ArquivoSemLinhasDeDadosERecusado)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("vazio.csv"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A header followed by two blank lines leaves no data line.
    f.write("Nome;Telefone\r\n\r\n\r\n");
    f.close();
    const QString descricao = unico(QStringLiteral("VAZIO"));
    auto importar = preparar(caminho, descricao);
    // Preparing an empty file is not an error: the count is simply zero, and the refusal comes at
    // execution.
    EXPECT_EQ(importar->getQtdeLeads(), 0);
    try {
        importar->ExecutarImportacao();
        FAIL() << "imported an empty file";
    } catch (const std::runtime_error &e) {
        // The refusal is a std::runtime_error whose text is exactly MsgSemLinhas.
        EXPECT_EQ(QString::fromUtf8(e.what()), TImportarArquivo::MsgSemLinhas);
    }
    // Nothing is written for a refused file: no lot with this description exists.
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.Lote WHERE lot_Desc = '%1'").arg(descricao.toUpper()))
                  .toInt(),
              0);
}

} // namespace
