/*
 * Loads a user's telephony setup for one campaign: one row per DID of each of the user's groups
 * there, with route, PABX, campaign hours and the user's operator schedule for the current
 * weekday. The schedule getters build a THorarioCampanha from the loaded campaign hour texts. They
 * take the day from the database time read with the rows, so Selecionar must have loaded a row
 * first. AplicarRamalUsuario regenerates the user's extension and reloads the rows in place.
 */
#include "data/telephony/DaoConexaoTelefonia.h"

#include "data/users/DaoUsuario.h"
#include "foundation/Funcoes.h"

TDaoConexaoTelefonia::TDaoConexaoTelefonia(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // dayofweek gives 1 for Sunday and 7 for Saturday, so the user's Sunday, Saturday or weekday
    // schedule is joined. That join is left, so a user with no schedule for today keeps the rows,
    // with empty hours. sysdate() stamps each row with the database time of the query. Only active
    // group-DID links are listed.
    QuerySelect = QStringLiteral(
        "SELECT GU.id_Campanha, GU.id_GrupoUsuario, GU.grp_Desc, UG.id_Usuario, U.usu_Nome, U.usu_Ramal, "
        "U.usu_SenhaRamal, GUD.grpd_Ordem, GUD.id_DID, DID.did_Numero, DID.id_TipoDiscagem, "
        "TD.tp_Desc AS TIPODISC_DESC, DID.id_Rota, R1.rot_Numero, R1.rot_Desc, PABX.id_Pabx, PABX.pbx_Desc, "
        "PABX.pbx_IP, PABX.pbx_Porta, sysdate() AS DTHR_ULTIMA_ATUALIZACAO, "
        "C.camp_Hr_SegSex_Inicio, C.camp_Hr_SegSex_Fim, C.camp_Hr_Sabado_Inicio, C.camp_Hr_Sabado_Fim, "
        "C.camp_Hr_Domingo_Inicio, C.camp_Hr_Domingo_Fim, HO.hr_Inicio AS USU_HORAINICIO, "
        "HO.hr_Fim AS USU_HORAFIM, HO.hr_Seg_LogarAntecipado, HO.hr_Seg_TentForaHorario "
        "FROM <%DOM>.GrupoUsuario GU "
        "INNER JOIN <%DOM>.Campanha C ON C.id_Campanha = GU.id_Campanha "
        "INNER JOIN <%DOM>.R_UsuarioGrupo UG ON UG.id_GrupoUsuario = GU.id_GrupoUsuario "
        "INNER JOIN <%DOM>.Usuario U ON U.id_Usuario = UG.id_Usuario "
        "LEFT JOIN <%DOM>.HorarioOperador HO ON HO.id_Horario = CASE dayofweek(Sysdate()) "
        "WHEN 1 THEN U.id_Horario_Domingo WHEN 7 THEN U.id_Horario_Sabado ELSE U.id_Horario_SegSex END "
        "INNER JOIN <%DOM>.R_GrupoUsuarioDID GUD ON GUD.id_GrupoUsuario = GU.id_GrupoUsuario "
        "INNER JOIN <%DOM>.DID DID ON DID.id_DID = GUD.id_DID "
        "INNER JOIN <%COMUM>.TipoDiscagem TD ON TD.id_TipoDiscagem = DID.id_TipoDiscagem "
        "INNER JOIN <%DOM>.Rota R1 ON R1.id_Rota = DID.id_Rota "
        "INNER JOIN <%DOM>.PABX PABX ON PABX.id_PABX = R1.id_PABX "
        "WHERE GUD.id_Ativo = 1");
}

int TDaoConexaoTelefonia::Selecionar(qint64 idCampanha, qint64 idUsuario)
{
    QString sql = QuerySelect;
    // Both keys must be positive; otherwise "1 = -1" returns no rows. Rows come by campaign, then
    // user, then the DID's place in the group.
    if (idCampanha > 0 && idUsuario > 0)
        sql += QStringLiteral(" And C.id_Campanha = %1 And U.Id_Usuario = %2").arg(idCampanha).arg(idUsuario);
    else
        sql += QStringLiteral(" And 1 = -1");
    return ExecutarQuery(sql + QStringLiteral(" ORDER BY C.Id_Campanha, U.Id_Usuario, GUD.grpd_Ordem"));
}

bool TDaoConexaoTelefonia::isLocalizaDID(qint64 idDID)
{
    return Locate(QStringLiteral("ID_DID"), idDID);
}

bool TDaoConexaoTelefonia::isLocalizaTipoDiscagem(TRegTipoDiscagem td)
{
    // The enumeration is turned into its stored id text and then into a number for Locate.
    return Locate(QStringLiteral("ID_TIPODISCAGEM"), RegTipoDiscagemToID(td).toLongLong());
}

void TDaoConexaoTelefonia::AplicarRamalUsuario()
{
    if (id_Usuario <= 0)
        return;
    // The DID is kept because Selecionar reloads the rows. The cursor is then moved back to that
    // DID, so the fields show the new extension on the same line.
    const qint64 idDID = id_DID;
    TDaoUsuario usuario(getDataModuleConexao());
    usuario.GerarRamalUsuario(id_Usuario);
    Selecionar(id_Campanha, id_Usuario);
    isLocalizaDID(idDID);
}

THorarioCampanha TDaoConexaoTelefonia::getHorarioCampanha() const
{
    return {camp_Hr_SegSex_Inicio, camp_Hr_SegSex_Fim,   camp_Hr_Sabado_Inicio,
            camp_Hr_Sabado_Fim,    camp_Hr_Domingo_Inicio, camp_Hr_Domingo_Fim};
}

QTime TDaoConexaoTelefonia::getCamp_HoraInicio(const QDate &DataRef) const
{
    return getHorarioCampanha().getHoraInicio(DataRef);
}

QTime TDaoConexaoTelefonia::getCamp_HoraFim(const QDate &DataRef) const
{
    return getHorarioCampanha().getHoraFim(DataRef);
}

QDateTime TDaoConexaoTelefonia::getCamp_DataHoraInicio(const QDateTime &DataRef) const
{
    // An invalid DataRef falls back to the database time loaded with the rows; only its date is
    // used.
    return getHorarioCampanha().getDataHoraInicio((DataRef.isValid() ? DataRef : DtHr_Ultima_Atualizacao).date());
}

QDateTime TDaoConexaoTelefonia::getCamp_DataHoraFim(const QDateTime &DataRef) const
{
    return getHorarioCampanha().getDataHoraFim((DataRef.isValid() ? DataRef : DtHr_Ultima_Atualizacao).date());
}

qint64 TDaoConexaoTelefonia::getSegundosProximoIntervalo() const
{
    return getHorarioCampanha().getSegundosProximoIntervalo(DtHr_Ultima_Atualizacao.date());
}

THorarioTelefonia TDaoConexaoTelefonia::getHorario() const
{
    const QDate hoje = DtHr_Ultima_Atualizacao.date();
    const THorarioCampanha campanha = getHorarioCampanha();
    // The campaign window is the one for the day of the loaded database time. The user's own hours
    // are parsed from text with StrToTimeDef, and hr_Seg_LogarAntecipado is passed on with them.
    return {campanha.getHoraInicio(hoje), campanha.getHoraFim(hoje), TFuncoes::StrToTimeDef(usu_HoraInicio),
            TFuncoes::StrToTimeDef(usu_HoraFim), hr_Seg_LogarAntecipado};
}

bool TDaoConexaoTelefonia::isUsuarioDentroHorario()
{
    if (id_Usuario <= 0)
        return false;
    const THorarioTelefonia horario = getHorario();
    // The window comes from the loaded day, but the time compared is read fresh from the database
    // by getDataHoraBanco.
    return horario.isDentro(getDataHoraBanco().time());
}

void TDaoConexaoTelefonia::CarregarPropriedades()
{
    auto texto = [this](const char *campo) { return FieldByName(QLatin1String(campo)).asString(); };
    auto inteiro = [this](const char *campo) { return FieldByName(QLatin1String(campo)).asInteger(); };
    id_Campanha = inteiro("id_Campanha");
    id_GrupoUsuario = inteiro("id_GrupoUsuario");
    grp_Desc = texto("grp_Desc");
    id_Usuario = inteiro("id_Usuario");
    usu_Nome = texto("usu_Nome");
    usu_Ramal = texto("usu_Ramal");
    usu_SenhaRamal = texto("usu_SenhaRamal");
    grpd_Ordem = int(inteiro("grpd_Ordem"));
    id_Pabx = inteiro("id_Pabx");
    id_DID = inteiro("id_DID");
    did_Numero = texto("did_Numero");
    id_TipoDiscagem = IDToRegTipoDiscagem(texto("id_TipoDiscagem"));
    TipoDisc_Desc = texto("TIPODISC_DESC");
    id_Rota = inteiro("id_Rota");
    rot_Numero = texto("rot_Numero");
    rot_Desc = texto("rot_Desc");
    pbx_Desc = texto("pbx_Desc");
    pbx_IP = texto("pbx_IP");
    bool ok = false;
    // The port arrives as text and is trimmed and parsed: " 5061 " gives 5061, and an empty or
    // non-numeric text gives 0.
    pbx_Porta = texto("pbx_Porta").trimmed().toInt(&ok);
    if (!ok)
        pbx_Porta = 0;
    usu_HoraInicio = texto("USU_HORAINICIO");
    usu_HoraFim = texto("USU_HORAFIM");
    hr_Seg_LogarAntecipado = int(inteiro("hr_Seg_LogarAntecipado"));
    hr_Seg_TentForaHorario = int(inteiro("hr_Seg_TentForaHorario"));
    DtHr_Ultima_Atualizacao = FieldByName(QStringLiteral("DTHR_ULTIMA_ATUALIZACAO")).asDateTime();
    camp_Hr_SegSex_Inicio = texto("camp_Hr_SegSex_Inicio");
    camp_Hr_SegSex_Fim = texto("camp_Hr_SegSex_Fim");
    camp_Hr_Sabado_Inicio = texto("camp_Hr_Sabado_Inicio");
    camp_Hr_Sabado_Fim = texto("camp_Hr_Sabado_Fim");
    camp_Hr_Domingo_Inicio = texto("camp_Hr_Domingo_Inicio");
    camp_Hr_Domingo_Fim = texto("camp_Hr_Domingo_Fim");
}
