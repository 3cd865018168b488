/*
 * Tests the link between leads and phones: a duplicate number within one lead, one phone record
 * shared by two leads, status changes allowed only from certain states, the stepwise reopening of
 * phones, and the guard against queries with no filter. Statuses are forced by direct SQL and read
 * back by id, and numero gives each process its own range of numbers.
 */
#include "support/PlanilhaTeste.h"

#include "data/leads/DaoRTelefonePlanilha.h"

namespace {

class TelefoneTest : public TTesteLeads
{
protected:
    // A number of this process, different for each call.
    static QString numero()
    {
        // Nine, then the last five digits of the pid, then a three-digit call counter; pid 1234567
        // on its second call gives 934567002.
        static int n = 0;
        return QStringLiteral("9") + QString::number(QCoreApplication::applicationPid() % 100000).rightJustified(5, QLatin1Char('0'))
            + QString::number(++n).rightJustified(3, QLatin1Char('0'));
    }

    // The lead's phone rows, in order.
    QList<qint64> telefones(qint64 idPlanilha)
    {
        QList<qint64> ids;
        TDaoRTelefonePlanilha dao(dm.get());
        // The lead key goes in the second position; with false as the last argument the phone
        // forced to status 10 in the last test is still listed.
        dao.Selecionar({}, QString::number(idPlanilha), {}, false);
        for (dao.First(); !dao.isEOF(); dao.Next())
            ids << dao.id_TelefonePlanilha;
        return ids;
    }

    int status(qint64 idTelefonePlanilha)
    {
        return valor(*dm, QStringLiteral("SELECT id_StatusTelefone FROM <%CAMP>.R_TelefonePlanilha WHERE id_TelefonePlanilha = %1")
                              .arg(idTelefonePlanilha))
            .toInt();
    }

    void forcarStatus(qint64 idTelefonePlanilha, int status)
    {
        // Writes the status directly, without the rules that setStatusTelefone applies.
        dm->ExecutarSQL(QStringLiteral("UPDATE <%CAMP>.R_TelefonePlanilha SET id_StatusTelefone = %1 WHERE id_TelefonePlanilha = %2")
                            .arg(status)
                            .arg(idTelefonePlanilha),
                        QStringLiteral("teste"));
    }
};

TEST_F(TelefoneTest, MesmoNumeroDuasVezesNoLeadFalhaEEmDoisLeadsCompartilhaONumero)
{
    const QString fone = numero();
    const qint64 a = lead({}, 11, fone);
    TDaoRTelefonePlanilha dao(dm.get());
    // The lead already has fone under area code 11, so a second link is refused and the count
    // stays at 1.
    try {
        dao.NovoTelefone(a, 11, fone);
        FAIL() << "duplicate phone accepted";
    } catch (const EErroBanco &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Novo Telefone: telefone já cadastrado para este Lead."));
    }
    EXPECT_EQ(telefones(a).size(), 1);

    dao.NovoTelefone(a, 12, fone); // another area code is another number
    // b gets the same number and area code as a's first phone.
    const qint64 b = lead({}, 11, fone);
    EXPECT_EQ(telefones(a).size(), 2);
    // Both leads point at one Telefone row for area code 11.
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT COUNT(DISTINCT TP.id_Telefone) FROM <%CAMP>.R_TelefonePlanilha TP"
                                        " INNER JOIN <%DOM>.Telefone T ON T.id_Telefone = TP.id_Telefone"
                                        " WHERE T.id_DDD = 11 AND TP.id_Planilha IN (%1, %2)")
                             .arg(a)
                             .arg(b))
                  .toInt(),
              1);
    // The stored number is split into a five-digit prefix and a four-digit suffix plus the mobile
    // flag S; 934567002 reads back as 93456-7002S.
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT CONCAT(tel_Prefixo, '-', tel_Sufixo, tel_Movel) FROM <%DOM>.Telefone"
                                        " WHERE id_DDD = 12 AND tel_Telefone = '%1'")
                             .arg(fone))
                  .toString(),
              fone.left(5) + QLatin1Char('-') + fone.right(4) + QLatin1Char('S'));
}

TEST_F(TelefoneTest, StatusDiferenteDeLivreSoSobreTelefoneLivre)
{
    struct Caso
    {
        const char *nome;
        int inicial;
        TRegStatusTelefone novo;
        int esperado;
        bool mudou;
    };
    // Each case forces a fresh lead's first phone to inicial; mudou says whether setStatusTelefone
    // should report a change, and esperado is the status left afterwards.
    const Caso casos[] = {
        {"livre para tentativas excedidas", 1, TRegStatusTelefone::stTentativasExcedidas, 2, true},
        {"erro de cadastro fica", 4, TRegStatusTelefone::stTentativasExcedidas, 4, false},
        {"procon fica", 3, TRegStatusTelefone::stErroCadastro, 3, false},
        {"erro de cadastro volta a livre", 4, TRegStatusTelefone::stLivre, 1, true},
        {"importação volta a livre", 11, TRegStatusTelefone::stLivre, 1, true},
    };
    TDaoRTelefonePlanilha dao(dm.get());
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const qint64 fone = telefones(lead()).first();
        forcarStatus(fone, caso.inicial);
        // Priority is set first so the check below shows whether the status change cleared it.
        dao.MarcarPrioridade(fone, true);
        EXPECT_EQ(dao.setStatusTelefone(fone, caso.novo), caso.mudou);
        EXPECT_EQ(status(fone), caso.esperado);
        // The SQL comparison yields 1 or 0, read here as a bool.
        const bool prioridade = valor(*dm, QStringLiteral("SELECT ptel_Prioridade = 'S' FROM <%CAMP>.R_TelefonePlanilha"
                                                          " WHERE id_TelefonePlanilha = %1")
                                               .arg(fone))
                                    .toInt();
        // A phone taken out of dialling loses its priority.
        EXPECT_EQ(prioridade, !(caso.mudou && caso.novo != TRegStatusTelefone::stLivre));
    }
}

TEST_F(TelefoneTest, ReabrirEscalonaAteHaverTelefoneLivre)
{
    struct Caso
    {
        const char *nome;
        QList<int> status;      // of the lead's phones
        int livres;             // answer of the escalating reopening
        QList<int> esperado;    // statuses afterwards
    };
    // livres is the value ReabrirTelefones returns; in the third case all three phones come back
    // as 1 and it returns 3, while in the last case only the first phone changes.
    const Caso casos[] = {
        {"tentativas excedidas reabre no primeiro passo", {2, 4}, 1, {1, 4}},
        {"só erro de cadastro reabre no segundo passo", {4}, 1, {1}},
        {"importação só no terceiro passo", {10, 11, 12}, 3, {1, 1, 1}},
        {"procon e importação: o primeiro passo basta", {3, 12}, 1, {1, 12}},
    };
    TDaoRTelefonePlanilha dao(dm.get());
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const qint64 id = lead();
        // lead() already creates one phone, so one fewer is added to match the length of the
        // case's status list.
        for (int i = 1; i < caso.status.size(); ++i)
            dao.NovoTelefone(id, 11, numero());
        const QList<qint64> fones = telefones(id);
        ASSERT_EQ(fones.size(), caso.status.size());
        for (int i = 0; i < fones.size(); ++i)
            forcarStatus(fones[i], caso.status[i]);
        EXPECT_EQ(dao.ReabrirTelefones(id), caso.livres);
        for (int i = 0; i < fones.size(); ++i)
            EXPECT_EQ(status(fones[i]), caso.esperado[i]) << "phone " << i;
    }
}

TEST_F(TelefoneTest, ConsultaDeTelefonesSemFiltroNaoTrazNada)
{
    const qint64 id = lead();
    TDaoRTelefonePlanilha dao(dm.get());
    // With neither a lead key nor a phone key, no rows come back even though phones exist.
    EXPECT_EQ(dao.Selecionar({}, {}, {}, true), 0);
    EXPECT_EQ(dao.Selecionar(QStringLiteral("x"), {}, {}, false), 0);
    forcarStatus(telefones(id).first(), 10);
    EXPECT_EQ(dao.Selecionar({}, QString::number(id), {}, true), 0);
    ASSERT_EQ(dao.Selecionar({}, QString::number(id), {}, false), 1);
    // DDD_TELEFONE_STATUS_DESC ends with the description of the forced status.
    EXPECT_TRUE(dao.DDD_TELEFONE_STATUS_DESC.endsWith(QStringLiteral(" - Imp. Duplicidade Arquivo")));
    // getQtdeTelefones counts the lead's phones that are in the given status.
    EXPECT_EQ(dao.getQtdeTelefones(id, TRegStatusTelefone::stImpDuplicidadeArquivo), 1);
}

} // namespace
