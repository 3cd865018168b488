/*
 * Adds telephony to a login scenario. TCenarioTelefonia builds its own TCenarioLogin, creates a
 * campaign from it, and then adds rows through that scenario's admin connection: hours, operators,
 * groups, a PABX with its route, DIDs, grants and pauses. Every new id goes into one of its lists.
 * The destructor deletes those rows before the login scenario's own destructor runs.
 */
#pragma once

#include "support/LoginTeste.h"

#include "data/Enumeracoes.h"

#include <QList>

// A campaign with telephony for one test process: on top of the login
// scenario (pool, campaign, users, groups), a PABX with a route, DIDs granted
// to groups, working hours and pauses. Everything it made is removed at the
// end, before the login scenario removes its own rows.
class TCenarioTelefonia
{
public:
    // Login is built before this body runs, so its pool, account and cleanup lists already exist.
    TCenarioTelefonia()
    {
        // The name gets the process suffix (for example "TEL 4321"), and the campaign gets a
        // CAMPANHABANCO row with the process's database account.
        Campanha = Login.NovaCampanha(QStringLiteral("TEL "));
        // Open all day by default, so a test only calls this again when it checks hours.
        setHorarioCampanha(QStringLiteral("00:00:00"), QStringLiteral("23:59:59"));
    }

    // Runs before the Login member is destroyed, so these rows go while the users, groups and
    // campaign they name still exist.
    ~TCenarioTelefonia()
    {
        const QString campanha = QString::number(Campanha);
        // The order removes rows that name another row's id before that row: grants before DIDs,
        // DIDs before routes, routes before PABXs. Users' hour columns are set to NULL before the
        // hours are deleted. PAUSACAMPANHA matches either the campaign or a pause, so links made
        // for other campaigns also go. An empty list still gives "(0)".
        for (const QString &limpeza :
             {QStringLiteral("DELETE FROM dominiox.PAUSACAMPANHA WHERE id_Campanha = ") + campanha
                  + QStringLiteral(" OR id_Pausa IN ") + TesteSql::lista(Pausas),
              QStringLiteral("DELETE FROM dominiox.PAUSA WHERE id_Pausa IN ") + TesteSql::lista(Pausas),
              QStringLiteral("DELETE FROM dominiox.R_GRUPOUSUARIODID WHERE id_DID IN ") + TesteSql::lista(DIDs),
              QStringLiteral("DELETE FROM dominiox.DID WHERE id_DID IN ") + TesteSql::lista(DIDs),
              QStringLiteral("DELETE FROM dominiox.ROTA WHERE id_PABX IN ") + TesteSql::lista(Pabxs),
              QStringLiteral("DELETE FROM dominiox.PABX WHERE id_PABX IN ") + TesteSql::lista(Pabxs),
              QStringLiteral("UPDATE dominiox.USUARIO SET id_Horario_SegSex = NULL, id_Horario_Sabado = NULL, "
                             "id_Horario_Domingo = NULL WHERE id_Horario_SegSex IN %1 OR id_Horario_Sabado IN %1 "
                             "OR id_Horario_Domingo IN %1")
                  .arg(TesteSql::lista(Horarios)),
              QStringLiteral("DELETE FROM dominiox.HORARIOOPERADOR WHERE id_Horario IN ") + TesteSql::lista(Horarios)}) {
            // A failing cleanup is swallowed so the remaining statements still run.
            try {
                Login.sql(limpeza);
            } catch (const std::exception &) {
            }
        }
    }

    // The same opening and closing time every day.
    void setHorarioCampanha(const QString &inicio, const QString &fim)
    {
        // Each of %1 and %2 appears three times and is filled everywhere by one arg call; %3 is
        // the campaign.
        Login.sql(QStringLiteral("UPDATE dominiox.CAMPANHA SET camp_Hr_SegSex_Inicio = '%1', camp_Hr_SegSex_Fim = '%2', "
                                 "camp_Hr_Sabado_Inicio = '%1', camp_Hr_Sabado_Fim = '%2', camp_Hr_Domingo_Inicio = '%1', "
                                 "camp_Hr_Domingo_Fim = '%2' WHERE id_Campanha = %3")
                      .arg(inicio, fim)
                      .arg(Campanha));
    }

    // segAntecipado and segTentativa go into hr_Seg_LogarAntecipado and hr_Seg_TentForaHorario as
    // given; the description is always 'H'.
    qint64 NovoHorario(const QString &inicio, const QString &fim, int segAntecipado = 0, int segTentativa = 30)
    {
        Login.sql(QStringLiteral("INSERT INTO dominiox.HORARIOOPERADOR (hr_Desc, hr_Inicio, hr_Fim, "
                                 "hr_Seg_LogarAntecipado, hr_Seg_TentForaHorario) VALUES ('H', '%1', '%2', %3, %4)")
                      .arg(inicio, fim)
                      .arg(segAntecipado)
                      .arg(segTentativa));
        // getLastId reads the Admin connection, the same one Login.sql just used for the insert.
        return Horarios.emplace_back(Login.Admin->getLastId());
    }

    // The same working hours every day of the week.
    void setHorarioOperador(qint64 idUsuario, qint64 idHorario)
    {
        Login.sql(QStringLiteral("UPDATE dominiox.USUARIO SET id_Horario_SegSex = %1, id_Horario_Sabado = %1, "
                                 "id_Horario_Domingo = %1 WHERE id_Usuario = %2")
                      .arg(idHorario)
                      .arg(idUsuario));
    }

    // An operator of a group with an extension, working all day.
    qint64 NovoOperador(const QString &loginBase, qint64 idGrupo, const QString &ramal)
    {
        // Login is the base with the suffix in upper case; the password is "senha1".
        const qint64 id = Login.NovoUsuario(loginBase, QStringLiteral("senha1"));
        // The extension password is "r" plus the extension, for example ramal "2001" gives
        // "r2001".
        Login.sql(QStringLiteral("UPDATE dominiox.USUARIO SET usu_Ramal = '%1', usu_SenhaRamal = 'r%1' "
                                 "WHERE id_Usuario = %2")
                      .arg(ramal)
                      .arg(id));
        // Each operator gets a new hours row from 00:00 to 23:59, recorded in Horarios.
        setHorarioOperador(id, NovoHorario(QStringLiteral("00:00"), QStringLiteral("23:59")));
        // The login scenario deletes this membership later, through its user list.
        Login.sql(QStringLiteral("INSERT INTO dominiox.R_USUARIOGRUPO (id_Usuario, id_GrupoUsuario) VALUES (%1, %2)")
                      .arg(id)
                      .arg(idGrupo));
        return id;
    }

    // Order 1; the login scenario deletes the group with the campaign's groups.
    qint64 NovoGrupo(const QString &desc) { return Login.NovoGrupo(Campanha, desc, 1); }

    // The port is both the description suffix and pbx_Porta, so 4000 gives 'PABX 4000' on port
    // '4000'.
    qint64 NovoPabx(int porta, const QString &ip = QStringLiteral("127.0.0.1"))
    {
        Login.sql(QStringLiteral("INSERT INTO dominiox.PABX (pbx_Desc, pbx_IP, pbx_Porta) VALUES ('PABX %1', '%2', '%1')")
                      .arg(porta)
                      .arg(ip));
        const qint64 id = Pabxs.emplace_back(Login.Admin->getLastId());
        // Each PABX gets one route, number 7.
        Login.sql(QStringLiteral("INSERT INTO dominiox.ROTA (id_PABX, rot_Numero, rot_Desc) VALUES (%1, 7, 'ROTA')")
                      .arg(id));
        // Overwritten by every new PABX, so NovoDID always uses the most recent one.
        Rota = Login.Admin->getLastId();
        return id;
    }

    // A DID of the campaign on the last route made.
    qint64 NovoDID(const QString &numero, TRegTipoDiscagem tipo)
    {
        // The first arg fills %1 with the campaign, the second fills %2 and %3, and the last fills
        // %4 with Rota. Rota is still 0 if no PABX has been made.
        Login.sql(QStringLiteral("INSERT INTO dominiox.DID (id_Campanha, did_Numero, id_TipoDiscagem, id_Rota) "
                                 "VALUES (%1, '%2', %3, %4)")
                      .arg(Campanha)
                      .arg(numero, RegTipoDiscagemToID(tipo))
                      .arg(Rota));
        // Recorded so the destructor removes both the DID and its grants.
        return DIDs.emplace_back(Login.Admin->getLastId());
    }

    // ordem goes into grpd_Ordem. ativo is written as id_Ativo 1, or 2 when false.
    void Conceder(qint64 idGrupo, qint64 idDID, int ordem, bool ativo = true)
    {
        Login.sql(QStringLiteral("INSERT INTO dominiox.R_GRUPOUSUARIODID (id_GrupoUsuario, id_DID, grpd_Ordem, id_Ativo) "
                                 "VALUES (%1, %2, %3, %4)")
                      .arg(idGrupo)
                      .arg(idDID)
                      .arg(ordem)
                      .arg(ativo ? 1 : 2));
    }

    // The defaults describe an active pause with no maximum, a zero minimum, and release allowed
    // to the operator.
    struct TPausaTeste
    {
        QString Desc = QStringLiteral("PAUSA");
        int SegTempo = 0; // 0: no maximum
        bool Decrementar = false;
        int SegMinimo = 0;
        bool OperDespausa = true;
        bool OperDespausaAtrasado = true;
        bool SomenteSupervisor = false;
        bool Ativa = true;
    };

    // The pause type is always 2. SegTempo 0 or less writes NULL.
    qint64 NovaPausa(const TPausaTeste &p)
    {
        // %1 to %3 are filled by one arg call, then %4 and %5 are filled one at a time, then %6 to
        // %8 together.
        Login.sql(QStringLiteral("INSERT INTO dominiox.PAUSA (psa_Desc, id_TipoPausa, psa_SegTempo, psa_DecrementarTempo, "
                                 "id_Ativo, psa_SegMinimoPausado_DEF, psa_SomenteSupervisor_DEF, psa_OperDespausa_DEF, "
                                 "psa_OperDespausaAtrasado_DEF) VALUES ('%1', 2, %2, '%3', %4, %5, '%6', '%7', '%8')")
                      .arg(p.Desc, p.SegTempo > 0 ? QString::number(p.SegTempo) : QStringLiteral("NULL"),
                           TesteSql::sn(p.Decrementar))
                      .arg(p.Ativa ? 1 : 2)
                      .arg(p.SegMinimo)
                      .arg(TesteSql::sn(p.SomenteSupervisor), TesteSql::sn(p.OperDespausa),
                           TesteSql::sn(p.OperDespausaAtrasado)));
        // Recorded so the destructor removes the pause and every link to it.
        return Pausas.emplace_back(Login.Admin->getLastId());
    }

    // Each field maps to a psc_ column of PAUSACAMPANHA; UsarDefault fills psc_UsarConfDefault.
    struct TVinculoTeste
    {
        qint64 idGrupo = 0; // 0: NULL
        bool Visivel = true;
        bool UsarDefault = true;
        int SegMinimo = 0;
        bool OperDespausa = true;
        bool OperDespausaAtrasado = true;
        bool SomenteSupervisor = false;
        int Ordem = 0;
    };

    // With idCampanha 0 the link goes to the scenario's campaign; otherwise to the given one.
    qint64 Vincular(qint64 idPausa, const TVinculoTeste &v, qint64 idCampanha = 0)
    {
        Login.sql(QStringLiteral("INSERT INTO dominiox.PAUSACAMPANHA (id_Pausa, id_Campanha, id_GrupoUsuario, psc_Visivel, "
                                 "psc_UsarConfDefault, psc_SegMinimoPausado, psc_SomenteSupervisor, psc_OperDespausa, "
                                 "psc_OperDespausaAtrasado, psc_Ordem) VALUES (%1, %2, %3, '%4', '%5', %6, '%7', '%8', "
                                 "'%9', %10)")
                      .arg(idPausa)
                      .arg(idCampanha > 0 ? idCampanha : Campanha)
                      .arg(v.idGrupo > 0 ? QString::number(v.idGrupo) : QStringLiteral("NULL"))
                      .arg(TesteSql::sn(v.Visivel), TesteSql::sn(v.UsarDefault))
                      .arg(v.SegMinimo)
                      .arg(TesteSql::sn(v.SomenteSupervisor), TesteSql::sn(v.OperDespausa), TesteSql::sn(v.OperDespausaAtrasado))
                      .arg(v.Ordem));
        // The link id is not kept; the destructor finds the link through its campaign or its
        // pause.
        return Login.Admin->getLastId();
    }

    // Declared first, so it is built first and destroyed after this class's destructor body.
    TCenarioLogin Login; // first made, last removed
    qint64 Campanha = 0;
    // The route of the last NovoPabx call; 0 before any.
    qint64 Rota = 0;
    // Ids the destructor deletes; only ids added here are removed.
    QList<qint64> Pabxs, DIDs, Pausas, Horarios;

};
