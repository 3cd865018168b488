#pragma once

#include "data/calls/DaoLigacao.h"

class TDataModuleConexao;

// What the outside dialer does with a call that ended without an answer,
// following the retry profile that the lead's campaign assigns to the lead's
// schedule kind (new-dialled leads count as new), for the skill of the lead's
// lot, else the campaign default:
// - the call row is closed with the result;
// - when the result counts attempts and the phone has reached the item's
//   maximum of consecutive calls with that result, the phone is closed;
//   a lead left without a free phone is finalised with the campaign's
//   tabulation for that result, else the one for excess of attempts;
// - otherwise, when the result reschedules, the lead goes to the dialer's
//   schedule after the item's delay for this repetition (the first, second
//   or third; past the last one it starts again), recording the result and
//   the item.
// Results the profile has no active item for only close the call. All of it
// in one transaction. The campaign schema (tag <%CAMP>) must be set.
class TRenitenciaDiscador
{
public:
    enum class TDesfecho { SemRenitencia, Reagendado, TelefoneEncerrado, LeadFinalizado };

    explicit TRenitenciaDiscador(TDataModuleConexao &conexao) : FConexao(conexao) {}

    TDesfecho NaoAtendida(const TRecNovaDiscagem &discagem, qint64 idLigacao, int idStatusLigacao);

private:
    TDataModuleConexao &FConexao;
};
