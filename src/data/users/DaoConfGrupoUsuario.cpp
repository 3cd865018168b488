/*
 * Loads and stores an operational group's settings row through four tables that pair each column
 * name with a pointer to the TConfGrupoUsuario member it fills. CarregarPropriedades walks the
 * tables to parse the current row, falling back member by member to the defaults of an empty
 * TConfGrupoUsuario, and Salvar walks the first three to build a single insert-or-update. Ler
 * combines Selecionar with a lookup in TDaoConfIncluirPlan on the same connection.
 */
#include "data/users/DaoConfGrupoUsuario.h"

#include "data/DaoApoio.h"
#include "data/users/DaoConfIncluirPlan.h"

#include <array>

namespace {

using TConf = TConfGrupoUsuario;

// Every column of the settings row with the setting it holds. The defaults
// are those of a TConfGrupoUsuario built empty.
struct TColunaAgenda
{
    const char *Nome;
    // A member pointer, so Conf.*Campo reaches the field and one loop serves every column of a
    // kind.
    TAgendaDiaHoraMin TConf::*Campo;
};
struct TColunaInteiro
{
    const char *Nome;
    int TConf::*Campo;
};
struct TColunaFlag
{
    const char *Nome;
    bool TConf::*Campo;
};
struct TColunaTexto
{
    const char *Nome;
    QString TConf::*Campo;
};

const std::array<TColunaAgenda, 4> ColunasAgenda = {{
    {"cfg_Min_AGG_DiaHoraMin", &TConf::MinAGG},
    {"cfg_Max_AGG_DiaHoraMin", &TConf::MaxAGG},
    {"cfg_Min_AGI_DiaHoraMin", &TConf::MinAGI},
    {"cfg_Max_AGI_DiaHoraMin", &TConf::MaxAGI},
}};

const std::array<TColunaInteiro, 6> ColunasInteiro = {{
    {"cfg_Limite_AGI_Operador", &TConf::LimiteAGIOperador},
    {"cfg_SegTempo_ExibirDeslogados", &TConf::SegTempoExibirDeslogados},
    {"cfg_SegTempo_PosChamada", &TConf::SegTempoPosChamada},
    {"cfg_LimLigAvulsaPlanRecep", &TConf::LimLigAvulsaPlanRecep},
    {"cfg_LimLigAvulsaPlanPred", &TConf::LimLigAvulsaPlanPred},
    {"cfg_LimLigAvulsaPlanPred_AGI", &TConf::LimLigAvulsaPlanPredAGI},
}};

const std::array<TColunaFlag, 8> ColunasFlag = {{
    {"cfg_Liberar_Voltar_Auditoria", &TConf::LiberarVoltarAuditoria},
    {"cfg_Ver_Lote_Planilha", &TConf::VerLotePlanilha},
    {"cfg_Ver_Skill_Planilha", &TConf::VerSkillPlanilha},
    {"cfg_Voltar_Livre_Apos_Pesquisa", &TConf::VoltarLivreAposPesquisa},
    {"cfg_Permite_Abrir_Pesquisa", &TConf::PermiteAbrirPesquisa},
    {"cfg_HabLimLigAvulsaPlanRecep", &TConf::HabLimLigAvulsaPlanRecep},
    {"cfg_HabLimLigAvulsaPlanPred", &TConf::HabLimLigAvulsaPlanPred},
    {"cfg_HabLimLigAvulsaPlanPred_AGI", &TConf::HabLimLigAvulsaPlanPredAGI},
}};

// Read only: written outside the program.
const std::array<TColunaTexto, 4> ColunasNaoAtende = {{
    {"cfg_fixo_naoatende_discando", &TConf::FixoNaoAtendeDiscando},
    {"cfg_fixo_naoatende_chamando", &TConf::FixoNaoAtendeChamando},
    {"cfg_cel_naoatende_discando", &TConf::CelNaoAtendeDiscando},
    {"cfg_cel_naoatende_chamando", &TConf::CelNaoAtendeChamando},
}};

} // namespace

TDaoConfGrupoUsuario::TDaoConfGrupoUsuario(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // CFG.* brings its own id_GrupoUsuario, which is null when the left join finds no settings
    // row, so the group's id is selected again under another name.
    QuerySelect = QStringLiteral(
        " SELECT CFG.*, G.id_GrupoUsuario as id_GrupoUsuario_Origem, G.GRP_DESC  From <%DOM>.GrupoUsuario G "
        " Left Join <%DOM>.CONFGRUPOUSUARIO CFG On CFG.id_GrupoUsuario = G.id_GrupoUsuario  WHERE 1 = 1 ");
}

int TDaoConfGrupoUsuario::Selecionar(qint64 idGrupoUsuario)
{
    QStringList condicoes;
    if (idGrupoUsuario > 0)
        condicoes << QStringLiteral("G.ID_GRUPOUSUARIO = ") + QString::number(idGrupoUsuario);
    const int qtde = ExecutarQuery(MontarSelecao(condicoes));
    if (qtde == 0) {
        // No group row: Conf and the description return to their empty state so a previous
        // selection does not linger.
        Conf = {};
        grp_Desc.clear();
    }
    return qtde;
}

void TDaoConfGrupoUsuario::CarregarPropriedades()
{
    // Starting from the defaults also resets members that no column fills, such as the new-lead
    // flags that Ler sets.
    const TConf padrao;
    Conf = padrao;
    grp_Desc.clear();
    if (RecordCount() == 0)
        return;
    auto texto = [this](const char *nome) { return FieldByName(QString::fromLatin1(nome)).asString().trimmed(); };

    Conf.idGrupoUsuario = FieldByName(QStringLiteral("id_GrupoUsuario_Origem")).asInteger();
    // ExisteRegistro comes from the settings row's own key, which is empty after trimming when the
    // left join matched nothing.
    Conf.ExisteRegistro = !texto("id_GrupoUsuario").isEmpty();
    grp_Desc = FieldByName(QStringLiteral("GRP_DESC")).asString();

    for (const auto &c : ColunasAgenda)
        (Conf.*c.Campo).setValoresField(texto(c.Nome));
    for (const auto &c : ColunasInteiro) {
        bool ok = false;
        const int valor = texto(c.Nome).toInt(&ok);
        // Empty or non-numeric text fails toInt and keeps the default: " 15 " is trimmed and reads
        // 15, while "" or "abc" give the member of padrao.
        Conf.*c.Campo = ok ? valor : padrao.*c.Campo;
    }
    for (const auto &c : ColunasFlag) {
        const QString valor = texto(c.Nome);
        // Only empty text falls back to the default; any other text goes through StrToBoolean.
        Conf.*c.Campo = valor.isEmpty() ? padrao.*c.Campo : StrToBoolean(valor);
    }
    // These have no default: a missing value stays an empty text.
    for (const auto &c : ColunasNaoAtende)
        Conf.*c.Campo = texto(c.Nome);
}

bool TDaoConfGrupoUsuario::Salvar()
{
    // Without a group there is no key to write under, so nothing is sent.
    if (Conf.idGrupoUsuario <= 0)
        return false;
    TComandoDML dml(dmlInsert, QStringLiteral("<%DOM>.CONFGRUPOUSUARIO"));
    dml.AddCampo(QStringLiteral("id_GrupoUsuario"), Conf.idGrupoUsuario);
    // colunas collects the column names in the order they are added; id_GrupoUsuario stays out of
    // it, so an existing row keeps its key and only these columns change.
    QStringList colunas;
    for (const auto &c : ColunasAgenda) {
        colunas << QString::fromLatin1(c.Nome);
        dml.AddCampo(colunas.last(), (Conf.*c.Campo).getValoresField());
    }
    for (const auto &c : ColunasInteiro) {
        colunas << QString::fromLatin1(c.Nome);
        dml.AddCampo(colunas.last(), Conf.*c.Campo);
    }
    for (const auto &c : ColunasFlag) {
        colunas << QString::fromLatin1(c.Nome);
        dml.AddCampo(colunas.last(), Conf.*c.Campo);
    }
    // One statement: a row that another user created meanwhile is updated,
    // never duplicated.
    ExecutarComandoDML(DaoApoio::InsertOuAtualizar(dml, colunas));
    // After the write the group's row exists, whichever way the database took.
    Conf.ExisteRegistro = true;
    return true;
}

TConfGrupoUsuario TDaoConfGrupoUsuario::Ler(TDataModuleConexao *conexao, qint64 idGrupoUsuario)
{
    TDaoConfGrupoUsuario dao(conexao);
    dao.Selecionar(idGrupoUsuario);
    TConfGrupoUsuario conf = dao.getConf();
    TDaoConfIncluirPlan incluir(conexao);
    // Group 0 skips the second query; atNenhum accepts a row of any activity, and the loaded row's
    // id_Ativo decides NovoLeadAtivo.
    if (idGrupoUsuario > 0 && incluir.Selecionar(idGrupoUsuario, TRegAtivo::atNenhum) > 0) {
        conf.NovoLeadConfigurado = true;
        conf.NovoLeadAtivo = incluir.id_Ativo == TRegAtivo::atAtivo;
    }
    return conf;
}
