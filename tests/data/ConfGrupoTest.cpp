/*
 * Checks how a group's settings are read, defaulted and saved through three table classes. SetUp
 * gives each test a campaign of its own, and novoGrupo adds fresh groups to it. The group-settings
 * class reports whether a settings row exists and supplies defaults for values it lacks;
 * esperarPadrao keeps those expected defaults in one place. The new-lead and post-call classes are
 * checked for select, save-then-update and delete, and for refusing to save or delete without a
 * group. Raw SQL writes rows where a test needs a state the table classes do not produce
 * themselves.
 */
#include "support/PlanilhaTeste.h"

#include "data/users/DaoConfGrupoUsuario.h"
#include "data/users/DaoConfIncluirPlan.h"
#include "data/users/DaoConfPosChamadaExcedido.h"

// Settings of an operational group: each test works on groups of a campaign
// of its own.
class ConfGrupoTest : public TTesteLeads
{
protected:
    void SetUp() override
    {
        TTesteLeads::SetUp();
        // The base setup may skip the test when there is no database, or fail fatally; returning
        // here keeps the campaign insert from running on a connection that is not there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The campaign id that inserir returns is the parent of every group this test creates.
        idCampanha = inserir(*dm, QStringLiteral("INSERT INTO <%DOM>.CAMPANHA (camp_Desc) VALUES ('%1')")
                                      .arg(unico(QStringLiteral("CAMP"))));
    }

    // Inserts a group into this test's campaign and keeps its description in nomeGrupo, so a test
    // can compare it with the name a read returns; each call overwrites nomeGrupo.
    qint64 novoGrupo()
    {
        nomeGrupo = unico(QStringLiteral("GRUPO"));
        return inserir(*dm, QStringLiteral("INSERT INTO <%DOM>.GRUPOUSUARIO (id_Campanha, grp_Desc) VALUES (%1, '%2')")
                                .arg(idCampanha)
                                .arg(nomeGrupo));
    }

    // Reads through a fresh table object so nothing carries over from an earlier read; EXPECT
    // rather than ASSERT lets the caller still check the returned settings after an unexpected
    // count.
    TConfGrupoUsuario ler(qint64 idGrupo)
    {
        TDaoConfGrupoUsuario dao(dm.get());
        EXPECT_EQ(dao.Selecionar(idGrupo), 1);
        return dao.getConf();
    }

    // Set once per test by SetUp and used by every novoGrupo call in that test.
    qint64 idCampanha = 0;
    QString nomeGrupo;
};

namespace {

// The settings that a group without a settings row follows.
void esperarPadrao(const TConfGrupoUsuario &c)
{
    // With no stored value, each of the four windows reads as null rather than as a zero window.
    EXPECT_TRUE(c.MinAGG.Nulo && c.MaxAGG.Nulo && c.MinAGI.Nulo && c.MaxAGI.Nulo);
    // The numeric defaults: 50, 14400 and 30.
    EXPECT_EQ(c.LimiteAGIOperador, 50);
    EXPECT_EQ(c.SegTempoExibirDeslogados, 14400);
    EXPECT_EQ(c.SegTempoPosChamada, 30);
    // PermiteAbrirPesquisa is the only flag here that defaults to true.
    EXPECT_TRUE(c.PermiteAbrirPesquisa);
    EXPECT_FALSE(c.LiberarVoltarAuditoria || c.VerLotePlanilha || c.VerSkillPlanilha || c.VoltarLivreAposPesquisa);
    EXPECT_FALSE(c.HabLimLigAvulsaPlanRecep || c.HabLimLigAvulsaPlanPred || c.HabLimLigAvulsaPlanPredAGI);
    EXPECT_EQ(c.LimLigAvulsaPlanRecep, 0);
    EXPECT_EQ(c.LimLigAvulsaPlanPred, 0);
    EXPECT_EQ(c.LimLigAvulsaPlanPredAGI, 0);
    EXPECT_TRUE(c.FixoNaoAtendeDiscando.isEmpty() && c.CelNaoAtendeChamando.isEmpty());
    // Both new-lead flags are false when the group has no new-lead row, which matches the 'sem
    // linha' case of the new-lead test.
    EXPECT_FALSE(c.NovoLeadConfigurado || c.NovoLeadAtivo);
}

// Builds a window from its stored text form, so a test sets the same text that getValoresField
// later returns.
TAgendaDiaHoraMin agenda(const QString &texto)
{
    TAgendaDiaHoraMin a;
    a.setValoresField(texto);
    return a;
}

} // namespace

TEST_F(ConfGrupoTest, GroupWithoutSettingsRowReadsTheDefaults)
{
    const qint64 grupo = novoGrupo();
    TDaoConfGrupoUsuario dao(dm.get());
    // Selecionar counts the group itself, so it returns 1 even without a settings row;
    // isExisteRegistro tells the two apart, and the group's description comes along with the read.
    ASSERT_EQ(dao.Selecionar(grupo), 1);
    EXPECT_FALSE(dao.isExisteRegistro());
    EXPECT_EQ(dao.grp_Desc, nomeGrupo);
    const TConfGrupoUsuario conf = dao.getConf();
    EXPECT_EQ(conf.idGrupoUsuario, grupo);
    esperarPadrao(conf);

    // Unknown group, or none asked: no row, the defaults.
    EXPECT_EQ(dao.Selecionar(0), 0);
    esperarPadrao(TDaoConfGrupoUsuario::Ler(dm.get(), grupo + 1000000));
}

TEST_F(ConfGrupoTest, EmptyValuesOfAnExistingRowReadAsDefaultsButStoredValuesWin)
{
    const qint64 vazio = novoGrupo();
    // A row with only the key leaves every other column NULL, yet isExisteRegistro turns true
    // while all values still read as the defaults.
    executar(*dm, QStringLiteral("INSERT INTO <%DOM>.CONFGRUPOUSUARIO (id_GrupoUsuario) VALUES (%1)").arg(vazio));
    TDaoConfGrupoUsuario dao(dm.get());
    ASSERT_EQ(dao.Selecionar(vazio), 1);
    EXPECT_TRUE(dao.isExisteRegistro());
    esperarPadrao(dao.getConf());

    // Zero and 'N' are values, not absences; a window that is not three
    // numbers is no window.
    const qint64 grupo = novoGrupo();
    // Trace of this row: 0 and 0 stay 0 instead of falling back to 50 and 30; 'N' gives false;
    // '1;2' has two parts, so MinAGG stays null; '2;0;30' parses into Dia 2 and Min 30;
    // SegTempoExibirDeslogados is left NULL and still reads 14400.
    inserir(*dm, QStringLiteral("INSERT INTO <%DOM>.CONFGRUPOUSUARIO (id_GrupoUsuario, cfg_Limite_AGI_Operador, "
                                "cfg_SegTempo_PosChamada, cfg_Permite_Abrir_Pesquisa, cfg_Min_AGG_DiaHoraMin, "
                                "cfg_Max_AGI_DiaHoraMin, cfg_cel_naoatende_discando) "
                                "VALUES (%1, 0, 0, 'N', '1;2', '2;0;30', '15000')")
                     .arg(grupo));
    const TConfGrupoUsuario c = ler(grupo);
    EXPECT_EQ(c.LimiteAGIOperador, 0);
    EXPECT_EQ(c.SegTempoPosChamada, 0);
    EXPECT_FALSE(c.PermiteAbrirPesquisa);
    EXPECT_TRUE(c.MinAGG.Nulo);
    EXPECT_FALSE(c.MaxAGI.Nulo);
    EXPECT_EQ(c.MaxAGI.Dia, 2);
    EXPECT_EQ(c.MaxAGI.Min, 30);
    EXPECT_EQ(c.CelNaoAtendeDiscando, QStringLiteral("15000"));
    EXPECT_EQ(c.SegTempoExibirDeslogados, 14400);
}

TEST_F(ConfGrupoTest, SaveInsertsThenUpdatesWithoutTouchingTheNoAnswerLimits)
{
    const qint64 grupo = novoGrupo();
    TDaoConfGrupoUsuario dao(dm.get());
    // The read gives the object its group; no settings row exists yet, so the save that follows
    // inserts one.
    dao.Selecionar(grupo);
    dao.Conf.MinAGG = agenda(QStringLiteral("0;1;0"));
    dao.Conf.MaxAGI = agenda(QStringLiteral("7;0;0"));
    dao.Conf.LimiteAGIOperador = 12;
    dao.Conf.SegTempoPosChamada = 45;
    dao.Conf.SegTempoExibirDeslogados = 3600;
    dao.Conf.VerLotePlanilha = true;
    dao.Conf.PermiteAbrirPesquisa = false;
    dao.Conf.HabLimLigAvulsaPlanPred = true;
    dao.Conf.LimLigAvulsaPlanPred = 3;
    // A negative limit is stored and read back as -1 unchanged.
    dao.Conf.LimLigAvulsaPlanRecep = -1;
    ASSERT_TRUE(dao.Salvar());
    EXPECT_TRUE(dao.isExisteRegistro());

    TConfGrupoUsuario c = ler(grupo);
    EXPECT_EQ(c.MinAGG.getValoresField(), QStringLiteral("0;1;0"));
    // MaxAGG was never set, so it is still null after the save.
    EXPECT_TRUE(c.MaxAGG.Nulo);
    EXPECT_EQ(c.MaxAGI.getValoresField(), QStringLiteral("7;0;0"));
    EXPECT_EQ(c.LimiteAGIOperador, 12);
    EXPECT_EQ(c.SegTempoPosChamada, 45);
    EXPECT_EQ(c.SegTempoExibirDeslogados, 3600);
    EXPECT_TRUE(c.VerLotePlanilha);
    EXPECT_FALSE(c.VerSkillPlanilha);
    EXPECT_FALSE(c.PermiteAbrirPesquisa);
    EXPECT_TRUE(c.HabLimLigAvulsaPlanPred);
    EXPECT_EQ(c.LimLigAvulsaPlanPred, 3);
    EXPECT_EQ(c.LimLigAvulsaPlanRecep, -1);

    // Limits written outside the program survive a save.
    executar(*dm, QStringLiteral("UPDATE <%DOM>.CONFGRUPOUSUARIO SET cfg_fixo_naoatende_chamando = '30000' "
                                 "WHERE id_GrupoUsuario = %1")
                      .arg(grupo));
    // A fresh object that never read the row updates it as well.
    TDaoConfGrupoUsuario outro(dm.get());
    // Copying c also carries its idGrupoUsuario, which gives this object its group without a read.
    outro.Conf = c;
    outro.Conf.LimiteAGIOperador = 7;
    // A default-constructed window is saved as null, as the read below shows.
    outro.Conf.MinAGG = TAgendaDiaHoraMin();
    ASSERT_TRUE(outro.Salvar());

    c = ler(grupo);
    EXPECT_EQ(c.LimiteAGIOperador, 7);
    EXPECT_TRUE(c.MinAGG.Nulo);
    // The value written by raw SQL outlived the second save, so that save left the column alone.
    EXPECT_EQ(c.FixoNaoAtendeChamando, QStringLiteral("30000"));
    // Exactly one row shows that the second save updated the row rather than inserting another.
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT COUNT(*) FROM <%DOM>.CONFGRUPOUSUARIO WHERE id_GrupoUsuario = %1")
                              .arg(grupo))
                  .toInt(),
              1);

    // With no group read or copied in, both save and delete return false instead of writing.
    TDaoConfGrupoUsuario semGrupo(dm.get());
    EXPECT_FALSE(semGrupo.Salvar());
    EXPECT_FALSE(semGrupo.Excluir());
}

TEST_F(ConfGrupoTest, ReadingTheSettingsTellsWhetherOperatorsMayCreateLeads)
{
    struct Caso
    {
        const char *nome;
        int ativo; // 0: no row
        bool configurado;
        bool liberado;
    };
    // Activity 2 counts as configured but not released; only activity 1 also releases new leads.
    const Caso casos[] = {{"sem linha", 0, false, false}, {"inativa", 2, true, false}, {"ativa", 1, true, true}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const qint64 grupo = novoGrupo();
        if (caso.ativo)
            executar(*dm, QStringLiteral("INSERT INTO <%CAMP>.ConfIncluirPlan (id_GrupoUsuario, id_Ativo, id_Lote, "
                                         "id_TipoAgenda, id_Tabulacao) VALUES (%1, %2, %3, 1, 1)")
                              .arg(grupo)
                              .arg(caso.ativo)
                              .arg(idLote));
        // The static Ler combines the new-lead row with the group settings, so a single read
        // answers both questions.
        const TConfGrupoUsuario conf = TDaoConfGrupoUsuario::Ler(dm.get(), grupo);
        EXPECT_EQ(conf.idGrupoUsuario, grupo);
        EXPECT_EQ(conf.NovoLeadConfigurado, caso.configurado);
        EXPECT_EQ(conf.NovoLeadAtivo, caso.liberado);
    }
}

TEST_F(ConfGrupoTest, NewLeadSettingsSelectedByGroupAndActivitySavedAndDeleted)
{
    const qint64 grupo = novoGrupo();
    TDaoConfIncluirPlan dao(dm.get());
    // Group 0 and a group without a row both select nothing; atNenhum does not filter on activity,
    // as the read of the inactive row below shows.
    EXPECT_EQ(dao.Selecionar(0, TRegAtivo::atNenhum), 0);
    EXPECT_EQ(dao.Selecionar(grupo, TRegAtivo::atNenhum), 0);

    dao.id_GrupoUsuario = grupo;
    dao.id_Ativo = TRegAtivo::atAtivo;
    dao.id_Lote = idLote;
    dao.id_TipoAgenda = TRegTipoAgenda::taAgendaIndividual;
    dao.id_Tabulacao = 1;
    // The first save inserts the group's row.
    ASSERT_TRUE(dao.Salvar());

    TDaoConfIncluirPlan lido(dm.get());
    ASSERT_EQ(lido.Selecionar(grupo, TRegAtivo::atAtivo), 1);
    EXPECT_EQ(lido.id_Lote, idLote);
    EXPECT_EQ(lido.id_TipoAgenda, TRegTipoAgenda::taAgendaIndividual);
    EXPECT_EQ(lido.id_Tabulacao, 1);
    // A filter on a different activity from the stored one finds nothing.
    EXPECT_EQ(lido.Selecionar(grupo, TRegAtivo::atInativo), 0);

    // Saving again updates the group's one row.
    dao.id_Ativo = TRegAtivo::atInativo;
    dao.id_TipoAgenda = TRegTipoAgenda::taNovo;
    ASSERT_TRUE(dao.Salvar());
    // The second save through the same object changed the existing row, and atNenhum finds it
    // whatever its activity.
    ASSERT_EQ(lido.Selecionar(grupo, TRegAtivo::atNenhum), 1);
    EXPECT_EQ(lido.id_Ativo, TRegAtivo::atInativo);
    EXPECT_EQ(lido.id_TipoAgenda, TRegTipoAgenda::taNovo);

    // The object that read the row deletes it.
    ASSERT_TRUE(lido.Excluir());
    EXPECT_EQ(lido.Selecionar(grupo, TRegAtivo::atNenhum), 0);

    // With no group set, both save and delete return false.
    TDaoConfIncluirPlan semGrupo(dm.get());
    EXPECT_FALSE(semGrupo.Salvar());
    EXPECT_FALSE(semGrupo.Excluir());
}

TEST_F(ConfGrupoTest, PostCallSettingsDefaultToThreeDaysWithTheExceededTabulation)
{
    const qint64 grupo = novoGrupo();
    TDaoConfPosChamadaExcedido dao(dm.get());
    // With no row, Selecionar returns 0 but getConf still yields a full default: tabulation 2, a
    // scheduling category and a 3;0;0 window.
    EXPECT_EQ(dao.Selecionar(grupo), 0);
    TConfPosChamadaExcedido conf = dao.getConf();
    EXPECT_FALSE(conf.Existe);
    EXPECT_EQ(conf.idTabulacao, 2);
    EXPECT_EQ(conf.TipoCategoria, TRegTipoCategoria::tcatAgendamento);
    EXPECT_EQ(conf.AutoAgendar.getValoresField(), QStringLiteral("3;0;0"));

    // Saved with a finishing tabulation: the category kind comes along.
    dao.id_GrupoUsuario = grupo;
    dao.id_Tabulacao = 18;
    dao.cfg_AutoAgendar_DiaHoraMin = agenda(QStringLiteral("0;4;30"));
    ASSERT_TRUE(dao.Salvar());
    TDaoConfPosChamadaExcedido lido(dm.get());
    ASSERT_EQ(lido.Selecionar(grupo), 1);
    conf = lido.getConf();
    EXPECT_TRUE(conf.Existe);
    EXPECT_EQ(conf.idTabulacao, 18);
    EXPECT_EQ(conf.TipoCategoria, TRegTipoCategoria::tcatFinalizadoOutros);
    EXPECT_EQ(conf.AutoAgendar.getValoresField(), QStringLiteral("0;4;30"));

    // Saved again: the same row changes.
    dao.id_Tabulacao = 2;
    // Going back to tabulation 2 brings back the scheduling category, so the category follows
    // whichever tabulation is saved.
    ASSERT_TRUE(dao.Salvar());
    ASSERT_EQ(lido.Selecionar(grupo), 1);
    EXPECT_EQ(lido.getConf().TipoCategoria, TRegTipoCategoria::tcatAgendamento);

    // After the delete the defaults return: Existe is false and the tabulation is 2 again.
    ASSERT_TRUE(lido.Excluir());
    EXPECT_EQ(lido.Selecionar(grupo), 0);
    EXPECT_FALSE(lido.getConf().Existe);
    EXPECT_EQ(lido.getConf().idTabulacao, 2);
}
