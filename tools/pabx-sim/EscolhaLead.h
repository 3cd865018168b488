#pragma once

#include "data/calls/DaoLigacao.h"

#include <QString>

#include <optional>

class TDataModuleConexao;
struct TAgenteSim;

// Picks, for an agent logged into the simulator, the next lead phone to dial.
// The agent must be a user of the group (by extension), and the DID is the
// one it logged in with, when the group has it. An agent logged in through a
// manual DID gets no call.
//
// A group that chose what it dials (its distribution: lots, area codes, ...)
// is served as the outside dialer serves it: the phones available now of one
// schedule kind, as the distribution's statement lists them, without a call
// in progress. Individual schedules of the agent come first when the group
// has them on; then a kind is drawn by the group's shares (every general
// kind in turn when it set none), and the other kinds are tried after it.
// A group that never chose anything gets any active lead of its campaign,
// not locked, without a call in progress, with a free phone; leads never
// called first, then the ones called longest ago.
//
// The campaign schema (tag <%CAMP>) is set on the connection from the
// campaign's database settings before the lead is read.
class TEscolhaLead
{
public:
    explicit TEscolhaLead(TDataModuleConexao &conexao) : FConexao(conexao) {}

    // The call to write for the agent, or none (no lead, unknown agent or group).
    std::optional<TRecNovaDiscagem> Escolher(const TAgenteSim &agente);

private:
    // The first phone the group's distribution offers, or none.
    std::optional<TRecNovaDiscagem> PelaDistribuicao(qint64 idGrupoUsuario, const QString &ramal);
    std::optional<TRecNovaDiscagem> QualquerLead(qint64 idCampanha);

    TDataModuleConexao &FConexao;
};
