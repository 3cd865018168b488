/*
 * Exercises the call DAOs on a real database around one lead per test. SetUp creates the lead and
 * reads its single phone, and novaLigacao dials it through TDaoLigacao::NovaDiscagem. Tests then
 * drive a call's updates (dial response, ringback, answer, end) and check the stored columns.
 * Other tests cover carrier lookup, the final status chosen from the PABX code or the SIP
 * response, cause and carrier, recordings, derivations with attendance status, and per-group
 * counts. Rows a test adds to shared tables use pid-derived keys and are deleted before and after.
 */
#include "support/PlanilhaTeste.h"

#include "data/calls/DaoDerivacao.h"
#include "data/calls/DaoLigacao.h"
#include "data/calls/DaoLigacaoDerivacao.h"
#include "data/calls/DaoLigacaoGravacao.h"
#include "data/calls/DaoLigacaoSipResponse.h"
#include "data/calls/DaoPrestadora.h"
#include "data/calls/DaoStatusLigacao.h"
#include "data/leads/DaoRTelefonePlanilha.h"

namespace {

class LigacaoTest : public TTesteLeads
{
protected:
    void SetUp() override
    {
        TTesteLeads::SetUp();
        // Returns early when the base setup skipped or failed fatally, so no lead is created on a
        // broken fixture.
        if (IsSkipped() || HasFatalFailure())
            return;
        idPlanilha = lead();
        TDaoRTelefonePlanilha fones(dm.get());
        // The lead must have exactly one phone, whose ids every call of the test then uses.
        ASSERT_EQ(fones.Selecionar({}, QString::number(idPlanilha), {}, false), 1);
        idTelefonePlanilha = fones.id_TelefonePlanilha;
        idTelefone = fones.id_Telefone;
    }

    // With principal 0 the new call becomes its own principal, as the first test checks.
    qint64 novaLigacao(qint64 principal = 0)
    {
        TRecNovaDiscagem d;
        d.idTelefone = idTelefone;
        d.idTelefonePlanilha = idTelefonePlanilha;
        d.idUsuario = idOperador;
        d.idPlanilha = idPlanilha;
        d.idTipoDiscagem = TRegTipoDiscagem::tdManual;
        d.idTipoDiscagemDID = TRegTipoDiscagem::tdPreditivo;
        d.HostEnvio = QStringLiteral("PA-01");
        d.IPEnvio = QStringLiteral("10.0.0.1");
        d.OSUser = QStringLiteral("op\\dominio");
        d.idGrupoUsuario = 9;
        d.idTipoAgenda = TRegTipoAgenda::taNovo;
        d.Telefone = QStringLiteral("11987654321");
        d.idLigacaoPrincipal = principal;
        return TDaoLigacao(dm.get()).NovaDiscagem(d);
    }

    // Reads one column or expression of a call, for checks that the DAO does not expose.
    QVariant coluna(qint64 idLigacao, const QString &expressao)
    {
        return valor(*dm, QStringLiteral("SELECT %1 FROM <%CAMP>.Ligacao WHERE id_Ligacao = %2").arg(expressao).arg(idLigacao));
    }

    qint64 idPlanilha = 0;
    qint64 idTelefonePlanilha = 0;
    qint64 idTelefone = 0;
};

TEST_F(LigacaoTest, NovaLigacaoApontaParaSiOuParaAPrincipal)
{
    const qint64 primeira = novaLigacao();
    const qint64 segunda = novaLigacao(primeira);
    TDaoLigacao ligacao(dm.get());
    ASSERT_EQ(ligacao.Selecionar(QString::number(primeira), {}, {}), 1);
    EXPECT_EQ(ligacao.id_Ligacao_Principal, primeira);
    EXPECT_EQ(ligacao.id_StatusLigacao, 16);
    EXPECT_EQ(ligacao.id_TipoDiscagem, TRegTipoDiscagem::tdManual);
    EXPECT_EQ(ligacao.id_GrupoUsuario, 9);
    EXPECT_EQ(ligacao.id_Pabx, 0);
    ASSERT_EQ(ligacao.Selecionar(QString::number(segunda), {}, {}), 1);
    EXPECT_EQ(ligacao.id_Ligacao_Principal, primeira);

    EXPECT_EQ(ligacao.Selecionar({}, QString::number(idPlanilha), {}), 2);
    EXPECT_EQ(ligacao.id_Ligacao, segunda); // newest first
    // With every filter empty, nothing is returned.
    EXPECT_EQ(ligacao.Selecionar({}, {}, {}), 0);
    // A filter carrying extra SQL text matches no call.
    EXPECT_EQ(ligacao.Selecionar(QString::number(primeira) + QStringLiteral(" OR 1 = 1"), {}, {}), 0);
}

TEST_F(LigacaoTest, CicloDaLigacaoAtendidaENaoAtendida)
{
    // Answer at 10:00:05 and end at 10:03:05, so an answered call records 180 connected seconds.
    const QDateTime atendimento(QDate(2024, 5, 2), QTime(10, 0, 5));
    const QDateTime fim(QDate(2024, 5, 2), QTime(10, 3, 5));
    struct Caso
    {
        const char *nome;
        bool atendida;
        int status;
        QDateTime bilhete;
    };
    // The unanswered case has no ticket and status 3. Its signalling time falls back to the end
    // time and its connected time is 0.
    const Caso casos[] = {
        {"atendida mantém o atendimento", true, 1, QDateTime(QDate(2024, 5, 2), QTime(10, 0, 6))},
        {"não atendida sinaliza no fim", false, 3, QDateTime()},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const qint64 id = novaLigacao();
        TDaoLigacao dao(dm.get());
        dao.AtualizarRespDiscagem(id, QStringLiteral("011987654321"), 1, QStringLiteral("URA;1"));
        // The ringback is 4 seconds before the answer: 10:00:01.
        dao.AtualizarDataHoraRingBack(id, atendimento.addSecs(-4));
        if (caso.atendida)
            dao.AtualizarAtendimento(id, atendimento, idOperador, QStringLiteral("ref-1"));
        TRecFimLigacao f;
        f.idLigacao = id;
        f.DataHoraFimChamada = fim;
        f.idStatusLigacao = caso.status;
        f.idPrestadora = 1;
        f.ligCodPrestadora = QStringLiteral("41");
        f.RefCallID = QStringLiteral("ref-2");
        f.BilheteInicio = caso.bilhete;
        f.BilheteFim = caso.bilhete.isValid() ? fim : QDateTime();
        f.SipResponse = 200;
        f.SipResponseText = QStringLiteral("OK");
        dao.AtualizarFimChamada(f);

        ASSERT_EQ(dao.Selecionar(QString::number(id), {}, {}), 1);
        EXPECT_EQ(dao.id_StatusLigacao, caso.status);
        EXPECT_EQ(dao.lig_Telefone, QStringLiteral("011987654321"));
        EXPECT_EQ(dao.lig_DataRingBack, atendimento.addSecs(-4));
        EXPECT_EQ(dao.lig_DataSinalizacao, caso.atendida ? atendimento : fim);
        EXPECT_EQ(dao.lig_DataFimLigacao, fim);
        EXPECT_EQ(dao.lig_CallID, QStringLiteral("ref-2"));
        EXPECT_EQ(dao.lig_CodPrestadora, QStringLiteral("41"));
        EXPECT_EQ(dao.lig_BilheteInicio, caso.bilhete);
        EXPECT_EQ(dao.lig_Calc_SegTempoConectado, caso.atendida ? 180 : 0);
    }
}

// Both an invalid time and 1899-12-30 stand for an absent PABX time, and each is replaced by the
// database clock.
TEST_F(LigacaoTest, HoraAusenteDoPabxViraORelogioDoBancoEFimRepetidoNaoDuplicaOSip)
{
    const qint64 id = novaLigacao();
    TDaoLigacao dao(dm.get());
    dao.AtualizarDataHoraRingBack(id, QDateTime());
    TRecFimLigacao f;
    f.idLigacao = id;
    f.DataHoraFimChamada = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    f.idStatusLigacao = 2;
    f.SipResponse = 486;
    f.SipResponseText = QStringLiteral("Busy Here");
    dao.AtualizarFimChamada(f);
    f.SipResponseText = QStringLiteral("Busy Here (2)");
    f.DataHoraFimChamada = QDateTime();
    // The second end with a null time must update the SIP row rather than add one, keeping the
    // last text.
    dao.AtualizarFimChamada(f);

    for (const char *campo : {"lig_DataRingBack", "lig_DataSinalizacao", "lig_DataFimLigacao"}) {
        SCOPED_TRACE(campo);
        // Each of the three times must be within 60 seconds of SYSDATE.
        EXPECT_LE(qAbs(coluna(id, QStringLiteral("TIMESTAMPDIFF(SECOND, %1, SYSDATE())").arg(QLatin1String(campo))).toInt()), 60);
    }
    EXPECT_TRUE(coluna(id, QStringLiteral("lig_BilheteInicio")).isNull());
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.LigacaoSipResponse WHERE id_Ligacao = %1").arg(id)).toInt(), 1);
    TDaoLigacaoSipResponse sip(dm.get());
    EXPECT_EQ(sip.Selecionar({}), 0);
    ASSERT_EQ(sip.Selecionar(QString::number(id)), 1);
    EXPECT_EQ(sip.lig_SipResponse, 486);
    EXPECT_EQ(sip.lig_SipDesc, QStringLiteral("Busy Here (2)"));
}

TEST_F(LigacaoTest, PrestadoraSoPorCodigoNumericoEOFimDaLigacaoSempreConclui)
{
    // A pid of 1234 gives 500000 + 1234 * 10 = 512340. Deleting first clears a row left by an
    // earlier run with the same pid.
    const int base = 500000 + int(QCoreApplication::applicationPid() % 100000) * 10;
    executar(*dm, QStringLiteral("DELETE FROM <%DOM>.Prestadora WHERE ID_PRESTADORA = %1;"
                                   "INSERT INTO <%DOM>.Prestadora (ID_PRESTADORA, pre_CodIntegracaoPABX, pre_Desc)"
                                   " VALUES (%1, %1, 'PRESTADORA TESTE')")
                        .arg(base));
    TDaoPrestadora prestadora(dm.get());
    // Only the exact code, or the code surrounded by spaces, finds the test carrier. Empty,
    // unknown or extended codes all fall back to "1".
    const struct
    {
        QString codigo;
        QString id;
    } casos[] = {{QString::number(base), QString::number(base)},
                 {QStringLiteral(" %1 ").arg(base), QString::number(base)},
                 {QString(), QStringLiteral("1")},
                 {QStringLiteral("999999999"), QStringLiteral("1")},
                 {QStringLiteral("%1 OR 1=1").arg(base), QStringLiteral("1")},
                 {QStringLiteral("41; DROP TABLE x"), QStringLiteral("1")}};
    for (const auto &caso : casos)
        EXPECT_EQ(prestadora.getIdPrestadora(caso.codigo), caso.id) << caso.codigo.toStdString();

    const qint64 id = novaLigacao();
    // Quotes, a semicolon and a trailing backslash must be stored verbatim, while the lookup falls
    // back to carrier 1.
    const QString codigo = QStringLiteral("41'; DROP TABLE x; --\\");
    TRecFimLigacao f;
    f.idLigacao = id;
    f.idStatusLigacao = 35;
    f.idPrestadora = prestadora.getIdPrestadora(codigo).toInt();
    f.ligCodPrestadora = codigo;
    TDaoLigacao(dm.get()).AtualizarFimChamada(f);
    EXPECT_EQ(coluna(id, QStringLiteral("id_Prestadora")).toInt(), 1);
    EXPECT_EQ(coluna(id, QStringLiteral("lig_CodPrestadora")).toString(), codigo);
    // Calls are moved off the test carrier before the carrier row is deleted.
    executar(*dm, QStringLiteral("UPDATE <%CAMP>.Ligacao SET id_Prestadora = 1 WHERE id_Prestadora = %1;"
                                   "DELETE FROM <%DOM>.Prestadora WHERE ID_PRESTADORA = %1")
                        .arg(base));
}

// The final status from the PABX end code, or from the SIP response, cause
// and carrier, and the call closed with it.
TEST_F(LigacaoTest, StatusFinalPelaOrdemDePreferencia)
{
    const int pid = int(QCoreApplication::applicationPid() % 100000);
    const int codigoPabx = 2000000 + pid;
    const int sip = 700000 + pid;
    const int prestA = 600000 + pid * 10, prestB = prestA + 1;
    // Run before and after the cases, so a row left by an earlier run with the same pid never
    // blocks the inserts.
    const QString limpar = QStringLiteral("DELETE FROM <%DOM>.SipResponse WHERE SIP_NUMERO IN (%1, %2);"
                                          "DELETE FROM <%COMUM>.StatusLigacaoPABX WHERE sta_CodigoPABX = %3;"
                                          "DELETE FROM <%DOM>.Prestadora WHERE ID_PRESTADORA IN (%4, %5);")
                               .arg(sip)
                               .arg(sip + 1)
                               .arg(codigoPabx)
                               .arg(prestA)
                               .arg(prestB);
    executar(*dm, limpar);
    executar(*dm, 
        QStringLiteral("INSERT INTO <%DOM>.Prestadora (ID_PRESTADORA, pre_Desc) VALUES (%4, 'A'), (%5, 'B');"
                       "INSERT INTO <%COMUM>.StatusLigacaoPABX VALUES (%3, 'OCUPADO TESTE', 2);"
                       "INSERT IGNORE INTO <%DOM>.ConfStatusLigacao (id_StatusLigacao, sta_Permite_RotaAlternativa,"
                       " sta_Usar_RotaAlternativa, sta_Inc_TentRotaAlternativa) VALUES (6, 'S', 'S', 'S');"
                       // number sip: rows by cause order "10" < "20" < "30"; carrier-specific and general rows
                       "INSERT INTO <%DOM>.SipResponse (SIP_NUMERO, SIP_CAUSE, ID_PRESTADORA, id_StatusLigacao) VALUES"
                       " (%1, '30', NULL, 4), (%1, '10', %5, 3), (%1, '20', %4, 5), (%1, '30', %4, 6), (%1, '20', NULL, 2);"
                       "INSERT INTO <%DOM>.SipResponse (SIP_NUMERO, SIP_CAUSE, ID_PRESTADORA, id_StatusLigacao) VALUES"
                       " (%2, '50', NULL, 7), (%2, '40', NULL, 49);")
            .arg(sip)
            .arg(sip + 1)
            .arg(codigoPabx)
            .arg(prestA)
            .arg(prestB));

    struct Caso
    {
        const char *nome;
        int codigo;
        int sip;
        QString causa;
        int prestadora;
        int status;
        bool usarRota;
    };
    // Traces against the rows above. A known PABX code wins, giving its 2. An exact cause 30 and
    // carrier A give 6, whose settings turn the route flags on. Cause 99 with carrier A gives A's
    // row, 5. Cause 30 with carrier B gives B's row 3 ahead of the general cause-30 row 4. An
    // unknown carrier with cause 30 gives 4. For sip+1 neither matches, so the lowest cause, "40",
    // gives 49. Unknown codes give 35.
    const Caso casos[] = {
        {"código do PABX conhecido", codigoPabx, sip, QStringLiteral("30"), prestA, 2, false},
        {"código do PABX desconhecido", codigoPabx + 1, 0, QString(), 0, 35, false},
        {"causa e prestadora exatas", -1, sip, QStringLiteral("30"), prestA, 6, true},
        {"só a prestadora", -1, sip, QStringLiteral("99"), prestA, 5, false},
        {"a prestadora antes da causa", -1, sip, QStringLiteral("30"), prestB, 3, false},
        {"só a causa", -1, sip, QStringLiteral("30"), prestB + 5, 4, false},
        {"nenhuma: a primeira pela causa", -1, sip + 1, QStringLiteral("99"), prestA, 49, false},
        {"resposta SIP desconhecida", -1, sip + 2, QStringLiteral("30"), prestA, 35, false},
    };
    TDaoStatusLigacao status(dm.get());
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Both flags start true, so a case where the route is not used proves the method clears
        // them.
        bool usarRota = true, incTent = true;
        const TRetornoCodigo r = status.getStatusLigFimChamada(caso.codigo, caso.sip, caso.causa,
                                                               QString::number(caso.prestadora), usarRota, incTent);
        EXPECT_EQ(r.Codigo, QString::number(caso.status));
        EXPECT_EQ(usarRota, caso.usarRota);
        EXPECT_EQ(incTent, caso.usarRota);
        if (caso.status == 35) {
            EXPECT_EQ(r.Descricao, QStringLiteral("Retorno Desconhecido"));
        }

        // Each resolved status is then stored through AtualizarFimChamada on a fresh call.
        const qint64 id = novaLigacao();
        TRecFimLigacao f;
        f.idLigacao = id;
        f.idStatusLigacao = r.Codigo.toInt();
        f.SipResponse = caso.sip;
        f.SipCause = caso.causa;
        TDaoLigacao(dm.get()).AtualizarFimChamada(f);
        EXPECT_EQ(coluna(id, QStringLiteral("id_StatusLigacao")).toInt(), caso.status);
    }
    executar(*dm, limpar);
}

TEST_F(LigacaoTest, GravacoesDaLigacaoNumaLinhaSo)
{
    const qint64 id = novaLigacao();
    TDaoLigacaoGravacao gravacao(dm.get());
    EXPECT_FALSE(gravacao.isExisteRegistro(id));
    // The insert returns the call id, and the same single row later receives the conversation
    // file.
    EXPECT_EQ(gravacao.InserirPreAtendimento(id, QStringLiteral("\\\\srv\\gravacoes"), QStringLiteral("2024\\05"),
                                             QStringLiteral("pre.UMP")),
              id);
    EXPECT_TRUE(gravacao.isExisteRegistro(id));
    EXPECT_TRUE(gravacao.isExistePreAtendimento(id));
    EXPECT_FALSE(gravacao.isExisteGravacao(id));
    gravacao.InserirGravacao(id, QStringLiteral("\\\\srv\\gravacoes"), QStringLiteral("2024\\05"), QStringLiteral("conv.UMP"));
    EXPECT_TRUE(gravacao.isExisteGravacao(id));
    ASSERT_EQ(gravacao.Selecionar(QString::number(id)), 1);
    // The initial folder is read back with a trailing backslash that was not passed in.
    EXPECT_EQ(gravacao.gra_PastaInicial, QStringLiteral("\\\\srv\\gravacoes\\"));
    EXPECT_EQ(gravacao.gra_Pre_PastaFixa, QStringLiteral("2024\\05"));
    EXPECT_EQ(gravacao.gra_Pre_Arquivo, QStringLiteral("pre.UMP"));
    EXPECT_EQ(gravacao.gra_Arquivo, QStringLiteral("conv.UMP"));
    EXPECT_EQ(gravacao.Selecionar({}), 0);
}

TEST_F(LigacaoTest, DerivacaoEStatusDeAtendimentoContadoPorTipo)
{
    const int supervisor = novoUsuario(*dm, unico(QStringLiteral("Supervisor")));
    // A campaign and profile of this test's own: other test processes create
    // and delete campaigns of theirs at the same time.
    const int campanha = int(inserir(*dm, QStringLiteral("INSERT INTO <%DOM>.CAMPANHA (camp_Desc) VALUES ('%1')")
                                              .arg(unico(QStringLiteral("Campanha")))));
    const int perfil = int(inserir(*dm, QStringLiteral("INSERT INTO <%DOM>.PERFIL (per_Desc, per_Operador) VALUES ('%1', 'S')")
                                            .arg(unico(QStringLiteral("Perfil")))));
    // Links the operator to the campaign under the supervisor, which CriarNovaDerivacao copies
    // into the derivation.
    dm->ExecutarSQL(QStringLiteral("INSERT INTO <%DOM>.R_UsuarioCampanha (id_Usuario, id_Campanha, id_Perfil,"
                                   " id_Usuario_Supervisor) VALUES (%1, %2, %3, %4)")
                        .arg(idOperador)
                        .arg(campanha)
                        .arg(perfil)
                        .arg(supervisor),
                    QStringLiteral("teste"));
    const qint64 ligacao = novaLigacao();
    TDaoDerivacao derivacao(dm.get());
    const qint64 idDerivacao = derivacao.CriarNovaDerivacao(campanha, idPlanilha, idOperador, QStringLiteral("PA-01"),
                                                            QStringLiteral("10.0.0.1"));
    ASSERT_EQ(derivacao.Selecionar(QString::number(idDerivacao)), 1);
    EXPECT_EQ(derivacao.id_Planilha, idPlanilha);
    EXPECT_EQ(derivacao.der_Host_PA, QStringLiteral("PA-01"));
    EXPECT_EQ(derivacao.id_Usuario_Supervisor, supervisor);

    TDaoLigacaoDerivacao link(dm.get());
    // Returns the call id, and the link starts with attendance status 1.
    EXPECT_EQ(link.CriarNovaLigacaoDerivacao(ligacao, idDerivacao), ligacao);
    ASSERT_EQ(link.Selecionar(QString::number(ligacao)), 1);
    EXPECT_EQ(link.id_StatusAtendimento, 1);

    const int statusAtt = int(inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.StatusAtendimento (sta_Desc,"
                                                          " id_TipoStatusAtendimento) VALUES ('%1', 2)")
                                                  .arg(unico(QStringLiteral("AUSENTE")))));
    // Three predictive attempts. After the updates below, no row for the lead is left.
    dm->ExecutarSQL(QStringLiteral("INSERT INTO <%CAMP>.TENTATIVAPREDITIVO (id_Planilha, ten_Qtde) VALUES (%1, 3)").arg(idPlanilha),
                    QStringLiteral("teste"));
    // Two decisor-absent updates raise the phone's counter to 2.
    link.setStatusAtendimento(ligacao, idPlanilha, idTelefonePlanilha, statusAtt, TRegTipoStatusAtendimento::tsaDecisorAusente,
                              true, false);
    link.setStatusAtendimento(ligacao, idPlanilha, idTelefonePlanilha, statusAtt, TRegTipoStatusAtendimento::tsaDecisorAusente,
                              true, true);
    // The last update brings the phone back to status 1 with no priority, and adds one count under
    // type 999999.
    link.setStatusAtendimento(ligacao, idPlanilha, idTelefonePlanilha, 1, TRegTipoStatusAtendimento::tsaNaoInformado,
                              false, false);

    TDaoRTelefonePlanilha fone(dm.get());
    ASSERT_EQ(fone.Selecionar(QString::number(idTelefonePlanilha), {}, {}, false), 1);
    EXPECT_EQ(fone.QTDE_DECISORAUSENTE, 2);
    EXPECT_EQ(fone.id_StatusAtendimento, 1);
    EXPECT_FALSE(fone.ptel_Prioridade);
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT Qtde FROM <%CAMP>.Qtde_TipoStatusAtendimento WHERE id_TelefonePlanilha = %1"
                                        " AND id_TipoStatusAtendimento = 999999")
                             .arg(idTelefonePlanilha))
                  .toInt(),
              1);
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.TENTATIVAPREDITIVO WHERE id_Planilha = %1").arg(idPlanilha)).toInt(),
              0);

    // Points the derivation at the lead's current history row.
    derivacao.AtualizarHistoricoTab(idDerivacao, valor(*dm, QStringLiteral("SELECT id_HistoricoTab FROM <%CAMP>.Planilha"
                                                                           " WHERE id_Planilha = %1")
                                                                .arg(idPlanilha))
                                                     .toLongLong());
    ASSERT_EQ(derivacao.Selecionar(QString::number(idDerivacao)), 1);
    EXPECT_GT(derivacao.id_HistoricoTab, 0);
}

// Two calls on the lead, only the first of which is ended with status 2.
TEST_F(LigacaoTest, LigacoesDoGrupoContadasPorStatus)
{
    const qint64 a = novaLigacao();
    novaLigacao();
    TRecFimLigacao f;
    f.idLigacao = a;
    f.idStatusLigacao = 2;
    TDaoLigacao(dm.get()).AtualizarFimChamada(f);
    // A group id derived from the pid keeps other processes' calls out of the counts.
    const QString grupo = QString::number(1000000 + QCoreApplication::applicationPid() % 1000000);
    dm->ExecutarSQL(QStringLiteral("UPDATE <%CAMP>.Ligacao SET id_GrupoUsuario = %1 WHERE id_Planilha = %2").arg(grupo).arg(idPlanilha),
                    QStringLiteral("teste"));
    TDaoLigacao dao(dm.get());
    EXPECT_EQ(dao.Selecionar(grupo, 10, QDateTime(), QDateTime()), 2);
    // A start date of tomorrow leaves no call in range.
    EXPECT_EQ(dao.Selecionar(grupo, 0, QDateTime::currentDateTime().addDays(1), QDateTime()), 0);
    const auto agrupadas = dao.getDaoAgrupadasStatusLig(grupo, 10, QDateTime(), QDateTime());
    ASSERT_EQ(agrupadas->RecordCount(), 2);
    // The first group holds status 2 with its one call.
    EXPECT_EQ(agrupadas->FieldByName(QStringLiteral("id_StatusLigacao")).asInteger(), 2);
    EXPECT_EQ(agrupadas->FieldByName(QStringLiteral("Qtde")).asInteger(), 1);
}

} // namespace
