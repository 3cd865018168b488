/*
 * Builds the lot queries from a fixed select plus filter conditions gathered in a list and handed
 * to MontarSelecao, and copies a loaded row onto the fields. A lot is written through a DML
 * command built field by field. CriarNovoLote saves through a second object on the same
 * connection, so the rows and fields this object holds stay as they were. Excluir passes the
 * in-use refusal to ExcluirRegistroEmUso with the lot's message.
 */
#include "data/import/DaoLote.h"

#include "data/DaoApoio.h"
#include "data/ExclusaoEmUso.h"
#include "data/FiltroSql.h"

namespace {
// Shared by both selects.
const QString OrdemLoteMaisNovo = QStringLiteral("L.LOT_DATA DESC ");

// " L.lot_FIm >= " the first instant of the day `dias` before today.
QString FimDesde(int dias)
{
    // The day count is negated so the interval counts back: dias 3 gives DATE_ADD(CURDATE(),
    // INTERVAL -3 DAY), which is midnight three days ago, and dias 0 gives midnight today.
    return QStringLiteral("L.lot_FIm >= DATE_ADD(CURDATE(), INTERVAL ") + QString::number(-dias)
        + QStringLiteral(" DAY)");
}
} // namespace

TDaoLote::TDaoLote(TDataModuleConexao *conexao) : TDAO(conexao)
{
    QuerySelect = QStringLiteral(
        "Select L.*, Concat(DATE_FORMAT(L.lot_Data , '%d/%m/%Y'), ' - ', L.lot_Desc) LOTE_DESC_GERAL, S.skl_Desc,"
        " Case When SYSDATE() >= L.lot_Inicio AND SYSDATE() <= L.lot_Fim Then ATV.at_Desc Else 'VENCIDO' END"
        " STATUS_GERAL,"
        " Case When L.lot_ConsultaListaRestritiva = 'S' Then 'SIM' Else 'NÃO' END CLREST_CALC"
        " From <%CAMP>.Lote L"
        " Inner Join <%CAMP>.Skill S On S.id_Skill = L.id_Skill"
        " Inner Join <%COMUM>.Ativo ATV on ATV.id_Ativo = L.id_Ativo Where 1 = 1");
}

int TDaoLote::Selecionar(qint64 idLote)
{
    QStringList condicoes;
    FiltroSql::AdicionarId(condicoes, QStringLiteral("L.ID_LOTE"), idLote);
    return ExecutarQuery(MontarSelecao(condicoes, OrdemLoteMaisNovo, TSemFiltro::Todos));
}

int TDaoLote::Selecionar(bool NaoVencidos, int VencidosXDias, int idSkill, TRegAtivo pAtivo)
{
    QStringList condicoes;
    if (NaoVencidos) {
        // The outer parenthesis opened here is closed when the condition is appended, so the OR
        // stays one condition when ANDed with the skill and activity filters. For example,
        // VencidosXDias 7 gives ((valid now) OR (ended And lot_FIm >= 7 days ago)).
        QString validos = QStringLiteral("((L.lot_Inicio <= Sysdate() And L.lot_Fim >= Sysdate())");
        if (VencidosXDias >= 0)
            validos += QStringLiteral(" OR (L.lot_Fim <= Sysdate() And ") + FimDesde(VencidosXDias)
                + QLatin1Char(')');
        condicoes << validos + QLatin1Char(')');
    } else if (VencidosXDias >= 0) {
        condicoes << QStringLiteral("L.lot_Fim <= Sysdate() And ") + FimDesde(VencidosXDias);
    }
    FiltroSql::AdicionarId(condicoes, QStringLiteral("L.id_Skill"), idSkill);
    // With atNenhum, no activity condition is added.
    if (pAtivo != TRegAtivo::atNenhum)
        condicoes << QStringLiteral("L.ID_ATIVO = ") + RegAtivoToID(pAtivo);
    // No TSemFiltro argument is given, so MontarSelecao's default applies.
    return ExecutarQuery(MontarSelecao(condicoes, OrdemLoteMaisNovo));
}

qint64 TDaoLote::CriarNovoLote(const QString &Descricao, int idSkill, const QDateTime &VigenciaInicio,
                               const QDateTime &VigenciaFim, bool Producao, bool ConsultaListaRestritiva,
                               const QString &WSRef, int Prioridade)
{
    TDaoLote novo(getDataModuleConexao());
    novo.lot_Desc = Descricao;
    novo.id_Skill = idSkill;
    novo.lot_Inicio = VigenciaInicio;
    novo.lot_Fim = VigenciaFim;
    // A lot created here is always active.
    novo.id_Ativo = TRegAtivo::atAtivo;
    novo.lot_Producao = Producao;
    novo.lot_ConsultaListaRestritiva = ConsultaListaRestritiva;
    novo.lot_WSRef = WSRef;
    novo.lot_Prioridade = Prioridade;
    try {
        // The return value of Salvar is not used; the result comes from the key written back into
        // novo.id_Lote. Only EErroBanco is caught, so any other exception reaches the caller.
        novo.Salvar();
    } catch (const EErroBanco &) {
        return -1; // logged by the data layer
    }
    // A key that is not above zero after the save also counts as a failure.
    return novo.id_Lote > 0 ? novo.id_Lote : -1;
}

void TDaoLote::CarregarPropriedades()
{
    auto texto = [this](const char *campo) { return FieldByName(QLatin1String(campo)).asString(); };
    auto data = [this](const char *campo) { return FieldByName(QLatin1String(campo)).asDateTime(); };
    id_Lote = FieldByName(QStringLiteral("id_Lote")).asInteger();
    id_Skill = int(FieldByName(QStringLiteral("id_Skill")).asInteger());
    lot_Data = data("lot_Data");
    lot_Desc = texto("lot_Desc");
    lot_Inicio = data("lot_Inicio");
    lot_Fim = data("lot_Fim");
    // id_Ativo is read as text and converted by IDToRegAtivo.
    id_Ativo = IDToRegAtivo(texto("id_Ativo"));
    lot_Producao = StrToBoolean(texto("lot_Producao"));
    lot_ConsultaListaRestritiva = StrToBoolean(texto("lot_ConsultaListaRestritiva"));
    lot_WSRef = texto("lot_WSRef");
    lot_Prioridade = int(FieldByName(QStringLiteral("lot_Prioridade")).asInteger());
    LOTE_DESC_GERAL = texto("LOTE_DESC_GERAL");
    skl_Desc = texto("skl_Desc");
    STATUS_GERAL = texto("STATUS_GERAL");
    CLREST_CALC = texto("CLREST_CALC");
}

bool TDaoLote::Salvar()
{
    // Any key of zero or below, not only 0, is treated as new.
    const bool novo = id_Lote <= 0;
    auto cmd = getNovoComandoDML(novo ? dmlInsert : dmlUpdate, QStringLiteral("<%CAMP>.LOTE"));
    if (novo) {
        // lot_Data and lot_WSRef are written only on insert, so an update keeps the creation date
        // and the web-service reference.
        cmd->AddCampo(QStringLiteral("lot_Data"), "sysdate()", false, true);
        cmd->AddCampo(QStringLiteral("lot_WSRef"), lot_WSRef);
    }
    cmd->AddCampo(QStringLiteral("id_Skill"), id_Skill);
    // The description is stored upper-cased on every save.
    cmd->AddCampo(QStringLiteral("lot_Desc"), lot_Desc.toUpper());
    cmd->AddCampo(QStringLiteral("lot_Inicio"), lot_Inicio);
    cmd->AddCampo(QStringLiteral("lot_Fim"), lot_Fim);
    cmd->AddCampo(QStringLiteral("id_Ativo"), qint64(DaoApoio::IdDe(id_Ativo)));
    cmd->AddCampo(QStringLiteral("lot_Producao"), lot_Producao);
    cmd->AddCampo(QStringLiteral("lot_ConsultaListaRestritiva"), lot_ConsultaListaRestritiva);
    cmd->AddCampo(QStringLiteral("lot_Prioridade"), lot_Prioridade);
    // On insert, the key handed to ExecutarComandoDML is reset to 0 first. On update, the key goes
    // into the command as its key field.
    if (novo)
        id_Lote = 0;
    else
        cmd->AddCampo(QStringLiteral("id_Lote"), id_Lote, true);
    ExecutarComandoDML(*cmd, id_Lote);
    return true;
}

bool TDaoLote::Excluir()
{
    if (id_Lote <= 0)
        return false;
    auto cmd = getNovoComandoDML(dmlDelete, QStringLiteral("<%CAMP>.LOTE"));
    cmd->AddCampo(QStringLiteral("id_Lote"), id_Lote, true);
    // ExcluirRegistroEmUso gets both the DAO and the command, and shows MsgLoteEmUso when the lot
    // is in use.
    ExcluirRegistroEmUso(*this, *cmd, MsgLoteEmUso);
    return true;
}
