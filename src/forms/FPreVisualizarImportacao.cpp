/*
 * Previews an import file for a campaign and then imports it, with both heavy steps running in a
 * TTrabalhoSegundoPlano job. AbrirLancamento stores the parameters and runs exec(). The first show
 * schedules Preparar, which opens a connection of its own and runs TImportarArquivo's preparation
 * in the job. AoPreparar then fills the preview model and the inconsistency log. Confirming starts
 * ExecutarImportacao in the same job, and the dialog closes only in AoImportar on success. While a
 * job runs, cancel and close request cancellation instead of closing, and the job's Progresso
 * signal feeds ExibirProgresso.
 */
#include "forms/FPreVisualizarImportacao.h"

#include "app/AcaoProtegida.h"
#include "app/FonteArquivoImportacao.h"
#include "app/TrabalhoSegundoPlano.h"
#include "data/DataSetModel.h"
#include "data/PoolDatabase.h"
#include "forms/GradeFuncoes.h"
#include "forms/ModeloPreviaImportacao.h"
#include "foundation/Prompter.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Each sample is built once, on first call, and shared by the model colours and the legends.
const TAmostraCor &AmostraIgnorada()
{
    static const TAmostraCor amostra{QStringLiteral("Ignorar Coluna / Valor Fixo"), QColor(0xFF, 0xF8, 0xC4),
                                     QColor(Qt::black)};
    return amostra;
}

const TAmostraCor &AmostraInconsistencia()
{
    static const TAmostraCor amostra{QStringLiteral("Linha com Inconsistencia"), QColor(0xC6, 0x28, 0x28),
                                     QColor(Qt::white)};
    return amostra;
}

const QString Titulo = QStringLiteral("Pré-Visualizar Arquivo e Importar");

} // namespace

// Trabalho and Modelo are parented to the dialog; the destructor still deletes Trabalho itself, so
// it goes before the connection is released.
TFPreVisualizarImportacao::TFPreVisualizarImportacao(QWidget *owner, qint64 idCampanha)
    : TFLancamento(owner), idCampanha(idCampanha), Trabalho(new TTrabalhoSegundoPlano(this)),
      Modelo(new TModeloPreviaImportacao(this))
{
    setWindowTitle(Titulo);
    setEscapeToCancel(false);
    btnConfirmar->setText(QStringLiteral("Importar"));
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    // Stays disabled until preparation succeeds with at least one lead; setTrabalhando recomputes
    // it.
    btnConfirmar->setEnabled(false);
    resize(1100, 700);

    // The three colours are for ignored columns, ordinary cells and lines with an inconsistency.
    Modelo->setCores(AmostraIgnorada().Fundo, palette().color(QPalette::Button), AmostraInconsistencia().Fundo);
    grdPrevia = new QTableView(pnlDados);
    grdPrevia->setModel(Modelo);
    grdPrevia->verticalHeader()->hide();
    // Fixed row heights: the view never measures rows it does not show.
    grdPrevia->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is the font height plus 6 pixels, the same for every row.
    grdPrevia->verticalHeader()->setDefaultSectionSize(grdPrevia->fontMetrics().height() + 6);
    grdPrevia->horizontalHeader()->setDefaultSectionSize(160);
    grdPrevia->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPrevia->setEditTriggers(QAbstractItemView::NoEditTriggers);

    chkApenasInconsistencias = new QCheckBox(QStringLiteral("Exibir Apenas Registros com Inconsistencias"), pnlDados);
    lblExibindo = new QLabel(pnlDados);
    auto *topo = new QHBoxLayout;
    topo->addWidget(chkApenasInconsistencias);
    topo->addStretch();
    topo->addWidget(AmostraIgnorada().CriarLegenda(pnlDados));
    topo->addWidget(AmostraInconsistencia().CriarLegenda(pnlDados));

    auto *logTela = new QWidget(pnlDados);
    lblInconsistencias = new QLabel(logTela);
    grdLog = new QTableView(logTela);
    // The model shows DataSetLog's fields by name in this order, which differs from the load order
    // in PreencherLog.
    auto *modeloLog = new TDataSetModel(&DataSetLog, grdLog);
    modeloLog->setColunasExibidas(QList<TDataSetModel::TColunaExibida>{
        {QStringLiteral("Linha"), QStringLiteral("Linha")},
        {QStringLiteral("ColunaDesc"), QStringLiteral("Coluna")},
        {QStringLiteral("TipoLog"), QStringLiteral("Tipo")},
        {QStringLiteral("Mensagem"), QStringLiteral("Mensagem")},
        {QStringLiteral("Tabela"), QStringLiteral("Tabela")},
        {QStringLiteral("Campo"), QStringLiteral("Campo")}});
    grdLog->setModel(modeloLog);
    grdLog->verticalHeader()->hide();
    grdLog->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLog->horizontalHeader()->setStretchLastSection(true);
    auto *layoutLog = new QVBoxLayout(logTela);
    layoutLog->setContentsMargins(0, 0, 0, 0);
    layoutLog->addWidget(lblInconsistencias);
    layoutLog->addWidget(grdLog);

    auto *divisor = new QSplitter(Qt::Vertical, pnlDados);
    auto *previa = new QWidget(divisor);
    auto *layoutPrevia = new QVBoxLayout(previa);
    layoutPrevia->setContentsMargins(0, 0, 0, 0);
    layoutPrevia->addLayout(topo);
    layoutPrevia->addWidget(grdPrevia, 1);
    layoutPrevia->addWidget(lblExibindo);
    divisor->addWidget(previa);
    divisor->addWidget(logTela);
    // The preview gets three parts of the height and the log one.
    divisor->setStretchFactor(0, 3);
    divisor->setStretchFactor(1, 1);

    pbProgresso = new QProgressBar(pnlDados);
    // Range 0..1 at value 0 is the idle look; ExibirProgresso switches to 0..1000.
    pbProgresso->setRange(0, 1);
    pbProgresso->setValue(0);
    lblVelocidade = new QLabel(pnlDados);
    auto *progresso = new QHBoxLayout;
    progresso->addWidget(pbProgresso, 1);
    progresso->addWidget(lblVelocidade);

    auto *layout = new QVBoxLayout(pnlDados);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(divisor, 1);
    layout->addLayout(progresso);

    connect(chkApenasInconsistencias, &QCheckBox::toggled, this,
            [this](bool apenas) { ExecutarProtegido(Titulo, [&] { Modelo->setApenasInconsistencias(apenas); }); });
    connect(grdLog, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { IrParaLinhaDoLog(i.row()); });
    connect(Trabalho, &TTrabalhoSegundoPlano::Progresso, this, &TFPreVisualizarImportacao::ExibirProgresso);
}

TFPreVisualizarImportacao::~TFPreVisualizarImportacao()
{
    delete Trabalho; // cancels and waits: nothing touches the connection after this
    Trabalho = nullptr;
    // Released only if Preparar got a connection.
    if (Conexao && objPoolDatabase)
        objPoolDatabase->Release(Conexao, false, false);
}

int TFPreVisualizarImportacao::AbrirLancamento(int idLayout, const TRecParamArquivo &ParamArquivo,
                                               const TRecParamTratamentoImp &ParamTratamentoImp,
                                               const TRecParamLoteComplemento &ParamLoteComplemento,
                                               const TRecParamNovoLote &ParamNovoLote,
                                               TTipoLoteImportacao TipoLoteImportacao)
{
    setParametros(idLayout, ParamArquivo, ParamTratamentoImp, ParamLoteComplemento, ParamNovoLote, TipoLoteImportacao);
    // Returns exec()'s result, so Accepted only after a successful import.
    return exec();
}

void TFPreVisualizarImportacao::setParametros(int idLayout, const TRecParamArquivo &ParamArquivo,
                                              const TRecParamTratamentoImp &ParamTratamentoImp,
                                              const TRecParamLoteComplemento &ParamLoteComplemento,
                                              const TRecParamNovoLote &ParamNovoLote,
                                              TTipoLoteImportacao TipoLoteImportacao)
{
    this->idLayout = idLayout;
    this->ParamArquivo = ParamArquivo;
    this->ParamTratamentoImp = ParamTratamentoImp;
    this->ParamLoteComplemento = ParamLoteComplemento;
    this->ParamNovoLote = ParamNovoLote;
    this->TipoLoteImportacao = TipoLoteImportacao;
}

void TFPreVisualizarImportacao::showEvent(QShowEvent *event)
{
    TFLancamento::showEvent(event);
    // Deferred by a zero-delay timer so the dialog paints before preparation starts.
    // PreparacaoIniciada stops a later show from starting it again.
    if (!PreparacaoIniciada)
        QTimer::singleShot(0, this, [this] { Preparar(); });
}

void TFPreVisualizarImportacao::setTrabalhando(bool trabalhando)
{
    // "Importar" is enabled only when no job runs, preparation succeeded and at least one lead
    // exists. Cancel stays enabled so a running job can be stopped.
    btnConfirmar->setEnabled(!trabalhando && Preparado && oImportarArquivo && oImportarArquivo->getQtdeLeads() > 0);
    chkApenasInconsistencias->setEnabled(!trabalhando);
    btnCancelar->setEnabled(true);
    if (!trabalhando) {
        // The speed meter starts fresh for the next job.
        Medidor.Reiniciar();
        lblVelocidade->clear();
    }
}

void TFPreVisualizarImportacao::Preparar()
{
    if (PreparacaoIniciada)
        return;
    PreparacaoIniciada = true;
    ExecutarProtegido(Titulo, [this] {
        // The connection is opened once, apart from the pool's default. If it fails to connect,
        // the throw carries the pool's last error to ExecutarProtegido.
        if (!Conexao) {
            Conexao = objPoolDatabase->getNovoFDConnection(false);
            if (!Conexao->isConectado())
                throw std::runtime_error(objPoolDatabase->getLastError().toStdString());
        }
        oImportarArquivo = std::make_unique<TImportarArquivo>(Conexao, idCampanha);
        setTrabalhando(true);
        Relogio.start();
        // The single-shot connection makes this job's Concluido reach AoPreparar once. The import
        // later connects AoImportar the same way, so each run notifies only its own handler.
        connect(Trabalho, &TTrabalhoSegundoPlano::Concluido, this, &TFPreVisualizarImportacao::AoPreparar,
                Qt::SingleShotConnection);
        TImportarArquivo *importar = oImportarArquivo.get();
        // The job hands in a step callback and a cancel flag; TipoLoteImportacao picks between
        // new-lot and complement preparation.
        Trabalho->Iniciar(Conexao, [=, this](const auto &passo, const auto &cancelado) {
            importar->setOnStep(passo);
            importar->setCancelado(cancelado);
            if (TipoLoteImportacao == TTipoLoteImportacao::tliNovoLote)
                importar->PrepararImportacaoNovoLote(idLayout, ParamArquivo, ParamTratamentoImp, ParamNovoLote);
            else
                importar->PrepararImportacaoComplemento(idLayout, ParamArquivo, ParamTratamentoImp,
                                                        ParamLoteComplemento);
        });
    });
}

void TFPreVisualizarImportacao::AoPreparar(bool cancelado, const QString &erro)
{
    // A cancelled preparation closes the dialog as rejected.
    if (cancelado) {
        reject();
        return;
    }
    // On error the dialog stays open and idle. Preparado is still false, so "Importar" stays
    // disabled.
    if (!erro.isEmpty()) {
        setTrabalhando(false);
        lblInconsistencias->setText(QStringLiteral("Não foi possível carregar as inconsistencias."));
        objPrompter().Erro(erro, Titulo);
        return;
    }
    // Set before filling, so the setTrabalhando(false) below can enable "Importar" even if filling
    // the preview fails.
    Preparado = true;
    ExecutarProtegido(Titulo, [this] {
        const TFonteArquivoImportacao &fonte = oImportarArquivo->getFonte();
        QSet<int> inconsistentes;
        // Line numbers with at least one log entry; several entries for one line count once.
        for (const TRegLogImportacao &r : *oImportarArquivo->getDtaSetLog())
            inconsistentes.insert(r.Linha);
        Modelo->Carregar(&fonte, &oImportarArquivo->getColunas(), inconsistentes);
        grdPrevia->setColumnWidth(0, 60);
        PreencherLog();
        lblExibindo->setText(getTextoExibindo());
        // An empty file is reported in the status bar; "Importar" stays disabled because the lead
        // count is 0.
        if (oImportarArquivo->getQtdeLeads() == 0)
            StatusBar->showMessage(TImportarArquivo::MsgSemLinhas);
    });
    setTrabalhando(false);
}

QString TFPreVisualizarImportacao::getTextoExibindo() const
{
    // Counts as 0 before the importer exists.
    const int total = oImportarArquivo ? oImportarArquivo->getQtdeLeads() : 0;
    return QStringLiteral("Exibindo ") + QString::number(Modelo->getQtdeRegistrosExibidos()) + QStringLiteral(" de ")
        + QString::number(total) + QStringLiteral(" registros.");
}

QString TFPreVisualizarImportacao::getTextoInconsistencias() const
{
    return lblInconsistencias->text();
}

void TFPreVisualizarImportacao::PreencherLog()
{
    DataSetLog.IniciarCarga({{QStringLiteral("Linha"), TTipoCampo::Inteiro},
                             {QStringLiteral("ColunaDesc"), TTipoCampo::Texto},
                             {QStringLiteral("Tabela"), TTipoCampo::Texto},
                             {QStringLiteral("Campo"), TTipoCampo::Texto},
                             {QStringLiteral("TipoLog"), TTipoCampo::Texto},
                             {QStringLiteral("Mensagem"), TTipoCampo::Texto}});
    // The log is copied row by row into DataSetLog, which the log grid's model reads.
    const auto &log = *oImportarArquivo->getDtaSetLog();
    for (const TRegLogImportacao &r : log)
        DataSetLog.adicionarLinha({r.Linha, r.ColunaDesc, r.Tabela, r.Campo, r.TipoLog, r.Mensagem});
    DataSetLog.ConcluirCarga();
    lblInconsistencias->setText(QStringLiteral("Inconsistencias: ") + QString::number(log.size()));
    grdLog->resizeColumnsToContents();
}

void TFPreVisualizarImportacao::IrParaLinhaDoLog(int row)
{
    // Maps the log row to its file line, then to the preview row; a negative row, as for a line
    // not currently shown, is skipped.
    const int linha = int(DataSetLog.getValor(row, DataSetLog.IndiceCampo(QStringLiteral("Linha"))).toInt());
    const int alvo = Modelo->getRow(linha);
    if (alvo >= 0) {
        grdPrevia->selectRow(alvo);
        grdPrevia->scrollTo(Modelo->index(alvo, 0), QAbstractItemView::PositionAtCenter);
    }
}

void TFPreVisualizarImportacao::ExibirProgresso(qint64 maximo, qint64 posicao, const QString &texto)
{
    // All zeros with no text resets the bar, status and speed to idle.
    if (maximo <= 0 && posicao <= 0 && texto.isEmpty()) {
        pbProgresso->setRange(0, 1);
        pbProgresso->setValue(0);
        StatusBar->clearMessage();
        lblVelocidade->clear();
        return;
    }
    // The bar counts in thousandths: a file of millions of lines fits an int.
    pbProgresso->setRange(0, 1000);
    // The products are qint64. For example, 1,250,000 of 5,000,000 gives 250 of 1000 and 25%.
    pbProgresso->setValue(maximo > 0 ? int(posicao * 1000 / maximo) : 0);
    const int pct = maximo > 0 ? int(posicao * 100 / maximo) : 0;
    StatusBar->showMessage(QString::number(pct) + QStringLiteral("% - ") + texto);
    if (maximo > 0) {
        // Speed is measured only when the total is known.
        Medidor.Registrar(maximo, posicao, Relogio.elapsed());
        lblVelocidade->setText(Medidor.getTexto());
    }
}

bool TFPreVisualizarImportacao::doConfirmar()
{
    // Refused while not prepared or while a job runs.
    if (!Preparado || Trabalho->isRodando())
        return false;
    if (oImportarArquivo->getQtdeLeads() == 0)
        throw std::runtime_error(TImportarArquivo::MsgSemLinhas.toStdString());
    TImportarArquivo *importar = oImportarArquivo.get();
    connect(Trabalho, &TTrabalhoSegundoPlano::Concluido, this, &TFPreVisualizarImportacao::AoImportar,
            Qt::SingleShotConnection);
    Relogio.start();
    Trabalho->Iniciar(Conexao, [this, importar](const auto &passo, const auto &cancelado) {
        importar->setOnStep(passo);
        importar->setCancelado(cancelado);
        // The result is written into RetExecutarImportacao by the job.
        RetExecutarImportacao = importar->ExecutarImportacao();
    });
    // The confirmation cycle enables the buttons when this returns: disable
    // "Importar" again while the import runs.
    QTimer::singleShot(0, this, [this] {
        if (Trabalho->isRodando())
            setTrabalhando(true);
    });
    // Returning false keeps the dialog open; AoImportar closes it on success.
    return false; // the dialog closes when the import ends
}

void TFPreVisualizarImportacao::AoImportar(bool cancelado, const QString &erro)
{
    // Cancelled or failed imports leave the dialog open and idle with a message; only success
    // accepts.
    setTrabalhando(false);
    if (cancelado) {
        objPrompter().Aviso(QStringLiteral("Importação cancelada. Nada foi gravado."), Titulo);
        return;
    }
    if (!erro.isEmpty()) {
        objPrompter().Erro(erro, Titulo);
        return;
    }
    accept();
}

void TFPreVisualizarImportacao::doCancelar()
{
    // While a job runs, cancel only requests cancellation. A cancelled preparation then rejects in
    // AoPreparar, and a cancelled import warns in AoImportar.
    if (Trabalho->isRodando()) {
        StatusBar->showMessage(QStringLiteral("Cancelando..."));
        Trabalho->Cancelar();
        return;
    }
    reject();
}

void TFPreVisualizarImportacao::closeEvent(QCloseEvent *event)
{
    // Closing during a job is refused and turned into a cancellation request, so the job ends
    // before the dialog goes away.
    if (Trabalho->isRodando()) {
        Trabalho->Cancelar();
        event->ignore();
        return;
    }
    TFLancamento::closeEvent(event);
}
