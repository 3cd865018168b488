/*
 * Reads pause-campaign links joined to their pause, pause type and campaign, resolving each rule
 * column to the value that applies; it writes back only the link's own columns. Two Selecionar
 * overloads append filters to the same SELECT, and CarregarPropriedades then fills the fields from
 * the current row. After a read, the psc_ rule fields hold effective values, while Salvar writes
 * them as the link's own. VincularPausa appends a new link at the end of a campaign's order, and
 * getItensMenu walks the result set and then returns to the caller's row.
 */
#include "data/pauses/DaoPausaCampanha.h"

namespace {

// A rule column as it applies to the link.
QString regraEfetiva(const char *coluna, const char *padrao)
{
    // Example: ("psc_OperDespausa", "psa_OperDespausa_DEF") gives "CASE WHEN
    // PC.psc_UsarConfDefault = 'S' THEN P.psa_OperDespausa_DEF ELSE PC.psc_OperDespausa END AS
    // psc_OperDespausa". The alias keeps the link column's name, so readers get the resolved value
    // under that name. Any flag other than 'S' takes the link's own value.
    return QStringLiteral("CASE WHEN PC.psc_UsarConfDefault = 'S' THEN P.%2 ELSE PC.%1 END AS %1")
        .arg(QLatin1String(coluna), QLatin1String(padrao));
}

} // namespace

TDaoPausaCampanha::TDaoPausaCampanha(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // The plain rule names are taken by the resolved values, so the link's stored values come back
    // a second time under the _VINC aliases.
    QuerySelect = QStringLiteral("SELECT PC.id_PausaCampanha, PC.id_Pausa, PC.id_Campanha, PC.id_GrupoUsuario, "
                                 "PC.psc_Visivel, PC.psc_UsarConfDefault, PC.psc_Ordem, ")
        + QStringList{regraEfetiva("psc_SegTravarTela", "psa_SegTravarTela_DEF"),
                      regraEfetiva("psc_SegMinimoPausado", "psa_SegMinimoPausado_DEF"),
                      regraEfetiva("psc_SomenteSupervisor", "psa_SomenteSupervisor_DEF"),
                      regraEfetiva("psc_OperDespausa", "psa_OperDespausa_DEF"),
                      regraEfetiva("psc_OperDespausaAtrasado", "psa_OperDespausaAtrasado_DEF")}
              .join(QStringLiteral(", "))
        + QStringLiteral(", SEC_TO_TIME(P.psa_SegTempo) AS CALC_SEGTEMPO, "
                         // the minimum that applies, the link's own when it has rules of its own
                         "SEC_TO_TIME(NULLIF(CASE WHEN PC.psc_UsarConfDefault = 'S' THEN P.psa_SegMinimoPausado_DEF "
                         "ELSE PC.psc_SegMinimoPausado END, 0)) AS CALC_MINIMOPAUSADO, "
                         "P.psa_Desc, P.id_Ativo, TP.id_TipoPausa, TP.tpp_Desc, P.psa_SegTempo, "
                         "P.psa_DecrementarTempo, C.camp_Desc, P.psa_SegTravarTela_DEF, P.psa_SegMinimoPausado_DEF, "
                         "P.psa_SomenteSupervisor_DEF, P.psa_OperDespausa_DEF, P.psa_OperDespausaAtrasado_DEF, "
                         "PC.psc_SegTravarTela AS psc_SegTravarTela_VINC, "
                         "PC.psc_SegMinimoPausado AS psc_SegMinimoPausado_VINC, "
                         "PC.psc_SomenteSupervisor AS psc_SomenteSupervisor_VINC, "
                         "PC.psc_OperDespausa AS psc_OperDespausa_VINC, "
                         "PC.psc_OperDespausaAtrasado AS psc_OperDespausaAtrasado_VINC "
                         "FROM <%DOM>.PausaCampanha PC "
                         "INNER JOIN <%DOM>.Pausa P ON P.id_Pausa = PC.id_Pausa "
                         "INNER JOIN <%COMUM>.TipoPausa TP ON TP.id_TipoPausa = P.id_TipoPausa "
                         "INNER JOIN <%DOM>.Campanha C ON C.id_Campanha = PC.id_Campanha "
                         "WHERE 1 = 1");
}

int TDaoPausaCampanha::Selecionar(qint64 idCampanha, qint64 idGrupoUsuario, TQueryBoolean SomenteSupervisor,
                                  TQueryBoolean Visivel)
{
    QString sql = QuerySelect;
    // Ids of 0 or less add no condition. With every id 0 and both flags boNenhum, all links are
    // returned.
    if (idCampanha > 0)
        sql += QStringLiteral(" AND PC.ID_CAMPANHA = ") + QString::number(idCampanha);
    if (idGrupoUsuario > 0)
        sql += QStringLiteral(" AND PC.ID_GRUPOUSUARIO = ") + QString::number(idGrupoUsuario);
    // Asking for visible links also keeps only those whose pause has id_Ativo 1. Asking for hidden
    // links does not filter on the pause's activity.
    if (Visivel != boNenhum) {
        sql += QStringLiteral(" AND PC.PSC_VISIVEL = ") + TQueryBooleanHelper::ToString(Visivel, true);
        if (Visivel == boTrue)
            sql += QStringLiteral(" AND P.ID_ATIVO = 1");
    }
    // The test mirrors regraEfetiva: it uses the pause's default when the link follows defaults,
    // and the link's own flag when psc_UsarConfDefault is 'N'. A link whose flag is neither 'S'
    // nor 'N' matches neither branch and is left out.
    if (SomenteSupervisor != boNenhum) {
        const QString valor = TQueryBooleanHelper::ToString(SomenteSupervisor, true);
        sql += QStringLiteral(" AND ((PC.psc_UsarConfDefault = 'S' And P.psa_SomenteSupervisor_DEF = %1) OR "
                              "(PC.psc_UsarConfDefault = 'N' And PC.psc_SomenteSupervisor = %1)) ")
                   .arg(valor);
    }
    return ExecutarQuery(sql + QStringLiteral(" ORDER BY PC.PSC_ORDEM"));
}

int TDaoPausaCampanha::Selecionar(qint64 idPausaCampanha, qint64 idPausa, qint64 idCampanha)
{
    QString sql = QuerySelect;
    if (idPausaCampanha > 0)
        sql += QStringLiteral(" AND PC.id_PausaCampanha = ") + QString::number(idPausaCampanha);
    if (idPausa > 0)
        sql += QStringLiteral(" AND PC.id_Pausa = ") + QString::number(idPausa);
    if (idCampanha > 0)
        sql += QStringLiteral(" AND PC.id_Campanha = ") + QString::number(idCampanha);
    // With neither a link id nor a pause id, "1 = -1" returns no rows. A campaign id alone
    // therefore never lists links through this overload.
    if (idPausaCampanha <= 0 && idPausa <= 0)
        sql += QStringLiteral(" AND 1 = -1");
    return ExecutarQuery(sql + QStringLiteral(" ORDER BY PC.PSC_ORDEM"));
}

bool TDaoPausaCampanha::isLocalizarPausaCampanha(qint64 idPausaCampanha)
{
    return Locate(QStringLiteral("id_PausaCampanha"), idPausaCampanha);
}

QList<TItemMenuPausa> TDaoPausaCampanha::getItensMenu()
{
    QList<TItemMenuPausa> itens;
    // The bookmark taken here is restored after the walk, so the caller's current row is
    // unchanged.
    const TBookmark marca = getBookmark();
    // Rows come in the query's PSC_ORDEM order. The RecordCount test makes an empty result give an
    // empty list.
    for (First(); !isEOF() && RecordCount() > 0; Next())
        itens.append({id_PausaCampanha, psa_Desc});
    GotoBookmark(marca);
    return itens;
}

void TDaoPausaCampanha::VincularPausa(qint64 idPausa, qint64 idCampanha)
{
    // MAX over a campaign with no links is NULL, so COALESCE gives order 0; otherwise the next
    // order is the largest plus 1 (orders 0, 1, 2 give 3). The new link has a NULL group, is
    // visible and follows the pause's defaults.
    ExecutarComandoDML(QStringLiteral("INSERT INTO <%DOM>.PausaCampanha (id_Pausa, id_Campanha, id_GrupoUsuario, "
                                      "psc_Visivel, psc_UsarConfDefault, psc_Ordem) "
                                      "SELECT %1, %2, NULL, 'S', 'S', COALESCE(MAX(X.psc_Ordem) + 1, 0) "
                                      "FROM <%DOM>.PausaCampanha X WHERE X.id_Campanha = %2")
                           .arg(idPausa)
                           .arg(idCampanha));
}

void TDaoPausaCampanha::CarregarPropriedades()
{
    auto texto = [this](const char *campo) { return FieldByName(QLatin1String(campo)).asString(); };
    // The qint64 ids are kept at full width. The rule, time and order fields are narrowed to int
    // where they are assigned.
    auto inteiro = [this](const char *campo) { return FieldByName(QLatin1String(campo)).asInteger(); };
    auto flag = [&texto](const char *campo) { return StrToBoolean(texto(campo)); };
    id_PausaCampanha = inteiro("id_PausaCampanha");
    id_Pausa = inteiro("id_Pausa");
    id_Campanha = inteiro("id_Campanha");
    id_GrupoUsuario = inteiro("id_GrupoUsuario");
    psc_Visivel = flag("psc_Visivel");
    psc_UsarConfDefault = flag("psc_UsarConfDefault");
    // These read the aliases produced by regraEfetiva, so they hold the rules that apply, not
    // necessarily what the link stores.
    psc_SegTravarTela = int(inteiro("psc_SegTravarTela"));
    psc_SegMinimoPausado = int(inteiro("psc_SegMinimoPausado"));
    psc_SomenteSupervisor = flag("psc_SomenteSupervisor");
    psc_OperDespausa = flag("psc_OperDespausa");
    psc_OperDespausaAtrasado = flag("psc_OperDespausaAtrasado");
    psc_Ordem = int(inteiro("psc_Ordem"));
    psa_Desc = texto("psa_Desc");
    id_Ativo = IDToRegAtivo(texto("id_Ativo"));
    id_TipoPausa = IDToRegTipoPausa(texto("id_TipoPausa"));
    tpp_Desc = texto("tpp_Desc");
    psa_SegTempo = int(inteiro("psa_SegTempo"));
    psa_DecrementarTempo = flag("psa_DecrementarTempo");
    camp_Desc = texto("camp_Desc");
    psa_SegTravarTela_DEF = int(inteiro("psa_SegTravarTela_DEF"));
    psa_SegMinimoPausado_DEF = int(inteiro("psa_SegMinimoPausado_DEF"));
    psa_SomenteSupervisor_DEF = flag("psa_SomenteSupervisor_DEF");
    psa_OperDespausa_DEF = flag("psa_OperDespausa_DEF");
    psa_OperDespausaAtrasado_DEF = flag("psa_OperDespausaAtrasado_DEF");
    // The link's stored values, read whichever rules apply.
    psc_SegTravarTela_VINC = int(inteiro("psc_SegTravarTela_VINC"));
    psc_SegMinimoPausado_VINC = int(inteiro("psc_SegMinimoPausado_VINC"));
    psc_SomenteSupervisor_VINC = flag("psc_SomenteSupervisor_VINC");
    psc_OperDespausa_VINC = flag("psc_OperDespausa_VINC");
    psc_OperDespausaAtrasado_VINC = flag("psc_OperDespausaAtrasado_VINC");
}

bool TDaoPausaCampanha::Salvar()
{
    // This only updates. New links come from VincularPausa, and the pause, campaign, group and
    // order columns are never written here.
    auto cmd = getNovoComandoDML(dmlUpdate, QStringLiteral("<%DOM>.PausaCampanha"));
    cmd->AddCampo(QStringLiteral("psc_Visivel"), psc_Visivel);
    cmd->AddCampo(QStringLiteral("psc_UsarConfDefault"), psc_UsarConfDefault);
    // Saving straight after a read of a link that follows defaults writes the pause's defaults
    // into the link's own columns.
    cmd->AddCampo(QStringLiteral("psc_SegTravarTela"), psc_SegTravarTela);
    cmd->AddCampo(QStringLiteral("psc_SegMinimoPausado"), psc_SegMinimoPausado);
    cmd->AddCampo(QStringLiteral("psc_SomenteSupervisor"), psc_SomenteSupervisor);
    cmd->AddCampo(QStringLiteral("psc_OperDespausa"), psc_OperDespausa);
    cmd->AddCampo(QStringLiteral("psc_OperDespausaAtrasado"), psc_OperDespausaAtrasado);
    cmd->AddCampo(QStringLiteral("id_PausaCampanha"), id_PausaCampanha, true);
    ExecutarComandoDML(*cmd);
    return true;
}

bool TDaoPausaCampanha::Excluir()
{
    // The link is deleted by its key alone.
    auto cmd = getNovoComandoDML(dmlDelete, QStringLiteral("<%DOM>.PausaCampanha"));
    cmd->AddCampo(QStringLiteral("id_PausaCampanha"), id_PausaCampanha, true);
    ExecutarComandoDML(*cmd);
    return true;
}
