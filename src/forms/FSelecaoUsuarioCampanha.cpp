/*
 * Lists the users that can be linked to a campaign, with single selection. The campaign id is kept
 * so the query can be rebuilt whenever the filter box changes.
 */
#include "forms/FSelecaoUsuarioCampanha.h"

#include "data/ConsultasSelecao.h"

#include <QCheckBox>
#include <QLayout>

TFSelecaoUsuarioCampanha::TFSelecaoUsuarioCampanha(qint64 idCampanha, QWidget *owner)
    : TFSelecao(owner), FidCampanha(idCampanha)
{
    setWindowTitle(QStringLiteral("Vincular Usuário na Campanha"));
    setFieldID(QStringLiteral("id_Usuario"));
    setFieldDesc(QStringLiteral("usu_Nome"));
    setTituloColuna(QStringLiteral("id_Usuario"), QStringLiteral("Código"));
    setTituloColuna(QStringLiteral("usu_Nome"), QStringLiteral("Nome"));
    setTituloColuna(QStringLiteral("usu_Login"), QStringLiteral("Login"));
    setTituloColuna(QStringLiteral("QTDE"), QStringLiteral("Qtde Campanhas"));
    QuerySelect = ConsultasSelecao::UsuariosForaDaCampanha(FidCampanha, false);

    // The check box joins the base search row, using the layout that TFSelecao gave pnlFiltros.
    chkSemCampanha = new QCheckBox(QStringLiteral("Exibir usuários sem nenhuma campanha vinculada"), pnlFiltros);
    pnlFiltros->layout()->addWidget(chkSemCampanha);
    connect(chkSemCampanha, &QCheckBox::toggled, this, [this](bool somenteSem) {
        // Rebuilt and rerun at once, because the dialog is already showing and showEvent reads
        // rows only on the first show.
        QuerySelect = ConsultasSelecao::UsuariosForaDaCampanha(FidCampanha, somenteSem);
        ReexecutarQuerySelecao();
    });
}
