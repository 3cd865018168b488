/*
 * Stands in for the console's worksheet services in tests. Agent status, group configuration and
 * last-attendance data are plain fields that the test sets, and the busy checks derive from the
 * status field. Dial and hang-up requests only record their arguments or counts and return a
 * preset answer. CTI handler subscriptions are collected in a list, and four trigger methods fire
 * the matching handler on each subscriber that set one.
 */
#pragma once

#include "app/DadosConexaoTelefonia.h"
#include "app/ServicosPlanilha.h"

#include <QList>
#include <QPair>

// The console as the worksheet's parts see it: the agent state is set by the
// test, dial and hang-up requests are recorded, and the subscribed call
// handlers are fired on request.
class TConsoleTelefonesFalso final : public TServicosPlanilha
{
public:
    // Dialing succeeds by default; tests replace respostaDiscar to simulate a refused dial.
    TConsoleTelefonesFalso() { respostaDiscar.setTrue(); }

    TRecDadosConexaoTelefonia getDadosConexao() const override { return {}; }
    TRecDadosUltimoAtt getDadosUltimoAtt() const override { return ultimoAtt; }
    const TConfGrupoUsuario &getConfGrupo() const override { return conf; }
    TStatusUsuarioOperador getStatusAgente() const override { return status; }
    TRetornoMsg DiscarAvulsa(qint64 idPlanilha, qint64 idTelefone) override
    {
        discagens << qMakePair(idPlanilha, idTelefone);
        return respostaDiscar;
    }
    void Desligar() override { ++desligamentos; }
    // Calling, talking and both dialing states count as busy with a call; only talking counts as
    // in attendance, and only clerical counts as post-call.
    bool isEmAtendimentoOuDiscando() const override
    {
        return status == TStatusUsuarioOperador::suoChamando || status == TStatusUsuarioOperador::suoFalando
            || status == TStatusUsuarioOperador::suoDiscandoAvulsa
            || status == TStatusUsuarioOperador::suoDiscandoAgendaPessoal;
    }
    bool isEmAtendimento() const override { return status == TStatusUsuarioOperador::suoFalando; }
    bool isEmPosChamada() const override { return status == TStatusUsuarioOperador::suoClerical; }
    QDateTime getCalcDataHoraAgenda(int, int, int, bool, bool) override { return {}; }
    void AssociarEventosCTI(const TDadosEventosCTI &Dados) override { inscritos << Dados; }
    void DesasociarEventosCTI(const void *ObjetoRef) override
    {
        // A null ObjetoRef clears every subscription; otherwise only the subscriptions registered
        // with that object are removed.
        inscritos.removeIf([ObjetoRef](const TDadosEventosCTI &d) { return !ObjetoRef || d.ObjetoRef == ObjetoRef; });
    }
    void doFecharPlanilhaAberta() override { ++fechamentos; }

    void Discando(qint64 idTelefone)
    {
        // Iterates over a copy of inscritos, so a handler that unsubscribes during its callback
        // cannot change the list being walked.
        for (const TDadosEventosCTI &d : QList<TDadosEventosCTI>(inscritos))
            if (d.OnDiscando)
                d.OnDiscando(idTelefone, TRecRespFazerChamada{});
    }
    void Ringando()
    {
        for (const TDadosEventosCTI &d : QList<TDadosEventosCTI>(inscritos))
            if (d.OnRingando)
                d.OnRingando(TRecDestinoRingando{});
    }
    void Atendendo(qint64 idTelefone, const TRecAtendimentoDerivacao &Dados)
    {
        for (const TDadosEventosCTI &d : QList<TDadosEventosCTI>(inscritos))
            if (d.OnAtendimento)
                d.OnAtendimento(idTelefone, Dados);
    }
    void Fim(qint64 idTelefone, int idStatusLigacao, const QString &StatusLigDesc)
    {
        for (const TDadosEventosCTI &d : QList<TDadosEventosCTI>(inscritos))
            if (d.OnFimChamada)
                d.OnFimChamada(idTelefone, idStatusLigacao, StatusLigDesc, TRecFimChamada{});
    }

    // Starts free, so isEmAtendimentoOuDiscando, isEmAtendimento and isEmPosChamada are all false
    // until a test changes it.
    TStatusUsuarioOperador status = TStatusUsuarioOperador::suoLivre;
    TConfGrupoUsuario conf;
    TRecDadosUltimoAtt ultimoAtt;
    TRetornoMsg respostaDiscar;
    QList<QPair<qint64, qint64>> discagens;
    int desligamentos = 0;
    int fechamentos = 0;
    QList<TDadosEventosCTI> inscritos;
};
