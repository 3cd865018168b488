/*
 * Maintains the link between a user and a campaign, keyed by both ids, and reads it together with
 * the names of the user, campaign, profile, schedules, group and supervisor. The two Selecionar
 * overloads share the query and the name-then-campaign order; the second finds a campaign's users
 * by login and password level. Salvar and Excluir take the pair as arguments rather than from the
 * fields, and Salvar decides between insert and update by itself.
 */
#include "data/users/DaoRUsuarioCampanha.h"

#include "data/SqlTexto.h"

namespace {
const QString Tabela = QStringLiteral("<%DOM>.R_USUARIOCAMPANHA");
}

const QString TDaoRUsuarioCampanha::OrderBy = QStringLiteral("U.USU_NOME, C.CAMP_DESC");

TDaoRUsuarioCampanha::TDaoRUsuarioCampanha(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // Left joins keep a user who has no weekday, Saturday or Sunday schedule or no supervisor, and
    // those names read empty. grp_Desc is the alphabetically first group the user has in that
    // campaign, or null when there is none.
    QuerySelect = QStringLiteral(
        "SELECT R.*, U.usu_Nome, U.usu_Login, U.usu_Virtual, U.usu_Teste, C.CAMP_DESC, C.CAMP_SENHAVNC, "
        "P.per_Desc, P.id_Ativo per_id_Ativo, P.per_Operador, P.per_SenhaSupervisor, P.per_SenhaAuditor, "
        "HSS.hr_Desc hr_Desc_SegSex, HSA.hr_Desc hr_Desc_Sabado, HDO.hr_Desc hr_Desc_Domingo, "
        "(SELECT MIN(G.grp_Desc) FROM <%DOM>.R_UsuarioGrupo UG INNER JOIN <%DOM>.GrupoUsuario G "
        "ON G.id_GrupoUsuario = UG.id_GrupoUsuario WHERE UG.id_Usuario = R.id_Usuario "
        "AND G.id_Campanha = R.id_Campanha) grp_Desc, "
        "SUP.usu_Nome usu_Nome_Supervisor "
        "FROM <%DOM>.R_UsuarioCampanha R "
        "INNER JOIN <%DOM>.Usuario U ON U.id_Usuario = R.id_Usuario "
        "INNER JOIN <%DOM>.Campanha C ON C.id_Campanha = R.id_Campanha "
        "INNER JOIN <%DOM>.Perfil P ON P.id_Perfil = R.id_Perfil "
        "LEFT JOIN <%DOM>.HorarioOperador HSS ON HSS.id_Horario = U.id_Horario_SegSex "
        "LEFT JOIN <%DOM>.HorarioOperador HSA ON HSA.id_Horario = U.id_Horario_Sabado "
        "LEFT JOIN <%DOM>.HorarioOperador HDO ON HDO.id_Horario = U.id_Horario_Domingo "
        "LEFT JOIN <%DOM>.Usuario SUP ON SUP.id_Usuario = R.id_Usuario_Supervisor "
        "WHERE 1 = 1");
}

int TDaoRUsuarioCampanha::Selecionar(qint64 idUsuario, qint64 idCampanha)
{
    QStringList condicoes;
    if (idUsuario > 0)
        condicoes << QStringLiteral("R.ID_USUARIO = ") + QString::number(idUsuario);
    if (idCampanha > 0)
        condicoes << QStringLiteral("R.ID_CAMPANHA = ") + QString::number(idCampanha);
    return ExecutarQuery(MontarSelecao(condicoes, OrderBy));
}

// An argument left empty or false drops its condition.
int TDaoRUsuarioCampanha::Selecionar(qint64 idCampanha, const QString &Login, bool SenhaSupervisor, bool SenhaAuditor)
{
    QStringList condicoes;
    if (idCampanha > 0)
        condicoes << QStringLiteral("R.ID_CAMPANHA = ") + QString::number(idCampanha);
    // The login is upper-cased before quoting and compared with the column as stored, so only a
    // login stored in upper case matches.
    if (!Login.isEmpty())
        condicoes << QStringLiteral("U.USU_LOGIN = ") + QuotedStr(Login.toUpper());
    QStringList niveis;
    if (SenhaSupervisor)
        niveis << QStringLiteral("P.PER_SENHASUPERVISOR = 'S'");
    if (SenhaAuditor)
        niveis << QStringLiteral("P.PER_SENHAAUDITOR = 'S'");
    // The levels are joined with OR inside brackets: both flags give (P.PER_SENHASUPERVISOR = 'S'
    // OR P.PER_SENHAAUDITOR = 'S'), and neither flag leaves the level unfiltered.
    if (!niveis.isEmpty())
        condicoes << QLatin1Char('(') + niveis.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return ExecutarQuery(MontarSelecao(condicoes, OrderBy));
}

void TDaoRUsuarioCampanha::CarregarPropriedades()
{
    id_Usuario = FieldByName(QStringLiteral("id_Usuario")).asInteger();
    id_Campanha = FieldByName(QStringLiteral("id_Campanha")).asInteger();
    // usc_Principal and the user and profile flags are read through StrToBoolean of their stored
    // text.
    usc_Principal = StrToBoolean(FieldByName(QStringLiteral("usc_Principal")).asString());
    id_Perfil = FieldByName(QStringLiteral("id_Perfil")).asInteger();
    id_Usuario_Supervisor = FieldByName(QStringLiteral("id_Usuario_Supervisor")).asInteger();
    usu_Nome = FieldByName(QStringLiteral("usu_Nome")).asString();
    usu_Login = FieldByName(QStringLiteral("usu_Login")).asString();
    usu_Virtual = StrToBoolean(FieldByName(QStringLiteral("usu_Virtual")).asString());
    usu_Teste = StrToBoolean(FieldByName(QStringLiteral("usu_Teste")).asString());
    Camp_Desc = FieldByName(QStringLiteral("Camp_Desc")).asString();
    Camp_SenhaVNC = FieldByName(QStringLiteral("Camp_SenhaVNC")).asString();
    Per_Desc = FieldByName(QStringLiteral("Per_Desc")).asString();
    per_Operador = StrToBoolean(FieldByName(QStringLiteral("per_Operador")).asString());
    per_SenhaSupervisor = StrToBoolean(FieldByName(QStringLiteral("per_SenhaSupervisor")).asString());
    per_SenhaAuditor = StrToBoolean(FieldByName(QStringLiteral("per_SenhaAuditor")).asString());
    hr_Desc_SegSex = FieldByName(QStringLiteral("hr_Desc_SegSex")).asString();
    hr_Desc_Sabado = FieldByName(QStringLiteral("hr_Desc_Sabado")).asString();
    hr_Desc_Domingo = FieldByName(QStringLiteral("hr_Desc_Domingo")).asString();
    grp_Desc = FieldByName(QStringLiteral("grp_Desc")).asString();
    usu_Nome_Supervisor = FieldByName(QStringLiteral("usu_Nome_Supervisor")).asString();
}

bool TDaoRUsuarioCampanha::Salvar(qint64 idUsuario, qint64 idCampanha)
{
    // When the open current row already is this pair, the link exists and the database probe is
    // skipped.
    const bool doProprioVinculo = isAberto() && RecordCount() > 0 && id_Usuario == idUsuario
        && id_Campanha == idCampanha;
    // Otherwise a null result from the probe is taken to mean no link row, which selects an
    // insert.
    const bool existe = doProprioVinculo
        || !getDataModuleConexao()
                ->ConsultarValor(QStringLiteral("SELECT 1 FROM <%DOM>.R_USUARIOCAMPANHA WHERE id_Usuario = ")
                                     + QString::number(idUsuario) + QStringLiteral(" AND id_Campanha = ")
                                     + QString::number(idCampanha),
                                 QStringLiteral("TDaoRUsuarioCampanha.Salvar"))
                .isNull();
    auto dml = getNovoComandoDML(existe ? dmlUpdate : dmlInsert, Tabela);
    // On an update both ids are flagged as the row's key; on an insert they are plain values.
    dml->AddCampo(QStringLiteral("id_Usuario"), idUsuario, existe);
    dml->AddCampo(QStringLiteral("id_Campanha"), idCampanha, existe);
    dml->AddCampo(QStringLiteral("usc_Principal"), usc_Principal);
    dml->AddCampo(QStringLiteral("id_Perfil"), id_Perfil);
    // A supervisor of 0 or below is written as an empty text instead of an id.
    if (id_Usuario_Supervisor > 0)
        dml->AddCampo(QStringLiteral("id_Usuario_Supervisor"), id_Usuario_Supervisor);
    else
        dml->AddCampo(QStringLiteral("id_Usuario_Supervisor"), QString());
    ExecutarComandoDML(*dml);
    return true;
}

bool TDaoRUsuarioCampanha::Excluir(qint64 idUsuario, qint64 idCampanha)
{
    // Both ids are required; with either one missing nothing is deleted.
    if (idUsuario <= 0 || idCampanha <= 0)
        return false;
    auto dml = getNovoComandoDML(dmlDelete, Tabela);
    dml->AddCampo(QStringLiteral("id_Usuario"), idUsuario, true);
    dml->AddCampo(QStringLiteral("id_Campanha"), idCampanha, true);
    ExecutarComandoDML(*dml);
    return true;
}
