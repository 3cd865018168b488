#pragma once

#include "data/calls/DaoLigacao.h"

#include <QString>

#include <optional>

class TDataModuleConexao;
struct TAgenteSim;

// Picks, for an agent logged into the simulator, the next lead phone to dial:
// an active lead of the campaign of the agent's group, not locked, without a
// call in progress, with a free phone; leads never called come first, then
// the ones called longest ago. The agent must be a user of that group (by
// extension), and the DID is the one it logged in with, when the group has it.
// An agent logged in through a manual DID gets no call.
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
    TDataModuleConexao &FConexao;
};
