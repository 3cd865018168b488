/*
 * Fixture for tests of a lead's phone list. On top of the leads fixture, it creates one lead per
 * test and offers helpers that add phones at chosen positions, patch phone link rows by SQL, add
 * attendance statuses, and record answered calls tied to a derivation of the lead. contexto
 * bundles the connection, a services object, the lead and the operator into the context the phone
 * code works from. The fake console and the prompter are fields, so they can be passed in and
 * inspected afterwards. Every helper depends on the idPlanilha that SetUp fills, so SetUp must
 * have run first.
 */
#pragma once

#include "support/PlanilhaTeste.h"
#include "support/ServicosPlanilhaFalsos.h"

#include "app/ServicosPlanilha.h"
#include "app/TelefonesPlanilha.h"
#include "data/calls/DaoDerivacao.h"
#include "data/calls/DaoLigacao.h"
#include "data/calls/DaoLigacaoDerivacao.h"
#include "data/leads/DaoRTelefonePlanilha.h"
#include "data/tabulation/DaoStatusAtendimento.h"
#include "support/PrompterTeste.h"

// A lead whose phones the test shapes row by row, and a console that only
// records what the phones ask of it.
class TTesteTelefonesPlanilha : public TTesteLeads
{
protected:
    void SetUp() override
    {
        TTesteLeads::SetUp();
        // When the base setup skipped the test or failed fatally, no lead is created and
        // idPlanilha stays 0.
        if (IsSkipped() || HasFatalFailure())
            return;
        idPlanilha = lead();
    }

    TContextoPlanilha contexto(TServicosPlanilha *servicos)
    {
        TContextoPlanilha ctx;
        ctx.Conexao = dm.get();
        ctx.Servicos = servicos;
        ctx.idPlanilha = idPlanilha;
        ctx.idUsuario = idOperador;
        return ctx;
    }

    // Adds a phone to the lead and puts it at `sequencia`; answers its number row.
    qint64 novoTelefone(const QString &numero, int sequencia, int ddd = 11)
    {
        // Inserting gives back no ids, so the link row is looked up again below by lead, area code
        // and number.
        TDaoRTelefonePlanilha(dm.get()).NovoTelefone(idPlanilha, ddd, numero);
        TDaoRTelefonePlanilha fone(dm.get());
        fone.Selecionar(QString::number(idPlanilha), ddd, numero);
        // The sequence is written after the insert, replacing whatever position the insert gave
        // the phone.
        alterar(fone.id_TelefonePlanilha, QStringLiteral("ptel_Sequencia = %1").arg(sequencia));
        return fone.id_Telefone;
    }

    void alterar(qint64 idTelefonePlanilha, const QString &atribuicoes)
    {
        // atribuicoes goes verbatim into the SET clause, for example "ptel_Sequencia = 2".
        dm->ExecutarSQL(QStringLiteral("UPDATE <%CAMP>.R_TelefonePlanilha SET %1 WHERE id_TelefonePlanilha = %2")
                            .arg(atribuicoes)
                            .arg(idTelefonePlanilha),
                        QStringLiteral("teste"));
    }

    qint64 idTelefonePlanilha(qint64 idTelefone)
    {
        TDaoRTelefonePlanilha fone(dm.get());
        // Looks up by lead and phone and returns the link row's id, not the phone's.
        fone.Selecionar({}, QString::number(idPlanilha), QString::number(idTelefone), false);
        return fone.id_TelefonePlanilha;
    }

    // The lead's first phone (created with the lead).
    qint64 primeiroTelefone()
    {
        TDaoRTelefonePlanilha fone(dm.get());
        // No phone filter is given, so the result is the phone of whichever link row Selecionar
        // loads for the lead.
        fone.Selecionar({}, QString::number(idPlanilha), {}, false);
        return fone.id_Telefone;
    }

    // A status of the catalogue, placed last.
    int novoStatus(const QString &desc, TRegTipoStatusAtendimento tipo, bool ativo = true, bool priorizar = false)
    {
        TDaoStatusAtendimento s(dm.get());
        s.sta_Desc = desc;
        s.id_TipoStatusAtendimento = tipo;
        s.sta_PriorizarTelefone = priorizar;
        s.id_Ativo = ativo ? TRegAtivo::atAtivo : TRegAtivo::atInativo;
        s.Salvar();
        // The id is read after Salvar, which fills it.
        return s.id_StatusAtendimento;
    }

    // A call to the phone, answered and linked to a derivation of the lead.
    qint64 ligacaoAtendida(qint64 idTelefone)
    {
        TRecNovaDiscagem d;
        d.idTelefone = idTelefone;
        d.idTelefonePlanilha = idTelefonePlanilha(idTelefone);
        d.idUsuario = idOperador;
        d.idPlanilha = idPlanilha;
        d.idTipoDiscagem = TRegTipoDiscagem::tdPreditivo;
        d.idTipoDiscagemDID = TRegTipoDiscagem::tdPreditivo;
        d.HostEnvio = QStringLiteral("PA-01");
        d.IPEnvio = QStringLiteral("10.0.0.1");
        d.idTipoAgenda = TRegTipoAgenda::taNovo;
        d.Telefone = QStringLiteral("11987654321");
        // Writes the call row, then a derivation of the lead for the operator, then the link
        // between the two. The returned call id is what atendimento turns into an answer event.
        const qint64 idLigacao = TDaoLigacao(dm.get()).NovaDiscagem(d);
        const qint64 idDerivacao = TDaoDerivacao(dm.get()).CriarNovaDerivacao(0, idPlanilha, idOperador,
                                                                               QStringLiteral("PA-01"),
                                                                               QStringLiteral("10.0.0.1"));
        TDaoLigacaoDerivacao(dm.get()).CriarNovaLigacaoDerivacao(idLigacao, idDerivacao);
        return idLigacao;
    }

    static TRecAtendimentoDerivacao atendimento(qint64 idLigacao)
    {
        TRecAtendimentoDerivacao a;
        // Only the dialling id is filled, as text; every other field keeps its default.
        a.idDiscagem = QString::number(idLigacao);
        return a;
    }

    static int indiceBotao(const TTelefonePlanilha &item, int idStatus)
    {
        const auto &botoes = item.getBotoesStatus();
        // Linear search by status id; -1 means the item shows no button for that status.
        for (int i = 0; i < botoes.size(); ++i)
            if (botoes.at(i).idStatusAtendimento == idStatus)
                return i;
        return -1;
    }

    qint64 idPlanilha = 0;
    TServicosPlanilhaFalsos console;
    TPrompterTeste prompter;
};
