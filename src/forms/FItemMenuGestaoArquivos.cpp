/*
 * Lists imported files on the TFItemMenuListaImportacao base, filtered by skill and, optionally,
 * by a day limit. It adds actions on the current file: details, release, and discontinue or delete
 * from a drop-down menu. Each action first reads the current file's id. After an accepted dialog
 * or a completed operation, it reloads the list placed on that file. The filter values are read
 * again from the Filtro widget each time the list loads, through getFiltro.
 */
#include "forms/FItemMenuGestaoArquivos.h"

#include "forms/FDetalheImportacao.h"

#include <QBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

TFItemMenuGestaoArquivos::TFItemMenuGestaoArquivos(QWidget *owner)
    : TFItemMenuListaImportacao(owner, QStringLiteral("Gestão dos Arquivos Importados"),
                                QStringLiteral("Exibir os arquivos importados em até"), TFiltroArquivos::OpcoesDias,
                                TFiltroArquivos::DiasPadrao, false)
{
    TDefinicaoListaCadastro d;
    d.Titulo = QStringLiteral("Arquivos Importados");
    d.Dao = &Arquivos;
    d.Colunas = {{QStringLiteral("id_StatusImportacao"), QStringLiteral(" ")},
                 {QStringLiteral("id_Arquivo"), QStringLiteral("Código")},
                 {QStringLiteral("arq_Nome"), QStringLiteral("Arquivo")},
                 {QStringLiteral("arq_DataImportacao"), QStringLiteral("Data Importação")},
                 {QStringLiteral("arq_DataLiberacao"), QStringLiteral("Data Liberação")},
                 {QStringLiteral("sta_Desc"), QStringLiteral("Status")},
                 {QStringLiteral("lot_Desc"), QStringLiteral("Lote")},
                 {QStringLiteral("skl_Desc"), QStringLiteral("Skill")},
                 {QStringLiteral("lay_Desc"), QStringLiteral("Layout")},
                 {QStringLiteral("tpa_Desc"), QStringLiteral("Tipo Arquivo")},
                 {QStringLiteral("arq_QtdeTotal"), QStringLiteral("Qtde Registros")},
                 {QStringLiteral("arq_QtdeValidos"), QStringLiteral("Qtde Válidos")}};
    d.CampoChave = QStringLiteral("id_Arquivo");
    d.CampoDescricao = QStringLiteral("arq_Nome");
    // Builds a new filter from the widget on every load, so a load always uses the current skill
    // and day settings.
    d.Selecionar = [this] { getFiltro().Selecionar(Arquivos); };
    MontarLista(std::move(d));
    // The grid is read only. Edits happen only through the dialog and the file operations.
    Lista->grdLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MontarColunaStatusImportacao(Lista->grdLista, &Arquivos);

    btnDetalhes = new QPushButton(QStringLiteral("Detalhes da Importação"), pnlCorpo);
    btnLiberar = new QPushButton(OperacoesArquivo::Textos(TOperacaoArquivo::Liberar).Titulo, pnlCorpo);
    btnDescontinuarExcluir = new QPushButton(QStringLiteral("Descontinuar/Excluir Arquivo"), pnlCorpo);
    // The menu's parent is the button, so Qt deletes it with the button. setMenu makes a click on
    // the button open the two choices.
    popDescontinuarExcluir = new QMenu(btnDescontinuarExcluir);
    actDescontinuar = popDescontinuarExcluir->addAction(OperacoesArquivo::Textos(TOperacaoArquivo::Descontinuar).Titulo);
    actExcluir = popDescontinuarExcluir->addAction(OperacoesArquivo::Textos(TOperacaoArquivo::Excluir).Titulo);
    btnDescontinuarExcluir->setMenu(popDescontinuarExcluir);
    auto *acoes = new QHBoxLayout;
    for (QPushButton *b : {btnDetalhes, btnLiberar, btnDescontinuarExcluir})
        acoes->addWidget(b);
    acoes->addStretch();
    acoes->addWidget(LegendaStatusImportacao(pnlCorpo));
    // Adds the action row to pnlCorpo's existing layout, which this line casts to QBoxLayout,
    // below what MontarLista placed there.
    static_cast<QBoxLayout *>(pnlCorpo->layout())->addLayout(acoes);

    connect(btnDetalhes, &QPushButton::clicked, this, &TFItemMenuGestaoArquivos::Detalhes);
    connect(Lista->grdLista, &QTableView::doubleClicked, this, &TFItemMenuGestaoArquivos::Detalhes);
    connect(btnLiberar, &QPushButton::clicked, this, [this] { Executar(TOperacaoArquivo::Liberar); });
    connect(actDescontinuar, &QAction::triggered, this, [this] { Executar(TOperacaoArquivo::Descontinuar); });
    connect(actExcluir, &QAction::triggered, this, [this] { Executar(TOperacaoArquivo::Excluir); });
}

TFiltroArquivos TFItemMenuGestaoArquivos::getFiltro() const
{
    TFiltroArquivos f;
    f.idSkill = Filtro->getIdSkill();
    f.LimitarDias = Filtro->isDiasMarcado();
    f.Dias = Filtro->getDias();
    return f;
}

void TFItemMenuGestaoArquivos::Detalhes()
{
    // Nothing to show when the list is empty.
    if (Lista->isVazia())
        return;
    const qint64 idArquivo = Arquivos.id_Arquivo;
    Proteger([&] {
        TFDetalheImportacao detalhe(this);
        // Reloads only when the dialog is accepted, returning to the same file.
        if (detalhe.AbrirLancamento(idArquivo) == QDialog::Accepted)
            Lista->Carregar(idArquivo);
    });
}

void TFItemMenuGestaoArquivos::Executar(TOperacaoArquivo Operacao)
{
    if (Lista->isVazia())
        return;
    const qint64 idArquivo = Arquivos.id_Arquivo;
    // The list is reloaded only when ExecutarOperacao returns true.
    if (TFDetalheImportacao::ExecutarOperacao(Operacao, Arquivos))
        Proteger([&] { Lista->Carregar(idArquivo); });
}
