/*
 * Tests, against a live database, how the telephony DAOs list what an operator needs in order to
 * connect. The connection list for a campaign and operator holds the active DID grants of the
 * operator's group, in grant order. Grants are appended and moved one place at a time, routes and
 * DIDs in use refuse deletion, and routes and DIDs round-trip through save and read. Each test
 * builds its own TCenarioTelefonia in SetUp. The DAOs work as cursors: Selecionar returns the row
 * count, First, Next and isEOF walk the rows, and the fields show the current row.
 */
#include "support/PabxTeste.h"

#include "support/PrompterTeste.h"

#include "data/ErroBanco.h"
#include "data/telephony/DaoConexaoTelefonia.h"
#include "data/telephony/DaoDID.h"
#include "data/telephony/DaoPabx.h"
#include "data/telephony/DaoRGrupoUsuarioDID.h"
#include "data/telephony/DaoRota.h"

namespace {

class ConexaoTelefoniaTest : public ::testing::Test
{
protected:
    // SKIP_SEM_BANCO comes first so that nothing is created without a database. The scenario then
    // holds one group, one operator in it with extension 7001, a PABX on port 5999, and two DIDs
    // (manual and predictive) that are not yet granted, so each test grants only what it needs.
    void SetUp() override
    {
        SKIP_SEM_BANCO();
        c = std::make_unique<TCenarioTelefonia>();
        grupo = c->NovoGrupo(QStringLiteral("G1"));
        operador = c->NovoOperador(QStringLiteral("oper"), grupo, QStringLiteral("7001"));
        pabx = c->NovoPabx(5999);
        manual = c->NovoDID(QStringLiteral("3001"), TRegTipoDiscagem::tdManual);
        preditivo = c->NovoDID(QStringLiteral("3002"), TRegTipoDiscagem::tdPreditivo);
    }

    // The RecordCount check stops the loop on an empty result. The walk leaves the cursor at EOF,
    // so callers call First again before reading fields, as the first test does.
    QList<qint64> didsListados(TDaoConexaoTelefonia &lista)
    {
        QList<qint64> ids;
        for (lista.First(); !lista.isEOF() && lista.RecordCount() > 0; lista.Next())
            ids << lista.id_DID;
        return ids;
    }

    std::unique_ptr<TCenarioTelefonia> c;
    TPrompterTeste prompter;
    qint64 grupo = 0, operador = 0, pabx = 0, manual = 0, preditivo = 0;
};

TEST_F(ConexaoTelefoniaTest, ListsActiveGrantsInGrantOrderWithEverythingToConnect)
{
    // The third argument sets the order: preditivo gets 1 and manual gets 2, so preditivo is
    // listed first. The inactive grant to the third DID is left out, which gives a count of 2.
    c->Conceder(grupo, manual, 2);
    c->Conceder(grupo, preditivo, 1);
    const qint64 inativo = c->NovoDID(QStringLiteral("3003"), TRegTipoDiscagem::tdReceptivo);
    c->Conceder(grupo, inativo, 0, false);

    TDaoConexaoTelefonia lista;
    ASSERT_EQ(lista.Selecionar(c->Campanha, operador), 2);
    EXPECT_EQ(didsListados(lista), (QList<qint64>{preditivo, manual}));
    lista.First();
    EXPECT_EQ(lista.did_Numero, QStringLiteral("3002"));
    EXPECT_EQ(lista.id_TipoDiscagem, TRegTipoDiscagem::tdPreditivo);
    EXPECT_EQ(lista.TipoDisc_Desc, QStringLiteral("AUTOMÁTICO - PREDITIVO"));
    EXPECT_EQ(lista.pbx_IP, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(lista.pbx_Porta, 5999);
    EXPECT_EQ(lista.rot_Numero, QStringLiteral("7"));
    EXPECT_EQ(lista.usu_Ramal, QStringLiteral("7001"));
    EXPECT_EQ(lista.usu_SenhaRamal, QStringLiteral("r7001"));
    EXPECT_EQ(lista.usu_HoraInicio, QStringLiteral("00:00"));
    EXPECT_EQ(lista.id_GrupoUsuario, grupo);
    EXPECT_TRUE(lista.DtHr_Ultima_Atualizacao.isValid());
    EXPECT_TRUE(lista.isUsuarioDentroHorario());

    // A successful lookup moves the cursor to the matching row, which is why id_DID reads as
    // manual right after it.
    EXPECT_TRUE(lista.isLocalizaTipoDiscagem(TRegTipoDiscagem::tdManual));
    EXPECT_EQ(lista.id_DID, manual);
    EXPECT_FALSE(lista.isLocalizaTipoDiscagem(TRegTipoDiscagem::tdReceptivo)) << "inactive grant";
    EXPECT_FALSE(lista.isLocalizaDID(inativo));
}

TEST_F(ConexaoTelefoniaTest, NothingWithoutBothIds)
{
    c->Conceder(grupo, manual, 0);
    TDaoConexaoTelefonia lista;
    // With a grant present, a zero campaign or a zero operator still yields no rows.
    EXPECT_EQ(lista.Selecionar(0, operador), 0);
    EXPECT_EQ(lista.Selecionar(c->Campanha, 0), 0);
}

TEST_F(ConexaoTelefoniaTest, TodaysOperatorHoursDecideAndANonNumericPortReadsAsZero)
{
    c->Conceder(grupo, manual, 0);
    // Operator hours of 00:00 to 00:01 put the operator outside hours for the rest of the day.
    c->setHorarioOperador(operador, c->NovoHorario(QStringLiteral("00:00"), QStringLiteral("00:01")));
    // The port is written straight into the table as text that is not a number, bypassing the DAO,
    // and the listing reads it back as 0.
    c->Login.sql(QStringLiteral("UPDATE dominiox.PABX SET pbx_Porta = 'x1' WHERE id_PABX = %1").arg(pabx));
    TDaoConexaoTelefonia lista;
    ASSERT_EQ(lista.Selecionar(c->Campanha, operador), 1);
    EXPECT_EQ(lista.pbx_Porta, 0);
    // The hours check runs only from 00:01 on, because during the first minute of the day the
    // operator is still inside hours.
    if (lista.DtHr_Ultima_Atualizacao.time() >= QTime(0, 1)) {
        EXPECT_FALSE(lista.isUsuarioDentroHorario());
    }
}

TEST_F(ConexaoTelefoniaTest, GrantsAreAppendedAndMovedOnePlaceAtATime)
{
    const qint64 terceiro = c->NovoDID(QStringLiteral("3004"), TRegTipoDiscagem::tdPreview);
    TDaoRGrupoUsuarioDID grants;
    // Novo appends each grant after the last one, which gives orders 0, 1 and 2 in insertion
    // order.
    for (qint64 did : {manual, preditivo, terceiro})
        grants.Novo(grupo, did, TRegAtivo::atAtivo);
    auto ordens = [&] {
        QList<QPair<qint64, int>> r;
        // Selecionar(0, grupo) reads every grant of the group, and the lambda rereads the rows on
        // each call so that each check sees the stored orders.
        grants.Selecionar(0, grupo);
        for (grants.First(); !grants.isEOF(); grants.Next())
            r << qMakePair(grants.id_DID, grants.grpd_Ordem);
        return r;
    };
    using L = QList<QPair<qint64, int>>;
    EXPECT_EQ(ordens(), (L{{manual, 0}, {preditivo, 1}, {terceiro, 2}}));
    // Moving up swaps orders with the previous grant: terceiro goes from 2 to 1 and preditivo from
    // 1 to 2. Moving down swaps with the next grant in the same way.
    grants.setOrdemAcima(grupo, terceiro);
    EXPECT_EQ(ordens(), (L{{manual, 0}, {terceiro, 1}, {preditivo, 2}}));
    grants.setOrdemAbaixo(grupo, manual);
    EXPECT_EQ(ordens(), (L{{terceiro, 0}, {manual, 1}, {preditivo, 2}}));
    // terceiro is already first at 0, so it only drops to -1 and the others keep 1 and 2.
    grants.setOrdemAcima(grupo, terceiro);
    EXPECT_EQ(ordens(), (L{{terceiro, -1}, {manual, 1}, {preditivo, 2}})) << "the first one moves alone";

    // An inactive grant leaves the connection list, and the rest stay in grpd_Ordem order:
    // terceiro at -1, then preditivo at 2.
    grants.setAtivo(grupo, manual, TRegAtivo::atInativo);
    TDaoConexaoTelefonia lista;
    lista.Selecionar(c->Campanha, operador);
    EXPECT_EQ(didsListados(lista), (QList<qint64>{terceiro, preditivo}));
    // Excluir deletes the row the cursor is on, so the group goes from 3 grants to 2.
    EXPECT_TRUE(grants.Selecionar(0, grupo, terceiro) == 1 && grants.Excluir());
    EXPECT_EQ(grants.Selecionar(0, grupo), 2);
}

TEST_F(ConexaoTelefoniaTest, RoutesAndDidsInUseAreNotDeleted)
{
    // The grant puts the manual DID, and so the scenario's route, into use, and both deletions
    // must throw EErroBanco with their messages.
    c->Conceder(grupo, manual, 0);
    TDaoRota rota;
    ASSERT_EQ(rota.Selecionar(c->Rota), 1);
    // The general description joins the PABX port, the route number and the route description.
    EXPECT_EQ(rota.DESC_GERAL_ROTA, QStringLiteral("PABX 5999 - Rota: 7 - ROTA"));
    try {
        rota.Excluir();
        FAIL() << "a route with DIDs was deleted";
    } catch (const EErroBanco &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Não foi possível excluir esta Rota. O registro esta sendo utilizado "
                                               "pelo sistema.\r\rDica: você pode INATIVAR o registro."));
    }
    TDaoDID did;
    ASSERT_EQ(did.Selecionar(manual), 1);
    EXPECT_EQ(did.id_TipoDiscagem, TRegTipoDiscagem::tdManual);
    try {
        did.Excluir();
        FAIL() << "a granted DID was deleted";
    } catch (const EErroBanco &e) {
        EXPECT_EQ(e.mensagem(),
                  QStringLiteral("Não foi possível excluir este DAC. O registro esta sendo utilizado pelo sistema."));
    }
    // The failed deletion left the DID row in place.
    EXPECT_EQ(did.Selecionar(manual), 1);
}

// A predictive DID shared by two groups names the first of them, with that
// group's own description.
TEST_F(ConexaoTelefoniaTest, APredictiveDidsGroupIdAndDescriptionComeFromTheSameGroup)
{
    // The group created first has the lower id but the later name in alphabetical order, so the
    // checks tell picking by id apart from picking by description.
    const qint64 primeiro = c->Login.NovoGrupo(c->Campanha, QStringLiteral("ZZ PRIMEIRO"), 1);
    const qint64 segundo = c->Login.NovoGrupo(c->Campanha, QStringLiteral("AA SEGUNDO"), 1);
    ASSERT_LT(primeiro, segundo);
    c->Conceder(primeiro, preditivo, 0);
    c->Conceder(segundo, preditivo, 0);
    TDaoDID did;
    ASSERT_EQ(did.Selecionar(preditivo), 1);
    EXPECT_EQ(did.id_GrupoUsuario_Preditivo, primeiro);
    EXPECT_TRUE(did.grp_Desc_Preditivo.startsWith(QStringLiteral("ZZ PRIMEIRO"))) << did.grp_Desc_Preditivo.toStdString();
}

TEST_F(ConexaoTelefoniaTest, RoutesAndDidsAreSavedAndReadBack)
{
    TDaoRota rota;
    rota.id_PABX = pabx;
    rota.rot_Numero = 42;
    rota.rot_Desc = QStringLiteral("SAÍDA 'B'");
    // id_Rota starts unset, so this save inserts and fills in the new id. The description with a
    // quote and an accent must round-trip unchanged.
    rota.Salvar();
    ASSERT_GT(rota.id_Rota, 0);
    TDaoDID did;
    did.id_Campanha = c->Campanha;
    did.did_Numero = QStringLiteral("4000");
    did.id_TipoDiscagem = TRegTipoDiscagem::tdPreditivo;
    did.id_Rota = rota.id_Rota;
    did.Salvar();
    // The saved DID joins the scenario's DID list like the ones the scenario creates itself.
    c->DIDs << did.id_DID;
    c->Conceder(grupo, did.id_DID, 0);

    // This lookup finds the DID by campaign and number instead of by id, and brings along the
    // route fields and the predictive group taken from the grant.
    ASSERT_EQ(did.Selecionar(0, c->Campanha, QStringLiteral("4000")), 1);
    EXPECT_EQ(did.rot_Numero, 42);
    EXPECT_EQ(did.rot_Desc, QStringLiteral("SAÍDA 'B'"));
    EXPECT_EQ(did.id_GrupoUsuario_Preditivo, grupo);
    rota.rot_Desc = QStringLiteral("OUTRA");
    rota.id_Ativo = TRegAtivo::atInativo;
    // The second save updates the same row, so the inactive filter finds it and the new
    // description reads back.
    rota.Salvar();
    EXPECT_EQ(rota.Selecionar(0, TRegAtivo::atInativo) >= 1 && rota.Selecionar(rota.id_Rota) == 1, true);
    EXPECT_EQ(rota.rot_Desc, QStringLiteral("OUTRA"));
    TDaoPabx pabxs;
    ASSERT_EQ(pabxs.Selecionar(pabx), 1);
    // TDaoPabx keeps the port as text, while the connection list reads it as a number.
    EXPECT_EQ(pabxs.pbx_Porta, QStringLiteral("5999"));
}

} // namespace
