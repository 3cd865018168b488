/*
 * Builds the SELECT texts that the selection dialogs run, each listing the rows a dialog can still
 * offer. The texts keep the schema markers <%DOM>, <%CAMP> and <%COMUM>, which TDAO::ExecutarQuery
 * replaces through the connection's ReplaceSQLSchema, while StatusLigacaoForaDoPerfilRenitencia
 * names its schemas directly. Ids are written as plain decimal numbers with no quoting, and
 * UsuariosPorPerfil holds the join shared by the supervisor and operator lists.
 */
#include "data/ConsultasSelecao.h"

#include "data/DAO.h"
#include "data/Enumeracoes.h"

namespace ConsultasSelecao {

namespace {

// Decimal text of the id, for example 42 gives "42".
QString id(qint64 valor) { return QString::number(valor); }

// Users linked to the campaign through a profile with that flag.
QString UsuariosPorPerfil(qint64 idCampanha, const QString &condicaoPerfil)
{
    // %2 is spliced in as raw SQL, so callers pass a complete condition over the aliases U, R and
    // P. One row comes out for each R_UsuarioCampanha row of the campaign that passes the
    // condition.
    return QStringLiteral("SELECT U.id_Usuario, U.usu_Nome, U.usu_Login, P.per_Desc "
                          "FROM <%DOM>.R_UsuarioCampanha R "
                          "INNER JOIN <%DOM>.Usuario U ON U.id_Usuario = R.id_Usuario "
                          "INNER JOIN <%DOM>.Perfil P ON P.id_Perfil = R.id_Perfil "
                          "WHERE R.id_Campanha = %1 AND %2 ORDER BY U.usu_Nome")
        .arg(id(idCampanha), condicaoPerfil);
}

} // namespace

QString UsuariosForaDaCampanha(qint64 idCampanha, bool SomenteSemCampanha)
{
    // Q counts each user's links over all campaigns. Because NOT EXISTS removes users linked to
    // this campaign, QTDE here counts only links to other campaigns. The optional %2 is appended
    // after the NOT EXISTS, so with SomenteSemCampanha only users whose count is null or 0 remain.
    return QStringLiteral("SELECT U.id_Usuario, U.usu_Nome, U.usu_Login, Q.QTDE "
                          "FROM <%DOM>.Usuario U "
                          "LEFT JOIN (SELECT R.id_Usuario, COUNT(*) QTDE FROM <%DOM>.R_UsuarioCampanha R "
                          "GROUP BY R.id_Usuario) Q ON Q.id_Usuario = U.id_Usuario "
                          "WHERE U.id_Ativo = 1 AND U.usu_Sistema = 'N' "
                          "AND NOT EXISTS (SELECT 1 FROM <%DOM>.R_UsuarioCampanha X "
                          "WHERE X.id_Usuario = U.id_Usuario AND X.id_Campanha = %1)%2 "
                          "ORDER BY U.usu_Nome")
        .arg(id(idCampanha), SomenteSemCampanha ? QStringLiteral(" AND (Q.QTDE IS NULL OR Q.QTDE = 0)") : QString());
}

QString SupervisoresDaCampanha(qint64 idCampanha)
{
    // Supervisors are picked by the profile's supervisor-password flag alone.
    return UsuariosPorPerfil(idCampanha, QStringLiteral("P.per_SenhaSupervisor = 'S'"));
}

QString OperadoresDaCampanha(qint64 idCampanha)
{
    // Virtual users are left out even when their profile is an operator profile.
    return UsuariosPorPerfil(idCampanha, QStringLiteral("P.per_Operador = 'S' AND U.usu_Virtual = 'N'"));
}

QString CampanhasExceto(const QList<qint64> &idsCampanha)
{
    // The list comes in parentheses, for example ids 3 and 7 give "NOT IN (3, 7)" and an empty
    // list gives "NOT IN (0)".
    return QStringLiteral("SELECT C.id_Campanha, C.camp_Desc FROM <%DOM>.Campanha C "
                          "WHERE C.id_Campanha NOT IN %1 ORDER BY C.camp_Desc")
        .arg(TDAO::getDBFmtInIntArray(idsCampanha, true));
}

QString CampanhasSemVersao(qint64 idVersaoSistema)
{
    // Only active VersaoOperacao rows count, so a campaign whose row for this version is inactive
    // is still listed.
    return QStringLiteral("SELECT 'N' AS SELECAO, C.id_Campanha, C.camp_Desc FROM <%DOM>.Campanha C "
                          "WHERE NOT EXISTS (SELECT 1 FROM <%DOM>.VersaoOperacao V WHERE V.id_Campanha = C.id_Campanha "
                          "AND V.id_VersaoSistema = %1 AND V.id_Ativo = 1) ORDER BY C.camp_Desc")
        .arg(id(idVersaoSistema));
}

QString Skills()
{
    // Every skill of the campaign schema, with no filter, sorted by description.
    return QStringLiteral("SELECT S.id_Skill, S.skl_Desc FROM <%CAMP>.Skill S ORDER BY S.skl_Desc");
}

QString SkillsForaDoGrupo(qint64 idGrupoUsuario)
{
    // A skill is listed once no R_GrupoSkill row ties it to this group.
    return QStringLiteral("SELECT S.id_Skill, S.skl_Desc FROM <%CAMP>.Skill S "
                          "WHERE NOT EXISTS (SELECT 1 FROM <%CAMP>.R_GrupoSkill R WHERE R.id_Skill = S.id_Skill "
                          "AND R.id_GrupoUsuario = %1) ORDER BY S.skl_Desc")
        .arg(id(idGrupoUsuario));
}

QString DACsDoGrupo(qint64 idGrupoUsuario)
{
    // The id text of the manual dialing kind, spliced unquoted as %2 in both places below.
    const QString manual = RegTipoDiscagemToID(TRegTipoDiscagem::tdManual);
    // The first condition lets manual numbers through even when some group already has them, and
    // other kinds only when no group has them. The second compares two booleans: the group's own
    // numbers rule out every number of the same side, manual or not. For example, a group that
    // already has one non-manual number sees only manual numbers. The result is sorted by dialing
    // kind id, descending, then by number.
    return QStringLiteral(
               "SELECT D.id_DID, CONCAT(P.pbx_Desc, ' - ', 'DAC: ', D.did_Numero, ' - ', T.tp_Desc) AS DESC_GERAL, "
               "D.did_Numero, T.tp_Desc, D.id_TipoDiscagem "
               "FROM <%DOM>.DID D "
               "INNER JOIN <%DOM>.Rota R ON R.id_Rota = D.id_Rota "
               "INNER JOIN <%DOM>.PABX P ON P.id_PABX = R.id_PABX "
               "INNER JOIN <%COMUM>.TipoDiscagem T ON T.id_TipoDiscagem = D.id_TipoDiscagem "
               "WHERE R.id_Ativo = 1 "
               "AND (D.id_TipoDiscagem = %2 OR NOT EXISTS (SELECT 1 FROM <%DOM>.R_GrupoUsuarioDID G "
               "WHERE G.id_DID = D.id_DID)) "
               "AND NOT EXISTS (SELECT 1 FROM <%DOM>.R_GrupoUsuarioDID G2 "
               "INNER JOIN <%DOM>.DID D2 ON D2.id_DID = G2.id_DID "
               "WHERE G2.id_GrupoUsuario = %1 AND (D2.id_TipoDiscagem = %2) = (D.id_TipoDiscagem = %2)) "
               "ORDER BY D.id_TipoDiscagem DESC, D.did_Numero")
        .arg(id(idGrupoUsuario), manual);
}

QString PausasForaDaCampanha(qint64 idCampanha)
{
    // The inner join leaves out pauses whose type has no TipoPausa row, and only active pauses are
    // offered.
    return QStringLiteral("SELECT P.id_Pausa, P.psa_Desc, TP.tpp_Desc FROM <%DOM>.Pausa P "
                          "INNER JOIN <%COMUM>.TipoPausa TP ON TP.id_TipoPausa = P.id_TipoPausa "
                          "WHERE P.id_Ativo = 1 AND NOT EXISTS (SELECT 1 FROM <%DOM>.PausaCampanha PC "
                          "WHERE PC.id_Pausa = P.id_Pausa AND PC.id_Campanha = %1) ORDER BY P.psa_Desc")
        .arg(id(idCampanha));
}

QString StatusLigacaoForaDoPerfilRenitencia(qint64 idPerfilRenitencia)
{
    // A status qualifies when its configuration allows scheduling or attempts, and drops out once
    // any item of this profile names it; the id goes through arg(qint64) directly.
    return QStringLiteral(
               "select SL.id_StatusLigacao, SL.sta_Desc from universal.statusligacao SL "
               "inner join dominiox.confstatusligacao CSL on CSL.id_StatusLigacao = SL.id_StatusLigacao "
               "where (CSL.sta_Permite_Agendamento = 'S' OR CSL.sta_Permite_Tentativas = 'S') "
               "and not exists (select * from dominiox.perfilrenitenciaitem X where X.id_PerfilRenitencia = %1 "
               "and X.id_StatusLigacao = SL.id_StatusLigacao ) order by SL.id_StatusLigacao")
        .arg(idPerfilRenitencia);
}

} // namespace ConsultasSelecao
