// A user that the campaign's history, calls or locks still name cannot be
// deleted (the rows would be left pointing at nobody), and neither can the
// fixed users that automatic processes write.
#include "support/PlanilhaTeste.h"

#include "data/users/DaoUsuario.h"

namespace {

// Fixture over TTesteLeads whose two helpers delete a user through TDaoUsuario and then look at
// the USUARIO row directly. This lets a test tell a refused delete from a row that is really gone.
class UsuarioEmUsoTest : public TTesteLeads
{
protected:
    // The failure of deleting user `id`, empty when it was deleted.
    QString excluir(qint64 id)
    {
        TDaoUsuario dao(dm.get());
        dao.id_Usuario = int(id);
        // Excluir reports a refusal by throwing EErroBanco. The helper returns that message, so
        // callers can compare it with TDaoUsuario::MsgExcluir, and it returns an empty string when
        // nothing was thrown.
        try {
            dao.Excluir();
        } catch (const EErroBanco &e) {
            return e.mensagem();
        }
        return {};
    }

    bool existe(qint64 id)
    {
        // The user counts as existing when SELECT 1 for its id gives a non-null value.
        return !valor(*dm, QStringLiteral("SELECT 1 FROM <%DOM>.USUARIO WHERE id_Usuario = %1").arg(id)).isNull();
    }
};

} // namespace

TEST_F(UsuarioEmUsoTest, UserNamedByHistoryCallsOrLocksStays)
{
    // Each case writes one row that names the new user in a different column: the history's user,
    // the history's launching user, a call's user, or a lead lock's user.
    const struct
    {
        const char *referencia;
        const char *sql; // %1 lead, %2 user, %3 lead phone, %4 phone
    } casos[] = {
        {"histórico", "INSERT INTO <%CAMP>.HistoricoTab (id_Planilha, id_OrigemTabulacao, his_DataEvento,"
                      " his_DataLancamento, id_Usuario_Lancamento, id_Usuario, id_Tabulacao, id_TipoAgenda)"
                      " VALUES (%1, 4, SYSDATE(), SYSDATE(), 12, %2, 1, 1)"},
        {"lançamento do histórico", "INSERT INTO <%CAMP>.HistoricoTab (id_Planilha, id_OrigemTabulacao,"
                                    " his_DataEvento, his_DataLancamento, id_Usuario_Lancamento, id_Usuario,"
                                    " id_Tabulacao, id_TipoAgenda) VALUES (%1, 5, SYSDATE(), SYSDATE(), %2, 13, 1, 1)"},
        {"ligação", "INSERT INTO <%CAMP>.Ligacao (id_Planilha, id_Telefone, id_TelefonePlanilha, lig_DataEnvio,"
                    " id_StatusLigacao, id_TipoDiscagem, id_Usuario) VALUES (%1, %4, %3, SYSDATE(), 16, 1, %2)"},
        {"bloqueio", "INSERT INTO <%CAMP>.LockPlan (id_Planilha, lck_Data, id_Usuario) VALUES (%1, SYSDATE(), %2)"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.referencia);
        // A new user and a new lead for every case, so a refusal can only come from the row this
        // case inserted.
        const qint64 usuario = novoUsuario(*dm, unico(QStringLiteral("EM USO")));
        const qint64 id = lead();
        const QString telefones =
            QStringLiteral(" FROM <%CAMP>.R_TelefonePlanilha WHERE id_Planilha = %1").arg(id);
        // The call row needs a lead phone and a phone that already exist. MIN picks one of those
        // the lead already has in R_TelefonePlanilha.
        const qint64 telefonePlanilha = valor(*dm, QStringLiteral("SELECT MIN(id_TelefonePlanilha)") + telefones).toLongLong();
        const qint64 telefone = valor(*dm, QStringLiteral("SELECT MIN(id_Telefone)") + telefones).toLongLong();
        // The arguments fill %1 to %4 in the order the field comment gives: lead, user, lead
        // phone, phone.
        executar(*dm, QString::fromUtf8(caso.sql).arg(id).arg(usuario).arg(telefonePlanilha).arg(telefone));

        EXPECT_EQ(excluir(usuario), TDaoUsuario::MsgExcluir);
        EXPECT_TRUE(existe(usuario));
        // A refused delete must not leave a transaction open on the connection.
        EXPECT_EQ(dm->getTransacoesAbertas(), 0);
    }

    // Nothing names this one: it goes.
    const qint64 livre = novoUsuario(*dm, unico(QStringLiteral("LIVRE")));
    // An empty message means Excluir threw nothing; the row check below confirms the delete.
    EXPECT_EQ(excluir(livre), QString());
    EXPECT_FALSE(existe(livre));
}

TEST_F(UsuarioEmUsoTest, FixedSystemUsersExistAndAreNeverDeleted)
{
    for (const TRecUsuarioEspec usuario :
         {TRecUsuarioEspec::usuAdministrador, TRecUsuarioEspec::usuNaoInformado, TRecUsuarioEspec::usuImportacao,
          TRecUsuarioEspec::usuDiscador, TRecUsuarioEspec::usuWebService}) {
        // ToID gives the fixed user's id as a variant, which is read here as a number.
        const qint64 id = ToID(usuario).toLongLong();
        SCOPED_TRACE(id);
        // ASSERT stops this test if a fixed user is missing, because a delete check on an absent
        // row would prove nothing.
        ASSERT_TRUE(existe(id));
        EXPECT_EQ(excluir(id), TDaoUsuario::MsgExcluir);
        EXPECT_TRUE(existe(id));
    }
}
