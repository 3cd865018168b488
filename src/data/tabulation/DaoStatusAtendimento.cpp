/*
 * Maintains the attendance status catalogue. It lists statuses with their kind and activity
 * descriptions, saves and deletes the non-system ones, and moves them in display order. Salvar and
 * Excluir act on the loaded fields, while the move methods take a key. A system row is refused on
 * update by a check against the stored row and on delete by the loaded sta_Sistema flag.
 */
#include "data/tabulation/DaoStatusAtendimento.h"

#include "data/DaoApoio.h"
#include "data/ExclusaoEmUso.h"
#include "data/FiltroSql.h"
#include "data/tabulation/DaoTabulacaoOrdem.h"

namespace {

// The condition limits the partner of a move to non-system statuses, so a system row never trades
// places with the moved one.
const TOrdemCatalogo Catalogo{QStringLiteral("<%CAMP>.StatusAtendimento"), QStringLiteral("id_StatusAtendimento"),
                              QStringLiteral("sta_Ordem"),
                              QStringLiteral("sta_Sistema = 'N'")};

} // namespace

TDaoStatusAtendimento::TDaoStatusAtendimento(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // Both joins are inner, so a status whose kind or activity has no lookup row is never listed.
    QuerySelect = QStringLiteral(
        " SELECT SA.*, TPS.tps_Desc, A.at_Desc FROM <%CAMP>.StatusAtendimento SA "
        " INNER JOIN <%COMUM>.TipoStatusAtendimento TPS ON TPS.id_TipoStatusAtendimento = SA.id_TipoStatusAtendimento "
        " INNER JOIN <%COMUM>.Ativo A ON A.id_Ativo = SA.id_Ativo "
        " WHERE 1 = 1 ");
}

int TDaoStatusAtendimento::Selecionar(const QString &idStatusAtendimento, TQueryBoolean staSistema, TRegAtivo pAtivo)
{
    QStringList c;
    FiltroSql::AdicionarId(c, QStringLiteral("SA.id_StatusAtendimento"), idStatusAtendimento);
    // With boNenhum there is no sta_Sistema filter; boTrue or boFalse compares the column with the
    // text ToString gives.
    if (staSistema != boNenhum)
        c << QStringLiteral("SA.sta_Sistema = ") + TQueryBooleanHelper::ToString(staSistema, true);
    if (pAtivo != TRegAtivo::atNenhum)
        c << QStringLiteral("SA.id_Ativo = ") + QString::number(DaoApoio::IdDe(pAtivo));
    // No condition at all: every status, as the registry lists them.
    return ExecutarQuery(MontarSelecao(c, QStringLiteral("SA.sta_Ordem, SA.sta_Desc"), TSemFiltro::Todos));
}

void TDaoStatusAtendimento::setOrdemAcima(int idStatusAtendimento)
{
    // The status moves one place up, and the non-system status that held that place takes its old
    // order, through the shared Catalogo.
    TrocarOrdemCatalogo(getDataModuleConexao(), Catalogo, idStatusAtendimento, ordAcima);
}

void TDaoStatusAtendimento::setOrdemAbaixo(int idStatusAtendimento)
{
    TrocarOrdemCatalogo(getDataModuleConexao(), Catalogo, idStatusAtendimento, ordAbaixo);
}

bool TDaoStatusAtendimento::Salvar()
{
    const bool novo = id_StatusAtendimento <= 0;
    auto cmd = getNovoComandoDML(novo ? dmlInsert : dmlUpdate, QStringLiteral("<%CAMP>.STATUSATENDIMENTO"));
    cmd->AddCampo(QStringLiteral("sta_Desc"), sta_Desc);
    cmd->AddCampo(QStringLiteral("sta_PriorizarTelefone"), sta_PriorizarTelefone);
    cmd->AddCampo(QStringLiteral("sta_ReiniciarTentativas"), sta_ReiniciarTentativas);
    cmd->AddCampo(QStringLiteral("id_Ativo"), DaoApoio::IdDe(id_Ativo));
    qint64 id = id_StatusAtendimento;
    if (novo) {
        TDaoGenerico proxima(getDataModuleConexao());
        // The next order is one past the highest non-system order: with orders 1, 2 and 5 it is 6.
        // With no non-system rows, Max gives NULL, the +1 keeps it NULL, and IFNULL turns it into
        // 0.
        proxima.ExecutarQuery(QStringLiteral("Select IFNULL(VALOR, 0) VALOR From (Select Max(sta_Ordem)+1 VALOR From "
                                             "<%CAMP>.StatusAtendimento Where sta_Sistema = \"N\") X"));
        sta_Ordem = int(proxima.FieldByName(QStringLiteral("VALOR")).asInteger());
        cmd->AddCampo(QStringLiteral("sta_Ordem"), sta_Ordem);
        // A status's kind is chosen once, when it is created.
        cmd->AddCampo(QStringLiteral("id_TipoStatusAtendimento"), DaoApoio::IdDe(id_TipoStatusAtendimento));
        cmd->AddCampo(QStringLiteral("sta_Sistema"), false);
        // Key 0 marks the insert; whatever id holds after the command becomes id_StatusAtendimento
        // at the end.
        id = 0;
    } else {
        // The stored row is read, not the in-memory flag, and EErroBanco is thrown before the
        // update command runs when it is a system row.
        RecusarRegistroSistema(getDataModuleConexao(), QStringLiteral("<%CAMP>.STATUSATENDIMENTO"),
                               QStringLiteral("id_StatusAtendimento"), QStringLiteral("sta_Sistema"), id,
                               QStringLiteral("Alterar Status Atendimento: o registro de sistema não pode ser alterado."));
        cmd->AddCampo(QStringLiteral("id_StatusAtendimento"), id, true);
        cmd->AddCampo(QStringLiteral("sta_Sistema"), QStringLiteral("N"), true);
    }
    ExecutarComandoDML(*cmd, id);
    // The key is narrowed to int, the width of id_StatusAtendimento.
    id_StatusAtendimento = int(id);
    return true;
}

bool TDaoStatusAtendimento::Excluir()
{
    // This refusal rests on the flag CarregarPropriedades loaded. The delete command also carries
    // sta_Sistema = 'N' with the key flag, next to the id.
    if (sta_Sistema)
        throw EErroBanco(QStringLiteral("Excluir Status Atendimento: o status de sistema não pode ser excluído."));
    auto cmd = getNovoComandoDML(dmlDelete, QStringLiteral("<%CAMP>.STATUSATENDIMENTO"));
    cmd->AddCampo(QStringLiteral("id_StatusAtendimento"), id_StatusAtendimento, true);
    cmd->AddCampo(QStringLiteral("sta_Sistema"), QStringLiteral("N"), true);
    ExcluirRegistroEmUso(*this, *cmd,
                         QStringLiteral("Não foi possível excluir este status de atendimento. O registro esta sendo "
                                        "utilizado pelo sistema.\r\rDica: você pode INATIVAR o registro."));
    return true;
}

void TDaoStatusAtendimento::CarregarPropriedades()
{
    id_StatusAtendimento = int(FieldByName(QStringLiteral("id_StatusAtendimento")).asInteger());
    sta_Desc = FieldByName(QStringLiteral("sta_Desc")).asString();
    id_TipoStatusAtendimento =
        IDToRegTipoStatusAtendimento(FieldByName(QStringLiteral("id_TipoStatusAtendimento")).asString());
    // The yes/no columns arrive as text, and StrToBoolean turns them into the bool fields.
    sta_PriorizarTelefone = StrToBoolean(FieldByName(QStringLiteral("sta_PriorizarTelefone")).asString());
    sta_ReiniciarTentativas = StrToBoolean(FieldByName(QStringLiteral("sta_ReiniciarTentativas")).asString());
    sta_Ordem = int(FieldByName(QStringLiteral("sta_Ordem")).asInteger());
    id_Ativo = IDToRegAtivo(FieldByName(QStringLiteral("id_Ativo")).asString());
    sta_Sistema = StrToBoolean(FieldByName(QStringLiteral("sta_Sistema")).asString());
    tps_Desc = FieldByName(QStringLiteral("tps_Desc")).asString();
    at_Desc = FieldByName(QStringLiteral("at_Desc")).asString();
}
