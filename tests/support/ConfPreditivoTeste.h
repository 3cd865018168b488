#pragma once

#include "support/PlanilhaTeste.h"

#include "data/dialer/DaoConfGrupoUsuarioPreditivo.h"

#include <QLocale>

// A group of a campaign of the test's own (dialling hours on weekdays only),
// with a post-call time of 45 s and no predictive settings yet.
class TTesteConfPreditivo : public TTesteLeads
{
protected:
    void SetUp() override
    {
        TTesteLeads::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Numbers are typed and shown as the supervisors' locale writes them.
        localAnterior = QLocale();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        const qint64 campanha = inserir(*dm, QStringLiteral("INSERT INTO <%DOM>.CAMPANHA (camp_Desc,"
                                                            " camp_HrDisc_SegSex_Inicio, camp_HrDisc_SegSex_Fim)"
                                                            " VALUES ('%1', '08:00:00', '20:30:00')")
                                                 .arg(unico(QStringLiteral("CAMP"))));
        idGrupo = inserir(*dm, QStringLiteral("INSERT INTO <%DOM>.GRUPOUSUARIO (id_Campanha, grp_Desc) VALUES (%1, '%2')")
                                   .arg(campanha)
                                   .arg(unico(QStringLiteral("GRUPO"))));
        executar(*dm, QStringLiteral("INSERT INTO <%DOM>.CONFGRUPOUSUARIO (id_GrupoUsuario, cfg_SegTempo_PosChamada)"
                                     " VALUES (%1, 45)")
                          .arg(idGrupo));
    }
    void TearDown() override { QLocale::setDefault(localAnterior); }

    // The stored value of a column of the group's row ("-" without a row).
    QString coluna(const QString &nome)
    {
        const QVariant v = valor(*dm, QStringLiteral("SELECT COALESCE(CAST(%1 AS CHAR), 'NULL') FROM"
                                                     " <%DOM>.ConfGrupoUsuarioPreditivo WHERE id_GrupoUsuario = %2")
                                          .arg(nome)
                                          .arg(idGrupo));
        return v.isNull() ? QStringLiteral("-") : v.toString();
    }
    void gravarColuna(const QString &nome, const QString &valorSql)
    {
        executar(*dm, QStringLiteral("UPDATE <%DOM>.ConfGrupoUsuarioPreditivo SET %1 = %2 WHERE id_GrupoUsuario = %3")
                          .arg(nome, valorSql)
                          .arg(idGrupo));
    }
    int linhas()
    {
        return valor(*dm, QStringLiteral("SELECT COUNT(*) FROM <%DOM>.ConfGrupoUsuarioPreditivo WHERE id_GrupoUsuario = %1")
                              .arg(idGrupo))
            .toInt();
    }

    qint64 idGrupo = 0;
    QLocale localAnterior;
};
