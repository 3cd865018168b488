/*
 * Tests the attendance-status data-access object: saving and reading back with filters on the
 * system flag and the active state, order moves among non-system rows, the write-once kind,
 * refusal to save or delete system rows, and refusal to delete a status that a lead's phone row
 * points to. Rows are created with unique descriptions so that processes sharing the tables don't
 * collide. emOrdem lists only non-system ids, sorted by sta_Ordem and then sta_Desc.
 */
#include "support/PlanilhaTeste.h"

#include "data/tabulation/DaoStatusAtendimento.h"

namespace {

class TabulacaoStatusAtendimentoTest : public TTesteLeads
{
protected:
    // Saves a new status with a fixed kind and phone priority on, active unless told otherwise,
    // and returns the key that Salvar assigned.
    int novo(TRegAtivo ativo = TRegAtivo::atAtivo)
    {
        TDaoStatusAtendimento s(dm.get());
        s.sta_Desc = unico(QStringLiteral("STATUS"));
        s.id_TipoStatusAtendimento = TRegTipoStatusAtendimento::tsaContatoDecisor;
        s.sta_PriorizarTelefone = true;
        s.id_Ativo = ativo;
        s.Salvar();
        return s.id_StatusAtendimento;
    }

    // Non-system ids in display order; system rows are left out because the moves are expected to
    // skip them.
    QList<qint64> emOrdem()
    {
        return idsEmOrdem(*dm, QStringLiteral("<%CAMP>.StatusAtendimento"), QStringLiteral("id_StatusAtendimento"),
                          QStringLiteral("sta_Ordem, sta_Desc"), QStringLiteral("sta_Sistema = 'N'"));
    }

    // An empty result means Excluir raised no database error.
    static QString erroDe(TDaoStatusAtendimento &s)
    {
        try {
            s.Excluir();
        } catch (const EErroBanco &e) {
            return e.mensagem();
        }
        return {};
    }
};

TEST_F(TabulacaoStatusAtendimentoTest, SavedReadBackAndFilteredBySystemAndActivity)
{
    const int id = novo(TRegAtivo::atInativo);
    TDaoStatusAtendimento s(dm.get());
    // The arguments are key, system filter and activity filter; the inactive non-system row is
    // found only when both filters allow it, as the two zero counts below show.
    ASSERT_EQ(s.Selecionar(QString::number(id), boFalse, TRegAtivo::atInativo), 1);
    EXPECT_TRUE(s.sta_PriorizarTelefone);
    EXPECT_FALSE(s.sta_ReiniciarTentativas);
    EXPECT_EQ(s.id_TipoStatusAtendimento, TRegTipoStatusAtendimento::tsaContatoDecisor);
    EXPECT_FALSE(s.tps_Desc.isEmpty());
    EXPECT_EQ(s.Selecionar(QString::number(id), boTrue, TRegAtivo::atNenhum), 0);
    EXPECT_EQ(s.Selecionar(QString::number(id), boNenhum, TRegAtivo::atAtivo), 0);
    // Row 1 is a system status and is found with boTrue.
    EXPECT_EQ(s.Selecionar(QStringLiteral("1"), boTrue, TRegAtivo::atNenhum), 1);
    // No condition at all: every status, system and inactive ones too.
    EXPECT_GT(s.Selecionar(QString(), boNenhum, TRegAtivo::atNenhum), 1);
    EXPECT_TRUE(s.Locate(QStringLiteral("id_StatusAtendimento"), 1));
    EXPECT_TRUE(s.Locate(QStringLiteral("id_StatusAtendimento"), id));
}

TEST_F(TabulacaoStatusAtendimentoTest, NewStatusGoesLastAndMovesUpAndDown)
{
    const int a = novo();
    const int b = novo();
    auto lista = emOrdem();
    ASSERT_LT(lista.indexOf(a), lista.indexOf(b));
    TDaoStatusAtendimento s(dm.get());

    // Other processes add and delete statuses meanwhile (orders may repeat
    // or leave gaps): each move changes b's order by one, so b passes a
    // within as many moves as the orders between them.
    const auto moverAte = [&](bool acima, auto chegou) {
        // The cap of list size plus two moves makes a move that never arrives end in a failing
        // EXPECT rather than an endless loop.
        for (qsizetype passo = 0; passo <= lista.size() + 2 && !chegou(); ++passo) {
            // Both move methods take only the id; the list is re-read because each move is written
            // to the database.
            acima ? s.setOrdemAcima(b) : s.setOrdemAbaixo(b);
            lista = emOrdem();
        }
        return chegou();
    };
    EXPECT_TRUE(moverAte(true, [&] { return lista.indexOf(b) < lista.indexOf(a); }));
    EXPECT_TRUE(moverAte(false, [&] { return lista.indexOf(a) < lista.indexOf(b); }));
}

// A move never changes a system status, even one sharing the order; the kind
// is written on insert only; a system status is never saved.
TEST_F(TabulacaoStatusAtendimentoTest, MovesLeaveSystemRowsAloneAndTheKindIsWrittenOnInsertOnly)
{
    dm->StartTransaction();
    valor(*dm, QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.StatusAtendimento")); // one snapshot from here on
    const int id = novo();
    // A new status takes one past the highest non-system order, or 0 when there is none; system
    // rows' orders are not counted.
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT sta_Ordem FROM <%CAMP>.StatusAtendimento WHERE id_StatusAtendimento = %1")
                             .arg(id))
                  .toInt(),
              valor(*dm, QStringLiteral("SELECT IFNULL(MAX(sta_Ordem) + 1, 0) FROM <%CAMP>.StatusAtendimento "
                                        "WHERE sta_Sistema = 'N' AND id_StatusAtendimento <> %1")
                             .arg(id))
                  .toInt())
        << "the next order among the non-system statuses";
    const int ordemSistema = valor(*dm, QStringLiteral("SELECT sta_Ordem FROM <%CAMP>.StatusAtendimento "
                                                       "WHERE id_StatusAtendimento = 1"))
                                 .toInt();
    // Puts the new row one above system row 1's order, so a move up must bring it down to
    // ordemSistema while row 1 keeps its own order, leaving both on the same value.
    executar(*dm, QStringLiteral("UPDATE <%CAMP>.StatusAtendimento SET sta_Ordem = %1 WHERE id_StatusAtendimento = %2")
                      .arg(ordemSistema + 1)
                      .arg(id));
    TDaoStatusAtendimento s(dm.get());
    s.setOrdemAcima(id);
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT sta_Ordem FROM <%CAMP>.StatusAtendimento WHERE id_StatusAtendimento = 1"))
                  .toInt(),
              ordemSistema);
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT sta_Ordem FROM <%CAMP>.StatusAtendimento WHERE id_StatusAtendimento = %1")
                             .arg(id))
                  .toInt(),
              ordemSistema);
    // Rollback discards the new row and its forced order.
    dm->RollBack();

    const int outro = novo();
    ASSERT_EQ(s.Selecionar(QString::number(outro), boNenhum, TRegAtivo::atNenhum), 1);
    // Changes both the kind and the restart-attempts flag on an existing row; after the save only
    // the flag is stored.
    s.id_TipoStatusAtendimento = TRegTipoStatusAtendimento::tsaErroCadastro;
    s.sta_ReiniciarTentativas = true;
    s.Salvar();
    ASSERT_EQ(s.Selecionar(QString::number(outro), boNenhum, TRegAtivo::atNenhum), 1);
    EXPECT_EQ(s.id_TipoStatusAtendimento, TRegTipoStatusAtendimento::tsaContatoDecisor);
    EXPECT_TRUE(s.sta_ReiniciarTentativas);

    // Even an unchanged save of system row 1 is refused.
    ASSERT_EQ(s.Selecionar(QStringLiteral("1"), boNenhum, TRegAtivo::atNenhum), 1);
    try {
        s.Salvar();
        ADD_FAILURE() << "a system status was saved";
    } catch (const EErroBanco &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Alterar Status Atendimento: o registro de sistema não pode ser alterado."));
    }
    // Deletes the row made for the kind check, since it was created outside the transaction.
    s.Selecionar(QString::number(outro), boNenhum, TRegAtivo::atNenhum);
    s.Excluir();
}

TEST_F(TabulacaoStatusAtendimentoTest, DeletionRefusesSystemRowsAndRowsInUse)
{
    TDaoStatusAtendimento s(dm.get());
    ASSERT_EQ(s.Selecionar(QStringLiteral("1"), boNenhum, TRegAtivo::atNenhum), 1);
    EXPECT_EQ(erroDe(s), QStringLiteral("Excluir Status Atendimento: o status de sistema não pode ser excluído."));

    const int usado = novo();
    const qint64 idPlanilha = lead();
    // Pointing the lead's phone rows at the new status puts it in use.
    executar(*dm, QStringLiteral("UPDATE <%CAMP>.R_TelefonePlanilha SET id_StatusAtendimento = %1 WHERE id_Planilha = %2")
                      .arg(usado)
                      .arg(idPlanilha));
    ASSERT_EQ(s.Selecionar(QString::number(usado), boNenhum, TRegAtivo::atNenhum), 1);
    // The refusal text includes a hint to inactivate instead, with the two carriage returns stored
    // in the message.
    EXPECT_EQ(erroDe(s), QStringLiteral("Não foi possível excluir este status de atendimento. O registro esta sendo "
                                        "utilizado pelo sistema.\r\rDica: você pode INATIVAR o registro."));

    const int livre = novo();
    ASSERT_EQ(s.Selecionar(QString::number(livre), boNenhum, TRegAtivo::atNenhum), 1);
    EXPECT_EQ(erroDe(s), QString());
    EXPECT_EQ(s.Selecionar(QString::number(livre), boNenhum, TRegAtivo::atNenhum), 0);
}

} // namespace
