/*
 * Reads, saves and deletes a campaign's import layouts. Selecionar runs the select with optional
 * filters by layout id and activity. CarregarPropriedades maps the current row to the fields.
 * Salvar writes every field as one insert or update. Excluir removes the layout's columns and then
 * the layout inside one transaction.
 */
#include "data/import/DaoLayout.h"

#include "data/DaoApoio.h"
#include "data/ExclusaoEmUso.h"
#include "data/FiltroSql.h"

TDaoLayout::TDaoLayout(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // The skill is a left join, so layouts with no default skill are still listed, without its
    // description.
    QuerySelect = QStringLiteral("Select L.*, S.SKL_DESC From <%CAMP>.Layout L"
                                 " Left Join <%CAMP>.Skill S On S.id_Skill = L.id_Skill_NovoLote Where 1 = 1");
}

int TDaoLayout::Selecionar(qint64 idLayout, TRegAtivo pAtivo)
{
    QStringList condicoes;
    FiltroSql::AdicionarId(condicoes, QStringLiteral("L.ID_LAYOUT"), idLayout);
    if (pAtivo != TRegAtivo::atNenhum)
        condicoes << QStringLiteral("L.ID_ATIVO = ") + RegAtivoToID(pAtivo);
    return ExecutarQuery(MontarSelecao(condicoes, QStringLiteral("LAY_DESC")));
}

void TDaoLayout::CarregarPropriedades()
{
    auto texto = [this](const char *campo) { return FieldByName(QLatin1String(campo)).asString(); };
    auto inteiro = [this](const char *campo) { return int(FieldByName(QLatin1String(campo)).asInteger()); };
    auto flag = [&](const char *campo) { return StrToBoolean(texto(campo)); };
    id_Layout = FieldByName(QStringLiteral("id_Layout")).asInteger();
    lay_Desc = texto("lay_Desc");
    lay_SeparadorCSV = texto("lay_SeparadorCSV");
    lay_Header = flag("lay_Header");
    id_Skill_NovoLote = inteiro("id_Skill_NovoLote");
    lay_DiasVigencia_NovoLote = inteiro("lay_DiasVigencia_NovoLote");
    lay_RegraDescansoTel = flag("lay_RegraDescansoTel");
    lay_RegraDescansoCPF = flag("lay_RegraDescansoCPF");
    lay_RegraDescansoDias = inteiro("lay_RegraDescansoDias");
    lay_RegraLeadAbertoTel = flag("lay_RegraLeadAbertoTel");
    lay_RegraLeadAbertoCPF = flag("lay_RegraLeadAbertoCPF");
    lay_RegraBuscarTodosSkills = flag("lay_RegraBuscarTodosSkills");
    id_Ativo = IDToRegAtivo(texto("id_Ativo"));
    skl_Desc = texto("skl_Desc");
}

bool TDaoLayout::Salvar()
{
    // Any id of 0 or below counts as new; a negative one is reset to 0 before the insert.
    const bool novo = id_Layout <= 0;
    auto cmd = getNovoComandoDML(novo ? dmlInsert : dmlUpdate, QStringLiteral("<%CAMP>.LAYOUT"));
    cmd->AddCampo(QStringLiteral("lay_Desc"), lay_Desc);
    cmd->AddCampo(QStringLiteral("lay_SeparadorCSV"), lay_SeparadorCSV);
    cmd->AddCampo(QStringLiteral("lay_Header"), lay_Header);
    // The default skill goes through AddIdOpcional, since the field uses 0 for none.
    DaoApoio::AddIdOpcional(*cmd, QStringLiteral("id_Skill_NovoLote"), id_Skill_NovoLote);
    cmd->AddCampo(QStringLiteral("lay_DiasVigencia_NovoLote"), lay_DiasVigencia_NovoLote);
    cmd->AddCampo(QStringLiteral("lay_RegraDescansoTel"), lay_RegraDescansoTel);
    cmd->AddCampo(QStringLiteral("lay_RegraDescansoCPF"), lay_RegraDescansoCPF);
    cmd->AddCampo(QStringLiteral("lay_RegraDescansoDias"), lay_RegraDescansoDias);
    cmd->AddCampo(QStringLiteral("lay_RegraLeadAbertoTel"), lay_RegraLeadAbertoTel);
    cmd->AddCampo(QStringLiteral("lay_RegraLeadAbertoCPF"), lay_RegraLeadAbertoCPF);
    cmd->AddCampo(QStringLiteral("lay_RegraBuscarTodosSkills"), lay_RegraBuscarTodosSkills);
    // The activity is written as its numeric id.
    cmd->AddCampo(QStringLiteral("id_Ativo"), qint64(DaoApoio::IdDe(id_Ativo)));
    if (novo)
        id_Layout = 0;
    else
        cmd->AddCampo(QStringLiteral("id_Layout"), id_Layout, true);
    ExecutarComandoDML(*cmd, id_Layout);
    return true;
}

bool TDaoLayout::Excluir()
{
    if (id_Layout <= 0)
        return false;
    DaoApoio::EmTransacao(getDataModuleConexao(), QStringLiteral("TDaoLayout.Excluir"), [this] {
        // Columns are deleted first, in the same transaction, so if the layout delete is refused,
        // the columns are left as they were.
        auto colunas = getNovoComandoDML(dmlDelete, QStringLiteral("<%CAMP>.LAYOUTCOLUNA"));
        colunas->AddCampo(QStringLiteral("id_Layout"), id_Layout, true);
        ExecutarComandoDML(*colunas);
        auto layout = getNovoComandoDML(dmlDelete, QStringLiteral("<%CAMP>.LAYOUT"));
        layout->AddCampo(QStringLiteral("id_Layout"), id_Layout, true);
        // The refusal message suggests inactivating the layout instead of deleting it.
        ExcluirRegistroEmUso(*this, *layout,
                             QStringLiteral("Não foi possível excluir este layout. O registro esta sendo utilizado "
                                            "pelo sistema.\r\rDica: você pode INATIVAR o registro."));
    });
    return true;
}
