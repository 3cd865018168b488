/*
 * Tests the combo helpers in two ways. TComboLookupDAO fills a QComboBox from one column of a data
 * set and maps the selected row to its key, both ways. The enumeration helpers load register
 * values into a combo, convert between item IDs and indexes, and read the selection back as a
 * register value. Both cases also check that Backspace or Delete clears the selection.
 */
#include "data/DAO.h"
#include "forms/ComboLookup.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(ComboLookup, ChaveDaLinhaEscolhida)
{
    // The data set is filled in memory between IniciarCarga and ConcluirCarga, so this case needs
    // no database.
    TDataModuleConexao conexao(sbMySql, false, false); // never opened: rows loaded by hand
    TDaoGenerico dao(&conexao);
    TDataSet *ds = dao.getDataSet();
    ds->IniciarCarga({{"id_Pausa", TTipoCampo::InteiroLongo}, {"psa_Desc", TTipoCampo::Texto}});
    ds->adicionarLinha({10, "Almoço"});
    // This key needs more than 32 bits, so the case checks that a key survives as a 64-bit number
    // and as text.
    ds->adicionarLinha({qint64(9000000000001), "Banheiro"});
    ds->ConcluirCarga();

    QComboBox combo;
    TComboLookupDAO lookup(&combo, &dao, "psa_Desc", "id_Pausa");
    int cliques = 0;
    lookup.OnClick = [&] { ++cliques; };
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(1), QStringLiteral("Banheiro"));
    EXPECT_TRUE(lookup.getKeyValueDBLookupComboBox().isNull());
    EXPECT_FALSE(lookup.SyncDBLookupComboBox());

    EXPECT_TRUE(lookup.setKeyValueDBLookupComboBox(9000000000001));
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(lookup.getIdValueDBLookupComboBox(), QStringLiteral("9000000000001"));
    // A key that no row has returns false and leaves nothing selected, while an empty QString
    // returns true and also clears the selection.
    EXPECT_FALSE(lookup.setKeyValueDBLookupComboBox(QStringLiteral("77")));
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_TRUE(lookup.setKeyValueDBLookupComboBox(QString()));
    // OnClick fired once per setKeyValueDBLookupComboBox call above, including the failed one and
    // the clearing one.
    EXPECT_EQ(cliques, 3);

    combo.setCurrentIndex(0);
    EXPECT_EQ(lookup.getKeyValueDBLookupComboBox().toLongLong(), 10);
    QTest::keyClick(&combo, Qt::Key_Backspace);
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST(ComboLookup, CombosDasEnumeracoes)
{
    QComboBox combo;
    // Only the listed values are loaded, in the order given; taFinalizado carries ID "5" as its
    // item data.
    RegCarregarComboBox<TRegTipoAgenda>(&combo, {TRegTipoAgenda::taAgendaGrupo, TRegTipoAgenda::taFinalizado});
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(1), QStringLiteral("FINALIZADO"));
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(ComboBoxToReg<TRegTipoAgenda>(&combo), TRegTipoAgenda::taNenhum);
    EXPECT_EQ(ComboIndexToIDObject(&combo), QString());
    combo.setCurrentIndex(ComboIDObjectToIndex(&combo, QStringLiteral("5")));
    EXPECT_EQ(ComboBoxToReg<TRegTipoAgenda>(&combo), TRegTipoAgenda::taFinalizado);
    EXPECT_EQ(ComboIndexToIDObject(&combo), QStringLiteral("5"));
    // "1" is the ID of no loaded item, so the lookup gives -1.
    EXPECT_EQ(ComboIDObjectToIndex(&combo, QStringLiteral("1")), -1);

    RegCarregarComboBox<TRegTipoStatusAtendimento>(&combo);
    EXPECT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.itemData(0).toInt(), 1);
    QTest::keyClick(&combo, Qt::Key_Delete);
    EXPECT_EQ(combo.currentIndex(), -1);
}

} // namespace
