/*
 * Edits a report: its description, notes, SQL and an ordered list of filters shown in a grid
 * backed by DaoFiltros. The report record is written only by Gravar. Each filter action (new,
 * change, delete, move) takes effect at once through the filter dialog or the DAO, then reloads
 * the grid through CarregarFiltros and sets FiltrosAlterados so that cancelling warns those
 * changes stay. Adding a filter to an unsaved report saves the report first, because filters need
 * its key. DefinicoesFiltros walks the filter rows to give SQL checking and the SQL context menu
 * the tags in use.
 */
#include "forms/FLancamentoCadastroRelatorio.h"

#include "app/AcaoProtegida.h"
#include "app/CadastroRelatorio.h"
#include "data/DaoApoio.h"
#include "data/FiltroSql.h"
#include "data/reports/DaoFiltroRelatorio.h"
#include "data/reports/DaoRelatorio.h"
#include "forms/FLancamentoCadastroFiltroRelatorio.h"
#include "forms/GradeFuncoes.h"
#include "foundation/Prompter.h"

#include <QComboBox>
#include <QLabel>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString CapRelatorio = QStringLiteral("Cadastro de Relatório");
// Heights of the notes: enabled, and only shown.
constexpr int AlturaInformacaoAberta = 137;
constexpr int AlturaInformacaoFechada = 73;

// Built once on first use and shared by the grid's row painter and the legend under it.
const TAmostraCor &FiltroInativo()
{
    static const TAmostraCor amostra = AmostraInativo(QStringLiteral("Filtro Inativo"));
    return amostra;
}
} // namespace

TFLancamentoCadastroRelatorio::TFLancamentoCadastroRelatorio(QWidget *owner)
    : TFLancamentoCadastro(owner, CapRelatorio), Dao(std::make_unique<TDaoRelatorio>()),
      DaoFiltros(std::make_unique<TDaoFiltroRelatorio>())
{
    resize(900, 700);
    edtDescricao = new QLineEdit(pnlDados);
    memInformacao = new QPlainTextEdit(pnlDados);
    memSQL = new QPlainTextEdit(pnlDados);
    memSQL->setContextMenuPolicy(Qt::CustomContextMenu);
    pnlFiltros = new QWidget(pnlDados);
    grdFiltros = new QTableView(pnlFiltros);
    MontarGradeCadastro(grdFiltros, DaoFiltros.get(),
                        {{QStringLiteral("fil_Ordem"), QStringLiteral("Ordem")},
                         {QStringLiteral("fil_Desc"), QStringLiteral("Descrição")},
                         {QStringLiteral("fmt_Desc"), QStringLiteral("Formato")},
                         {QStringLiteral("fil_Tag"), QStringLiteral("Tag")},
                         {QStringLiteral("fil_Obrigatorio"), QStringLiteral("Obrigatorio")},
                         {QStringLiteral("at_Desc"), QStringLiteral("Status")}},
                        {QStringLiteral("fil_Obrigatorio")});
    // Rows whose id_Ativo is 2 get the inactive sample; every other row gets nullptr and keeps the
    // default colours.
    PintarLinhasDBGrid(grdFiltros, [](const TDataSet &dados, int linha, const QString &) -> const TAmostraCor * {
        return dados.getValor(linha, dados.IndiceCampo(QStringLiteral("id_Ativo"))).toInt() == 2 ? &FiltroInativo()
                                                                                                 : nullptr;
    });
    auto *botoes = new QHBoxLayout;
    // Each button runs its action inside ExecutarProtegido, with the button text as the caption.
    // The click lambda copies texto and acao because it runs after the constructor has returned.
    auto botao = [&](const QString &texto, void (TFLancamentoCadastroRelatorio::*acao)()) {
        auto *b = new QPushButton(texto, pnlFiltros);
        botoes->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, texto, acao] { ExecutarProtegido(texto, [&] { (this->*acao)(); }); });
    };
    botao(QStringLiteral("Novo Filtro"), &TFLancamentoCadastroRelatorio::NovoFiltro);
    botao(QStringLiteral("Alterar Filtro"), &TFLancamentoCadastroRelatorio::AlterarFiltro);
    botao(QStringLiteral("Excluir Filtro"), &TFLancamentoCadastroRelatorio::ExcluirFiltro);
    botao(QStringLiteral("↑"), &TFLancamentoCadastroRelatorio::SubirFiltro);
    botao(QStringLiteral("↓"), &TFLancamentoCadastroRelatorio::DescerFiltro);
    botao(QStringLiteral("Validar SQL"), &TFLancamentoCadastroRelatorio::ValidarSql);
    botoes->addStretch();
    auto *layFiltros = new QVBoxLayout(pnlFiltros);
    layFiltros->setContentsMargins(0, 0, 0, 0);
    layFiltros->addLayout(botoes);
    layFiltros->addWidget(grdFiltros);
    layFiltros->addWidget(FiltroInativo().CriarLegenda(pnlFiltros), 0, Qt::AlignLeft);

    btnVerFiltros = new QPushButton(QStringLiteral("Ver Filtros"), pnlDados);
    btnVerFiltros->setCheckable(true);
    // The filter panel starts visible, and the button toggles its visibility.
    btnVerFiltros->setChecked(true);
    btnVerInformacoes = new QPushButton(QStringLiteral("Ver Informações"), pnlDados);
    btnVerInformacoes->setCheckable(true);
    auto *ver = new QHBoxLayout;
    ver->addWidget(btnVerFiltros);
    ver->addWidget(btnVerInformacoes);
    ver->addStretch();
    connect(btnVerFiltros, &QPushButton::toggled, pnlFiltros, &QWidget::setVisible);
    connect(btnVerInformacoes, &QPushButton::toggled, this, &TFLancamentoCadastroRelatorio::setVerInformacoes);
    // The notes start collapsed and read-only; CarregarAlterar opens them when a report has notes.
    setVerInformacoes(false);

    Campos->addRow(QStringLiteral("Descrição / Nome do Relatório"), edtDescricao);
    Campos->addRow(ver);
    Campos->addRow(QStringLiteral("Informações adicionais sobre este relatório"), memInformacao);
    Campos->addRow(QStringLiteral("SQL"), memSQL);
    Campos->addRow(pnlFiltros);
    connect(grdFiltros, &QTableView::doubleClicked, this,
            [this] { ExecutarProtegido(QStringLiteral("Alterar Filtro"), [this] { AlterarFiltro(); }); });
    // The text's context menu inserts a filter's tag at the cursor.
    connect(memSQL, &QPlainTextEdit::customContextMenuRequested, this, [this](const QPoint &ponto) {
        QMenu *menu = memSQL->createStandardContextMenu();
        menu->addSeparator();
        for (const auto &def : DefinicoesFiltros()) {
            // Each filter offers its Tag, and also Tag2 when it has no Tabela.Campo. For example,
            // a filter with tags ":INI" and ":FIM" and no field gives two items, while the same
            // filter with a field gives only ":INI". Empty tags are skipped.
            for (const QString &tag : {def.Tag, def.Campo.isEmpty() ? def.Tag2 : QString()})
                if (!tag.isEmpty())
                    connect(menu->addAction(tag), &QAction::triggered, memSQL, [this, tag] { memSQL->insertPlainText(tag); });
        }
        // exec blocks until the menu closes. The menu is deleted afterwards because
        // createStandardContextMenu hands ownership to the caller.
        menu->exec(memSQL->mapToGlobal(ponto));
        delete menu;
    });
}

TFLancamentoCadastroRelatorio::~TFLancamentoCadastroRelatorio() = default;

void TFLancamentoCadastroRelatorio::setVerInformacoes(bool Valor)
{
    // Keeps the button in step when this is called from code. When it is called from the button's
    // own toggled signal, setChecked to the same state emits nothing, so it does not loop.
    btnVerInformacoes->setChecked(Valor);
    memInformacao->setEnabled(Valor);
    memInformacao->setFixedHeight(Valor ? AlturaInformacaoAberta : AlturaInformacaoFechada);
}

void TFLancamentoCadastroRelatorio::CarregarNovo(bool Operacao, bool Campanha, const QString &idCampanha)
{
    // A zero id makes CarregarFiltros close the filter list and makes Gravar treat the report as
    // new.
    Dao->id_Relatorio = 0;
    Preparar(Operacao, Campanha, idCampanha);
}

// The family's caption and the filters of the report in hand (none for a new one).
void TFLancamentoCadastroRelatorio::Preparar(bool Operacao, bool Campanha, const QString &idCampanha)
{
    Dao->rel_Operacao = Operacao;
    Dao->rel_Campanha = Campanha;
    FiltroSql::LerId(idCampanha, idCampanhaVincular);
    setAtivo(TRegAtivo::atAtivo); // a new report starts active
    setWindowTitle((Operacao ? QStringLiteral("Cadastro de Pesquisa - Operacional")
                             : QStringLiteral("Cadastro de Relatórios - Administrativos"))
                   + (Campanha ? QStringLiteral(" - Específico da Campanha") : QStringLiteral(" - Padrão")));
    // A new report has no key yet, so this leaves the grid empty.
    CarregarFiltros();
}

bool TFLancamentoCadastroRelatorio::CarregarAlterar(qint64 idRelatorio)
{
    // No matching record means failure, and the form is left as it is.
    if (Dao->Selecionar(QString::number(idRelatorio)) == 0)
        return false;
    // The report keeps its key: confirming updates it, and its filters are listed.
    Preparar(Dao->rel_Operacao, Dao->rel_Campanha, {});
    edtCodigo->setText(QString::number(Dao->id_Relatorio));
    setAtivo(Dao->id_Ativo);
    edtDescricao->setText(Dao->rel_Desc);
    memInformacao->setPlainText(Dao->rel_Informacao);
    // The notes open only when they contain non-blank text.
    setVerInformacoes(!Dao->rel_Informacao.trimmed().isEmpty());
    memSQL->setPlainText(Dao->getSQL());
    CarregarFiltros();
    return true;
}

int TFLancamentoCadastroRelatorio::AbrirLancamento_Novo(bool Operacao, bool Campanha, const QString &idCampanha)
{
    CarregarNovo(Operacao, Campanha, idCampanha);
    // No loader is given because CarregarNovo has already prepared the form.
    return Abrir(0, {});
}

int TFLancamentoCadastroRelatorio::AbrirLancamento_Alterar(qint64 idRelatorio)
{
    return Abrir(idRelatorio, [this](qint64 id) { return CarregarAlterar(id); });
}

void TFLancamentoCadastroRelatorio::CarregarFiltros()
{
    // Only a saved report has filters to list; otherwise the data set is closed, which empties the
    // grid and makes DefinicoesFiltros return an empty list.
    if (Dao->id_Relatorio > 0)
        DaoFiltros->Selecionar({}, QString::number(Dao->id_Relatorio), TRegAtivo::atNenhum);
    else
        DaoFiltros->Close();
}

QList<TDefinicaoFiltro> TFLancamentoCadastroRelatorio::DefinicoesFiltros()
{
    QList<TDefinicaoFiltro> filtros;
    if (!DaoFiltros->isAberto())
        return filtros;
    // The current row is saved and restored, so walking the rows does not move the grid's
    // selection, which AlterarFiltro and the other filter actions rely on.
    const TBookmark marca = DaoFiltros->getBookmark();
    for (DaoFiltros->First(); !DaoFiltros->isEOF(); DaoFiltros->Next())
        filtros << TDefinicaoFiltro::De(*DaoFiltros);
    DaoFiltros->GotoBookmark(marca);
    return filtros;
}

void TFLancamentoCadastroRelatorio::ValidarSql()
{
    const TRetornoMsg r =
        CadastroRelatorio::VerificarSql(*Dao->getDataModuleConexao(), memSQL->toPlainText(), DefinicoesFiltros());
    objPrompter().Mensagem(CadastroRelatorio::MsgValidarSql(r), QStringLiteral("Validar SQL"),
                           r.Resultado ? TIconeMsg::Informacao : TIconeMsg::Aviso);
}

bool TFLancamentoCadastroRelatorio::ValidarPreenchimentoCampos()
{
    if (!ValidarObrigatorios({{QStringLiteral("Ativo"), cmbAtivo->currentIndex() >= 0, cmbAtivo},
                              {QStringLiteral("Descrição"), !edtDescricao->text().trimmed().isEmpty(), edtDescricao}}))
        return false;
    // A failing SQL does not block the save if the user confirms the question.
    const TRetornoMsg r =
        CadastroRelatorio::VerificarSql(*Dao->getDataModuleConexao(), memSQL->toPlainText(), DefinicoesFiltros());
    return r.Resultado || objPrompter().Pergunta(CadastroRelatorio::PerguntaFalhaSintaxe(r.Mensagem), QStringLiteral("SQL"));
}

void TFLancamentoCadastroRelatorio::Gravar()
{
    Dao->rel_Desc = edtDescricao->text().trimmed();
    Dao->rel_Informacao = memInformacao->toPlainText();
    Dao->setSQL(memSQL->toPlainText());
    Dao->id_Ativo = getAtivo();
    // Captured before Salvar, because from Salvar onward id_Relatorio is used as the report's key.
    const bool novo = Dao->id_Relatorio <= 0;
    // The save and the campaign link run in one transaction. Only a new, campaign-specific report
    // with a positive campaign id gets linked.
    DaoApoio::EmTransacao(Dao->getDataModuleConexao(), QStringLiteral("TFLancamentoCadastroRelatorio.Gravar"), [&] {
        Dao->Salvar();
        if (novo && Dao->rel_Campanha && idCampanhaVincular > 0)
            Dao->setVincularCampanha(Dao->id_Relatorio, idCampanhaVincular);
    });
    // Shows the key to the user; this matters when NovoFiltro saves the report without closing the
    // dialog.
    edtCodigo->setText(QString::number(Dao->id_Relatorio));
}

bool TFLancamentoCadastroRelatorio::doConfirmar()
{
    Gravar();
    accept();
    return true;
}

void TFLancamentoCadastroRelatorio::doCancelar()
{
    // Filter changes are already written and cannot be undone. Answering yes closes the dialog as
    // accepted, answering no keeps it open, and with no filter changes the dialog is rejected.
    if (FiltrosAlterados) {
        if (objPrompter().Pergunta(
                QStringLiteral("As alterações realizadas nos filtros não serão desfeitas. Deseja continuar?"),
                QStringLiteral("Cancelar")))
            accept();
        return;
    }
    reject();
}

void TFLancamentoCadastroRelatorio::NovoFiltro()
{
    // A filter needs the report's key, so a new report is validated and saved first. A failed
    // validation stops here and opens no filter dialog.
    if (Dao->id_Relatorio <= 0) {
        if (!ValidarPreenchimentoCampos())
            return;
        Gravar();
    }
    TFLancamentoCadastroFiltroRelatorio dialogo(this);
    // The grid is reloaded only when the filter dialog was confirmed.
    if (dialogo.AbrirLancamento(Dao->id_Relatorio, 0) == QDialog::Accepted) {
        FiltrosAlterados = true;
        CarregarFiltros();
    }
}

void TFLancamentoCadastroRelatorio::AlterarFiltro()
{
    // Does nothing when there is no current filter row.
    if (!DaoFiltros->isAberto() || DaoFiltros->RecordCount() == 0)
        return;
    TFLancamentoCadastroFiltroRelatorio dialogo(this);
    if (dialogo.AbrirLancamento(Dao->id_Relatorio, DaoFiltros->id_FiltroRelatorio) == QDialog::Accepted) {
        FiltrosAlterados = true;
        CarregarFiltros();
    }
}

void TFLancamentoCadastroRelatorio::ExcluirFiltro()
{
    if (!DaoFiltros->isAberto() || DaoFiltros->RecordCount() == 0)
        return;
    if (!objPrompter().Pergunta(QStringLiteral("Confirma a exclusão do filtro \"%1\"?").arg(DaoFiltros->fil_Desc),
                                QStringLiteral("Excluir Filtro")))
        return;
    // Deletes the filter on the grid's current row.
    DaoFiltros->Excluir();
    FiltrosAlterados = true;
    CarregarFiltros();
}

void TFLancamentoCadastroRelatorio::MoverFiltro(TOrdemAbaixoAcima Ordem)
{
    if (!DaoFiltros->isAberto() || DaoFiltros->RecordCount() == 0)
        return;
    // The id is kept so the same filter stays current after the list reloads in its new order. For
    // example, a filter moved from third to second is found again by Locate.
    const qint64 id = DaoFiltros->id_FiltroRelatorio;
    DaoFiltros->setOrdem(id, Dao->id_Relatorio, Ordem);
    FiltrosAlterados = true;
    CarregarFiltros();
    DaoFiltros->Locate(QStringLiteral("id_FiltroRelatorio"), id);
}

void TFLancamentoCadastroRelatorio::SubirFiltro() { MoverFiltro(ordAcima); }
void TFLancamentoCadastroRelatorio::DescerFiltro() { MoverFiltro(ordAbaixo); }
