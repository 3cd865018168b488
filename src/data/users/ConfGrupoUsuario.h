#pragma once

#include "foundation/Tipos.h"

#include <QString>

// The settings of one operational group, as the console and the worksheet
// follow them. A group without a settings row reads these defaults.
struct TConfGrupoUsuario
{
    qint64 idGrupoUsuario = 0;
    // The group has a settings row of its own.
    bool ExisteRegistro = false;

    // Earliest and latest callback, counted from the opening of the worksheet.
    TAgendaDiaHoraMin MinAGG, MaxAGG, MinAGI, MaxAGI;
    // Individual callbacks an operator may hold.
    int LimiteAGIOperador = 50;
    // The operator may leave the on-screen audit without an authorisation.
    bool LiberarVoltarAuditoria = false;
    // The worksheet header shows the lot / the skill.
    bool VerLotePlanilha = false;
    bool VerSkillPlanilha = false;
    // How long logged-out operators are listed (seconds).
    int SegTempoExibirDeslogados = 14400;
    // Closing a lead opened from the search returns the operator to free.
    bool VoltarLivreAposPesquisa = false;
    // The console offers its search button while waiting for calls.
    bool PermiteAbrirPesquisa = true;
    // Maximum post-call time in seconds; 0 = no limit.
    int SegTempoPosChamada = 30;
    // Check boxes of the settings dialog that enable the three limits (stored only).
    bool HabLimLigAvulsaPlanRecep = false;
    bool HabLimLigAvulsaPlanPred = false;
    bool HabLimLigAvulsaPlanPredAGI = false;
    // Manual calls per lead: below zero unlimited, zero disabled.
    int LimLigAvulsaPlanRecep = 0;
    int LimLigAvulsaPlanPred = 0;
    int LimLigAvulsaPlanPredAGI = 0;
    // No-answer limits of manual calls (text as stored; read as ms, -1 when empty).
    QString FixoNaoAtendeDiscando;
    QString FixoNaoAtendeChamando;
    QString CelNaoAtendeDiscando;
    QString CelNaoAtendeChamando;
    // The group lets its operators create leads (it has a new-lead row, active or not).
    bool NovoLeadConfigurado = false;
    bool NovoLeadAtivo = false;
};
