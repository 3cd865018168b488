/*
 * Maintains access profiles: Selecionar filters by id and by the operator flag,
 * CarregarPropriedades copies the row with its activity description, Salvar inserts or updates by
 * id_Perfil, and Excluir deletes by it.
 */
#include "data/users/DaoPerfil.h"

#include "data/ErroBanco.h"

namespace {
const QString Tabela = QStringLiteral("<%DOM>.PERFIL");
}

const QString TDaoPerfil::MsgExcluir = QStringLiteral(
    "Não foi possível excluir este perfil. O registro esta sendo utilizado pelo sistema.\r\r"
    "Dica: você pode INATIVAR o registro.");

TDaoPerfil::TDaoPerfil(TDataModuleConexao *conexao) : TDAO(conexao)
{
    QuerySelect = QStringLiteral("SELECT P.*, A.at_Desc FROM <%DOM>.Perfil P "
                                 "INNER JOIN <%COMUM>.Ativo A ON A.id_Ativo = P.id_Ativo WHERE 1 = 1");
}

int TDaoPerfil::Selecionar(qint64 idPerfil, TQueryBoolean perOperador)
{
    QStringList condicoes;
    if (idPerfil > 0)
        condicoes << QStringLiteral("P.ID_PERFIL = ") + QString::number(idPerfil);
    // boNenhum leaves the flag unfiltered; otherwise getDBFmtQBoolean supplies the comparison
    // appended to the column.
    if (perOperador != boNenhum)
        condicoes << QStringLiteral("P.PER_OPERADOR") + getDBFmtQBoolean(perOperador);
    return ExecutarQuery(MontarSelecao(condicoes, QStringLiteral("P.PER_DESC"), TSemFiltro::Todos));
}

void TDaoPerfil::CarregarPropriedades()
{
    id_Perfil = FieldByName(QStringLiteral("id_Perfil")).asInteger();
    per_Desc = FieldByName(QStringLiteral("per_Desc")).asString();
    id_Ativo = IDToRegAtivo(FieldByName(QStringLiteral("id_Ativo")).asString());
    at_Desc = FieldByName(QStringLiteral("at_Desc")).asString();
    per_Operador = StrToBoolean(FieldByName(QStringLiteral("per_Operador")).asString());
    per_SenhaSupervisor = StrToBoolean(FieldByName(QStringLiteral("per_SenhaSupervisor")).asString());
    per_SenhaAuditor = StrToBoolean(FieldByName(QStringLiteral("per_SenhaAuditor")).asString());
}

bool TDaoPerfil::Salvar()
{
    // An id_Perfil of 0 or below inserts a new profile; any other value updates that profile's
    // row.
    const bool novo = id_Perfil <= 0;
    auto dml = getNovoComandoDML(novo ? dmlInsert : dmlUpdate, Tabela);
    if (!novo)
        dml->AddCampo(QStringLiteral("id_Perfil"), id_Perfil, true);
    dml->AddCampo(QStringLiteral("per_Desc"), per_Desc);
    // Stored as the number in the activity's id text.
    dml->AddCampo(QStringLiteral("id_Ativo"), RegAtivoToID(id_Ativo).toLongLong());
    // The operator and password flags are written as bool and read back through StrToBoolean.
    dml->AddCampo(QStringLiteral("per_Operador"), per_Operador);
    dml->AddCampo(QStringLiteral("per_SenhaSupervisor"), per_SenhaSupervisor);
    dml->AddCampo(QStringLiteral("per_SenhaAuditor"), per_SenhaAuditor);
    ExecutarComandoDML(*dml, id_Perfil); // its own transaction level; a new key is read back
    return true;
}

bool TDaoPerfil::Excluir()
{
    if (id_Perfil <= 0)
        return false;
    auto dml = getNovoComandoDML(dmlDelete, Tabela);
    dml->AddCampo(QStringLiteral("id_Perfil"), id_Perfil, true);
    try {
        ExecutarComandoDML(*dml);
    } catch (const EErroBanco &) {
        // A failed delete, for example of a profile still in use, is reported only as MsgExcluir,
        // and the database's own text is dropped.
        throw EErroBanco(MsgExcluir);
    }
    return true;
}
