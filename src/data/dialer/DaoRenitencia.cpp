/*
 * Reads, assigns and removes the campaign's retry-profile assignments per schedule kind and skill.
 * Every query builds its skill filter through CondicaoSkill, so the default row (skill 0 or less)
 * is matched by its NULL skill and never mixed with the rows of a real skill.
 */
#include "data/dialer/DaoRenitencia.h"

#include "data/DaoApoio.h"

const QString TDaoRenitencia::MsgTipoAgendaInvalido =
    QStringLiteral("idTipoAgenda não especificado corretamente ao salvar os dados. Verifique.");

namespace {

// Skill above 0 matches that skill; 0 or a negative value matches the default's NULL skill. For
// example, 5 gives "ID_SKILL = 5", while 0 and -1 both give "ID_SKILL IS NULL".
QString CondicaoSkill(qint64 idSkill)
{
    return idSkill > 0 ? QStringLiteral("ID_SKILL = ") + QString::number(idSkill) : QStringLiteral("ID_SKILL IS NULL");
}

} // namespace

TDaoRenitencia::TDaoRenitencia(TDataModuleConexao *conexao) : TDAO(conexao)
{
    QuerySelect = QStringLiteral("Select * From <%CAMP>.Renitencia Where 1 = 1");
}

int TDaoRenitencia::Selecionar(TRegTipoAgenda idTipoAgenda, qint64 idSkill)
{
    QStringList condicoes;
    if (idTipoAgenda != TRegTipoAgenda::taNenhum)
        condicoes << QStringLiteral("ID_TIPOAGENDA = ") + RegTipoAgendaToID(idTipoAgenda);
    // The skill condition is always added, so even with taNenhum only the rows of one skill, or of
    // the default, come back.
    condicoes << CondicaoSkill(idSkill);
    return ExecutarQuery(MontarSelecao(condicoes));
}

void TDaoRenitencia::Salvar(TRegTipoAgenda idTipoAgenda, qint64 idSkill, qint64 idPerfilRenitencia)
{
    if (idTipoAgenda != TRegTipoAgenda::taNovo && idTipoAgenda != TRegTipoAgenda::taAgendaGrupo
        && idTipoAgenda != TRegTipoAgenda::taAgendaIndividual)
        throw EErroBanco(MsgTipoAgendaInvalido);
    // The unique key of (kind, skill) treats the default's NULL skill as one
    // value, so the row is updated in place when it is there.
    auto cmd = getNovoComandoDML(dmlInsert, QStringLiteral("<%CAMP>.RENITENCIA"));
    cmd->AddCampo(QStringLiteral("id_TipoAgenda"), RegTipoAgendaToID(idTipoAgenda).toLongLong());
    DaoApoio::AddIdOpcional(*cmd, QStringLiteral("id_Skill"), idSkill);
    cmd->AddCampo(QStringLiteral("id_PerfilRenitencia"), idPerfilRenitencia);
    // Only id_PerfilRenitencia is listed as the column to refresh, so an existing (kind, skill)
    // row keeps its keys and only changes profile.
    ExecutarComandoDML(DaoApoio::InsertOuAtualizar(*cmd, {QStringLiteral("id_PerfilRenitencia")}));
}

qint64 TDaoRenitencia::getIdPerfilRenitencia(TRegTipoAgenda idTipoAgenda, qint64 idSkill)
{
    // -1 separates "no assignment" from any stored profile id. On a hit the value returned is the
    // field as filled from the row Selecionar read.
    if (Selecionar(idTipoAgenda, idSkill) == 0)
        return -1;
    return id_PerfilRenitencia;
}

void TDaoRenitencia::Excluir(qint64 idSkill)
{
    // Skill 0 or less is the default, and returning here leaves the default's assignments in
    // place.
    if (idSkill <= 0)
        return;
    ExecutarComandoDML(QStringLiteral("DELETE FROM <%CAMP>.RENITENCIA WHERE ID_SKILL = ") + QString::number(idSkill));
}

void TDaoRenitencia::CarregarPropriedades()
{
    // The schedule kind is stored as the text of the enumeration's id and converted back with
    // IDToRegTipoAgenda.
    id_TipoAgenda = IDToRegTipoAgenda(FieldByName(QStringLiteral("id_TipoAgenda")).asString());
    id_Skill = FieldByName(QStringLiteral("id_Skill")).asInteger();
    id_PerfilRenitencia = FieldByName(QStringLiteral("id_PerfilRenitencia")).asInteger();
}
