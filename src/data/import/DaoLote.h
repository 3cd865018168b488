#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"

#include <QDateTime>

// Table <%CAMP>.Lote: a batch of leads of the campaign with its skill,
// validity period, priority and production flag. The select adds the
// description the lot combos show (LOTE_DESC_GERAL, "dd/mm/yyyy - desc"),
// the skill's description, the state (STATUS_GERAL: the activity's text
// while now is within the validity, else "VENCIDO") and the restrictive-list
// flag as "SIM"/"NÃO" (CLREST_CALC).
class TDaoLote : public TDAO
{
public:
    explicit TDaoLote(TDataModuleConexao *conexao = nullptr);

    // One lot, or every lot (idLote 0), newest first.
    int Selecionar(qint64 idLote);
    // The lots valid now (NaoVencidos) and/or those whose validity ended
    // within the last VencidosXDias days counted from today's date (-1: none
    // of those), of a skill (0: any) and an activity (atNenhum: any), newest
    // first.
    int Selecionar(bool NaoVencidos, int VencidosXDias, int idSkill, TRegAtivo pAtivo);

    // Saves a new active lot (without touching this object's rows) and
    // answers its key; -1 when it could not be saved (the failure is logged).
    qint64 CriarNovoLote(const QString &Descricao, int idSkill, const QDateTime &VigenciaInicio,
                         const QDateTime &VigenciaFim, bool Producao, bool ConsultaListaRestritiva,
                         const QString &WSRef, int Prioridade);

    void CarregarPropriedades() override;
    // Inserts (id_Lote 0: created now, with its web-service reference; the
    // new key is kept) or updates by key, the description upper-cased, in a
    // transaction of its own.
    bool Salvar() override;
    // Deletes by key (false when no lot is loaded); a lot that still holds
    // leads or files is refused with the message below.
    bool Excluir() override;

    static inline const QString MsgLoteEmUso =
        QStringLiteral("Não foi possível excluir este lote. O registro esta sendo utilizado pelo sistema.\r\r"
                       "Dica: você pode INATIVAR o registro.");

    qint64 id_Lote = 0;
    int id_Skill = 0;
    QDateTime lot_Data;
    QString lot_Desc;
    QDateTime lot_Inicio;
    QDateTime lot_Fim;
    TRegAtivo id_Ativo = TRegAtivo::atAtivo;
    bool lot_Producao = true;
    bool lot_ConsultaListaRestritiva = true;
    QString lot_WSRef;
    int lot_Prioridade = 0;
    QString LOTE_DESC_GERAL;
    QString skl_Desc;
    QString STATUS_GERAL;
    QString CLREST_CALC;
};
