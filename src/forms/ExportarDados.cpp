/*
 * Exports the data of a grid whose model is a TDataSetModel to an xlsx workbook, a CSV file or the
 * clipboard. ExibirOpcoes remembers the grid and pops up the shared menu, whose actions call
 * ExportarExcel or ExportarOutros with that grid. Each export builds a TGradeExportacao of the
 * visible columns through GradeDe and asks for a file through the replaceable EscolherArquivo. It
 * then runs the write with a TProgressoTela whose callback can cancel it. Every step runs inside
 * ExecutarProtegido under the export's caption.
 */
#include "forms/ExportarDados.h"

#include "app/AcaoProtegida.h"
#include "app/ExportacaoGrade.h"
#include "data/DataSetModel.h"
#include "foundation/Prompter.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QProgressDialog>
#include <QTableView>
#include <QUrl>

const QString TDMExportarDados::MsgIndisponivel =
    QStringLiteral("Dados não estão disponíveis para exportação, verifique.");

namespace {

const QString CapExcel = QStringLiteral("Exportar para Excel");
const QString CapCSV = QStringLiteral("Exportar para CSV");
const QString CapCopiar = QStringLiteral("Copiar para Área de Transferência");
const QString CapExportar = QStringLiteral("Exportar Dados");
// Beyond this, the text is not put on the clipboard.
constexpr qsizetype MaxTextoAreaTransferencia = 256 * 1024 * 1024;

// The grid's columns in the order the user sees them, hidden ones left out.
bool GradeDe(QTableView *DBGrid, TGradeExportacao &grade)
{
    // A null grid or a model that is not a TDataSetModel yields false, and callers then show
    // MsgIndisponivel.
    auto *modelo = DBGrid ? qobject_cast<TDataSetModel *>(DBGrid->model()) : nullptr;
    if (!modelo)
        return false;
    QList<int> colunas;
    const QHeaderView *cabecalho = DBGrid->horizontalHeader();
    // v walks visual positions and logicalIndex maps each one to its model column. If the user
    // dragged model column 2 to the front, colunas therefore starts with 2.
    for (int v = 0; v < cabecalho->count(); ++v) {
        const int logica = cabecalho->logicalIndex(v);
        if (!DBGrid->isColumnHidden(logica))
            colunas << logica;
    }
    grade = TGradeExportacao::DeModelo(*modelo, colunas);
    return grade.isDisponivel();
}

// An export's progress on the screen: the rows written and "Cancelar", in
// a dialog that appears only when the export takes a while. The window
// answers at most every 100 ms, so the export keeps its pace; nothing else
// of the program takes input meanwhile.
class TProgressoTela
{
public:
    // The bar runs from 0 to 1000, so progress is shown in thousandths. The dialog appears only
    // after 500 ms. Auto close and auto reset are off, so reaching 1000 neither hides nor resets
    // it and wasCanceled keeps its answer.
    TProgressoTela(const QString &Titulo, qint64 Total)
        : Total(Total), Dialogo(QString(), QStringLiteral("Cancelar"), 0, 1000, QApplication::activeWindow())
    {
        Dialogo.setWindowTitle(Titulo);
        // Application modality keeps the other windows from taking input while Mostrar processes
        // events.
        Dialogo.setWindowModality(Qt::ApplicationModal);
        Dialogo.setMinimumDuration(500);
        Dialogo.setAutoClose(false);
        Dialogo.setAutoReset(false);
        // Starts the label at "0 de Total" before the clock starts.
        Mostrar(0);
        Relogio.start();
    }

    ExportacaoGrade::TProgressoExportacao Funcao()
    {
        return [this](qint64 Linhas, qint64) {
            // The second argument is ignored. The screen is refreshed at most once per 100 ms, but
            // the cancel state is read on every call.
            if (Relogio.elapsed() >= 100) {
                Relogio.restart();
                Mostrar(Linhas);
            }
            return !Dialogo.wasCanceled();
        };
    }

private:
    void Mostrar(qint64 Linhas)
    {
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        Dialogo.setLabelText(QStringLiteral("Exportando %1 de %2 registros...").arg(br.toString(Linhas), br.toString(Total)));
        // Example: 2,500 of 10,000 rows gives 2500*1000/10000 = 250, a quarter of the bar. The
        // product is taken in qint64, and a Total of 0 shows 0 instead of dividing by zero.
        Dialogo.setValue(Total > 0 ? int(Linhas * 1000 / Total) : 0);
        // Processing events here lets the dialog repaint and register a click on Cancelar while
        // the export runs on this thread.
        QCoreApplication::processEvents();
    }

    qint64 Total;
    QProgressDialog Dialogo;
    QElapsedTimer Relogio;
};

} // namespace

TDMExportarDados::TDMExportarDados(QObject *parent) : QObject(parent), Menu(new QMenu)
{
    // The menu's actions export Grade, the grid last given to ExibirOpcoes.
    connect(Menu->addAction(CapExcel), &QAction::triggered, this, [this] { ExportarExcel(Grade); });
    connect(Menu->addAction(CapCSV), &QAction::triggered, this, [this] { ExportarOutros(expCSV, Grade); });
    connect(Menu->addAction(CapCopiar), &QAction::triggered, this,
            [this] { ExportarOutros(expAreaTransferencia, Grade); });
    // The default chooser is a save dialog over the active window that appends the extension when
    // the name has none, and it answers empty on cancel.
    EscolherArquivo = [](const QString &Titulo, const QString &Filtro, const QString &Extensao) {
        QFileDialog dialogo(QApplication::activeWindow(), Titulo, QString(), Filtro);
        dialogo.setAcceptMode(QFileDialog::AcceptSave);
        dialogo.setDefaultSuffix(Extensao);
        return dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty() ? dialogo.selectedFiles().first()
                                                                                          : QString();
    };
    AbrirArquivo = [](const QString &Arquivo) { return QDesktopServices::openUrl(QUrl::fromLocalFile(Arquivo)); };
}

void TDMExportarDados::ExibirOpcoes(QTableView *DBGrid)
{
    Grade = DBGrid;
    Menu->popup(QCursor::pos());
}

void TDMExportarDados::ExportarExcel(QTableView *DBGrid)
{
    ExecutarProtegido(CapExcel, [&] {
        TGradeExportacao grade;
        if (!GradeDe(DBGrid, grade)) {
            objPrompter().Informacao(MsgIndisponivel, CapExcel);
            return;
        }
        // The +1 counts the header row, so a data set of exactly MaxLinhasPlanilha records is
        // already refused.
        if (grade.DataSet->RecordCount() + 1 > ExportacaoGrade::MaxLinhasPlanilha) {
            objPrompter().Aviso(ExportacaoGrade::MsgLinhasDemais(grade.DataSet->RecordCount()), CapExcel);
            return;
        }
        const QString arquivo = EscolherArquivo(CapExcel, QStringLiteral("Pasta de trabalho do Excel (*.xlsx)"),
                                                QStringLiteral("xlsx"));
        if (arquivo.isEmpty())
            return;
        ExportacaoGrade::TResultadoXlsx resultado;
        QString erro;
        bool ok = false;
        {
            TProgressoTela progresso(CapExcel, grade.DataSet->RecordCount());
            ok = ExportacaoGrade::ExportarXlsx(grade, arquivo, resultado, erro, progresso.Funcao());
        }
        if (!ok) {
            objPrompter().Aviso(erro, CapExcel);
            return;
        }
        // A cancelled export shows nothing and does not open the file.
        if (resultado.Cancelado)
            return;
        // Cut cells only warn; the workbook is still opened afterwards.
        if (resultado.CelulasCortadas > 0)
            objPrompter().Aviso(QStringLiteral("%1 célula(s) tinham mais de %2 caracteres, o máximo de uma célula, "
                                               "e foram cortadas.")
                                    .arg(resultado.CelulasCortadas)
                                    .arg(ExportacaoGrade::MaxCaracteresCelula),
                                CapExcel);
        // When no application opens the file, the user is told where it was saved.
        if (!AbrirArquivo(arquivo))
            objPrompter().Informacao(QStringLiteral("Arquivo salvo em \"%1\".").arg(arquivo), CapExcel);
    });
}

void TDMExportarDados::ExportarOutros(int TipoExportacao, QTableView *DBGrid)
{
    ExecutarProtegido(CapExportar, [&] {
        // Any other type throws inside the protected action before the grid is read.
        if (TipoExportacao != expCSV && TipoExportacao != expAreaTransferencia)
            throw std::runtime_error("Exportar Dados: tipo de exportação inválido. (ExportarOutros)");
        TGradeExportacao grade;
        if (!GradeDe(DBGrid, grade)) {
            objPrompter().Informacao(MsgIndisponivel, CapExportar);
            return;
        }
        if (TipoExportacao == expAreaTransferencia) {
            // The whole text is built first and only then checked against the limit.
            const QString texto = ExportacaoGrade::TextoAreaTransferencia(grade);
            if (texto.size() > MaxTextoAreaTransferencia) {
                objPrompter().Aviso(QStringLiteral("O volume de dados é muito grande e não foi possível copiar. "
                                                   "Selecione a opção \"Exportar para CSV\"."),
                                    CapExportar);
                return;
            }
            QApplication::clipboard()->setText(texto);
            objPrompter().Informacao(QStringLiteral("Os dados foram copiados para a Área de Transferência."), CapCopiar);
            return;
        }
        const QString arquivo = EscolherArquivo(CapCSV, QStringLiteral("Arquivo CSV (*.csv)"), QStringLiteral("csv"));
        if (arquivo.isEmpty())
            return;
        // Each write gets its own progress dialog, destroyed when the lambda returns, so the
        // question below is asked without it on screen.
        const auto exportar = [&](ExportacaoGrade::TCodificacaoCSV codificacao) {
            TProgressoTela progresso(CapCSV, grade.DataSet->RecordCount());
            return ExportacaoGrade::ExportarCSV(grade, arquivo, codificacao, progresso.Funcao());
        };
        // The first write is in Windows-1252, and the characters it could not represent are
        // counted.
        auto resultado = exportar(ExportacaoGrade::TCodificacaoCSV::Windows1252);
        if (resultado.Cancelado)
            return;
        // The same file is rewritten in UTF-8 with BOM only when characters were replaced and the
        // user agrees. Cancelling that rewrite ends without the success message, while declining
        // keeps the Windows-1252 file and still reports success.
        if (resultado.CaracteresForaCodigo > 0
            && objPrompter().Pergunta(
                QStringLiteral("%1 caractere(s) dos dados não existem na página de código Windows-1252 e foram "
                               "gravados como \"?\".\r\rDeseja gravar o arquivo em UTF-8, que mantém todos os "
                               "caracteres?")
                    .arg(resultado.CaracteresForaCodigo),
                CapCSV)
            && exportar(ExportacaoGrade::TCodificacaoCSV::Utf8ComBom).Cancelado)
            return;
        objPrompter().Informacao(QStringLiteral("Arquivo salvo com sucesso."), CapCSV);
    });
}

TDMExportarDados &objExportarDados()
{
    // Created on the first call with no parent and never destroyed, so the menu and its
    // connections stay for the whole run.
    static TDMExportarDados *exportar = new TDMExportarDados;
    return *exportar;
}
