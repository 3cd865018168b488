/*
 * Shows the operator's recent tabulations. There is one radio button per option listed by
 * TConsultaUltimasTabulacoes and a grid bound to the query's dao. A refresh passes the checked
 * option's index to the query, and checking another option refreshes at once.
 */
#include "frames/UltimasTabulacoes.h"

#include "app/AcaoProtegida.h"
#include "forms/GradeFuncoes.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

TFUltimasTabulacoes::TFUltimasTabulacoes(qint64 idUsuario, TDataModuleConexao *Conexao, QWidget *parent)
    : QWidget(parent), FConsulta(idUsuario, Conexao)
{
    auto *opcoes = new QHBoxLayout;
    grpOpcoes = new QButtonGroup(this);
    const auto &lista = TConsultaUltimasTabulacoes::getOpcoes();
    for (int i = 0; i < lista.size(); ++i) {
        auto *radio = new QRadioButton(lista[i].Texto, this);
        radio->setObjectName(QStringLiteral("rbOpcao%1").arg(i));
        // The button's id is its index in the option list, which checkedId later hands to the
        // query.
        grpOpcoes->addButton(radio, i);
        opcoes->addWidget(radio);
    }
    opcoes->addStretch(1);
    // The first option is checked before the toggle handler is connected, so this does not trigger
    // a read; the explicit call at the end loads once.
    grpOpcoes->button(0)->setChecked(true);

    grdTabulacoes = new QTableView(this);
    grdTabulacoes->setObjectName(QStringLiteral("grdUltimasTabulacoes"));
    MontarGradeCadastro(grdTabulacoes, &FConsulta.getDao(),
                        {{QStringLiteral("his_DataLancamento"), QStringLiteral("Data/Hora")},
                         {QStringLiteral("id_Planilha"), QStringLiteral("Nr. Lead")},
                         {QStringLiteral("age_Desc"), QStringLiteral("Tipo Agenda")},
                         {QStringLiteral("TAB_DESC_GERAL"), QStringLiteral("Tabulação")},
                         {QStringLiteral("crm_Nome"), QStringLiteral("Nome")}});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(opcoes);
    layout->addWidget(grdTabulacoes, 1);

    connect(grpOpcoes, &QButtonGroup::idToggled, this, [this](int, bool marcado) {
        // idToggled fires for the button turned off as well as the one turned on; only the latter
        // refreshes, so one switch reads once.
        if (marcado)
            Atualizar();
    });
    Atualizar();
}

void TFUltimasTabulacoes::Atualizar()
{
    // The query runs inside ExecutarProtegido, labelled "Últimas Tabulações".
    ExecutarProtegido(QStringLiteral("Últimas Tabulações"), [this] { FConsulta.Atualizar(grpOpcoes->checkedId()); });
}
