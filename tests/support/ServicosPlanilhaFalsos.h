/*
 * Stands in for the worksheet console services in tests. Queries answer from public fields the
 * test sets, dial, hang-up and close requests are recorded or counted, and CTI subscriptions are
 * kept in a list. A subscriber joins through AssociarEventosCTI and leaves through
 * DesasociarEventosCTI. The test then drives a call with Discando, Ringando, Atendendo and Fim,
 * and each of these invokes the matching handler of every subscription in registration order.
 * Status alone decides the in-call predicates, so a test moves between call phases by assigning
 * Status.
 */
#pragma once

#include "app/DadosConexaoTelefonia.h"
#include "app/ServicosPlanilha.h"

#include <QList>
#include <QPair>

#include <functional>

// The console as a worksheet and its parts see it: every answer is set by
// the test, dial, hang-up and close requests are recorded, and the
// subscribed call handlers are fired on request.
class TServicosPlanilhaFalsos : public TServicosPlanilha
{
public:
    TServicosPlanilhaFalsos() { RespostaDiscar.setTrue(); }

    TRecDadosConexaoTelefonia getDadosConexao() const override { return {}; }
    TRecDadosUltimoAtt getDadosUltimoAtt() const override { return UltimoAtt; }
    const TConfGrupoUsuario &getConfGrupo() const override { return Conf; }
    TStatusUsuarioOperador getStatusAgente() const override { return Status; }
    TRetornoMsg DiscarAvulsa(qint64 idPlanilha, qint64 idTelefone) override
    {
        // Keeps every request as a (lead, phone) pair in arrival order, so a test can check both
        // which phone was dialled and how many times; the answer is whatever RespostaDiscar holds
        // at that moment.
        Discagens << qMakePair(idPlanilha, idTelefone);
        return RespostaDiscar;
    }
    void Desligar() override { ++Desligamentos; }
    bool isEmAtendimentoOuDiscando() const override
    {
        using S = TStatusUsuarioOperador;
        // Ringing, talking and both kinds of manual dialling count as busy; free, clerical, pause
        // and every other status do not.
        return Status == S::suoChamando || Status == S::suoFalando || Status == S::suoDiscandoAvulsa ||
               Status == S::suoDiscandoAgendaPessoal;
    }
    bool isEmAtendimento() const override { return Status == TStatusUsuarioOperador::suoFalando; }
    bool isEmPosChamada() const override { return Status == TStatusUsuarioOperador::suoClerical; }
    QDateTime getCalcDataHoraAgenda(int incDias, int incHoras, int incMinutos, bool, bool) override
    {
        // The two flags are ignored. For example, 1 day, 2 hours and 30 minutes gives now plus one
        // day plus 2*3600 + 30*60 = 9000 seconds.
        return QDateTime::currentDateTime().addDays(incDias).addSecs(incHoras * 3600 + incMinutos * 60);
    }
    void AssociarEventosCTI(const TDadosEventosCTI &Dados) override { Eventos.append(Dados); }
    void DesasociarEventosCTI(const void *ObjetoRef) override
    {
        // A null reference clears every subscription; otherwise only those registered with that
        // pointer are removed, including duplicates.
        Eventos.removeIf([&](const TDadosEventosCTI &d) { return !ObjetoRef || d.ObjetoRef == ObjetoRef; });
    }
    void doFecharPlanilhaAberta() override
    {
        ++Fechamentos;
        // The hook runs after the counter has been raised, so code inside it already sees the new
        // Fechamentos value; an unset hook is skipped.
        if (AoFechar)
            AoFechar();
    }

    // ---- call events, to every subscriber in order
    void Discando(qint64 idTelefone)
    {
        // Loops over a copy, so a handler that subscribes or unsubscribes during the event cannot
        // disturb the loop; a subscription removed mid-event still receives the current event.
        for (const TDadosEventosCTI &d : QList<TDadosEventosCTI>(Eventos))
            if (d.OnDiscando)
                d.OnDiscando(idTelefone, TRecRespFazerChamada{});
    }
    void Ringando()
    {
        for (const TDadosEventosCTI &d : QList<TDadosEventosCTI>(Eventos))
            if (d.OnRingando)
                d.OnRingando(TRecDestinoRingando{});
    }
    void Atendendo(qint64 idTelefone, const TRecAtendimentoDerivacao &Dados)
    {
        for (const TDadosEventosCTI &d : QList<TDadosEventosCTI>(Eventos))
            if (d.OnAtendimento)
                d.OnAtendimento(idTelefone, Dados);
    }
    void Fim(qint64 idTelefone, int idStatusLigacao, const QString &StatusLigDesc)
    {
        for (const TDadosEventosCTI &d : QList<TDadosEventosCTI>(Eventos))
            if (d.OnFimChamada)
                d.OnFimChamada(idTelefone, idStatusLigacao, StatusLigDesc, TRecFimChamada{});
    }

    TRecDadosUltimoAtt UltimoAtt;
    TConfGrupoUsuario Conf;
    TStatusUsuarioOperador Status = TStatusUsuarioOperador::suoLivre;
    QList<TDadosEventosCTI> Eventos;
    TRetornoMsg RespostaDiscar;
    QList<QPair<qint64, qint64>> Discagens;
    int Desligamentos = 0;
    int Fechamentos = 0;
    std::function<void()> AoFechar;
};
