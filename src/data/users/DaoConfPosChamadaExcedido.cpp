/*
 * Reads and writes a group's post-call-exceeded settings and keeps defaults in the properties
 * whenever no row is loaded. The constructor, a Selecionar that finds nothing and an empty current
 * row all go through CarregarPadrao, so getConf reports Existe only while a real row with a group
 * above 0 is loaded.
 */
#include "data/users/DaoConfPosChamadaExcedido.h"

TDaoConfPosChamadaExcedido::TDaoConfPosChamadaExcedido(TDataModuleConexao *conexao)
    : TDaoConfPorGrupo(conexao, QStringLiteral("<%CAMP>.CONFPOSCHAMADAEXCEDIDO"))
{
    // Inner joins: a row whose tabulation or category is missing is not returned, and the group
    // falls back to the defaults.
    QuerySelect = QStringLiteral(
        " Select C.*, CAT.id_TipoCategoria From <%CAMP>.ConfPosChamadaExcedido C "
        " Inner Join <%CAMP>.Tabulacao T On T.id_Tabulacao = C.id_Tabulacao "
        " Inner Join <%CAMP>.Categoria CAT On CAT.id_Categoria = T.id_Categoria  Where 1 = 1 ");
    CarregarPadrao();
}

void TDaoConfPosChamadaExcedido::CarregarPadrao()
{
    id_GrupoUsuario = 0;
    cfg_AutoAgendar_DiaHoraMin = {false, 3, 0, 0};
    id_Tabulacao = 2;
    id_TipoCategoria = TRegTipoCategoria::tcatAgendamento;
}

int TDaoConfPosChamadaExcedido::Selecionar(qint64 idGrupoUsuario)
{
    QStringList condicoes;
    if (idGrupoUsuario > 0)
        condicoes << QStringLiteral("C.ID_GRUPOUSUARIO = ") + QString::number(idGrupoUsuario);
    const int qtde = ExecutarQuery(MontarSelecao(condicoes));
    if (qtde == 0)
        CarregarPadrao();
    return qtde;
}

void TDaoConfPosChamadaExcedido::CarregarPropriedades()
{
    // A row whose group id is empty counts as no row.
    if (RecordCount() == 0 || FieldByName(QStringLiteral("id_GrupoUsuario")).asString().trimmed().isEmpty()) {
        CarregarPadrao();
        return;
    }
    id_GrupoUsuario = FieldByName(QStringLiteral("id_GrupoUsuario")).asInteger();
    cfg_AutoAgendar_DiaHoraMin.setValoresField(FieldByName(QStringLiteral("cfg_AutoAgendar_DiaHoraMin")).asString());
    id_Tabulacao = int(FieldByName(QStringLiteral("id_Tabulacao")).asInteger());
    id_TipoCategoria = IDToRegTipoCategoria(FieldByName(QStringLiteral("id_TipoCategoria")).asString());
}

TConfPosChamadaExcedido TDaoConfPosChamadaExcedido::getConf() const
{
    return {id_GrupoUsuario > 0, id_Tabulacao, id_TipoCategoria, cfg_AutoAgendar_DiaHoraMin};
}

bool TDaoConfPosChamadaExcedido::Salvar()
{
    // After CarregarPadrao id_GrupoUsuario is 0, so the caller must set it first, or GravarLinha
    // returns false.
    TComandoDML dml = NovaLinha();
    // id_TipoCategoria is not written; it only comes from the tabulation's category in the query.
    dml.AddCampo(QStringLiteral("cfg_AutoAgendar_DiaHoraMin"), cfg_AutoAgendar_DiaHoraMin.getValoresField());
    dml.AddCampo(QStringLiteral("id_Tabulacao"), id_Tabulacao);
    return GravarLinha(dml, {QStringLiteral("cfg_AutoAgendar_DiaHoraMin"), QStringLiteral("id_Tabulacao")});
}
