/*
 * Shows the performance of each operator of the logged-in campaign over a date-time period. The
 * period defaults to today, 00:00:00 to 23:59:59. Buscar passes it with the campaign id to
 * DesempenhoOperadores::Buscar, which fills the generic DAO behind the grid, then sizes the
 * columns to their content. The first grid column shows an icon worked out from usc_Principal.
 * Export hands the grid to the shared export options.
 */
#include "forms/FItemMenuDesempenhoOperadores.h"

#include "app/CadastroUsuario.h"
#include "app/DesempenhoOperadores.h"
#include "app/Login.h"
#include "data/DAO.h"
#include "forms/ExportarDados.h"
#include "forms/FLancamentoUsuarioCampanha.h"
#include "forms/GradeFuncoes.h"

#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFItemMenuDesempenhoOperadores::TFItemMenuDesempenhoOperadores(QWidget *owner)
    : TFItemMenu(owner, QStringLiteral("Desempenho dos Operadores")), Dao(std::make_unique<TDaoGenerico>())
{
    using RegrasVinculoCampanha::TIcone;
    auto *periodo = new QGroupBox(QStringLiteral("Período"), pnlCorpo);
    const QDate hoje = QDate::currentDate();
    dtpInicio = new QDateTimeEdit(QDateTime(hoje, QTime(0, 0, 0)), periodo);
    dtpFim = new QDateTimeEdit(QDateTime(hoje, QTime(23, 59, 59)), periodo);
    for (QDateTimeEdit *d : {dtpInicio, dtpFim}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    auto *layoutPeriodo = new QHBoxLayout(periodo);
    layoutPeriodo->addWidget(dtpInicio);
    layoutPeriodo->addWidget(new QLabel(QStringLiteral("a"), periodo));
    layoutPeriodo->addWidget(dtpFim);
    auto *btnBuscar = new QPushButton(QStringLiteral("Buscar"), pnlCorpo);
    auto *btnExportar = new QPushButton(QStringLiteral("Exportar Dados"), pnlCorpo);
    auto *topo = new QHBoxLayout;
    topo->addWidget(periodo);
    topo->addWidget(btnBuscar);
    topo->addWidget(btnExportar);
    topo->addStretch();
    topo->addWidget(LegendaVinculo(TIcone::Operador, QStringLiteral("Operador"), pnlCorpo));
    topo->addWidget(LegendaVinculo(TIcone::RequerLiberacao, QStringLiteral("Oper. Requer Liberação"), pnlCorpo));

    grdOperadores = new QTableView(pnlCorpo);
    // Apart from the first three, the field names are the same as their captions.
    MontarGradeCadastro(grdOperadores, Dao.get(),
                        {{QStringLiteral("usc_Principal"), QString()},
                         {QStringLiteral("id_Usuario"), QStringLiteral("Cód. Usuário")},
                         {QStringLiteral("usu_Nome"), QStringLiteral("Operador")},
                         {QStringLiteral("Leads Trab."), QStringLiteral("Leads Trab.")},
                         {QStringLiteral("Leads Contat."), QStringLiteral("Leads Contat.")},
                         {QStringLiteral("Leads Finaliz."), QStringLiteral("Leads Finaliz.")},
                         {QStringLiteral("Leads Sucesso"), QStringLiteral("Leads Sucesso")},
                         {QStringLiteral("TMV"), QStringLiteral("TMV")},
                         {QStringLiteral("% Revert."), QStringLiteral("% Revert.")},
                         {QStringLiteral("Lig. Avulsa"), QStringLiteral("Lig. Avulsa")},
                         {QStringLiteral("1º Login"), QStringLiteral("1º Login")},
                         {QStringLiteral("Logout"), QStringLiteral("Logout")}});
    // Any usc_Principal value other than exactly "N", including an empty one, passes true as the
    // third argument of RegrasVinculoCampanha::Icone.
    MontarColunaIcone(grdOperadores, Dao.get(), QStringLiteral("usc_Principal"), [](const TDataSet &dados, int linha) {
        const int coluna = dados.IndiceCampo(QStringLiteral("usc_Principal"));
        return IconeVinculo(RegrasVinculoCampanha::Icone(true, false, dados.getValor(linha, coluna).toString() != QLatin1String("N")));
    });

    auto *layout = new QVBoxLayout(pnlCorpo);
    layout->addLayout(topo);
    layout->addWidget(grdOperadores, 1);
    connect(btnBuscar, &QPushButton::clicked, this, [this] { Proteger([this] { Buscar(); }); });
    connect(btnExportar, &QPushButton::clicked, this, [this] { objExportarDados().ExibirOpcoes(grdOperadores); });
}

// Defined here, where TDaoGenerico is a complete type, so that the unique_ptr can delete it. The
// header has only a forward declaration.
TFItemMenuDesempenhoOperadores::~TFItemMenuDesempenhoOperadores() = default;

void TFItemMenuDesempenhoOperadores::Buscar()
{
    // Reads both editors at the moment of the search and uses the campaign currently logged in.
    DesempenhoOperadores::Buscar(*Dao, dtpInicio->dateTime(), dtpFim->dateTime(), getIdCampanhaLogada());
    // Resized after every search so the columns fit the new rows.
    grdOperadores->resizeColumnsToContents();
}
