/*
 * Checks the post-call counter's state machine and the worksheet's pure state and button rules.
 * levarA resets a counter to unavailable and then moves it through started, because every other
 * state is reached only from there. The counter tests use a manual clock, so the remaining
 * seconds, pausing and the expiry callback are driven one tick at a time.
 */
#include "app/ContadorPosChamada.h"
#include "app/EstadoPlanilha.h"
#include "app/RelogioManual.h"

#include <gtest/gtest.h>

namespace {

using T = TEstadoTempoPosChamada;
using S = TStatusUsuarioOperador;
using E = TEstadoPlanilha;

// Five states give 25 pairs in the exhaustive change test.
const T TodosEstados[] = {T::tpcIndisponivel, T::tpcContadorIniciado, T::tpcContadorEmPausa,
                          T::tpcContadorInterrompido, T::tpcTempoExcedido};

// Drives a counter into a state through allowed changes.
void levarA(TContadorPosChamada &c, T alvo)
{
    // Unavailable is allowed from every state, including itself, so this reset works from
    // anywhere.
    c.setEstado(T::tpcIndisponivel);
    if (alvo == T::tpcIndisponivel)
        return;
    ASSERT_TRUE(c.setEstado(T::tpcContadorIniciado));
    if (alvo == T::tpcContadorEmPausa || alvo == T::tpcContadorInterrompido || alvo == T::tpcTempoExcedido) {
        ASSERT_TRUE(c.setEstado(alvo));
    }
}

TEST(ContadorPosChamadaTest, OnlyTheListedChangesApply)
{
    struct Caso
    {
        T de;
        T para;
    };
    // Any state may go to unavailable. Started is reached only from unavailable or paused. Paused
    // and exceeded are reached only from started. Interrupted is reached from started or paused.
    const Caso permitidos[] = {
        {T::tpcIndisponivel, T::tpcIndisponivel},         {T::tpcContadorIniciado, T::tpcIndisponivel},
        {T::tpcContadorEmPausa, T::tpcIndisponivel},      {T::tpcContadorInterrompido, T::tpcIndisponivel},
        {T::tpcTempoExcedido, T::tpcIndisponivel},        {T::tpcIndisponivel, T::tpcContadorIniciado},
        {T::tpcContadorEmPausa, T::tpcContadorIniciado},  {T::tpcContadorIniciado, T::tpcContadorEmPausa},
        {T::tpcContadorIniciado, T::tpcContadorInterrompido}, {T::tpcContadorEmPausa, T::tpcContadorInterrompido},
        {T::tpcContadorIniciado, T::tpcTempoExcedido},
    };
    TRelogioManual relogio;
    for (T de : TodosEstados)
        for (T para : TodosEstados) {
            bool esperado = false;
            for (const Caso &c : permitidos)
                esperado = esperado || (c.de == de && c.para == para);
            // A fresh counter for each pair, with a 30 s limit and the desktop available, keeps
            // earlier pairs from carrying over. The clock never moves, so expiry cannot interfere.
            TContadorPosChamada contador(relogio, 30, true);
            levarA(contador, de);
            ASSERT_EQ(contador.getEstado(), de);
            // A refused change returns false and leaves the state as it was.
            EXPECT_EQ(contador.setEstado(para), esperado) << int(de) << " -> " << int(para);
            EXPECT_EQ(contador.getEstado(), esperado ? para : de) << int(de) << " -> " << int(para);
        }
}

TEST(ContadorPosChamadaTest, CountsDownPausesResumesAndRunsOutOnce)
{
    TRelogioManual relogio;
    TContadorPosChamada contador(relogio, 3, true);
    int excedidos = 0;
    contador.OnTempoExcedido = [&] { ++excedidos; };
    EXPECT_FALSE(contador.isPainelVisivel());

    ASSERT_TRUE(contador.setEstado(T::tpcContadorIniciado));
    EXPECT_TRUE(contador.isPainelVisivel());
    EXPECT_EQ(contador.getRestante(), 3);
    relogio.Avancar(1000);
    // The remaining time drops by whole seconds: 3 at the start, 2 after 1000 ms.
    EXPECT_EQ(contador.getRestante(), 2);

    ASSERT_TRUE(contador.setEstado(T::tpcContadorEmPausa));
    EXPECT_TRUE(contador.isPausado());
    // Ten seconds while paused use up none of the remaining 2.
    relogio.Avancar(10000);
    EXPECT_EQ(contador.getRestante(), 2);

    // Resuming continues from where the count stopped.
    ASSERT_TRUE(contador.setEstado(T::tpcContadorIniciado));
    EXPECT_FALSE(contador.isPausado());
    relogio.Avancar(1000);
    EXPECT_EQ(contador.getRestante(), 1);
    EXPECT_EQ(excedidos, 0);
    relogio.Avancar(1000);
    EXPECT_EQ(contador.getRestante(), 0);
    // Reaching 0 moves the counter to exceeded and fires the callback exactly once. Later time
    // fires nothing more.
    EXPECT_EQ(contador.getEstado(), T::tpcTempoExcedido);
    EXPECT_EQ(excedidos, 1);
    relogio.Avancar(10000);
    EXPECT_EQ(excedidos, 1);

    // A save that could not run yet is asked again on the next tick only.
    contador.RearmarSalvamento();
    // 999 ms is not a full tick, and the 1000th millisecond fires the re-armed save once.
    relogio.Avancar(999);
    EXPECT_EQ(excedidos, 1);
    relogio.Avancar(1);
    EXPECT_EQ(excedidos, 2);
    relogio.Avancar(10000);
    EXPECT_EQ(excedidos, 2);

    ASSERT_TRUE(contador.setEstado(T::tpcIndisponivel));
    EXPECT_FALSE(contador.isPainelVisivel());
    // A fresh start counts the whole limit again.
    ASSERT_TRUE(contador.setEstado(T::tpcContadorIniciado));
    EXPECT_EQ(contador.getRestante(), 3);
}

TEST(ContadorPosChamadaTest, NoLimitOrNoDesktopNeverCounts)
{
    struct Caso
    {
        int limite;
        bool disponivel;
    };
    // A zero or negative limit, or no desktop, makes the counter refuse to start. It stays
    // unavailable and hidden, and an hour of clock never expires it.
    for (const Caso c : {Caso{0, true}, Caso{-5, true}, Caso{30, false}}) {
        TRelogioManual relogio;
        TContadorPosChamada contador(relogio, c.limite, c.disponivel);
        int excedidos = 0;
        contador.OnTempoExcedido = [&] { ++excedidos; };
        EXPECT_FALSE(contador.setEstado(T::tpcContadorIniciado)) << c.limite;
        EXPECT_EQ(contador.getEstado(), T::tpcIndisponivel);
        EXPECT_FALSE(contador.isPainelVisivel());
        relogio.Avancar(3600 * 1000);
        EXPECT_EQ(excedidos, 0) << c.limite;
    }
}

TEST(EstadoPlanilhaTest, StateFollowsTheAgent)
{
    struct Caso
    {
        S status;
        bool telefonia;
        E esperado;
    };
    // Only manual dialing, talking and Clerical map to their own sheet states, and only with
    // telephony. Every other status, and any status without telephony, gives viewing.
    const Caso casos[] = {
        {S::suoDiscandoAvulsa, true, E::epDiscando},
        {S::suoFalando, true, E::epAtendimento},
        {S::suoClerical, true, E::epPosChamada},
        {S::suoLivre, true, E::epVisualizando},
        {S::suoPausa, true, E::epVisualizando},
        {S::suoChamando, true, E::epVisualizando},
        {S::suoOcupado, true, E::epVisualizando},
        {S::suoDeslogado, true, E::epVisualizando},
        {S::suoFalando, false, E::epVisualizando},
        {S::suoClerical, false, E::epVisualizando},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(EstadoPlanilha::DoAgente(c.status, c.telefonia), c.esperado) << int(c.status) << c.telefonia;
}

TEST(EstadoPlanilhaTest, ButtonTable)
{
    using A = TRegTipoAuditoria;
    struct Caso
    {
        bool finalizada;
        bool regrava;
        A auditoria;
        bool ligacao;
        TBotoesPlanilha esperado;   // Salvar, Auditoria, Cancelar
    };
    // A finalized sheet that is not rerecorded offers only cancel. Rerecording makes it behave as
    // not finalized. On-screen audit swaps save for audit, and an active call hides cancel.
    const Caso casos[] = {
        {false, false, A::taudNenhum, false, {true, false, true}},
        {false, false, A::taudNenhum, true, {true, false, false}},
        {false, false, A::taudAutomatica, true, {true, false, false}},
        {false, false, A::taudBackoffice, true, {true, false, false}},
        {false, false, A::taudEmTela, true, {false, true, false}},
        {false, false, A::taudEmTela, false, {false, true, true}},
        {true, false, A::taudNenhum, true, {false, false, true}},
        {true, false, A::taudEmTela, true, {false, false, true}},
        {true, true, A::taudNenhum, true, {true, false, false}},
        {true, true, A::taudEmTela, true, {false, true, false}},
    };
    for (const Caso &c : casos) {
        // The braces fill the input in the order finalized, rerecord, audit type, call.
        const TBotoesPlanilha b = EstadoPlanilha::Botoes({c.finalizada, c.regrava, c.auditoria, c.ligacao});
        EXPECT_EQ(b, c.esperado) << c.finalizada << c.regrava << int(c.auditoria) << c.ligacao;
    }
}

} // namespace
