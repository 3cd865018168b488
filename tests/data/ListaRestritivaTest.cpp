/*
 * Tests restrictive-list lookups against a live database, as seen from one campaign or another.
 * SetUp makes two new campaigns, A and B, and writes seven entries: some tied to A, some to B, and
 * some with no campaign. Each test then builds a TDaoListaRestritiva on the fixture's connection
 * and queries those entries as campaign A or B. The expectations read kind 2 as
 * BLOCK-LIST/tlrBlackList and kind 1 as PROCON/tlrProcon.
 */
#include "support/PlanilhaTeste.h"

#include "data/dialer/DaoListaRestritiva.h"

namespace {

// Entries of a campaign of the test ("A"), of another campaign ("B") and of
// every campaign; numbers carry the process and the fixture so that no two
// tests meet.
class ListaRestritivaTest : public ::testing::Test, public TBaseLeads
{
protected:
    void SetUp() override
    {
        // Leaves the test before any connection or insert when no database is at hand.
        SKIP_SEM_BANCO();
        dm = novaConexao();
        ASSERT_TRUE(dm);
        // The counter is shared by every fixture in the process, so each SetUp gets a new serie
        // and numero() gives fresh numbers even though the rows from earlier tests may still be in
        // the table.
        static int fixtures = 0;
        serie = ++fixtures;
        campA = novaCampanha();
        campB = novaCampanha();
        // Campaign and area code go into the SQL as literals, so NULL is passed unquoted and a
        // real area code keeps its quotes; the phone is quoted by the template.
        entrada(2, QString::number(campA), QStringLiteral("'11'"), numero(1));
        entrada(1, QStringLiteral("NULL"), QStringLiteral("'11'"), numero(2));
        entrada(2, QString::number(campB), QStringLiteral("'11'"), numero(3));
        // An entry of every campaign with no area code; it should match only a lookup that also
        // gives no area code.
        entrada(2, QStringLiteral("NULL"), QStringLiteral("NULL"), numero(4));
        // The last argument, 2, stores the entry as inactive (it reads back as
        // TRegAtivo::atInativo), so lookups must skip it.
        entrada(1, QString::number(campA), QStringLiteral("'11'"), numero(5), 2);
        entrada(1, QString::number(campB), QStringLiteral("'11'"), numero(6));
        // Entry 6 is stored twice: as campaign B's PROCON entry and as a BLOCK-LIST entry of every
        // campaign.
        entrada(2, QStringLiteral("NULL"), QStringLiteral("'11'"), numero(6));
    }

    qint64 novaCampanha()
    {
        return inserir(*dm, QStringLiteral("INSERT INTO <%DOM>.CAMPANHA (camp_Desc) VALUES ('%1')")
                                .arg(unico(QStringLiteral("CAMP"))));
    }

    // Nine digits: the process, the fixture and the entry.
    QString numero(int n) const
    {
        // Four digits of the pid, two of the fixture and two of the entry; for example, pid
        // 123456, serie 3 and n 5 give "934560305".
        return QStringLiteral("9%1%2%3")
            .arg(QCoreApplication::applicationPid() % 10000, 4, 10, QLatin1Char('0'))
            .arg(serie % 100, 2, 10, QLatin1Char('0'))
            .arg(n, 2, 10, QLatin1Char('0'));
    }

    void entrada(int tipo, const QString &campanha, const QString &ddd, const QString &telefone, int ativo = 1)
    {
        // arg(int) fills %1, the three-string arg fills %2 to %4 in order, and the last arg fills
        // %5.
        executar(*dm, QStringLiteral("INSERT INTO <%DOM>.LISTARESTRITIVA (id_TipoListaRestritiva, id_Campanha, res_DDD, "
                                     "res_Telefone, id_Ativo) VALUES (%1, %2, %3, '%4', %5)")
                          .arg(tipo)
                          .arg(campanha, ddd, telefone)
                          .arg(ativo));
    }

    std::unique_ptr<TDataModuleConexao> dm;
    qint64 campA = 0;
    qint64 campB = 0;
    int serie = 0;
};

} // namespace

TEST_F(ListaRestritivaTest, ManualDialLookupInTheCampaignsListsAndThoseOfNoCampaign)
{
    struct Caso
    {
        const char *nome;
        QString ddd;
        QString telefone;
        bool todasListas;
        const char *lista; // nullptr: not found
    };
    // Every case is looked up as campaign A; the todasListas flag decides whether only the block
    // list or every kind is searched.
    const Caso casos[] = {
        {"block list of the campaign", "11", numero(1), false, "BLOCK-LIST"},
        {"block list of the campaign, every kind", "11", numero(1), true, "BLOCK-LIST"},
        {"do-not-call of every campaign, block list only", "11", numero(2), false, nullptr},
        {"do-not-call of every campaign, every kind", "11", numero(2), true, "PROCON"},
        {"another campaign's list", "11", numero(3), true, nullptr},
        {"entry without area code, number without one", "", numero(4), false, "BLOCK-LIST"},
        {"entry without area code, number with one", "11", numero(4), true, nullptr},
        {"inactive entry", "11", numero(5), true, nullptr},
        {"other area code", "21", numero(1), true, nullptr},
        {"no number", "11", "", true, nullptr},
        {"quote in the number", "11", numero(1) + "' OR '1' = '1", true, nullptr},
        {"another campaign's kind does not hide the global one", "11", numero(6), true, "BLOCK-LIST"},
    };
    TDaoListaRestritiva dao(dm.get());
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Starts from a non-empty value, so the check also proves that Consultar clears the
        // description when nothing is found.
        QString descricao = QStringLiteral("lixo");
        const bool achou = dao.Consultar(campA, caso.ddd, caso.telefone, caso.todasListas, &descricao);
        EXPECT_EQ(achou, caso.lista != nullptr);
        EXPECT_EQ(descricao, caso.lista ? QString::fromUtf8(caso.lista) : QString());
    }
}

TEST_F(ListaRestritivaTest, KindOfTheFirstMatchingEntry)
{
    TDaoListaRestritiva dao(dm.get());
    using T = TRegTipoListaRestritiva;
    // tlrNenhum as the filter accepts any kind, and the result is the kind of the entry found; for
    // the global PROCON entry 2, that is tlrProcon.
    EXPECT_EQ(dao.ContemListaRestritiva(T::tlrNenhum, campA, numero(2), QStringLiteral("11")), T::tlrProcon);
    // Asking for the block list only misses entry 2, which is PROCON, and the answer is tlrNenhum.
    EXPECT_EQ(dao.ContemListaRestritiva(T::tlrBlackList, campA, numero(2), QStringLiteral("11")), T::tlrNenhum);
    // Another campaign sees its own entries plus those of every campaign.
    EXPECT_EQ(dao.ContemListaRestritiva(T::tlrNenhum, campB, numero(3), QStringLiteral("11")), T::tlrBlackList);
    // Entry 1 belongs to campaign A, so campaign B does not see it.
    EXPECT_EQ(dao.ContemListaRestritiva(T::tlrNenhum, campB, numero(1), QStringLiteral("11")), T::tlrNenhum);
    // With a PROCON filter, campaign B's own PROCON entry 6 is reported, and the global BLOCK-LIST
    // entry for the same number does not replace it.
    EXPECT_EQ(dao.ContemListaRestritiva(T::tlrProcon, campB, numero(6), QStringLiteral("11")), T::tlrProcon);
}

TEST_F(ListaRestritivaTest, SelectionListsOnlyTheBlockListWhole)
{
    TDaoListaRestritiva dao(dm.get());
    using T = TRegTipoListaRestritiva;
    // A whole listing of PROCON is empty even though PROCON entries exist.
    EXPECT_EQ(dao.Selecionar(T::tlrProcon, campA, true, {}, {}, {}), 0);

    // The campaign's whole block list with that of every campaign.
    ASSERT_GT(dao.Selecionar(T::tlrBlackList, campA, true, {}, {}, {}), 0);
    // Only a lower bound is checked, because block-list entries of every campaign left by other
    // fixtures can be listed too; Locate then moves to the row of each number.
    ASSERT_TRUE(dao.Locate(QStringLiteral("res_Telefone"), numero(1)));
    EXPECT_EQ(dao.local_Restricao, valor(*dm, QStringLiteral("SELECT camp_Desc FROM <%DOM>.CAMPANHA WHERE id_Campanha = %1")
                                                  .arg(campA))
                                       .toString());
    // The entry of no campaign is labelled "TODAS CAMPANHAS", and its NULL area code reads back
    // empty.
    ASSERT_TRUE(dao.Locate(QStringLiteral("res_Telefone"), numero(4)));
    EXPECT_EQ(dao.local_Restricao, QStringLiteral("TODAS CAMPANHAS"));
    EXPECT_TRUE(dao.res_DDD.isEmpty());
    EXPECT_FALSE(dao.Locate(QStringLiteral("res_Telefone"), numero(3)));

    // By phone, inactive entries included; only the campaign's own without joining.
    ASSERT_EQ(dao.Selecionar(T::tlrNenhum, campA, false, QStringLiteral("11"), numero(5), {}), 1);
    // The inactive entry 5 is still listed when selecting by phone.
    EXPECT_EQ(dao.id_Ativo, TRegAtivo::atInativo);
    EXPECT_EQ(dao.lsr_Desc, QStringLiteral("PROCON"));
    // The global entry 2 is not listed for campaign A without the joining flag, but campaign 0
    // finds it.
    EXPECT_EQ(dao.Selecionar(T::tlrNenhum, campA, false, QStringLiteral("11"), numero(2), {}), 0);
    EXPECT_EQ(dao.Selecionar(T::tlrNenhum, 0, false, QStringLiteral("11"), numero(2), {}), 1);
}
