/*
 * Lists the users linked to the logged-in campaign in a grid bound to oDaoRUsuarioCampanha. The
 * list is split by the operator flag and narrowed by a name fragment through a filter on the data
 * set. EntrarItemMenu loads the campaign's rows and, on a later entry, moves back to the user that
 * was current when SaiuItemMenu closed the set. Vincular and AlterarPerfil open
 * TFLancamentoUsuarioCampanha and reload when it is accepted; Desvincular deletes the current row
 * and reloads. Filtrar runs after each load and on each filter change, and also shows or hides the
 * period columns.
 */
#include "forms/FItemMenuUsuariosCampanha.h"

#include "app/AcaoProtegida.h"
#include "app/Login.h"
#include "data/DataSet.h"
#include "data/users/DaoUsuario.h"
#include "forms/CampoTela.h"
#include "forms/FLancamentoUsuarioCampanha.h"
#include "forms/FSelecaoUsuarioCampanha.h"
#include "forms/GradeFuncoes.h"
#include "foundation/Prompter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The grid column for this field gets a blank caption, and the callback given to MontarColunaIcone
// draws its cells as an icon.
const QString CampoIcone = QStringLiteral("usc_Principal");
// Filtrar hides these three columns while the administrative users are listed, and shows them for
// operators.
const QStringList CamposPeriodo{QStringLiteral("hr_Desc_SegSex"), QStringLiteral("hr_Desc_Sabado"),
                                QStringLiteral("hr_Desc_Domingo")};
} // namespace

TFItemMenuUsuariosCampanha::TFItemMenuUsuariosCampanha(QWidget *owner)
    : TFItemMenu(owner, QStringLiteral("Lista de Usuários Habilitados da Campanha"))
{
    rdbListarOperadores = new QRadioButton(QStringLiteral("Operadores"), pnlCorpo);
    // Operators is the starting list, so the first Filtrar asks for per_Operador equal to "S".
    rdbListarOperadores->setChecked(true);
    rdbListarAdministrativos = new QRadioButton(QStringLiteral("Usuários Administrativos"), pnlCorpo);
    edtUsuario = new QLineEdit(pnlCorpo);
    TCampoTela::setMaiusculas(edtUsuario);
    auto *filtros = new QHBoxLayout;
    filtros->addWidget(rdbListarOperadores);
    filtros->addWidget(rdbListarAdministrativos);
    filtros->addSpacing(20);
    filtros->addWidget(new QLabel(QStringLiteral("Usuário: "), pnlCorpo));
    filtros->addWidget(edtUsuario, 1);

    grdListaUsuarios = new QTableView(pnlCorpo);
    grdListaUsuarios->setObjectName(QStringLiteral("grdListaUsuarios"));
    // Each pair is a field of the set and its column caption; Filtrar later finds the period
    // columns again by field name through getColunaGrid.
    MontarGradeCadastro(grdListaUsuarios, &oDaoRUsuarioCampanha,
                        {{CampoIcone, QStringLiteral(" ")},
                         {QStringLiteral("usu_Nome"), QStringLiteral("Nome do Usuário")},
                         {QStringLiteral("per_Desc"), QStringLiteral("Perfil")},
                         {QStringLiteral("grp_Desc"), QStringLiteral("Grupo Vinculado")},
                         {QStringLiteral("hr_Desc_SegSex"), QStringLiteral("Período Seg. a Sex.")},
                         {QStringLiteral("hr_Desc_Sabado"), QStringLiteral("Período Sábado")},
                         {QStringLiteral("hr_Desc_Domingo"), QStringLiteral("Período Domingo")}});
    // The grid itself is read-only; every change goes through the dialogs opened by the buttons or
    // by a double click.
    grdListaUsuarios->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The mark of each row's link.
    MontarColunaIcone(grdListaUsuarios, &oDaoRUsuarioCampanha, CampoIcone, [](const TDataSet &ds, int linha) {
        // Reads a field of the row as an S/N flag: only the exact text "S" counts as true, so an
        // empty or null value counts as false.
        const auto sn = [&](const char *campo) {
            return ds.getValor(linha, ds.IndiceCampo(QLatin1String(campo))).toString() == QLatin1String("S");
        };
        // The same TIcone values that this picks from the three flags are shown as the legend
        // beside the buttons.
        return IconeVinculo(RegrasVinculoCampanha::Icone(sn("per_Operador"), sn("usu_Virtual"), sn("usc_Principal")));
    });

    btnVincular = new QPushButton(QStringLiteral("Vincular Usuário"), pnlCorpo);
    btnVincular->setToolTip(QStringLiteral("Adiciona um novo usuário para esta campanha."));
    btnAlterarPerfil = new QPushButton(QStringLiteral("Alterar Perfil"), pnlCorpo);
    btnAlterarPerfil->setToolTip(QStringLiteral("Altera o perfil do usuário para esta campanha"));
    btnDesvincular = new QPushButton(QStringLiteral("Desvincular Usuário"), pnlCorpo);
    btnDesvincular->setToolTip(QStringLiteral("Remove o usuário apenas desta campanha."));
    auto *acoes = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{btnVincular, btnAlterarPerfil, btnDesvincular})
        acoes->addWidget(w);
    acoes->addStretch();
    using RegrasVinculoCampanha::TIcone;
    acoes->addWidget(LegendaVinculo(TIcone::Operador, QStringLiteral("Operador"), pnlCorpo));
    acoes->addWidget(LegendaVinculo(TIcone::OperadorVirtual, QStringLiteral("Operador Virtual"), pnlCorpo));
    acoes->addWidget(LegendaVinculo(TIcone::RequerLiberacao, QStringLiteral("Oper. Requer Liberação"), pnlCorpo));

    auto *layout = new QVBoxLayout(pnlCorpo);
    layout->addLayout(filtros);
    layout->addWidget(grdListaUsuarios, 1);
    layout->addLayout(acoes);

    // Both radio buttons and each edit of the name re-run Filtrar inside Proteger, as the other
    // actions do.
    for (QRadioButton *r : {rdbListarOperadores, rdbListarAdministrativos})
        connect(r, &QRadioButton::clicked, this, [this] { Proteger([this] { Filtrar(); }); });
    connect(edtUsuario, &QLineEdit::textChanged, this, [this] { Proteger([this] { Filtrar(); }); });
    connect(btnVincular, &QPushButton::clicked, this, [this] { Proteger([this] { Vincular(); }); });
    connect(btnAlterarPerfil, &QPushButton::clicked, this, [this] { Proteger([this] { AlterarPerfil(); }); });
    connect(grdListaUsuarios, &QTableView::doubleClicked, this, [this] { Proteger([this] { AlterarPerfil(); }); });
    // Desvincular is connected without Proteger because it wraps its own deletion and reload.
    connect(btnDesvincular, &QPushButton::clicked, this, [this] { Desvincular(); });
}

// Builds the filter as a list of conditions. For example, MontarFiltro(false, "ANA") gives
// per_Operador different from "S" plus usu_Nome containing "ANA". An empty name adds no name
// condition.
TFiltroDataSet TFItemMenuUsuariosCampanha::MontarFiltro(bool Operadores, const QString &Nome)
{
    TFiltroDataSet filtro;
    filtro.Condicoes << TCondicaoFiltro{QStringLiteral("per_Operador"),
                                        Operadores ? TOperadorFiltro::Igual : TOperadorFiltro::Diferente,
                                        QStringLiteral("S")};
    if (!Nome.isEmpty())
        filtro.Condicoes << TCondicaoFiltro{QStringLiteral("usu_Nome"), TOperadorFiltro::Contem, Nome};
    return filtro;
}

qint64 TFItemMenuUsuariosCampanha::getIdCampanha() const
{
    return getIdCampanhaLogada();
}

void TFItemMenuUsuariosCampanha::EntrarItemMenu(bool PrimeiroAcesso)
{
    TFItemMenu::EntrarItemMenu(PrimeiroAcesso);
    // On the first entry no user is located (0); on later entries the user remembered by
    // SaiuItemMenu is located after the reload.
    Proteger([&] { Carregar(PrimeiroAcesso ? 0 : idUsuarioAoSair); });
}

void TFItemMenuUsuariosCampanha::SaiuItemMenu()
{
    // A user is remembered only when the set has rows; otherwise 0 is kept, so Carregar skips the
    // Locate. Closing the set makes the next entry read it again.
    idUsuarioAoSair = oDaoRUsuarioCampanha.RecordCount() > 0 ? oDaoRUsuarioCampanha.id_Usuario : 0;
    oDaoRUsuarioCampanha.Close();
    TFItemMenu::SaiuItemMenu();
}

void TFItemMenuUsuariosCampanha::Carregar(qint64 idUsuario)
{
    const qint64 idCampanha = getIdCampanha();
    // With no campaign (an id of 0 or less), the set is closed, and nothing is filtered or
    // located.
    if (idCampanha <= 0) {
        oDaoRUsuarioCampanha.Close();
        return;
    }
    // After the campaign's rows are read, the kind and the name are applied by Filtrar on the data
    // set, not by this query.
    oDaoRUsuarioCampanha.Selecionar(0, idCampanha);
    Filtrar();
    // Positions on the given user only when one is asked for; with 0 the set keeps its own
    // position after reading.
    if (idUsuario > 0)
        oDaoRUsuarioCampanha.Locate(QStringLiteral("id_Usuario"), idUsuario);
}

void TFItemMenuUsuariosCampanha::Filtrar()
{
    const bool operadores = rdbListarOperadores->isChecked();
    for (const QString &campo : CamposPeriodo) {
        // getColunaGrid gives a negative column when the field is not in the grid, and that field
        // is skipped.
        const int coluna = getColunaGrid(grdListaUsuarios, campo);
        if (coluna >= 0)
            grdListaUsuarios->setColumnHidden(coluna, !operadores);
    }
    // When the set is closed, only the columns change. The name is trimmed, so spaces around it do
    // not narrow the list.
    if (oDaoRUsuarioCampanha.isAberto())
        oDaoRUsuarioCampanha.getDataSet()->setFiltro(MontarFiltro(operadores, edtUsuario->text().trimmed()));
}

void TFItemMenuUsuariosCampanha::Vincular()
{
    const qint64 idCampanha = getIdCampanha();
    if (idCampanha <= 0)
        return;
    TFSelecaoUsuarioCampanha selecao(idCampanha, this);
    // Cancelling the selection leaves the list untouched.
    if (selecao.exec() != QDialog::Accepted)
        return;
    const qint64 idUsuario = selecao.getID().toLongLong();
    // Virtual and test users receive operator profiles only.
    TDaoUsuario escolhido(oDaoRUsuarioCampanha.getDataModuleConexao());
    // When the chosen user cannot be read (Selecionar returns 0), somenteOperador stays false.
    const bool somenteOperador =
        escolhido.Selecionar(idUsuario) > 0 && (escolhido.usu_Virtual || escolhido.usu_Teste);
    TFLancamentoUsuarioCampanha dialogo(this);
    // The campaign description comes from the login's campaign, because the new link has no row in
    // this set yet.
    const QString campDesc = objLogin->getDaoUsuarioCampanha()->Camp_Desc;
    if (dialogo.AbrirLancamento(idUsuario, selecao.getDesc(), idCampanha, campDesc, somenteOperador)
        != QDialog::Accepted)
        return;
    (dialogo.isPerfilOperador() ? rdbListarOperadores : rdbListarAdministrativos)->setChecked(true);
    Carregar(idUsuario);
}

void TFItemMenuUsuariosCampanha::AlterarPerfil()
{
    // There is nothing to change on an empty list.
    if (oDaoRUsuarioCampanha.RecordCount() == 0)
        return;
    const qint64 idUsuario = oDaoRUsuarioCampanha.id_Usuario;
    TFLancamentoUsuarioCampanha dialogo(this);
    // Uses the current row's campaign and flags; as in Vincular, virtual or test users are limited
    // to operator profiles.
    if (dialogo.AbrirLancamento(idUsuario, oDaoRUsuarioCampanha.usu_Nome, oDaoRUsuarioCampanha.id_Campanha,
                                oDaoRUsuarioCampanha.Camp_Desc,
                                oDaoRUsuarioCampanha.usu_Virtual || oDaoRUsuarioCampanha.usu_Teste)
        == QDialog::Accepted)
        Carregar(idUsuario);
}

void TFItemMenuUsuariosCampanha::Desvincular()
{
    if (oDaoRUsuarioCampanha.RecordCount() == 0)
        return;
    const QString titulo = QStringLiteral("Desvincular Usuário");
    // A negative answer leaves the row in place.
    if (!objPrompter().Pergunta(QStringLiteral("Deseja desvincular o usuário desta campanha?"), titulo))
        return;
    ExecutarProtegido(titulo, [this] { oDaoRUsuarioCampanha.Excluir(); });
    // Reloads with no user to locate, since the removed user is no longer in the set.
    Proteger([this] { Carregar(); });
}
