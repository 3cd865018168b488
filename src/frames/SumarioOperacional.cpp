/*
 * Builds the operator's summary screen. It creates the last-tabulations view and the
 * individual-callbacks view on the given connection, wraps each in a titled category panel, and
 * stacks the two panels vertically. A single refresh call re-reads both views.
 */
#include "frames/SumarioOperacional.h"

#include "frames/AgendasIndividuais.h"
#include "frames/PainelCategoria.h"
#include "frames/UltimasTabulacoes.h"

#include <QVBoxLayout>

TFSumarioOperacional::TFSumarioOperacional(qint64 idUsuario, qint64 idCampanha, TDataModuleConexao *Conexao,
                                           QWidget *parent)
    : QWidget(parent), FIdUsuario(idUsuario), FIdCampanha(idCampanha)
{
    FUltimasTabulacoes = new TFUltimasTabulacoes(idUsuario, Conexao);
    FAgendasIndividuais = new TFAgendasIndividuais(idUsuario, Conexao);
    pnlUltimasTabulacoes = new TFPainelCategoria(QStringLiteral("Últimas Tabulações"), FUltimasTabulacoes, this);
    pnlUltimasTabulacoes->setObjectName(QStringLiteral("pnlUltimasTabulacoes"));
    pnlUltimasTabulacoes->setSempreAberto(true);
    pnlAgendasIndividuais = new TFPainelCategoria(QStringLiteral("Agendas Individuais"), FAgendasIndividuais, this);
    pnlAgendasIndividuais->setObjectName(QStringLiteral("pnlAgendasIndividuais"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Stretch factors 3 and 2 split any spare height three to two. For example, 500 spare pixels
    // give 300 to the tabulations panel and 200 to the callbacks panel.
    layout->addWidget(pnlUltimasTabulacoes, 3);
    layout->addWidget(pnlAgendasIndividuais, 2);
}

void TFSumarioOperacional::AtualizarUltimasTabulacoes()
{
    // Despite the method's name, both views read their rows again, tabulations first.
    FUltimasTabulacoes->Atualizar();
    FAgendasIndividuais->Atualizar();
}
