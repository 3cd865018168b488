#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"

// The phones of a lead (<%CAMP>.R_TelefonePlanilha) with their number row,
// status text, area code, attendance counts per kind and the lot's
// restrictive-list flag. Numbers live in <%DOM>.Telefone, shared by every
// campaign, and are only ever created by the database's novoTelefone.
class TDaoRTelefonePlanilha : public TDAO
{
public:
    explicit TDaoRTelefonePlanilha(TDataModuleConexao *conexao = nullptr);

    // By key, lead and/or number row; `ExcluirFinImportacao` leaves out the
    // statuses set by the import. No filter finds nothing.
    int Selecionar(const QString &idTelefonePlanilha, const QString &idPlanilha, const QString &idTelefone,
                   bool ExcluirFinImportacao);
    QString SqlSelecionar(const QString &idTelefonePlanilha, const QString &idPlanilha, const QString &idTelefone,
                          bool ExcluirFinImportacao) const;
    // The lead's phone with that area code and number.
    int Selecionar(const QString &idPlanilha, int idDDD, const QString &Telefone);

    // Adds a phone to the lead (free, new, not prioritised); raises
    // "Novo Telefone: telefone já cadastrado para este Lead." when the lead
    // already has that number.
    void NovoTelefone(qint64 idPlanilha, int idDDD, const QString &Telefone);
    void MarcarPrioridade(qint64 idTelefonePlanilha, bool Prioridade);
    // Any status other than free is set only on a free phone (and clears its
    // priority); free is always set. Returns whether the row changed.
    bool setStatusTelefone(qint64 idTelefonePlanilha, TRegStatusTelefone idStatusTelefone);
    int getQtdeTelefones(qint64 idPlanilha, TRegStatusTelefone idStatusTelefone);
    // Frees the lead's phones: only dialling statuses unless
    // `AbrirStatusTelefoneIMP`, wrong numbers only with `ReabrirErroCadastro`.
    // Returns the number of free phones afterwards.
    int ReabrirTelefones(qint64 idPlanilha, bool ReabrirErroCadastro, bool AbrirStatusTelefoneIMP);
    // Escalates until a phone is free: without wrong numbers, with them,
    // then every status. Returns the count of the last step taken.
    int ReabrirTelefones(qint64 idPlanilha);

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    qint64 id_TelefonePlanilha = 0;
    qint64 id_Planilha = 0;
    qint64 id_Telefone = 0;
    TRegStatusTelefone id_StatusTelefone = TRegStatusTelefone::stNenhum;
    QString stt_Desc;
    bool ptel_Novo = false;
    bool ptel_Prioridade = false;
    int ptel_Sequencia = 0;
    int id_StatusAtendimento = 0;
    TRegTipoStatusAtendimento id_TipoStatusAtendimento = TRegTipoStatusAtendimento::tsaNenhum;
    int id_DDD = 0;
    QString tel_Telefone;
    bool tel_Movel = false;
    QString DDD_TELEFONE_DESC;
    QString DDD_TELEFONE_STATUS_DESC;
    int QTDE_CONTATODECISOR = 0;
    int QTDE_DECISORAUSENTE = 0;
    int QTDE_FALHAATENDIMENTO = 0;
    int QTDE_ERROCADASTRO = 0;
    bool lot_ConsultaListaRestritiva = false;
};
