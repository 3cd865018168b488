/*
 * Loads the operator's individual callbacks into the lead DAO, sorted by CampoOrdem, and re-reads
 * them on later refreshes.
 */
#include "app/ConsultaAgendasIndividuais.h"

const QString TConsultaAgendasIndividuais::CampoOrdem = QStringLiteral("his_DataAgendamento");

TConsultaAgendasIndividuais::TConsultaAgendasIndividuais(qint64 idUsuario, TDataModuleConexao *Conexao)
    : FIdUsuario(idUsuario), FDao(Conexao)
{
    FDao.setDBGrid(CampoOrdem, false, true);
}

void TConsultaAgendasIndividuais::Atualizar()
{
    // An open query is only re-read; the first call selects the individual schedules by the
    // operator's id.
    if (FDao.isAberto()) {
        FDao.Refresh();
        return;
    }
    FDao.Selecionar(TRegTipoAgenda::taAgendaIndividual, true, QString::number(FIdUsuario));
}
