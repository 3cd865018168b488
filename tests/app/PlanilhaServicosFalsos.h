/*
 * Fake console services for worksheet tests. Every answer comes from a public field the test sets
 * (Status, Conf, UltimoAtt), and each request is counted or kept: hang-ups, closes, and the CTI
 * registrations in Eventos. The call-state queries are all derived from Status alone, so changing
 * that one field moves every one of them together. A test can also hook AoFechar to act when the
 * sheet asks the console to close it.
 */
#pragma once

#include "app/ConsoleOperador.h"
#include "app/ServicosPlanilha.h"

#include <QList>

// The console as a worksheet sees it, with every answer set by the test and
// every request recorded.
class TServicosPlanilhaFalsos : public TServicosPlanilha
{
public:
    TRecDadosConexaoTelefonia getDadosConexao() const override { return {}; }
    TRecDadosUltimoAtt getDadosUltimoAtt() const override { return UltimoAtt; }
    const TConfGrupoUsuario &getConfGrupo() const override { return Conf; }
    TStatusUsuarioOperador getStatusAgente() const override { return Status; }
    TRetornoMsg DiscarAvulsa(qint64, qint64) override { return {}; }
    void Desligar() override { ++Desligamentos; }
    bool isEmAtendimentoOuDiscando() const override
    {
        using S = TStatusUsuarioOperador;
        // Ringing and both dialing statuses count here as busy with a call, while isEmAtendimento
        // is true only for talking.
        return Status == S::suoChamando || Status == S::suoFalando || Status == S::suoDiscandoAvulsa ||
               Status == S::suoDiscandoAgendaPessoal;
    }
    bool isEmAtendimento() const override { return Status == TStatusUsuarioOperador::suoFalando; }
    bool isEmPosChamada() const override { return Status == TStatusUsuarioOperador::suoClerical; }
    QDateTime getCalcDataHoraAgenda(int incDias, int incHoras, int incMinutos, bool, bool) override
    {
        // Uses the real current time, not the manual clock, and ignores both flags.
        return QDateTime::currentDateTime().addDays(incDias).addSecs(incHoras * 3600 + incMinutos * 60);
    }
    void AssociarEventosCTI(const TDadosEventosCTI &Dados) override { Eventos.append(Dados); }
    void DesasociarEventosCTI(const void *ObjetoRef) override
    {
        // A null reference removes every registration; otherwise only those of that object are
        // removed.
        Eventos.removeIf([&](const TDadosEventosCTI &d) { return !ObjetoRef || d.ObjetoRef == ObjetoRef; });
    }
    void doFecharPlanilhaAberta() override
    {
        // The count is raised before the hook runs, so the hook already sees the close counted.
        ++Fechamentos;
        if (AoFechar)
            AoFechar();
    }

    TRecDadosUltimoAtt UltimoAtt;
    TConfGrupoUsuario Conf;
    TStatusUsuarioOperador Status = TStatusUsuarioOperador::suoLivre;
    QList<TDadosEventosCTI> Eventos;
    int Desligamentos = 0;
    int Fechamentos = 0;
    std::function<void()> AoFechar;
};
