/*
 * Checks, against a shared test database, how stored delay texts are parsed and shown, how profile
 * items are saved, read back with their computed display fields, updated and deleted, and how
 * profiles and their per-skill assignments are stored and refused. Each test gets a new connection
 * and a TCenarioRenitencia built on it in SetUp. The scenario supplies the profiles, items and the
 * status ids the tests compare against. It is released in TearDown, before the connection it
 * refers to. Reads and writes outside the DAOs go through helper calls that take SQL with <%CAMP>,
 * <%DOM> and <%COMUM> placeholders.
 */
#include "support/RenitenciaTeste.h"

#include "data/ConsultasSelecao.h"
#include "data/ErroBanco.h"
#include "data/dialer/DaoPerfilRenitencia.h"
#include "data/dialer/DaoPerfilRenitenciaItem.h"
#include "data/dialer/DaoPrioridadeAgendamento.h"
#include "data/dialer/DaoRenitencia.h"

#include <memory>

namespace {

// Fixture holding the connection and the scenario; the scenario is declared after the connection,
// so it never outlives it, and TearDown drops it first anyway.
class RenitenciaTest : public ::testing::Test, public TBaseLeads
{
protected:
    void SetUp() override
    {
        // The skip guard comes before the connection is opened, so a run without a database never
        // tries to connect.
        SKIP_SEM_BANCO();
        dm = novaConexao();
        // A failed ASSERT here ends SetUp early, so the scenario is never built on a null
        // connection.
        ASSERT_TRUE(dm);
        // The scenario keeps a reference to *dm, so dm must stay alive until c is reset.
        c = std::make_unique<TCenarioRenitencia>(*dm);
    }
    void TearDown() override { c.reset(); }

    // Inserts a Skill row whose description is made unique per run and returns what inserir gives
    // back, which the tests use as the new skill's id.
    qint64 skill()
    {
        return inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Skill (skl_Desc) VALUES ('%1')")
                                .arg(unico(QStringLiteral("SKILL REN"))));
    }

    std::unique_ptr<TDataModuleConexao> dm;
    std::unique_ptr<TCenarioRenitencia> c;
};

// A stored delay as the program reads it and as the database shows it.
TEST_F(RenitenciaTest, DelayTextsReadAndShownAlike)
{
    // One stored text with the fields the program should parse from it and the text the database
    // function should show for it.
    struct Caso
    {
        const char *texto;
        bool nulo;
        int dia, hora, min;
        bool existe;
        const char *exibido; // nullptr: NULL
    };
    // A text is null when it does not have exactly three parts: "1;2", "1;2;3;4" and "" give
    // zeros, Nulo set and a NULL from the database. A non-numeric part reads as 0, so "a;b;c" is
    // not null but has no schedule, and "x;5;" gives 0, 5, 0. All zeros counts as no schedule.
    // Hours and minutes are shown zero-padded, as in "1;2;30" giving "1d 02:30".
    const Caso casos[] = {
        {"1;2;30", false, 1, 2, 30, true, "1d 02:30"},
        {"1;2", true, 0, 0, 0, false, nullptr},
        {"", true, 0, 0, 0, false, nullptr},
        {"a;b;c", false, 0, 0, 0, false, "0d 00:00"},
        {"0;0;0", false, 0, 0, 0, false, "0d 00:00"},
        {"0;0;10", false, 0, 0, 10, true, "0d 00:10"},
        {"x;5;", false, 0, 5, 0, true, "0d 05:00"},
        {"1;2;3;4", true, 0, 0, 0, false, nullptr},
        {"999;23;59", false, 999, 23, 59, true, "999d 23:59"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.texto);
        TAgendaDiaHoraMin a;
        a.Dia = 9; // a null reading clears what was there
        a.setValoresField(QString::fromUtf8(caso.texto));
        EXPECT_EQ(a.Nulo, caso.nulo);
        EXPECT_EQ(a.Dia, caso.dia);
        EXPECT_EQ(a.Hora, caso.hora);
        EXPECT_EQ(a.Min, caso.min);
        EXPECT_EQ(a.isExisteAgenda(), caso.existe);
        // A null reading writes back an empty QString; any other is rebuilt from the parsed
        // numbers, so "x;5;" comes back as "0;5;0".
        EXPECT_EQ(a.getValoresField(),
                  caso.nulo ? QString() : QStringLiteral("%1;%2;%3").arg(caso.dia).arg(caso.hora).arg(caso.min));
        // The same raw text goes to the database's AgendaToStr, so the program's reading and the
        // database's display are checked against one table.
        const QVariant exibido =
            valor(*dm, QStringLiteral("SELECT <%COMUM>.AgendaToStr('%1')").arg(QString::fromUtf8(caso.texto)));
        if (caso.exibido)
            EXPECT_EQ(exibido.toString(), QString::fromUtf8(caso.exibido));
        else
            EXPECT_TRUE(exibido.isNull()) << exibido.toString().toStdString();
    }
    // A NULL argument gives a NULL, not an empty string.
    EXPECT_TRUE(valor(*dm, QStringLiteral("SELECT <%COMUM>.AgendaToStr(NULL)")).isNull());
}

// What an item shows depends on its status's configuration: delays only
// where it reschedules, the maximum and the finalising tabulation only where
// it counts attempts.
TEST_F(RenitenciaTest, ItemsShowOnlyThePartsTheirStatusAllows)
{
    // This item is built through the DAO directly, leaving ren_Agendar2 unset, so the check below
    // can show it is stored as NULL.
    const qint64 perfil = c->NovoPerfil(QStringLiteral("PERFIL ITENS"));
    TDaoPerfilRenitenciaItem item(dm.get());
    item.id_PerfilRenitencia = perfil;
    // Ambos is the status that both reschedules and counts attempts, so every part of this item is
    // shown.
    item.id_StatusLigacao = c->Ambos();
    item.ren_Agendar1.setValoresField(QStringLiteral("0;1;30"));
    item.ren_Agendar3.setValoresField(QStringLiteral("2;0;0")); // stored as the dialog gives it
    item.ren_CiclaTelefone = false;
    item.id_PrioridadeAgendamento = TRegPrioridadeAgendamento::paBaixa;
    item.ren_QtdeMax = 4;
    item.Salvar();
    ASSERT_GT(item.id_PerfilRenitenciaItem, 0);
    // NovoItem takes the profile, the status, the first delay text and the maximum.
    const qint64 soTentativas = c->NovoItem(perfil, c->SoTentativas(), QStringLiteral("1;0;0"), 5);
    const qint64 soAgenda = c->NovoItem(perfil, c->SoAgenda(), QStringLiteral("0;0;20"), 6);
    EXPECT_TRUE(c->Valor(QStringLiteral("SELECT ren_Agendar2 FROM <%DOM>.PerfilRenitenciaItem WHERE "
                                        "id_PerfilRenitenciaItem = %1")
                             .arg(item.id_PerfilRenitenciaItem))
                    .isNull());

    TDaoPerfilRenitenciaItem lidos(dm.get());
    // Selecionar returns the number of items read for the profile.
    ASSERT_EQ(lidos.Selecionar(perfil), 3);
    // Reads a computed field of the current row as text; an empty QString means the part is hidden
    // for that status.
    auto calc = [&](const char *campo) { return lidos.FieldByName(QLatin1String(campo)).asString(); };

    ASSERT_TRUE(lidos.Locate(QStringLiteral("id_PerfilRenitenciaItem"), item.id_PerfilRenitenciaItem));
    EXPECT_EQ(calc("ren_Agendar1_Calc"), QStringLiteral("0d 01:30"));
    // The second delay was stored as NULL, so its computed text is empty even though the status
    // reschedules.
    EXPECT_EQ(calc("ren_Agendar2_Calc"), QString());
    EXPECT_EQ(calc("ren_Agendar3_Calc"), QStringLiteral("2d 00:00"));
    EXPECT_EQ(calc("ren_QtdeMax_Calc"), QStringLiteral("4"));
    EXPECT_EQ(calc("TAB_DESC_GERAL"), QStringLiteral("EXT - EXCESSO DE TENTATIVAS"));
    EXPECT_FALSE(lidos.ren_CiclaTelefone);
    EXPECT_TRUE(lidos.ren_Agendar2.Nulo);
    EXPECT_EQ(lidos.ren_Agendar3.Dia, 2);
    EXPECT_EQ(lidos.id_PrioridadeAgendamento, TRegPrioridadeAgendamento::paBaixa);
    EXPECT_EQ(lidos.pri_Desc, QStringLiteral("BAIXA"));
    // The status carries its own priority, separate from the item's paBaixa set above.
    EXPECT_EQ(lidos.sta_id_PrioridadeAgendamento, TRegPrioridadeAgendamento::paAlta);
    EXPECT_TRUE(lidos.sta_Permite_Agendamento);
    EXPECT_TRUE(lidos.sta_Permite_Tentativas);

    // A status that only counts attempts hides the delays but shows the maximum of 5.
    ASSERT_TRUE(lidos.Locate(QStringLiteral("id_PerfilRenitenciaItem"), soTentativas));
    EXPECT_EQ(calc("ren_Agendar1_Calc"), QString());
    EXPECT_EQ(calc("ren_QtdeMax_Calc"), QStringLiteral("5"));
    EXPECT_EQ(lidos.tab_Desc, QStringLiteral("EXCESSO DE TENTATIVAS"));

    // A status that only reschedules shows the delay of 20 minutes but hides the maximum and the
    // finalising tabulation.
    ASSERT_TRUE(lidos.Locate(QStringLiteral("id_PerfilRenitenciaItem"), soAgenda));
    EXPECT_EQ(calc("ren_Agendar1_Calc"), QStringLiteral("0d 00:20"));
    EXPECT_EQ(calc("ren_QtdeMax_Calc"), QString());
    EXPECT_EQ(calc("TAB_DESC_GERAL"), QString());

    // A maximum that is not a number reads as 7; one item is found by its id.
    executar(*dm, QStringLiteral("UPDATE <%DOM>.PerfilRenitenciaItem SET ren_QtdeMax = NULL WHERE "
                                 "id_PerfilRenitenciaItem = %1")
                      .arg(soAgenda));
    // Passing an item id as well narrows the read to that one item.
    ASSERT_EQ(lidos.Selecionar(perfil, soAgenda), 1);
    EXPECT_EQ(lidos.ren_QtdeMax, TDaoPerfilRenitenciaItem::QtdeMaxPadrao);

    // An update keeps the status and changes the rest.
    lidos.ren_QtdeMax = 2;
    lidos.id_Ativo = TRegAtivo::atInativo;
    lidos.Salvar();
    // A profile of 0 selects by the item id alone.
    ASSERT_EQ(lidos.Selecionar(0, soAgenda), 1);
    EXPECT_EQ(lidos.ren_QtdeMax, 2);
    EXPECT_EQ(lidos.id_Ativo, TRegAtivo::atInativo);
    EXPECT_EQ(lidos.id_StatusLigacao, c->SoAgenda());

    // Excluir deletes the current item, so two remain in the profile, and a read with both ids 0
    // finds nothing.
    lidos.Excluir();
    EXPECT_EQ(lidos.Selecionar(perfil), 2);
    EXPECT_EQ(lidos.Selecionar(0, 0), 0);
}

// The status list of a new item: only statuses that reschedule or count
// attempts, and never one the profile already has.
TEST_F(RenitenciaTest, NewItemStatusesLeaveOutThoseAlreadyInTheProfile)
{
    // The two profiles share no status: one has the reschedule-only status and the other has the
    // one with both settings.
    const qint64 perfil = c->NovoPerfil(QStringLiteral("PERFIL STATUS"));
    const qint64 outro = c->NovoPerfil(QStringLiteral("OUTRO PERFIL"));
    c->NovoItem(perfil, c->SoAgenda());
    c->NovoItem(outro, c->Ambos());
    auto disponiveis = [&](qint64 idPerfil) {
        // The status query is wrapped as derived table S and limited to the scenario's range from
        // Ambos to SemConf, so statuses from other runs in the shared database do not change the
        // result.
        const auto ids = idsEmOrdem(*dm,
                                    QStringLiteral("(") + ConsultasSelecao::StatusLigacaoForaDoPerfilRenitencia(idPerfil)
                                        + QStringLiteral(") S"),
                                    QStringLiteral("id_StatusLigacao"), QStringLiteral("id_StatusLigacao"),
                                    QStringLiteral("id_StatusLigacao BETWEEN %1 AND %2").arg(c->Ambos()).arg(c->SemConf()));
        return ids;
    };
    // SemConf never appears, since it neither reschedules nor counts attempts; SoAgenda is left
    // out because this profile already has it.
    EXPECT_EQ(disponiveis(perfil), (QList<qint64>{c->Ambos(), c->SoTentativas()}));
    EXPECT_EQ(disponiveis(outro), (QList<qint64>{c->SoAgenda(), c->SoTentativas()}));
}

TEST_F(RenitenciaTest, ProfilesSaveAndDeleteWithTheirItems)
{
    TDaoPerfilRenitencia perfil(dm.get());
    // The apostrophe checks that the description is stored and read back intact.
    perfil.ren_Desc = unico(QStringLiteral("Perfil 'novo'"));
    perfil.Salvar();
    ASSERT_GT(perfil.id_PerfilRenitencia, 0);
    c->Registrar(perfil.id_PerfilRenitencia);
    const qint64 id = perfil.id_PerfilRenitencia;
    c->NovoItem(id, c->Ambos());
    c->NovoItem(id, c->SoAgenda());

    TDaoPerfilRenitencia lido(dm.get());
    // The second argument filters by active state, so after the profile is made inactive only an
    // inactive read finds it.
    ASSERT_EQ(lido.Selecionar(id, TRegAtivo::atAtivo), 1);
    EXPECT_EQ(lido.ren_Desc, perfil.ren_Desc);
    lido.id_Ativo = TRegAtivo::atInativo;
    lido.Salvar();
    EXPECT_EQ(lido.Selecionar(id, TRegAtivo::atAtivo), 0);
    ASSERT_EQ(lido.Selecionar(id, TRegAtivo::atInativo), 1);
    // A profile id of 0 reads every profile; the shared database may hold others, hence at least
    // one.
    EXPECT_GE(lido.Selecionar(0), 1);

    // The read of all profiles moved the current record, so the profile is read again before
    // Excluir deletes the current one.
    lido.Selecionar(id);
    lido.Excluir();
    EXPECT_EQ(lido.Selecionar(id), 0);
    // Deleting the profile also removes its two items.
    EXPECT_EQ(c->Valor(QStringLiteral("SELECT COUNT(*) FROM <%DOM>.PerfilRenitenciaItem WHERE id_PerfilRenitencia = %1")
                           .arg(id))
                  .toInt(),
              0);
}

// A profile the campaign assigns stays, with its items, and the refusal says why.
TEST_F(RenitenciaTest, AnAssignedProfileIsNotDeleted)
{
    const qint64 id = c->NovoPerfil(QStringLiteral("PERFIL EM USO"));
    c->NovoItem(id, c->Ambos());
    const qint64 idSkill = skill();
    // Assigning the profile to the new skill for the group schedule kind is what makes it count as
    // in use.
    TDaoRenitencia(dm.get()).Salvar(TRegTipoAgenda::taAgendaGrupo, idSkill, id);

    TDaoPerfilRenitencia perfil(dm.get());
    ASSERT_EQ(perfil.Selecionar(id), 1);
    // Excluir must throw EErroBanco carrying MsgPerfilEmUso; reaching FAIL means the delete went
    // through.
    try {
        perfil.Excluir();
        FAIL() << "deleted an assigned profile";
    } catch (const EErroBanco &e) {
        EXPECT_EQ(e.mensagem(), TDaoPerfilRenitencia::MsgPerfilEmUso);
    }
    // The refusal leaves no transaction open on the connection.
    EXPECT_EQ(dm->getTransacoesAbertas(), 0);
    EXPECT_EQ(perfil.Selecionar(id), 1);
    EXPECT_EQ(c->Valor(QStringLiteral("SELECT COUNT(*) FROM <%DOM>.PerfilRenitenciaItem WHERE id_PerfilRenitencia = %1")
                           .arg(id))
                  .toInt(),
              1);

    // Once the skill no longer uses it, it goes.
    TDaoRenitencia(dm.get()).Excluir(idSkill);
    perfil.Excluir();
    EXPECT_EQ(perfil.Selecionar(id), 0);
}

TEST_F(RenitenciaTest, AssignmentsAreOnePerKindAndSkillAndTheDefaultHasNoSkill)
{
    const qint64 p1 = c->NovoPerfil(QStringLiteral("PERFIL A"));
    const qint64 p2 = c->NovoPerfil(QStringLiteral("PERFIL B"));
    const qint64 idSkill = skill();
    TDaoRenitencia ren(dm.get());
    // The default row may exist already (the test database is shared); it
    // is put back when the test ends.
    const qint64 padraoAntes = ren.getIdPerfilRenitencia(TRegTipoAgenda::taNovo, 0);

    // A second save for the same kind and no skill replaces the row rather than adding one; a
    // skill of 0 is stored as a NULL id_Skill.
    ren.Salvar(TRegTipoAgenda::taNovo, 0, p1);
    ren.Salvar(TRegTipoAgenda::taNovo, 0, p2);
    EXPECT_EQ(c->Valor(QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.Renitencia WHERE id_TipoAgenda = 1 AND id_Skill IS NULL"))
                  .toInt(),
              1);
    EXPECT_EQ(ren.getIdPerfilRenitencia(TRegTipoAgenda::taNovo, 0), p2);
    // Puts back the default that existed before the test, so other tests on the shared database
    // see it unchanged.
    if (padraoAntes > 0)
        ren.Salvar(TRegTipoAgenda::taNovo, 0, padraoAntes);

    for (auto tipo : {TRegTipoAgenda::taNovo, TRegTipoAgenda::taAgendaGrupo, TRegTipoAgenda::taAgendaIndividual})
        ren.Salvar(tipo, idSkill, p1);
    // Saving the group kind again only replaces that kind's profile, leaving the skill with three
    // rows.
    ren.Salvar(TRegTipoAgenda::taAgendaGrupo, idSkill, p2);
    // taNenhum reads every kind for the skill.
    EXPECT_EQ(ren.Selecionar(TRegTipoAgenda::taNenhum, idSkill), 3);
    EXPECT_EQ(ren.getIdPerfilRenitencia(TRegTipoAgenda::taAgendaGrupo, idSkill), p2);
    EXPECT_EQ(ren.getIdPerfilRenitencia(TRegTipoAgenda::taAgendaIndividual, idSkill), p1);
    // After getIdPerfilRenitencia the DAO's fields hold the row last looked up, here the
    // individual one.
    EXPECT_EQ(ren.id_Skill, idSkill);
    EXPECT_EQ(ren.id_TipoAgenda, TRegTipoAgenda::taAgendaIndividual);

    // Only kinds 1, 3 and 4 are assigned; new-dialled leads follow kind 1.
    for (auto tipo : {TRegTipoAgenda::taNovoDiscado, TRegTipoAgenda::taFinalizado, TRegTipoAgenda::taNenhum}) {
        // Each refused kind throws EErroBanco with MsgTipoAgendaInvalido and stores nothing, as
        // the count of 3 after the loop shows.
        try {
            ren.Salvar(tipo, idSkill, p1);
            ADD_FAILURE() << "stored kind " << RegTipoAgendaToID(tipo).toStdString();
        } catch (const EErroBanco &e) {
            EXPECT_EQ(e.mensagem(), TDaoRenitencia::MsgTipoAgendaInvalido);
        }
    }
    EXPECT_EQ(ren.Selecionar(TRegTipoAgenda::taNenhum, idSkill), 3);

    // Removing the skill's assignments takes its three kinds at once and
    // leaves the default.
    const qint64 padrao = ren.getIdPerfilRenitencia(TRegTipoAgenda::taNovo, 0);
    ren.Excluir(idSkill);
    EXPECT_EQ(ren.Selecionar(TRegTipoAgenda::taNenhum, idSkill), 0);
    // A kind with no assignment gives -1.
    EXPECT_EQ(ren.getIdPerfilRenitencia(TRegTipoAgenda::taAgendaGrupo, idSkill), -1);
    EXPECT_EQ(ren.getIdPerfilRenitencia(TRegTipoAgenda::taNovo, 0), padrao);
    // Excluir with skill 0 does not remove the default row.
    ren.Excluir(0);
    EXPECT_EQ(ren.getIdPerfilRenitencia(TRegTipoAgenda::taNovo, 0), padrao);
}

TEST_F(RenitenciaTest, PrioritiesAreListedByPriority)
{
    TDaoPrioridadeAgendamento p(dm.get());
    // The table holds five priorities, read from highest to lowest.
    ASSERT_EQ(p.Selecionar(), 5);
    QStringList textos;
    for (p.First(); !p.isEOF(); p.Next())
        textos << p.pri_Desc;
    EXPECT_EQ(textos, (QStringList{QStringLiteral("MUITO ALTA"), QStringLiteral("ALTA"), QStringLiteral("MÉDIA"),
                                   QStringLiteral("BAIXA"), QStringLiteral("MUITO BAIXA")}));
    // Selecionar with an id reads just that priority.
    ASSERT_EQ(p.Selecionar(TRegPrioridadeAgendamento::paMedia), 1);
    EXPECT_EQ(p.id_PrioridadeAgendamento, TRegPrioridadeAgendamento::paMedia);
}

} // namespace
