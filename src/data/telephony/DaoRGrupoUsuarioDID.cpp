/*
 * Manages the grants that link user groups to DIDs. Selecionar reads them with group, campaign,
 * DID, route and PABX details for display. Novo, setAtivo, the two order moves and Excluir write
 * the table directly, keyed by group and DID. Both order moves go through MoverOrdem, which shifts
 * one grant and swaps back the neighbour it lands on, all inside one transaction.
 */
#include "data/telephony/DaoRGrupoUsuarioDID.h"

TDaoRGrupoUsuarioDID::TDaoRGrupoUsuarioDID(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // Every join is inner, so a grant whose group, campaign, DID, route, PABX or dialling type row
    // is missing does not appear.
    QuerySelect = QStringLiteral(
        "SELECT RGD.*, GU.grp_Desc, GU.id_Campanha, C.camp_Desc, DID.did_Numero, DID.id_TipoDiscagem, "
        "TD.tp_Desc, R.rot_Numero, PBX.pbx_Desc, "
        "LEFT(CONCAT(PBX.pbx_Desc, ' - ', 'DAC: ', DID.did_Numero, ' - ', TD.tp_Desc), 255) AS DESC_GERAL "
        "FROM <%DOM>.R_GrupoUsuarioDID RGD "
        "INNER JOIN <%DOM>.GrupoUsuario GU ON GU.id_GrupoUsuario = RGD.id_GrupoUsuario "
        "INNER JOIN <%DOM>.Campanha C ON C.id_Campanha = GU.id_Campanha "
        "INNER JOIN <%DOM>.DID DID ON DID.id_DID = RGD.id_DID "
        "INNER JOIN <%DOM>.ROTA R ON R.id_Rota = DID.id_Rota "
        "INNER JOIN <%DOM>.Pabx PBX ON PBX.id_PABX = R.id_PABX "
        "INNER JOIN <%COMUM>.TipoDiscagem TD ON TD.id_TipoDiscagem = DID.id_TipoDiscagem "
        "WHERE 1 = 1");
}

int TDaoRGrupoUsuarioDID::Selecionar(qint64 idCampanha, qint64 idGrupoUsuario, qint64 idDID)
{
    QString sql = QuerySelect;
    if (idCampanha > 0)
        sql += QStringLiteral(" AND GU.id_Campanha = ") + QString::number(idCampanha);
    if (idGrupoUsuario > 0)
        sql += QStringLiteral(" AND RGD.id_GrupoUsuario = ") + QString::number(idGrupoUsuario);
    if (idDID > 0)
        sql += QStringLiteral(" AND RGD.id_DID = ") + QString::number(idDID);
    return ExecutarQuery(sql + QStringLiteral(" ORDER BY GU.id_Campanha, RGD.id_GrupoUsuario, RGD.grpd_Ordem"));
}

void TDaoRGrupoUsuarioDID::Novo(qint64 idGrupoUsuario, qint64 idDID, TRegAtivo Ativo)
{
    // The order is computed in the same statement. MAX over the group's grants plus one gives the
    // next place, and for a group with no grants MAX is NULL, so COALESCE gives 0. For example,
    // with orders 0, 1 and 2 the new grant gets 3.
    ExecutarComandoDML(QStringLiteral("INSERT INTO <%DOM>.R_GrupoUsuarioDID (id_GrupoUsuario, id_DID, grpd_Ordem, "
                                      "id_Ativo) SELECT %1, %2, COALESCE(MAX(X.grpd_Ordem) + 1, 0), %3 "
                                      "FROM <%DOM>.R_GrupoUsuarioDID X WHERE X.id_GrupoUsuario = %1")
                           .arg(idGrupoUsuario)
                           .arg(idDID)
                           .arg(RegAtivoToID(Ativo)));
}

void TDaoRGrupoUsuarioDID::setAtivo(qint64 idGrupoUsuario, qint64 idDID, TRegAtivo Valor)
{
    // Only id_Ativo changes, and only on the single grant that matches both the group and the DID.
    auto cmd = getNovoComandoDML(dmlUpdate, QStringLiteral("<%DOM>.R_GrupoUsuarioDID"));
    cmd->AddCampo(QStringLiteral("id_Ativo"), RegAtivoToID(Valor).toLongLong());
    cmd->AddCampo(QStringLiteral("id_GrupoUsuario"), idGrupoUsuario, true);
    cmd->AddCampo(QStringLiteral("id_DID"), idDID, true);
    ExecutarComandoDML(*cmd);
}

void TDaoRGrupoUsuarioDID::setOrdemAcima(qint64 idGrupoUsuario, qint64 idDID) { MoverOrdem(idGrupoUsuario, idDID, -1); }

void TDaoRGrupoUsuarioDID::setOrdemAbaixo(qint64 idGrupoUsuario, qint64 idDID) { MoverOrdem(idGrupoUsuario, idDID, +1); }

// The two updates must run in this order, because the second finds the neighbour through the moved
// grant's new order. Example: grants A=0, B=1, C=2. Moving C up (passo -1) first makes C 1, so B
// and C both hold 1; the second update then sets B to 1 - (-1) = 2. When no grant holds the target
// place, for example when the first grant moves up to -1, only the moved grant changes.
void TDaoRGrupoUsuarioDID::MoverOrdem(qint64 idGrupoUsuario, qint64 idDID, int passo)
{
    TRefTransacao transacao(getDataModuleConexao());
    try {
        ExecutarComandoDML(QStringLiteral("UPDATE <%DOM>.R_GrupoUsuarioDID SET grpd_Ordem = grpd_Ordem + (%3) "
                                          "WHERE id_GrupoUsuario = %1 AND id_DID = %2")
                               .arg(idGrupoUsuario)
                               .arg(idDID)
                               .arg(passo));
        // The grant that now shares the moved one's place takes its old place.
        ExecutarComandoDML(QStringLiteral("UPDATE <%DOM>.R_GrupoUsuarioDID X INNER JOIN <%DOM>.R_GrupoUsuarioDID M "
                                          "ON M.id_GrupoUsuario = X.id_GrupoUsuario AND M.id_DID = %2 "
                                          "SET X.grpd_Ordem = X.grpd_Ordem - (%3) "
                                          "WHERE X.id_GrupoUsuario = %1 AND X.id_DID <> %2 "
                                          "AND X.grpd_Ordem = M.grpd_Ordem")
                               .arg(idGrupoUsuario)
                               .arg(idDID)
                               .arg(passo));
        transacao.Commit();
    } catch (...) {
        // Rolling back and rethrowing means neither update persists and the caller still sees the
        // error.
        transacao.RollBack();
        throw;
    }
}

void TDaoRGrupoUsuarioDID::CarregarPropriedades()
{
    auto texto = [this](const char *campo) { return FieldByName(QLatin1String(campo)).asString(); };
    auto inteiro = [this](const char *campo) { return FieldByName(QLatin1String(campo)).asInteger(); };
    id_GrupoUsuario = inteiro("id_GrupoUsuario");
    id_DID = inteiro("id_DID");
    grpd_Ordem = int(inteiro("grpd_Ordem"));
    id_Ativo = IDToRegAtivo(texto("id_Ativo"));
    id_Campanha = inteiro("id_Campanha");
    grp_Desc = texto("grp_Desc");
    camp_Desc = texto("camp_Desc");
    did_Numero = texto("did_Numero");
    id_TipoDiscagem = IDToRegTipoDiscagem(texto("id_TipoDiscagem"));
    DESC_GERAL = texto("DESC_GERAL");
}

bool TDaoRGrupoUsuarioDID::Excluir()
{
    // Both keys come from the members, so the grant must be loaded or filled in first.
    auto cmd = getNovoComandoDML(dmlDelete, QStringLiteral("<%DOM>.R_GrupoUsuarioDID"));
    cmd->AddCampo(QStringLiteral("id_GrupoUsuario"), id_GrupoUsuario, true);
    cmd->AddCampo(QStringLiteral("id_DID"), id_DID, true);
    ExecutarComandoDML(*cmd);
    return true;
}
