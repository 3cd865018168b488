/*
 * Shows the pauses linked to one campaign, chosen from the logged-in user's campaigns, in a grid
 * over Links. The user can link a new pause, unlink the current one, or edit the link's own
 * parameters in a dialog. Changing the combo reloads the grid, and each action ends with a reload
 * placed on the affected row when its id is known. Leaving the item saves the current link id in
 * idLinkAoSair so that a re-entry comes back to the same row. Only the first entry fills the combo
 * and picks the login campaign.
 */
#include "forms/FItemMenuConfigPausaCampanha.h"

#include "app/AcaoProtegida.h"
#include "app/CadastroPausa.h"
#include "app/Login.h"
#include "data/users/DaoRUsuarioCampanha.h"
#include "data/users/DaoUsuario.h"
#include "foundation/Prompter.h"
#include "forms/ComboLookup.h"
#include "forms/FLancamentoPausaCampanha.h"
#include "forms/FSelecaoPausa.h"
#include "forms/GradeFuncoes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

const TAmostraCor &TFItemMenuConfigPausaCampanha::AmostraPausaInativaGeral()
{
    // Built once, on the first call. Because it is a static local, its address stays valid for the
    // whole run, so the grid painter can safely return a pointer to it.
    static const TAmostraCor amostra = AmostraInativo(QStringLiteral("Pausa Inativa (Geral)"));
    return amostra;
}

const TAmostraCor &TFItemMenuConfigPausaCampanha::AmostraConfEspecifica()
{
    // Also a static local, built once with a fixed background and text colour. Its address is
    // handed out by the painter below.
    static const TAmostraCor amostra{QStringLiteral("Conf. Específica"), QColor(0xFF, 0xF5, 0xC0),
                                     QColor(0x00, 0x00, 0x80)};
    return amostra;
}

TFItemMenuConfigPausaCampanha::TFItemMenuConfigPausaCampanha(QWidget *owner)
    : TFItemMenu(owner, QStringLiteral("Pausas da Campanha"))
{
    cmbCampanha = new QComboBox(pnlCorpo);
    // Binds the combo to Campanhas, showing camp_Desc and keyed by id_Campanha. getIdCampanha
    // reads the chosen campaign back through this lookup's key value.
    CampanhaLookup = new TComboLookupDAO(cmbCampanha, &Campanhas, QStringLiteral("camp_Desc"), QStringLiteral("id_Campanha"));
    auto *linhaCampanha = new QHBoxLayout;
    linhaCampanha->addWidget(new QLabel(QStringLiteral("Pausas Vinculadas com a Campanha"), pnlCorpo));
    linhaCampanha->addWidget(cmbCampanha, 1);

    grdPausas = new QTableView(pnlCorpo);
    // The second list takes five of the columns named above and passes them separately to
    // MontarGradeCadastro.
    MontarGradeCadastro(grdPausas, &Links,
                        {{QStringLiteral("psc_Ordem"), QStringLiteral("Ordem")},
                         {QStringLiteral("id_Pausa"), QStringLiteral("Código")},
                         {QStringLiteral("psa_Desc"), QStringLiteral("Pausa")},
                         {QStringLiteral("tpp_Desc"), QStringLiteral("Tipo Pausa")},
                         {QStringLiteral("psc_Visivel"), QStringLiteral("Visível")},
                         {QStringLiteral("psc_UsarConfDefault"), QStringLiteral("Conf. Padrão")},
                         {QStringLiteral("CALC_SEGTEMPO"), QStringLiteral("Tempo Max.")},
                         {QStringLiteral("CALC_MINIMOPAUSADO"), QStringLiteral("Tempo Mínimo")},
                         {QStringLiteral("psc_SomenteSupervisor"), QStringLiteral("Somente Supervisor")},
                         {QStringLiteral("psc_OperDespausa"), QStringLiteral("Operador Despausa")},
                         {QStringLiteral("psc_OperDespausaAtrasado"), QStringLiteral("Despausar Atrasado")}},
                        {QStringLiteral("psc_Visivel"), QStringLiteral("psc_UsarConfDefault"),
                         QStringLiteral("psc_SomenteSupervisor"), QStringLiteral("psc_OperDespausa"),
                         QStringLiteral("psc_OperDespausaAtrasado")});
    // Called for each cell. TelaPausas::CorPausaCampanha decides from the row and column. Inativa
    // and Especifica map to the two static samples, and Nenhuma gives nullptr, which leaves the
    // cell in its usual colours.
    PintarLinhasDBGrid(grdPausas, [](const TDataSet &ds, int linha, const QString &campo) -> const TAmostraCor * {
        switch (TelaPausas::CorPausaCampanha(ds, linha, campo)) {
        case TelaPausas::TCorPausaCampanha::Inativa:
            return &AmostraPausaInativaGeral();
        case TelaPausas::TCorPausaCampanha::Especifica:
            return &AmostraConfEspecifica();
        case TelaPausas::TCorPausaCampanha::Nenhuma:
            break;
        }
        return nullptr;
    });

    btnVincular = new QPushButton(QStringLiteral("Vincular Pausa"), pnlCorpo);
    btnDesvincular = new QPushButton(QStringLiteral("Desvincular Pausa"), pnlCorpo);
    btnAlterar = new QPushButton(QStringLiteral("Alterar Parametros"), pnlCorpo);
    auto *acoes = new QHBoxLayout;
    acoes->addWidget(btnVincular);
    acoes->addWidget(btnDesvincular);
    acoes->addWidget(btnAlterar);
    acoes->addStretch();
    // The legends come from the same sample objects the painter uses, so their colours always
    // match the grid.
    acoes->addWidget(AmostraPausaInativaGeral().CriarLegenda(pnlCorpo));
    acoes->addWidget(AmostraConfEspecifica().CriarLegenda(pnlCorpo));
    auto *layout = new QVBoxLayout(pnlCorpo);
    layout->addLayout(linhaCampanha);
    layout->addWidget(grdPausas, 1);
    layout->addLayout(acoes);

    // Every slot runs inside Proteger except Desvincular, which wraps its own steps in
    // ExecutarProtegido and Proteger.
    connect(cmbCampanha, &QComboBox::currentIndexChanged, this, [this] { Proteger([this] { Carregar(); }); });
    connect(btnVincular, &QPushButton::clicked, this, [this] { Proteger([this] { Vincular(); }); });
    connect(btnDesvincular, &QPushButton::clicked, this, [this] { Desvincular(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { Proteger([this] { Alterar(); }); });
    connect(grdPausas, &QTableView::doubleClicked, this, [this] { Proteger([this] { Alterar(); }); });
}

qint64 TFItemMenuConfigPausaCampanha::getIdCampanha()
{
    // A key that does not convert to a number yields 0. Callers treat any value of 0 or less as
    // "no campaign".
    return CampanhaLookup->getKeyValueDBLookupComboBox().toLongLong();
}

void TFItemMenuConfigPausaCampanha::EntrarItemMenu(bool PrimeiroAcesso)
{
    TFItemMenu::EntrarItemMenu(PrimeiroAcesso);
    Proteger([&] {
        // On a re-entry the combo still holds its campaign. Only the links are read again, placed
        // on the link saved by SaiuItemMenu. A saved 0 skips the locate because Carregar needs a
        // value above 0.
        if (!PrimeiroAcesso) {
            Carregar(QStringLiteral("id_PausaCampanha"), idLinkAoSair);
            return;
        }
        // The user's campaigns, starting at the login campaign.
        const QSignalBlocker bloqueio(cmbCampanha);
        // Without a login or user the combo stays unfilled. Carregar then sees no campaign and
        // closes Links.
        if (objLogin && objLogin->getDaoUsuario()) {
            Campanhas.SelecionarUsuario(objLogin->getDaoUsuario()->id_Usuario);
            // If camp_Desc is not found, the index is negative and qMax falls back to column 0.
            cmbCampanha->setModelColumn(qMax(0, Campanhas.getModel()->getColunaModelo(QStringLiteral("camp_Desc"))));
            CampanhaLookup->setKeyValueDBLookupComboBox(objLogin->getDaoUsuarioCampanha()->id_Campanha);
        }
        Carregar();
    });
}

void TFItemMenuConfigPausaCampanha::SaiuItemMenu()
{
    // Stores 0 when the grid is empty, so the next entry does not try to locate a row.
    idLinkAoSair = Links.RecordCount() > 0 ? Links.id_PausaCampanha : 0;
    TFItemMenu::SaiuItemMenu();
}

void TFItemMenuConfigPausaCampanha::Carregar(const QString &Campo, qint64 Valor)
{
    const qint64 idCampanha = getIdCampanha();
    // With no campaign chosen the dataset is closed, which leaves the grid empty.
    if (idCampanha <= 0) {
        Links.Close();
        return;
    }
    // The row is located only when both a field and a positive value are given. For example,
    // Carregar("id_Pausa", 12) reads the campaign's links and then moves to the row whose id_Pausa
    // is 12.
    Links.Selecionar(idCampanha, 0, boNenhum, boNenhum);
    if (!Campo.isEmpty() && Valor > 0)
        Links.Locate(Campo, Valor);
}

void TFItemMenuConfigPausaCampanha::Vincular()
{
    const qint64 idCampanha = getIdCampanha();
    if (idCampanha <= 0)
        return;
    // Opens the pause selection dialog for this campaign. Cancelling changes nothing.
    const auto selecao = TFSelecaoPausa::Create_PausaCampanha(idCampanha, this);
    if (selecao->exec() != QDialog::Accepted)
        return;
    const qint64 idPausa = selecao->getID().toLongLong();
    Links.VincularPausa(idPausa, idCampanha);
    // The reload is placed by id_Pausa because this method never receives the new link's
    // id_PausaCampanha.
    Carregar(QStringLiteral("id_Pausa"), idPausa);
}

void TFItemMenuConfigPausaCampanha::Desvincular()
{
    // With an empty grid there is no current link to unlink.
    if (Links.RecordCount() == 0)
        return;
    const QString titulo = QStringLiteral("Desvincular Pausa");
    if (!objPrompter().Pergunta(TelaPausas::PerguntaDesvincular(Links.psa_Desc), titulo))
        return;
    // The delete runs under ExecutarProtegido with the dialog's title. The reload then runs in its
    // own Proteger, with no row to return to.
    ExecutarProtegido(titulo, [this] { Links.Excluir(); });
    Proteger([this] { Carregar(); });
}

void TFItemMenuConfigPausaCampanha::Alterar()
{
    if (Links.RecordCount() == 0)
        return;
    // Read before the dialog opens so that the reload can return to the edited link.
    const qint64 idLink = Links.id_PausaCampanha;
    TFLancamentoPausaCampanha dialogo(this);
    if (dialogo.AbrirLancamento(idLink) == QDialog::Accepted)
        Carregar(QStringLiteral("id_PausaCampanha"), idLink);
}
