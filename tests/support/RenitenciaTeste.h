/*
 * Provides call statuses and retry profiles for tests that share one database, on a connection the
 * caller owns. Each scenario reserves five status ids derived from the process id and from which
 * of two slots it takes. It inserts those statuses and four of their configurations, and records
 * the profiles made for it. Limpar runs before the inserts, to clear leftovers with the same ids,
 * and again in the destructor.
 */
#pragma once

#include "support/PlanilhaTeste.h"

#include <QCoreApplication>
#include <QList>

// Call results of a test of retry profiles, with the configurations that
// decide which parts of an item apply, and the profiles the test creates.
// Ids are this process's own, so tests side by side never meet; everything
// is removed when the scenario goes.
class TCenarioRenitencia
{
public:
    // Keeps a reference to dm, which must outlive the scenario.
    explicit TCenarioRenitencia(TDataModuleConexao &dm) : Dm(dm)
    {
        static int serie = 0;
        // For pid 12345: 500000 + 12345 × 10 = 623450, giving 623450 to 623454. The next scenario
        // in the process takes 623455 to 623459, and the third reuses 623450. So at most two live
        // at once without clashing.
        Base = 500000 + int(QCoreApplication::applicationPid() % 40000) * 10 + (serie++ % 2) * 5;
        // Perfis is still empty here, so only rows in the status range are cleared.
        Limpar();
        // executar splits on ";", so these descriptions must hold none. SemConf gets a status row
        // but no configuration row.
        TBaseLeads::executar(Dm, QStringLiteral(
                                      "INSERT INTO <%COMUM>.StatusLigacao (id_StatusLigacao, sta_Desc) VALUES "
                                      "(%1, 'AGENDA E TENTATIVAS %1'), (%2, 'SO AGENDA %2'), (%3, 'SO TENTATIVAS %3'), "
                                      "(%4, 'NADA %4'), (%5, 'SEM CONF %5');"
                                      "INSERT INTO <%DOM>.ConfStatusLigacao (id_StatusLigacao, sta_Permite_Tentativas, "
                                      "sta_Permite_Agendamento, id_PrioridadeAgendamento) VALUES "
                                      "(%1, 'S', 'S', 2), (%2, 'N', 'S', 4), (%3, 'S', 'N', NULL), (%4, 'N', 'N', NULL)")
                                      .arg(Ambos())
                                      .arg(SoAgenda())
                                      .arg(SoTentativas())
                                      .arg(Nenhum())
                                      .arg(SemConf()));
    }
    // A copy would share the ids and clear them twice, so copying is disabled.
    ~TCenarioRenitencia() { Limpar(); }
    TCenarioRenitencia(const TCenarioRenitencia &) = delete;
    TCenarioRenitencia &operator=(const TCenarioRenitencia &) = delete;

    // Reschedules and counts attempts; its default priority is 2.
    int Ambos() const { return Base; }
    // Reschedules only (default priority 4).
    int SoAgenda() const { return Base + 1; }
    // Counts attempts only.
    int SoTentativas() const { return Base + 2; }
    // Configured to do neither; and one without configuration.
    int Nenhum() const { return Base + 3; }
    // Has a status row but no ConfStatusLigacao row.
    int SemConf() const { return Base + 4; }

    // The description is made unique by TBaseLeads::unico; ativo goes into id_Ativo as given.
    qint64 NovoPerfil(const QString &desc, int ativo = 1)
    {
        const qint64 id = TBaseLeads::inserir(
            Dm, QStringLiteral("INSERT INTO <%DOM>.PERFILRENITENCIA (ren_Desc, id_Ativo) VALUES ('%1', %2)")
                    .arg(TBaseLeads::unico(desc))
                    .arg(ativo));
        Perfis << id;
        return id;
    }
    // A profile made elsewhere (by a screen) that the scenario removes too.
    void Registrar(qint64 idPerfil) { Perfis << idPerfil; }

    // Uses inserir as a single statement, so the ";" in "0;1;0" is not split. An empty agendar2 is
    // written as NULL. The phone-cycling flag 'S' and priority 3 are fixed. Items are not listed;
    // Limpar removes them by profile or status.
    qint64 NovoItem(qint64 idPerfil, int idStatus, const QString &agendar1 = QStringLiteral("0;1;0"),
                    int qtdeMax = 3, const QString &agendar2 = QString())
    {
        return TBaseLeads::inserir(
            Dm, QStringLiteral("INSERT INTO <%DOM>.PERFILRENITENCIAITEM (id_PerfilRenitencia, id_StatusLigacao, "
                               "id_Ativo, ren_Agendar1, ren_Agendar2, ren_CiclaTelefone, id_PrioridadeAgendamento, "
                               "ren_QtdeMax) VALUES (%1, %2, 1, %3, %4, 'S', 3, %5)")
                    .arg(idPerfil)
                    .arg(idStatus)
                    .arg(Literal(agendar1), Literal(agendar2))
                    .arg(qtdeMax));
    }

    QVariant Valor(const QString &sql) { return TBaseLeads::valor(Dm, sql); }

private:
    // Empty gives NULL; anything else is wrapped in single quotes as it stands.
    static QString Literal(const QString &s) { return s.isEmpty() ? QStringLiteral("NULL") : "'" + s + "'"; }

    // The status range becomes "BETWEEN 623450 AND 623454", and the profile list starts with -1 so
    // IN is never empty. Campaign rows go first, then items, profiles and configurations, and the
    // statuses last.
    void Limpar()
    {
        const QString status = QStringLiteral("%1 AND %2").arg(Base).arg(Base + 4);
        QString perfis = QStringLiteral("-1");
        for (qint64 id : Perfis)
            perfis += QLatin1Char(',') + QString::number(id);
        TBaseLeads::executar(
            Dm, QStringLiteral("DELETE FROM <%CAMP>.Renitencia WHERE id_PerfilRenitencia IN (%2);"
                               "DELETE FROM <%CAMP>.AgendaDiscador WHERE id_StatusLigacao BETWEEN %1;"
                               "DELETE FROM <%DOM>.PerfilRenitenciaItem WHERE id_PerfilRenitencia IN (%2) "
                               "OR id_StatusLigacao BETWEEN %1;"
                               "DELETE FROM <%DOM>.PerfilRenitencia WHERE id_PerfilRenitencia IN (%2);"
                               "DELETE FROM <%DOM>.ConfStatusLigacao WHERE id_StatusLigacao BETWEEN %1;"
                               "DELETE FROM <%COMUM>.StatusLigacao WHERE id_StatusLigacao BETWEEN %1")
                    .arg(status, perfis));
    }

    TDataModuleConexao &Dm;
    int Base = 0;
    // Profiles made or registered; Limpar deletes them and everything under them.
    QList<qint64> Perfis;
};
