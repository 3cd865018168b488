#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"

#include <QDateTime>
#include <QString>

// Audits of successful tabulations (<%CAMP>.Auditoria): one row for each
// audited history row, born audited (automatic or on-screen audit) or
// pending for the back office. The database points the history row at it.
class TDaoAuditoria : public TDAO
{
public:
    explicit TDaoAuditoria(TDataModuleConexao *conexao = nullptr);

    // By key and/or launch period; nothing without any of them. Newest first.
    int Selecionar(const QString &idAuditoria, const QDateTime &DataInicio, const QDateTime &DataFim);

    // An audit closed now by the auditor. Returns its key.
    qint64 IncluirAuditoriaAuditada(qint64 idPlanilha, qint64 idHistoricoTabLancamento,
                                    TRegTipoAuditoria idTipoAuditoria, int idUsuarioAuditor);
    // An audit waiting for an auditor. Returns its key.
    qint64 IncluirAuditoriaPendente(qint64 idPlanilha, qint64 idHistoricoTabLancamento,
                                    TRegTipoAuditoria idTipoAuditoria);

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    qint64 id_Auditoria = 0;
    qint64 id_Planilha = 0;
    qint64 id_HistoricoTab_Lancamento = 0;
    QDateTime aud_DataLancamento;
    TRegTipoAuditoria id_TipoAuditoria = TRegTipoAuditoria::taudNenhum;
    TRegStatusAuditoria id_StatusAuditoria = TRegStatusAuditoria::saudNenhum;
    int id_Usuario_Auditor = 0;   // 0 while nobody audited
    QDateTime aud_DataAuditoria;
    int id_Usuario_AntiFraude = 0;
    QDateTime aud_DataAntiFraude;
    QString taud_Desc;
    QString saud_Desc;
    QString crm_Nome;

private:
    TComandoDML NovaAuditoria(qint64 idPlanilha, qint64 idHistoricoTabLancamento, TRegTipoAuditoria idTipoAuditoria,
                              TRegStatusAuditoria idStatusAuditoria) const;
    qint64 Incluir(const TComandoDML &insert);
};
