#pragma once

#include "support/PlanilhaTeste.h"

#include "app/ServicosPlanilha.h"
#include "data/tabulation/DaoHistoricoTab.h"

// A catalogue of its own for the worksheet header, over the usual lead fixture:
// - AGENDA (kind 1): "RETORNAR" (no kind imposed) and "AGI" (imposes kind 4),
//   both offered for imported leads;
// - UNICA (kind 1): one tabulation for imported leads (imposes kind 3) and one
//   offered only for inbound calls;
// - RECUSA (kind 12): one tabulation for imported leads.
class TTesteCabecalho : public TTesteLeads
{
protected:
    void SetUp() override
    {
        TTesteLeads::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        catAgenda = categoria(QStringLiteral("AGENDA"), 1);
        tabRetornar = tabulacao(catAgenda, QStringLiteral("RETORNAR"), "'S'", "'N'", QStringLiteral("NULL"));
        tabAGI = tabulacao(catAgenda, QStringLiteral("AGI"), "'S'", "'N'", QStringLiteral("4"));
        catUnica = categoria(QStringLiteral("UNICA"), 1);
        tabUnica = tabulacao(catUnica, QStringLiteral("UNICA"), "'S'", "'N'", QStringLiteral("3"));
        tabUnicaReceptivo = tabulacao(catUnica, QStringLiteral("RECEPTIVO"), "'N'", "'S'", QStringLiteral("NULL"));
        catRecusa = categoria(QStringLiteral("RECUSA"), 12);
        tabRecusa = tabulacao(catRecusa, QStringLiteral("RECUSA"), "'S'", "'N'", QStringLiteral("NULL"));
    }

    int categoria(const QString &nome, int tipo)
    {
        return int(inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Categoria (cat_Desc, id_TipoCategoria)"
                                               " VALUES ('%1', %2)")
                                    .arg(unico(nome))
                                    .arg(tipo)));
    }

    int tabulacao(int idCategoria, const QString &nome, const char *importado, const char *receptivo,
                  const QString &tipoAgenda)
    {
        return int(inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Tabulacao (id_Categoria, tab_Sigla, tab_Desc,"
                                               " tab_Visivel_Importado, tab_Visivel_Receptivo, id_TipoAgenda)"
                                               " VALUES (%1, 'T', '%2', %3, %4, %5)")
                                    .arg(idCategoria)
                                    .arg(unico(nome), QLatin1String(importado), QLatin1String(receptivo), tipoAgenda)));
    }

    // Gives the lead a current row as the dialer or another operator left it.
    void tabular(qint64 idPlanilha, int idTabulacao, TRegTipoAgenda tipo, const QDateTime &agenda = {},
                 TRegTemperaturaLead temperatura = TRegTemperaturaLead::tplNenhum)
    {
        TDaoHistoricoTab(dm.get()).IncluirNovaTabulacao(TRegOrigemTabulacao::otabUsuarioOperador, idPlanilha,
                                                        idOperador, idOperador, idTabulacao, tipo, agenda,
                                                        temperatura, TRegStatusSucesso::ssuNenhum);
    }

    TContextoPlanilha contexto(qint64 idPlanilha, TOrigemExibicaoPlan origem = TOrigemExibicaoPlan::oepDerivacao,
                               TRegTipoDiscagem discagem = TRegTipoDiscagem::tdPreditivo)
    {
        TContextoPlanilha c;
        c.Conexao = dm.get();
        c.idPlanilha = idPlanilha;
        c.Origem = origem;
        c.TipoDiscagemOrigem = discagem;
        c.idUsuario = idOperador;
        c.idCampanha = 1;
        c.Conf = conf;
        return c;
    }

    // A date-time to the minute, some days ahead of the database clock.
    QDateTime emDias(int dias)
    {
        const QDateTime d = dm->getDataHora().addDays(dias);
        return QDateTime(d.date(), QTime(d.time().hour(), d.time().minute()));
    }

    TConfGrupoUsuario conf;
    int catAgenda = 0, catUnica = 0, catRecusa = 0;
    int tabRetornar = 0, tabAGI = 0, tabUnica = 0, tabUnicaReceptivo = 0, tabRecusa = 0;
};
