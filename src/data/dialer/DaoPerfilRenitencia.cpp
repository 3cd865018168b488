/*
 * Maintains retry profiles in <%DOM>.PerfilRenitencia. Selecionar lists them by id and activity,
 * and Salvar inserts or updates one row through a DML command. Excluir runs inside
 * DaoApoio::EmTransacao: it checks that the login campaign does not use the profile, then removes
 * the profile and its items.
 */
#include "data/dialer/DaoPerfilRenitencia.h"

#include "data/DaoApoio.h"
#include "data/ExclusaoEmUso.h"

const QString TDaoPerfilRenitencia::MsgPerfilEmUso = QStringLiteral(
    "Não foi possível excluir este perfil de renitência. Ele está atribuído no \"Agendamento / Finalizador "
    "Automático\" da campanha.\r\rDica: você pode INATIVAR o perfil.");

TDaoPerfilRenitencia::TDaoPerfilRenitencia(TDataModuleConexao *conexao) : TDAO(conexao)
{
    QuerySelect = QStringLiteral("Select * From <%DOM>.PerfilRenitencia P Where 1 = 1");
}

int TDaoPerfilRenitencia::Selecionar(qint64 idPerfilRenitencia, TRegAtivo pAtivo)
{
    QStringList condicoes;
    // Each filter adds one condition for MontarSelecao. With id 0 and atNenhum the condition list
    // stays empty.
    if (idPerfilRenitencia > 0)
        condicoes << QStringLiteral("P.ID_PERFILRENITENCIA = ") + QString::number(idPerfilRenitencia);
    if (pAtivo != TRegAtivo::atNenhum)
        condicoes << QStringLiteral("P.ID_ATIVO = ") + RegAtivoToID(pAtivo);
    return ExecutarQuery(MontarSelecao(condicoes, {}, TSemFiltro::Todos));
}

void TDaoPerfilRenitencia::CarregarPropriedades()
{
    id_PerfilRenitencia = FieldByName(QStringLiteral("id_PerfilRenitencia")).asInteger();
    ren_Desc = FieldByName(QStringLiteral("ren_Desc")).asString();
    id_Ativo = IDToRegAtivo(FieldByName(QStringLiteral("id_Ativo")).asString());
}

bool TDaoPerfilRenitencia::Salvar()
{
    // Any id of 0 or less means a new profile. The id is zeroed and passed to ExecutarComandoDML,
    // while an update keys on it instead.
    const bool novo = id_PerfilRenitencia <= 0;
    auto cmd = getNovoComandoDML(novo ? dmlInsert : dmlUpdate, QStringLiteral("<%DOM>.PERFILRENITENCIA"));
    cmd->AddCampo(QStringLiteral("ren_Desc"), ren_Desc);
    cmd->AddCampo(QStringLiteral("id_Ativo"), RegAtivoToID(id_Ativo).toLongLong());
    if (novo)
        id_PerfilRenitencia = 0;
    else
        cmd->AddCampo(QStringLiteral("id_PerfilRenitencia"), id_PerfilRenitencia, true);
    ExecutarComandoDML(*cmd, id_PerfilRenitencia);
    return true;
}

bool TDaoPerfilRenitencia::Excluir()
{
    const QString id = QString::number(id_PerfilRenitencia);
    DaoApoio::EmTransacao(getDataModuleConexao(), QStringLiteral("TDaoPerfilRenitencia.Excluir"), [&] {
        // This program sees one campaign schema, the login campaign's; the
        // foreign key of each campaign's assignment guards the others.
        const auto uso = DaoApoio::Consultar(
            getDataModuleConexao(),
            QStringLiteral("Select count(*) QTDE From <%CAMP>.Renitencia Where id_PerfilRenitencia = ") + id);
        // Throwing here leaves the lambda before any delete runs, so nothing of the profile is
        // removed.
        if (uso->FieldByName(QStringLiteral("QTDE")).asInteger() > 0)
            throw EErroBanco(MsgPerfilEmUso);
        // Items go first because they hang on the profile's id; the profile row is deleted last.
        auto itens = getNovoComandoDML(dmlDelete, QStringLiteral("<%DOM>.PERFILRENITENCIAITEM"));
        itens->AddCampo(QStringLiteral("id_PerfilRenitencia"), id_PerfilRenitencia, true);
        ExecutarComandoDML(*itens);
        auto perfil = getNovoComandoDML(dmlDelete, QStringLiteral("<%DOM>.PERFILRENITENCIA"));
        perfil->AddCampo(QStringLiteral("id_PerfilRenitencia"), id_PerfilRenitencia, true);
        // MsgPerfilEmUso is passed here too, so a refusal on this delete can carry the same
        // message as the count check.
        ExcluirRegistroEmUso(*this, *perfil, MsgPerfilEmUso);
    });
    return true;
}
