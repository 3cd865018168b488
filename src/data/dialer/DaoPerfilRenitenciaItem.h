#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"
#include "foundation/Tipos.h"

// Table <%DOM>.PerfilRenitenciaItem: what a retry profile does for one call
// result. The delays, the cycle flag and the priority apply when the result's
// configuration (<%DOM>.ConfStatusLigacao) allows rescheduling; ren_QtdeMax
// when it counts attempts. The rows read carry that configuration, the
// displayed delays and the tabulation that finalises the lead when the
// attempts are exhausted.
class TDaoPerfilRenitenciaItem : public TDAO
{
public:
    // ren_QtdeMax of a row whose column is not a number.
    static constexpr int QtdeMaxPadrao = 7;

    explicit TDaoPerfilRenitenciaItem(TDataModuleConexao *conexao = nullptr);

    // The items of a profile and/or one item (ids above 0).
    int Selecionar(qint64 idPerfilRenitencia, qint64 idPerfilRenitenciaItem = 0);

    // For a new item: the result's description, configuration and default
    // priority into the read-only properties (and id_StatusLigacao); false
    // when the result does not exist.
    bool CarregarStatus(int idStatusLigacao);

    void CarregarPropriedades() override;
    // Inserts (id 0; writes the profile and the status, the new id is kept)
    // or updates by id, in a transaction.
    bool Salvar() override;
    bool Excluir() override;

    qint64 id_PerfilRenitenciaItem = 0;
    qint64 id_PerfilRenitencia = 0;
    int id_StatusLigacao = 0;
    TRegAtivo id_Ativo = TRegAtivo::atAtivo;
    TAgendaDiaHoraMin ren_Agendar1;
    TAgendaDiaHoraMin ren_Agendar2;
    TAgendaDiaHoraMin ren_Agendar3;
    bool ren_CiclaTelefone = true;
    TRegPrioridadeAgendamento id_PrioridadeAgendamento = TRegPrioridadeAgendamento::paNenhum;
    int ren_QtdeMax = QtdeMaxPadrao;

    // Read only: the profile, the status and its configuration.
    QString ren_Desc;
    QString sta_Desc;
    QString pri_Desc;
    bool sta_Permite_Tentativas = false;
    bool sta_Permite_Agendamento = false;
    TRegPrioridadeAgendamento sta_id_PrioridadeAgendamento = TRegPrioridadeAgendamento::paNenhum;
    QString tab_Desc;
};
