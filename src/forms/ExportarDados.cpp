#include "forms/ExportarDados.h"

#include "app/AcaoProtegida.h"
#include "app/ExportacaoGrade.h"
#include "data/DataSetModel.h"
#include "foundation/Prompter.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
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
    auto *modelo = DBGrid ? qobject_cast<TDataSetModel *>(DBGrid->model()) : nullptr;
    if (!modelo)
        return false;
    QList<int> colunas;
    const QHeaderView *cabecalho = DBGrid->horizontalHeader();
    for (int v = 0; v < cabecalho->count(); ++v) {
        const int logica = cabecalho->logicalIndex(v);
        if (!DBGrid->isColumnHidden(logica))
            colunas << logica;
    }
    grade = TGradeExportacao::DeModelo(*modelo, colunas);
    return grade.isDisponivel();
}

} // namespace

TDMExportarDados::TDMExportarDados(QObject *parent) : QObject(parent), Menu(new QMenu)
{
    connect(Menu->addAction(CapExcel), &QAction::triggered, this, [this] { ExportarExcel(Grade); });
    connect(Menu->addAction(CapCSV), &QAction::triggered, this, [this] { ExportarOutros(expCSV, Grade); });
    connect(Menu->addAction(CapCopiar), &QAction::triggered, this,
            [this] { ExportarOutros(expAreaTransferencia, Grade); });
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
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool ok = ExportacaoGrade::ExportarXlsx(grade, arquivo, resultado, erro);
        QApplication::restoreOverrideCursor();
        if (!ok) {
            objPrompter().Aviso(erro, CapExcel);
            return;
        }
        if (resultado.CelulasCortadas > 0)
            objPrompter().Aviso(QStringLiteral("%1 célula(s) tinham mais de %2 caracteres, o máximo de uma célula, "
                                               "e foram cortadas.")
                                    .arg(resultado.CelulasCortadas)
                                    .arg(ExportacaoGrade::MaxCaracteresCelula),
                                CapExcel);
        if (!AbrirArquivo(arquivo))
            objPrompter().Informacao(QStringLiteral("Arquivo salvo em \"%1\".").arg(arquivo), CapExcel);
    });
}

void TDMExportarDados::ExportarOutros(int TipoExportacao, QTableView *DBGrid)
{
    ExecutarProtegido(CapExportar, [&] {
        if (TipoExportacao != expCSV && TipoExportacao != expAreaTransferencia)
            throw std::runtime_error("Exportar Dados: tipo de exportação inválido. (ExportarOutros)");
        TGradeExportacao grade;
        if (!GradeDe(DBGrid, grade)) {
            objPrompter().Informacao(MsgIndisponivel, CapExportar);
            return;
        }
        if (TipoExportacao == expAreaTransferencia) {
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
        QApplication::setOverrideCursor(Qt::WaitCursor);
        auto resultado = ExportacaoGrade::ExportarCSV(grade, arquivo, ExportacaoGrade::TCodificacaoCSV::Windows1252);
        QApplication::restoreOverrideCursor();
        if (resultado.CaracteresForaCodigo > 0
            && objPrompter().Pergunta(
                QStringLiteral("%1 caractere(s) dos dados não existem na página de código Windows-1252 e foram "
                               "gravados como \"?\".\r\rDeseja gravar o arquivo em UTF-8, que mantém todos os "
                               "caracteres?")
                    .arg(resultado.CaracteresForaCodigo),
                CapCSV))
            ExportacaoGrade::ExportarCSV(grade, arquivo, ExportacaoGrade::TCodificacaoCSV::Utf8ComBom);
        objPrompter().Informacao(QStringLiteral("Arquivo salvo com sucesso."), CapCSV);
    });
}

TDMExportarDados &objExportarDados()
{
    static TDMExportarDados *exportar = new TDMExportarDados;
    return *exportar;
}
