// What the operator's summary reads: the last tabulations under each of its
// three choices, and the operator's own individual callbacks.
#include "support/PlanilhaTeste.h"

#include "app/ConsultaAgendasIndividuais.h"
#include "app/ConsultaUltimasTabulacoes.h"
#include "support/ImpressaoQt.h"

namespace {

// Fixture over TTesteLeads that adds a success tabulation maker and a reader of the loaded leads.
class ConsultasSumarioTest : public TTesteLeads
{
protected:
    int tabulacaoDeSucesso()
    {
        // Inserts a category of type 11 with a unique description and one tabulation under it,
        // returning the tabulation id. In these tests it is the only kind the success-only choice
        // keeps.
        const qint64 cat = inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Categoria (cat_Desc, id_TipoCategoria)"
                                                       " VALUES ('%1', 11)")
                                            .arg(unico(QStringLiteral("VENDA"))));
        return int(inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Tabulacao (id_Categoria, tab_Sigla, tab_Desc)"
                                               " VALUES (%1, 'VD', 'VENDEU')")
                                    .arg(cat)));
    }

    // The leads of the rows loaded, in their order.
    static QList<qint64> leads(TDAO &dao)
    {
        QList<qint64> r;
        // Walks from First to EOF, so the cursor is left past the last row and the caller must
        // reposition it.
        for (dao.First(); !dao.isEOF(); dao.Next())
            r << dao.FieldByName(QStringLiteral("id_Planilha")).asInteger();
        return r;
    }

};

TEST_F(ConsultasSumarioTest, TheThreeChoices)
{
    const auto &opcoes = TConsultaUltimasTabulacoes::getOpcoes();
    ASSERT_EQ(opcoes.size(), 3);
    EXPECT_EQ(opcoes[0].Texto, QStringLiteral("Exibir as tabulações dos últimos 30 min."));
    EXPECT_EQ(opcoes[1].Texto, QStringLiteral("Exibir as tabulações das últimas 3 horas"));
    EXPECT_EQ(opcoes[2].Texto, QStringLiteral("Exibir tabulações de sucesso - hoje"));
    // 30, 180 and 720 minutes: the last choice looks back 12 hours.
    EXPECT_EQ((QList<int>{opcoes[0].UltimosMinutos, opcoes[1].UltimosMinutos, opcoes[2].UltimosMinutos}),
              (QList<int>{30, 180, 720}));
    EXPECT_EQ((QList<bool>{opcoes[0].SomenteSucesso, opcoes[1].SomenteSucesso, opcoes[2].SomenteSucesso}),
              (QList<bool>{false, false, true}));
}

// Each choice reads the operator's rows of its window; the last one only
// successes. Another operator's rows never show.
TEST_F(ConsultasSumarioTest, EachChoiceShowsTheOperatorsRowsOfItsWindow)
{
    const int venda = tabulacaoDeSucesso();
    const int outro = novoUsuario(*dm, unico(QStringLiteral("Outro")));
    const qint64 agora = lead(), haUmaHora = lead(), sucessoHa4Horas = lead(), sucessoHa13Horas = lead();
    const qint64 deOutro = novoLead(*dm, idLote, outro, unico(QStringLiteral("Cliente")));
    novaTabulacao(agora, idOperador, 2, TRegTipoAgenda::taAgendaGrupo, emHoras(24));
    novaTabulacao(haUmaHora, idOperador, 2, TRegTipoAgenda::taAgendaGrupo, emHoras(24));
    novaTabulacao(sucessoHa4Horas, idOperador, venda, TRegTipoAgenda::taFinalizado);
    novaTabulacao(sucessoHa13Horas, idOperador, venda, TRegTipoAgenda::taFinalizado);
    novaTabulacao(deOutro, outro, venda, TRegTipoAgenda::taFinalizado);
    // Moves rows back. 60 minutes is outside the 30-minute window but inside 180; 240 is outside
    // 180 but inside 720; 780 is outside every window.
    lancadoHa(haUmaHora, 60);
    lancadoHa(sucessoHa4Horas, 4 * 60);
    lancadoHa(sucessoHa13Horas, 13 * 60);

    TConsultaUltimasTabulacoes consulta(idOperador, dm.get());
    // -1 means no choice has been loaded yet.
    EXPECT_EQ(consulta.getIndiceCarregado(), -1);
    consulta.Atualizar(0);
    EXPECT_EQ(leads(consulta.getDao()), (QList<qint64>{agora, agora}));
    consulta.Atualizar(1);
    EXPECT_EQ(leads(consulta.getDao()), (QList<qint64>{agora, agora, haUmaHora, haUmaHora}));
    consulta.Atualizar(2);
    // Of the successes, only the one 4 hours old is within 720 minutes, and the other operator's
    // row is excluded.
    EXPECT_EQ(leads(consulta.getDao()), QList<qint64>{sucessoHa4Horas});
    EXPECT_EQ(consulta.getIndiceCarregado(), 2);
    consulta.Atualizar(3);
    // An index past the three choices loads nothing and keeps the last loaded index.
    EXPECT_EQ(consulta.getIndiceCarregado(), 2) << "no such choice";
}

// The same choice again re-reads the open query where the operator is;
// another choice runs its own query from the first row.
TEST_F(ConsultasSumarioTest, TheSameChoiceReReadsTheOpenQueryAnotherRunsANewOne)
{
    const qint64 primeiro = lead(), segundo = lead();
    lancadoHa(primeiro, 10);
    lancadoHa(segundo, 5);
    TConsultaUltimasTabulacoes consulta(idOperador, dm.get());
    consulta.Atualizar(0);
    TDaoHistoricoTab &dao = consulta.getDao();
    // Newest first: segundo was launched 5 minutes ago, primeiro 10.
    ASSERT_EQ(leads(dao), (QList<qint64>{segundo, primeiro}));
    dao.First();
    dao.Next();
    ASSERT_EQ(dao.getDataSet()->getRecNo(), 1);

    const qint64 terceiro = lead();
    // Re-reading the open query picks up terceiro and keeps the cursor on row 1.
    consulta.Atualizar(0);
    EXPECT_EQ(dao.RecordCount(), 3) << "read again";
    EXPECT_EQ(dao.getDataSet()->getRecNo(), 1) << "on the same row";
    consulta.Atualizar(1);
    // Another choice runs a fresh query, so the cursor starts at row 0.
    EXPECT_EQ(dao.getDataSet()->getRecNo(), 0) << "a new query";
    EXPECT_EQ(leads(dao), (QList<qint64>{terceiro, segundo, primeiro}));
}

// The operator's callbacks: his individual callbacks in available lots,
// soonest first; others' and group callbacks stay out; reading again brings
// new ones.
TEST_F(ConsultasSumarioTest, TheOperatorsOwnIndividualCallbacksSoonestFirst)
{
    using T = TRegTipoAgenda;
    const int outro = novoUsuario(*dm, unico(QStringLiteral("Outro")));
    const qint64 depois = lead(), antes = lead(), grupo = lead(), deOutro = lead();
    novaTabulacao(depois, idOperador, 2, T::taAgendaIndividual, emHoras(48));
    novaTabulacao(antes, idOperador, 2, T::taAgendaIndividual, emHoras(2));
    novaTabulacao(grupo, idOperador, 2, T::taAgendaGrupo, emHoras(1));
    novaTabulacao(deOutro, outro, 2, T::taAgendaIndividual, emHoras(1));

    TConsultaAgendasIndividuais consulta(idOperador, dm.get());
    consulta.Atualizar();
    // Callbacks in 2 and 48 hours come soonest first; the group callback and the other operator's
    // are left out.
    EXPECT_EQ(leads(consulta.getDao()), (QList<qint64>{antes, depois}));

    const qint64 novo = lead();
    novaTabulacao(novo, idOperador, 2, T::taAgendaIndividual, emHoras(24));
    consulta.Atualizar();
    // A new callback in 24 hours lands between them on the next read.
    EXPECT_EQ(leads(consulta.getDao()), (QList<qint64>{antes, novo, depois}));
}

} // namespace
