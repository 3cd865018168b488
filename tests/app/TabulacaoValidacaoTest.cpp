/*
 * Checks TValidacaoTabulacao::Validar on plain data with no database. Each table case starts from
 * Valido(), a group schedule one day after a fixed opening time that passes every rule. It changes
 * a few fields and compares the result flag, the message and the field to focus. Cases that break
 * two rules at once pin the order of the rules, since the first failing rule decides. Separate
 * tests show that Validar moves an out-of-window date onto the window's edge, and that it shows a
 * failure through the prompter only when asked.
 */
#include "app/ValidacaoTabulacao.h"

#include "support/PrompterTeste.h"

#include <gtest/gtest.h>

namespace {

using TA = TRegTipoAgenda;
using TC = TRegTipoCategoria;
using CT = TCampoTabulacao;

// A fixed opening moment keeps the window dates in the expected messages stable, since windows are
// offsets from it.
const QDateTime kAbertura(QDate(2026, 3, 10), QTime(9, 0));

// Builds a window offset from the "dia;hora;min" text. For example, Intervalo(2, 1, 30) from the
// 09:00 opening is 10:30 two days later, which is after the one-day-later date, so the
// minimum-date case fails with that time. Intervalo(0, 4, 5) gives a 13:05 maximum on the opening
// day itself.
TAgendaDiaHoraMin Intervalo(int dia, int hora, int min)
{
    TAgendaDiaHoraMin i;
    i.setValoresField(QStringLiteral("%1;%2;%3").arg(dia).arg(hora).arg(min));
    return i;
}

// A group schedule that passes every rule; each case changes what it tests.
TDadosValidacaoTabulacao Valido()
{
    TDadosValidacaoTabulacao d;
    d.idCategoria = 5;
    d.idTabulacao = 7;
    d.TipoCategoria = TC::tcatAgendamento;
    d.TipoAgenda = TA::taAgendaGrupo;
    // One day after opening; windows left at their defaults do not reject this date.
    d.DataAgendamento = kAbertura.addDays(1);
    d.DataAbertura = kAbertura;
    return d;
}

struct CasoRegra
{
    // One table row: ajustar edits the valid data, and the three expected outputs are compared
    // under the row's name.
    const char *nome;
    // A plain function pointer, so only capture-free lambdas fit, which is all the table uses.
    void (*ajustar)(TDadosValidacaoTabulacao &);
    bool resultado;
    QString mensagem;
    CT campo;
};

class TabulacaoValidacaoTest : public ::testing::TestWithParam<CasoRegra>
{
};

TEST_P(TabulacaoValidacaoTest, FirstFailingRuleDecides)
{
    const CasoRegra &c = GetParam();
    TDadosValidacaoTabulacao d = Valido();
    c.ajustar(d);
    const TResultadoValidacaoTabulacao r = TValidacaoTabulacao::Validar(d);
    EXPECT_EQ(r.Resultado, c.resultado) << c.nome;
    EXPECT_EQ(r.Mensagem, c.mensagem) << c.nome;
    EXPECT_EQ(r.Campo, c.campo) << c.nome;
}

// The success message; every passing case also reports CT::ctNenhum.
const QString kOk = QStringLiteral("Tabulação preenchida corretamente.");

// Test names are built from the index because the nome texts contain spaces, which gtest parameter
// names may not hold.
INSTANTIATE_TEST_SUITE_P(
    Regras, TabulacaoValidacaoTest,
    ::testing::Values(
        CasoRegra{"valid group schedule", [](TDadosValidacaoTabulacao &) {}, true, kOk, CT::ctNenhum},
        CasoRegra{"phone without attendance status",
                  [](TDadosValidacaoTabulacao &d) {
                      // The category is cleared too, yet the attendance-status message wins, so
                      // that rule is checked before the category rule.
                      d.TelefoneSemStatusAtendimento = true;
                      d.idCategoria = 0;
                  },
                  false, QStringLiteral("Campo \"Status Atendimento\" é obrigatório."), CT::ctStatusAtendimento},
        CasoRegra{"attendance status not required once post-call time ran out",
                  [](TDadosValidacaoTabulacao &d) {
                      // Once post-call time ran out, the missing attendance status no longer
                      // fails.
                      d.TelefoneSemStatusAtendimento = true;
                      d.TempoPosChamadaExcedido = true;
                  },
                  true, kOk, CT::ctNenhum},
        CasoRegra{"no category before no tabulation",
                  [](TDadosValidacaoTabulacao &d) {
                      // With both cleared, the category message wins over the tabulation one.
                      d.idCategoria = 0;
                      d.idTabulacao = 0;
                  },
                  false, QStringLiteral("Campo \"Categoria\" é obrigatório."), CT::ctCategoria},
        CasoRegra{"no tabulation", [](TDadosValidacaoTabulacao &d) { d.idTabulacao = 0; }, false,
                  QStringLiteral("Campo \"Tabulação\" é obrigatório."), CT::ctTabulacao},
        CasoRegra{"scheduling without kind",
                  [](TDadosValidacaoTabulacao &d) {
                      // There is no free phone either, yet the kind message wins, so the kind is
                      // checked before the phone.
                      d.TipoAgenda = TA::taNenhum;
                      d.ExisteTelefoneLivre = false;
                  },
                  false, QStringLiteral("Campo \"Tipo Agenda\" é obrigatório."), CT::ctTipoAgenda},
        CasoRegra{"scheduling with no free phone",
                  [](TDadosValidacaoTabulacao &d) {
                      // The date is cleared too, yet the phone message wins, and it points at the
                      // tabulation field.
                      d.ExisteTelefoneLivre = false;
                      d.DataAgendamento = {};
                  },
                  false, QStringLiteral("Nenhum telefone disponível. O Lead deve ser finalizado."), CT::ctTabulacao},
        CasoRegra{"scheduling without date", [](TDadosValidacaoTabulacao &d) { d.DataAgendamento = {}; }, false,
                  QStringLiteral("Campo \"Agendamento\" é obrigatório."), CT::ctAgendamento},
        CasoRegra{"finalizing needs no kind, phone or date",
                  [](TDadosValidacaoTabulacao &d) {
                      // Finishing categories skip the kind, phone and date rules.
                      d.TipoCategoria = TC::tcatFinalizadoRecusa;
                      d.TipoAgenda = TA::taNenhum;
                      d.ExisteTelefoneLivre = false;
                      d.DataAgendamento = {};
                  },
                  true, kOk, CT::ctNenhum},
        CasoRegra{"finalizing ignores a date outside the window",
                  [](TDadosValidacaoTabulacao &d) {
                      d.TipoCategoria = TC::tcatFinalizadoSucesso;
                      // A maximum one hour after opening would reject a date a day later, but a
                      // finishing category ignores the window.
                      d.MaxAGG = Intervalo(0, 1, 0);
                  },
                  true, kOk, CT::ctNenhum},
        CasoRegra{"individual limit reached",
                  [](TDadosValidacaoTabulacao &d) {
                      d.TipoAgenda = TA::taAgendaIndividual;
                      // The count has reached the limit, 3 of 3, so the schedule is refused.
                      d.LimiteAGIOperador = 3;
                      d.QtdeAGIOperador = 3;
                  },
                  false, QStringLiteral("Máximo de Agendas Individuais atingidas."), CT::ctTipoAgenda},
        CasoRegra{"individual limit zero refuses every new one",
                  [](TDadosValidacaoTabulacao &d) {
                      d.TipoAgenda = TA::taAgendaIndividual;
                      // With a limit of 0, the count left at its default already fails the check.
                      d.LimiteAGIOperador = 0;
                  },
                  false, QStringLiteral("Máximo de Agendas Individuais atingidas."), CT::ctTipoAgenda},
        CasoRegra{"individual limit below the count",
                  [](TDadosValidacaoTabulacao &d) {
                      d.TipoAgenda = TA::taAgendaIndividual;
                      d.LimiteAGIOperador = 3;
                      // 2 of 3 still leaves room.
                      d.QtdeAGIOperador = 2;
                  },
                  true, kOk, CT::ctNenhum},
        CasoRegra{"individual limit not applied to a lead already individual",
                  [](TDadosValidacaoTabulacao &d) {
                      d.TipoAgenda = TA::taAgendaIndividual;
                      // The limit applies only to a new individual schedule; a lead that is
                      // already individual passes even at 9 of 3.
                      d.TipoAgendaAtualLead = TA::taAgendaIndividual;
                      d.LimiteAGIOperador = 3;
                      d.QtdeAGIOperador = 9;
                  },
                  true, kOk, CT::ctNenhum},
        CasoRegra{"negative limit means no limit",
                  [](TDadosValidacaoTabulacao &d) {
                      d.TipoAgenda = TA::taAgendaIndividual;
                      // LimiteAGIOperador is left at its default here, and a count of 500 still
                      // passes.
                      d.QtdeAGIOperador = 500;
                  },
                  true, kOk, CT::ctNenhum},
        CasoRegra{"group date before the group minimum",
                  [](TDadosValidacaoTabulacao &d) { d.MinAGG = Intervalo(2, 1, 30); }, false,
                  QStringLiteral("Data mínima para agendamento: 12/03/2026 às 10:30"), CT::ctAgendamento},
        CasoRegra{"group date after the group maximum",
                  [](TDadosValidacaoTabulacao &d) { d.MaxAGG = Intervalo(0, 4, 5); }, false,
                  QStringLiteral("Data máxima para agendamento: 10/03/2026 às 13:05"), CT::ctAgendamento},
        CasoRegra{"group schedule ignores the individual window",
                  [](TDadosValidacaoTabulacao &d) {
                      // Individual windows that would reject the date are ignored for a group
                      // schedule.
                      d.MinAGI = Intervalo(5, 0, 0);
                      d.MaxAGI = Intervalo(0, 0, 1);
                  },
                  true, kOk, CT::ctNenhum},
        CasoRegra{"individual date after the individual maximum",
                  [](TDadosValidacaoTabulacao &d) {
                      d.TipoAgenda = TA::taAgendaIndividual;
                      // MaxAGI of 45 minutes puts the maximum at 09:45 on the opening day. MaxAGG
                      // of 9 days would allow the date, so the failure comes from the individual
                      // window.
                      d.MaxAGI = Intervalo(0, 0, 45);
                      d.MaxAGG = Intervalo(9, 0, 0);
                  },
                  false, QStringLiteral("Data máxima para agendamento: 10/03/2026 às 09:45"), CT::ctAgendamento},
        CasoRegra{"date on the window's edges passes",
                  [](TDadosValidacaoTabulacao &d) {
                      // Minimum and maximum both fall exactly on the date one day after opening,
                      // so both edges are inclusive.
                      d.MinAGG = Intervalo(1, 0, 0);
                      d.MaxAGG = Intervalo(1, 0, 0);
                  },
                  true, kOk, CT::ctNenhum}),
    [](const ::testing::TestParamInfo<CasoRegra> &info) { return "caso" + std::to_string(info.index); });

TEST(TabulacaoValidacaoJanelaTest, DateOutsideTheWindowIsMovedToTheEdgeAndPassesNextTime)
{
    struct Caso
    {
        TAgendaDiaHoraMin minimo, maximo;
        QDateTime digitada, corrigida;
    };
    // In the first case, 60 s after opening is before a 2-hour minimum, so the date moves up to
    // opening + 2 h. In the second, 30 days is past a 3-day maximum, so it moves back to opening +
    // 3 days.
    const Caso casos[] = {
        {Intervalo(0, 2, 0), {}, kAbertura.addSecs(60), kAbertura.addSecs(2 * 3600)},
        {{}, Intervalo(3, 0, 0), kAbertura.addDays(30), kAbertura.addDays(3)},
    };
    for (const Caso &c : casos) {
        TDadosValidacaoTabulacao d = Valido();
        d.MinAGG = c.minimo;
        d.MaxAGG = c.maximo;
        d.DataAgendamento = c.digitada;
        // Validar takes d by reference: the failing call rewrites DataAgendamento to the edge, and
        // the same data then passes.
        EXPECT_FALSE(TValidacaoTabulacao::Validar(d).Resultado);
        EXPECT_EQ(d.DataAgendamento, c.corrigida);
        EXPECT_TRUE(TValidacaoTabulacao::Validar(d).Resultado);
    }
}

TEST(TabulacaoValidacaoMensagemTest, FailureIsShownOnlyWhenAsked)
{
    // prompter collects the messages Validar shows; Validar's second argument decides whether a
    // failure is shown.
    TPrompterTeste prompter;
    TDadosValidacaoTabulacao d = Valido();
    d.idTabulacao = 0;
    TValidacaoTabulacao::Validar(d, false);
    EXPECT_TRUE(prompter.mensagens.isEmpty());
    TValidacaoTabulacao::Validar(d, true);
    ASSERT_EQ(prompter.mensagens.size(), 1);
    d.idTabulacao = 7;
    // A passing validation shows nothing even when asked, so the count stays at 1.
    TValidacaoTabulacao::Validar(d, true);
    EXPECT_EQ(prompter.mensagens.size(), 1);
}

} // namespace
