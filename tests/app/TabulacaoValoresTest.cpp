/*
 * Checks TTabulacaoValores::Escolher, which picks the values written to a tabulation history row.
 * It decides from whether the rules passed, whether the post-call time ran out, the operator's
 * choice, the lead's current state and the time-out configuration. Each parameterized case builds
 * those inputs from small factories and compares every field of the result one by one. The
 * auto-schedule time is passed only when the configuration exists. A separate test expects
 * ETabulacao when time runs out on a lead already tabulated as a success.
 */
#include "app/TabulacaoValores.h"

#include <gtest/gtest.h>

namespace {

using TA = TRegTipoAgenda;
using TC = TRegTipoCategoria;
using SS = TRegStatusSucesso;
using TP = TRegTemperaturaLead;

// Fixed "now", so the fallback expectation kAgora.addDays(1) is a known instant: 2026-05-05 14:20.
const QDateTime kAgora(QDate(2026, 5, 4), QTime(14, 20));
// The date the operator typed; the cases expect it kept only when the chosen category schedules,
// and dropped (null) when it finalizes.
const QDateTime kDigitada(QDate(2026, 5, 6), QTime(10, 0));
// The group's offset as the console's schedule calculation gives it.
const QDateTime kAutoAgendar(QDate(2026, 5, 5), QTime(8, 30));

// Operator choice with tab 40: schedule category, group agenda, typed date, hot lead, no success
// status.
TEscolhaTabulacao Agendamento()
{
    return {40, TC::tcatAgendamento, TA::taAgendaGrupo, kDigitada, TP::tplQuente, SS::ssuNenhum};
}

// Finalizing choice that still carries taAgendaGrupo and a date; the expected rows replace these
// with taFinalizado and a null date, so Escolher must override them.
TEscolhaTabulacao Venda()
{
    return {41, TC::tcatFinalizadoSucesso, TA::taAgendaGrupo, kDigitada, TP::tplFrio, SS::ssuPendente};
}

// Open lead with tab 30; passing telefoneLivre false makes the time-out case finish the lead with
// tab 18 instead of scheduling it.
TEstadoLeadTabulacao LeadAberto(TA tipo = TA::taAgendaGrupo, bool telefoneLivre = true)
{
    return {30, TC::tcatAgendamento, tipo, TP::tplMorno, SS::ssuNenhum, telefoneLivre};
}

// Already sold lead with status ssuAprovado; the cases expect that status to win over the choice's
// own status, and a time-out on it to throw.
TEstadoLeadTabulacao LeadVendido()
{
    return {31, TC::tcatFinalizadoSucesso, TA::taFinalizado, TP::tplQuente, SS::ssuAprovado, true};
}

// Builds a configuration that exists (first field true), with the offset text parsed by
// setValoresField; a default {} configuration is the "no configuration" case.
TConfPosChamadaExcedido Conf(int tab, TC tipo, const QString &diaHoraMin)
{
    TConfPosChamadaExcedido c{true, tab, tipo, {}};
    c.AutoAgendar.setValoresField(diaHoraMin);
    return c;
}

// One row of the table: a name reported on failure, the inputs of Escolher and the full expected
// row.
struct CasoValores
{
    const char *nome;
    bool regrasOk;
    bool tempoExcedido;
    TEscolhaTabulacao escolha;
    TEstadoLeadTabulacao lead;
    TConfPosChamadaExcedido conf;
    TValoresTabulacao esperado;
};

class TabulacaoValoresTest : public ::testing::TestWithParam<CasoValores>
{
};

TEST_P(TabulacaoValoresTest, ValuesOfTheHistoryRow)
{
    const CasoValores &c = GetParam();
    // The auto-schedule time reaches Escolher only when the configuration exists; otherwise a null
    // QDateTime is passed, and the expected date falls back to one day after kAgora.
    const TValoresTabulacao v = TTabulacaoValores::Escolher(c.regrasOk, c.tempoExcedido, c.escolha, c.lead, c.conf,
                                                            c.conf.Existe ? kAutoAgendar : QDateTime(), kAgora);
    // Fields are compared separately so a failure names the wrong field, with the case name
    // appended.
    const TValoresTabulacao &e = c.esperado;
    EXPECT_EQ(v.Gravar, e.Gravar) << c.nome;
    EXPECT_EQ(v.Automatica, e.Automatica) << c.nome;
    EXPECT_EQ(v.idTabulacao, e.idTabulacao) << c.nome;
    EXPECT_EQ(v.TipoCategoria, e.TipoCategoria) << c.nome;
    EXPECT_EQ(v.TipoAgenda, e.TipoAgenda) << c.nome;
    EXPECT_EQ(v.DataAgendamento, e.DataAgendamento) << c.nome;
    EXPECT_EQ(v.Temperatura, e.Temperatura) << c.nome;
    EXPECT_EQ(v.StatusSucesso, e.StatusSucesso) << c.nome;
}

// Test names come from the index, because the descriptive names contain spaces and punctuation
// that gtest does not allow in names.
INSTANTIATE_TEST_SUITE_P(
    Casos, TabulacaoValoresTest,
    ::testing::Values(
        CasoValores{"operator schedules", true, false, Agendamento(), LeadAberto(), {},
                    {true, false, 40, TC::tcatAgendamento, TA::taAgendaGrupo, kDigitada, TP::tplQuente, SS::ssuNenhum}},
        CasoValores{"finalizing drops the typed date", true, false, Venda(), LeadAberto(), {},
                    {true, false, 41, TC::tcatFinalizadoSucesso, TA::taFinalizado, {}, TP::tplFrio, SS::ssuPendente}},
        CasoValores{"a success keeps its status when tabulated again", true, false, Venda(), LeadVendido(), {},
                    {true, false, 41, TC::tcatFinalizadoSucesso, TA::taFinalizado, {}, TP::tplFrio, SS::ssuAprovado}},
        CasoValores{"a success rescheduled keeps its status", true, false, Agendamento(), LeadVendido(), {},
                    {true, false, 40, TC::tcatAgendamento, TA::taAgendaGrupo, kDigitada, TP::tplQuente, SS::ssuAprovado}},
        CasoValores{"rules failed in time: nothing", false, false, Agendamento(), LeadAberto(), {}, {}},
        CasoValores{"time out, no free phone: finished with 18", false, true, Agendamento(),
                    LeadAberto(TA::taAgendaGrupo, false), {},
                    {true, true, 18, TC::tcatFinalizadoOutros, TA::taFinalizado, {}, TP::tplQuente, SS::ssuNenhum}},
        CasoValores{"time out, no configuration: group schedule a day later", false, true, Agendamento(), LeadAberto(),
                    {}, {true, true, 2, TC::tcatAgendamento, TA::taAgendaGrupo, kAgora.addDays(1), TP::tplQuente, SS::ssuNenhum}},
        CasoValores{"time out keeps an individual schedule individual", false, true, Agendamento(),
                    LeadAberto(TA::taAgendaIndividual), {},
                    {true, true, 2, TC::tcatAgendamento, TA::taAgendaIndividual, kAgora.addDays(1), TP::tplQuente,
                     SS::ssuNenhum}},
        CasoValores{"time out, group offset", false, true, Agendamento(), LeadAberto(),
                    Conf(50, TC::tcatAgendamento, QStringLiteral("0;2;30")),
                    {true, true, 50, TC::tcatAgendamento, TA::taAgendaGrupo, kAutoAgendar, TP::tplQuente,
                     SS::ssuNenhum}},
        CasoValores{"time out, zero group offset: a day later", false, true, Agendamento(), LeadAberto(),
                    Conf(50, TC::tcatAgendamento, QStringLiteral("0;0;0")),
                    {true, true, 50, TC::tcatAgendamento, TA::taAgendaGrupo, kAgora.addDays(1), TP::tplQuente,
                     SS::ssuNenhum}},
        CasoValores{"time out, group finishes: no schedule", false, true, Agendamento(), LeadAberto(),
                    Conf(51, TC::tcatFinalizadoRecusa, QStringLiteral("1;0;0")),
                    {true, true, 51, TC::tcatFinalizadoRecusa, TA::taFinalizado, {}, TP::tplQuente, SS::ssuNenhum}},
        CasoValores{"time out on a finished lead repeats its row", false, true, Agendamento(),
                    {32, TC::tcatFinalizadoRecusa, TA::taFinalizado, TP::tplFrio, SS::ssuNenhum, true}, {},
                    {true, true, 32, TC::tcatFinalizadoRecusa, TA::taFinalizado, {}, TP::tplFrio, SS::ssuNenhum}}),
    [](const ::testing::TestParamInfo<CasoValores> &info) { return "caso" + std::to_string(info.index); });

// A time-out on a lead already sold must throw rather than return a row; FAIL catches the case
// where no exception is raised, and the message is compared exactly.
TEST(TabulacaoValoresSucessoTest, TimeOutOnASuccessRequiresAnAudit)
{
    try {
        TTabulacaoValores::Escolher(false, true, Agendamento(), LeadVendido(), {}, {}, kAgora);
        FAIL() << "no error";
    } catch (const ETabulacao &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Tempo Pós-Chamada Excedido: Lead tabulado como sucesso requer auditoria."));
    }
}

} // namespace
