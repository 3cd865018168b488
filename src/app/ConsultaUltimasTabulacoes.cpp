/*
 * Holds the three fixed last-tabulation choices and loads one of them into the history DAO for
 * this operator, tracking which choice is loaded.
 */
#include "app/ConsultaUltimasTabulacoes.h"

TConsultaUltimasTabulacoes::TConsultaUltimasTabulacoes(qint64 idUsuario, TDataModuleConexao *Conexao)
    : FIdUsuario(idUsuario), FDao(Conexao)
{
}

const QList<TOpcaoUltimasTabulacoes> &TConsultaUltimasTabulacoes::getOpcoes()
{
    // Each choice gives the minutes to look back and whether only successes are kept; the third
    // looks back 720 minutes, that is 12 hours.
    static const QList<TOpcaoUltimasTabulacoes> opcoes{
        {QStringLiteral("Exibir as tabulações dos últimos 30 min."), 30, false},
        {QStringLiteral("Exibir as tabulações das últimas 3 horas"), 180, false},
        {QStringLiteral("Exibir tabulações de sucesso - hoje"), 720, true},
    };
    return opcoes;
}

void TConsultaUltimasTabulacoes::Atualizar(int indiceOpcao)
{
    // An index outside the three choices does nothing and keeps what is loaded.
    if (indiceOpcao < 0 || indiceOpcao >= getOpcoes().size())
        return;
    // The same choice over an open query is only refreshed, not selected again.
    if (indiceOpcao == idxLastAtualizacao && FDao.isAberto()) {
        FDao.Refresh();
        return;
    }
    const TOpcaoUltimasTabulacoes &opcao = getOpcoes().at(indiceOpcao);
    // A failed query leaves no choice loaded: the next refresh runs it anew.
    idxLastAtualizacao = -1;
    FDao.Selecionar(QString::number(FIdUsuario), opcao.UltimosMinutos, opcao.SomenteSucesso);
    idxLastAtualizacao = indiceOpcao;
}
