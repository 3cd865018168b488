/*
 * Lists every pause in a grid over Pausas, paints inactive pauses with a shared colour sample, and
 * lets the user create, edit or delete a pause. Creating and editing both go through Editar: it
 * opens the pause dialog with id 0 for a new pause and, on acceptance, reloads on the id the
 * dialog reports. SaiuItemMenu saves the current pause id so that a re-entry reloads on that row,
 * while the first entry loads with no target row.
 */
#include "forms/FItemMenuConfigPausas.h"

#include "app/AcaoProtegida.h"
#include "app/CadastroPausa.h"
#include "foundation/Prompter.h"
#include "forms/FLancamentoCadastroPausa.h"
#include "forms/GradeFuncoes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

const TAmostraCor &TFItemMenuConfigPausas::AmostraPausaInativa()
{
    // A static local, built once, so the painter can return its address safely.
    static const TAmostraCor amostra = AmostraInativo(QStringLiteral("Pausa Inativa"));
    return amostra;
}

TFItemMenuConfigPausas::TFItemMenuConfigPausas(QWidget *owner) : TFItemMenu(owner, QStringLiteral("Cadastro de Pausas"))
{
    auto *titulo = new QLabel(QStringLiteral("Lista de Pausas Disponíveis (Geral)"), pnlCorpo);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);

    grdPausas = new QTableView(pnlCorpo);
    MontarGradeCadastro(grdPausas, &Pausas,
                        {{QStringLiteral("id_Pausa"), QStringLiteral("Código")},
                         {QStringLiteral("psa_Desc"), QStringLiteral("Descrição")},
                         {QStringLiteral("tpp_Desc"), QStringLiteral("Tipo Pausa")},
                         {QStringLiteral("at_Desc"), QStringLiteral("Situação")},
                         {QStringLiteral("CALC_MINIMOPAUSADO"), QStringLiteral("Tempo Mínimo")},
                         {QStringLiteral("CALC_SEGTEMPO"), QStringLiteral("Tempo Max.")},
                         {QStringLiteral("psa_DecrementarTempo"), QStringLiteral("Decrementar Tempo")},
                         {QStringLiteral("psa_SomenteSupervisor_DEF"), QStringLiteral("Somente Supervisor")},
                         {QStringLiteral("psa_OperDespausa_DEF"), QStringLiteral("Operador Despausa")},
                         {QStringLiteral("psa_OperDespausaAtr_DEF"), QStringLiteral("Despausar Atrasado")}},
                        {QStringLiteral("psa_DecrementarTempo"), QStringLiteral("psa_SomenteSupervisor_DEF"),
                         QStringLiteral("psa_OperDespausa_DEF"), QStringLiteral("psa_OperDespausaAtr_DEF")});
    // The column argument is ignored, so an inactive pause is painted across its whole row.
    PintarLinhasDBGrid(grdPausas, [](const TDataSet &ds, int linha, const QString &) {
        return TelaPausas::isPausaInativa(ds, linha) ? &AmostraPausaInativa() : nullptr;
    });

    btnNova = new QPushButton(QStringLiteral("Nova Pausa"), pnlCorpo);
    btnAlterar = new QPushButton(QStringLiteral("Alterar Pausa"), pnlCorpo);
    btnExcluir = new QPushButton(QStringLiteral("Excluir Pausa"), pnlCorpo);
    auto *acoes = new QHBoxLayout;
    acoes->addWidget(btnNova);
    acoes->addWidget(btnAlterar);
    acoes->addWidget(btnExcluir);
    acoes->addStretch();
    acoes->addWidget(AmostraPausaInativa().CriarLegenda(pnlCorpo));
    auto *layout = new QVBoxLayout(pnlCorpo);
    layout->addWidget(titulo);
    layout->addWidget(grdPausas, 1);
    layout->addLayout(acoes);

    // Id 0 opens the dialog for a new pause.
    connect(btnNova, &QPushButton::clicked, this, [this] { Proteger([this] { Editar(0); }); });
    // Shared by the button and by a double click. The record-count check makes both do nothing on
    // an empty grid.
    auto alterar = [this] {
        Proteger([this] {
            if (Pausas.RecordCount() > 0)
                Editar(Pausas.id_Pausa);
        });
    };
    connect(btnAlterar, &QPushButton::clicked, this, alterar);
    connect(grdPausas, &QTableView::doubleClicked, this, alterar);
    connect(btnExcluir, &QPushButton::clicked, this, [this] { Excluir(); });
}

void TFItemMenuConfigPausas::EntrarItemMenu(bool PrimeiroAcesso)
{
    TFItemMenu::EntrarItemMenu(PrimeiroAcesso);
    // The first entry passes 0, which skips the locate. A re-entry returns to the pause saved on
    // leaving.
    Proteger([&] { Carregar(PrimeiroAcesso ? 0 : idPausaAoSair); });
}

void TFItemMenuConfigPausas::SaiuItemMenu()
{
    // Saves 0 when the grid is empty, so the next entry does not locate a row.
    idPausaAoSair = Pausas.RecordCount() > 0 ? Pausas.id_Pausa : 0;
    TFItemMenu::SaiuItemMenu();
}

void TFItemMenuConfigPausas::Carregar(qint64 idPausa)
{
    // Reads every pause, then moves to the given one only when its id is positive.
    Pausas.Selecionar();
    if (idPausa > 0)
        Pausas.Locate(QStringLiteral("id_Pausa"), idPausa);
}

void TFItemMenuConfigPausas::Editar(qint64 idPausa)
{
    TFLancamentoCadastroPausa dialogo(this);
    // getIdPausa reports the saved pause, so a new pause's id is located after the reload.
    if (dialogo.AbrirLancamento(idPausa) == QDialog::Accepted)
        Carregar(dialogo.getIdPausa());
}

void TFItemMenuConfigPausas::Excluir()
{
    if (Pausas.RecordCount() == 0)
        return;
    const QString titulo = QStringLiteral("Excluir Pausa");
    if (!objPrompter().Pergunta(TelaPausas::PerguntaExcluir(Pausas.psa_Desc), titulo))
        return;
    // Copied before the delete so that the reload targets the pause that was current when the user
    // confirmed. The row is only reached if that pause is still there.
    const qint64 id = Pausas.id_Pausa;
    ExecutarProtegido(titulo, [this] { Pausas.Excluir(); });
    Proteger([&] { Carregar(id); });
}
