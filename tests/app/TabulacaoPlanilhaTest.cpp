#include "../data/PlanilhaTestApoio.h"

#include "app/TabulacaoPlanilha.h"
#include "data/DaoAgendaDiscador.h"
#include "data/DaoApoio.h"
#include "data/DaoHistoricoTab.h"
#include "data/DaoRTelefonePlanilha.h"

namespace {

using TA = TRegTipoAgenda;
using TC = TRegTipoCategoria;

class TabulacaoPlanilhaTest : public TTesteLeads
{
protected:
    void SetUp() override
    {
        TTesteLeads::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const qint64 agenda = inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Categoria (cat_Desc, id_TipoCategoria)"
                                                          " VALUES ('%1', 1)").arg(unico(QStringLiteral("AGENDA"))));
        const qint64 venda = inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Categoria (cat_Desc, id_TipoCategoria,"
                                                         " id_TipoAuditoria, id_StatusSucesso) VALUES ('%1', 11, 2, 1)")
                                              .arg(unico(QStringLiteral("VENDA"))));
        idTabRetornar = novaTabulacao(agenda);
        idTabVenda = novaTabulacao(venda);
    }

    int novaTabulacao(qint64 idCategoria)
    {
        return int(inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Tabulacao (id_Categoria, tab_Sigla, tab_Desc)"
                                               " VALUES (%1, 'T', '%2')")
                                    .arg(idCategoria)
                                    .arg(unico(QStringLiteral("TAB")))));
    }

    TSalvarTabulacao dados(qint64 idPlanilha, bool regrasOk, bool tempoExcedido)
    {
        TSalvarTabulacao d;
        d.idPlanilha = idPlanilha;
        d.idUsuario = idOperador;
        d.RegrasOk = regrasOk;
        d.TempoPosChamadaExcedido = tempoExcedido;
        d.Escolha = {idTabRetornar, TC::tcatAgendamento, TA::taAgendaIndividual, emDias(2),
                     TRegTemperaturaLead::tplQuente, TRegStatusSucesso::ssuNenhum};
        return d;
    }

    TSalvarTabulacao venda(qint64 idPlanilha)
    {
        TSalvarTabulacao d = dados(idPlanilha, true, false);
        d.Escolha = {idTabVenda, TC::tcatFinalizadoSucesso, TA::taAgendaGrupo, emDias(1),
                     TRegTemperaturaLead::tplQuente, TRegStatusSucesso::ssuPendente};
        d.TipoAuditoria = TRegTipoAuditoria::taudEmTela;
        d.idUsuarioAuditor = idOperador;
        return d;
    }

    static QDateTime emDias(int dias)
    {
        QDateTime d = QDateTime::currentDateTime().addDays(dias);
        return d.addMSecs(-d.time().msec());
    }

    qint64 atual(qint64 idPlanilha)
    {
        return valor(*dm, QStringLiteral("SELECT id_HistoricoTab FROM <%CAMP>.Planilha WHERE id_Planilha = %1")
                              .arg(idPlanilha))
            .toLongLong();
    }

    int agendas(qint64 idPlanilha) { return TDaoAgendaDiscador(dm.get()).Selecionar(idPlanilha); }

    TDaoHistoricoTab &linhaAtual(qint64 idPlanilha)
    {
        historico = std::make_unique<TDaoHistoricoTab>(dm.get());
        historico->Selecionar(QString::number(atual(idPlanilha)), {});
        return *historico;
    }

    int idTabRetornar = 0;
    int idTabVenda = 0;
    std::unique_ptr<TDaoHistoricoTab> historico;
};

TEST_F(TabulacaoPlanilhaTest, OperatorScheduleAppendsTheRowAndTheDialerSchedule)
{
    const qint64 idPlanilha = lead();
    TSalvarTabulacao d = dados(idPlanilha, true, false);
    qint64 id = 0;
    ASSERT_TRUE(TTabulacaoPlanilha(dm.get()).Salvar(d, &id));
    EXPECT_EQ(atual(idPlanilha), id);
    const TDaoHistoricoTab &h = linhaAtual(idPlanilha);
    EXPECT_EQ(h.id_Tabulacao, idTabRetornar);
    EXPECT_EQ(h.id_TipoAgenda, TA::taAgendaIndividual);
    EXPECT_EQ(h.his_DataAgendamento, d.Escolha.DataAgendamento);
    EXPECT_EQ(h.id_OrigemTabulacao, DaoApoio::IdDe(TRegOrigemTabulacao::otabUsuarioOperador));
    EXPECT_EQ(agendas(idPlanilha), 1);
}

TEST_F(TabulacaoPlanilhaTest, RulesFailedInTimeWriteNothing)
{
    const qint64 idPlanilha = lead();
    const qint64 antes = atual(idPlanilha);
    EXPECT_FALSE(TTabulacaoPlanilha(dm.get()).Salvar(dados(idPlanilha, false, false)));
    EXPECT_EQ(atual(idPlanilha), antes);
    EXPECT_EQ(agendas(idPlanilha), 0);
}

TEST_F(TabulacaoPlanilhaTest, TimeOutWithoutFreePhoneFinishesTheLead)
{
    const qint64 idPlanilha = lead();
    TTabulacaoPlanilha(dm.get()).Salvar(dados(idPlanilha, true, false));
    TDaoRTelefonePlanilha telefones(dm.get());
    ASSERT_EQ(telefones.Selecionar(QString(), QString::number(idPlanilha), QString(), false), 1);
    ASSERT_TRUE(telefones.setStatusTelefone(telefones.id_TelefonePlanilha, TRegStatusTelefone::stErroCadastro));

    ASSERT_TRUE(TTabulacaoPlanilha(dm.get()).Salvar(dados(idPlanilha, false, true)));
    const TDaoHistoricoTab &h = linhaAtual(idPlanilha);
    EXPECT_EQ(h.id_Tabulacao, 18);
    EXPECT_EQ(h.id_TipoAgenda, TA::taFinalizado);
    EXPECT_EQ(h.id_TemperaturaLead, TRegTemperaturaLead::tplQuente);
    EXPECT_EQ(agendas(idPlanilha), 0);
}

TEST_F(TabulacaoPlanilhaTest, TimeOutWithFreePhoneAndNoGroupSettingSchedulesADayLater)
{
    const qint64 idPlanilha = lead();
    const QDateTime agora = dm->getDataHora();
    ASSERT_TRUE(TTabulacaoPlanilha(dm.get()).Salvar(dados(idPlanilha, false, true)));
    const TDaoHistoricoTab &h = linhaAtual(idPlanilha);
    EXPECT_EQ(h.id_Tabulacao, 2);
    EXPECT_EQ(h.id_TipoAgenda, TA::taAgendaGrupo);
    EXPECT_LE(qAbs(h.his_DataAgendamento.secsTo(agora.addDays(1))), 5);
    EXPECT_EQ(agendas(idPlanilha), 1);
}

TEST_F(TabulacaoPlanilhaTest, TimeOutOnASuccessFailsAndWritesNothing)
{
    const qint64 idPlanilha = lead();
    ASSERT_TRUE(TTabulacaoPlanilha(dm.get()).Salvar(venda(idPlanilha)));
    const qint64 antes = atual(idPlanilha);
    EXPECT_THROW(TTabulacaoPlanilha(dm.get()).Salvar(dados(idPlanilha, false, true)), ETabulacao);
    EXPECT_EQ(atual(idPlanilha), antes);
    EXPECT_EQ(dm->getTransacoesAbertas(), 0);
}

TEST_F(TabulacaoPlanilhaTest, SuccessKeepsItsStatusAndNeedsAnAuditorOnScreen)
{
    const qint64 idPlanilha = lead();
    TSalvarTabulacao semAuditor = venda(idPlanilha);
    semAuditor.idUsuarioAuditor = 0;
    const qint64 antes = atual(idPlanilha);
    EXPECT_THROW(TTabulacaoPlanilha(dm.get()).Salvar(semAuditor), ETabulacao);
    EXPECT_EQ(atual(idPlanilha), antes);

    ASSERT_TRUE(TTabulacaoPlanilha(dm.get()).Salvar(venda(idPlanilha)));
    EXPECT_EQ(linhaAtual(idPlanilha).id_StatusSucesso, TRegStatusSucesso::ssuPendente);
    EXPECT_EQ(agendas(idPlanilha), 0);
    dm->ExecutarSQL(QStringLiteral("UPDATE <%CAMP>.HistoricoTab SET id_StatusSucesso = 2 WHERE id_HistoricoTab = %1")
                        .arg(atual(idPlanilha)),
                    QStringLiteral("teste"));
    ASSERT_TRUE(TTabulacaoPlanilha(dm.get()).Salvar(dados(idPlanilha, true, false)));
    EXPECT_EQ(linhaAtual(idPlanilha).id_StatusSucesso, TRegStatusSucesso::ssuAprovado);
}

} // namespace
