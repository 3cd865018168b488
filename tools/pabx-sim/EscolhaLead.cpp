/*
 * Selects the next lead phone for a simulated agent by querying the database. Escolher reads the
 * agent's user, group, campaign schema and DID, and sets the <%CAMP> tag. It then tries
 * PelaDistribuicao, and falls back to QualquerLead only when the group has no distribution rows.
 * The chosen phone row is completed with the agent's identifiers and marked as predictive.
 * PelaDistribuicao walks the schedule kinds from TiposAgendaATentar, wrapping each distribution
 * statement so that leads with an open call are left out.
 */
#include "EscolhaLead.h"

#include "SimuladorPabx.h"
#include "data/DaoApoio.h"
#include "data/SqlTexto.h"
#include "data/dialer/DaoFiltroTipoAgenda.h"
#include "data/dialer/DaoSelecaoDistribuicaoQuery.h"

#include <QRandomGenerator>

#include <QHostInfo>

namespace {

// The user, group, campaign schema and DID of an agent's login.
const char *const SqlAgente =
    "SELECT U.id_Usuario, G.id_GrupoUsuario, G.id_Campanha, CB.ban_SchemaCamp, "
    "       D.id_DID, D.id_Rota, D.id_TipoDiscagem, R.id_PABX "
    "  FROM <%DOM>.USUARIO U "
    "  JOIN <%DOM>.R_USUARIOGRUPO UG ON UG.id_Usuario = U.id_Usuario "
    "  JOIN <%DOM>.GRUPOUSUARIO G ON G.id_GrupoUsuario = UG.id_GrupoUsuario AND G.id_Ativo = 1 "
    "  JOIN <%DOM>.CAMPANHABANCO CB ON CB.id_Campanha = G.id_Campanha "
    "  LEFT JOIN <%DOM>.R_GRUPOUSUARIODID GD ON GD.id_GrupoUsuario = G.id_GrupoUsuario AND GD.id_Ativo = 1 "
    "  LEFT JOIN <%DOM>.DID D ON D.id_DID = GD.id_DID AND D.did_Numero = %3 "
    "  LEFT JOIN <%DOM>.ROTA R ON R.id_Rota = D.id_Rota "
    " WHERE U.usu_Ramal = %1 AND U.id_Ativo = 1 AND G.id_GrupoUsuario = %2 "
    " ORDER BY D.id_DID IS NULL, GD.grpd_Ordem LIMIT 1";

// %1 is the campaign id. Sorting ascending by latest call date puts leads never called (NULL)
// first, then those called longest ago. Ties go to priority, then lead id, then the phone's
// sequence, and LIMIT 1 keeps a single phone.
const char *const SqlLead =
    "SELECT P.id_Planilha, TP.id_TelefonePlanilha, TP.id_Telefone, DDD.ddd_Numero, T.tel_Telefone "
    "  FROM <%CAMP>.Planilha P "
    "  JOIN <%CAMP>.R_TelefonePlanilha TP ON TP.id_Planilha = P.id_Planilha AND TP.id_StatusTelefone = 1 "
    "  JOIN <%DOM>.Telefone T ON T.id_Telefone = TP.id_Telefone "
    "  JOIN <%COMUM>.DDD DDD ON DDD.id_DDD = T.id_DDD "
    " WHERE P.id_Campanha = %1 AND P.id_SituacaoPlanilha = 2 "
    "   AND (P.plan_DataInicioDiscar IS NULL OR P.plan_DataInicioDiscar <= SYSDATE()) "
    "   AND NOT EXISTS (SELECT 1 FROM <%CAMP>.LockPlan L WHERE L.id_Planilha = P.id_Planilha) "
    // A call left open (client gone) holds its lead for an hour at most.
    "   AND NOT EXISTS (SELECT 1 FROM <%CAMP>.Ligacao A WHERE A.id_Planilha = P.id_Planilha "
    "                      AND A.lig_DataFimLigacao IS NULL AND A.lig_DataEnvio > SYSDATE() - INTERVAL 1 HOUR) "
    " ORDER BY (SELECT MAX(A.lig_DataEnvio) FROM <%CAMP>.Ligacao A WHERE A.id_Planilha = P.id_Planilha), "
    "          P.plan_PrioridadeDESC DESC, P.plan_PrioridadeASC, P.id_Planilha, TP.ptel_Sequencia "
    " LIMIT 1";

// The phones a distribution offers, without those of a lead with a call in
// progress (a call left open holds its lead for an hour at most).
const char *const SqlSemChamadaAberta =
    "SELECT D.* FROM ( %1 ) D "
    " WHERE NOT EXISTS (SELECT 1 FROM <%CAMP>.Ligacao A WHERE A.id_Planilha = D.id_Planilha "
    "                      AND A.lig_DataFimLigacao IS NULL AND A.lig_DataEnvio > SYSDATE() - INTERVAL 1 HOUR) "
    " LIMIT 1";

// The kinds to try, in order: the individual schedules first when on, then
// one general kind drawn by the shares, then the others by their order.
QList<TRegTipoAgenda> TiposAgendaATentar(TDataModuleConexao &conexao, qint64 idGrupoUsuario)
{
    TDaoFiltroTipoAgenda filtros(&conexao);
    filtros.Selecionar(idGrupoUsuario, {});
    QList<QPair<TRegTipoAgenda, int>> gerais;
    bool individual = false;
    for (filtros.First(); !filtros.isEOF(); filtros.Next()) {
        // The individual-schedule row only switches individual schedules on or off. Every other
        // kind with a positive share joins the draw, and kinds with a zero share are never tried.
        if (filtros.id_TipoAgenda == TRegTipoAgenda::taAgendaIndividual)
            individual = filtros.fil_Percentual > 0;
        else if (filtros.fil_Percentual > 0)
            gerais.append({filtros.id_TipoAgenda, filtros.fil_Percentual});
    }
    QList<TRegTipoAgenda> tipos;
    if (individual)
        tipos << TRegTipoAgenda::taAgendaIndividual;
    // With no filter rows at all, the order is fixed: new, new-dialed, then group schedules.
    // Individual cannot be on here, since no row set it.
    if (filtros.RecordCount() == 0)
        return tipos << TRegTipoAgenda::taNovo << TRegTipoAgenda::taNovoDiscado << TRegTipoAgenda::taAgendaGrupo;
    int total = 0;
    for (const auto &g : gerais)
        total += g.second;
    if (total > 0) {
        // Weighted draw. With shares 30 and 70 the total is 100. A draw of 45 fails the first kind
        // (45 ≥ 30), drops to 15 and picks the second.
        int sorteio = int(QRandomGenerator::global()->bounded(total));
        for (const auto &g : gerais) {
            if (sorteio < g.second) {
                tipos << g.first;
                break;
            }
            sorteio -= g.second;
        }
    }
    // The remaining kinds follow in filter order, skipping the one already drawn, so each kind
    // with a share is tried once.
    for (const auto &g : gerais)
        if (!tipos.contains(g.first))
            tipos << g.first;
    return tipos;
}

// The lead phone of the current row of a choice.
TRecNovaDiscagem DaLinha(TDaoGenerico &linha, TRegTipoAgenda tipo)
{
    TRecNovaDiscagem d;
    d.idPlanilha = linha.FieldByName(QStringLiteral("id_Planilha")).asInteger();
    d.idTelefonePlanilha = linha.FieldByName(QStringLiteral("id_TelefonePlanilha")).asInteger();
    d.idTelefone = linha.FieldByName(QStringLiteral("id_Telefone")).asInteger();
    // The dialled number is the area code followed directly by the phone, with no separator.
    d.Telefone = linha.FieldByName(QStringLiteral("ddd_Numero")).asString()
                 + linha.FieldByName(QStringLiteral("tel_Telefone")).asString();
    d.idTipoAgenda = tipo;
    return d;
}

} // namespace

std::optional<TRecNovaDiscagem> TEscolhaLead::PelaDistribuicao(qint64 idGrupoUsuario, const QString &ramal)
{
    // A count of zero selection rows means the group chose no distribution. Returning none lets
    // Escolher fall back to any lead of the campaign.
    const int escolhas = FConexao
                             .ConsultarValor(QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.SelecaoDistribuicao WHERE "
                                                            "id_GrupoUsuario = ")
                                                 + QString::number(idGrupoUsuario),
                                             QStringLiteral("TEscolhaLead"))
                             .toInt();
    if (escolhas == 0)
        return std::nullopt;
    TDaoSelecaoDistribuicaoQuery distribuicao(&FConexao, idGrupoUsuario);
    for (TRegTipoAgenda tipo : TiposAgendaATentar(FConexao, idGrupoUsuario)) {
        // Only individual schedules are limited to the agent's extension. Every other kind passes
        // no extension.
        const QStringList ramais = tipo == TRegTipoAgenda::taAgendaIndividual ? QStringList{ramal} : QStringList{};
        // The distribution's own statement for this kind is nested inside SqlSemChamadaAberta,
        // which drops leads with an open call and keeps one row.
        auto fone = DaoApoio::Consultar(
            &FConexao, QString::fromLatin1(SqlSemChamadaAberta).arg(distribuicao.getQueryDisponiveis(tipo, ramais, 50)));
        if (!fone->isEOF())
            return DaLinha(*fone, tipo);
    }
    // An empty record rather than none: Escolher sees idPlanilha 0 and gives up without falling
    // back to any lead. A group with a distribution therefore dials only its own choices.
    return TRecNovaDiscagem{}; // the group's choices leave nothing to dial now
}

std::optional<TRecNovaDiscagem> TEscolhaLead::QualquerLead(qint64 idCampanha)
{
    auto lead = DaoApoio::Consultar(&FConexao, QString::fromLatin1(SqlLead).arg(idCampanha));
    if (lead->isEOF())
        return std::nullopt;
    return DaLinha(*lead, TRegTipoAgenda::taNovo);
}

std::optional<TRecNovaDiscagem> TEscolhaLead::Escolher(const TAgenteSim &agente)
{
    bool grupoOk = false;
    // A group code that is not a number, or not positive, means no call, and no query is run.
    const int idGrupo = agente.CodGrupo.toInt(&grupoOk);
    if (!grupoOk || idGrupo <= 0)
        return std::nullopt;

    // %1 is the extension, %2 the group id and %3 the DID number the agent logged in with. The two
    // strings go through QuotedStr.
    auto dadosAgente = DaoApoio::Consultar(&FConexao, QString::fromLatin1(SqlAgente)
                                                          .arg(QuotedStr(agente.UserName), QString::number(idGrupo),
                                                               QuotedStr(agente.Grupo)));
    if (dadosAgente->isEOF())
        return std::nullopt;
    // An agent logged in through a manual DID dials by hand: the dialer leaves it alone.
    if (IDToRegTipoDiscagem(dadosAgente->FieldByName(QStringLiteral("id_TipoDiscagem")).asString())
        == TRegTipoDiscagem::tdManual)
        return std::nullopt;
    // The tag must be registered before PelaDistribuicao or QualquerLead runs, because their
    // statements name <%CAMP>. It is set on the shared connection, so it stays in place for later
    // statements.
    FConexao.addSchema(QStringLiteral("<%CAMP>"), dadosAgente->FieldByName(QStringLiteral("ban_SchemaCamp")).asString());

    auto escolhido = PelaDistribuicao(idGrupo, agente.UserName);
    if (!escolhido)
        escolhido = QualquerLead(dadosAgente->FieldByName(QStringLiteral("id_Campanha")).asInteger());
    // Both paths finding nothing, or a distribution leaving an empty record, results in no call.
    if (!escolhido || escolhido->idPlanilha == 0)
        return std::nullopt;

    TRecNovaDiscagem d = *escolhido;
    d.idUsuario = int(dadosAgente->FieldByName(QStringLiteral("id_Usuario")).asInteger());
    d.idGrupoUsuario = idGrupo;
    d.idDID = int(dadosAgente->FieldByName(QStringLiteral("id_DID")).asInteger());
    d.idRota = int(dadosAgente->FieldByName(QStringLiteral("id_Rota")).asInteger());
    d.idPabx = int(dadosAgente->FieldByName(QStringLiteral("id_PABX")).asInteger());
    d.idTipoDiscagem = TRegTipoDiscagem::tdPreditivo;
    d.idTipoDiscagemDID = TRegTipoDiscagem::tdPreditivo;
    // The sender fields name this host, loopback and a fixed user, so the rows show they came from
    // the simulator.
    d.HostEnvio = QHostInfo::localHostName();
    d.IPEnvio = QStringLiteral("127.0.0.1");
    d.OSUser = QStringLiteral("pabx-sim");
    return d;
}
