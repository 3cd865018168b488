/*
 * Sets up a test fixture that drives one operator's console against a PABX simulator and a
 * scenario built in the test database. SetUp starts the simulator, then builds a group, an
 * operator on extension 7001, a PABX at the simulator's port, and a predictive DID. criar then
 * builds the console on the shared session, manual clock and recording window. Tests call logar or
 * pausarCom and check the lines the simulator received, the window counters and the callback
 * records. Time advances only through relogio.Avancar.
 */
#pragma once

#include "support/PabxTeste.h"

#include "support/PrompterTeste.h"

#include "SimuladorPabx.h"
#include "app/ConsoleOperador.h"
#include "app/RelogioManual.h"

#include <QTest>

// Records what the console asked of the window.
class TVisaoTesteConsole final : public TConsoleOperadorVisao
{
public:
    // Each window request only bumps a counter, so tests can assert how many times the console
    // asked for it.
    void ExibirResumo() override { ++Resumos; }
    void AbrirPesquisa() override { ++Pesquisas; }
    void AbrirNovoLead() override
    {
        ++NovosLeads;
        // The hook is optional: it lets a test act inside the console's call, and with no hook
        // only the counter changes.
        if (AoAbrirNovoLead)
            AoAbrirNovoLead();
    }
    // Appends rather than counts, so tests see both how many returns there were and which reused
    // the filter.
    void VoltarPesquisa(bool ReutilizarFiltro) override { VoltasPesquisa << ReutilizarFiltro; }
    void AtualizarUltimasTabulacoes() override { ++UltimasTabulacoes; }
    int Resumos = 0, Pesquisas = 0, NovosLeads = 0, UltimasTabulacoes = 0;
    QList<bool> VoltasPesquisa;
    std::function<void()> AoAbrirNovoLead;
};

// The console of one operator against the simulator on loopback and the test
// database; time moves only when the test advances the clock.
class TTesteConsole : public ::testing::Test
{
protected:
    using M = TModoTelaTelefonia;
    using S = TStatusUsuarioOperador;
    using TPausa = TCenarioTelefonia::TPausaTeste;
    using TVinculo = TCenarioTelefonia::TVinculoTeste;

    static inline const QString Ramal = QStringLiteral("7001");

    void SetUp() override
    {
        SKIP_SEM_BANCO();
        // The simulator must be running first, because NovoPabx takes its port.
        ASSERT_TRUE(sim.Iniciar()) << sim.getErro().toStdString();
        c = std::make_unique<TCenarioTelefonia>();
        grupo = c->NovoGrupo(QStringLiteral("G1"));
        operador = c->NovoOperador(QStringLiteral("oper"), grupo, Ramal);
        c->NovoPabx(sim.getPorta());
        did = c->NovoDID(QStringLiteral("3001"), TRegTipoDiscagem::tdPreditivo);
        c->Conceder(grupo, did, 0);
    }

    void TearDown() override
    {
        // The console goes first, while the session it was built on is still connected.
        console.reset();
        sessao.Desconectar();
    }

    void criar()
    {
        TAmbienteConsole ambiente;
        ambiente.HostName = QStringLiteral("PA01");
        ambiente.Versao = QStringLiteral("1.2.3.4");
        // These callbacks record what the console asked for, so nothing is released or shut down
        // for real.
        ambiente.LiberarPlanilhasUsuario = [this](qint64 id) { liberacoes << id; };
        ambiente.EncerrarAplicacao = [this] { ++encerramentos; };
        // Runs before construction, so what a subclass changes is in place when the console is
        // built.
        ajustarAmbiente(ambiente);
        // conexaoConsole stays null unless a subclass assigns it.
        console = std::make_unique<TConsoleOperador>(operador, c->Campanha, sessao, relogio, ambiente, conexaoConsole);
        console->setVisao(&visao);
        console->Iniciar();
    }

    // What a fixture adds to the console's surroundings.
    virtual void ajustarAmbiente(TAmbienteConsole &ambiente) { (void)ambiente; }

    // qWaitFor keeps processing events while polling, and gives false once 3000 ms pass without
    // the condition holding.
    static bool esperar(const std::function<bool()> &condicao) { return QTest::qWaitFor(condicao, 3000); }

    bool esperarStatus(S status)
    {
        return esperar([&] {
            // Both must hold: the status screen is showing and the last user event carries the
            // wanted status.
            return console->getModoTela() == M::mttStatusOperador
                && sessao.getDadosLogado().UltimoEventoUsuario.StatusCod == status;
        });
    }

    // Starts the console and lets it connect and log in by itself.
    void logar()
    {
        criar();
        // The manual clock does not move unless advanced here, so the connection and login wait on
        // this step.
        relogio.Avancar(500);
        ASSERT_TRUE(esperarStatus(S::suoLivre)) << console->getTextoStatus().toStdString();
        // After each login the console hangs up whatever call the PABX may still hold.
        ASSERT_TRUE(esperarLinha(QStringLiteral("DesligarChamada(7001)")));
    }

    QStringList linhas() const
    {
        QStringList r;
        for (const auto &l : sim.getLinhasRecebidas())
            r << l.Texto;
        return r;
    }
    // The lines sent since the last call.
    QStringList novasLinhas()
    {
        const QStringList todas = linhas();
        // With 5 lines received and lidas at 3, this returns the last 2 and sets lidas to 5; past
        // the end, mid gives an empty list.
        const QStringList novas = todas.mid(lidas);
        lidas = int(todas.size());
        return novas;
    }
    bool esperarLinha(const QString &linha)
    {
        return esperar([&] { return linhas().contains(linha); });
    }

    // An "EventoUsuario" line for the operator as the PABX would send it,
    // with 12.6 s in the state.
    QString eventoUsuario(int codigo, int ordem) const
    {
        TComandoPabx evento;
        evento.Nome = QStringLiteral("EventoUsuario");
        // The field order is fixed; "12600" is the 12.6 s in the state, in milliseconds.
        const QStringList campos{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"), QString::number(ordem),
                                 QStringLiteral("13/12/2026 10:00:00"), Ramal, QStringLiteral("3001"),
                                 QString::number(codigo), QStringLiteral("Desc %1").arg(codigo),
                                 QStringLiteral("Sub %1").arg(codigo), QString(), QString(), QString(),
                                 QString::number(grupo), QString(), QString(), QString(), QString(),
                                 QStringLiteral("12600"), QStringLiteral("0")};
        for (const QString &campo : campos)
            evento.Parametros.Add(campo);
        return evento.getTexto();
    }

    // The only pause link of the campaign, after logging in.
    qint64 pausarCom(const TPausa &pausa, const TVinculo &vinculo = {})
    {
        const qint64 idPausa = c->NovaPausa(pausa);
        // The link id is what doPausar takes below, not the pause id that is returned.
        const qint64 link = c->Vincular(idPausa, vinculo);
        logar();
        // An ASSERT failing inside logar only leaves logar, so the test must stop here itself.
        if (HasFatalFailure())
            return 0;
        // The pause button has to be accepted before doPausar picks the link.
        EXPECT_TRUE(console->btnPausarClick());
        console->doPausar(link);
        EXPECT_TRUE(esperarStatus(S::suoPausa));
        return idPausa;
    }

    TPrompterTeste prompter;
    std::unique_ptr<TCenarioTelefonia> c;
    TSimuladorPabx sim;
    TInterfacePabx sessao;
    TRelogioManual relogio;
    TVisaoTesteConsole visao;
    std::unique_ptr<TConsoleOperador> console;
    qint64 grupo = 0, operador = 0, did = 0;
    QList<qint64> liberacoes;
    int encerramentos = 0;
    // Counts the received lines novasLinhas has already handed out.
    int lidas = 0;
    TDataModuleConexao *conexaoConsole = nullptr;
};

