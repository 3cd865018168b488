/*
 * Reads and writes a group's schedule-kind shares in <%DOM>.FiltroTipoAgenda. Selecionar filters
 * by group and kind, and setFiltro upserts one row through DaoApoio. CarregarPropriedades maps the
 * current row to the fields, and setTempPercentual can overwrite the share of that row.
 */
#include "data/dialer/DaoFiltroTipoAgenda.h"

#include "data/DaoApoio.h"

TDaoFiltroTipoAgenda::TDaoFiltroTipoAgenda(TDataModuleConexao *conexao) : TDAO(conexao)
{
    QuerySelect = QStringLiteral("Select F.* From <%DOM>.FiltroTipoAgenda F Where 1 = 1");
}

int TDaoFiltroTipoAgenda::Selecionar(qint64 idGrupoUsuario, const TSetRegTipoAgendas &TipoAgendas)
{
    QString sql = QuerySelect;
    if (idGrupoUsuario > 0)
        sql += QStringLiteral(" AND F.ID_GRUPOUSUARIO = ") + QString::number(idGrupoUsuario);
    const bool soNenhum = TipoAgendas.size() == 1 && TipoAgendas.first() == TRegTipoAgenda::taNenhum;
    if (!TipoAgendas.isEmpty() && !soNenhum) {
        // The always-false (1 = -1) seed lets every chosen kind add the same " Or (...)" clause.
        // For {taNovo, taFinalizado}, two Or clauses follow it. A set with none of the six listed
        // kinds leaves the group false, so no rows come back.
        sql += QStringLiteral(" And ((1 = -1) ");
        for (TRegTipoAgenda t : {TRegTipoAgenda::taNenhum, TRegTipoAgenda::taNovo, TRegTipoAgenda::taNovoDiscado,
                                 TRegTipoAgenda::taAgendaGrupo, TRegTipoAgenda::taAgendaIndividual,
                                 TRegTipoAgenda::taFinalizado})
            if (TipoAgendas.contains(t))
                sql += QStringLiteral(" Or (F.id_TipoAgenda = ") + RegTipoAgendaToID(t) + QStringLiteral(" )");
        sql += QLatin1Char(')');
    }
    return ExecutarQuery(sql + QStringLiteral(" ORDER BY F.ID_GRUPOUSUARIO, F.FIL_ORDEM"));
}

void TDaoFiltroTipoAgenda::setFiltro(qint64 idGrupoUsuario, TRegTipoAgenda idTipoAgenda, int Ordem, int Percentual)
{
    TComandoDML insert(dmlInsert, QStringLiteral("<%DOM>.FiltroTipoAgenda"));
    insert.AddCampo(QStringLiteral("id_GrupoUsuario"), idGrupoUsuario);
    insert.AddCampo(QStringLiteral("id_TipoAgenda"), DaoApoio::IdDe(idTipoAgenda));
    insert.AddCampo(QStringLiteral("fil_Percentual"), Percentual);
    insert.AddCampo(QStringLiteral("fil_Ordem"),
                    idTipoAgenda == TRegTipoAgenda::taAgendaIndividual ? OrdemAgendaIndividual : Ordem);
    // Only share and order are listed for update, so an existing row keeps its group and kind and
    // just takes the new values.
    ExecutarComandoDML(DaoApoio::InsertOuAtualizar(insert, {QStringLiteral("fil_Percentual"), QStringLiteral("fil_Ordem")}));
}

void TDaoFiltroTipoAgenda::setTempPercentual(int Valor)
{
    // Sets both the cursor field and the member, so a later CarregarPropriedades on this row reads
    // the same share.
    FieldByName(QStringLiteral("fil_Percentual")).setValor(Valor);
    fil_Percentual = Valor;
}

void TDaoFiltroTipoAgenda::CarregarPropriedades()
{
    id_GrupoUsuario = FieldByName(QStringLiteral("id_GrupoUsuario")).asInteger();
    id_TipoAgenda = IDToRegTipoAgenda(FieldByName(QStringLiteral("id_TipoAgenda")).asString());
    fil_Percentual = int(FieldByName(QStringLiteral("fil_Percentual")).asInteger());
    fil_Ordem = int(FieldByName(QStringLiteral("fil_Ordem")).asInteger());
}
