/*
 * Tests lead locks through TDaoLockPlan, and lead blocking through TDaoPlanilha and
 * TDaoLogBloqueioPlanilha, on a real database via TTesteLeads. Dialer locks are inserted directly
 * by SQL with lck_Discador 'S', while operator locks go through BloquearPlanilhaPA. The tests
 * check each user's lock status, counts per lead, per-lot and per-operator views, and the release
 * calls. One test races two connections in threads to check that exactly one operator wins each
 * round. Group ids derived from the process id or the operator id keep other tests' locks out of
 * the counts.
 */
#include "support/PlanilhaTeste.h"

#include "data/leads/DaoLockPlan.h"
#include "data/leads/DaoLogBloqueioPlanilha.h"
#include "data/leads/DaoPlanilha.h"
#include "data/tabulation/DaoHistoricoTab.h"
#include "support/ImpressaoQt.h"

#include <atomic>
#include <barrier>
#include <thread>

namespace {

class BloqueioTest : public TTesteLeads
{
protected:
    void lockDoDiscador(qint64 idPlanilha, qint64 idLigacao = 0) { lockDoDiscadorNoGrupo(idPlanilha, grupo, idLigacao); }
    // An idLigacao of 0 or less is stored as NULL, so the lock has no call.
    void lockDoDiscadorNoGrupo(qint64 idPlanilha, int idGrupo, qint64 idLigacao = 0)
    {
        dm->ExecutarSQL(QStringLiteral("INSERT INTO <%CAMP>.LockPlan (id_Planilha, lck_Data, lck_Discador, id_TipoDiscagem,"
                                       " id_GrupoUsuario, id_DID, id_Ligacao) VALUES (%1, SYSDATE(), 'S', 2, %2, 7, %3)")
                            .arg(idPlanilha)
                            .arg(idGrupo)
                            .arg(idLigacao > 0 ? QString::number(idLigacao) : QStringLiteral("NULL")),
                        QStringLiteral("teste"));
    }
    // Counts every lock row of the lead, whoever holds it.
    int qtdeLocks(qint64 idPlanilha)
    {
        return valor(*dm, QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.LockPlan WHERE id_Planilha = %1").arg(idPlanilha)).toInt();
    }

    // A lead of the lot whose current row has the kind, attributed to the user.
    qint64 leadCom(int lote, TRegTipoAgenda tipo, int idUsuario)
    {
        // The lead belongs to idOperador, while the tabulation, and so the current row, is
        // attributed to idUsuario.
        const qint64 id = novoLead(*dm, lote, idOperador, unico(QStringLiteral("Cliente")));
        TDaoHistoricoTab(dm.get()).IncluirNovaTabulacao(TRegOrigemTabulacao::otabUsuarioOperador, id, idUsuario,
                                                        idUsuario, 1, tipo, {}, TRegTemperaturaLead::tplNenhum,
                                                        TRegStatusSucesso::ssuNenhum);
        return id;
    }

    // Each row as "col|col|...".
    static QStringList linhas(TDAO &dao, const QStringList &colunas)
    {
        QStringList r;
        for (dao.First(); !dao.isEOF(); dao.Next()) {
            QStringList valores;
            for (const QString &c : colunas)
                valores << dao.FieldByName(c).asString();
            r << valores.join(QLatin1Char('|'));
        }
        return r;
    }

    // A group id of this process only.
    const int grupo = 1000000 + int(QCoreApplication::applicationPid() % 1000000);
};

TEST_F(BloqueioTest, OperadorTomaLeadLivreDoDiscadorOuSeuEOutroERecusadoComONomeDoDetentor)
{
    const qint64 id = lead();
    TDaoLockPlan lock(dm.get());
    // With no lock row at all the status is lckSemRegistro.
    EXPECT_EQ(lock.getStatusUsuario(id, idOperador), TStatusUsuarioLockPlan::lckSemRegistro);

    lockDoDiscador(id);
    EXPECT_EQ(lock.getStatusUsuario(id, idOperador), TStatusUsuarioLockPlan::lckBloqueadoDiscador);
    // The operator takes over the dialer's row. It is rewritten as a non-dialer lock with dialing
    // kind 1, the operator, DID 3 and no call, without a second row being added.
    ASSERT_TRUE(lock.BloquearPlanilhaPA(id, idOperador, 3, 0, 5).Resultado);
    EXPECT_EQ(qtdeLocks(id), 1); // the dialer's lock became the operator's
    ASSERT_EQ(lock.Selecionar({}, QString::number(id), {}, {}, {}, boNenhum), 1);
    EXPECT_FALSE(lock.lck_Discador);
    EXPECT_EQ(lock.id_TipoDiscagem, 1);
    EXPECT_EQ(lock.id_Usuario, idOperador);
    EXPECT_EQ(lock.usu_Nome, nomeOperador);
    EXPECT_EQ(lock.id_DID, 3);
    EXPECT_EQ(lock.id_Ligacao, 0);
    EXPECT_EQ(lock.getStatusUsuario(id, idOperador), TStatusUsuarioLockPlan::lckBloqueadoProprioUsuario);

    // The same operator again: renewed, still one row.
    dm->ExecutarSQL(QStringLiteral("UPDATE <%CAMP>.LockPlan SET lck_Data = SYSDATE() - INTERVAL 1 HOUR WHERE id_Planilha = %1").arg(id),
                    QStringLiteral("teste"));
    ASSERT_TRUE(lock.BloquearPlanilhaPA(id, idOperador, 3, 44, 5).Resultado);
    EXPECT_EQ(qtdeLocks(id), 1);
    EXPECT_LT(valor(*dm, QStringLiteral("SELECT TIMESTAMPDIFF(SECOND, lck_Data, SYSDATE()) FROM <%CAMP>.LockPlan WHERE id_Planilha = %1")
                             .arg(id))
                  .toInt(),
              60);

    const QString outro = unico(QStringLiteral("Outro"));
    const int idOutro = novoUsuario(*dm, outro);
    QString detentor;
    // The optional pointer receives the holder's name when another user holds the lock.
    EXPECT_EQ(lock.getStatusUsuario(id, idOutro, &detentor), TStatusUsuarioLockPlan::lckBloqueadoOutroUsuario);
    EXPECT_EQ(detentor, nomeOperador);
    const TRetornoMsg recusa = lock.BloquearPlanilhaPA(id, idOutro, 3, 0, 5);
    EXPECT_FALSE(recusa.Resultado);
    // The refusal message gives the lead number and the holder's name, and the lock stays with its
    // holder.
    EXPECT_EQ(recusa.Mensagem, QStringLiteral("Este lead esta sendo utilizada por outro usuário.\r\n\r\nNr. Lead: ")
                                   + QString::number(id) + QStringLiteral("\r\nUsuário: ") + nomeOperador);
    ASSERT_EQ(lock.Selecionar({}, QString::number(id), {}, {}, {}, boNenhum), 1);
    EXPECT_EQ(lock.id_Usuario, idOperador);

    // LiberarPlanilha removes the lead's lock whoever holds it. LiberarPlanilhasUsuario removes
    // all the locks of one user.
    lock.LiberarPlanilha(id);
    EXPECT_EQ(qtdeLocks(id), 0);
    EXPECT_TRUE(lock.BloquearPlanilhaPA(id, idOutro, 3, 0, 5).Resultado);
    lock.LiberarPlanilhasUsuario(idOutro);
    EXPECT_EQ(qtdeLocks(id), 0);
}

// Each thread uses its own connection for 1000 rounds. The barriers of 3 (two threads and the main
// one) start both attempts together. The second barrier makes both results visible before the main
// thread reads resultados. The main thread then releases the lead so the next round starts free.
TEST_F(BloqueioTest, DoisOperadoresDisputandoOMesmoLeadSoUmVenceCadaVez)
{
    const qint64 id = lead();
    const QString nomes[2] = {unico(QStringLiteral("Disputa A")), unico(QStringLiteral("Disputa B"))};
    const int usuarios[2] = {novoUsuario(*dm, nomes[0]), novoUsuario(*dm, nomes[1])};
    std::unique_ptr<TDataModuleConexao> conexoes[2] = {novaConexao(), novaConexao()};
    ASSERT_TRUE(conexoes[0] && conexoes[1]);

    constexpr int Rodadas = 1000;
    TRetornoMsg resultados[2];
    std::barrier inicio(3), fim(3);
    std::atomic<bool> falhou{false};
    auto operador = [&](int i) {
        TDaoLockPlan lock(conexoes[i].get());
        for (int r = 0; r < Rodadas; ++r) {
            inicio.arrive_and_wait();
            try {
                resultados[i] = lock.BloquearPlanilhaPA(id, usuarios[i], 1, 0, 1);
            } catch (const std::exception &) {
                resultados[i] = {};
                falhou = true;
            }
            fim.arrive_and_wait();
        }
    };
    std::thread a(operador, 0), b(operador, 1);
    TDaoLockPlan limpeza(dm.get());
    int vitorias[2] = {0, 0};
    int erradas = 0;
    for (int r = 0; r < Rodadas; ++r) {
        inicio.arrive_and_wait();
        fim.arrive_and_wait();
        // Every round runs to the end, so that the operators never wait for a round that does not come.
        const int vencedores = int(resultados[0].Resultado) + int(resultados[1].Resultado);
        // When neither wins, v is 1 but vencedores is 0, so the round falls to the error branch.
        const int v = resultados[0].Resultado ? 0 : 1;
        if (vencedores == 1 && resultados[1 - v].Mensagem.endsWith(QStringLiteral("Usuário: ") + nomes[v]))
            ++vitorias[v];
        else if (++erradas <= 3)
            ADD_FAILURE() << "round " << r << ": " << vencedores << " winners; "
                          << resultados[1 - v].Mensagem.toStdString();
        limpeza.LiberarPlanilha(id);
    }
    a.join();
    b.join();
    EXPECT_FALSE(falhou);
    EXPECT_EQ(vitorias[0] + vitorias[1], Rodadas);
}

TEST_F(BloqueioTest, LimpezaDeLocksDoDiscadorPreservaOsComLigacaoSeNaoPedido)
{
    const qint64 semLigacao = lead();
    const qint64 comLigacao = lead();
    lockDoDiscador(semLigacao);
    lockDoDiscador(comLigacao, 123);
    TDaoLockPlan lock(dm.get());
    // boTrue selects the dialer's locks and finds both, while boFalse finds none.
    EXPECT_EQ(lock.Selecionar({}, {}, {}, QString::number(grupo), {}, boTrue), 2);
    EXPECT_EQ(lock.Selecionar({}, {}, {}, QString::number(grupo), {}, boFalse), 0);

    // Without the flag, the lock that has a call survives and the one without a call goes. Passing
    // true removes it too.
    lock.LiberarPlanilhasDiscador(grupo, 0, false);
    EXPECT_EQ(qtdeLocks(semLigacao), 0);
    EXPECT_EQ(qtdeLocks(comLigacao), 1);
    lock.LiberarPlanilhasDiscador(grupo, 7, true);
    EXPECT_EQ(qtdeLocks(comLigacao), 0);
}

// The dialer stock's view of what the dialer holds: per lot, newest lot
// first, the held leads by the schedule kind of their current row; the
// operators' worksheet locks are not the dialer's.
TEST_F(BloqueioTest, LeadsHeldByTheDialerCountedPerLotAndKind)
{
    using T = TRegTipoAgenda;
    // Groups of this test only: earlier tests of the process leave their locks.
    const int meuGrupo = 2000000 + idOperador, outroGrupo = 3000000 + idOperador;
    // The old lot is dated three days back so that the new lot sorts first.
    const int antigo = novoLote(*dm), novo = novoLote(*dm);
    executar(*dm, QStringLiteral("UPDATE <%CAMP>.Lote SET lot_Data = SYSDATE() - INTERVAL 3 DAY WHERE id_Lote = %1")
                      .arg(antigo));
    // Six leads of the new lot are held by the dialer. The row for that lot expects 6 in total: 1
    // new, 1 new-dialed, 1 group schedule, 2 individual schedules, and the finished lead counted
    // only in the total.
    for (T tipo : {T::taNovo, T::taNovoDiscado, T::taAgendaGrupo, T::taAgendaIndividual, T::taAgendaIndividual,
                   T::taFinalizado})
        lockDoDiscadorNoGrupo(leadCom(novo, tipo, idOperador), meuGrupo);
    lockDoDiscadorNoGrupo(leadCom(antigo, T::taNovo, idOperador), meuGrupo);
    // An operator's lock in the same group must not count.
    TDaoLockPlan(dm.get()).BloquearPlanilhaPA(leadCom(antigo, T::taNovo, idOperador), idOperador, 3, 0, meuGrupo);
    lockDoDiscadorNoGrupo(leadCom(antigo, T::taAgendaGrupo, idOperador), outroGrupo);

    // Builds the expected LOTE_DESC_GERAL with the same SQL date format, as "dd/mm/yyyy -
    // description".
    auto desc = [&](int lote) {
        return valor(*dm, QStringLiteral("SELECT CONCAT(DATE_FORMAT(lot_Data, '%d/%m/%Y'), ' - ', lot_Desc)"
                                         " FROM <%CAMP>.Lote WHERE id_Lote = %1").arg(lote)).toString();
    };
    const QStringList colunas{QStringLiteral("id_Lote"), QStringLiteral("LOTE_DESC_GERAL"), QStringLiteral("QtdeTotal"),
                              QStringLiteral("QtdeNovos"), QStringLiteral("QtdeNVD"), QStringLiteral("QtdeAGG"),
                              QStringLiteral("QtdeAGI")};
    const QString linhaNovo = QStringLiteral("%1|%2|6|1|1|1|2").arg(novo).arg(desc(novo));
    TDaoLockPlan lock(dm.get());
    EXPECT_EQ(linhas(*lock.getDaoByLote(meuGrupo), colunas),
              (QStringList{linhaNovo, QStringLiteral("%1|%2|1|1|0|0|0").arg(antigo).arg(desc(antigo))}));

    // Every group: the other group's lead joins its lot.
    QStringList meus;
    // Group 0 covers every group, so lots from other tests appear too and are filtered out by id
    // prefix. The old lot gains the other group's group-schedule lead: 2 in total with 1 AGG.
    for (const QString &l : linhas(*lock.getDaoByLote(0), colunas))
        if (l.startsWith(QString::number(novo) + QLatin1Char('|')) || l.startsWith(QString::number(antigo) + QLatin1Char('|')))
            meus << l;
    EXPECT_EQ(meus, (QStringList{linhaNovo, QStringLiteral("%1|%2|2|1|0|1|0").arg(antigo).arg(desc(antigo))}));
}

// Individual callbacks held by the dialer, per operator who owns them, by name.
TEST_F(BloqueioTest, IndividualCallbacksHeldByTheDialerPerOperator)
{
    using T = TRegTipoAgenda;
    // Groups of this test only: earlier tests of the process leave their locks.
    const int meuGrupo = 2000000 + idOperador, outroGrupo = 3000000 + idOperador;
    const QString nomeA = unico(QStringLiteral("AGI A")), nomeB = unico(QStringLiteral("AGI B"));
    const int a = novoUsuario(*dm, nomeA), b = novoUsuario(*dm, nomeB);
    // Only individual schedules held by the dialer in meuGrupo count, giving a 2 and b 1. Neither
    // the group schedule nor the operator's own lock is counted.
    lockDoDiscadorNoGrupo(leadCom(idLote, T::taAgendaIndividual, b), meuGrupo);
    lockDoDiscadorNoGrupo(leadCom(idLote, T::taAgendaIndividual, a), meuGrupo);
    lockDoDiscadorNoGrupo(leadCom(idLote, T::taAgendaIndividual, a), meuGrupo);
    lockDoDiscadorNoGrupo(leadCom(idLote, T::taAgendaGrupo, a), meuGrupo);
    TDaoLockPlan(dm.get()).BloquearPlanilhaPA(leadCom(idLote, T::taAgendaIndividual, a), a, 3, 0, meuGrupo);
    lockDoDiscadorNoGrupo(leadCom(idLote, T::taAgendaIndividual, b), outroGrupo);

    const QStringList colunas{QStringLiteral("id_Usuario"), QStringLiteral("usu_Nome"), QStringLiteral("QtdeAGI")};
    TDaoLockPlan lock(dm.get());
    EXPECT_EQ(linhas(*lock.getDaoByUsuarioAGI(meuGrupo), colunas),
              (QStringList{QStringLiteral("%1|%2|2").arg(a).arg(nomeA), QStringLiteral("%1|%2|1").arg(b).arg(nomeB)}));
    QStringList meus;
    // With group 0, b's individual schedule in the other group raises b's count to 2.
    for (const QString &l : linhas(*lock.getDaoByUsuarioAGI(0), colunas))
        if (l.startsWith(QString::number(a) + QLatin1Char('|')) || l.startsWith(QString::number(b) + QLatin1Char('|')))
            meus << l;
    EXPECT_EQ(meus, (QStringList{QStringLiteral("%1|%2|2").arg(a).arg(nomeA), QStringLiteral("%1|%2|2").arg(b).arg(nomeB)}));
}

// One lock row by its key; the operator's own worksheet lock of a lead,
// leaving whoever took the lead over since.
TEST_F(BloqueioTest, ReleasingOneRowAndTheOperatorsOwnLock)
{
    const qint64 id = lead();
    TDaoLockPlan lock(dm.get());
    ASSERT_TRUE(lock.BloquearPlanilhaPA(id, idOperador, 3, 0, grupo).Resultado);
    // BloquearPlanilhaPA leaves the new lock's key in id_LockPlan.
    const qint64 chave = lock.id_LockPlan;
    ASSERT_GT(chave, 0);
    const int outro = novoUsuario(*dm, unico(QStringLiteral("Outro")));
    lock.LiberarPlanilhaUsuario(id, outro);
    EXPECT_EQ(qtdeLocks(id), 1) << "another operator's release leaves the lock";
    lock.LiberarPlanilhaUsuario(id, idOperador);
    EXPECT_EQ(qtdeLocks(id), 0);

    lockDoDiscador(id);
    // A user id of 0 does not release the dialer's lock.
    lock.LiberarPlanilhaUsuario(id, 0);
    EXPECT_EQ(qtdeLocks(id), 1) << "the dialer keeps its own lock";
    ASSERT_EQ(lock.Selecionar({}, QString::number(id), {}, {}, {}, boTrue), 1);
    EXPECT_TRUE(lock.Excluir(lock.id_LockPlan));
    EXPECT_EQ(qtdeLocks(id), 0);
    // With every filter empty, Selecionar returns no rows instead of all of them.
    EXPECT_EQ(lock.Selecionar({}, {}, {}, {}, {}, boNenhum), 0) << "no filter";
}

TEST_F(BloqueioTest, BloquearEDesbloquearSoAPartirDaSituacaoCertaComSeuLog)
{
    const qint64 id = lead();
    TDaoPlanilha planilha(dm.get());
    TDaoLogBloqueioPlanilha log(dm.get());
    QString msg = QStringLiteral("antiga");

    // Unblocking an active lead is refused, and the message replaces the earlier text in msg with
    // the lead's situation, ATIVO.
    EXPECT_FALSE(planilha.setDesbloquearLead(id, idOperador, msg));
    EXPECT_EQ(msg, QStringLiteral("Não é possível bloquear este Lead.\r\rSituação atual do Lead: ATIVO"));

    // Blocking succeeds, clears msg, sets the lead to stpBloqueado and opens a log period whose id
    // is returned.
    ASSERT_TRUE(planilha.setBloquearLead(id, idOperador, msg)) << msg.toStdString();
    EXPECT_TRUE(msg.isEmpty());
    ASSERT_EQ(planilha.Selecionar(QString::number(id)), 1);
    EXPECT_EQ(planilha.id_SituacaoPlanilha, TRegSituacaoPlanilha::stpBloqueado);
    const qint64 aberto = log.getUltimoIDBloqueioAberto(id);
    EXPECT_GT(aberto, 0);

    // A second block is refused without adding a log row.
    EXPECT_FALSE(planilha.setBloquearLead(id, idOperador, msg));
    EXPECT_EQ(msg, QStringLiteral("O Lead já encontra-se bloqueado. Verifique no menu \"Leads Bloqueados\"."));
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.Log_BloqueioPlanilha WHERE id_Planilha = %1").arg(id)).toInt(), 1);

    // Unblocking closes the open period, so no open id remains, and records who unblocked it.
    ASSERT_TRUE(planilha.setDesbloquearLead(id, idOperador, msg));
    EXPECT_EQ(log.getUltimoIDBloqueioAberto(id), 0);
    ASSERT_EQ(log.Selecionar(QString::number(aberto), {}), 1);
    EXPECT_EQ(log.id_Usuario_Desbloqueio, idOperador);
    EXPECT_EQ(log.usu_NomeDesbloqueio, nomeOperador);

    // A nonexistent id is refused with a message that names it.
    EXPECT_FALSE(planilha.setBloquearLead(-5, idOperador, msg));
    EXPECT_EQ(msg, QStringLiteral("Não foi possível encontrar o Nr. Lead: -5"));

    // Situation 4 is shown as DESCONTINUADO and cannot be blocked.
    dm->ExecutarSQL(QStringLiteral("UPDATE <%CAMP>.Planilha SET id_SituacaoPlanilha = 4 WHERE id_Planilha = %1").arg(id),
                    QStringLiteral("teste"));
    EXPECT_FALSE(planilha.setBloquearLead(id, idOperador, msg));
    EXPECT_EQ(msg, QStringLiteral("Não é possível bloquear este Lead.\r\rSituação atual do Lead: DESCONTINUADO"));
}

// The lead is put in situation 3 directly in the table, so there is no open block period.
// Unblocking still succeeds and writes a single log row whose block and unblock dates and users
// are equal.
TEST_F(BloqueioTest, DesbloquearLeadSemPeriodoAbertoRegistraPeriodoInstantaneo)
{
    const qint64 id = lead();
    dm->ExecutarSQL(QStringLiteral("UPDATE <%CAMP>.Planilha SET id_SituacaoPlanilha = 3 WHERE id_Planilha = %1").arg(id),
                    QStringLiteral("teste"));
    QString msg;
    ASSERT_TRUE(TDaoPlanilha(dm.get()).setDesbloquearLead(id, idOperador, msg));
    TDaoLogBloqueioPlanilha log(dm.get());
    ASSERT_EQ(log.Selecionar({}, QString::number(id)), 1);
    EXPECT_EQ(log.log_DataBloqueio, log.log_DataDesbloqueio);
    EXPECT_EQ(log.id_Usuario_Bloqueio, idOperador);
    EXPECT_EQ(log.id_Usuario_Desbloqueio, idOperador);
}

} // namespace
