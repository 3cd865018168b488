#pragma once

#include "app/TabulacaoValores.h"
#include "data/DataModuleConexao.h"

// One save of the worksheet's tabulation.
struct TSalvarTabulacao
{
    qint64 idPlanilha = 0;
    int idUsuario = 0;          // the logged user: author and launcher of the row
    qint64 idDerivacao = 0;     // the worksheet's derivation, 0 = none
    bool RegrasOk = false;      // the rules of a valid tabulation passed
    bool TempoPosChamadaExcedido = false;
    TEscolhaTabulacao Escolha;
    TRegTipoAuditoria TipoAuditoria = TRegTipoAuditoria::taudNenhum;   // of the chosen tabulation's category
    int idUsuarioAuditor = 0;   // 0 = none given
    qint64 idRegrava = 0;       // the lead's pending re-record request loaded with the worksheet, 0 = none
    TConfPosChamadaExcedido Conf;   // the operator's group setting
    // The group's offset through the console's schedule calculation (null: none).
    QDateTime DataAutoAgendar;
    // Decided before the transaction (Preparar): the save concludes the request.
    bool ConcluirRegrava = false;
};

// The tabulation transaction of the worksheet. Before it, with no transaction
// open, Preparar asks the operator what the save needs (whether the pending
// re-record request is concluded). The transaction then reads the lead's
// present state, chooses the values, appends the history row (which moves or
// deletes the dialer schedule), links the worksheet's derivation to it and,
// for a tabulation the operator chose, concludes the request and creates the
// audit of a success, all or nothing on the lead's connection.
class TTabulacaoPlanilha
{
public:
    explicit TTabulacaoPlanilha(TDataModuleConexao *conexao);

    // Asks the operator, when needed, whether the request is concluded.
    static void Preparar(TSalvarTabulacao &Dados);

    // Asks nothing. False when nothing was written (rules failed in time).
    // Errors roll the whole save back and are raised again (ETabulacao, EErroBanco).
    bool Salvar(const TSalvarTabulacao &Dados, qint64 *idHistoricoTab = nullptr);

    // Whether the save concludes the pending re-record request: never without
    // one or with failed rules, always for a scheduling tabulation, never for
    // a finishing one once the post-call time ran out; otherwise the operator
    // is asked.
    static bool DecidirConcluirRegrava(const TSalvarTabulacao &Dados, bool RegrasOk);

    // The lead's current history row, with its category, and whether a phone is free.
    TEstadoLeadTabulacao LerEstadoLead(qint64 idPlanilha);

private:
    // The audit row of a success, by the tabulation's audit kind.
    void Auditar(const TSalvarTabulacao &Dados, qint64 idHistoricoTab);

    TDataModuleConexao *FConexao;
};
