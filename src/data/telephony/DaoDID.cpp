/*
 * Reads and writes DID rows. The constructor builds one base query that joins the campaign,
 * dialling type, route, PABX and predictive group. Selecionar appends the filters it is given and
 * runs that query, and CarregarPropriedades copies the current row into the members. Salvar
 * inserts or updates from those members and Excluir deletes by id_DID, so a row must be loaded or
 * filled in before either is called.
 */
#include "data/telephony/DaoDID.h"

#include "data/ErroBanco.h"
#include "data/ExclusaoEmUso.h"
#include "data/SqlTexto.h"

#include <algorithm>

TDaoDID::TDaoDID(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // WHERE 1 = 1 lets Selecionar append every filter with AND without tracking which one comes
    // first. Because the first four joins are inner, a DID whose campaign, dialling type, route or
    // PABX row is missing is never returned. The LEFT JOIN subquery only groups DIDs whose
    // dialling type id is 2, so any other DID reads 0 / empty in the two predictive-group columns.
    QuerySelect = QStringLiteral(
        "SELECT D.*, C.camp_Desc, TD.tp_Desc, TD.tp_DescResumo, R.id_PABX, R.rot_Numero, R.rot_Desc, "
        "R.id_Ativo AS id_Ativo_Rota, PBX.pbx_Desc, PBX.pbx_IP, PBX.pbx_Porta, "
        "LEFT(CONCAT(PBX.pbx_Desc, ' - Rota: ', R.rot_Numero, ' - ', R.rot_Desc), 150) AS DESC_GERAL_ROTA, "
        "PRED.id_GrupoUsuario AS id_GrupoUsuario_Preditivo, PG.grp_Desc AS grp_Desc_Preditivo "
        "FROM <%DOM>.DID D "
        "INNER JOIN <%DOM>.Campanha C ON C.id_Campanha = D.id_Campanha "
        "INNER JOIN <%COMUM>.TipoDiscagem TD ON TD.id_TipoDiscagem = D.id_TipoDiscagem "
        "INNER JOIN <%DOM>.Rota R ON R.id_Rota = D.id_Rota "
        "INNER JOIN <%DOM>.PABX PBX ON PBX.id_PABX = R.id_PABX "
        // The first group (lowest id) that uses the predictive DID, its
        // description read from that same group's row.
        "LEFT JOIN (SELECT GD.id_DID, MIN(G.id_GrupoUsuario) AS id_GrupoUsuario "
        "FROM <%DOM>.R_GrupoUsuarioDID GD "
        "INNER JOIN <%DOM>.GrupoUsuario G ON G.id_GrupoUsuario = GD.id_GrupoUsuario "
        "INNER JOIN <%DOM>.DID DP ON DP.id_DID = GD.id_DID AND DP.id_TipoDiscagem = 2 "
        "GROUP BY GD.id_DID) PRED ON PRED.id_DID = D.id_DID "
        "LEFT JOIN <%DOM>.GrupoUsuario PG ON PG.id_GrupoUsuario = PRED.id_GrupoUsuario "
        "WHERE 1 = 1");
}

int TDaoDID::Selecionar(qint64 idDID, qint64 idCampanha, const QString &didNumero)
{
    // An id at or below zero, or an empty number, adds no filter, so Selecionar(0) lists every
    // DID. The ids are formatted as plain numbers, while the DID number goes through QuotedStr.
    QString sql = QuerySelect;
    if (idDID > 0)
        sql += QStringLiteral(" AND D.id_DID = ") + QString::number(idDID);
    if (idCampanha > 0)
        sql += QStringLiteral(" AND D.id_Campanha = ") + QString::number(idCampanha);
    if (!didNumero.isEmpty())
        sql += QStringLiteral(" AND D.did_Numero = ") + QuotedStr(didNumero);
    return ExecutarQuery(sql + QStringLiteral(" ORDER BY D.id_TipoDiscagem, D.id_DID"));
}

void TDaoDID::CarregarPropriedades()
{
    auto texto = [this](const char *campo) { return FieldByName(QLatin1String(campo)).asString(); };
    auto inteiro = [this](const char *campo) { return FieldByName(QLatin1String(campo)).asInteger(); };
    id_DID = inteiro("id_DID");
    id_Campanha = inteiro("id_Campanha");
    did_Numero = texto("did_Numero");
    id_TipoDiscagem = IDToRegTipoDiscagem(texto("id_TipoDiscagem"));
    id_Rota = inteiro("id_Rota");
    camp_Desc = texto("camp_Desc");
    tp_Desc = texto("tp_Desc");
    tp_DescResumo = texto("tp_DescResumo");
    id_PABX = inteiro("id_PABX");
    // The integer read is narrowed to int to fit the member.
    rot_Numero = int(inteiro("rot_Numero"));
    rot_Desc = texto("rot_Desc");
    id_Ativo_Rota = IDToRegAtivo(texto("id_Ativo_Rota"));
    pbx_Desc = texto("pbx_Desc");
    pbx_IP = texto("pbx_IP");
    pbx_Porta = texto("pbx_Porta");
    DESC_GERAL_ROTA = texto("DESC_GERAL_ROTA");
    id_GrupoUsuario_Preditivo = inteiro("id_GrupoUsuario_Preditivo");
    grp_Desc_Preditivo = texto("grp_Desc_Preditivo");
}

const QString TDaoDID::MsgNumeroInvalido =
    QStringLiteral("O número do DAC não pode conter caracteres de controle (quebra de linha, tabulação).");

bool TDaoDID::Salvar()
{
    // The number travels on the PABX's line protocol as a login's group.
    if (std::any_of(did_Numero.cbegin(), did_Numero.cend(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        throw EErroBanco(MsgNumeroInvalido);
    // An id at or below zero means a new row. id_DID is set to 0 before the command runs with it.
    // The campaign is written only on insert, so an update never moves a DID to another campaign.
    // On update the id is added with the flag true, as Excluir does for its delete.
    const bool novo = id_DID <= 0;
    auto cmd = getNovoComandoDML(novo ? dmlInsert : dmlUpdate, QStringLiteral("<%DOM>.DID"));
    cmd->AddCampo(QStringLiteral("did_Numero"), did_Numero);
    cmd->AddCampo(QStringLiteral("id_TipoDiscagem"), RegTipoDiscagemToID(id_TipoDiscagem).toLongLong());
    cmd->AddCampo(QStringLiteral("id_Rota"), id_Rota);
    if (novo) {
        cmd->AddCampo(QStringLiteral("id_Campanha"), id_Campanha);
        id_DID = 0;
    } else {
        cmd->AddCampo(QStringLiteral("id_DID"), id_DID, true);
    }
    ExecutarComandoDML(*cmd, id_DID);
    return true;
}

bool TDaoDID::Excluir()
{
    auto cmd = getNovoComandoDML(dmlDelete, QStringLiteral("<%DOM>.DID"));
    cmd->AddCampo(QStringLiteral("id_DID"), id_DID, true);
    // This message is shown when the delete is refused because the DID is in use. Excluir returns
    // true after this call whatever its outcome.
    ExcluirRegistroEmUso(*this, *cmd,
                         QStringLiteral("Não foi possível excluir este DAC. O registro esta sendo utilizado pelo "
                                        "sistema."));
    return true;
}
