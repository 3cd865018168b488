/*
 * Gives imported files a status icon, a legend for it and a grid column that shows it, and
 * implements the import-summary dialog. AbrirLancamento fills the labels from the file record and
 * the summary grid from the per-lead summary. It then enables each operation button by whether the
 * file's status allows that operation, and runs the dialog modally. A button runs its operation
 * through ExecutarOperacao, which the file grids can also call without the dialog, and success
 * accepts the dialog. Arquivo and Resumo are loaded only in AbrirLancamento, so it must run before
 * the dialog is used.
 */
#include "forms/FDetalheImportacao.h"

#include "app/Login.h"
#include "data/DataSet.h"
#include "forms/GradeFuncoes.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// Day, month, year and 24-hour time, used for both the import and the release date.
const QString FormatoDataHora = QStringLiteral("dd/MM/yyyy hh:mm:ss");

} // namespace

// Each status gets its own fixed colour swatch; siNenhum falls out of the switch and gets an empty
// QIcon, so its cell shows no icon.
QIcon IconeStatusImportacao(TRegStatusImportacao Status)
{
    switch (Status) {
    case TRegStatusImportacao::siLiberado:
        return IconeCor(QColor(0x20, 0xA0, 0x40));
    case TRegStatusImportacao::siDescontinuado:
        return IconeCor(QColor(0x90, 0x90, 0x90));
    case TRegStatusImportacao::siNaoLiberado:
        return IconeCor(QColor(0xE0, 0x90, 0x10));
    case TRegStatusImportacao::siNenhum:
        break;
    }
    return {};
}

// The legend uses the same IconeStatusImportacao icons as the column, so a colour changed there
// reaches both. Margins are zeroed so the row lines up with the host layout.
QWidget *LegendaStatusImportacao(QWidget *pai)
{
    auto *legenda = new QWidget(pai);
    auto *layout = new QHBoxLayout(legenda);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const auto &[status, texto] :
         std::initializer_list<std::pair<TRegStatusImportacao, const char *>>{
             {TRegStatusImportacao::siNaoLiberado, "Não Liberado"},
             {TRegStatusImportacao::siLiberado, "Liberado"},
             {TRegStatusImportacao::siDescontinuado, "Descontinuado"}})
        layout->addWidget(CriarLegendaIcone(IconeStatusImportacao(status), QString::fromUtf8(texto), legenda));
    return legenda;
}

void MontarColunaStatusImportacao(QTableView *DBGrid, TDAO *Dao)
{
    // The row's id_StatusImportacao is read as text and mapped to the status enum by
    // IDToRegStatusImportacao before the icon is picked.
    MontarColunaIcone(DBGrid, Dao, QStringLiteral("id_StatusImportacao"), [](const TDataSet &ds, int linha) {
        const QString id = ds.getValor(linha, ds.IndiceCampo(QStringLiteral("id_StatusImportacao"))).toString();
        return IconeStatusImportacao(IDToRegStatusImportacao(id));
    });
}

TFDetalheImportacao::TFDetalheImportacao(QWidget *owner) : TFLancamento(owner)
{
    setWindowTitle(QStringLiteral("Resumo da Importação do Arquivo"));
    // Escape is switched off and Confirmar is hidden because doConfirmar always returns false;
    // Fechar (the relabelled cancel button) or a completed operation ends the dialog.
    setEscapeToCancel(false);
    btnConfirmar->hide();
    btnCancelar->setText(QStringLiteral("Fechar"));

    lblArquivo = new QLabel(pnlDados);
    lblStatus = new QLabel(pnlDados);
    lblLote = new QLabel(pnlDados);
    lblDataImportacao = new QLabel(pnlDados);
    lblDataLiberacao = new QLabel(pnlDados);
    lblQtdeTotal = new QLabel(pnlDados);
    lblQtdeValidos = new QLabel(pnlDados);
    auto *dados = new QFormLayout;
    dados->addRow(QStringLiteral("Arquivo:"), lblArquivo);
    dados->addRow(QStringLiteral("Status:"), lblStatus);
    dados->addRow(QStringLiteral("Lote:"), lblLote);
    dados->addRow(QStringLiteral("Data Importação:"), lblDataImportacao);
    dados->addRow(QStringLiteral("Data Liberação:"), lblDataLiberacao);
    dados->addRow(QStringLiteral("Qtde. Registros:"), lblQtdeTotal);
    dados->addRow(QStringLiteral("Qtde. Válidos:"), lblQtdeValidos);

    grdResumo = new QTableView(pnlDados);
    grdResumo->setObjectName(QStringLiteral("grdResumo"));
    MontarGradeCadastro(grdResumo, &Resumo,
                        {{QStringLiteral("id_TipoAgenda"), QStringLiteral(" ")},
                         {QStringLiteral("cat_Desc"), QStringLiteral("Categoria")},
                         {QStringLiteral("tab_Desc"), QStringLiteral("Tabulação")},
                         {QStringLiteral("Qtde"), QStringLiteral("Qtde")},
                         {QStringLiteral("Perc"), QStringLiteral("%")}});
    grdResumo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The first column shows a swatch chosen by whether isResumoFinalizado holds for the row's
    // id_TipoAgenda. These two colours must stay equal to the ones in the legend built just below.
    MontarColunaIcone(grdResumo, &Resumo, QStringLiteral("id_TipoAgenda"), [](const TDataSet &ds, int linha) {
        const int tipo = ds.getValor(linha, ds.IndiceCampo(QStringLiteral("id_TipoAgenda"))).toInt();
        return IconeCor(isResumoFinalizado(tipo) ? QColor(0xC0, 0x30, 0x30) : QColor(0x30, 0x60, 0xC0));
    });

    auto *legendas = new QHBoxLayout;
    legendas->addWidget(CriarLegendaIcone(IconeCor(QColor(0x30, 0x60, 0xC0)), QStringLiteral("Lead em Aberto"), pnlDados));
    legendas->addWidget(CriarLegendaIcone(IconeCor(QColor(0xC0, 0x30, 0x30)), QStringLiteral("Lead Finalizado"), pnlDados));
    legendas->addStretch();

    auto *layout = new QVBoxLayout(pnlDados);
    layout->addLayout(dados);
    layout->addWidget(grdResumo, 1);
    layout->addLayout(legendas);

    // The operation buttons are inserted ahead of the widgets already in the action bar, in the
    // order Liberar, Excluir, Descontinuar. autoDefault is off so pressing Enter does not fire
    // whichever of them has focus.
    auto *acoes = static_cast<QHBoxLayout *>(pnlAcoes->layout());
    btnLiberar = new QPushButton(OperacoesArquivo::Textos(TOperacaoArquivo::Liberar).Titulo, pnlAcoes);
    btnExcluir = new QPushButton(OperacoesArquivo::Textos(TOperacaoArquivo::Excluir).Titulo, pnlAcoes);
    btnDescontinuar = new QPushButton(OperacoesArquivo::Textos(TOperacaoArquivo::Descontinuar).Titulo, pnlAcoes);
    int posicao = 0;
    for (QPushButton *b : {btnLiberar, btnExcluir, btnDescontinuar}) {
        b->setAutoDefault(false);
        acoes->insertWidget(posicao++, b);
    }
    connect(btnLiberar, &QPushButton::clicked, this, [this] { Executar(TOperacaoArquivo::Liberar); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { Executar(TOperacaoArquivo::Excluir); });
    connect(btnDescontinuar, &QPushButton::clicked, this, [this] { Executar(TOperacaoArquivo::Descontinuar); });
    resize(640, 480);
}

int TFDetalheImportacao::AbrirLancamento(qint64 idArquivo)
{
    // Selecionar returns the number of matching records. Zero means the file no longer exists, and
    // the caller gets a std::runtime_error instead of a dialog.
    if (Arquivo.Selecionar(idArquivo, 0) == 0)
        throw std::runtime_error("ID Arquivo não encontrado");
    lblArquivo->setText(Arquivo.arq_Nome);
    lblStatus->setText(Arquivo.sta_Desc);
    lblLote->setText(Arquivo.lot_Desc);
    lblDataImportacao->setText(Arquivo.arq_DataImportacao.toString(FormatoDataHora));
    // An invalid (unset) release date shows as an empty label rather than a formatted null date.
    lblDataLiberacao->setText(Arquivo.arq_DataLiberacao.isValid() ? Arquivo.arq_DataLiberacao.toString(FormatoDataHora)
                                                                  : QString());
    lblQtdeTotal->setText(QString::number(Arquivo.arq_QtdeTotal));
    lblQtdeValidos->setText(QString::number(Arquivo.arq_QtdeValidos));
    Resumo.Selecionar(idArquivo, 0, true);
    const TRegStatusImportacao status = Arquivo.id_StatusImportacao;
    // Each button's state is computed once from the status read here. It is not refreshed while
    // the dialog is open, because a completed operation closes the dialog.
    btnLiberar->setEnabled(OperacoesArquivo::isPermitida(TOperacaoArquivo::Liberar, status));
    btnExcluir->setEnabled(OperacoesArquivo::isPermitida(TOperacaoArquivo::Excluir, status));
    btnDescontinuar->setEnabled(OperacoesArquivo::isPermitida(TOperacaoArquivo::Descontinuar, status));
    return exec();
}

bool TFDetalheImportacao::ExecutarOperacao(TOperacaoArquivo Operacao, TDaoArquivo &Arquivo)
{
    // With no login object the operation is recorded under user id 0. It is static so the file
    // grids can run the same operation on a record they already hold.
    const int idUsuario = objLogin ? int(objLogin->getDaoUsuario()->id_Usuario) : 0;
    return OperacoesArquivo::Executar(Operacao, Arquivo, idUsuario);
}

void TFDetalheImportacao::Executar(TOperacaoArquivo Operacao)
{
    // Success closes the dialog with Accepted; a failed operation leaves it open with the same
    // button states.
    if (ExecutarOperacao(Operacao, Arquivo))
        accept();
}
