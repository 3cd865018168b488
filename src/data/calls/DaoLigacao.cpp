/*
 * Keeps the call records of <%CAMP>.Ligacao: lookups by call, sheet or sheet phone, and lookups
 * and per-status counts for a user group in a time window. It also holds the writes that follow a
 * call through its life. NovaDiscagem inserts the call as in progress, AtualizarRespDiscagem
 * stores the number dialled, and the ring-back and answer updates stamp their times.
 * AtualizarFimChamada or AtualizarFimSemPabx then close the call. The group lookups and the counts
 * share CondicoesGrupo, so both filter the same rows.
 */
#include "data/calls/DaoLigacao.h"

#include "data/calls/DaoLigacaoSipResponse.h"
#include "data/DaoApoio.h"
#include "data/FiltroSql.h"
#include "foundation/Funcoes.h"

using DaoApoio::AddIdOpcional;

namespace {

// Newest send time first; the id breaks ties between calls with the same send time.
const QString OrdemLigacoes = QStringLiteral("L.lig_DataEnvio DESC, L.id_Ligacao DESC");
const QString TabelaLigacao = QStringLiteral("<%CAMP>.LIGACAO");

} // namespace

TDaoLigacao::TDaoLigacao(TDataModuleConexao *conexao) : TDAO(conexao)
{
    QuerySelect = QStringLiteral(" SELECT L.* FROM <%CAMP>.Ligacao L WHERE 1 = 1          ");
}

int TDaoLigacao::Selecionar(const QString &idLigacao, const QString &idPlanilha, const QString &idTelefonePlanilha)
{
    return ExecutarQuery(SqlSelecionar(idLigacao, idPlanilha, idTelefonePlanilha));
}

// The three id filters are combined into one selection ordered by OrdemLigacoes, newest first.
QString TDaoLigacao::SqlSelecionar(const QString &idLigacao, const QString &idPlanilha,
                                   const QString &idTelefonePlanilha) const
{
    QStringList c;
    FiltroSql::AdicionarId(c, QStringLiteral("L.id_Ligacao"), idLigacao);
    FiltroSql::AdicionarId(c, QStringLiteral("L.id_Planilha"), idPlanilha);
    FiltroSql::AdicionarId(c, QStringLiteral("L.id_TelefonePlanilha"), idTelefonePlanilha);
    return MontarSelecao(c, OrdemLigacoes);
}

// Builds the filters shared by the group selection and the status counts: the group id, a sliding
// window of the last UltimosMin minutes, and fixed start and end bounds on lig_DataEnvio.
QStringList TDaoLigacao::CondicoesGrupo(const QString &idGrupoUsuario, int UltimosMin, const QDateTime &DataInicio,
                                        const QDateTime &DataFim) const
{
    QStringList c;
    // After the group id, UltimosMin 30 adds lig_DataEnvio >= DATE_ADD(NOW(), INTERVAL -30
    // day_minute); zero or less adds no window, and the fixed bounds below may still apply
    // alongside it.
    FiltroSql::AdicionarId(c, QStringLiteral("L.id_GrupoUsuario"), idGrupoUsuario);
    // NOW() is one value for the whole statement, so the bound is a range of
    // the (group, time) index; SYSDATE() would be read again for every row.
    if (UltimosMin > 0)
        c << QStringLiteral("L.lig_DataEnvio >= DATE_ADD(NOW(), INTERVAL ") + QString::number(-UltimosMin)
                + QStringLiteral(" day_minute) ");
    FiltroSql::AdicionarDataMinima(c, QStringLiteral("L.lig_DataEnvio"), DataInicio);
    FiltroSql::AdicionarDataMaxima(c, QStringLiteral("L.lig_DataEnvio"), DataFim);
    return c;
}

int TDaoLigacao::Selecionar(const QString &idGrupoUsuario, int UltimosMin, const QDateTime &DataInicio,
                            const QDateTime &DataFim)
{
    return ExecutarQuery(SqlSelecionar(idGrupoUsuario, UltimosMin, DataInicio, DataFim));
}

QString TDaoLigacao::SqlSelecionar(const QString &idGrupoUsuario, int UltimosMin, const QDateTime &DataInicio,
                                   const QDateTime &DataFim) const
{
    return MontarSelecao(CondicoesGrupo(idGrupoUsuario, UltimosMin, DataInicio, DataFim), OrdemLigacoes);
}

// Counts the calls per status under the same filters as the group selection, joins the status
// description from <%COMUM>.StatusLigacao and orders by status id; the rows come back as a generic
// DAO owned by the caller.
std::unique_ptr<TDaoGenerico> TDaoLigacao::getDaoAgrupadasStatusLig(const QString &idGrupoUsuario, int UltimosMin,
                                                                    const QDateTime &DataInicio, const QDateTime &DataFim)
{
    QString sql = QStringLiteral(" SELECT L.id_StatusLigacao, SL.sta_Desc, COUNT(1) Qtde FROM <%CAMP>.Ligacao L"
                                 " INNER JOIN <%COMUM>.StatusLigacao SL ON SL.id_StatusLigacao = L.id_StatusLigacao"
                                 " WHERE 1 = 1");
    const QStringList c = CondicoesGrupo(idGrupoUsuario, UltimosMin, DataInicio, DataFim);
    for (const QString &condicao : c)
        sql += QStringLiteral(" AND ") + condicao;
    // Without any filter the count would cover the whole campaign table, so 1 = -1 makes it return
    // no rows instead.
    if (c.isEmpty())
        sql += QStringLiteral(" AND 1 = -1");
    sql += QStringLiteral(" GROUP BY L.id_StatusLigacao, SL.sta_Desc ORDER BY L.id_StatusLigacao");
    return DaoApoio::Consultar(getDataModuleConexao(), sql);
}

// Inserts a call as in progress, stamped with the server time, with lig_Usuario_Virtual false.
// When the call has no principal call, it becomes its own principal. Returns the new id.
qint64 TDaoLigacao::NovaDiscagem(const TRecNovaDiscagem &d)
{
    TComandoDML insert(dmlInsert, TabelaLigacao);
    insert.AddCampo(QStringLiteral("id_Planilha"), d.idPlanilha);
    insert.AddCampo(QStringLiteral("lig_DataEnvio"), "sysdate()", false, true);
    insert.AddCampo(QStringLiteral("id_StatusLigacao"), DaoApoio::IdDe(TRegStatusLigacaoEspec::slLigacaoEmCurso));
    insert.AddCampo(QStringLiteral("id_Telefone"), d.idTelefone);
    insert.AddCampo(QStringLiteral("id_TelefonePlanilha"), d.idTelefonePlanilha);
    insert.AddCampo(QStringLiteral("id_TipoDiscagem"), DaoApoio::IdDe(d.idTipoDiscagem));
    AddIdOpcional(insert, QStringLiteral("id_TipoAgenda"), DaoApoio::IdDe(d.idTipoAgenda));
    AddIdOpcional(insert, QStringLiteral("id_Usuario"), d.idUsuario);
    AddIdOpcional(insert, QStringLiteral("id_Pabx"), d.idPabx);
    AddIdOpcional(insert, QStringLiteral("id_DID"), d.idDID);
    AddIdOpcional(insert, QStringLiteral("id_TipoDiscagem_DID"), DaoApoio::IdDe(d.idTipoDiscagemDID));
    AddIdOpcional(insert, QStringLiteral("id_Rota"), d.idRota);
    AddIdOpcional(insert, QStringLiteral("id_GrupoUsuario"), d.idGrupoUsuario);
    insert.AddCampo(QStringLiteral("lig_HostEnvio"), d.HostEnvio);
    insert.AddCampo(QStringLiteral("lig_IPEnvio"), d.IPEnvio);
    insert.AddCampo(QStringLiteral("lig_OSUser"), d.OSUser);
    insert.AddCampo(QStringLiteral("lig_DataAgendaDiscador"), d.DataAgendaDiscador);
    insert.AddCampo(QStringLiteral("lig_TelefoneHorizontal"), d.TelefoneHorizontal);
    insert.AddCampo(QStringLiteral("lig_Telefone"), d.Telefone);
    insert.AddCampo(QStringLiteral("lig_Usuario_Virtual"), false);
    AddIdOpcional(insert, QStringLiteral("id_Ligacao_Principal"), d.idLigacaoPrincipal);

    // The insert and the principal link run through DaoApoio::EmTransacaoRepetivel, and the
    // lambda's id is the method's result; both commands are built before it, so the lambda only
    // executes them.
    return DaoApoio::EmTransacaoRepetivel(getDataModuleConexao(), QStringLiteral("TDaoLigacao.NovaDiscagem"), [&] {
        qint64 idLigacao = 0;
        ExecutarComandoDML(insert, idLigacao);
        // A first dial passes no principal: if the insert returns 500, the update sets
        // id_Ligacao_Principal = 500 on row 500, and later calls can pass 500 as their principal.
        if (d.idLigacaoPrincipal <= 0) {
            TComandoDML principal(dmlUpdate, TabelaLigacao);
            principal.AddCampo(QStringLiteral("id_Ligacao_Principal"), idLigacao);
            principal.AddCampo(QStringLiteral("id_Ligacao"), idLigacao, true);
            ExecutarComandoDML(principal);
        }
        return idLigacao;
    });
}

// Stores what dialling returned: the number actually dialled, the provider through AddIdOpcional,
// and id_Ura_Reversa.
void TDaoLigacao::AtualizarRespDiscagem(qint64 idLigacao, const QString &TelefoneDiscar, int idPrestadora,
                                        const QString &idUraReversa)
{
    TComandoDML update(dmlUpdate, TabelaLigacao);
    update.AddCampo(QStringLiteral("lig_Telefone"), TelefoneDiscar);
    AddIdOpcional(update, QStringLiteral("id_Prestadora"), idPrestadora);
    update.AddCampo(QStringLiteral("id_Ura_Reversa"), idUraReversa);
    update.AddCampo(QStringLiteral("id_Ligacao"), idLigacao, true);
    ExecutarComandoDML(update);
}

void TDaoLigacao::AtualizarDataHoraRingBack(qint64 idLigacao, const QDateTime &DataHoraRingBack)
{
    TComandoDML update(dmlUpdate, TabelaLigacao);
    DaoApoio::AddDataHoraOuAgora(update, QStringLiteral("lig_DataRingBack"), DataHoraRingBack);
    update.AddCampo(QStringLiteral("id_Ligacao"), idLigacao, true);
    ExecutarComandoDML(update);
}

// Marks the call answered: the answer time goes into lig_DataSinalizacao, the status becomes
// slAtendimento, and the call id and the operator who took it are stored.
void TDaoLigacao::AtualizarAtendimento(qint64 idLigacao, const QDateTime &DataHoraAtendimento, int idUsuario,
                                       const QString &RefCallID)
{
    TComandoDML update(dmlUpdate, TabelaLigacao);
    DaoApoio::AddDataHoraOuAgora(update, QStringLiteral("lig_DataSinalizacao"), DataHoraAtendimento);
    update.AddCampo(QStringLiteral("id_StatusLigacao"), DaoApoio::IdDe(TRegStatusLigacaoEspec::slAtendimento));
    update.AddCampo(QStringLiteral("lig_CallID"), RefCallID);
    update.AddCampo(QStringLiteral("id_Usuario"), idUsuario);
    update.AddCampo(QStringLiteral("id_Ligacao"), idLigacao, true);
    ExecutarComandoDML(update);
}

// Closes a call and records its SIP response. lig_DataFimLigacao always takes the end time, and
// status, provider code and call id are overwritten with Fim's values.
void TDaoLigacao::AtualizarFimChamada(const TRecFimLigacao &Fim)
{
    TComandoDML update(dmlUpdate, TabelaLigacao);
    // An answered call keeps its answer time.
    if (Fim.idStatusLigacao != DaoApoio::IdDe(TRegStatusLigacaoEspec::slAtendimento))
        DaoApoio::AddDataHoraOuAgora(update, QStringLiteral("lig_DataSinalizacao"), Fim.DataHoraFimChamada);
    DaoApoio::AddDataHoraOuAgora(update, QStringLiteral("lig_DataFimLigacao"), Fim.DataHoraFimChamada);
    update.AddCampo(QStringLiteral("id_StatusLigacao"), Fim.idStatusLigacao);
    AddIdOpcional(update, QStringLiteral("id_Prestadora"), Fim.idPrestadora);
    update.AddCampo(QStringLiteral("lig_CodPrestadora"), Fim.ligCodPrestadora);
    update.AddCampo(QStringLiteral("lig_CallID"), Fim.RefCallID);
    // Ticket times are written only when set, so an empty one leaves the stored column as it is.
    if (!TFuncoes::isDataVazia(Fim.BilheteInicio))
        update.AddCampo(QStringLiteral("lig_BilheteInicio"), Fim.BilheteInicio);
    if (!TFuncoes::isDataVazia(Fim.BilheteFim))
        update.AddCampo(QStringLiteral("lig_BilheteFim"), Fim.BilheteFim);
    update.AddCampo(QStringLiteral("id_Ligacao"), Fim.idLigacao, true);

    // The update and the SIP response row run together in one EmTransacaoRepetivel call on the
    // same connection.
    DaoApoio::EmTransacaoRepetivel(getDataModuleConexao(), QStringLiteral("TDaoLigacao.AtualizarFimChamada"), [&] {
        ExecutarComandoDML(update);
        TDaoLigacaoSipResponse(getDataModuleConexao())
            .NovoRegistro(Fim.idLigacao, Fim.SipResponse, Fim.SipResponseText, Fim.SipCause, Fim.SipCauseText);
    });
}

// Closes a call when no PBX reported its end. The end time is the server's, and the status becomes
// slRetornoDesconhecido only if the call was never signalled. A call that already has an end time
// is left alone, so a second call of this method changes nothing.
void TDaoLigacao::AtualizarFimSemPabx(qint64 idLigacao)
{
    ExecutarComandoDML(QStringLiteral("UPDATE %1 SET lig_DataFimLigacao = SYSDATE(), id_StatusLigacao = "
                                      "CASE WHEN lig_DataSinalizacao IS NULL THEN %2 ELSE id_StatusLigacao END "
                                      "WHERE id_Ligacao = %3 AND lig_DataFimLigacao IS NULL")
                           .arg(TabelaLigacao)
                           .arg(DaoApoio::IdDe(TRegStatusLigacaoEspec::slRetornoDesconhecido))
                           .arg(idLigacao));
}

// Copies the current row into the fields through small readers by column name. Enum columns go
// through IDToRegTipoDiscagem and IDToRegTipoAgenda, and integer ids are narrowed to int where the
// field is int.
void TDaoLigacao::CarregarPropriedades()
{
    auto inteiro = [this](const char *campo) { return FieldByName(QLatin1String(campo)).asInteger(); };
    auto texto = [this](const char *campo) { return FieldByName(QLatin1String(campo)).asString(); };
    auto data = [this](const char *campo) { return FieldByName(QLatin1String(campo)).asDateTime(); };
    id_Ligacao = inteiro("id_Ligacao");
    id_Ligacao_Principal = inteiro("id_Ligacao_Principal");
    id_Planilha = inteiro("id_Planilha");
    id_Telefone = inteiro("id_Telefone");
    id_TelefonePlanilha = inteiro("id_TelefonePlanilha");
    lig_DataEnvio = data("lig_DataEnvio");
    id_StatusLigacao = int(inteiro("id_StatusLigacao"));
    id_TipoDiscagem = IDToRegTipoDiscagem(texto("id_TipoDiscagem"));
    id_TipoAgenda = IDToRegTipoAgenda(texto("id_TipoAgenda"));
    id_Usuario = int(inteiro("id_Usuario"));
    id_GrupoUsuario = int(inteiro("id_GrupoUsuario"));
    id_Pabx = int(inteiro("id_Pabx"));
    id_DID = int(inteiro("id_DID"));
    id_Rota = int(inteiro("id_Rota"));
    lig_Telefone = texto("lig_Telefone");
    id_Prestadora = int(inteiro("id_Prestadora"));
    lig_CodPrestadora = texto("lig_CodPrestadora");
    lig_DataRingBack = data("lig_DataRingBack");
    lig_DataSinalizacao = data("lig_DataSinalizacao");
    lig_CallID = texto("lig_CallID");
    lig_DataFimLigacao = data("lig_DataFimLigacao");
    lig_BilheteInicio = data("lig_BilheteInicio");
    lig_BilheteFim = data("lig_BilheteFim");
    lig_Calc_SegTempoConectado = int(inteiro("lig_Calc_SegTempoConectado"));
}
