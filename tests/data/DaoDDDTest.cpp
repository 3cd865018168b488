#include "support/ConexaoTeste.h"

#include "data/leads/DaoDDD.h"

#include <gtest/gtest.h>

namespace {

TEST(DaoDDDTest, FiltersByAreaCodeOrStateAndListsEveryCodeWithoutFilter)
{
    SKIP_SEM_BANCO();
    TAmbienteConexao amb;
    auto dm = amb.novoModulo();
    ASSERT_TRUE(dm->Conectar());
    TDaoDDD ddd(dm.get());

    ASSERT_EQ(ddd.Selecionar(QStringLiteral("11")), 1);
    EXPECT_EQ(ddd.ddd_Numero, QStringLiteral("11"));
    EXPECT_EQ(ddd.uf_Abreviado, QStringLiteral("SP"));

    // Every area code of Rio de Janeiro (state 33), in id order.
    const int doRio = ddd.Selecionar({}, QStringLiteral("33"));
    ASSERT_GE(doRio, 3);
    EXPECT_EQ(ddd.id_DDD, 21);
    do {
        EXPECT_EQ(ddd.id_UF, 33);
        ddd.Next();
    } while (!ddd.isEOF());

    EXPECT_GT(ddd.Selecionar(), doRio);
    // A filter that is not a number finds nothing instead of reaching SQL.
    EXPECT_EQ(ddd.Selecionar(QStringLiteral("11 OR 1=1")), 0);
}

} // namespace
