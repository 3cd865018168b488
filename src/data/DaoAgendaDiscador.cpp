/*
 * Reads and writes a lead's row in the dialer's schedule. Selecionar filters by lead through
 * MontarSelecao. setDataAgendaDiscador turns an empty date into a DELETE on the lead, and any
 * other date into one INSERT ... ON DUPLICATE KEY UPDATE built by DaoApoio, so the row is created
 * or moved in a single statement. CarregarPropriedades copies the current row into the public
 * fields after each cursor move.
 */
#include "data/DaoAgendaDiscador.h"

#include "data/DaoApoio.h"
#include "foundation/Funcoes.h"

TDaoAgendaDiscador::TDaoAgendaDiscador(TDataModuleConexao *conexao) : TDAO(conexao)
{
    QuerySelect = QStringLiteral("Select * From <%CAMP>.AgendaDiscador Where 1 = 1 ");
}

int TDaoAgendaDiscador::Selecionar(qint64 idPlanilha)
{
    return ExecutarQuery(MontarSelecao({QStringLiteral("ID_PLANILHA = ") + QString::number(idPlanilha)}));
}

void TDaoAgendaDiscador::setDataAgendaDiscador(qint64 idPlanilha, const QDateTime &DataHora)
{
    // Status and retry item of 0 go through AddIdOpcional and are stored as NULL.
    setDataAgendaDiscador(idPlanilha, DataHora, 0, 0);
}

void TDaoAgendaDiscador::setDataAgendaDiscador(qint64 idPlanilha, const QDateTime &DataHora, int idStatusLigacao,
                                               int idPerfilRenitenciaItem)
{
    if (TFuncoes::isDataVazia(DataHora)) {
        // The lead is the only column and is flagged as key, so the delete removes only that
        // lead's row.
        TComandoDML exclusao(dmlDelete, QStringLiteral("<%CAMP>.AGENDADISCADOR"));
        exclusao.AddCampo(QStringLiteral("id_Planilha"), idPlanilha, true);
        ExecutarComandoDML(exclusao);
        return;
    }
    // One statement that inserts or moves the row: two writers of the same
    // lead never end in a duplicate key.
    TComandoDML agenda(dmlInsert, QStringLiteral("<%CAMP>.AGENDADISCADOR"));
    agenda.AddCampo(QStringLiteral("id_Planilha"), idPlanilha);
    agenda.AddCampo(QStringLiteral("agd_Data"), DataHora);
    DaoApoio::AddIdOpcional(agenda, QStringLiteral("id_StatusLigacao"), idStatusLigacao);
    DaoApoio::AddIdOpcional(agenda, QStringLiteral("id_PerfilRenitenciaItem"), idPerfilRenitenciaItem);
    // On a duplicate key only these three columns are rewritten, and id_Planilha stays as the key.
    // For example, a lead scheduled again with status 0 has agd_Data moved and id_StatusLigacao
    // set back to NULL.
    ExecutarComandoDML(DaoApoio::InsertOuAtualizar(
        agenda, {QStringLiteral("agd_Data"), QStringLiteral("id_StatusLigacao"), QStringLiteral("id_PerfilRenitenciaItem")}));
}

void TDaoAgendaDiscador::CarregarPropriedades()
{
    id_Planilha = FieldByName(QStringLiteral("id_Planilha")).asInteger();
    agd_Data = FieldByName(QStringLiteral("agd_Data")).asDateTime();
    id_StatusLigacao = int(FieldByName(QStringLiteral("id_StatusLigacao")).asInteger());
    id_PerfilRenitenciaItem = int(FieldByName(QStringLiteral("id_PerfilRenitenciaItem")).asInteger());
}
