/*
 * Builds the retry profile screen: an upper list of profiles and a lower list of the items of the
 * profile on which the profiles DAO stands, with the item columns taken from
 * TFRenitencia::ColunasItens. A row change in the profiles DAO, or a change reported by the
 * profile panel, reloads the items and retitles the lower panel with the profile's description.
 * Existing items open the item dialog directly. New items first pass through a call-result
 * selection for the current profile and are created only when both dialogs are accepted.
 */
#include "forms/FItemMenuPerfilRenitencia.h"

#include "forms/FLancamentoPerfilRenitencia.h"
#include "forms/FLancamentoPerfilRenitenciaItem.h"
#include "forms/FSelecaoRetornoLigacao.h"
#include "forms/GradeFuncoes.h"
#include "forms/ListaCadastro.h"
#include "frames/Renitencia.h"

#include <QVBoxLayout>

namespace {
// Shared by the initial panel title and the title rebuilt in CarregarItens, so the two always
// start with the same text.
const QString TituloItens = QStringLiteral("Itens do Perfil de Renitência");
} // namespace

TFItemMenuPerfilRenitencia::TFItemMenuPerfilRenitencia(QWidget *owner)
    : TFItemMenu(owner, QStringLiteral("Lista de Perfis de Renitência do Discador"))
{
    TDefinicaoListaCadastro perfis;
    perfis.Titulo = QStringLiteral("Perfis de Renitência");
    perfis.Dao = &Perfis;
    perfis.Colunas = {{QStringLiteral("id_PerfilRenitencia"), QStringLiteral("Código")},
                      {QStringLiteral("ren_Desc"), QStringLiteral("Descrição")},
                      {QStringLiteral("id_Ativo"), QStringLiteral("Ativo")}};
    perfis.CampoChave = QStringLiteral("id_PerfilRenitencia");
    // No activity filter is passed here, unlike the layout screen.
    perfis.Selecionar = [this] { Perfis.Selecionar(0); };
    perfis.TextoNovo = QStringLiteral("Novo Perfil Ren.");
    perfis.TextoAlterar = QStringLiteral("Alterar Perfil Ren.");
    perfis.TextoExcluir = QStringLiteral("Remover Perfil Ren.");
    perfis.Editar = [this](qint64 idPerfil) {
        TFLancamentoPerfilRenitencia dialogo(this);
        return dialogo.AbrirLancamento(idPerfil) == QDialog::Accepted ? dialogo.getIdPerfilRenitencia() : 0;
    };
    perfis.PerguntaExcluir = QStringLiteral("Confirma a exclusão do perfil de renitência?");
    perfis.TituloExcluir = QStringLiteral("Excluir Perfil");
    perfis.Inativo = {QStringLiteral("Perfil Inativo"), {}, {}};
    pnlPerfil = new TFListaCadastro(std::move(perfis), pnlCorpo);
    pnlPerfil->setObjectName(QStringLiteral("pnlPerfil"));
    MontaCheckBoxDBGrid(pnlPerfil->grdLista, QStringLiteral("id_Ativo"), QStringLiteral("1"), QStringLiteral("2"));

    TDefinicaoListaCadastro itens;
    itens.Titulo = TituloItens;
    itens.Dao = &Itens;
    itens.Colunas = TFRenitencia::ColunasItens();
    itens.CamposCheckBox = {QStringLiteral("ren_CiclaTelefone")};
    itens.CampoChave = QStringLiteral("id_PerfilRenitenciaItem");
    // With no profiles, -1 is passed rather than reading the id from an empty DAO.
    itens.Selecionar = [this] { Itens.Selecionar(Perfis.RecordCount() > 0 ? Perfis.id_PerfilRenitencia : -1); };
    itens.TextoNovo = QStringLiteral("Novo Item");
    itens.TextoAlterar = QStringLiteral("Alterar Item");
    itens.TextoExcluir = QStringLiteral("Remover Item");
    // Editing goes through EditarItem, because a new item needs the call-result selection before
    // its dialog.
    itens.Editar = [this](qint64 idItem) { return EditarItem(idItem); };
    itens.PerguntaExcluir = QStringLiteral("Confirma a exclusão do resultado de ligação do perfil de renitência?");
    itens.TituloExcluir = QStringLiteral("Excluir Item");
    itens.Inativo = {QStringLiteral("Item Inativo"), {}, {}};
    pnlItem = new TFListaCadastro(std::move(itens), pnlCorpo);
    pnlItem->setObjectName(QStringLiteral("pnlItem"));
    MontaCheckBoxDBGrid(pnlItem->grdLista, QStringLiteral("id_Ativo"), QStringLiteral("1"), QStringLiteral("2"));

    Perfis.setOnRegistroSelecionado([this](TDAO *) { CarregarItens(); });
    pnlPerfil->OnAlterado = [this] { CarregarItens(); };

    auto *layout = new QVBoxLayout(pnlCorpo);
    layout->addWidget(pnlPerfil, 1);
    layout->addWidget(pnlItem, 1);
}

qint64 TFItemMenuPerfilRenitencia::EditarItem(qint64 idPerfilRenitenciaItem)
{
    TFLancamentoPerfilRenitenciaItem dialogo(this);
    // A positive id is an existing item: it opens in change mode, with no selection step.
    if (idPerfilRenitenciaItem > 0)
        return dialogo.AbrirLancamento_Alterar(idPerfilRenitenciaItem) == QDialog::Accepted
                   ? dialogo.getIdPerfilRenitenciaItem()
                   : 0;
    // A new item needs an owning profile; with none, 0 is answered and no dialog opens.
    if (Perfis.RecordCount() == 0)
        return 0;
    const qint64 idPerfil = Perfis.id_PerfilRenitencia;
    const auto selecao = TFSelecaoRetornoLigacao::Create_PerfilRenitencia(idPerfil, this);
    // Cancelling the call-result selection ends the addition with 0, so nothing is created.
    if (selecao->exec() != QDialog::Accepted)
        return 0;
    // The current profile's id and the chosen call result's id, converted with toInt, open the
    // item dialog in new-item mode.
    return dialogo.AbrirLancamento_Novo(idPerfil, selecao->getID().toInt()) == QDialog::Accepted
               ? dialogo.getIdPerfilRenitenciaItem()
               : 0;
}

void TFItemMenuPerfilRenitencia::CarregarItens()
{
    // For a profile described as "Padrão" the title reads "Itens do Perfil de Renitência
    // (Padrão)"; with no profiles only the shared title is shown.
    pnlItem->setTitle(Perfis.RecordCount() > 0 ? TituloItens + QStringLiteral(" (") + Perfis.ren_Desc + QLatin1Char(')')
                                               : TituloItens);
    Proteger([this] { pnlItem->Carregar(pnlItem->getChaveAtual()); });
}

void TFItemMenuPerfilRenitencia::EntrarItemMenu(bool PrimeiroAcesso)
{
    // The base class enters first, then both panels; the items load last so they match the profile
    // that is current after the profile panel has entered.
    TFItemMenu::EntrarItemMenu(PrimeiroAcesso);
    pnlPerfil->Entrar(PrimeiroAcesso);
    pnlItem->Entrar(PrimeiroAcesso);
    CarregarItens();
}

void TFItemMenuPerfilRenitencia::SaiuItemMenu()
{
    // The panels are left before the base class leaves, which is the reverse of the order used on
    // entry.
    pnlPerfil->Sair();
    pnlItem->Sair();
    TFItemMenu::SaiuItemMenu();
}
