/*
 * Tests the audit DAO and the audit script DAO on a real database through the TTesteLeads fixture.
 * Leads are tabulated as finished through TDaoHistoricoTab, then audit rows are added as audited
 * or pending and read back. Scripts are saved, linked to a skill row inserted by SQL, read through
 * that skill, updated by key, and deleted only while no skill names them.
 */
#include "support/PlanilhaTeste.h"

#include "data/DaoApoio.h"
#include "data/tabulation/DaoAuditoria.h"
#include "data/tabulation/DaoHistoricoTab.h"
#include "data/tabulation/DaoScriptAuditoria.h"

namespace {

class AuditoriaTest : public TTesteLeads
{
protected:
    // Returns the new history row's id, which the audit rows use as their launch row.
    qint64 tabular(qint64 idPlanilha)
    {
        return TDaoHistoricoTab(dm.get()).IncluirNovaTabulacao(
            TRegOrigemTabulacao::otabUsuarioOperador, idPlanilha, idOperador, idOperador, 22,
            TRegTipoAgenda::taFinalizado, {}, TRegTemperaturaLead::tplNenhum, TRegStatusSucesso::ssuNenhum);
    }
};

// The audited cases carry an auditor and an audit date, and the pending case carries neither. In
// every case the history row's id_Auditoria must point back at the new audit.
TEST_F(AuditoriaTest, AuditedAndPendingRowsPointTheirHistoryRowAtThem)
{
    struct Caso {
        TRegTipoAuditoria tipo;
        bool auditada;
        TRegStatusAuditoria status;
    };
    const Caso casos[] = {
        {TRegTipoAuditoria::taudAutomatica, true, TRegStatusAuditoria::saudAuditado},
        {TRegTipoAuditoria::taudEmTela, true, TRegStatusAuditoria::saudAuditado},
        {TRegTipoAuditoria::taudBackoffice, false, TRegStatusAuditoria::saudPendente},
    };
    const int auditor = novoUsuario(*dm, unico(QStringLiteral("Auditor")));
    for (const Caso &caso : casos) {
        SCOPED_TRACE(DaoApoio::IdDe(caso.tipo));
        // Each case has its own lead and history row, so the back-pointer checked at the end
        // belongs to that case alone.
        const qint64 idPlanilha = lead();
        const qint64 idHistoricoTab = tabular(idPlanilha);
        TDaoAuditoria dao(dm.get());
        const qint64 id = caso.auditada
                              ? dao.IncluirAuditoriaAuditada(idPlanilha, idHistoricoTab, caso.tipo, auditor)
                              : dao.IncluirAuditoriaPendente(idPlanilha, idHistoricoTab, caso.tipo);
        ASSERT_GT(id, 0);
        ASSERT_EQ(dao.Selecionar(QString::number(id), {}, {}), 1);
        EXPECT_EQ(dao.id_Planilha, idPlanilha);
        EXPECT_EQ(dao.id_HistoricoTab_Lancamento, idHistoricoTab);
        EXPECT_EQ(dao.id_TipoAuditoria, caso.tipo);
        EXPECT_EQ(dao.id_StatusAuditoria, caso.status);
        EXPECT_TRUE(dao.aud_DataLancamento.isValid());
        EXPECT_EQ(dao.id_Usuario_Auditor, caso.auditada ? auditor : 0);
        EXPECT_EQ(dao.aud_DataAuditoria.isValid(), caso.auditada);
        EXPECT_EQ(valor(*dm, QStringLiteral("SELECT id_Auditoria FROM <%CAMP>.HistoricoTab WHERE id_HistoricoTab = %1")
                                 .arg(idHistoricoTab))
                      .toLongLong(),
                  id);
    }
}

TEST_F(AuditoriaTest, SelectionNeedsAKeyOrAPeriod)
{
    const qint64 idPlanilha = lead();
    const qint64 id = TDaoAuditoria(dm.get()).IncluirAuditoriaPendente(idPlanilha, tabular(idPlanilha),
                                                                       TRegTipoAuditoria::taudBackoffice);
    TDaoAuditoria dao(dm.get());
    // An empty key with no period selects nothing, even though a row exists.
    EXPECT_EQ(dao.Selecionar(QString(), {}, {}), 0);
    const QDateTime agora = dm->getDataHora();
    // A window of ±60 s around the database clock finds the new row. Locate confirms it is among
    // the possibly many results.
    EXPECT_GE(dao.Selecionar(QString(), agora.addSecs(-60), agora.addSecs(60)), 1);
    EXPECT_TRUE(dao.Locate(QStringLiteral("id_Auditoria"), id));
    // A key combined with a start date of tomorrow returns nothing, so the key and the period
    // restrict together.
    EXPECT_EQ(dao.Selecionar(QString::number(id), agora.addDays(1), {}), 0);
}

class ScriptAuditoriaTest : public TTesteLeads
{
protected:
    // Saves a script under a unique description and returns its new id. A failed save is a
    // non-fatal failure.
    qint64 novoScript(const QString &texto, TRegAtivo ativo = TRegAtivo::atAtivo)
    {
        TDaoScriptAuditoria s(dm.get());
        s.scr_Desc = unico(QStringLiteral("SCRIPT"));
        s.scr_Script = texto;
        s.id_Ativo = ativo;
        EXPECT_TRUE(s.Salvar());
        return s.id_ScriptAuditoria;
    }

    // An id of 0 or less stores NULL, giving a skill with no script.
    qint64 novaSkill(qint64 idScript)
    {
        return inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Skill (skl_Desc, id_ScriptAuditoria) VALUES ('%1', %2)")
                                .arg(unico(QStringLiteral("SKILL")), idScript > 0 ? QString::number(idScript)
                                                                                  : QStringLiteral("NULL")));
    }
};

TEST_F(ScriptAuditoriaTest, ASkillReadsTheScriptItNames)
{
    // HTML, double quotes, a backslash and single quotes must all come back unchanged.
    const QString texto = QStringLiteral("<p><b>Confirma</b> a contratação? \"Sim\" \\ 'não'</p>");
    const qint64 idScript = novoScript(texto);
    novoScript(QStringLiteral("<p>outro</p>"));
    TDaoScriptAuditoria s(dm.get());
    // Selecting by skill id returns that skill's script, not the other one just saved. A skill
    // without a script returns 0 rows.
    ASSERT_EQ(s.Selecionar(novaSkill(idScript)), 1);
    EXPECT_EQ(s.id_ScriptAuditoria, idScript);
    EXPECT_EQ(s.scr_Script, texto);
    EXPECT_EQ(s.Selecionar(novaSkill(0)), 0);
}

TEST_F(ScriptAuditoriaTest, SaveUpdatesByKeyAndDeletionRefusesAScriptInUse)
{
    const qint64 emUso = novoScript(QStringLiteral("<p>a</p>"));
    novaSkill(emUso);
    TDaoScriptAuditoria s(dm.get());
    // atNenhum selects regardless of the active flag, as the later calls with atAtivo and
    // atInativo show.
    ASSERT_EQ(s.Selecionar(QString::number(emUso), TRegAtivo::atNenhum), 1);
    s.scr_Script = QStringLiteral("<p>b</p>");
    s.id_Ativo = TRegAtivo::atInativo;
    // Saving a selected row updates it under the same key instead of inserting a new one.
    ASSERT_TRUE(s.Salvar());
    EXPECT_EQ(s.id_ScriptAuditoria, emUso);
    EXPECT_EQ(s.Selecionar(QString::number(emUso), TRegAtivo::atAtivo), 0);
    ASSERT_EQ(s.Selecionar(QString::number(emUso), TRegAtivo::atInativo), 1);
    EXPECT_EQ(s.scr_Script, QStringLiteral("<p>b</p>"));

    // Excluir must throw EErroBanco with the refusal message while a skill names the script, and
    // the row must stay.
    try {
        s.Excluir();
        ADD_FAILURE() << "a script named by a skill was deleted";
    } catch (const EErroBanco &e) {
        EXPECT_TRUE(e.mensagem().startsWith(
            QStringLiteral("Não foi possível excluir este script de auditoria.")));
    }
    EXPECT_EQ(s.Selecionar(QString::number(emUso), TRegAtivo::atNenhum), 1);

    const qint64 livre = novoScript(QStringLiteral("<p>c</p>"));
    ASSERT_EQ(s.Selecionar(QString::number(livre), TRegAtivo::atNenhum), 1);
    EXPECT_TRUE(s.Excluir());
    EXPECT_EQ(s.Selecionar(QString::number(livre), TRegAtivo::atNenhum), 0);
    // An empty key with atNenhum lists every script, which here is at least the one kept.
    EXPECT_GE(s.Selecionar(QString(), TRegAtivo::atNenhum), 1);
}

} // namespace
