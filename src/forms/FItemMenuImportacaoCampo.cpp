/*
 * Lists the active import fields in a TFListaCadastro backed by TDaoImportacaoCampo. The list's
 * title carries the logged-in campaign's description, read again on each entry. Two buttons, or a
 * double click on the matching column, ask through objPrompter for a new display name or API name
 * for the current row. The answer is checked by TNomeCampoImportacao, saved through the DAO under
 * that row's key, and the list is reloaded with that same key as its current row.
 */
#include "forms/FItemMenuImportacaoCampo.h"

#include "app/CadastroImportacao.h"
#include "app/Login.h"
#include "data/users/DaoCampanha.h"
#include "data/users/DaoRUsuarioCampanha.h"
#include "forms/ListaCadastro.h"
#include "foundation/Prompter.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// %1 takes the campaign description. It stays empty until AtualizarTitulo runs on entry.
const QString TituloCampos = QStringLiteral("Campos Disponíveis para Importação (%1)");
}

TFItemMenuImportacaoCampo::TFItemMenuImportacaoCampo(QWidget *owner)
    : TFItemMenu(owner, QStringLiteral("Nomear Campos da Importação"))
{
    TDefinicaoListaCadastro campos;
    campos.Titulo = TituloCampos.arg(QString());
    campos.Dao = &Campos;
    campos.Colunas = {{QStringLiteral("id_ImportacaoCampo"), QStringLiteral("Código")},
                      {QStringLiteral("imp_Desc"), QStringLiteral("Campo")},
                      {QStringLiteral("nm_DescCampo"), QStringLiteral("Descrição")},
                      {QStringLiteral("nm_CampoAPI"), QStringLiteral("Campo API")},
                      {QStringLiteral("tpc_Desc"), QStringLiteral("Tipo Campo")},
                      {QStringLiteral("imp_TamanhoMax"), QStringLiteral("Tamanho Máximo")}};
    campos.CampoChave = QStringLiteral("id_ImportacaoCampo");
    // The list reloads through this callback, which asks the DAO for active records only.
    campos.Selecionar = [this] { Campos.Selecionar(0, TRegAtivo::atAtivo); };
    pnlCampos = new TFListaCadastro(std::move(campos), pnlCorpo);
    pnlCampos->setObjectName(QStringLiteral("pnlCampos"));

    btnDescricao = new QPushButton(QStringLiteral("Descrição"), pnlCorpo);
    btnCampoAPI = new QPushButton(QStringLiteral("Campo API"), pnlCorpo);
    auto *acoes = new QHBoxLayout;
    acoes->addWidget(btnDescricao);
    acoes->addWidget(btnCampoAPI);
    acoes->addStretch();
    auto *layout = new QVBoxLayout(pnlCorpo);
    layout->addWidget(pnlCampos, 1);
    layout->addLayout(acoes);

    connect(btnDescricao, &QPushButton::clicked, this, [this] { NomearDescricao(); });
    connect(btnCampoAPI, &QPushButton::clicked, this, [this] { NomearCampoAPI(); });
    // Only the two name columns react to a double click. Their positions are looked up by field
    // name in the model, so column order does not matter; other cells do nothing.
    connect(pnlCampos->grdLista, &QTableView::doubleClicked, this, [this](const QModelIndex &celula) {
        const TDataSetModel *modelo = Campos.getModel();
        if (celula.column() == modelo->getColunaModelo(QStringLiteral("nm_DescCampo")))
            NomearDescricao();
        else if (celula.column() == modelo->getColunaModelo(QStringLiteral("nm_CampoAPI")))
            NomearCampoAPI();
    });
}

void TFItemMenuImportacaoCampo::AtualizarTitulo()
{
    const qint64 idCampanha = objLogin ? objLogin->getDaoUsuarioCampanha()->id_Campanha : 0;
    // A separate DAO on the fields' connection reads the campaign, leaving the Campos dataset
    // itself untouched.
    TDaoCampanha campanha(Campos.getDataModuleConexao());
    campanha.Selecionar(idCampanha);
    // If the campaign is not found, the title has an empty description.
    pnlCampos->setTitle(TituloCampos.arg(campanha.RecordCount() > 0 ? campanha.camp_Desc : QString()));
}

void TFItemMenuImportacaoCampo::EntrarItemMenu(bool PrimeiroAcesso)
{
    TFItemMenu::EntrarItemMenu(PrimeiroAcesso);
    Proteger([this] { AtualizarTitulo(); });
    // The title is refreshed before the list enters.
    pnlCampos->Entrar(PrimeiroAcesso);
}

void TFItemMenuImportacaoCampo::SaiuItemMenu()
{
    pnlCampos->Sair();
    TFItemMenu::SaiuItemMenu();
}

void TFItemMenuImportacaoCampo::NomearDescricao()
{
    if (pnlCampos->isVazia())
        return;
    // The key is read before the dialog; the save and the reload's positioning both use it.
    const qint64 id = pnlCampos->getChaveAtual();
    // The box opens with the value of the DAO's current record.
    QString resposta = Campos.nm_DescCampo;
    QString descricao;
    // Cancelling, or an answer LerDescricao refuses, ends without saving. The value saved is the
    // one LerDescricao puts in descricao, not the raw answer.
    if (!objPrompter().Entrada(QStringLiteral("Descrição do Campo"), QStringLiteral("Descrição"), resposta)
        || !TNomeCampoImportacao::LerDescricao(resposta, descricao))
        return;
    Proteger([&] {
        Campos.setDescCampo(id, descricao);
        pnlCampos->Carregar(id);
    });
}

void TFItemMenuImportacaoCampo::NomearCampoAPI()
{
    if (pnlCampos->isVazia())
        return;
    const qint64 id = pnlCampos->getChaveAtual();
    QString resposta = Campos.nm_CampoAPI;
    if (!objPrompter().Entrada(QStringLiteral("Campo API"), QStringLiteral("Campo"), resposta))
        return;
    // An empty result means the name is accepted; any other text is the reason, shown as a
    // warning. An accepted answer is saved as typed.
    const QString recusa = TNomeCampoImportacao::ValidarCampoAPI(resposta);
    if (!recusa.isEmpty()) {
        objPrompter().Aviso(recusa, QStringLiteral("Campo API"));
        return;
    }
    Proteger([&] {
        Campos.setCampoAPI(id, resposta);
        pnlCampos->Carregar(id);
    });
}
