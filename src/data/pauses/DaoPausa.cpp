/*
 * Reads and writes pause rows through the TDAO base. The constructor sets the joined SELECT,
 * Selecionar appends an optional id filter and runs it, and CarregarPropriedades copies the
 * current row into the public fields. Salvar and Excluir build DML commands from those fields. The
 * SELECT adds the activity and pause-type descriptions and the times formatted, and it repeats
 * psa_OperDespausaAtrasado_DEF under the alias psa_OperDespausaAtr_DEF.
 */
#include "data/pauses/DaoPausa.h"

#include "data/ExclusaoEmUso.h"

TDaoPausa::TDaoPausa(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // SEC_TO_TIME turns the seconds into a time value. NULLIF makes a minimum of 0 show as NULL
    // instead of 00:00:00. "WHERE 1 = 1" lets every filter be appended as " AND ...".
    QuerySelect = QStringLiteral(
        "SELECT P.*, P.psa_OperDespausaAtrasado_DEF psa_OperDespausaAtr_DEF, "
        "SEC_TO_TIME(P.psa_SegTempo) AS CALC_SEGTEMPO, "
        "SEC_TO_TIME(NULLIF(P.psa_SegMinimoPausado_DEF, 0)) AS CALC_MINIMOPAUSADO, A.at_Desc, TP.tpp_Desc "
        "FROM <%DOM>.Pausa P "
        "INNER JOIN <%COMUM>.Ativo A ON A.id_Ativo = P.id_Ativo "
        "INNER JOIN <%COMUM>.TipoPausa TP ON TP.id_TipoPausa = P.id_TipoPausa "
        "WHERE 1 = 1");
}

int TDaoPausa::Selecionar(qint64 idPausa)
{
    QString sql = QuerySelect;
    // Any id of 0 or less adds no condition, so every pause is returned.
    if (idPausa > 0)
        sql += QStringLiteral(" AND P.id_Pausa = ") + QString::number(idPausa);
    return ExecutarQuery(sql + QStringLiteral(" ORDER BY P.id_Pausa"));
}

void TDaoPausa::CarregarPropriedades()
{
    auto texto = [this](const char *campo) { return FieldByName(QLatin1String(campo)).asString(); };
    auto inteiro = [this](const char *campo) { return int(FieldByName(QLatin1String(campo)).asInteger()); };
    id_Pausa = inteiro("id_Pausa");
    psa_Desc = texto("psa_Desc");
    id_TipoPausa = IDToRegTipoPausa(texto("id_TipoPausa"));
    psa_SegTempo = inteiro("psa_SegTempo");
    psa_DecrementarTempo = StrToBoolean(texto("psa_DecrementarTempo"));
    id_Ativo = IDToRegAtivo(texto("id_Ativo"));
    psa_SegTravarTela_DEF = inteiro("psa_SegTravarTela_DEF");
    psa_SegMinimoPausado_DEF = inteiro("psa_SegMinimoPausado_DEF");
    psa_SomenteSupervisor_DEF = StrToBoolean(texto("psa_SomenteSupervisor_DEF"));
    psa_OperDespausa_DEF = StrToBoolean(texto("psa_OperDespausa_DEF"));
    psa_OperDespausaAtrasado_DEF = StrToBoolean(texto("psa_OperDespausaAtrasado_DEF"));
    at_Desc = texto("at_Desc");
    tpp_Desc = texto("tpp_Desc");
}

bool TDaoPausa::Salvar()
{
    const bool novo = id_Pausa <= 0;
    auto cmd = getNovoComandoDML(novo ? dmlInsert : dmlUpdate, QStringLiteral("<%DOM>.PAUSA"));
    cmd->AddCampo(QStringLiteral("psa_Desc"), psa_Desc);
    cmd->AddCampo(QStringLiteral("id_TipoPausa"), RegTipoPausaToID(id_TipoPausa).toLongLong());
    // A negative maximum is treated like 0 and also goes as an empty value.
    if (psa_SegTempo > 0)
        cmd->AddCampo(QStringLiteral("psa_SegTempo"), psa_SegTempo);
    else
        cmd->AddCampo(QStringLiteral("psa_SegTempo"), QString()); // NULL: no maximum
    cmd->AddCampo(QStringLiteral("psa_DecrementarTempo"), psa_DecrementarTempo);
    cmd->AddCampo(QStringLiteral("id_Ativo"), RegAtivoToID(id_Ativo).toLongLong());
    cmd->AddCampo(QStringLiteral("psa_SegTravarTela_DEF"), psa_SegTravarTela_DEF);
    cmd->AddCampo(QStringLiteral("psa_SegMinimoPausado_DEF"), psa_SegMinimoPausado_DEF);
    cmd->AddCampo(QStringLiteral("psa_SomenteSupervisor_DEF"), psa_SomenteSupervisor_DEF);
    cmd->AddCampo(QStringLiteral("psa_OperDespausa_DEF"), psa_OperDespausa_DEF);
    cmd->AddCampo(QStringLiteral("psa_OperDespausaAtrasado_DEF"), psa_OperDespausaAtrasado_DEF);
    // For an insert the id is reset to 0, and ExecutarComandoDML receives id_Pausa so the new id
    // can be kept in it. For an update id_Pausa is added as the key field.
    if (novo)
        id_Pausa = 0;
    else
        cmd->AddCampo(QStringLiteral("id_Pausa"), id_Pausa, true);
    ExecutarComandoDML(*cmd, id_Pausa);
    return true;
}

bool TDaoPausa::Excluir()
{
    auto cmd = getNovoComandoDML(dmlDelete, QStringLiteral("<%DOM>.PAUSA"));
    cmd->AddCampo(QStringLiteral("id_Pausa"), id_Pausa, true);
    // This is the message the user sees when the pause is still linked or referenced.
    ExcluirRegistroEmUso(*this, *cmd,
                         QStringLiteral("Não foi possível excluir esta pausa. O registro esta sendo utilizado pelo "
                                        "sistema.\r\rDica: você pode INATIVAR o registro."));
    return true;
}
