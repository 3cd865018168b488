// "Desempenho dos Operadores": what each column counts for one operator.
#include "support/ImpressaoQt.h"
#include "support/PlanilhaTeste.h"

#include "app/DesempenhoOperadores.h"

namespace {

// Fixture over TTesteLeads that adds tabulations of chosen kinds and operator calls with set
// times.
class DesempenhoOperadoresTest : public TTesteLeads
{
protected:
    // A category of that kind (contact or not) with one tabulation.
    int tabulacao(int tipoCategoria, bool contatado)
    {
        // The category gets the given type and 'S' or 'N' for contacted, with unique names so runs
        // do not collide.
        const qint64 categoria = inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Categoria (cat_Desc, id_TipoCategoria,"
                                                             " cat_Contatado) VALUES ('%1', %2, '%3')")
                                                  .arg(unico(QStringLiteral("CATEGORIA")))
                                                  .arg(tipoCategoria)
                                                  .arg(contatado ? QLatin1Char('S') : QLatin1Char('N')));
        return int(inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Tabulacao (id_Categoria, tab_Sigla, tab_Desc)"
                                               " VALUES (%1, 'T', '%2')")
                                    .arg(categoria)
                                    .arg(unico(QStringLiteral("TABULACAO")))));
    }

    // A call of the operator to the lead's phone, `conectado` seconds of talk.
    void ligacao(qint64 idPlanilha, int tipoDiscagem, int status, int conectado, int haMinutos)
    {
        // Copies the lead's first phone row. The call is sent haMinutos ago, signalled 5 s later,
        // and ends 5 + conectado s after sending. A lead without a phone row gets no call.
        executar(*dm, QStringLiteral(
                          "INSERT INTO <%CAMP>.Ligacao (id_Planilha, id_Telefone, id_TelefonePlanilha, lig_DataEnvio,"
                          " id_StatusLigacao, id_TipoDiscagem, id_Usuario, lig_DataSinalizacao, lig_DataFimLigacao)"
                          " SELECT R.id_Planilha, R.id_Telefone, R.id_TelefonePlanilha, NOW() - INTERVAL %5 MINUTE, %3, %2,"
                          " %6, NOW() - INTERVAL %5 MINUTE + INTERVAL 5 SECOND,"
                          " NOW() - INTERVAL %5 MINUTE + INTERVAL (5 + %4) SECOND"
                          " FROM <%CAMP>.R_TelefonePlanilha R WHERE R.id_Planilha = %1 LIMIT 1")
                          .arg(idPlanilha)
                          .arg(tipoDiscagem)
                          .arg(status)
                          .arg(conectado)
                          .arg(haMinutos)
                          .arg(idOperador));
    }
};

} // namespace

TEST_F(DesempenhoOperadoresTest, EachColumnCountsTheOperatorsWorkInThePeriod)
{
    // Type 1 is without contact; 11 is success and 12 is refusal, both contacted.
    const int naoContato = tabulacao(1, false);
    const int sucesso = tabulacao(11, true);
    const int recusa = tabulacao(12, true);
    const qint64 a = lead(), b = lead(), c = lead();
    novaTabulacao(a, idOperador, naoContato, TRegTipoAgenda::taNovo);
    novaTabulacao(a, idOperador, sucesso, TRegTipoAgenda::taNovo);
    novaTabulacao(b, idOperador, recusa, TRegTipoAgenda::taNovo);
    novaTabulacao(c, idOperador, naoContato, TRegTipoAgenda::taNovo);
    ligacao(a, 1, 1, 60, 30); // manual, answered, one minute of talk
    ligacao(b, 2, 1, 120, 20); // predictive, two minutes
    ligacao(c, 2, 3, 0, 90);   // not answered, before the period

    TDaoGenerico dao(dm.get());
    const QDateTime agora = QDateTime::currentDateTime();
    // The period spans one hour either side of now, so the call 90 minutes old falls outside it.
    DesempenhoOperadores::Buscar(dao, agora.addSecs(-3600), agora.addSecs(3600), 1);
    ASSERT_TRUE(dao.Locate(QStringLiteral("id_Usuario"), idOperador));
    auto coluna = [&](const char *nome) { return dao.FieldByName(QString::fromUtf8(nome)).asString(); };
    EXPECT_EQ(coluna("usu_Nome"), nomeOperador);
    // Leads a, b and c were tabulated; a and b have contacted tabulations, and a has the only
    // success.
    EXPECT_EQ(coluna("Leads Trab."), QStringLiteral("3"));
    EXPECT_EQ(coluna("Leads Contat."), QStringLiteral("2"));
    EXPECT_EQ(coluna("Leads Finaliz."), QStringLiteral("2"));
    EXPECT_EQ(coluna("Leads Sucesso"), QStringLiteral("1"));
    // Average talk of the two answered calls: (60 + 120) / 2 = 90 s.
    EXPECT_EQ(coluna("TMV"), QStringLiteral("00:01:30"));
    EXPECT_EQ(dao.FieldByName(QStringLiteral("% Revert.")).asFloat(), 50.0);
    // Only call a was manual, with dialing type 1.
    EXPECT_EQ(coluna("Lig. Avulsa"), QStringLiteral("1"));
    const QDateTime primeiro = dao.FieldByName(QStringLiteral("1º Login")).asDateTime();
    // Matches call a, sent 30 minutes ago, the earliest in the period.
    EXPECT_LE(qAbs(primeiro.secsTo(agora.addSecs(-30 * 60))), 5);
}
