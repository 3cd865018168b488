#include "support/PlanilhaTeste.h"

#include "data/leads/DaoLockPlan.h"
#include "data/leads/DaoLogBloqueioPlanilha.h"
#include "data/leads/DaoPlanilha.h"

#include <atomic>
#include <barrier>
#include <thread>

namespace {

class BloqueioTest : public TTesteLeads
{
protected:
    void lockDoDiscador(qint64 idPlanilha, qint64 idLigacao = 0)
    {
        dm->ExecutarSQL(QStringLiteral("INSERT INTO <%CAMP>.LockPlan (id_Planilha, lck_Data, lck_Discador, id_TipoDiscagem,"
                                       " id_GrupoUsuario, id_DID, id_Ligacao) VALUES (%1, SYSDATE(), 'S', 2, %2, 7, %3)")
                            .arg(idPlanilha)
                            .arg(grupo)
                            .arg(idLigacao > 0 ? QString::number(idLigacao) : QStringLiteral("NULL")),
                        QStringLiteral("teste"));
    }
    int qtdeLocks(qint64 idPlanilha)
    {
        return valor(*dm, QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.LockPlan WHERE id_Planilha = %1").arg(idPlanilha)).toInt();
    }

    // A group id of this process only.
    const int grupo = 1000000 + int(QCoreApplication::applicationPid() % 1000000);
};

TEST_F(BloqueioTest, OperadorTomaLeadLivreDoDiscadorOuSeuEOutroERecusadoComONomeDoDetentor)
{
    const qint64 id = lead();
    TDaoLockPlan lock(dm.get());
    EXPECT_EQ(lock.getStatusUsuario(id, idOperador), TStatusUsuarioLockPlan::lckSemRegistro);

    lockDoDiscador(id);
    EXPECT_EQ(lock.getStatusUsuario(id, idOperador), TStatusUsuarioLockPlan::lckBloqueadoDiscador);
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
    EXPECT_EQ(lock.getStatusUsuario(id, idOutro, &detentor), TStatusUsuarioLockPlan::lckBloqueadoOutroUsuario);
    EXPECT_EQ(detentor, nomeOperador);
    const TRetornoMsg recusa = lock.BloquearPlanilhaPA(id, idOutro, 3, 0, 5);
    EXPECT_FALSE(recusa.Resultado);
    EXPECT_EQ(recusa.Mensagem, QStringLiteral("Este lead esta sendo utilizada por outro usuário.\r\n\r\nNr. Lead: ")
                                   + QString::number(id) + QStringLiteral("\r\nUsuário: ") + nomeOperador);
    ASSERT_EQ(lock.Selecionar({}, QString::number(id), {}, {}, {}, boNenhum), 1);
    EXPECT_EQ(lock.id_Usuario, idOperador);

    lock.LiberarPlanilha(id);
    EXPECT_EQ(qtdeLocks(id), 0);
    EXPECT_TRUE(lock.BloquearPlanilhaPA(id, idOutro, 3, 0, 5).Resultado);
    lock.LiberarPlanilhasUsuario(idOutro);
    EXPECT_EQ(qtdeLocks(id), 0);
}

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
    EXPECT_EQ(lock.Selecionar({}, {}, {}, QString::number(grupo), {}, boTrue), 2);
    EXPECT_EQ(lock.Selecionar({}, {}, {}, QString::number(grupo), {}, boFalse), 0);

    lock.LiberarPlanilhasDiscador(grupo, 0, false);
    EXPECT_EQ(qtdeLocks(semLigacao), 0);
    EXPECT_EQ(qtdeLocks(comLigacao), 1);
    lock.LiberarPlanilhasDiscador(grupo, 7, true);
    EXPECT_EQ(qtdeLocks(comLigacao), 0);
}

TEST_F(BloqueioTest, BloquearEDesbloquearSoAPartirDaSituacaoCertaComSeuLog)
{
    const qint64 id = lead();
    TDaoPlanilha planilha(dm.get());
    TDaoLogBloqueioPlanilha log(dm.get());
    QString msg = QStringLiteral("antiga");

    EXPECT_FALSE(planilha.setDesbloquearLead(id, idOperador, msg));
    EXPECT_EQ(msg, QStringLiteral("Não é possível bloquear este Lead.\r\rSituação atual do Lead: ATIVO"));

    ASSERT_TRUE(planilha.setBloquearLead(id, idOperador, msg)) << msg.toStdString();
    EXPECT_TRUE(msg.isEmpty());
    ASSERT_EQ(planilha.Selecionar(QString::number(id)), 1);
    EXPECT_EQ(planilha.id_SituacaoPlanilha, TRegSituacaoPlanilha::stpBloqueado);
    const qint64 aberto = log.getUltimoIDBloqueioAberto(id);
    EXPECT_GT(aberto, 0);

    EXPECT_FALSE(planilha.setBloquearLead(id, idOperador, msg));
    EXPECT_EQ(msg, QStringLiteral("O Lead já encontra-se bloqueado. Verifique no menu \"Leads Bloqueados\"."));
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.Log_BloqueioPlanilha WHERE id_Planilha = %1").arg(id)).toInt(), 1);

    ASSERT_TRUE(planilha.setDesbloquearLead(id, idOperador, msg));
    EXPECT_EQ(log.getUltimoIDBloqueioAberto(id), 0);
    ASSERT_EQ(log.Selecionar(QString::number(aberto), {}), 1);
    EXPECT_EQ(log.id_Usuario_Desbloqueio, idOperador);
    EXPECT_EQ(log.usu_NomeDesbloqueio, nomeOperador);

    EXPECT_FALSE(planilha.setBloquearLead(-5, idOperador, msg));
    EXPECT_EQ(msg, QStringLiteral("Não foi possível encontrar o Nr. Lead: -5"));

    dm->ExecutarSQL(QStringLiteral("UPDATE <%CAMP>.Planilha SET id_SituacaoPlanilha = 4 WHERE id_Planilha = %1").arg(id),
                    QStringLiteral("teste"));
    EXPECT_FALSE(planilha.setBloquearLead(id, idOperador, msg));
    EXPECT_EQ(msg, QStringLiteral("Não é possível bloquear este Lead.\r\rSituação atual do Lead: DESCONTINUADO"));
}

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
