/*
 * Shows the operator's individual callbacks in a grid bound to the query object's DAO, and
 * refreshes them when the frame is created and on demand.
 */
#include "frames/AgendasIndividuais.h"

#include "app/AcaoProtegida.h"
#include "forms/GradeFuncoes.h"

#include <QTableView>
#include <QVBoxLayout>

// FConsulta is built from the user id and connection in the initializer list, before the grid
// exists. Its DAO is therefore ready when MontarGradeCadastro binds the five field/title columns,
// sorted by the query's CampoOrdem.
TFAgendasIndividuais::TFAgendasIndividuais(qint64 idUsuario, TDataModuleConexao *Conexao, QWidget *parent)
    : QWidget(parent), FConsulta(idUsuario, Conexao)
{
    grdAgendas = new QTableView(this);
    grdAgendas->setObjectName(QStringLiteral("grdAgendasIndividuais"));
    MontarGradeCadastro(grdAgendas, &FConsulta.getDao(),
                        {{QStringLiteral("his_DataAgendamento"), QStringLiteral("Agendou Para")},
                         {QStringLiteral("id_Planilha"), QStringLiteral("Nr. Lead")},
                         {QStringLiteral("crm_Nome"), QStringLiteral("Nome do Cliente")},
                         {QStringLiteral("TAB_DESC_GERAL"), QStringLiteral("Tabulado Como")},
                         {QStringLiteral("LOTE_DESC_GERAL"), QStringLiteral("Lote")}},
                        {}, TConsultaAgendasIndividuais::CampoOrdem);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grdAgendas);
    // Loads the list right away, so a new frame opens already filled.
    Atualizar();
}

void TFAgendasIndividuais::Atualizar()
{
    ExecutarProtegido(QStringLiteral("Agendas Individuais"), [this] { FConsulta.Atualizar(); });
}
